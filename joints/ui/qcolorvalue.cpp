#include "joints/ui/qcolorvalue.h"

#include <QGuiApplication>
#include <QPalette>

namespace kastro {
namespace {

// The palette role that plays each system colour index (0 to 30).
QPalette::ColorRole RoleOfSystemColor(int index)
{
    static constexpr QPalette::ColorRole roles[] = {
        QPalette::Button,          // scroll bar
        QPalette::Window,          // desktop
        QPalette::Highlight,       // active caption
        QPalette::Mid,             // inactive caption
        QPalette::Window,          // menu
        QPalette::Base,            // window
        QPalette::Shadow,          // window frame
        QPalette::WindowText,      // menu text
        QPalette::Text,            // window text
        QPalette::HighlightedText, // caption text
        QPalette::Window,          // active border
        QPalette::Window,          // inactive border
        QPalette::Dark,            // application workspace
        QPalette::Highlight,       // highlight
        QPalette::HighlightedText, // highlighted text
        QPalette::Button,          // button face
        QPalette::Dark,            // button shadow
        QPalette::PlaceholderText, // grey text
        QPalette::ButtonText,      // button text
        QPalette::Text,            // inactive caption text
        QPalette::Light,           // button highlight
        QPalette::Shadow,          // 3D dark shadow
        QPalette::Midlight,        // 3D light
        QPalette::ToolTipText,     // info text
        QPalette::ToolTipBase,     // info background
        QPalette::Window,          // (unused index)
        QPalette::Link,            // hot light
        QPalette::Highlight,       // gradient active caption
        QPalette::Mid,             // gradient inactive caption
        QPalette::Highlight,       // menu highlight
        QPalette::Window,          // menu bar
    };
    return index >= 0 && index < static_cast<int>(std::size(roles)) ? roles[index] : QPalette::Window;
}

} // namespace

QColor ToQColor(ColorValue value, const QColor& none)
{
    if (value == ColorNone)
        return none;
    if (IsSystemColor(value))
        return QGuiApplication::palette().color(RoleOfSystemColor(SystemColorIndex(value)));
    return QColor(RedOf(value), GreenOf(value), BlueOf(value));
}

ColorValue FromQColor(const QColor& color)
{
    return RgbColor(color.red(), color.green(), color.blue());
}

} // namespace kastro
