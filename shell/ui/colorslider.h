#pragma once
// The value slider: a bar with a grip, the value floating in a label above the grip,
// clicks beside the grip stepping the value, and an in-place editor for typing it.

#include "shell/ui/slidervaluetext.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QLabel;

namespace kastro {

class TColorSliderEdit;

enum TDragPos { dpNone, dpValue, dpArea };

// The layout, recomputed before every paint.
struct TColorSliderInfo {
    QRect AreaRgn;  // the grip
    QRect BarRect;  // the bar below the label band
    QRect ValueRect; // the bar inside its border
    QRect GripRect; // the value label box
    QPoint GripPos; // x of the grip centre, y of the label band's bottom
};

class TColorSlider : public QWidget {
    Q_OBJECT
public:
    explicit TColorSlider(QWidget* parent = nullptr);

    int DecimalCount() const { return FDecimalCount; }
    void SetDecimalCount(int count);
    TDValue MaxValue() const { return FMaxValue; }
    void SetMaxValue(TDValue x);
    TDValue MinValue() const { return FMinValue; }
    void SetMinValue(TDValue x);
    TDValue Value() const { return FValue; }
    void SetValue(TDValue x);
    TDValue Step() const { return FStep; }
    void SetStep(TDValue x);
    TDValueType ValueType() const { return FValueType; }
    void SetValueType(TDValueType type);
    QString ValueAsText() const;
    int GripWidth() const { return FgripWidth; }
    void SetGripWidth(int width);
    bool BorderVisible() const { return FborderVisible; }
    void SetBorderVisible(bool on);
    int BorderOffset() const { return FBorderOffset; }
    void SetBorderOffset(int offset);
    QColor BarColor() const { return FBarColor; }
    void SetBarColor(const QColor& color);
    QColor GripColor() const { return FGripColor; }
    void SetGripColor(const QColor& color);
    bool TextBorder() const { return FTextBorder; }
    void SetTextBorder(bool on);
    double Gradient() const { return FGradient; }
    void SetGradient(double gradient);
    QLabel* TextLabel() const;
    void SetTextLabel(QLabel* label);
    bool TextVisible() const { return FtextVisible; }
    void SetTextVisible(bool on);
    QColor BarLight() const { return FBarLight; }
    QColor GripLight() const { return FGripLight; }

    void StepIt(int n);
    TColorSliderInfo Layout() const;
    TDragPos DragPos() const { return FDragPos; }
    // The in-place editor, made on first use.
    TColorSliderEdit* Editor();
    void ShowEditor();

signals:
    void OnChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    double Scale() const;
    int LabelBandHeight() const;
    TDValue Snap(TDValue v) const;
    void UpdateDerivedColors();
    void UpdateMinimumHeight();
    void ShowInLabel();

    int FDecimalCount = 2;
    TDragPos FDragPos = dpNone;
    int FDragOffset = 0;
    TColorSliderEdit* FEditor = nullptr;
    TDValue FMaxValue = 100;
    TDValue FMinValue = 0;
    TDValue FValue = 0;
    TDValue FStep = 0;
    TDValueType FValueType = vtFloat;
    int FgripWidth = 30;
    bool FborderVisible = true;
    int FBorderOffset = 1;
    QColor FBarColor{0xF2F2F2};
    QColor FGripColor{0x808080};
    bool FTextBorder = false;
    double FGradient = 0.7;
    QColor FGripLight, FGripDark, FBarLight, FBarDark;
    QPointer<QLabel> FLabel;
    bool FtextVisible = true;
};

} // namespace kastro
