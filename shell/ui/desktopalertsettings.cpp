/*
 * Change notification for an alert's colours and position. Colour setters signal only on a real
 * difference, while Assign and SetPosition signal on each call.
 */
#include "shell/ui/desktopalertsettings.h"

namespace kastro {

TDesktopAlertColors::TDesktopAlertColors(QObject* parent)
    : QObject(parent)
{
}

void TDesktopAlertColors::Set(QColor& field, const QColor& value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
}

// Goes through the setters, so each colour that differs raises its own signal; on a new set, value
// 0 raises two, as its caption and frame colours are already the initial ones.
void TDesktopAlertColors::Preset(int Value)
{
    switch (Value) {
    case 0:
        SetWindowColorFrom(QColor(0xCEE7FF));
        SetWindowColorTo(QColor(0x7BA6E7));
        SetCaptionColorFrom(QColor(0x5286D6));
        SetCaptionColorTo(QColor(0x104194));
        SetFrameColor(QColor(0x003094));
        break;
    case 1:
        SetWindowColorFrom(QColor(0xF8F8F8));
        SetWindowColorTo(QColor(0xA8A8A8));
        SetCaptionColorFrom(QColor(0xE8E8E8));
        SetCaptionColorTo(QColor(0x747474));
        SetFrameColor(QColor(0x003094));
        break;
    default:
        break;
    }
}

// Copies the fields directly, so listeners get one signal after all five are in place.
void TDesktopAlertColors::Assign(const TDesktopAlertColors& source)
{
    frame_ = source.frame_;
    windowFrom_ = source.windowFrom_;
    windowTo_ = source.windowTo_;
    captionFrom_ = source.captionFrom_;
    captionTo_ = source.captionTo_;
    emit changed();
}

void TDesktopAlertLocation::SetPosition(TDesktopAlertPosition position)
{
    position_ = position;
    emit changed();
}

} // namespace kastro
