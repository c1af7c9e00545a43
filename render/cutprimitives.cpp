/*
 * Builds and draws three objects from a few dimensions: a pocket with rounded corners, a straight
 * cut along local Y and a circle or arc of lines. Build turns the dimensions into faces, refilling
 * those made before. The cut's Render also reads points of its side face by fixed position, so its
 * Build and Render must keep to one order. The pocket and the cut draw with face culling off and
 * leave it on.
 */
#include "render/cutprimitives.h"

#include "render/primitives.h"
#include "render/renderer.h"

#include <cmath>

namespace kastro {

namespace {

// An own material of diffuse (0, 1, 0, 0.5) for the bottom of a cut.
void MakeGreenMaterial(TVBOFace& face)
{
    face.SetUseLocalMaterial(true);
    face.LocalMaterial()->FaceProperties().Diffuse().SetDirectColor({0, 1, 0, 0.5f});
}

} // namespace

TGlPocket::TGlPocket(TFileWorker* aowner) : TVBOObject(aowner)
{
    SetPickable(false);
    LocalMaterial().Texture().Disabled = true;
}

void TGlPocket::Render(TbaseRender* rci)
{
    if (rci)
        rci->GLStates.Disable(stCullFace);
    TVBOObject::Render(rci);
    if (rci)
        rci->GLStates.Enable(stCullFace);
}

void TGlPocket::RenderLine(TbaseRender* rci)
{
    glDisable(GL_CULL_FACE);
    TVBOObject::RenderLine(rci);
    glEnable(GL_CULL_FACE);
}

TAffineVectorList TGlPocket::Outline() const
{
    // The arc centres lie one radius inside the edges. Width 10, length 20 and radius 2 give b = 3
    // and a = 8; the first arc runs from (3, 10) to (5, 8) and the next starts at (5, -8).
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
    // Points 0 to n - 1 lie at z = 0, n to 2n - 1 at fDepth. For n = 4 the first quad is 0, 1, 5,
    // 4 and the closing one 3, 0, 4, 7.
    for (int i = 0; i + 1 < n; ++i)
        sideIdx.insert(sideIdx.end(), {i, i + 1, n + i + 1, n + i});
    sideIdx.insert(sideIdx.end(), {n - 1, 0, n, 2 * n - 1});
    side->CalcNormals(false);

    // Asked before the face is created, so that a rebuild does not set the material again.
    const bool newFloor = !getFaceByName("Floor");
    TVBOFace* floor = ClearedNamedFace(*this, "Floor", GL_TRIANGLES);
    if (newFloor)
        MakeGreenMaterial(*floor);
    for (const Vec3f& p : outline)
        floor->Points().push_back({p.x, p.y, fDepth});
    floor->Points().push_back({0, 0, fDepth});
    auto& floorIdx = floor->Indice();
    for (int j = 0; j + 1 < n; ++j)
        floorIdx.insert(floorIdx.end(), {n, j, j + 1});
    floorIdx.insert(floorIdx.end(), {n, n - 1, 0});
    floor->CalcNormals(false);
}

TGlPila::TGlPila(TFileWorker* aowner) : TVBOObject(aowner)
{
    SetPickable(false);
    LocalMaterial().Texture().Disabled = true;
}

void TGlPila::Render(TbaseRender* rci)
{
    glDisable(GL_CULL_FACE);
    TVBOObject::Render(rci);
    const TVBOFace* side = getFaceByName("side");
    if (side && rci && side->Points().size() >= 10) {
        TGLStateCache& states = rci->GLStates;
        glEnable(GL_COLOR_MATERIAL);
        // Both flags are cleared for the lines and put back afterwards; GL lighting comes back on
        // only if it was in use.
        const bool useLight = states.UseLight, useTexture = states.UseTexture;
        glDisable(GL_LIGHTING);
        states.UseLight = false;
        LocalMaterial().Apply(rci);
        states.UseTexture = false;
        const auto& p = side->Points();
        glBegin(GL_LINES);
        // Even indices trace the profile at y = 0, odd ones that at y = L: along one wall, across
        // the bottom and back along the other.
        for (auto [a, b] : {std::pair{2, 4}, {4, 6}, {6, 8}, {3, 5}, {5, 7}, {7, 9}}) {
            glVertex3fv(&p[size_t(a)].x);
            glVertex3fv(&p[size_t(b)].x);
        }
        glEnd();
        glColor3f(1, 0, 1);
        glBegin(GL_LINES);
        glVertex3fv(&p[0].x);
        glVertex3fv(&p[1].x);
        glEnd();
        states.UseLight = useLight;
        if (useLight)
            glEnable(GL_LIGHTING);
        states.UseTexture = useTexture;
    }
    glEnable(GL_CULL_FACE);
}

// The setters rebuild only on a real change; setting several values builds once for each one
// changed.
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
    // Only the distance counts, as the cut lies along local Y; fUpdir gives the sign. Ends 3 and 4
    // apart in x and y with fUpdir -1 give L = -5.
    const float L = Length(fendPoint - fstartPoint) * float(fUpdir);
    const float w = fWidth, d = fdepth;
    // A width of 6 spans x from -3 to 3 for coCenter, 0 to 6 for coLeft and -6 to 0 otherwise.
    const float o = fCutOffset == TCutOffset::coCenter ? -w / 2 : fCutOffset == TCutOffset::coLeft ? 0 : -w;
    // Points 0 and 1 belong to no quad and serve the line Render draws along x = 0. The last four
    // repeat 4 to 7, giving the bottom points and normals of its own.
    const Vec3f p[14] = {{0, 0, d},     {0, L, d},     {o, 0, 0},     {o, L, 0},     {o, 0, d},
                         {o, L, d},     {o + w, 0, d}, {o + w, L, d}, {o + w, 0, 0}, {o + w, L, 0},
                         {o, 0, d},     {o, L, d},     {o + w, 0, d}, {o + w, L, d}};

