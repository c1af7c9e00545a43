/*
 * Draws an offer on A4 pages for a PDF, a printer or the preview, all through Render. Render works
 * in pixels of 96 per inch and scales the painter to the device. It draws the optional title page,
 * takes the order of headings, rows and closing bands from IspisRedoslijed, and has the page
 * writer find room for each band. The writer moves the painter's origin to the band's top left
 * corner, so a band must be placed before anything in it is drawn.
 */
#include "plugins/ofertis/ui/frmispis.h"

#include "foundation/translator.h"
#include "foundation/ui/richtext.h"
#include "foundation/useralerts.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextDocument>
#include <QToolBar>

#include <algorithm>
#include <stdexcept>

namespace kastro::ofertis {

namespace {

// About 3.78 pixels per millimetre, so a margin of 10 mm is 37.8 pixels.
constexpr double kPxPerMm = 96.0 / 25.4;
constexpr double kPageHeightMm = 297;
// Margins of the document report (top, bottom, left) and of the title page report.
constexpr double kTopMm = 10, kBottomMm = 20, kLeftMm = 10, kTitlePageMm = 10;

constexpr int kPageHeaderHeight = 43;
constexpr int kPageFooterHeight = 55;
constexpr int kHeadingHeight = 22;
constexpr int kRowHeight = 21;
constexpr int kClosingHeight = 39;
constexpr int kSummaryHeight = 185;
constexpr int kDesignLineY = 114;
constexpr int kDesignTitleY = 120;

// The seven framed cells of a row band, left and right edges.
constexpr std::array<std::array<int, 2>, 7> kCells{
    {{0, 33}, {32, 324}, {323, 389}, {388, 458}, {457, 527}, {526, 616}, {615, 718}}};
// The pictures stand 102 pixels apart and are 97 wide, which leaves gaps of 5. The last one ends
// at 621 + 97 = 718, flush with the right edge of the row cells.
constexpr std::array<int, 3> kProjectPictureX{417, 519, 621};
constexpr int kPictureSize = 97;

// Returns a reference, so a missing template needs an empty string that outlives the call. The
// slot is not checked and must be 0 to 6. Render and the page writer use 0 for the title page, 1
// for the header text, 2 for the page header, 3 for the title, 5 for the page footer and 6 for the
// summary.
const std::string& Slot(const t_predlozak* predlozak, int slot)
{
    static const std::string kEmpty;
    return predlozak ? predlozak->v_richedit[slot] : kEmpty;
}

// Rich text lays out at 96 dots per inch whatever the screen, like the rest of the page.
QPaintDevice* LayoutDevice()
{
    // 3780 dots per metre is 96 per inch. The image is static because callers keep only its
    // address.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return &device;
}

// At 300 dots per inch the size becomes 10 * 96 / 300 = 3.2 points, and the painter's scale of 300
// / 96 = 3.125 brings it back to 10 points on paper.
QFont ReportFont(const QPainter& painter, bool bold)
{
    QFont font("Arial");
    // The painter is scaled to 96 dots per inch; the font is resolved at the device's.
    font.setPointSizeF(10.0 * 96.0 / painter.device()->logicalDpiY());
    font.setBold(bold);
    return font;
}

void DrawRichText(QPainter& painter, const std::string& source, const QRectF& rect)
{
    if (source.empty() || rect.width() <= 0 || rect.height() <= 0)
        return;
    QTextDocument document;
    document.documentLayout()->setPaintDevice(LayoutDevice());
    QFont font("Arial");
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    rtf::LoadRichText(document, source);
    // Text wraps at the width of the rectangle; whatever runs past its height is clipped and does
    // not continue on another page.
    document.setTextWidth(rect.width());
    // Saving and restoring keeps the shift and the clip from reaching whatever is drawn next in
    // the same band.
    painter.save();
    painter.translate(rect.topLeft());
    const QRectF clip(0, 0, rect.width(), rect.height());
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    // Text without a colour of its own prints black whatever the desktop palette is.
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

void DrawLabel(QPainter& painter, const QRectF& rect, const QString& text, Qt::Alignment alignment, bool bold)
{
    painter.setFont(ReportFont(painter, bold));
    painter.setPen(Qt::black);
    painter.drawText(rect, static_cast<int>(alignment | Qt::TextSingleLine), text);
}

QRectF PicposRect(const TPicpos& pos)
{
    return QRectF(pos.left, pos.top, pos.width, pos.height);
}

// The header text block at its stored place; a block never sized in the options window
// keeps its designed size.
QRectF HeaderTextRect(const t_predlozak* predlozak)
{
    if (!predlozak)
        return QRectF(120, 8, 577, 100);
    // Width and height fall back separately: a stored 400 by 0 gives 400 by 100. A size of 9 still
    // counts as unset, 10 is kept.
    const TPicpos& pos = predlozak->V_poz_text;
    return QRectF(pos.left, pos.top, pos.width > 9 ? pos.width : 577, pos.height > 9 ? pos.height : 100);
}

QImage HeaderPicture(const t_predlozak* predlozak)
{
    // Every reason for having no picture ends in a null image, which callers test with isNull().
    if (!predlozak || !predlozak->v_prikaz || predlozak->v_slika.empty())
        return QImage();
    const QString file = QString::fromStdString(predlozak->v_slika);
    return QFileInfo(file).isFile() ? QImage(file) : QImage();
}

// Places pages of the document report one band after another.
class OfferPageWriter {
public:
    OfferPageWriter(QPainter& painter, QPagedPaintDevice& device, const TIspisPodaci& podaci, int& pages)
        : fPainter(painter), fDevice(device), fPodaci(podaci), fPages(pages)
    {
        // Measured from the top margin: (297 - 10 - 20) mm is about 1009 pixels, less 55 for the
        // page footer, so bands may reach down to about 954.
        fBodyBottom = (kPageHeightMm - kTopMm - kBottomMm) * kPxPerMm - kPageFooterHeight;
    }

    // Room for a band of this height, on a new page when this one is full.
    double Place(double height)
    {
        // A row of 21 pixels at 940 would end at 961, past the limit of 954, and goes to a new
        // page. The second condition keeps a band taller than the body on a page that is still
        // fresh, where moving it on would only leave an empty page behind.
        if (!fOpen || (fY + height > fBodyBottom && fY > kPageHeaderHeight))
            NewPage();
        const double y = fY;
        fY += height;
        // Each band starts from a clean transform, otherwise the shifts of earlier bands and of
        // NewPage would add up. Scaling comes first so that the shift counts in 96 dpi pixels.
        fPainter.resetTransform();
        fPainter.scale(Scale(), Scale());
        fPainter.translate(kLeftMm * kPxPerMm, kTopMm * kPxPerMm + y);
        return y;
    }

    // A band that sits on the bottom of the page body.
    void PlaceAtBottom(double height)
    {
        if (!fOpen || fY + height > fBodyBottom)
            NewPage();
        // Marks the page as full, so a band placed later starts a new page.
        fY = fBodyBottom;
        fPainter.resetTransform();
        fPainter.scale(Scale(), Scale());
        fPainter.translate(kLeftMm * kPxPerMm, kTopMm * kPxPerMm + fBodyBottom - height);
    }

private:
    double Scale() const { return fDevice.logicalDpiX() / 96.0; }

    void NewPage()
    {
        // The painter opens with a page ready, so only later pages are requested. The counter is
        // shared with Render: after a title page it is already 1, and the first band moves on to a
        // page of its own.
        if (fPages > 0)
            fDevice.newPage();
        ++fPages;
        // The printed page number comes from this second counter, which leaves out the title page.
        ++fOwnPages;
        fOpen = true;
        fY = kPageHeaderHeight;
        const t_predlozak* predlozak = fPodaci.predlozak;
        fPainter.resetTransform();
        fPainter.scale(Scale(), Scale());
        fPainter.translate(kLeftMm * kPxPerMm, kTopMm * kPxPerMm);
        DrawRichText(fPainter, Slot(predlozak, 2), QRectF(8, 5, 705, 33));
        // Moves from the top margin to the end of the body, so the footer coordinates count from
        // there and fit in its 55 pixels.
        fPainter.translate(0, fBodyBottom);
        DrawLabel(fPainter, QRectF(668, 35, 50, 16), QString::number(fOwnPages), Qt::AlignLeft | Qt::AlignTop, false);
        DrawRichText(fPainter, Slot(predlozak, 5), QRectF(0, 8, 713, 25));
    }

    QPainter& fPainter;
    QPagedPaintDevice& fDevice;
    const TIspisPodaci& fPodaci;
    int& fPages;
    int fOwnPages = 0;
    bool fOpen = false;
    double fY = 0;
    double fBodyBottom = 0;
};

} // namespace

TfrmIspis::TfrmIspis(TIspisPodaci podaci) : fPodaci(std::move(podaci)) {}

// The line runs 2 pixels below the lower of the two header blocks. A picture at top 20 with height
// 100 ends at 120, the default text block at 108, so the line is at 122. With no picture only the
// text block counts.
int TfrmIspis::TitleLineY() const
{
    const t_predlozak* predlozak = fPodaci.predlozak;
    const QImage picture = HeaderPicture(predlozak);
    const double pictureBottom = picture.isNull() ? 0 : predlozak->v_poz_sl.top + predlozak->v_poz_sl.height;
    const double textBottom = HeaderTextRect(predlozak).bottom();
    return static_cast<int>(std::max(pictureBottom, textBottom)) + 2;
}

// Returns the number of pages drawn. The result is 0 when the painter cannot start on the device
// or when there is neither a title page nor a band; SaveAsPdf and Ispisi both take that as
// failure.
int TfrmIspis::Render(QPagedPaintDevice& device) const
{
    // The page layout has no margins of its own because the drawing code adds them as offsets. It
    // is set before the painter begins, so that it already applies to the first page.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double scale = device.logicalDpiX() / 96.0;
    const t_predlozak* predlozak = fPodaci.predlozak;
    int pages = 0;

    if (predlozak && predlozak->v_naslovna_ispis) {
        ++pages;
        painter.scale(scale, scale);
        painter.translate(kTitlePageMm * kPxPerMm, kTitlePageMm * kPxPerMm);
        DrawRichText(painter, Slot(predlozak, 0), QRectF(0, 0, 713, 955));
    }

    std::vector<int> headingNumbers;
    for (const TIspisPodaci::Naslov& naslov : fPodaci.naslovi)
        headingNumbers.push_back(naslov.number);
    std::vector<int> gridRows;
    for (const auto& grid : fPodaci.tablice)
        gridRows.push_back(static_cast<int>(grid.size()));
    // The ordering sees only heading numbers and row counts. The bands it returns carry indexes
    // into fPodaci.naslovi and fPodaci.tablice, so both vectors must be filled in the order of
    // those lists.
    const std::vector<TIspisTraka> bands = IspisRedoslijed(headingNumbers, gridRows);

    if (!bands.empty()) {
        OfferPageWriter writer(painter, device, fPodaci, pages);

        // The title band grows (or shrinks) with the header blocks above its line.
        const int lineY = TitleLineY();
        // With the line at 122 instead of the designed 114 this is 8: the band gets 8 pixels
        // taller and the title moves down by as much. Small header blocks make it negative.
        const int moved = lineY - kDesignLineY;
        writer.Place(kTitleBandHeight + moved);
        const QImage picture = HeaderPicture(predlozak);
        if (!picture.isNull())
            painter.drawImage(PicposRect(predlozak->v_poz_sl), picture);
        DrawRichText(painter, Slot(predlozak, 1), HeaderTextRect(predlozak));
        painter.fillRect(QRectF(0, lineY, kPrintableWidth, 3), Qt::black);
        for (int i = 0; i < 3; ++i)
            if (!fPodaci.slike[i].isNull())
                painter.drawImage(QRectF(kProjectPictureX[i], lineY + 5, kPictureSize, kPictureSize), fPodaci.slike[i]);
        const QRectF titleRect(8, kDesignTitleY + moved, 697, 155);
        // Only an unset title falls back to the template's text; one that is set but empty prints
        // nothing.
        DrawRichText(painter, fPodaci.naslov ? *fPodaci.naslov : Slot(predlozak, 3), titleRect);

        for (const TIspisTraka& band : bands) {
            switch (band.vrsta) {
            case TIspisTraka::Naslov:
                writer.Place(kHeadingHeight);
                painter.fillRect(QRectF(0, 0, kPrintableWidth, 21), QColor(0xC0, 0xC0, 0xC0));
                DrawLabel(painter, QRectF(9, 4, kPrintableWidth - 18, 16), fPodaci.naslovi[band.naslov].text,
                          Qt::AlignLeft | Qt::AlignTop, true);
                break;
            case TIspisTraka::Red: {
                writer.Place(kRowHeight);
                const TIspisPodaci::Red& row = fPodaci.tablice[band.tablica][band.red];
                painter.setPen(QPen(Qt::black, 0));
                for (int column = 0; column < 7; ++column) {
                    const QRectF cell(kCells[column][0], 0, kCells[column][1] - kCells[column][0], kRowHeight);
                    // The pen is set again for each cell because DrawLabel leaves a pen of normal
                    // width, which would thicken with the painter's scale. Width 0 always draws a
                    // hairline.
                    painter.setPen(QPen(Qt::black, 0));
                    painter.drawRect(cell);
                    const Qt::Alignment alignment = column < 3 ? Qt::AlignLeft : Qt::AlignRight;
                    DrawLabel(painter, cell.adjusted(3, 0, -3, 0), row[column], alignment | Qt::AlignVCenter, false);
                }
                break;
            }
            // The closing band draws nothing and only keeps space free.
            case TIspisTraka::Kraj:
                writer.Place(kClosingHeight);
                break;
            }
        }
        // The summary stands at the foot of the last page. If the bands above end too low to leave
        // its 185 pixels free, it gets a new page.
        writer.PlaceAtBottom(kSummaryHeight);
        DrawRichText(painter, Slot(predlozak, 6), QRectF(8, 3, 705, 180));
    }
    painter.end();
    return pages;
}

bool TfrmIspis::SaveAsPdf(const QString& fileName) const
{
    QPdfWriter writer(fileName);
    writer.setTitle("ofertis");
    writer.setResolution(300);
    return Render(writer) > 0;
}

void TfrmIspis::IspisiKalk(QWidget* parent) const
{
    try {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName("ofertis");
        QPrintPreviewDialog preview(&printer, parent);
        preview.setObjectName("IspisPregled");
        // The preview can ask for painting more than once; each request runs the whole of Render
        // again with its own page count.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [this](QPrinter* target) { Render(*target); });
        if (auto* view = preview.findChild<QPrintPreviewWidget*>())
            view->setZoomMode(QPrintPreviewWidget::FitInView);
        // The preview's inner widgets are looked up by type, so each may be missing; without a
        // toolbar the preview just has no PDF button.
        if (auto* toolbar = preview.findChild<QToolBar*>()) {
            QAction* save = toolbar->addAction("PDF");
            save->setObjectName("SpremiPdf");
            QObject::connect(save, &QAction::triggered, &preview, [this, &preview] {
                const QString file = QFileDialog::getSaveFileName(&preview, QString(), QString(), "PDF (*.pdf)");
                // An empty name means the file dialog was cancelled.
                if (file.isEmpty())
                    return;
                // A name such as "ponuda" becomes "ponuda.pdf", while "ponuda.PDF" stays as typed.
                const QString pdf = file.endsWith(".pdf", Qt::CaseInsensitive) ? file : file + ".pdf";
                if (!SaveAsPdf(pdf))
                    ShowMessage(TranslateText("Ne mogu zapisati datoteku") + " " + pdf.toStdString());
            });
        }
        preview.exec();
    } catch (...) {
        // A failing preview ends quietly; the document stays as it was.
    }
}

// Full page mode puts the origin at the corner of the paper, which the margin offsets in Render
// count on. Unlike the preview, a failure here reaches the caller as an exception.
void TfrmIspis::Ispisi(QPrinter& printer) const
{
    // One job, the title page first: a file printer keeps only the last job.
    printer.setFullPage(true);
    printer.setDocName("ofertis");
    // An output file name is set only when printing to a file, so it decides whether the message
    // names the printer or the file.
    if (Render(printer) == 0)
        throw std::runtime_error(printer.outputFileName().isEmpty()
                                     ? TranslateText("Ne mogu ispisati na pisač") + " " + printer.printerName().toStdString()
                                     : TranslateText("Ne mogu zapisati datoteku") + " " + printer.outputFileName().toStdString());
}

} // namespace kastro::ofertis
