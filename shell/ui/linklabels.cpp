/*
 * Draws an underlined label that is recoloured through its palette as the mouse enters and leaves,
 * and opens the derived class's Link() on a left click.
 */
#include "shell/ui/linklabels.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace kastro {

TLinkLabel::TLinkLabel(QWidget* parent)
    : QLabel(parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    ShowColor(BojaN);
}

void TLinkLabel::SetNormalColor(const QColor& color)
{
    // The new colour shows at once, even while the mouse is over the label.
    BojaN = color;
    ShowColor(color);
}

void TLinkLabel::ShowColor(const QColor& color)
{
    QPalette shades = palette();
    shades.setColor(QPalette::WindowText, color);
    setPalette(shades);
}

void TLinkLabel::enterEvent(QEnterEvent*)
{
    ShowColor(BojaA);
}

void TLinkLabel::leaveEvent(QEvent*)
{
    ShowColor(BojaN);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the label before the release opens nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // Directly connected slots run before Link() is asked, so they can still change the address.
    emit clicked();
    // The desktop opens links in their own programs; a link never runs a local file.
    QDesktopServices::openUrl(QUrl(Link()));
}

TWebLabel::TWebLabel(QWidget* parent)
    : TLinkLabel(parent)
{
}

TMailLabel::TMailLabel(QWidget* parent)
    : TLinkLabel(parent)
{
}

QString TMailLabel::Link()
{
    e_mail = "mailto:" + Address + "?subject=" + Subject;
    return e_mail;
}

} // namespace kastro
