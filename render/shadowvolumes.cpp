/*
 * Prepares shadow volumes for drawing and tests them against the view. A silhouette holds its n
 * outline points first and then, at the same places plus n, their directions away from the light.
 * CutEnds can replace those endless directions by points just past a box; it must run before
 * Upload, which packs all volumes into one vertex and one index buffer and records where each
 * volume's parts begin. TShadowView then answers from the camera matrix whether a volume is out of
 * sight, may cover the near plane, and which screen rectangle it fills.
 */
#include "render/shadowvolumes.h"

#include "render/facebuffers.h"
#include "render/glcontext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kastro {

bool TShadowVolume::BuiltFor(TrenderingObject* caster, std::uint64_t shape, const Mat4f& world,
                             const TGLSilhouetteParameters& params) const
{
    // The matrices are compared bit for bit, so 0 and -0 differ; that costs no more than a
    // rebuild.
    return Built && Caster == caster && Shape == shape && std::memcmp(&World, &world, sizeof(Mat4f)) == 0
        && Params == params;
}

// Ends stays empty and EndFaces 0 when no cut is possible, and Upload then uses the endless
// directions.
void TShadowVolume::CutEnds(const Vec3f* lo, const Vec3f* hi)
{
    Ends.clear();
    EndFaces = 0;
    if (!Silhouette || !lo)
        return;
    const std::vector<Vec4f>& v = Silhouette->Vertices;
    const size_t n = v.size() / 2;
    // One scale for all, past the farthest place where a point leaves the box, so
    // the end is the outline seen from the light, only bigger.
    float scale = 0;
    // Finds how far along its direction each point leaves the box and keeps the largest. With s.x
    // 2, d.x 0.5 and hi.x 10, t is 16 for that axis.
    for (size_t i = 0; i < n; ++i) {
        const Vec3f s = v[i].xyz(), d = v[n + i].xyz();
        float t = 3e38f;
        for (int c = 0; c < 3; ++c) {
            if (d[c] > 0)
                t = std::min(t, ((*hi)[c] - s[c]) / d[c]);
            else if (d[c] < 0)
                t = std::min(t, ((*lo)[c] - s[c]) / d[c]);
        }
        // The direction is zero on all axes, so the point would never leave the box.
        if (!(t < 3e38f))
            return;
        scale = std::max(scale, t);
    }
    // The extra room carries the ends clearly past the face: 16 becomes 16.161, and the point
    // above ends at x 10.08.
    scale = scale * 1.01f + 1e-3f;
    Ends.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec3f end = v[i].xyz() + v[n + i].xyz() * scale;
        Ends[i] = {end.x, end.y, end.z, 1};
    }
    // Bit 2c stands for the low face of axis c and bit 2c + 1 for the high one. All ends below
    // lo.z set bit 4, value 16. A bit needs every end beyond the same face, since only then is the
    // whole end surface outside the box.
    for (int c = 0; c < 3; ++c) {
        if (std::all_of(Ends.begin(), Ends.end(), [&](const Vec4f& e) { return e[c] < (*lo)[c]; }))
            EndFaces |= 1u << (2 * c);
        if (std::all_of(Ends.begin(), Ends.end(), [&](const Vec4f& e) { return e[c] > (*hi)[c]; }))
            EndFaces |= 1u << (2 * c + 1);
    }
    // Ends past different faces could span a surface that cuts through the box, so the cut is
    // given up.
    if (!EndFaces)
        Ends.clear();
}

// ------------------------------------------------------------------ buffers

