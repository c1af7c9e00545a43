#pragma once
// Whole frames of the drawing tests against pictures kept from a known good drawing:
// the back buffer read as a picture, the kept picture of a name, and the count of
// pixels that differ.

#include "render/glcontext.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace kastro::test {

// Set to write the pictures anew from the present drawing.
constexpr const char* kRewriteKeptPictures = "KASTRO_REWRITE_RENDER_PICTURES";

struct PictureDiff {
    int differing = 0; // pixels with a channel off by more than the tolerance
    int worst = 0;
};

// Pixels whose colour in the mask is maskBackground are not compared.
inline PictureDiff ComparePictures(const QImage& a, const QImage& b, int tolerance, const QImage* mask = nullptr,
                                   QRgb maskBackground = 0)
{
    PictureDiff diff;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (mask && (mask->pixel(x, y) & 0xffffff) == (maskBackground & 0xffffff))
                continue;
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            diff.worst = std::max(diff.worst, d);
            if (d > tolerance)
                ++diff.differing;
        }
    return diff;
}

// The back buffer of the current context, top row first.
inline QImage BackBufferPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGBA8888);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    return image.mirrored();
}

inline QString KeptPicturePath(const std::string& name)
{
    return QString::fromStdString(std::string(KASTRO_TEST_DATA) + "/" + name + ".png");
}

inline QImage KeptPicture(const std::string& name) { return QImage(KeptPicturePath(name)); }

// The frame against the kept picture of that name (or the picture written anew):
// at most `allowed` pixels may differ by more than 3 in a channel.
inline void ExpectLikeKeptPicture(const QImage& frame, const std::string& name, const QImage* mask = nullptr,
                                  QRgb maskBackground = 0, int allowed = 8)
{
    const QString path = KeptPicturePath(name);
    if (std::getenv(kRewriteKeptPictures)) {
        ASSERT_TRUE(frame.convertToFormat(QImage::Format_RGB32).save(path));
        return;
    }
    const QImage kept(path);
    ASSERT_FALSE(kept.isNull()) << path.toStdString();
    ASSERT_EQ(kept.size(), frame.size());
    const PictureDiff diff = ComparePictures(frame, kept, 3, mask, maskBackground);
    EXPECT_LE(diff.differing, allowed) << name << ": worst channel difference " << diff.worst;
}

} // namespace kastro::test
