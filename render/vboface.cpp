/*
 * Edits a mesh face: its material, positions, normals and contours. Clearing, scaling and
 * recalculating normals only set the changed flag; the next Render or RenderLine sees it, prepares
 * the face again and raises Revision. Mirroring reaches the same flag through CalcNormals.
 */
#include "render/vboface.h"

namespace kastro {

TVBOFace::TVBOFace()
{
    // OnMatChange is looked up at the time of the call, so it can be set after construction.
    Fmat.OnMatChange = [this] {
        if (OnMatChange)
            OnMatChange(this);
    };
}

void TVBOFace::SetMaterialName(const std::string& value)
{
    FMaterialName = value;
    if (!value.empty())
        SetUseLocalMaterial(true);
}

// Switching off keeps the material, so switching on again finds its settings.
void TVBOFace::SetUseLocalMaterial(bool value)
{
    FuseLocalMaterial = value;
    if (value && !FLocalMaterial)
        FLocalMaterial = std::make_unique<TGL_Material>();
}

// Has no effect until a local material exists, so SetUseLocalMaterial(true) must come first.
void TVBOFace::SetLocalMaterial(const TGL_Material* value)
{
    if (value && FLocalMaterial)
        FLocalMaterial->Assign(*value);
}

void TVBOFace::Clear()
{
    fpoints.clear();
    fNormals.clear();
    fColors.clear();
    FtexCoord.clear();
    FIndice.clear();
    if (FlineIndices)
        FlineIndices->clear();
    if (Fkonture)
        Fkonture->Clear();
    changed = true;
}

Tgldata* TVBOFace::AddKonture()
{
    if (!Fkonture)
        Fkonture = std::make_unique<TTesselator>();
    Fkonture->Changed = true;
    return Fkonture->AddKonture();
}

// Adds each polygon's normal to all its corners and then normalises, which smooths shared
// positions: sums of (1,0,0) and (0,1,0) end as about (0.71,0.71,0). Quads use their first three
// corners. Leftover indices are ignored: 7 indices make two triangles.
void TVBOFace::CalcNormals(bool negate)
{
    fNormals.assign(fpoints.size(), Vec3f{});
    const int count = int(FIndice.size());
    auto corner = [&](int i) { return fpoints[size_t(FIndice[size_t(i)])]; };
    // A polygon naming a position that does not exist adds to no normal.
    auto inRange = [&](int first, int corners) {
        for (int k = first; k < first + corners; ++k)
            if (FIndice[size_t(k)] < 0 || size_t(FIndice[size_t(k)]) >= fpoints.size())
                return false;
        return true;
    };
    if (FaceType == GL_QUADS) {
        for (int q = 0; q + 3 < count; q += 4) {
            if (!inRange(q, 4))
                continue;
            const Vec3f n = FaceNormal(corner(q), corner(q + 1), corner(q + 2));
            for (int k = 0; k < 4; ++k)
                fNormals[size_t(FIndice[size_t(q + k)])] = fNormals[size_t(FIndice[size_t(q + k)])] + n;
        }
    } else {
        for (int t = 0; t + 2 < count; t += 3) {
            if (!inRange(t, 3))
                continue;
            const Vec3f n = FaceNormal(corner(t), corner(t + 1), corner(t + 2));
            for (int k = 0; k < 3; ++k)
                fNormals[size_t(FIndice[size_t(t + k)])] = fNormals[size_t(FIndice[size_t(t + k)])] + n;
        }
    }
    for (Vec3f& n : fNormals)
        n = negate ? Normalized(n) * -1.0f : Normalized(n);
    changed = true;
}

void TVBOFace::NormalizeNormals()
{
    for (Vec3f& n : fNormals)
        n = Normalized(n);
    changed = true;
}

void TVBOFace::DoMirror(int axis)
{
    Tgldata::DoMirror(axis);
    if (FaceType == GL_TRIANGLES)
        for (size_t i = 0; i + 2 < FIndice.size(); i += 3)
            std::swap(FIndice[i], FIndice[i + 1]);
    CalcNormals(false);
}

void TVBOFace::Doscale(float value)
{
    for (Vec3f& p : fpoints)
        p = p * value;
    changed = true;
}

void TVBOFace::Kopiraj(const TVBOFace& source)
{
    Tgldata::Kopiraj(source);
    FaceType = source.FaceType;
    DoubleSided = source.DoubleSided;
    Fname = source.Fname;
    Fmat.Kopiraj(source.Fmat);
    FaceWinding = source.FaceWinding;
    CullFaceMode = source.CullFaceMode;
    // Comes before the Assign because it creates the local material that receives the copy.
    SetUseLocalMaterial(source.FuseLocalMaterial);
    if (FLocalMaterial && source.FLocalMaterial)
        FLocalMaterial->Assign(*source.FLocalMaterial);
}

} // namespace kastro
