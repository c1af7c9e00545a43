#pragma once
// The whole-number edit field of the dialogs: typing is limited to digits and a minus
// (and one decimal point when decimals are allowed), the value stays within Min and
// Max, dragging the mouse up or down steps it, and a double-click cycles the step
// through powers of ten.

#include <QLineEdit>

namespace kastro {

class TIntegerEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TIntegerEdit(QWidget* parent = nullptr);

    int Min() const { return fmin; }
    void SetMin(int v);
    int Max() const { return fmax; }
    void SetMax(int v);
    int Step() const { return fstep; }
    void SetStep(int v);
    int StepMouse() const { return fmmove; }
    void SetStepMouse(int v) { fmmove = v; }
    bool AllowDec() const { return FAllowDec; }
    void SetAllowDec(bool on) { FAllowDec = on; }

    // The text as a whole number (0 for an empty text or "-").
    int Value() const;
    void SetValue(int v);
    // The text as a number with "." decimals (0 for an empty text or "-").
    double eValue() const;
    void SeteValue(double v);

    // Brings the value into [Min, Max]; false when it was outside.
    bool Validate();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Select all, copy, cut, paste, undo and redo.
    static bool IsEditingKey(const QKeyEvent* event);
    void FinishEntry();

    int fmin = 0;
    int fmax = 1000;
    int fstep = 1;
    int fmmove = 10;
    bool mousedn = false;
    bool ychg = false;
    bool FAllowDec = false;
    int oldy = 0;
};

} // namespace kastro
