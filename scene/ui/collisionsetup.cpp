/*
 * Edits a colour and an alpha value, keeping changes by the user apart from values set by code.
 * The slider and ChooseColour store the value and call FonChange; SetBoja and SetProzirnost store
 * and show it silently. PopUp turns the same widget into a window that frees itself, and from then
 * on WA_DeleteOnClose marks it as a pop-up for event and ChooseColour.
 */
#include "scene/ui/collisionsetup.h"

#include "foundation/ui/formtranslator.h"

#include <QColorDialog>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <cmath>

namespace kastro {

TCollisionSetupForm::TCollisionSetupForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("CollisionSetupForm");
    auto* layout = new QHBoxLayout(this);
    auto* colourLabel = new QLabel("Boja", this);
    colourLabel->setObjectName("LabelBoja");
    layout->addWidget(colourLabel);
    Boja_ = new QPushButton(this);
    Boja_->setObjectName("Boja");
    Boja_->setFixedSize(32, 20);
    layout->addWidget(Boja_);
    ColourButton = new QToolButton(this);
    ColourButton->setObjectName("ColourButton");
    ColourButton->setText("...");
    layout->addWidget(ColourButton);
    auto* alphaLabel = new QLabel("Prozirnost", this);
    alphaLabel->setObjectName("LabelProzirnost");
    layout->addWidget(alphaLabel);
    ProzirnostSlider = new QSlider(Qt::Horizontal, this);
    ProzirnostSlider->setObjectName("Prozirnost");
    ProzirnostSlider->setRange(20, 100);
    ProzirnostSlider->setSingleStep(1);
    ProzirnostSlider->setValue(50);
    layout->addWidget(ProzirnostSlider);
    PickColour = [this](const QColor& start) { return QColorDialog::getColor(start, this); };
    connect(Boja_, &QPushButton::clicked, this, &TCollisionSetupForm::ChooseColour);
    connect(ColourButton, &QToolButton::clicked, this, &TCollisionSetupForm::ChooseColour);
    connect(ProzirnostSlider, &QSlider::valueChanged, this, [this](int value) {
        if (showing_)
            return;
        fProzirnost = float(value) / 100;
        if (FonChange)
            FonChange();
    });
    ShowSwatch();
    DoTranslate();
}

void TCollisionSetupForm::DoTranslate() { TranslateForm(this, "EDCOLIS"); }

void TCollisionSetupForm::ShowSwatch() { Boja_->setStyleSheet("background: " + fColor.name()); }

void TCollisionSetupForm::SetBoja(const QColor& colour)
{
    fColor = colour;
    ShowSwatch();
}

void TCollisionSetupForm::SetProzirnost(float value)
{
    fProzirnost = value;
    showing_ = true;
    ProzirnostSlider->setValue(int(std::lround(value * 100)));
    showing_ = false;
}

void TCollisionSetupForm::ChooseColour()
{
    // The colour window takes the focus from a pop-up, which must stay open for the
    // answer and take the focus back afterwards.
    picking_ = true;
    const QColor chosen = PickColour ? PickColour(fColor) : QColor();
    picking_ = false;
    if (testAttribute(Qt::WA_DeleteOnClose))
        activateWindow();
    // A cancelled colour window returns an invalid colour, as does an empty PickColour, and both
    // leave everything as it was. rgb() disregards the alpha channel, so a colour differing just
    // in alpha counts as the same.
    if (!chosen.isValid() || chosen.rgb() == fColor.rgb())
        return;
    fColor = chosen;
    ShowSwatch();
    if (FonChange)
        FonChange();
}

void TCollisionSetupForm::PopUp(const QPoint& aMousePos, std::function<void()> aonChange)
{
    // A window of its owner's, so a modal owner (the element editor) lets it take input.
    setParent(parentWidget(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // The size must be final first: the mask is cut from rect() and the position uses height(). A
    // form 40 high opened at y = 500 gets its top at 460.
    adjustSize();
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), 5, 5);
    setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(8);
    setGraphicsEffect(shadow);
    move(aMousePos.x(), aMousePos.y() - height());
    FonChange = std::move(aonChange);
    show();
    // The window must become active, because losing that state is what closes it in event.
    activateWindow();
}

bool TCollisionSetupForm::event(QEvent* e)
{
    // As a pop-up it closes, and so frees itself, as soon as it loses the focus.
    if (e->type() == QEvent::WindowDeactivate && testAttribute(Qt::WA_DeleteOnClose) && !picking_)
        close();
    // Still valid after close(): Qt frees a WA_DeleteOnClose widget through deleteLater, not at
    // once.
    return QWidget::event(e);
}

} // namespace kastro