bool TShadowVolumeBuffers::Upload(std::vector<TShadowVolume>& volumes)
{
    std::vector<Vec4f> vertices;
    std::vector<int> quads, caps, cutQuads;
    for (TShadowVolume& v : volumes) {
        if (!v.Silhouette)
            continue;
        const int base = int(vertices.size());
        const TGLSilhouette& s = *v.Silhouette;
        const int n = int(s.Vertices.size() / 2);
        vertices.insert(vertices.end(), s.Vertices.begin(), s.Vertices.end());
        // Without ends the cut quads are the whole ones.
        vertices.insert(vertices.end(), v.Ends.begin(), v.Ends.end());
        // Ends follow the 2n silhouette vertices, so a far index moves up by n. With n 4 and base
        // 0, index 5, the direction of point 1, becomes 9, its end point.
        const int cutAt = v.Ends.empty() ? 0 : n;
        v.FirstQuad = GLint(quads.size());
        v.FirstCutQuad = GLint(cutQuads.size());
        for (int i : s.Indices) {
            quads.push_back(base + i);
            cutQuads.push_back(base + (i < n ? i : i + cutAt));
        }
        v.FirstCap = GLint(caps.size());
        for (int i : s.CapIndices)
            caps.push_back(base + i);
    }
    // Turns places in the separate lists into places in the joined one, ordered quads, caps, cut
    // quads. With 48 quad and 24 cap indices, the first volume's caps start at 48 and its cut
    // quads at 72. This must come before the lists are joined, which changes the size of quads.
    for (TShadowVolume& v : volumes) {
        v.FirstCap += GLint(quads.size());
        v.FirstCutQuad += GLint(quads.size() + caps.size());
    }
    quads.insert(quads.end(), caps.begin(), caps.end());
    quads.insert(quads.end(), cutQuads.begin(), cutQuads.end());
    if (!TFaceBuffers::Available())
        return false;
    TGLExtensionsAndEntryPoints& gl = CurrentGL();
    if (!fVertices)
        gl.GenBuffers(1, &fVertices);
    if (!fIndices)
        gl.GenBuffers(1, &fIndices);
    gl.BindBuffer(GL_ARRAY_BUFFER, fVertices);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vec4f)), vertices.data(), GL_STATIC_DRAW);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, fIndices);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(int)), quads.data(), GL_STATIC_DRAW);
    // Left bound, the buffer would make later draws from client memory read their pointers as
    // offsets.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return true;
}

void TShadowVolumeBuffers::Bind() const
{
    TGLExtensionsAndEntryPoints& gl = CurrentGL();
    gl.BindBuffer(GL_ARRAY_BUFFER, fVertices);
    // The pointer call remembers the buffer bound at this moment, so that one can be unbound right
    // away, while the index buffer has to stay bound for Draw. Four floats per vertex keep w, and
    // w 0 puts a point at infinity. The caller enables the vertex array.
    glVertexPointer(4, GL_FLOAT, 0, nullptr);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, fIndices);
}

void TShadowVolumeBuffers::Unbind()
{
    CurrentGL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void TShadowVolumeBuffers::Draw(GLenum mode, GLint first, GLsizei count)
{
    // The place counts indices but OpenGL wants bytes: 48 becomes 192 with four-byte ints.
    if (count > 0)
        glDrawElements(mode, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(std::size_t(first) * sizeof(int)));
}

void TShadowVolumeBuffers::Release()
{
    if (!fVertices && !fIndices)
        return;
    // Without a context of the share group the names went with it.
    if (TFaceBuffers::Available()) {
        const GLuint names[2] = {fVertices, fIndices};
        // OpenGL ignores a zero name, so it does not matter if only one buffer was made.
        CurrentGL().DeleteBuffers(2, names);
    }
    fVertices = fIndices = 0;
}

// --------------------------------------------------------------------- view

namespace {

// Positive on the inside. The planes are not normalised, so the sign counts and the size is no
// distance. For w 0 it tells whether the direction heads inwards.
float Side(const Vec4f& plane, const Vec4f& v)
{
    return plane.x * v.x + plane.y * v.y + plane.z * v.z + plane.w * v.w;
}

// The plane through three points, its inside towards the given point.
Vec4f PlaneFacing(Vec3f a, Vec3f b, Vec3f c, Vec3f inside)
{
    // Three points on one line give a zero normal; MayReachNearPlane checks for that.
    const Vec3f n = Cross(b - a, c - a);
    Vec4f plane{n.x, n.y, n.z, -Dot(n, a)};
    if (Side(plane, {inside.x, inside.y, inside.z, 1}) < 0)
        plane = plane * -1.0f;
    return plane;
}

} // namespace

TShadowView::TShadowView(const Mat4f& viewProjection, int left, int top, int width, int height)
    : fViewProjection(viewProjection), fLeft(left), fTop(top), fWidth(width), fHeight(height)
{
    const Mat4f& m = viewProjection;
    // Points are row vectors here, so clip coordinate j is the product of the point with column j.
    // Inside means -w <= x <= w, which makes w + x and w - x the left and right planes.
    auto column = [&m](int j) { return Vec4f{m[0][j], m[1][j], m[2][j], m[3][j]}; };
    const Vec4f x = column(0), y = column(1), z = column(2), w = column(3);
    fPlanes[0] = w + x;
    fPlanes[1] = w - x;
    fPlanes[2] = w + y;
    fPlanes[3] = w - y;
    fPlanes[4] = w + z;
    fPlanes[5] = w - z;
    const Mat4f inverse = Inverted(viewProjection);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const Vec4f p = Vec4f{corners[i][0], corners[i][1], -1, 1} * inverse;
        fNear[i] = p.xyz() * (1.0f / p.w);
    }
    // In a perspective view the eye is the point that projects to x, y and w of 0. A parallel view
    // has no such point and w comes out as 0, so a near corner stands in.
    const Vec4f eye = Vec4f{0, 0, -1, 0} * inverse;
    fEye = std::abs(eye.w) > 1e-12f ? eye.xyz() * (1.0f / eye.w) : fNear[0];
}

