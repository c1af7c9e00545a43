/*
 * Shows prepared report pages one at a time and sends them on to a printer or a file. The dialog
 * holds its own page list; page and zoom changes pass through ShowPage and SetZoom, which clamp
 * the value and let UpdatePage refresh the view and label together. The page view only points into
 * that list, so the list must not change while a page is shown. Exports and prints work from the
 * list and ignore the zoom.
 */
#include "reports/ui/reportpreview.h"

#include "foundation/translator.h"
#include "foundation/ui/formlook.h"
#include "foundation/useralerts.h"
#include "reports/engine/frxexports.h"
#include "reports/engine/frxpagepainter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kastro {

// One page drawn at the preview's zoom: 1 is the page's size at the screen's dots.
class TReportPageView : public QWidget {
public:
    explicit TReportPageView(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("PageView")); }

    void SetPage(const TfrxPreparedPage* page, double zoom)
    {
        fPage = page;
        // Turns the screen's dots per inch into dots per millimetre. At 96 dpi and zoom 1 that is
        // about 3.78, so a page 210 mm wide becomes 794 pixels.
        fDotsPerMm = logicalDpiX() / 25.4 * zoom;
        // With no page the widget keeps its earlier size and paints plain white.
        if (fPage)
            setFixedSize(qRound(fPage->Width * fDotsPerMm), qRound(fPage->Height * fDotsPerMm));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (fPage)
            PaintPreparedPage(painter, *fPage, fDotsPerMm);
    }

private:
    const TfrxPreparedPage* fPage = nullptr;
    double fDotsPerMm = 1;
};

namespace {

constexpr QSize kPreferredSize(900, 800);

QToolButton* AddPreviewTool(QToolBar* bar, const char* name, const QString& text, const std::function<void()>& run)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    bar->addWidget(button);
    // The toolbar is the connection's context, so the callback is dropped when the toolbar is
    // destroyed.
    QObject::connect(button, &QToolButton::clicked, bar, run);
    return button;
}

// A suffix that names an export of its own: PDF, CSV, text, or a picture format.
bool IsExportSuffix(const QString& suffix)
{
    const QString s = suffix.toLower();
    return s == QLatin1String("pdf") || s == QLatin1String("csv") || s == QLatin1String("txt") ||
           s == QLatin1String("tif") || s == QLatin1String("tiff") ||
           QImageWriter::supportedImageFormats().contains(s.toLatin1());
}

// The name as typed when it names a format; else with the chosen filter's suffix, so
// that "Kuhinja 12.05.2026" under "PDF (*.pdf)" is a PDF and not a failed picture.
QString WithFilterSuffix(const QString& fileName, const QString& filter)
{
    // A recognised suffix wins over the filter: "list.csv" stays a CSV even when the PDF filter is
    // chosen.
    if (IsExportSuffix(QFileInfo(fileName).suffix()))
        return fileName;
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
    const QRegularExpressionMatch match = pattern.match(filter);
    // The captured suffix comes from the first pattern in the filter, so "JPEG (*.jpg)" adds
    // ".jpg". A filter without such a pattern leaves the name alone.
    return match.hasMatch() ? fileName + QLatin1Char('.') + match.captured(1) : fileName;
}

} // namespace

TReportPreview::TReportPreview(TfrxPreparedPages pages, const QString& title, QWidget* parent)
    : QDialog(parent), fPages(std::move(pages))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(title);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PreviewToolBar"));
    AddPreviewTool(bar, "btnPreviewPrint", QString::fromStdString(TranslateText("Ispis")), [this] { PrintClick(); });
    AddPreviewTool(bar, "btnPreviewExport", QString::fromStdString(TranslateText("Izvoz")), [this] { ExportClick(); });
    bar->addSeparator();
    AddPreviewTool(bar, "btnZoomOut", QStringLiteral("-"), [this] { SetZoom(fZoom / 1.25); });
    AddPreviewTool(bar, "btnZoomIn", QStringLiteral("+"), [this] { SetZoom(fZoom * 1.25); });
    bar->addSeparator();
    AddPreviewTool(bar, "btnFirstPage", QStringLiteral("|<"), [this] { ShowPage(0); });
    AddPreviewTool(bar, "btnPriorPage", QStringLiteral("<"), [this] { ShowPage(fPage - 1); });
    fPageLabel = new QLabel(bar);
    fPageLabel->setObjectName(QStringLiteral("PageNumberL"));
    bar->addWidget(fPageLabel);
    AddPreviewTool(bar, "btnNextPage", QStringLiteral(">"), [this] { ShowPage(fPage + 1); });
    AddPreviewTool(bar, "btnLastPage", QStringLiteral(">|"), [this] { ShowPage(int(fPages.size()) - 1); });

    fScroll = new QScrollArea(this);
    fScroll->setObjectName(QStringLiteral("PreviewPages"));
    fScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    fScroll->setBackgroundRole(QPalette::Dark);
    fView = new TReportPageView(fScroll);
    // The scroll area takes ownership of the view and, not being set to resize it, leaves it at
    // the fixed size SetPage gives.
    fScroll->setWidget(fView);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(fScroll, 1);
    resize(kPreferredSize);
    // Has to come last, since it uses both the view and the page label created above.
    UpdatePage();
}

