#include "render/cutprimitives.h"

#include "render/primitives.h"

#include <cmath>

namespace kastro {

TAffineVectorList TGlPocket::Outline() const
{
    const float a = fLength / 2 - fradius, b = Fwidth / 2 - fradius;
    const Vec3f centres[4] = {{b, a, 0}, {b, -a, 0}, {-b, -a, 0}, {-b, a, 0}};
    TAffineVectorList outline;
    if (fradius == 0) {
        outline.assign(std::begin(centres), std::end(centres));
        return outline;
    }
    for (int c = 0; c < 4; ++c) {
        const float start = float(c) * kPi / 2;
        for (int i = 0; i <= 10; ++i) {
            const float t = start + float(i) * (kPi / 2) / 10;
            outline.push_back(centres[c] + Vec3f{fradius * std::sin(t), fradius * std::cos(t), 0});
        }
    }
    return outline;
}

void TGlPocket::Build()
{
    const TAffineVectorList outline = Outline();
    const int n = int(outline.size());

    TVBOFace* side = ClearedNamedFace(*this, "Side", GL_QUADS);
    for (const Vec3f& p : outline)
        side->Points().push_back(p);
    for (const Vec3f& p : outline)
        side->Points().push_back({p.x, p.y, fDepth});
    auto& sideIdx = side->Indice();
    for (int i = 0; i + 1 < n; ++i)
        sideIdx.insert(sideIdx.end(), {i, i + 1, n + i + 1, n + i});
    sideIdx.insert(sideIdx.end(), {n - 1, 0, n, 2 * n - 1});
    side->CalcNormals(false);

    TVBOFace* floor = ClearedNamedFace(*this, "Floor", GL_TRIANGLES);
    for (const Vec3f& p : outline)
        floor->Points().push_back({p.x, p.y, fDepth});
    floor->Points().push_back({0, 0, fDepth});
    auto& floorIdx = floor->Indice();
    for (int j = 0; j + 1 < n; ++j)
        floorIdx.insert(floorIdx.end(), {n, j, j + 1});
    floorIdx.insert(floorIdx.end(), {n, n - 1, 0});
    floor->CalcNormals(false);
}

void TGlPila::SetWidth(float value)
{
    if (value != fWidth) {
        fWidth = value;
        Build();
    }
}

void TGlPila::SetDepth(float value)
{
    if (value != fdepth) {
        fdepth = value;
        Build();
    }
}

void TGlPila::SetCutOffset(TCutOffset value)
{
    if (value != fCutOffset) {
        fCutOffset = value;
        Build();
    }
}

void TGlPila::SetUpdir(int value)
{
    if (value != fUpdir) {
        fUpdir = value;
        Build();
    }
}

void TGlPila::Build()
{
    const float L = Length(fendPoint - fstartPoint) * float(fUpdir);
    const float w = fWidth, d = fdepth;
    const float o = fCutOffset == TCutOffset::coCenter ? -w / 2 : fCutOffset == TCutOffset::coLeft ? 0 : -w;
    const Vec3f p[14] = {{0, 0, d},     {0, L, d},     {o, 0, 0},     {o, L, 0},     {o, 0, d},
                         {o, L, d},     {o + w, 0, d}, {o + w, L, d}, {o + w, 0, 0}, {o + w, L, 0},
                         {o, 0, d},     {o, L, d},     {o + w, 0, d}, {o + w, L, d}};

    TVBOFace* side = ClearedNamedFace(*this, "side", GL_QUADS);
    side->Points().assign(p, p + 10);
    side->Indice() = {2, 3, 5, 4, 6, 7, 9, 8};
    side->CalcNormals(false);

    TVBOFace* bottom = ClearedNamedFace(*this, "bk", GL_QUADS);
    bottom->Points().assign(p + 10, p + 14);
    bottom->Indice() = {0, 1, 3, 2};
    bottom->CalcNormals(false);
}

void TGl_Circle::Build()
{
    TVBOFace* face = ClearedFirstFace(*this);
    face->FaceType = GL_LINE_LOOP;
    const float start = DegToRad(fstartAngle), end = DegToRad(fendangle);
    for (int i = 0; i <= 100; ++i) {
        const float t = start + float(i) * (end - start) / 100;
        face->Points().push_back({fRadius * std::sin(t), 0, fRadius * std::cos(t)});
        face->Indice().push_back(i);
        face->Normals().push_back({0, 1, 0});
    }
    face->changed = true;
}

void TGl_Circle::Kopiraj(const TVBOObject& source)
{
    TVBOObject::Kopiraj(source);
    if (const auto* circle = dynamic_cast<const TGl_Circle*>(&source))
        fRadius = circle->fRadius;
    Build();
}

} // namespace kastro
