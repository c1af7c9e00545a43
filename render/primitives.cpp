/*
 * Builds the points, normals, texture coordinates and indices of simple solids from a few
 * parameters. A setter that affects the shape stores its value and runs the whole build again.
 * Sphere, cube and cone refill their first face in place. The spin writes its side to face 0 and
 * both caps to face 1, unless a mesh already shared under its buffer name can be taken instead.
 * Indices count from the start of their own face, so points must be appended in the order the
 * index formulas expect.
 */
#include "render/primitives.h"

#include <cmath>

namespace kastro {

// Reusing face 0 keeps the face count steady however often a solid is rebuilt.
TVBOFace* ClearedFirstFace(TVBOObject& object)
{
    TVBOFace* face = object.FaceCount() > 0 ? object.getFace(0) : object.NewFace();
    face->Clear();
    return face;
}

// The name and newFaceType are applied only on creation; a face found by name is just cleared.
TVBOFace* ClearedNamedFace(TVBOObject& object, const std::string& name, GLenum newFaceType)
{
    TVBOFace* face = object.getFaceByName(name);
    if (!face) {
        face = object.NewFace();
        face->SetName(name);
        face->FaceType = newFaceType;
    }
    face->Clear();
    return face;
}

std::unique_ptr<TGLSilhouette> FacesSilhouette(const TVBOObject& object, const TGLSilhouetteParameters& params)
{
    TConnectivity connectivity;
    for (int f = 0; f < object.FaceCount(); ++f) {
        const TVBOFace& face = *object.getFace(f);
        if (TTesselator* contours = face.Konture(); contours && contours->Count() > 0) {
            // The contours need a current triangle list before they are added, so they are
            // prepared when it is missing or they have changed.
            if (!contours->FaceList() || contours->Changed)
                contours->Prepare();
            contours->AddFacesToConnectivity(connectivity);
            continue;
        }
        const TIntegerList& idx = face.Indice();
        const TAffineVectorList& p = face.Points();
        // Reads the indices as triples whatever the face type; one or two left over at the end are
        // ignored.
        for (size_t i = 0; i + 2 < idx.size(); i += 3)
            connectivity.AddFace(p[size_t(idx[i])], p[size_t(idx[i + 1])], p[size_t(idx[i + 2])]);
    }
    if (connectivity.FaceCount() == 0)
        return nullptr;
    std::unique_ptr<TGLSilhouette> silhouette;
    connectivity.CreateSilhouette(params, silhouette, false);
    return silhouette;
}

// ---- sphere

TGlSphere::TGlSphere(TFileWorker* aowner, float aR, int AW, int AH)
    : TVBOObject(aowner), fradius(aR), FW(AW), FH(AH)
{
    Build();
}

void TGlSphere::SetRadius(float value)
{
    fradius = value;
    Build();
}

void TGlSphere::SetWsegments(int value)
{
    FW = value;
    Build();
}

void TGlSphere::SetHsegments(int value)
{
    FH = value;
    Build();
}

// Lays a grid of FW + 1 rings by FH + 1 columns over the sphere, ring 0 at +Y and the last at -Y.
// With 10 and 10 segments that is 121 points and 200 triangles.
void TGlSphere::Build()
{
    TVBOFace* face = ClearedFirstFace(*this);
    // The face is already cleared here, so a segment count of zero or less leaves an empty sphere.
    if (FW <= 0 || FH <= 0)
        return;
    auto& pts = face->Points();
    auto& tex = face->TexCoord();
    for (int i = 0; i <= FW; ++i) {
        const float phi = float(i) * kPi / float(FW);
        // The last column repeats the positions of the first, because the texture seam needs both
        // 1 and 0 as horizontal coordinate there.
        for (int j = 0; j <= FH; ++j) {
            const float lambda = 2.0f * float(j) * kPi / float(FH);
            pts.push_back({fradius * std::sin(phi) * std::cos(lambda), fradius * std::cos(phi),
                           fradius * std::sin(phi) * std::sin(lambda)});
            tex.push_back({1.0f - float(j) / float(FH), 1.0f - float(i) / float(FW)});
        }
    }
    auto& idx = face->Indice();
    for (int i = 0; i < FW; ++i)
        for (int j = 0; j < FH; ++j) {
            // b is the point below a on the next ring. With FH 10, i 1 and j 2, a is 13 and b is
            // 24, giving triangles 13, 24, 14 and 24, 25, 14.
            const int a = (FH + 1) * i + j, b = a + FH + 1;
            idx.insert(idx.end(), {a, b, a + 1, b, b + 1, a + 1});
        }
    face->CalcNormals(false);
}

std::unique_ptr<TGLSilhouette> TGlSphere::GenerateSilhouette(const TGLSilhouetteParameters& params)
{
    return MakeDiscSilhouette(params, fradius);
}

// ---- cube

namespace {

// The edge field does not describe its own corner. Read in table order, the 24 values form 12
// pairs of point indices, the lines of the wireframe: 0-1, 1-2, 2-3, 3-0 and so on. They use only
// the first eight corners, which cover every position once.
struct CubeCorner {
    Vec3f position, normal;
    TTexPoint tex;
    int edge;
};

// Four corners for each of six sides, so that each side has its own normals and texture
// coordinates. The unit box runs from 0 to 1 in x and y but from -1 to 0 in z.
constexpr CubeCorner kCubeCorners[24] = {
    {{0, 0, 0}, {0, 0, 1}, {0, 0}, 0},    {{1, 0, 0}, {0, 0, 1}, {1, 0}, 1},
    {{1, 1, 0}, {0, 0, 1}, {1, 1}, 1},    {{0, 1, 0}, {0, 0, 1}, {0, 1}, 2},
    {{0, 0, -1}, {0, 0, -1}, {1, 0}, 2},  {{0, 1, -1}, {0, 0, -1}, {1, 1}, 3},
    {{1, 1, -1}, {0, 0, -1}, {0, 1}, 3},  {{1, 0, -1}, {0, 0, -1}, {0, 0}, 0},
    {{0, 1, -1}, {0, 1, 0}, {1, 1}, 4},   {{0, 1, 0}, {0, 1, 0}, {0, 1}, 5},
    {{1, 1, 0}, {0, 1, 0}, {0, 0}, 5},    {{1, 1, -1}, {0, 1, 0}, {1, 0}, 6},
    {{0, 0, -1}, {0, -1, 0}, {1, 0}, 6},  {{1, 0, -1}, {0, -1, 0}, {1, 1}, 7},
    {{1, 0, 0}, {0, -1, 0}, {0, 1}, 7},   {{0, 0, 0}, {0, -1, 0}, {0, 0}, 4},
    {{1, 0, -1}, {1, 0, 0}, {1, 0}, 0},   {{1, 1, -1}, {1, 0, 0}, {1, 1}, 4},
    {{1, 1, 0}, {1, 0, 0}, {0, 1}, 1},    {{1, 0, 0}, {1, 0, 0}, {0, 0}, 7},
    {{0, 0, -1}, {-1, 0, 0}, {0, 0}, 2},  {{0, 0, 0}, {-1, 0, 0}, {1, 0}, 6},
    {{0, 1, 0}, {-1, 0, 0}, {1, 1}, 3},   {{0, 1, -1}, {-1, 0, 0}, {0, 1}, 5},
};

} // namespace

TGlCube::TGlCube(TFileWorker* aowner, Vec3f size, bool centered, float inflated)
    : TVBOObject(aowner), Fsize(std::make_unique<TXYZObject>()), fCentered(centered), finflated(inflated)
{
    Fsize->Init(size.x, size.y, size.z);
    // Attached after Init, so setting the first size cannot start a build; the call below does the
    // only one. Later changes through Size() come in here.
    Fsize->SetOnChange([this](TFileWorker*) { Build(); });
    Build();
}

void TGlCube::SetCentered(bool value)
{
    fCentered = value;
    Build();
}

void TGlCube::SetInflated(float value)
{
    finflated = value;
    Build();
}

void TGlCube::Build()
{
    TVBOFace* face = ClearedFirstFace(*this);
    face->OutlineInfo = OutlineInfoIfAny();
    auto& idx = face->Indice();
    idx.reserve(36);
    // Splits each side into two triangles, clockwise seen from outside when the sizes are
    // positive. For the first side they are 0, 2, 1 and 0, 3, 2.
    for (int b = 0; b < 24; b += 4)
        idx.insert(idx.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
    auto& lines = face->LineIndices();
    const Vec3f size = Fsize->Vektor();
    lines.reserve(24);
    face->Points().reserve(24);
    face->Normals().reserve(24);
    face->TexCoord().reserve(24);
    for (const CubeCorner& c : kCubeCorners) {
        Vec3f p = c.position;
        // z is shifted up, not down, because the unit box lies below zero there.
        if (fCentered)
            p = p + Vec3f{-0.5f, -0.5f, 0.5f};
        for (int k = 0; k < 3; ++k) {
            p[k] *= size[k];
            // Applied after scaling, so the amount is in model units. In a centred box of size
            // 100, inflation 2 moves -50 to -52 and 50 to 52.
            if (finflated != 0)
                p[k] += p[k] < 0 ? -finflated : finflated;
        }
        face->Points().push_back(p);
        face->Normals().push_back(c.normal);
        face->TexCoord().push_back(c.tex);
        lines.push_back(c.edge);
    }
    face->changed = true;
    const float volume = size.x * size.y * size.z;
    // An odd number of negative sizes mirrors the box and reverses its triangles, which the sign
    // of the product shows. Two negative sizes cancel out, and a zero size gives 0.
    fSolidWinding = volume > 0 ? 1 : volume < 0 ? -1 : 0;
}

std::unique_ptr<TGLSilhouette> TGlCube::GenerateSilhouette(const TGLSilhouetteParameters& params)
{
    return FacesSilhouette(*this, params);
}

// ---- cone

namespace {

// Unit directions (sin, cos, 0) of n equal steps round the Z axis.
TAffineVectorList UnitCircle(int n)
{
    TAffineVectorList circle;
    // Starts at +Y and turns towards +X: for n = 4 the directions are +Y, +X, -Y, -X. The first is
    // not repeated at the end, so users must close the ring themselves.
    for (int k = 0; k < n; ++k) {
        const float theta = 2.0f * float(k) * kPi / float(n);
        circle.push_back({std::sin(theta), std::cos(theta), 0});
    }
    return circle;
}

} // namespace

TGlCone::TGlCone(TFileWorker* aowner, float aR1, float aR2, float aHeight, int segments)
    : TVBOObject(aowner), fR1(aR1), fR2(aR2), fHeight(aHeight), fSegments(segments)
{
    SetPickable(true);
    Build();
}

void TGlCone::Build()
{
    // Must be read before ClearedFirstFace, which creates the face. The line type is set only on a
    // new face.
    const bool fresh = FaceCount() == 0;
    TVBOFace* face = ClearedFirstFace(*this);
    if (fresh)
        face->FaceType = GL_LINES;
    const int n = fSegments;
    if (n <= 0)
        return;
    const TAffineVectorList u = UnitCircle(n);
    for (const Vec3f& d : u)
        face->Points().push_back({fR1 * d.x, fR1 * d.y, 0});
    for (const Vec3f& d : u)
        face->Points().push_back({fR2 * d.x, fR2 * d.y, fHeight});
    auto& idx = face->Indice();
    // The modulo closes the ring: four segments give 0-1, 1-2, 2-3 and 3-0. Points 0 to n - 1 are
    // the R1 ring, n to 2n - 1 the R2 ring.
    for (int k = 0; k < n; ++k)
        idx.insert(idx.end(), {k, (k + 1) % n});
    // Hides only the ring lines; the R2 points stay, since the lines along the side end on them.
    if (FshowR2)
        for (int k = 0; k < n; ++k)
            idx.insert(idx.end(), {n + k, n + (k + 1) % n});
    for (int k = 0; k < n; ++k)
        idx.insert(idx.end(), {k, n + k});
    face->changed = true;
}

// ---- spin

void TGlSpin::AddPoint(Vec3f aPoint)
{
    fspinpoints.push_back(aPoint);
    MakeSpin();
}

void TGlSpin::SetSegments(int value)
{
    Fsegments = value;
    MakeSpin();
}

void TGlSpin::SetColor(Vec4f value)
{
    fColor = value;
    LocalMaterial().FaceProperties().Diffuse().SetDirectColor(value);
}

Vec4f TGlSpin::GlowColor()
{
    return LocalMaterial().FaceProperties().Emission().Color();
}

void TGlSpin::SetGlowColor(Vec4f value)
{
    LocalMaterial().FaceProperties().Emission().SetDirectColor(value);
}

void TGlSpin::RenderLine(TbaseRender* rci)
{
    if (UseLocalMaterial() && rci)
        LocalMaterial().Apply(rci);
    TVBOObject::RenderLine(rci);
}

void TGlSpin::Kopiraj(const TFileWorker& source)
{
    TVBOObject::Kopiraj(source);
    if (const auto* spin = dynamic_cast<const TGlSpin*>(&source)) {
        // Both fields are set directly, not through their setters, so these lines start no
        // rebuild.
        Fsegments = spin->Fsegments;
        fColor = spin->fColor;
    }
}

// A mesh found under the buffer name is taken as it is and the own profile is not looked at, so
// the name must distinguish everything that shapes the mesh.
void TGlSpin::MakeSpin()
{
    const std::string name = GetBufferName();
    if (!name.empty())
        if (TfaceListObject* shared = VBOLoadBuffer().getFaceList(name)) {
            SetMeshList(shared);
            return;
        }
    // With too few points or segments the present mesh stays. After ClearPoints the old solid
    // therefore remains until the second new point arrives.
    if (fspinpoints.size() < 2 || Fsegments <= 0)
        return;
    // A buffered list is replaced, not refilled. This must come before MakeSpinFaces, which writes
    // into whatever list is current.
    if (MeshList()->Buffered())
        SetMeshList(new TfaceListObject);
    MakeSpinFaces(UnitCircle(Fsegments));
    // Only named solids are shared; an unnamed one keeps its own list, so rebuilding
    // it does not pile up unreachable lists in the buffer.
    const std::string key = GetBufferName();
    if (!key.empty())
        ShareMeshList(key);
}

void TGlSpin::MakeSpinFaces(const TAffineVectorList& circle)
{
    const bool fresh = FaceCount() == 0;
    TVBOFace* side = ClearedFirstFace(*this);
    if (fresh)
        side->FaceType = GL_QUADS;
    MakeSpinSide(circle, *side);
    // The caps need a face of their own because they are indexed as triangles while the side uses
    // quads. Both caps go into it, so it is cleared once, before the first.
    TVBOFace* caps = FaceCount() == 1 ? NewFace() : getFace(1);
    caps->Clear();
    MakeEndCap(circle, *caps);
    MakeStartCap(circle, *caps);
}

namespace {

void AddRing(TVBOFace& face, const TAffineVectorList& circle, float radius, float height)
{
    for (const Vec3f& u : circle)
        face.Points().push_back({radius * u.x, radius * u.y, height});
}

float ProfileRadius(Vec3f p)
{
    // Only the distance from the Z axis counts, not the angle: a point at x 3, y 4 gives radius 5.
    return std::sqrt(p.x * p.x + p.y * p.y);
}

} // namespace

void TGlSpin::MakeSpinSide(const TAffineVectorList& circle, TVBOFace& face)
{
    // Each profile point adds one ring, so point k of ring b has index b * S + k.
    for (const Vec3f& p : fspinpoints)
        AddRing(face, circle, ProfileRadius(p), p.z);
    const int S = int(circle.size());
    auto& idx = face.Indice();
    for (int b = 0; b + 1 < int(fspinpoints.size()); ++b) {
        const int c = b + 1;
        for (int k = 0; k + 1 < S; ++k)
            idx.insert(idx.end(), {k + b * S, k + b * S + 1, k + c * S + 1, k + c * S});
        // Closes the band between the last and first columns, in the same winding as the other
        // quads. With S = 4 and b = 0 it is 4, 7, 3, 0, the same cycle as 3, 0, 4, 7.
        idx.insert(idx.end(), {c * S, (b + 2) * S - 1, c * S - 1, b * S});
    }
    face.CalcNormals(false);
}

void TGlSpin::MakeEndCap(const TAffineVectorList& circle, TVBOFace& face)
{
    const Vec3f last = fspinpoints.back();
    // Indices start at the present point count, since the face may already hold points. The centre
    // is c and the ring runs from c + 1 to c + n.
    const int c = int(face.Points().size());
    const int n = int(circle.size());
    face.Points().push_back({0, 0, last.z});
    AddRing(face, circle, ProfileRadius(last), last.z);
    auto& idx = face.Indice();
    for (int d = 1; d < n; ++d)
        idx.insert(idx.end(), {c, c + d, c + d + 1});
    // The last triangle returns to the first ring point, which the loop cannot reach: with n = 4
    // and c = 0 it is 0, 4, 1.
    idx.insert(idx.end(), {c, c + n, c + 1});
    face.CalcNormals(false);
}

void TGlSpin::MakeStartCap(const TAffineVectorList& circle, TVBOFace& face)
{
    const Vec3f first = fspinpoints.front();
    const int a = int(face.Points().size());
    const int n = int(circle.size());
    face.Points().push_back({0, 0, 0});
    AddRing(face, circle, ProfileRadius(first), first.z);
    auto& idx = face.Indice();
    // The order is the reverse of the end cap's, so that this cap faces the opposite way along Z.
    for (int k = 1; k < n; ++k)
        idx.insert(idx.end(), {a + k + 1, a + k, a});
    idx.insert(idx.end(), {a + 1, a + n, a});
    face.CalcNormals(false);
}

} // namespace kastro
