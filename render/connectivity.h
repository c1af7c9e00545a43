#pragma once
// Face and edge connectivity of meshes, from which silhouettes as seen from a light
// are computed, and the operations that build and extrude silhouettes.

#include <cstdint>  // before the silhouette types, which use std::uint8_t

#include "render/silhouette.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace kastro {

void FlushSilhouette(TGLSilhouette& s);
// Adds the second point, then the first (with tightButSlow reusing an equal point
// already in the list), and the edge between them.
void AddEdgeToSilhouette(TGLSilhouette& s, Vec3f v0, Vec3f v1, bool tightButSlow);
void AddIndexedEdgeToSilhouette(TGLSilhouette& s, int vi0, int vi1);
void AddCapToSilhouette(TGLSilhouette& s, Vec3f v0, Vec3f v1, Vec3f v2, bool tightButSlow);
void AddIndexedCapToSilhouette(TGLSilhouette& s, int vi0, int vi1, int vi2);
// Turns every edge into a quad reaching to infinity away from origin and the caps
// into far caps followed by near caps of reversed winding.
void ExtrudeVerticesToInfinity(TGLSilhouette& s, Vec3f origin);

class TBaseConnectivity {
public:
    explicit TBaseConnectivity(bool precomputeFaceNormal) : FPrecomputeFaceNormal(precomputeFaceNormal) {}
    virtual ~TBaseConnectivity() = default;
    virtual int EdgeCount() const { return 0; }
    virtual int FaceCount() const { return 0; }
    // Creates aSilhouette when null; flushes it unless addToSilhouette.
    virtual void CreateSilhouette(const TGLSilhouetteParameters&, std::unique_ptr<TGLSilhouette>&, bool) {}
    bool PrecomputeFaceNormal() const { return FPrecomputeFaceNormal; }

protected:
    bool FPrecomputeFaceNormal;
};

class TConnectivity : public TBaseConnectivity {
public:
    explicit TConnectivity(bool precomputeFaceNormal = false) : TBaseConnectivity(precomputeFaceNormal) {}

    int EdgeCount() const override { return int(FEdgeVertices.size() / 2); }
    int FaceCount() const override { return int(FFaceVisible.size()); }
    void CreateSilhouette(const TGLSilhouetteParameters& params, std::unique_ptr<TGLSilhouette>& aSilhouette,
                          bool addToSilhouette) override;
    virtual void Clear();

    // Index of the new edge, or 2k + 1 when edge k already joined these vertices.
    int AddIndexedEdge(int vertexIndex0, int vertexIndex1, int faceId);
    int AddIndexedFace(int vi0, int vi1, int vi2);
    int AddFace(Vec3f v0, Vec3f v1, Vec3f v2);
    int AddQuad(Vec3f v0, Vec3f v1, Vec3f v2, Vec3f v3);

    const std::vector<Vec3f>& Vertices() const { return FVertices; }
    // Corner 0, 1 or 2 of a face, in the order the face was added.
    Vec3f FaceCorner(int face, int corner) const
    {
        return FVertices[size_t(FFaceVertexIndex[3 * size_t(face) + size_t(corner)])];
    }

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
// seen from the light in the object's frame (LightToObject; 21 segments, slightly
// shrunk). Nothing when the light is inside the sphere.
std::unique_ptr<TGLSilhouette> MakeDiscSilhouette(const TGLSilhouetteParameters& params, float radius);

} // namespace kastro
