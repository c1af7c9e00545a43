/*
 * Draws one icon per variable type on the first call and hands out references to the stored
 * pixmaps, which stay valid until the program ends. Since pixmaps are made in that call, the Qt
 * GUI application must already exist.
 */
#include "editor/ui/vartypeicons.h"

#include <QPainter>

#include <array>

namespace kastro {

const QPixmap& VarTypeIcon(TVarDataType type)
{
    // A letter on a coloured square per type, made once.
    static const std::array<QPixmap, 9> icons = [] {
        // Letters and colours are both indexed by the type's number, so a new type needs an entry
        // in each and a larger array.
        const char* letters = "-ITLCDEKV";
        const QColor colors[] = {Qt::gray,    QColor(0x30, 0x60, 0xC0), QColor(0x20, 0x80, 0x20),
                                 QColor(0xA0, 0x60, 0x00), QColor(0xC0, 0x20, 0x20), QColor(0x60, 0x30, 0xA0),
                                 QColor(0x50, 0x50, 0x50), QColor(0x00, 0x80, 0x80), QColor(0x20, 0x40, 0x80)};
        std::array<QPixmap, 9> made;
        for (int i = 0; i < 9; ++i) {
            QPixmap pixmap(16, 16);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(colors[i]);
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
            QFont font = painter.font();
            font.setPixelSize(11);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QChar(letters[i])));
            made[i] = pixmap;
        }
        return made;
    }();
    // A type outside the known range gets the text icon instead of reading past the array.
    return icons[type >= dtvNone && type <= dtvCheck ? type : dtvString];
}

} // namespace kastro
