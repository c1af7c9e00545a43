/*
 * Edits one outline setting in place: Initialize keeps a pointer to it and copies its values into
 * the controls, and from then on the control signals write changes straight back. Filling the
 * controls raises the same signals, so filling_ stops the toggled and bar handlers from writing to
 * the settings meanwhile. Which controls are enabled is worked out from the settings by
 * OutlineOptionStatesOf, so a write must come before UpdateEnabled. The form doesn't own the
 * settings, and they must outlive it.
 */
#include "editor/ui/curveoutlineform.h"

#include "editor/outlineoptions.h"
#include "foundation/outlineinfo.h"
#include "foundation/translator.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kastro {

namespace {

QString Translated(const char* text)
{
    return QString::fromStdString(TranslateText(text));
}

// The group has to hold the sample, whose right side is at 162 + 22 = 184, and the fourth bar row,
// which ends at 20 + 3 * 22 + 18 = 104.
constexpr int kBojaWidth = 190;
constexpr int kBojaHeight = 118;

} // namespace

TCurveOutlineForm::TCurveOutlineForm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CurveOutlineForm");
    resize(420, 150);

    CheckBox1 = new QCheckBox(Translated("Koristi ove postavke"), this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(4, 2, 200, 20);
    connect(CheckBox1, &QCheckBox::toggled, this, &TCurveOutlineForm::UseChanged);

    GroupBox1 = new QGroupBox(Translated("Boja"), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(1, 24, kBojaWidth, kBojaHeight);
    static constexpr const char* kChannels[4] = {"R", "G", "B", "A"};
    for (int i = 0; i < 4; ++i) {
        const int y = 20 + i * 22;
        Captions[i] = new QLabel(kChannels[i], GroupBox1);
        Captions[i]->setObjectName(QString("lbl%1").arg(kChannels[i]));
        Captions[i]->setGeometry(6, y, 12, 18);
        Bars[i] = new QScrollBar(Qt::Horizontal, GroupBox1);
        Bars[i]->setObjectName(QString("ScrollBar%1").arg(kChannels[i]));
        Bars[i]->setRange(0, 255);
        Bars[i]->setGeometry(20, y, 110, 18);
        Values[i] = new QLabel("255", GroupBox1);
        Values[i]->setObjectName(QString("lblValue%1").arg(kChannels[i]));
        Values[i]->setGeometry(134, y, 26, 18);
        // The index is captured by value because the loop variable is gone by the time a bar
        // moves.
        connect(Bars[i], &QScrollBar::valueChanged, this, [this, i](int value) { BarChanged(i, value); });
    }
    Shape1 = new QFrame(GroupBox1);
    Shape1->setObjectName("Shape1");
    Shape1->setFrameShape(QFrame::Box);
    // Without this the child frame would not paint the Window colour that PaintSample puts in its
    // palette.
    Shape1->setAutoFillBackground(true);
    Shape1->setGeometry(162, 20, 22, 84);

    GroupBox2 = new QGroupBox(Translated("Vidljivi"), this);
    GroupBox2->setObjectName("GroupBox2");
    GroupBox2->setGeometry(kBojaWidth + 2, 24, 200, kBojaHeight);
    cbUnutarnji = new QCheckBox(Translated("Unutarnji"), GroupBox2);
    cbUnutarnji->setObjectName("cbUnutarnji");
    cbUnutarnji->setGeometry(8, 20, 180, 20);
    cbPovrsina = new QCheckBox(Translated("Površina"), GroupBox2);
    cbPovrsina->setObjectName("cbPovrsina");
    cbPovrsina->setGeometry(8, 44, 180, 20);
    rbOsnovni = new QRadioButton(Translated("Osnovni"), GroupBox2);
    rbOsnovni->setObjectName("rbOsnovni");
    rbOsnovni->setGeometry(26, 66, 160, 20);
    rbSvi = new QRadioButton(Translated("Svi"), GroupBox2);
    rbSvi->setObjectName("rbSvi");
    rbSvi->setGeometry(26, 88, 160, 20);

    connect(cbUnutarnji, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_ && Info_)
            Info_->SetShowUnutarnje(on);
    });
    connect(cbPovrsina, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_ || !Info_)
            return;
        Info_->SetShowPovrsinske(on);
        UpdateEnabled();
    });
    // The radio buttons use clicked, which setChecked does not emit, so Initialize can set them
    // without a filling_ test here.
    connect(rbOsnovni, &QRadioButton::clicked, this, [this] {
        if (Info_)
            ChooseSurfaceLines(*Info_, false);
    });
    connect(rbSvi, &QRadioButton::clicked, this, [this] {
        if (Info_)
            ChooseSurfaceLines(*Info_, true);
    });
}