void TReportPreview::FitToScreen(const QRect& area)
{
    FitInArea(this, kPreferredSize, area);
}

void TReportPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done on each show, so the window is fitted to the screen it is on at that moment.
    if (const QScreen* shown = screen())
        FitToScreen(shown->availableGeometry());
}

void TReportPreview::ShowPage(int index)
{
    // The page buttons pass fPage - 1 or fPage + 1 unchecked and rely on this clamp. For an empty
    // report the last index would be -1; raising it to 0 keeps the upper bound from falling below
    // the lower one.
    fPage = std::clamp(index, 0, std::max(0, int(fPages.size()) - 1));
    UpdatePage();
}

void TReportPreview::SetZoom(double zoom)
{
    // Clamping means steps need not retrace: seven steps up from 1 reach about 4.77, cut to 4, and
    // one step down then gives 3.2 rather than 3.81.
    fZoom = std::clamp(zoom, 0.25, 4.0);
    UpdatePage();
}

void TReportPreview::UpdatePage()
{
    // The index is used only when there are pages; an empty report passes null and the label reads
    // "0 / 0".
    fView->SetPage(fPages.empty() ? nullptr : &fPages[std::size_t(fPage)], fZoom);
    fPageLabel->setText(QStringLiteral(" %1 / %2 ").arg(fPages.empty() ? 0 : fPage + 1).arg(fPages.size()));
}

void TReportPreview::ExportTo(const QString& fileName) const
{
    // The suffix alone picks the writer, in any letter case. Whatever is not pdf, csv or txt, a
    // missing suffix included, goes to the picture export.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        ExportPdf(fPages, fileName);
    else if (suffix == QLatin1String("csv"))
        ExportCsv(fPages, fileName);
    else if (suffix == QLatin1String("txt"))
        ExportText(fPages, fileName);
    else
        ExportPictures(fPages, fileName);
}

void TReportPreview::ExportClick()
{
    // Exports replace an existing file without asking, so the dialog does not ask either.
    QString filter;
    const QString fileName = QFileDialog::getSaveFileName(
        this, QString::fromStdString(TranslateText("Izvoz")), QString(),
        QStringLiteral("PDF (*.pdf);;PNG (*.png);;JPEG (*.jpg);;BMP (*.bmp);;TIFF (*.tif);;CSV (*.csv);;Text (*.txt)"),
        &filter, QFileDialog::DontConfirmOverwrite);
    if (fileName.isEmpty())
        return;
    // This runs from a button click, and Qt does not support exceptions leaving a slot, so a
    // failed export becomes a message here.
    try {
        ExportTo(WithFilterSuffix(fileName, filter));
    } catch (const std::exception& error) {
        ShowMessage(error.what());
    }
}

void TReportPreview::PrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // The upper limit is at least 1, so the range stays valid for a report without pages.
    dialog.setMinMax(1, std::max(1, int(fPages.size())));
    if (dialog.exec() != QDialog::Accepted)
        return;
    TfrxPreparedPages chosen;
    // Printer pages count from 1 and the list from 0: pages 3 to 5 copy indexes 2 to 4. Without a
    // page range it takes 1 to the last page, and the loop also stops at the real page count.
    const int from = printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 1;
    const int to = printer.printRange() == QPrinter::PageRange ? printer.toPage() : int(fPages.size());
    for (int page = from; page <= to && page <= int(fPages.size()); ++page)
        chosen.push_back(fPages[std::size_t(page - 1)]);
    PrintReportPages(printer, chosen);
}

void PrintReportPages(QPrinter& printer, const TfrxPreparedPages& pages)
{
    // Full page mode puts the origin at the paper's corner instead of the printable area's, so
    // positions are not shifted by the printer's margins.
    printer.setFullPage(true);
    PaintPreparedPages(printer, pages);
}

} // namespace kastro
