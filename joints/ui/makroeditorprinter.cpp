/*
 * Lays out and prints the macro text through QScintilla's printer. PrintMacroText starts the run,
 * and QScintilla calls formatPage for each page to draw the bands and shrink the text area.
 */
#include "joints/ui/makroeditorprinter.h"

#include <Qsci/qsciscintilla.h>

#include <QPageLayout>
#include <QPainter>

namespace kastro {
namespace {
constexpr double kHeaderMm = 15;

int MmToPixels(const QPainter& painter, double mm) { return int(mm / 25.4 * painter.device()->logicalDpiY()); }
} // namespace

TMakroEditorPrinter::TMakroEditorPrinter(const QString& title, PrinterMode mode) : QsciPrinter(mode), title_(title)
{
    setPageMargins(QMarginsF(25, 25, 15, 25), QPageLayout::Millimeter);
    setColorMode(QPrinter::Color);
    setWrapMode(QsciScintilla::WrapWord);
    setDocName(title);
}

void TMakroEditorPrinter::formatPage(QPainter& painter, bool drawing, QRect& area, int pageNumber)
{
    // At 96 dpi the band is 56 pixels: the boxes take 37 and the other 19 separate them from the
    // text.
    const int band = MmToPixels(painter, kHeaderMm);
    const QRect header(area.left(), area.top(), area.width(), band * 2 / 3);
    const QRect footer(area.left(), area.bottom() - band * 2 / 3, area.width(), band * 2 / 3);
    if (drawing) {
        painter.save();
        painter.setFont(QFont("Arial", 10));
        painter.setPen(Qt::black);
        painter.setBrush(QColor(230, 230, 230));
        painter.drawRect(header);
        painter.drawText(header.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, title_);
        painter.drawText(footer, Qt::AlignVCenter | Qt::AlignRight, QString::number(pageNumber));
        painter.restore();
    }
    // Shrinks the area even when drawing is false, because that pass only measures pages and must
    // break lines where the drawn pass does.
    area.setTop(area.top() + band);
    area.setBottom(area.bottom() - band);
}

bool PrintMacroText(TMakroEditorPrinter& printer, QsciScintillaBase& editor)
{
    auto* scintilla = qobject_cast<QsciScintilla*>(&editor);
    if (!scintilla)
        return false;
    // The width belongs to the live editor, so it is put back whether or not printing succeeded.
    const int tabs = scintilla->tabWidth();
    scintilla->setTabWidth(8);
    const bool printed = printer.printRange(scintilla);
    scintilla->setTabWidth(tabs);
    return printed;
}

} // namespace kastro
