// A line mesh draws its batches from one buffer in as few calls as it can; the lines
// on screen stay those of its batches drawn one by one, smoothed, wide or stippled.

#include "render/renderablemesh.h"

#include "kept_pictures.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

class MeshLines : public ::testing::Test {
protected:
    static constexpr int kSize = 96;

    MeshLines() : window(kSize, kSize) {}

    void SetUp() override
    {
        if (!window.Context().IsValid())
            GTEST_SKIP() << "no OpenGL context on this display";
        // Loops of three and of two positions, an open polyline, lines joining the
        // loops' corners, and a batch with an index past the positions.
        lines.AddEdge({{-0.8f, -0.8f, 0}, {0.7f, -0.6f, 0}, {0.1f, 0.8f, 0}}, true);
        lines.AddEdgeAndConnectToLast({{-0.5f, -0.3f, 0}, {0.4f, -0.2f, 0}, {0, 0.4f, 0}}, true);
        lines.AddEdge({{-0.9f, 0.9f, 0}, {0.9f, 0.2f, 0}}, true);
        lines.AddEdge({{-0.9f, 0.5f, 0}, {-0.2f, 0.1f, 0}, {0.6f, 0.6f, 0}, {0.9f, -0.9f, 0}}, false);
        TsmoothGroup* bad = lines.SmoothGroupList().NewSmoothGroup();
        bad->FaceType = GL_LINE_STRIP;
        bad->Indice() = {0, 99};
    }

    template <class Draw>
    QImage Picture(Draw draw)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(0.9f, 0.8f, 0.2f, 0.8f);
        draw();
        glFinish();
        return test::BackBufferPicture(kSize, kSize);
    }

    // Each batch by itself, from client memory.
    void DrawBatchesOneByOne()
    {
        const TsmoothGroupList& groups = lines.SmoothGroupList();
        for (int g = 0; g < groups.Count(); ++g) {
            const TsmoothGroup& group = *groups.getSmoothGroup(g);
            if (!group.IndicesWithin(lines.Points().size()))
                continue;
            glBegin(group.FaceType);
            for (int i : group.Indice())
                glVertex3fv(&lines.Points()[size_t(i)].x);
            glEnd();
        }
    }

    test::WindowContext window;
    TRenderableLines lines;
};

TEST_F(MeshLines, DrawAsTheirBatchesDrawnOneByOne)
{
    TContextActivation active(window.Context());
    const struct {
        const char* name;
        bool smooth, stippled;
        float width;
    } cases[] = {
        {"thin", false, false, 1},
        {"smoothed and blended", true, false, 1},
        {"wide, as picking draws them", false, false, 3},
        {"stippled", false, true, 1},
        {"smoothed and stippled", true, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
        if (c.smooth) {
            glEnable(GL_LINE_SMOOTH);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        if (c.stippled) {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(2, 0xF0F0);
        }
        glLineWidth(c.width);
        const QImage one = Picture([this] { DrawBatchesOneByOne(); });
        for (int frame = 0; frame < 2; ++frame) {
            const test::PictureDiff diff = test::ComparePictures(Picture([this] { lines.Render(nullptr); }), one, 0);
            EXPECT_EQ(diff.differing, 0) << "frame " << frame << ", worst channel difference " << diff.worst;
        }
        glPopAttrib();
    }
}

} // namespace
} // namespace kastro
