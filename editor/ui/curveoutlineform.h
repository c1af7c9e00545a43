#pragma once
// The outline drawing options of one outline setting: whether the setting is used,
// the line colour with its alpha, and which lines are drawn. The program defaults
// dialog embeds it over the program-wide outline settings.

#include "foundation/persistent.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QScrollBar;

namespace kastro {

class TOutlineInfo;

class TCurveOutlineForm : public QWidget {
    Q_OBJECT
public:
    explicit TCurveOutlineForm(QWidget* parent = nullptr);
    ~TCurveOutlineForm() override;

    // Fills the controls from the settings, which the form then edits.
    void Initialize(TOutlineInfo& settings);
    TOutlineInfo* Info() const { return Info_; }

    // Kept by the form; also becomes the settings' own change event while that is empty.
    void SetOnchange(TNotifyEvent handler);
    const TNotifyEvent& Onchange() const { return Fonchange; }

    QCheckBox* CheckBox1;              // "Koristi ove postavke"
    QGroupBox* GroupBox1;              // "Boja"
    QGroupBox* GroupBox2;              // "Vidljivi"
    std::array<QScrollBar*, 4> Bars;   // red, green, blue, alpha
    std::array<QLabel*, 4> Values;     // each bar's value
    std::array<QLabel*, 4> Captions;   // "R", "G", "B", "A"
    QFrame* Shape1;                    // the colour sample
    QCheckBox* cbUnutarnji;
    QCheckBox* cbPovrsina;
    QRadioButton* rbOsnovni;
    QRadioButton* rbSvi;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BarChanged(int index, int value);
    void UseChanged(bool on);
    void UpdateEnabled();
    void PaintSample();

    TOutlineInfo* Info_ = nullptr;
    TNotifyEvent Fonchange;
    bool filling_ = false;
};

// Makes the form a borderless child filling the group box over `settings`, switches
// the settings on and hides their "use" box (the group is theirs alone).
TCurveOutlineForm* CreateCurveOutlineForm(QGroupBox* box, TOutlineInfo& settings);

} // namespace kastro
