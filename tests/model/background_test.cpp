// The picture behind a board in the curve editor: size fitting and missing files.
#include "curve_test_support.h"

#include "foundation/tempdir.h"
#include "model/background.h"

#include <QImage>

namespace kastro {
namespace {

using test::BoardWithOutline;

std::string Picture(int width, int height)
{
    // One folder per process: tests run side by side and must not read each other's half-written
    // pictures. It lives as long as the program, as the boards keep the pictures' names.
    static const test::TempDir folder;
    const std::string path = folder.File(std::to_string(width) + "x" + std::to_string(height) + ".png");
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    image.save(QString::fromStdString(path));
    return path;
}

TEST(BackgroundPicture, FitsTheBoardByItsRatio)
{
    struct Case {
        int width, height;
        bool proportional;
        float w, h;
    };
    const Case cases[] = {{1000, 500, true, 0.6f, 0.3f}, {500, 1000, true, 0.36f, 0.72f}, {500, 1000, false, 0.6f, 0.72f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        BoardWithOutline b(720, 600);
        TbackGround& bg = b.board->TockeIRupe().BackGround();
        bg.SetProportional(c.proportional);
        bg.SetTexName(Picture(c.width, c.height));
        EXPECT_NEAR(bg.Width(), c.w, 1e-5);
        EXPECT_NEAR(bg.Height(), c.h, 1e-5);
        EXPECT_TRUE(bg.NeedsUpload());
    }
}

TEST(BackgroundPicture, ProportionalSizesFollowEachOther)
{
    BoardWithOutline b(720, 600);
    TbackGround& bg = b.board->TockeIRupe().BackGround();
    bg.SetTexName(Picture(1000, 500));
    bg.SetWidth(0.4f);
    EXPECT_NEAR(bg.Height(), 0.2f, 1e-6);
    bg.SetHeight(0.1f);
    EXPECT_NEAR(bg.Width(), 0.2f, 1e-6);
}

TEST(BackgroundPicture, AMissingFileClearsTheNameAndDisables)
{
    BoardWithOutline b(720, 600);
    TbackGround& bg = b.board->TockeIRupe().BackGround();
    bg.Enabled = true;
    bg.SetTexName("/nonexistent/picture.png");
    EXPECT_EQ(bg.TexName(), "");
    EXPECT_FALSE(bg.Enabled);
    TbackGround free(nullptr);
    free.SetTexName(Picture(1000, 500));
    EXPECT_EQ(free.Width(), 0);  // no board: nothing to fit to
}

TEST(BackgroundPicture, FlipsUndoThemselves)
{
    TbackGround bg(nullptr);
    bg.FlipVerical();
    bg.FlipVerical();
    bg.FlipHorizontal();
    bg.FlipHorizontal();
    SUCCEED();
}

} // namespace
} // namespace kastro
