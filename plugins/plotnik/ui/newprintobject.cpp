/*
 * Wraps a QPrinter and keeps its resolution and page geometry as plain numbers, which the
 * conversions between millimetres and pixels read. Methods here that change orientation or paper
 * finish with CalculateMeasurements, so the numbers follow the printer; code that changes the
 * printer directly has to call it itself. Papers are listed on request, and a record from that
 * list carries what SetPrinterPage needs to select the paper again.
 */
#include "plugins/plotnik/ui/newprintobject.h"

#include "foundation/vectordrawing.h"

#include <QFontMetrics>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kastro {

namespace {

QList<QPageSize> StandardPaperSizes()
{
    QList<QPageSize> sizes;
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
        // Custom has no size of its own, and a paper with Windows code 0 could not be found again
        // by SetPrinterPage, which looks papers up by that code.
        if (size.isValid() && size.id() != QPageSize::Custom && size.windowsId() != 0)
            sizes.append(size);
    }
    return sizes;
}

} // namespace

// The match is exact, including case; among papers with the same name the first one wins.
int Tpapers::IndexOf(const QString& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (Name(i) == name)
            return i;
    return -1;
}

TNewPrintObject::TNewPrintObject(QPrinter* printer) : printer_(printer)
{
    if (!printer_) {
        ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_ = ownPrinter_.get();
        // Without an installed printer the pages go to a PDF file.
        if (QPrinterInfo::availablePrinters().isEmpty())
            printer_->setOutputFormat(QPrinter::PdfFormat);
    }
    font_ = QFont("Arial", 10);
    CalculateMeasurements();
}

TNewPrintObject::~TNewPrintObject() = default;

void TNewPrintObject::CalculateMeasurements()
{
    // The resolution comes first because the millimetre totals below are worked out from it.
    PixelsPerInchHorizontal = printer_->logicalDpiX();
    PixelsPerInchVertical = printer_->logicalDpiY();
    const QRectF paper = printer_->paperRect(QPrinter::DevicePixel);
    const QRectF page = printer_->pageRect(QPrinter::DevicePixel);
    GutterLeft = RoundToIntHalfEven(page.left() - paper.left());
    GutterTop = RoundToIntHalfEven(page.top() - paper.top());
    TotalPageWidthPixels = RoundToIntHalfEven(paper.width());
    TotalPageHeightPixels = RoundToIntHalfEven(paper.height());
    TotalPageWidthMM = PixelsToMMHorizontal(TotalPageWidthPixels);
    TotalPageHeightMM = PixelsToMMVertical(TotalPageHeightPixels);
    // Taken as the remainder, so left gutter, page width and right gutter add up to the paper
    // width despite rounding: 4960 - 100 - 4760 gives 100.
    GutterRight = TotalPageWidthPixels - GutterLeft - RoundToIntHalfEven(page.width());
    GutterBottom = TotalPageHeightPixels - GutterTop - RoundToIntHalfEven(page.height());
}

float TNewPrintObject::MMToPixelsHorizontalS(double MM) const
{
    // Keeps the fraction, for callers that add up many lengths and would otherwise collect
    // rounding errors.
    return static_cast<float>(MM / 25.4 * PixelsPerInchHorizontal);
}

float TNewPrintObject::MMToPixelsVerticalS(double MM) const
{
    return static_cast<float>(MM / 25.4 * PixelsPerInchVertical);
}

int TNewPrintObject::MMToPixelsHorizontal(double MM) const
{
    // At 300 dots per inch 10 mm is 118.11, so 118 pixels.
    return RoundToIntHalfEven(MM / 25.4 * PixelsPerInchHorizontal);
}

int TNewPrintObject::MMToPixelsVertical(double MM) const
{
    return RoundToIntHalfEven(MM / 25.4 * PixelsPerInchVertical);
}

int TNewPrintObject::PixelsToMMHorizontal(int Pixels) const
{
    // Gives 0 while the resolution is 0 instead of dividing by it. At 300 dots per inch 118 pixels
    // are 9.99 mm, so 10.
    return PixelsPerInchHorizontal ? RoundToIntHalfEven(double(Pixels) / PixelsPerInchHorizontal * 25.4) : 0;
}

