#pragma once
// The step window "Odredi udaljenost": asks for a distance in millimetres (the main
// window's snap distance, the element editor's move step).

#include <QDialog>

class QSpinBox;

namespace kastro {

class TForm9 : public QDialog {
public:
    explicit TForm9(QWidget* parent = nullptr);
    // Shows the window with value; the value accepted, or 0 when cancelled.
    static int GetSnap(QWidget* parent, int value);
    QSpinBox* SpinEdit1;

protected:
    // The keypad's plus and minus step the value wherever the focus is.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kastro
