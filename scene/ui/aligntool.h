#pragma once
// The align tool: a floating palette whose buttons align, push together or space the
// selected cabinets of the current view and then redraw it.

#include <QWidget>

namespace kastro {

class TAlignTool : public QWidget {
public:
    explicit TAlignTool(QWidget* parent = nullptr);

    // Shows the palette, or brings it to the front when it is shown.
    void DoShowForm();
    // Applies the operation of a button code to the current selection and redraws.
    void Execute(int code);
    // The code of the last command.
    int Exefunc = 0;

    // The codes of the buttons in their three rows.
    static const int kRows[3][6];
};

} // namespace kastro
