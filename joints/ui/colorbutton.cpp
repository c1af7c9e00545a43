/*
 * Shows a colour as the button's background and lets the user replace it. Clicking runs Choose,
 * which hands the picked colour to SetColor with notification on.
 */
#include "joints/ui/colorbutton.h"

#include <QColorDialog>

namespace kastro {

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent)
{
    setMinimumWidth(80);
    connect(this, &QPushButton::clicked, this, &TColorButton::Choose);
    SetColor(Qt::black);
}

void TColorButton::SetColor(const QColor& color, bool notify)
{
    color_ = color;
    setStyleSheet(QString("background-color: %1; border: 1px solid gray; min-height: 18px;").arg(color.name()));
    if (notify)
        emit ColorChanged(color_);
}

void TColorButton::Choose()
{
    // Cancelling the dialog gives an invalid colour, which leaves the old one.
    const QColor chosen = QColorDialog::getColor(color_, this);
    if (chosen.isValid())
        SetColor(chosen, true);
}

} // namespace kastro
