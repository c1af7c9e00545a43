#pragma once
// Silhouettes of meshes as seen from a light, and the face and edge connectivity
// they are computed from. Stencil shadow volumes are extruded from them.

#include "foundation/vectormath.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kastro {

enum class TGLSilhouetteStyle : std::uint8_t { ssOmni, ssParallel };

struct TGLSilhouetteParameters {
    Vec3f SeenFrom;        // light position, absolute
    Vec3f LightDirection;
    Vec3f LightToObject;   // light position in the object's local frame
    TGLSilhouetteStyle Style = TGLSilhouetteStyle::ssOmni;
    bool CappingRequired = false;
};
// Equal in every stored byte (the cache key of a silhouette).
bool SameSilhouetteParameters(const TGLSilhouetteParameters& a, const TGLSilhouetteParameters& b);

class TGLSilhouette {
public:
    std::vector<Vec4f> Vertices;
    std::vector<int> Indices;     // index pairs, one per silhouette edge
    std::vector<int> CapIndices;  // index triples, one per cap triangle
    TGLSilhouetteParameters Parameters;

    void Flush();
    void Clear() { Flush(); }
    void AddEdgeToSilhouette(Vec3f v0, Vec3f v1, bool tightButSlow);
    void AddIndexedEdgeToSilhouette(int vi0, int vi1);
    void AddCapToSilhouette(Vec3f v0, Vec3f v1, Vec3f v2, bool tightButSlow);
    void AddIndexedCapToSilhouette(int vi0, int vi1, int vi2);
    // Turns every edge into a quad reaching to infinity away from origin and the
    // caps into far caps followed by near caps of reversed winding.
    void ExtrudeVerticesToInfinity(Vec3f origin);

private:
    int AddVertex(Vec3f v, bool tightButSlow);
};

class TBaseConnectivity {
public:
    explicit TBaseConnectivity(bool precomputeFaceNormal) : FPrecomputeFaceNormal(precomputeFaceNormal) {}
    virtual ~TBaseConnectivity() = default;
    virtual int EdgeCount() const { return 0; }
    virtual int FaceCount() const { return 0; }
    // Creates aSilhouette when null; flushes it unless addToSilhouette.
    virtual void CreateSilhouette(const TGLSilhouetteParameters&, TGLSilhouette*&, bool) {}
    bool PrecomputeFaceNormal() const { return FPrecomputeFaceNormal; }

protected:
    bool FPrecomputeFaceNormal;
};

class TConnectivity : public TBaseConnectivity {
public:
    explicit TConnectivity(bool precomputeFaceNormal = false) : TBaseConnectivity(precomputeFaceNormal) {}

    int EdgeCount() const override { return int(FEdgeVertices.size() / 2); }
    int FaceCount() const override { return int(FFaceVisible.size()); }
    void CreateSilhouette(const TGLSilhouetteParameters& params, TGLSilhouette*& aSilhouette,
                          bool addToSilhouette) override;
    virtual void Clear();

    // Index of the new edge, or 2k + 1 when edge k already joined these vertices.
    int AddIndexedEdge(int vertexIndex0, int vertexIndex1, int faceId);
    int AddIndexedFace(int vi0, int vi1, int vi2);
    int AddFace(Vec3f v0, Vec3f v1, Vec3f v2);
    int AddQuad(Vec3f v0, Vec3f v1, Vec3f v2, Vec3f v3);

    const std::vector<Vec3f>& Vertices() const { return FVertices; }

private:
    int FindOrAddVertex(Vec3f v);
    Vec3f PlaneNormal(int face) const;

    std::vector<int> FEdgeVertices;
    std::vector<int> FEdgeFaces;
    std::vector<std::uint8_t> FFaceVisible;
    std::vector<int> FFaceVertexIndex;
    std::vector<Vec3f> FFaceNormal;
    std::vector<int> FVertexMemory;
    std::vector<Vec3f> FVertices;
    std::unordered_map<std::uint64_t, int> edgeLookup_;
    std::unordered_map<std::uint64_t, int> vertexLookup_;
};

// The disc silhouette of a sphere of the given radius centred on the local origin,
// seen from the parameters' SeenFrom (21 segments, slightly shrunk).
TGLSilhouette* MakeDiscSilhouette(const TGLSilhouetteParameters& params, float radius);

} // namespace kastro
