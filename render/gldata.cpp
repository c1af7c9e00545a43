/*
 * Fills, measures, mirrors and copies the vertex arrays of one group, marking them changed where
 * drawn data are altered.
 */
#include "render/gldata.h"

#include <algorithm>

namespace kastro {

TIntegerList& Tgldata::LineIndices()
{
    if (!FlineIndices)
        FlineIndices = std::make_unique<TIntegerList>();
    return *FlineIndices;
}

Vec3f Tgldata::MinPos() const
{
    // Each component is reduced on its own: positions (1, 5, 2) and (3, -4, 2) give (1, -4, 2),
    // which need not be a real vertex.
    Vec3f m{2147483648.0f, 2147483648.0f, 2147483648.0f};
    for (const Vec3f& p : fpoints)
        for (int i = 0; i < 3; ++i)
            m[i] = std::min(m[i], p[i]);
    return m;
}

Vec3f Tgldata::MaxPos() const
{
    Vec3f m{-2147483648.0f, -2147483648.0f, -2147483648.0f};
    for (const Vec3f& p : fpoints)
        for (int i = 0; i < 3; ++i)
            m[i] = std::max(m[i], p[i]);
    return m;
}

bool Tgldata::IndicesInRange() const
{
    // Without positions, an empty index list passes and any index fails.
    const size_t count = fpoints.size();
    return std::all_of(FIndice.begin(), FIndice.end(), [count](int i) { return i >= 0 && size_t(i) < count; });
}

void Tgldata::DoMirror(int axis)
{
    for (Vec3f& p : fpoints)
        p[axis] = -p[axis];
    // Writing fpoints directly bypasses Points(), so the flag is set by hand.
    changed = true;
}

void Tgldata::Kopiraj(const Tgldata& source)
{
    // Copying onto itself returns early and leaves the changed flag as it was.
    if (&source == this)
        return;
    fSelected = source.fSelected;
    fpoints = source.fpoints;
    fNormals = source.fNormals;
    fColors = source.fColors;
    FIndice = source.FIndice;
    FtexCoord = source.FtexCoord;
    Tip = source.Tip;
    changed = true;
    // Line indices travel only into a group that already keeps them.
    if (FlineIndices)
        *FlineIndices = source.FlineIndices ? *source.FlineIndices : TIntegerList{};
}

} // namespace kastro
