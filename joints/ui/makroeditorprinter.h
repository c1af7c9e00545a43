#pragma once
// Prints the joint-macro editor's text: margins of 25 mm left, top and bottom and
// 15 mm right, a boxed and shaded header of 15 mm with the macro's name and a footer
// of 15 mm with the page number, both in Arial 10 point, text in colour.

#include <Qsci/qsciprinter.h>

namespace kastro {

class TMakroEditorPrinter : public QsciPrinter {
public:
    explicit TMakroEditorPrinter(const QString& title, PrinterMode mode = ScreenResolution);
    void formatPage(QPainter& painter, bool drawing, QRect& area, int pageNumber) override;

private:
    QString title_;
};

// Prints the whole text of the editor; false when nothing could be printed.
bool PrintMacroText(TMakroEditorPrinter& printer, class QsciScintillaBase& editor);

} // namespace kastro