int TNewPrintObject::PixelsToMMVertical(int Pixels) const
{
    return PixelsPerInchVertical ? RoundToIntHalfEven(double(Pixels) / PixelsPerInchVertical * 25.4) : 0;
}

void TNewPrintObject::SetFontInformation(const QString& Name, int Size, std::uint8_t Style)
{
    font_ = QFont(Name);
    // Qt takes only point sizes above zero, so anything lower becomes 1.
    font_.setPointSize(Size > 0 ? Size : 1);
    font_.setBold(Style & 1);
    font_.setItalic(Style & 2);
    font_.setUnderline(Style & 4);
    font_.setStrikeOut(Style & 8);
    CalculateMeasurements();
}

int TNewPrintObject::GetTextWidth(const QString& Text) const
{
    // Measured against the printer, so the width is in printer pixels, not screen pixels.
    return QFontMetrics(font_, printer_).horizontalAdvance(Text);
}

void TNewPrintObject::SaveCurrentFont()
{
    CurrentFontName = font_.family().left(30);
    CurrentFontSize = font_.pointSize();
    // Uses the same bits as SetFontInformation, so RestoreCurrentFont can pass them straight back;
    // bold and underlined gives 5.
    CurrentFontStyle = std::uint8_t((font_.bold() ? 1 : 0) | (font_.italic() ? 2 : 0) | (font_.underline() ? 4 : 0) |
                                    (font_.strikeOut() ? 8 : 0));
}

void TNewPrintObject::RestoreCurrentFont()
{
    SetFontInformation(CurrentFontName, CurrentFontSize, CurrentFontStyle);
}

void TNewPrintObject::SetOrientation(int Orient)
{
    // Every value other than 1 means portrait.
    printer_->setPageOrientation(Orient == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    CalculateMeasurements();
}

void TNewPrintObject::EnunPrinterPaper()
{
    PaperList.Ocisti();
    const QPrinterInfo info(*printer_);
    Device = printer_->printerName();
    Driver = info.makeAndModel();
    Port.clear();
    // Without an installed printer the pages go to a PDF file, which takes every
    // standard paper that has a Windows paper code.
    const QList<QPageSize> sizes = info.isNull() ? StandardPaperSizes() : info.supportedPageSizes();
    for (const QPageSize& size : sizes) {
        if (PaperList.Count() >= Tpapers::kMaxPapers)
            break;
        auto paper = PaperList.NewPaper();
        paper->Name = size.name().left(65).toStdString();
        paper->Paper = static_cast<std::uint16_t>(size.windowsId());
        const QSizeF mm = size.size(QPageSize::Millimeter);
        // Sizes are kept in tenths of a millimetre: A4, 210 by 297 mm, becomes 2100 by 2970.
        // SetPrinterPage divides by 10 again.
        paper->SizeX = RoundToIntHalfEven(mm.width() * 10);
        paper->SizeY = RoundToIntHalfEven(mm.height() * 10);
        PaperList.Dodaj(std::move(paper));
    }
}

// Looks for a standard paper by its Windows code first; a code Qt does not know falls back to a
// custom size built from the record's own dimensions and name.
void TNewPrintObject::SetPrinterPage(const TPaperdef& value)
{
    QPageSize size(QPageSize::id(value.Paper));
    if (size.id() == QPageSize::Custom || !size.isValid())
        size = QPageSize(QSizeF(value.SizeX / 10.0, value.SizeY / 10.0), QPageSize::Millimeter,
                         QString::fromStdString(value.Name));
    printer_->setPageSize(size);
    CalculateMeasurements();
}

bool TNewPrintObject::PrProperties(QWidget*)
{
    if (QPrinterInfo(*printer_).isNull())
        return false;
    QPrintDialog dialog(printer_);
    dialog.setObjectName("PrProperties");
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The dialog works on the printer itself, so the geometry is read again.
    CalculateMeasurements();
    return accepted;
}

} // namespace kastro
