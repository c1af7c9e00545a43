/*
 * Converts between face coordinates and board axes through one table, chosen by orientation and
 * face pair. Both directions read the same entry, so a change to the table keeps them inverse to
 * each other as long as its two axes differ and its signs stay 1 or -1.
 */
#include "joints/boardfaces.h"

#include "model/daska.h"

namespace kastro {
namespace {

// Which local axis carries a face coordinate, and its sign: x, y, z = 0, 1, 2.
struct TFaceAxis {
    int axis;
    float sign;
};
struct TFaceAxes {
    TFaceAxis x, y;
};

// By orientation (VertBok, VertFront, Horiz) and face pair (0/1, 2/3, 4/5).
constexpr TFaceAxes FaceAxes[3][3] = {
    {{{2, -1}, {1, 1}}, {{2, -1}, {0, 1}}, {{0, 1}, {1, 1}}},
    {{{0, 1}, {1, 1}}, {{0, 1}, {2, -1}}, {{2, -1}, {1, 1}}},
    {{{2, -1}, {0, 1}}, {{2, -1}, {1, 1}}, {{1, 1}, {0, 1}}},
};

const TFaceAxes* AxesOf(const Tdaska& board, int face)
{
    const int orientation = int(board.Smjer());
    if (orientation < 0 || orientation > 2 || face < 0 || face > 5)
        return nullptr;
    // Opposite faces share an entry, since 4 / 2 and 5 / 2 both give 2.
    return &FaceAxes[orientation][face / 2];
}

} // namespace

int OppositeFace(int face)
{
    constexpr int Opposite[6] = {1, 0, 3, 2, 5, 4};
    return face >= 0 && face <= 5 ? Opposite[face] : face;
}

Vec3f FacePointToLocal(const Tdaska& board, int face, float x, float y)
{
    const TFaceAxes* axes = AxesOf(board, face);
    if (!axes)
        return {x, y, 0};
    // The axis the entry doesn't name stays 0. In the first entry, (10, 20) becomes (0, 20, -10).
    Vec3f local{};
    local[axes->x.axis] = axes->x.sign * x;
    local[axes->y.axis] = axes->y.sign * y;
    return local;
}

void LocalToFacePoint(const Tdaska& board, int face, const Vec3f& point, float& x, float& y)
{
    const TFaceAxes* axes = AxesOf(board, face);
    if (!axes) {
        x = point.x;
        y = point.y;
        return;
    }
    // Multiplying by the sign again undoes it, as -1 * -1 is 1. The third coordinate is dropped.
    x = axes->x.sign * point[axes->x.axis];
    y = axes->y.sign * point[axes->y.axis];
}

} // namespace kastro