    TVBOFace* side = ClearedNamedFace(*this, "side", GL_QUADS);
    side->Points().assign(p, p + 10);
    side->Indice() = {2, 3, 5, 4, 6, 7, 9, 8};
    side->CalcNormals(false);

    const bool newBottom = !getFaceByName("bk");
    TVBOFace* bottom = ClearedNamedFace(*this, "bk", GL_QUADS);
    if (newBottom)
        MakeGreenMaterial(*bottom);
    bottom->Points().assign(p + 10, p + 14);
    // Taken in the order 0, 1, 2, 3 the quad would cross itself.
    bottom->Indice() = {0, 1, 3, 2};
    bottom->CalcNormals(false);
}

TGl_Circle::TGl_Circle(TFileWorker* aowner) : TVBOObject(aowner)
{
    SetUseLocalMaterial(true);
    LocalMaterial().Texture().Disabled = true;
    Build();
}

void TGl_Circle::Build()
{
    TVBOFace* face = ClearedFirstFace(*this);
    // The loop joins the last point to the first, which closes a full circle and adds a chord to a
    // shorter arc.
    face->FaceType = GL_LINE_LOOP;
    const float start = DegToRad(fstartAngle), end = DegToRad(fendangle);
    for (int i = 0; i <= 100; ++i) {
        // There are 100 equal steps: from 0 to 90 degrees, i = 50 falls on 45, measured from +Z
        // towards +X.
        const float t = start + float(i) * (end - start) / 100;
        face->Points().push_back({fRadius * std::sin(t), 0, fRadius * std::cos(t)});
        face->Indice().push_back(i);
        face->Normals().push_back({0, 1, 0});
    }
    face->changed = true;
}

void TGl_Circle::Kopiraj(const TFileWorker& source)
{
    TVBOObject::Kopiraj(source);
    if (const auto* circle = dynamic_cast<const TGl_Circle*>(&source))
        fRadius = circle->fRadius;
    Build();
}

} // namespace kastro
