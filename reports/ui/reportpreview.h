#pragma once
// The preview of a prepared report: its pages at a chosen zoom, page by page, with
// printing through the system's print dialog and the engine's exports (PDF, page
// pictures, CSV, text), which overwrite their files without asking.

#include "reports/engine/frxpreparedpages.h"

#include <QDialog>

class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace kastro {

class TReportPageView;

class TReportPreview : public QDialog {
    Q_OBJECT
public:
    TReportPreview(TfrxPreparedPages pages, const QString& title, QWidget* parent = nullptr);

    const TfrxPreparedPages& Pages() const { return fPages; }
    int PageIndex() const { return fPage; }
    void ShowPage(int index);
    double Zoom() const { return fZoom; }
    void SetZoom(double zoom);
    // Writes the report by the file's extension: pdf, png, jpg, jpeg, bmp, tif,
    // tiff, csv or txt. Throws EfrxExportError when it cannot.
    void ExportTo(const QString& fileName) const;
    // Sizes the window to its preferred 900 x 800 within the work area of a screen and
    // centres it there.
    void FitToScreen(const QRect& area);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PrintClick();
    void ExportClick();
    void UpdatePage();

    TfrxPreparedPages fPages;
    int fPage = 0;
    double fZoom = 1;
    TReportPageView* fView;
    QScrollArea* fScroll;
    QLabel* fPageLabel;
};

// Prints every page on the printer, each on paper of its own size and orientation.
void PrintReportPages(QPrinter& printer, const TfrxPreparedPages& pages);

} // namespace kastro
