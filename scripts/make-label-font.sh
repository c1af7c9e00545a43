#!/usr/bin/env bash
# Draws the font pictures of the views' texts: data/System/eurofont.tga (labels and
# dimensions, bold) and data/System/font16x16n.tga (wall dimensions, regular weight).
# Each has 16 x 16 cells of 32 pixels, the cell of character code k at row k div 16
# from the top and column k mod 16, white glyphs on transparency (the labels colour
# them). Run-length encoded 32-bit TGA, bottom row first. Needs Qt 6 development
# files and g++.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/font.cpp" <<'CPP'
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    constexpr int cell = 32, side = 16 * cell;
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QFont font("DejaVu Sans");
    font.setPixelSize(24);
    font.setBold(argc < 3 || QByteArray(argv[2]) != "regular");
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (int k = 32; k < 127; ++k)
        painter.drawText(QRect((k % 16) * cell, (k / 16) * cell, cell, cell), Qt::AlignCenter, QString(QChar(k)));
    painter.end();
    QFile out(argv[1]);
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    const char header[18] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, char(side & 255), char(side >> 8),
                             char(side & 255), char(side >> 8), 32, 8};
    out.write(header, sizeof header);
    // Packets of at most 128 pixels within a row: a run of one repeated pixel, or
    // pixels as they are.
    for (int y = side - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const quint32*>(picture.constScanLine(y));  // B, G, R, A
        for (int x = 0; x < side;) {
            int run = 1;
            while (x + run < side && run < 128 && row[x + run] == row[x])
                ++run;
            if (run > 1) {
                out.putChar(char(0x80 | (run - 1)));
                out.write(reinterpret_cast<const char*>(row + x), 4);
                x += run;
                continue;
            }
            int raw = 1;
            while (x + raw < side && raw < 128 && (x + raw + 1 >= side || row[x + raw] != row[x + raw + 1]))
                ++raw;
            out.putChar(char(raw - 1));
            out.write(reinterpret_cast<const char*>(row + x), raw * 4);
            x += raw;
        }
    }
    return 0;
}
CPP
g++ -std=c++20 -fPIC "$work/font.cpp" -o "$work/font" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/font" data/System/eurofont.tga bold
QT_QPA_PLATFORM=offscreen "$work/font" data/System/font16x16n.tga regular
