#pragma once
// The shadow volumes one light keeps between frames: each caster's extruded
// silhouette with what it was built for, all of them in one pair of buffer objects,
// and the view tests that decide how a volume is counted or whether it is drawn.

#include "foundation/vectormath.h"
#include "render/silhouette.h"

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kastro {

class TrenderingObject;

// One caster's volume as a light sees it.
struct TShadowVolume {
    // What it was built for; a volume whose caster, shape, placement or light differs
    // is built anew.
    bool Built = false;
    TrenderingObject* Caster = nullptr;
    std::uint64_t Shape = 0;
    Mat4f World = Mat4f::Identity();
    TGLSilhouetteParameters Params;
    // None when the caster gives none. Absolute coordinates: the silhouette's own
    // points (w = 1), then their extrusions to infinity (w = 0).
    std::unique_ptr<TGLSilhouette> Silhouette;
    // The box of the silhouette's own points, absolute.
    Vec3f BoxMin{}, BoxMax{};
    // The extruded points cut beyond the box that holds everything drawn (w = 1), all
    // at one distance from the light; empty when the volume cannot be cut.
    // Depth-pass counting needs nothing farther as long as no line of sight reaches the
    // open end: such volumes count the same and cover far fewer pixels.
    std::vector<Vec4f> Ends;
    // The faces of the box (bit 2c for the low side of axis c, 2c + 1 for the high
    // side) beyond whose planes all the ends lie.
    unsigned EndFaces = 0;
    // Places of its quads, caps and cut quads in the light's index buffer.
    GLint FirstQuad = 0, FirstCap = 0, FirstCutQuad = 0;
    // The whole volume lies in the shadow of a solid box whose volume is drawn: it
    // would darken nothing that is not dark already, so it is not drawn.
    bool Shadowed = false;

    // Cuts the extrusions just past the box, or drops the ends without one.
    void CutEnds(const Vec3f* lo, const Vec3f* hi);
    // Whether the cut volume serves: one face its ends lie beyond has the eye on
    // its inner side (eyeInside as from TShadowView::InnerFaces).
    bool CutServes(unsigned eyeInside) const { return !Ends.empty() && (EndFaces & eyeInside) != 0; }

    bool BuiltFor(TrenderingObject* caster, std::uint64_t shape, const Mat4f& world,
                  const TGLSilhouetteParameters& params) const;
};

// Marks the volumes of the drawn places that lie wholly in the shadow of a drawn
// closed box (a shelf under a cabinet's top, a back behind its sides) as the light
// at lightAt casts it.
void MarkShadowedVolumes(std::vector<TShadowVolume>& volumes, const std::vector<size_t>& drawn, Vec3f lightAt);

// All volumes of one light in one vertex and one index buffer (quads first, caps
// after them), sent again only when a volume was built anew.
class TShadowVolumeBuffers {
public:
    TShadowVolumeBuffers() = default;
    TShadowVolumeBuffers(const TShadowVolumeBuffers&) = delete;
    TShadowVolumeBuffers& operator=(const TShadowVolumeBuffers&) = delete;
    ~TShadowVolumeBuffers() { Release(); }

    // Sets every volume's places and copies them all; false without buffer objects.
    bool Upload(std::vector<TShadowVolume>& volumes);
    // Points the vertex array into the buffers and binds the indices.
    void Bind() const;
    static void Unbind();
    bool Uploaded() const { return fVertices != 0; }
    // Draws count indices from the first as the given primitive type.
    static void Draw(GLenum mode, GLint first, GLsizei count);
    void Release();

private:
    GLuint fVertices = 0, fIndices = 0;
};

// The camera of the frame as the shadow pass needs it.
class TShadowView {
public:
    // viewProjection takes absolute points to clip coordinates (row vectors).
    TShadowView(const Mat4f& viewProjection, int left, int top, int width, int height);

    // Whether the volume lies wholly outside one side of the view.
    bool Outside(const TGLSilhouette& volume) const;
    // Whether a volume of a caster within the box, lit from light, may cover part of
    // the near plane's window (the eye is then in its shadow and depth-pass counting
    // goes wrong).
    bool MayReachNearPlane(Vec3f light, Vec3f boxMin, Vec3f boxMax) const;
    // The faces of the box (bits as TShadowVolume::EndFaces) whose inner side holds
    // the eye and the near plane's window.
    unsigned InnerFaces(Vec3f lo, Vec3f hi) const;
    // Widens the window rectangle (left, bottom, right, top in pixels) by the volume's
    // points; false when a point lies behind the eye, so no bound holds.
    bool Widen(const TGLSilhouette& volume, float rect[4]) const;

private:
    Mat4f fViewProjection;
    Vec4f fPlanes[6];
    Vec3f fNear[4];
    Vec3f fEye;
    int fLeft, fTop, fWidth, fHeight;
};

} // namespace kastro
