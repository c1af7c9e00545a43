// The pictures of the editor's buttons: each page's tool buttons take, in order, the
// images of the page's strip of the program's shared lists (normal, hot when the
// pointer is over a button, disabled), and the two fx- buttons a glyph of their own
// with an enabled and a disabled state.
#include "editor/ui/editelement.h"
#include "editor/ui/editorhooks.h"
#include "foundation/ui/imagelists.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>

namespace kastro {

namespace {

QIcon PageButtonIcon(const TToolbarImageLists& lists, int index)
{
    QIcon icon(lists.Normal->Image(index));
    if (lists.Hot && index < lists.Hot->Count())
        icon.addPixmap(lists.Hot->Image(index), QIcon::Active);
    if (lists.Disabled && index < lists.Disabled->Count())
        icon.addPixmap(lists.Disabled->Image(index), QIcon::Disabled);
    return icon;
}

// "fx" with a minus sign after it, in the given colour.
QPixmap FxMinusGlyph(const QColor& colour)
{
    QPixmap glyph(24, 16);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font("Serif");
    font.setItalic(true);
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, "fx");
    painter.fillRect(QRect(17, 7, 6, 2), colour);
    return glyph;
}

} // namespace

void Teditelement::ToolbarSetup()
{
    const auto& images = ElementEditorHooks().ToolbarImages;
    if (!images)
        return;
    for (int page = 0; page < PageControl1->count(); ++page) {
        const TToolbarImageLists lists = images(page);
        if (!lists.Normal)
            continue;
        int next = 0;
        for (QToolButton* button : PageControl1->widget(page)->findChildren<QToolButton*>()) {
            if (next >= lists.Normal->Count())
                break;
            button->setIcon(PageButtonIcon(lists, next++));
            button->setIconSize(QSize(lists.Normal->Width, lists.Normal->Height));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
    }
}

void Teditelement::ButtonGlyphs()
{
    QIcon glyph(FxMinusGlyph(QColor(160, 20, 20)));
    glyph.addPixmap(FxMinusGlyph(QColor(150, 150, 150)), QIcon::Disabled);
    for (QToolButton* button : {FxMinus1, Fxminus2}) {
        button->setIcon(glyph);
        button->setIconSize(QSize(24, 16));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setToolTip(button->text());
    }
}

} // namespace kastro
