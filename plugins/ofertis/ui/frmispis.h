#pragma once
// The offer printout: the open document as the document window shows it, laid out in
// bands on A4 pages and printed, previewed or written as PDF. An optional title page
// comes first. Sizes are pixels of the page at 96 dots per inch, as the header layout
// of the options window measures them.

#include "plugins/ofertis/ispisredoslijed.h"
#include "plugins/ofertis/predlozak.h"

#include <QImage>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace kastro::ofertis {

// What the printout reads of the document window.
struct TIspisPodaci {
    struct Naslov {
        QString text;
        int number = 0;  // the group's index, or kFixedHeading
    };
    using Red = std::array<QString, 7>;

    std::vector<Naslov> naslovi;            // the headings in building order
    std::vector<std::vector<Red>> tablice;  // the grids' cells in building order
    std::array<QImage, 3> slike;            // the project pictures, left to right
    std::optional<std::string> naslov;      // the title editor's content, when there is one
    const t_predlozak* predlozak = nullptr; // the current template
};

class TfrmIspis {
public:
    explicit TfrmIspis(TIspisPodaci podaci);

    // Both reports in one stream: the title page (when the template asks for it) then
    // the document. Returns the number of pages.
    int Render(QPagedPaintDevice& device) const;
    // The same into a PDF file; false when it cannot be written.
    bool SaveAsPdf(const QString& fileName) const;

    // The preview, zoomed to fit the page, with PDF as its way to save.
    void IspisiKalk(QWidget* parent) const;
    // Printing on a chosen printer: the title page (when the template asks for it), then
    // the document, in one job. Throws std::runtime_error when the printer (or its
    // file) cannot be written.
    void Ispisi(QPrinter& printer) const;

    // The pixel layout of the document report, for checks.
    static constexpr int kPrintableWidth = 718;
    static constexpr int kTitleBandHeight = 281;
    // The title band's line and the growth of the band for this template.
    int TitleLineY() const;

private:
    TIspisPodaci fPodaci;
};

} // namespace kastro::ofertis
