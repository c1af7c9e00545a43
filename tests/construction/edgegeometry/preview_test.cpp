/*
 * Draws edge operations into an off-screen image and checks single pixels for the axes, the
 * profile and its shadow. LoadStep feeds a small curve through a real file, and Drawn paints the
 * operation on a white 100 x 60 image. One profile unit is one pixel, so expected positions are
 * the axis origin plus the profile point.
 */
#include "construction/edgegeometry/curvedoperations.h"
#include "construction/edgegeometry/radiusoperations.h"
#include "construction/edgegeometry/ui/edgeoperationpreview.h"
#include "foundation/tempdir.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace kastro {
namespace {

// Loads the profile (30, 0), (10, 10), (0, 20) in pixels from a curve file.
template <class Op>
void LoadStep(Op& op)
{
    test::TempDir dir;
    std::string bytes(4, '\0');
    const std::int32_t count = 3;
    std::memcpy(bytes.data(), &count, 4);
    // The reader negates the second value, giving (0, 20), (10, 10), (30, 0). As x grows along the
    // file, an edge curve then reverses them to start at (30, 0).
    for (const Vec3f r : {Vec3f{0, -20, 0}, Vec3f{10, -10, 0}, Vec3f{30, 0, 0}})
        bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    test::WriteBytes(dir.File("step.crv"), bytes);
    op.LoadCurve(dir.File("step.crv"));
}

QImage Drawn(const TEdgeOperation& op)
{
    QImage image(100, 60, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is compared with white.
    image.fill(Qt::white);
    QPainter painter(&image);
    Draw(op, painter, 100, 60);
    painter.end();
    return image;
}

QRgb Silver() { return qRgb(0xC0, 0xC0, 0xC0); }

TEST(EdgeOperationPreview, EdgeProfileHangsFromTheLeftAxisWithAShadow)
{
    TCurvedEdgeOperation op;
    LoadStep(op);
    const QImage image = Drawn(op);
    EXPECT_EQ(image.pixel(5, 30), Silver());                 // face line at H / 2
    EXPECT_EQ(image.pixel(20, 5), Silver());                 // axis at x = 20
    EXPECT_EQ(image.pixel(5, 48), qRgb(0xCC, 0xCC, 0xCC));   // 18 pixels below the face
    EXPECT_EQ(image.pixel(50, 30), qRgb(0, 0, 0));           // profile starts at (30, 0)
    // Halfway along the first segment: (30, 0) to (10, 10) has its middle at (20, 5), which the
    // origin (20, 30) moves to (40, 35). The shadow is checked one pixel right and down of it.
    EXPECT_EQ(image.pixel(40, 35), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(20, 50), qRgb(0, 0, 0));           // and ends at (0, 20)
    EXPECT_EQ(image.pixel(41, 36), Silver());                // the shadow
}

TEST(EdgeOperationPreview, SurfaceProfileIsCentredWithoutShadow)
{
    TCurvedSurfaceOperation op;
    LoadStep(op);  // centred: (15, 0), (-5, 10), (-15, 20)
    const QImage image = Drawn(op);
    EXPECT_EQ(image.pixel(50, 5), Silver());
    EXPECT_EQ(image.pixel(65, 30), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(35, 50), qRgb(0, 0, 0));
    // The first segment's middle, (5, 5), lands on (55, 35) with the axis at x = 50, so a shadow
    // would have coloured this pixel.
    EXPECT_EQ(image.pixel(56, 36), qRgb(0xFF, 0xFF, 0xFF));  // no shadow
}

// Not even the axis and face line appear for an operation without a curve, so the whole image must
// stay white.
TEST(EdgeOperationPreview, OtherOperationsDrawNothing)
{
    const QImage image = Drawn(TEdgeRadius());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(0xFF, 0xFF, 0xFF)) << x << ", " << y;
}

} // namespace
} // namespace kastro
