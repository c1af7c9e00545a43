#pragma once
// The printer Plotnik prints on: its resolution and page geometry, millimetre to pixel
// conversion, the printer font, the papers it offers and its settings dialog.

#include "plugins/plotnik/plotrecords.h"

#include <QFont>
#include <QString>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace kastro {

// The printer's papers, each under its name; owns the records.
class Tpapers {
public:
    // At most this many papers are taken from a printer.
    static constexpr int kMaxPapers = 256;

    std::unique_ptr<TPaperdef> NewPaper() const { return std::make_unique<TPaperdef>(); }
    void Dodaj(std::unique_ptr<TPaperdef> Value) { papers_.push_back(std::move(Value)); }
    void Ocisti() { papers_.clear(); }
    int Count() const { return static_cast<int>(papers_.size()); }
    const TPaperdef& Paper(int index) const { return *papers_[index]; }
    QString Name(int index) const { return QString::fromStdString(papers_[index]->Name); }
    // -1 when no paper has that name.
    int IndexOf(const QString& name) const;

private:
    std::vector<std::unique_ptr<TPaperdef>> papers_;
};

class TNewPrintObject {
public:
    // Over the given printer (not owned), or a printer of its own on the system's default;
    // with no printer installed, its own printer writes a PDF file.
    explicit TNewPrintObject(QPrinter* printer = nullptr);
    ~TNewPrintObject();

    QPrinter& Printer() const { return *printer_; }

    void CalculateMeasurements();
    int MMToPixelsHorizontal(double MM) const;
    int MMToPixelsVertical(double MM) const;
    float MMToPixelsHorizontalS(double MM) const;
    float MMToPixelsVerticalS(double MM) const;
    int PixelsToMMHorizontal(int Pixels) const;
    int PixelsToMMVertical(int Pixels) const;

    // Style: bit 0 bold, 1 italic, 2 underline, 3 strike-out.
    void SetFontInformation(const QString& Name, int Size, std::uint8_t Style);
    int GetTextWidth(const QString& Text) const;
    const QFont& Font() const { return font_; }
    void SaveCurrentFont();
    void RestoreCurrentFont();

    // 0 portrait, 1 landscape.
    void SetOrientation(int Orient);
    // Fills PaperList with the printer's page sizes; without an installed printer, with
    // the standard sizes the PDF output takes.
    void EnunPrinterPaper();
    void SetPrinterPage(const TPaperdef& value);
    // The printer's settings dialog; nothing without a printer. Answers whether accepted.
    bool PrProperties(QWidget* hwn);

    Tpapers PaperList;
    QString Driver, Device, Port;
    int PixelsPerInchVertical = 0, PixelsPerInchHorizontal = 0;
    int TotalPageWidthPixels = 0, TotalPageHeightPixels = 0;
    int TotalPageWidthMM = 0, TotalPageHeightMM = 0;
    int GutterLeft = 0, GutterRight = 0, GutterTop = 0, GutterBottom = 0;
    QString CurrentFontName; // at most 30 characters
    int CurrentFontSize = 0;
    std::uint8_t CurrentFontStyle = 0;

private:
    std::unique_ptr<QPrinter> ownPrinter_;
    QPrinter* printer_ = nullptr;
    QFont font_;
};

} // namespace kastro