// Uses the bit layout of EndFaces. A bit is set when the eye and the whole near window lie on the
// inner side of that face's plane.
unsigned TShadowView::InnerFaces(Vec3f lo, Vec3f hi) const
{
    unsigned inner = 0;
    for (int c = 0; c < 3; ++c) {
        bool above = true, below = true;
        for (const Vec3f& p : {fNear[0], fNear[1], fNear[2], fNear[3], fEye}) {
            above = above && p[c] >= lo[c];
            below = below && p[c] <= hi[c];
        }
        inner |= (above ? 1u : 0u) << (2 * c) | (below ? 1u : 0u) << (2 * c + 1);
    }
    return inner;
}

// One plane with all vertices beyond it is proof enough. A volume that misses the view without
// such a plane yields false, which merely means it gets drawn.
bool TShadowView::Outside(const TGLSilhouette& volume) const
{
    for (const Vec4f& plane : fPlanes) {
        const bool allOut = std::all_of(volume.Vertices.begin(), volume.Vertices.end(), [&plane](const Vec4f& v) {
            const float s = Side(plane, v);
            // A direction running along the plane never gets inside, so 0 counts as out for it; a
            // real point on the plane counts as in.
            return v.w == 0 ? s <= 0 : s < 0;
        });
        if (allOut && !volume.Vertices.empty())
            return true;
    }
    return false;
}

bool TShadowView::MayReachNearPlane(Vec3f light, Vec3f boxMin, Vec3f boxMax) const
{
    // The volume covers a point of the near window only when the caster meets the
    // pyramid from the light to that window.
    Vec3f centre = light;
    for (const Vec3f& c : fNear)
        centre = centre + c;
    // The mean of the light and the four corners lies within the pyramid, so it shows which side
    // of each plane is inner.
    centre = centre * 0.2f;
    Vec4f planes[5];
    for (int i = 0; i < 4; ++i)
        planes[i] = PlaneFacing(light, fNear[i], fNear[(i + 1) % 4], centre);
    planes[4] = PlaneFacing(fNear[0], fNear[1], fNear[2], centre);
    // A little room for the caster's surface between its outline points.
    const Vec3f margin = (boxMax - boxMin) * 0.01f + Vec3f{1e-3f, 1e-3f, 1e-3f};
    const Vec3f lo = boxMin - margin, hi = boxMax + margin;
    for (const Vec4f& plane : planes) {
        // The light lies in line with a window edge and the plane has no direction, so the
        // cautious answer is given.
        if (Length(plane.xyz()) < 1e-12f)
            return true;
        bool allOut = true;
        for (int k = 0; k < 8 && allOut; ++k) {
            const Vec4f corner{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z, 1};
            allOut = Side(plane, corner) < 0;
        }
        if (allOut)
            return false;
    }
    return true;
}

// Grows a rectangle the caller has started, so several volumes can share one. On false it may be
// partly widened and must not be used.
bool TShadowView::Widen(const TGLSilhouette& volume, float rect[4]) const
{
    for (const Vec4f& v : volume.Vertices) {
        const Vec4f c = v * fViewProjection;
        // A vertex at or behind the eye has no place on screen; the negated test catches NaN as
        // well.
        if (!(c.w > 1e-6f))
            return false;
        // Maps -1..1 to pixels: with left 0, width 800 and x/w 0.5, the result is 600.
        const float x = fLeft + fWidth * (c.x / c.w * 0.5f + 0.5f);
        const float y = fTop + fHeight * (c.y / c.w * 0.5f + 0.5f);
        rect[0] = std::min(rect[0], x);
        rect[1] = std::min(rect[1], y);
        rect[2] = std::max(rect[2], x);
        rect[3] = std::max(rect[3], y);
    }
    return true;
}

} // namespace kastro
