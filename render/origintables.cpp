/*
 * Looks up board side reference points and direction and up vectors in constant tables. The
 * orientation accessors return references into those tables, so a result stays valid for the whole
 * run. None of the functions checks its index: a side must be 0 to 5 and an orientation 0 to 2,
 * and an unset -1 would read outside the table.
 */
#include "render/origintables.h"

namespace kastro {

namespace {

constexpr int kSideRefPoints[6] = {0, 4, 1, 0, 0, 3};

// Rows are orientations, columns are sides. Sides 0 and 1, 2 and 3, 4 and 5 share direction and up
// and differ only in zSign.
constexpr TPlaneOrientation kPlane[3][6] = {
    {{{1, 0, 0}, {0, 1, 0}, 1},
     {{1, 0, 0}, {0, 1, 0}, -1},
     {{0, -1, 0}, {1, 0, 0}, 1},
     {{0, -1, 0}, {1, 0, 0}, -1},
     {{0, 0, 1}, {0, 1, 0}, -1},
     {{0, 0, 1}, {0, 1, 0}, 1}},
    {{{0, 0, 1}, {0, 1, 0}, 1},
     {{0, 0, 1}, {0, 1, 0}, -1},
     {{0, -1, 0}, {0, 0, 1}, 1},
     {{0, -1, 0}, {0, 0, 1}, -1},
     {{-1, 0, 0}, {0, 1, 0}, -1},
     {{-1, 0, 0}, {0, 1, 0}, 1}},
    {{{0, -1, 0}, {1, 0, 0}, -1},
     {{0, -1, 0}, {1, 0, 0}, 1},
     {{1, 0, 0}, {0, 1, 0}, -1},
     {{1, 0, 0}, {0, 1, 0}, 1},
     {{0, 0, -1}, {1, 0, 0}, 1},
     {{0, 0, -1}, {1, 0, 0}, -1}},
};

constexpr TSideOrientation kSide[3][6] = {
    {{{1, 0, 0}, {0, 1, 0}, 1, 180},
     {{-1, 0, 0}, {0, 1, 0}, -1, 0},
     {{0, -1, 0}, {1, 0, 0}, 1, 0},
     {{0, 1, 0}, {1, 0, 0}, 1, 0},
     {{0, 0, -1}, {0, 1, 0}, 1, 0},
     {{0, 0, 1}, {0, 1, 0}, 1, 0}},
    {{{0, 0, 1}, {1, 0, 0}, 1, 0},
     {{0, 0, -1}, {1, 0, 0}, 1, 0},
     {{0, -1, 0}, {0, 0, 0}, 1, 0},
     {{0, 1, 0}, {0, 0, 0}, 1, 0},
     {{-1, 0, 0}, {0, 1, 0}, 1, 0},
     {{1, 0, 0}, {0, 1, 0}, 1, 0}},
    {{{0, 1, 0}, {1, 0, 0}, -1, 180},
     {{0, -1, 0}, {1, 0, 0}, 1, 0},
     {{1, 0, 0}, {0, 1, 0}, 1, 0},
     {{-1, 0, 0}, {0, 1, 0}, 1, 0},
     {{0, 0, -1}, {0, 1, 0}, 1, 0},
     {{0, 0, 1}, {0, 1, 0}, 1, 0}},
};

// The order follows TdrillDir, so the enum and this table must change together. Opposite drill
// directions negate both vectors.
constexpr TDrillOrientation kDrill[6] = {
    {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, -1, 0}}, {{0, 1, 0}, {0, 0, -1}},
    {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},   {{0, 0, -1}, {0, -1, 0}},
};

} // namespace

int SideRefPoint(int side)
{
    return kSideRefPoints[side];
}

const TPlaneOrientation& PlaneOrientation(int orientation, int side)
{
    return kPlane[orientation][side];
}

const TSideOrientation& SideOrientation(int orientation, int side)
{
    return kSide[orientation][side];
}

const TDrillOrientation& DrillOrientation(TdrillDir dir)
{
    return kDrill[dir];
}

} // namespace kastro
