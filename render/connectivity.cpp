/*
 * Finds the outline of a triangle mesh as seen from a light and extends it to infinity, as shadow
 * volumes need. Faces are added first: equal points share a vertex, and an edge remembers the
 * faces on its two sides. CreateSilhouette() then marks the faces turned to the light and collects
 * the edges between lit and unlit ones, with the unlit faces as caps if asked.
 * ExtrudeVerticesToInfinity() turns such a result into quads, while MakeDiscSilhouette() builds an
 * outline for a sphere without a mesh.
 */
#include "render/connectivity.h"

#include <cmath>
#include <cstring>

namespace kastro {

void FlushSilhouette(TGLSilhouette& s)
{
    s.Vertices.clear();
    s.Indices.clear();
    s.CapIndices.clear();
}

namespace {

int AddSilhouetteVertex(TGLSilhouette& s, Vec3f v, bool tightButSlow)
{
    auto& Vertices = s.Vertices;
    const Vec4f p{v.x, v.y, v.z, 1};
    if (tightButSlow)
        for (size_t i = 0; i < Vertices.size(); ++i)
            if (Vertices[i].x == p.x && Vertices[i].y == p.y && Vertices[i].z == p.z && Vertices[i].w == 1)
                return int(i);
    Vertices.push_back(p);
    return int(Vertices.size()) - 1;
}

} // namespace

void AddEdgeToSilhouette(TGLSilhouette& s, Vec3f v0, Vec3f v1, bool tightButSlow)
{
    const int i1 = AddSilhouetteVertex(s, v1, tightButSlow);
    const int i0 = AddSilhouetteVertex(s, v0, tightButSlow);
    AddIndexedEdgeToSilhouette(s, i0, i1);
}

void AddIndexedEdgeToSilhouette(TGLSilhouette& s, int vi0, int vi1)
{
    s.Indices.push_back(vi0);
    s.Indices.push_back(vi1);
}

void AddCapToSilhouette(TGLSilhouette& s, Vec3f v0, Vec3f v1, Vec3f v2, bool tightButSlow)
{
    const int i2 = AddSilhouetteVertex(s, v2, tightButSlow);
    const int i1 = AddSilhouetteVertex(s, v1, tightButSlow);
    const int i0 = AddSilhouetteVertex(s, v0, tightButSlow);
    AddIndexedCapToSilhouette(s, i0, i1, i2);
}

void AddIndexedCapToSilhouette(TGLSilhouette& s, int vi0, int vi1, int vi2)
{
    s.CapIndices.push_back(vi0);
    s.CapIndices.push_back(vi1);
    s.CapIndices.push_back(vi2);
}

// Run it once, after the last edge and cap have been added: Indices holds pairs before and groups
// of four after, so a second run would misread them.
void ExtrudeVerticesToInfinity(TGLSilhouette& s, Vec3f origin)
{
    auto& Vertices = s.Vertices;
    auto& Indices = s.Indices;
    auto& CapIndices = s.CapIndices;
    const size_t n = Vertices.size();
    Vertices.resize(2 * n);
    for (size_t i = 0; i < n; ++i) {
        const Vec4f& v = Vertices[i];
        // With w = 0 the copy is a direction away from the origin, a point at infinity: (2, 3, 0)
        // seen from (0, 1, 0) gives (2, 2, 0, 0).
        Vertices[n + i] = {v.x - origin.x, v.y - origin.y, v.z - origin.z, 0};
    }
    const int shift = int(n);
    const size_t edges = Indices.size() / 2;
    Indices.resize(4 * edges);
    // Goes backwards because the quads grow over the pairs still to be read; forwards, edge 0
    // would overwrite edge 1. With 3 vertices the edge 0, 1 becomes 0, 1, 4, 3.
    for (size_t j = edges; j-- > 0;) {
        const int i0 = Indices[2 * j], i1 = Indices[2 * j + 1];
        Indices[4 * j] = i0;
        Indices[4 * j + 1] = i1;
        Indices[4 * j + 2] = i1 + shift;
        Indices[4 * j + 3] = i0 + shift;
    }
    const size_t c = CapIndices.size();
    // The near cap is appended in reverse order, which flips its winding, and the original entries
    // become the far cap: with 3 vertices, 0, 1, 2 ends as 3, 4, 5, 2, 1, 0.
    for (size_t k = c; k-- > 0;) {
        CapIndices.push_back(CapIndices[k]);
        CapIndices[k] += shift;
    }
}

void TConnectivity::Clear()
{
    FEdgeVertices.clear();
    FEdgeFaces.clear();
    FFaceVisible.clear();
    FFaceVertexIndex.clear();
    FFaceNormal.clear();
    FVertexMemory.clear();
    FVertices.clear();
    edgeLookup_.clear();
    vertexLookup_.clear();
}

namespace {

// Sorting the ends gives both directions of an edge the same key: 5, 2 and 2, 5 both put 2 in the
// upper half and 5 in the lower.
std::uint64_t EdgeKey(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
}

std::uint64_t VertexKey(Vec3f v)
{
    std::uint32_t bits[3];
    std::memcpy(bits, &v, sizeof bits);
    return (std::uint64_t(bits[0]) * 0x9E3779B97F4A7C15ull) ^ (std::uint64_t(bits[1]) << 21)
        ^ (std::uint64_t(bits[2]) * 0xC2B2AE3D27D4EB4Full);
}

} // namespace

int TConnectivity::AddIndexedEdge(int vertexIndex0, int vertexIndex1, int faceId)
{
    const auto key = EdgeKey(vertexIndex0, vertexIndex1);
    if (auto it = edgeLookup_.find(key); it != edgeLookup_.end()) {
        // The edge keeps the direction of the face that added it first. There is room for two
        // faces, so a third would replace the second.
        FEdgeFaces[size_t(2 * it->second + 1)] = faceId;
        return 2 * it->second + 1;
    }
    const int index = EdgeCount();
    FEdgeVertices.push_back(vertexIndex0);
    FEdgeVertices.push_back(vertexIndex1);
    FEdgeFaces.push_back(faceId);
    FEdgeFaces.push_back(-1);
    edgeLookup_.emplace(key, index);
    return index;
}

Vec3f TConnectivity::PlaneNormal(int face) const
{
    const Vec3f a = FVertices[size_t(FFaceVertexIndex[3 * size_t(face)])];
    const Vec3f b = FVertices[size_t(FFaceVertexIndex[3 * size_t(face) + 1])];
    const Vec3f c = FVertices[size_t(FFaceVertexIndex[3 * size_t(face) + 2])];
    return Normalized(Cross(b - a, c - a));
}

int TConnectivity::AddIndexedFace(int vi0, int vi1, int vi2)
{
    const int face = FaceCount();
    FFaceVertexIndex.insert(FFaceVertexIndex.end(), {vi0, vi1, vi2});
    // The indices must already be stored, as PlaneNormal() reads them. CreateSilhouette() looks up
    // these normals under the same flag, so the flag must not change once faces exist.
    if (FPrecomputeFaceNormal)
        FFaceNormal.push_back(PlaneNormal(face));
    FFaceVisible.push_back(0);
    AddIndexedEdge(vi0, vi1, face);
    AddIndexedEdge(vi1, vi2, face);
    AddIndexedEdge(vi2, vi0, face);
    return face;
}

int TConnectivity::FindOrAddVertex(Vec3f v)
{
    const auto key = VertexKey(v);
    auto [it, inserted] = vertexLookup_.try_emplace(key, int(FVertices.size()));
    if (inserted) {
        FVertices.push_back(v);
        return it->second;
    }
    const Vec3f& found = FVertices[size_t(it->second)];
    if (found.x == v.x && found.y == v.y && found.z == v.z)
        return it->second;
    // A hash collision of two different points: fall back to a plain search.
    for (size_t i = 0; i < FVertices.size(); ++i)
        if (FVertices[i].x == v.x && FVertices[i].y == v.y && FVertices[i].z == v.z)
            return int(i);
    // The key already belongs to another point, so this vertex gets no lookup entry and later
    // calls find it by the search above.
    FVertices.push_back(v);
    return int(FVertices.size()) - 1;
}

int TConnectivity::AddFace(Vec3f v0, Vec3f v1, Vec3f v2)
{
    const int a = FindOrAddVertex(v0), b = FindOrAddVertex(v1), c = FindOrAddVertex(v2);
    return AddIndexedFace(a, b, c);
}

int TConnectivity::AddQuad(Vec3f v0, Vec3f v1, Vec3f v2, Vec3f v3)
{
    const int a = FindOrAddVertex(v0), b = FindOrAddVertex(v1), c = FindOrAddVertex(v2),
              d = FindOrAddVertex(v3);
    // The two triangles run along the diagonal in opposite directions. In a flat quad both are lit
    // or unlit together, so the diagonal drops out of the outline.
    const int first = AddIndexedFace(a, b, c);
    AddIndexedFace(c, d, a);
    return first;
}

void TConnectivity::CreateSilhouette(const TGLSilhouetteParameters& params,
                                     std::unique_ptr<TGLSilhouette>& aSilhouette, bool addToSilhouette)
{
    if (!aSilhouette)
        aSilhouette = std::make_unique<TGLSilhouette>();
    else if (!addToSilhouette)
        FlushSilhouette(*aSilhouette);
    TGLSilhouette& sil = *aSilhouette;
    // Indices remembered from an earlier call belong to another silhouette or to an earlier
    // filling of this one.
    FVertexMemory.clear();

    auto silhouetteIndex = [&](int vertex) {
        if (FVertexMemory.size() <= size_t(vertex))
            FVertexMemory.resize(size_t(vertex) + 1, -1);
        int& memo = FVertexMemory[size_t(vertex)];
        if (memo < 0) {
            const Vec3f v = FVertices[size_t(vertex)];
            sil.Vertices.push_back({v.x, v.y, v.z, 1});
            memo = int(sil.Vertices.size()) - 1;
        }
        return memo;
    };

    for (int f = 0; f < FaceCount(); ++f) {
        const int a = FFaceVertexIndex[3 * size_t(f)], b = FFaceVertexIndex[3 * size_t(f) + 1],
                  c = FFaceVertexIndex[3 * size_t(f) + 2];
        const Vec3f normal = FPrecomputeFaceNormal ? FFaceNormal[size_t(f)] : PlaneNormal(f);
        // The vertices are in the object's own frame, so the light is taken there too.
        const bool visible = Dot(params.LightToObject - FVertices[size_t(a)], normal) >= 0;
        FFaceVisible[size_t(f)] = visible ? 1 : 0;
        if (!visible && params.CappingRequired) {
            const int sc = silhouetteIndex(c), sb = silhouetteIndex(b), sa = silhouetteIndex(a);
            AddIndexedCapToSilhouette(sil, sa, sb, sc);
        }
    }
    for (int e = 0; e < EdgeCount(); ++e) {
        const int f0 = FEdgeFaces[2 * size_t(e)], f1 = FEdgeFaces[2 * size_t(e) + 1];
        const bool v0 = FFaceVisible[size_t(f0)] != 0;
        if (f1 != -1 && v0 == (FFaceVisible[size_t(f1)] != 0))
            continue;
        // An open edge belongs to the outline only when its single face is unlit.
        if (v0 && f1 == -1)
            continue;
        const int s0 = silhouetteIndex(FEdgeVertices[2 * size_t(e)]);
        const int s1 = silhouetteIndex(FEdgeVertices[2 * size_t(e) + 1]);
        // f0 runs the edge in its stored direction and a neighbour wound the same way runs it in
        // reverse, so the outline edge follows its unlit face.
        if (!v0)
            AddIndexedEdgeToSilhouette(sil, s0, s1);
        else
            AddIndexedEdgeToSilhouette(sil, s1, s0);
    }
}

std::unique_ptr<TGLSilhouette> MakeDiscSilhouette(const TGLSilhouetteParameters& params, float radius)
{
    const Vec3f light = params.LightToObject;
    const float d = Length(light);
    // A light inside the sphere sees no outline.
    if (!(d > radius))
        return nullptr;
    // Radius 3 at distance 5 gives 3 * 5 / sqrt(25 - 9) = 3.75 for a point light; other styles
    // keep the plain radius.
    float r = radius;
    // A point light sees the sphere as a cone; the disc through the centre that fills
    // that cone has radius r d / sqrt(d^2 - r^2).
    if (params.Style == ssOmni)
        r = radius * d / std::sqrt(d * d - radius * radius);
    Vec3f right = Cross(light, Vec3f{1, 0, 0});
    // A light along the x axis gives a cross product near zero, so the y axis takes its place.
    if (Length(right) < 0.001f)
        right = Cross(light, Vec3f{0, 1, 0});
    Vec3f up = Cross(light, right);
    right = Normalized(right);
    up = Normalized(up);

    auto sil = std::make_unique<TGLSilhouette>();
    r *= 0.98f;
    constexpr int kSegments = 21;
    for (int i = 0; i < kSegments; ++i) {
        const float a = float(i) * 2 * kPi / kSegments;
        const Vec3f v = right * (r * std::sin(a)) + up * (r * std::cos(a));
        sil->Vertices.push_back({v.x, v.y, v.z, 1});
        AddIndexedEdgeToSilhouette(*sil, i, (i + 1) % kSegments);
        if (params.CappingRequired)
            AddIndexedCapToSilhouette(*sil, kSegments, i, (i + 1) % kSegments);
    }
    // The cap triangles above use index 21 as their centre, so this vertex has to follow the 21 on
    // the rim.
    if (params.CappingRequired)
        sil->Vertices.push_back({0, 0, 0, 1});
    return sil;
}

} // namespace kastro

