/*
 * Turns the camera's placement and lens settings into a projection and a view matrix, and moves or
 * levels the camera. ApplyPerspective() works out the window on the near plane, and Apply() builds
 * the view from position, direction and target. Outside csOrtho2D and csCustom the projection is
 * multiplied onto the matrix already there, as the view is in Apply(), so a caller starts from
 * identity matrices or the transforms pile up. ZoomAll() uses the viewport and near plane left by
 * ApplyPerspective(), so that call comes first.
 */
#include "render/camera.h"

#include <algorithm>
#include <cmath>

namespace kastro {

// A row vector times this matrix gets w = -z, so dividing by w shrinks what is farther away. The
// near plane z = -n lands at depth -1 and z = -f at 1. Opposite sides must differ, as must n and
// f, since the differences are divisors.
Mat4f FrustumMatrix(float l, float r, float b, float t, float n, float f)
{
    Mat4f m{};
    m[0] = {2 * n / (r - l), 0, 0, 0};
    m[1] = {0, 2 * n / (t - b), 0, 0};
    m[2] = {(r + l) / (r - l), (t + b) / (t - b), -(f + n) / (f - n), -1};
    m[3] = {0, 0, -2 * f * n / (f - n), 0};
    return m;
}

Mat4f OrthoMatrix(float l, float r, float b, float t, float n, float f)
{
    Mat4f m{};
    m[0] = {2 / (r - l), 0, 0, 0};
    m[1] = {0, 2 / (t - b), 0, 0};
    m[2] = {0, 0, -2 / (f - n), 0};
    m[3] = {-(r + l) / (r - l), -(t + b) / (t - b), -(f + n) / (f - n), 1};
    return m;
}

// The side, up and backward axes fill the columns and the last row moves the eye to the origin, so
// centre ends up on the negative z axis. up must not be parallel to the line of sight, or the
// cross product gives no side axis.
Mat4f LookAtMatrix(const Vec3f& eye, const Vec3f& centre, const Vec3f& up)
{
    const Vec3f f = Normalized(centre - eye);
    const Vec3f s = Normalized(Cross(f, up));
    const Vec3f u = Cross(s, f);
    Mat4f m{};
    m[0] = {s.x, u.x, -f.x, 0};
    m[1] = {s.y, u.y, -f.y, 0};
    m[2] = {s.z, u.z, -f.z, 0};
    m[3] = {-Dot(s, eye), -Dot(u, eye), Dot(f, eye), 1};
    return m;
}

TGLCamera::TGLCamera(TFileWorker* aowner) : TrenderingObject(aowner)
{
    Direction().SetDirectVector({0, 0, -1, 0});
}

TGLCamera::~TGLCamera() { FTargetObject = nullptr; }

void TGLCamera::Assign(const TFileWorker& Source)
{
    TrenderingObject::Assign(Source);
    if (const auto* c = dynamic_cast<const TGLCamera*>(&Source)) {
        SetDepthOfView(c->FDepthOfView);
        SetFocalLength(c->FFocalLength);
        SetCameraStyle(c->FCameraStyle);
        SetSceneScale(c->FSceneScale);
        SetNearPlaneBias(c->FNearPlaneBias);
        SetTargetObject(c->FTargetObject);
    }
}

void TGLCamera::SetFocalLength(float v) { FFocalLength = v <= 0 ? 1 : v; }

void TGLCamera::SetNearPlaneBias(float v)
{
    v = v <= 0 ? 1 : v;
    if (v != FNearPlaneBias) {
        FNearPlaneBias = v;
        Change();
    }
}

void TGLCamera::SetCameraStyle(TGLCameraStyle v)
{
    if (v != FCameraStyle) {
        FCameraStyle = v;
        Change();
    }
}

void TGLCamera::SetSceneScale(float v)
{
    v = v == 0 ? 1 : v;
    if (v != FSceneScale) {
        FSceneScale = v;
        Change();
    }
}

void TGLCamera::ApplyPerspective(const TCameraViewport& viewport, int width, int height, int dpi)
{
    fviewport = viewport;
    if (width < 1 || height < 1)
        return;
    if (FCameraStyle == csOrtho2D) {
        FNearPlane = -1;
        // This style overwrites ProjectionMatrix instead of multiplying onto it: one unit is one
        // pixel, with the origin at the bottom left.
        ProjectionMatrix = OrthoMatrix(0, float(width), 0, float(height), -1, 1);
        FViewPortRadius = std::sqrt(float(width) * width + float(height) * height) / 2;
        return;
    }
    if (FCameraStyle == csCustom) {
        FViewPortRadius = std::sqrt(float(width) * width + float(height) * height) / 2;
        if (OnCustomPerspective)
            OnCustomPerspective(viewport, width, height, dpi, FViewPortRadius);
        return;
    }
    const float maxDim = float(std::max(width, height));
    float bL = 0, bR = 0, bB = 0, bT = 0;
    const bool box = bool(OnBoxPrint);
    if (box)
        OnBoxPrint(bL, bR, bB, bT);
    const bool ortho = FCameraStyle == csOrthogonal;
    const bool perspective = FCameraStyle == csPerspective || FCameraStyle == csInfinitePerspective;

    // One axis: size of the window, size and start of the viewport, box sides, tile.
    auto axis = [&](float size, float vpSize, float vpStart, float boxLow, float boxHigh, int tile, float& low,
                    float& high) {
        // In perspective the focal length is left out because it moves the near plane further
        // down; in a parallel projection it has to scale the window itself.
        const float f = perspective ? FNearPlaneBias / (size * FSceneScale)
                                    : 100 * FNearPlaneBias / (size * FFocalLength * FSceneScale);
        // For an 800 x 600 window filled by its viewport, in perspective with bias 0.1 and scale
        // 1, the width gives r = 0.1 and high = 800 * 0.1 / 1600 = 0.05, the height 0.0375. Using
        // the longer side for both axes keeps the proportions.
        const float r = (2 * vpSize + 2 * vpStart - size) * f;
        high = size * r / (2 * maxDim);
        if (box && ortho)
            high = r * boxHigh;
        const float l = (size - 2 * vpStart) * f;
        low = -l * size / (2 * maxDim);
        if (box) {
            if (ortho)
                low = l * boxLow;
            else {
                const float w = std::fabs(high - low);
                low = low + w * boxLow;
                high = low + w;
            }
        }
        // Tiles are numbered from 1, and 0 leaves the window whole. With Tiles = 4, tile 2 of
        // -0.05..0.05 is -0.025..0.
        if (tile > 0) {
            const float w = std::fabs(high - low) / Tiles;
            low = low + (tile - 1) * w;
            high = low + w;
        }
    };
    float vLeft, vRight, vBottom, vTop;
    axis(float(width), float(viewport.width), float(viewport.left), bL, bR, Tilex, vLeft, vRight);
    axis(float(height), float(viewport.height), float(viewport.top), bB, bT, TileY, vBottom, vTop);

    // The bias scales the perspective window and the near plane alike, so it moves the near
    // clipping without changing the angle of view. Focal length 180, 96 dpi, a longer side of 800
    // and bias 0.1 give about 0.17.
    FNearPlane = FFocalLength * 2 * dpi / (25.4f * maxDim) * FNearPlaneBias;
    const float zfar = FNearPlane + FDepthOfView;
    Mat4f m;
    switch (FCameraStyle) {
    case csOrthogonal:
        m = OrthoMatrix(vLeft, vRight, vBottom, vTop, FNearPlane, zfar);
        break;
    case csInfinitePerspective: {
        // There is no far plane: depth tends to 1 - eps as distance grows, so the farthest points
        // stay just inside the clipping range.
        constexpr float eps = 0.0001f;
        m = Mat4f::Identity();
        m[0][0] = 2 * FNearPlane / (vRight - vLeft);
        m[1][1] = 2 * FNearPlane / (vTop - vBottom);
        m[2][0] = (vRight + vLeft) / (vRight - vLeft);
        m[2][1] = (vTop + vBottom) / (vTop - vBottom);
        m[2][2] = eps - 1;
        m[2][3] = -1;
        m[3][2] = (eps - 2) * FNearPlane;
        m[3][3] = 0;
        break;
    }
    default:
        m = FrustumMatrix(vLeft, vRight, vBottom, vTop, FNearPlane, zfar);
        break;
    }
    ProjectionMatrix = m * ProjectionMatrix;
    FViewPortRadius = std::sqrt(vRight * vRight + vTop * vTop) / FNearPlane;
}

void TGLCamera::Apply()
{
    if (DeferredApply) {
        DeferredApply(*this);
        return;
    }
    Vec3f d, eye, centre, up;
    eye = AbsoluteAffinePosition();
    if (FTargetObject) {
        centre = FTargetObject->AbsoluteAffinePosition();
        d = Normalized(centre - eye);
        up = Up().Vektor();
    } else {
        const Mat4f parent = Parent() ? Parent()->AbsoluteMatrix() : Mat4f::Identity();
        d = TransformDirection(Direction().Vektor(), parent);
        up = TransformDirection(Up().Vektor(), parent);
        centre = eye + d;
    }
    FLastDirection = {d.x, d.y, d.z, 0};
    ViewMatrix = LookAtMatrix(eye, centre, up) * ViewMatrix;
}

Vec3f TGLCamera::TargetVector()
{
    if (FTargetObject)
        return FTargetObject->AbsoluteAffinePosition() - AbsoluteAffinePosition();
    return Direction().Vektor();
}

float TGLCamera::DistanceToTarget()
{
    if (!FTargetObject)
        return 1;
    return Length(FTargetObject->AbsoluteAffinePosition() - AbsoluteAffinePosition());
}

void TGLCamera::AdjustDistanceToTarget(float distanceRatio)
{
    if (!FTargetObject)
        return;
    const Vec3f camera = AbsoluteAffinePosition();
    const Vec3f target = FTargetObject->AbsoluteAffinePosition();
    // Equals target + (camera - target) * distanceRatio: from 10 units away a ratio of 0.5 leaves
    // 5, and 1 changes nothing.
    const Vec3f p = camera + (camera - target) * -(1 - distanceRatio);
    Position().SetVektor(p);
}

void TGLCamera::MoveAroundTarget(float pitchDelta, float turnDelta)
{
    MoveObjectAround(FTargetObject, pitchDelta, turnDelta);
}

float TGLCamera::GetFieldOfView(float viewportDimension) const
{
    if (FFocalLength == 0)
        return 0;
    return RadToDeg(2 * std::atan((viewportDimension / 2) / FFocalLength));
}

// The inverse of GetFieldOfView(): 90 degrees over a dimension of 360 gives 360 / (2 * tan 45) =
// 180. The angle must lie strictly between 0 and 180 degrees.
void TGLCamera::SetFieldOfView(float fieldOfView, float viewportDimension)
{
    SetFocalLength(viewportDimension / (2 * std::tan(DegToRad(fieldOfView) / 2)));
}

void TGLCamera::AutoLeveling(float factor)
{
    Vec3f up = Up().Vektor();
    const Vec3f y{0, 1, 0};
    const float cosine = Dot(Normalized(up), y);
    const float angle = RadToDeg(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
    const Vec3f axis = Cross(y, up);
    // Within one degree the camera counts as level. Exactly upside down there is no axis to turn
    // about, so nothing happens either.
    if (angle <= 1 || Length(axis) == 0)
        return;
    const Vec3f right = Cross(Direction().Vektor(), up);
    // One call turns by only part of the tilt: 30 degrees with factor 1 gives 3. A larger factor
    // turns less, and factor must not be 0.
    up = Normalized(TransformDirection(up, Mat4f::Rotation(Normalized(axis), DegToRad(angle / (10 * factor)))));
    Up().SetDirectVector({up.x, up.y, up.z, 0});
    const Vec3f dir = Cross(up, right);
    Direction().SetDirectVector({dir.x, dir.y, dir.z, 0});
    Rotation().SetCoord(2, -RadToDeg(std::atan2(right.y, std::sqrt(right.x * right.x + right.z * right.z))));
    TransformationChanged();
}

// Removes the part of the view vector along the plane's normal, so deltaY follows the view within
// the plane and deltaX goes at right angles to it. planeNormal must have length 1 and must not be
// parallel to the view vector.
Vec4f TGLCamera::ScreenDeltaToVector(float deltaX, float deltaY, float ratio, const Vec4f& planeNormal)
{
    const Vec3f v = TargetVector();
    const Vec3f n = planeNormal.xyz();
    const Vec3f screenY = Normalized(v - n * Dot(v, n));
    const Vec3f screenX = Cross(screenY, n);
    const Vec3f r = screenX * (deltaX * ratio) + screenY * (deltaY * ratio);
    return {r.x, r.y, r.z, 0};
}

namespace {
// Cancels the length of the view vector's part in the plane, so the movement does not grow with
// the target's distance. Looking straight at the plane leaves nothing to divide by, and ratio is
// used as it is.
float DeltaScale(float a, float b, float ratio)
{
    const float d = std::sqrt(a * a + b * b);
    return d <= 1e-10f ? ratio : ratio / d;
}
} // namespace

Vec4f TGLCamera::ScreenDeltaToVectorXY(float deltaX, float deltaY, float ratio)
{
    const Vec3f v = TargetVector();
    const float k = DeltaScale(v.x, v.y, ratio);
    const float dx = deltaX * k, dy = deltaY * k;
    return {v.y * dx + v.x * dy, v.y * dy - v.x * dx, 0, 0};
}

Vec4f TGLCamera::ScreenDeltaToVectorXZ(float deltaX, float deltaY, float ratio)
{
    const Vec3f v = TargetVector();
    const float k = DeltaScale(v.x, v.z, ratio);
    const float dx = deltaX * k, dy = deltaY * k;
    return {-v.z * dx + v.x * dy, 0, v.z * dy + v.x * dx, 0};
}

Vec4f TGLCamera::ScreenDeltaToVectorYZ(float deltaX, float deltaY, float ratio)
{
    const Vec3f v = TargetVector();
    const float k = DeltaScale(v.y, v.z, ratio);
    const float dx = deltaX * k, dy = deltaY * k;
    return {0, v.z * dx + v.y * dy, v.z * dy - v.y * dx, 0};
}

bool TGLCamera::PointInFront(const Vec3f& point)
{
    return Dot(point - AbsoluteAffinePosition(), AbsoluteAffineDirection()) > 0;
}

void TGLCamera::ZoomAll()
{
    const float distance = FNearPlane * std::min(fviewport.width, fviewport.height) * 0.25f;
    const Vec3f back = Direction().Vektor() * -distance;
    Position().SetVektor(back);
    const Vec3f toOrigin = Normalized(back * -1);
    Direction().SetAsVector({toOrigin.x, toOrigin.y, toOrigin.z, 0});
}

} // namespace kastro