TCurveOutlineForm::~TCurveOutlineForm()
{
    // Info_ is used here, so the settings must still exist when the form is destroyed.
    if (Fonchange && Info_)
        Info_->SetOnChange(nullptr);
}

void TCurveOutlineForm::Initialize(TOutlineInfo& settings)
{
    filling_ = true;
    Info_ = &settings;
    CheckBox1->setChecked(settings.UseThis());
    const OutlineOptionStates states = OutlineOptionStatesOf(settings);
    for (int i = 0; i < 4; ++i) {
        Bars[i]->setValue(states.Bars[i]);
        // Set directly because a bar emits valueChanged only on a real change. A new bar stands at
        // 0 while its label reads "255", so a stored 0 would otherwise leave "255" showing.
        Values[i]->setNum(states.Bars[i]);
    }
    cbUnutarnji->setChecked(settings.ShowUnutarnje());
    cbPovrsina->setChecked(settings.ShowPovrsinske());
    rbOsnovni->setChecked(settings.ShowMainSurfaceLines());
    rbSvi->setChecked(settings.ShowAllSurfaceLines());
    // Both calls are needed because the handlers return early while filling_ is set, without
    // updating the enabled states or the sample.
    UpdateEnabled();
    PaintSample();
    filling_ = false;
}

void TCurveOutlineForm::SetOnchange(TNotifyEvent handler)
{
    Fonchange = std::move(handler);
    // Order matters: the settings receive the handler only if Initialize has already run and their
    // own event is empty. Otherwise the form just keeps it.
    if (Info_ && !Info_->OnChange())
        Info_->SetOnChange(Fonchange);
}

void TCurveOutlineForm::closeEvent(QCloseEvent* event)
{
    // A close request only hides the form; ignoring the event keeps the widget and its link to the
    // settings alive.
    hide();
    event->ignore();
}

void TCurveOutlineForm::BarChanged(int index, int value)
{
    // The number follows the bar even during filling; only the write to the settings is held back.
    Values[index]->setNum(value);
    if (filling_ || !Info_)
        return;
    Info_->Color().SetComponent(index, BarToComponent(value));
    PaintSample();
}

void TCurveOutlineForm::UseChanged(bool on)
{
    if (filling_ || !Info_)
        return;
    Info_->SetUseThis(on);
    UpdateEnabled();
}

void TCurveOutlineForm::UpdateEnabled()
{
    if (!Info_)
        return;
    const OutlineOptionStates states = OutlineOptionStatesOf(*Info_);
    for (int i = 0; i < 4; ++i) {
        Bars[i]->setEnabled(states.ColourEnabled);
        Captions[i]->setEnabled(states.ColourEnabled);
    }
    cbUnutarnji->setEnabled(states.LinesEnabled);
    cbPovrsina->setEnabled(states.LinesEnabled);
    rbOsnovni->setEnabled(states.SurfaceEnabled);
    rbSvi->setEnabled(states.SurfaceEnabled);
}

void TCurveOutlineForm::PaintSample()
{
    QPalette palette = Shape1->palette();
    // Bar 3, the alpha, is left out, so the sample shows the colour opaque.
    palette.setColor(QPalette::Window, QColor(Bars[0]->value(), Bars[1]->value(), Bars[2]->value()));
    Shape1->setPalette(palette);
}

TCurveOutlineForm* CreateCurveOutlineForm(QGroupBox* box, TOutlineInfo& settings)
{
    auto* form = new TCurveOutlineForm(box);
    form->CheckBox1->hide();
    form->setWindowFlags(Qt::Widget);
    QLayout* layout = box->layout();
    if (!layout) {
        layout = new QVBoxLayout(box);
        layout->setContentsMargins(2, 16, 2, 2);
    }
    layout->addWidget(form);
    form->GroupBox1->move(1, 1);
    const int left = form->GroupBox1->geometry().right() + 2;
    // The second group takes the width left in the box, so the box needs its size beforehand. For
    // a box 400 wide, the first group spans x 1 to 190, left becomes 192 and the second group gets
    // 400 - 192 - 6 = 202.
    form->GroupBox2->setGeometry(left, 1, box->width() - left - 6, form->GroupBox1->height());
    // The form places its groups itself, so the group's layout learns its size here.
    form->setMinimumSize(form->GroupBox2->geometry().right() + 2, form->GroupBox1->height() + 2);
    // Switched on before Initialize, so that the controls are filled and enabled from settings
    // already in use.
    settings.SetUseThis(true);
    form->Initialize(settings);
    form->show();
    return form;
}

} // namespace kastro
