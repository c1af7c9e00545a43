#pragma once
// Seamless texture pictures of the shipped board decors, drawn from periodic noise:
// flat tones for uni colours, streaked grain with growth rings for woods, mottled
// tones for concrete and stone, a soft gradient for the sphere-mapped metals.

#include <QColor>
#include <QImage>

namespace kastro::shipped {

enum class TextureKind { Uni, Wood, Concrete, Stone, Metal };

struct TextureLook {
    TextureKind kind;
    QColor light;  // the main tone (uni colours use only this one)
    QColor dark;   // grain, pores and speckles
    unsigned seed; // each decor its own pattern
};

// A square picture whose opposite edges meet without a seam.
QImage DrawTexture(const TextureLook& look);

} // namespace kastro::shipped
