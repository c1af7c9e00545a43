#include "shippedtextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace kastro::shipped {

namespace {

// Woods and stones need detail; uni colours and metals are flat enough for a small tile.
int TextureSide(TextureKind kind)
{
    return kind == TextureKind::Uni || kind == TextureKind::Metal ? 64 : 256;
}

std::uint32_t LatticeHash(int x, int y, unsigned seed)
{
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Smooth value noise on a lattice of cellsX x cellsY cells over the unit square,
// wrapping at its edges, so a picture drawn from it tiles.
double PeriodicNoise(double u, double v, int cellsX, int cellsY, unsigned seed)
{
    const double x = u * cellsX, y = v * cellsY;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    const auto value = [&](int ix, int iy) {
        const int wx = ((ix % cellsX) + cellsX) % cellsX, wy = ((iy % cellsY) + cellsY) % cellsY;
        return double(LatticeHash(wx, wy, seed) & 0xffff) / 65535.0;
    };
    const auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double sx = smooth(fx), sy = smooth(fy);
    const double top = value(x0, y0) + (value(x0 + 1, y0) - value(x0, y0)) * sx;
    const double bottom = value(x0, y0 + 1) + (value(x0 + 1, y0 + 1) - value(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Octaves of the noise, 0..1; `stretch` makes the cells that much taller than wide.
double Fractal(double u, double v, int cells, int stretch, unsigned seed, int octaves)
{
    double sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * PeriodicNoise(u, v, cells, std::max(1, cells / stretch), seed + unsigned(o) * 101u);
        total += weight;
        weight *= 0.5;
        cells *= 2;
    }
    return sum / total;
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// How much of the dark tone a pixel takes, 0..1.
double DarkShare(const TextureLook& look, double u, double v)
{
    switch (look.kind) {
    case TextureKind::Uni:
        return 0.04 * Fractal(u, v, 8, 1, look.seed, 3);
    case TextureKind::Wood: {
        // Grain runs along the picture's height (the board's length): rings bent by
        // low noise, fine fibres from cells far taller than wide.
        const double bend = Fractal(u, v, 4, 2, look.seed, 3);
        const double rings = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * (7 * u + 2.5 * bend));
        const double fibres = Fractal(u, v, 64, 32, look.seed + 7, 2);
        return 0.55 * std::pow(rings, 3) + 0.45 * fibres * fibres;
    }
    case TextureKind::Concrete: {
        const double cloud = Fractal(u, v, 4, 1, look.seed, 5);
        const double pore = PeriodicNoise(u, v, 96, 96, look.seed + 3) > 0.93 ? 0.6 : 0.0;
        return std::max(0.8 * cloud * cloud, pore);
    }
    case TextureKind::Stone: {
        const double cloud = Fractal(u, v, 8, 1, look.seed, 4);
        const double speck = PeriodicNoise(u, v, 128, 128, look.seed + 5);
        return 0.5 * cloud + (speck > 0.85 ? 0.5 : 0.1 * speck);
    }
    case TextureKind::Metal:
        // A sphere map: light in the middle, darker towards the rim.
        return std::hypot(u - 0.5, v - 0.5) * 1.4;
    }
    return 0;
}

} // namespace

QImage DrawTexture(const TextureLook& look)
{
    const int side = TextureSide(look.kind);
    QImage picture(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = Mix(look.light, look.dark, DarkShare(look, double(x) / side, double(y) / side)).rgb();
    }
    return picture;
}

} // namespace kastro::shipped
