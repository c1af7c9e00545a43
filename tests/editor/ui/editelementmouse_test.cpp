// The element editor's mouse on its GL panel: drags and their undo step, the move
// mode, right clicks, the wheel, the view switches and the axis cross.
#include "editor/ui/editelement.h"

#include "foundation/undo.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/activeproject.h"
#include "support/screenshot.h"
#include "model/selection.h"
#include "render/camera.h"
#include "render/renderer.h"
#include "render/renderingobject.h"
#include "render/ui/glpanel12.h"
#include "scene/ui/simpleglscene.h"
#include "scene/viewactions.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QRect>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <tuple>

namespace kastro {
namespace {

// An editor open on a cabinet of two side boards, sized and shown on the X server.
class ElementEditorMouse : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() == "offscreen")
            GTEST_SKIP() << "the GL panel needs a window system (ctest: editor_ui_gl_panels)";
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        left = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 560, 18);
        right = Tdaska::CreateDaska(&element, 582, 0, 0, 720, 560, 18);
        for (Tdaska* board : {left, right})
            board->SetSmjer(VertBok);
        editor = std::make_unique<Teditelement>();
        editor->OpenOn(&element, true);
        editor->resize(1000, 700);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        QApplication::processEvents();
        editor->Redraw();
    }

    // The panel point over a point of the element (millimetres) in a fresh frame.
    QPoint Over(const Vec3f& mm) const
    {
        QApplication::processEvents();
        editor->Redraw();
        const Vec3f s = editor->Scene().Renderer().WorldToScreen(mm * 0.001f);
        return {int(s.x), editor->Panel()->height() - int(s.y)};
    }

    void Drag(const QPoint& from, int steps, TShiftState buttons = ssLeft)
    {
        editor->MyMouseDown(Qt::LeftButton, buttons, from.x(), from.y());
        for (int i = 1; i <= steps; ++i)
            editor->MyMouseMove(buttons, from.x() + 6 * i, from.y());
        editor->MyMouseUp(Qt::LeftButton, buttons, from.x() + 6 * steps, from.y());
    }

    TElement element;
    Tdaska *left = nullptr, *right = nullptr;
    std::unique_ptr<Teditelement> editor;
};

TEST_F(ElementEditorMouse, AFiveStepDragAddsOneUndoStepAndMovesOnlyOutOfTheMoveMode)
{
    // The board panel takes its room first; below the camera's height the drag runs in
    // the floor plane through the board.
    editor->Select(false, right);
    const QPoint at = Over({591, 100, 0});
    editor->findChild<QToolButton*>("Zbutton")->click();
    ASSERT_FALSE(editor->Freestyle);
    Drag(at, 5);
    EXPECT_EQ(editor->Undo().GetCount(), 1);
    EXPECT_GT(right->XPos(), 582) << "the board follows the mouse";

    editor->findChild<QToolButton*>("btnFreestyle")->click();
    ASSERT_TRUE(editor->Freestyle);
    const double x = right->XPos();
    editor->Redraw();
    Drag(Over({float(x) + 9, 100, 0}), 5);
    EXPECT_EQ(right->XPos(), x) << "in the move mode a board moves only by an arrow";
}

TEST_F(ElementEditorMouse, ClicksSelectAndARightClickKeepsTheSelection)
{
    const QPoint at = Over({9, 360, 0});
    editor->MyMouseDown(Qt::LeftButton, ssLeft, at.x(), at.y());
    editor->MyMouseUp(Qt::LeftButton, ssLeft, at.x(), at.y());
    ASSERT_EQ(editor->Selection().Items(), std::vector<TKastroObject*>{left});
    editor->MyMouseDown(Qt::RightButton, ssRight, 3, 3);
    editor->MyMouseUp(Qt::RightButton, ssRight, 3, 3);
    EXPECT_EQ(editor->Selection().Items(), std::vector<TKastroObject*>{left});
    editor->MyMouseDown(Qt::LeftButton, ssLeft, 3, 3);
    editor->MyMouseUp(Qt::LeftButton, ssLeft, 3, 3);
    EXPECT_TRUE(editor->Selection().Items().empty()) << "a click on empty space clears it";
}

TEST_F(ElementEditorMouse, ShiftWheelZoomsAFifthFurtherAndCtrlWheelTwiceAsFar)
{
    TGLCamera& camera = editor->Scene().Camera();
    auto factor = [&](TShiftState shift, int delta) {
        const float before = camera.DistanceToTarget();
        editor->MyMouseWheel(shift, delta, 100, 100);
        return camera.DistanceToTarget() / before;
    };
    const struct {
        TShiftState shift;
        int delta;
        float expected;
    } cases[] = {{0, 120, 1.05f},          {ssShift, 120, 1.05f * 1.2f}, {ssCtrl, 120, 1.05f * 2},
                 {ssCtrl | ssShift, 120, 1.05f * 2}, {0, -120, 1 / 1.05f}};
    for (const auto& c : cases)
        EXPECT_NEAR(factor(c.shift, c.delta), c.expected, 1e-3f) << c.shift << " " << c.delta;
}

TEST_F(ElementEditorMouse, ViewsSwitchTheViewActionAndTheAxisBoxSizesTheCross)
{
    editor->SetEditorView(3, false);
    EXPECT_EQ(editor->MouseAction(), static_cast<TAbstractViewAction*>(&editor->Editor2D()));
    editor->SetEditorView(0, false);
    EXPECT_EQ(editor->MouseAction(), static_cast<TAbstractViewAction*>(&editor->Editor3D()));
    auto* axis = editor->findChild<QComboBox*>("cbXYZkordinate");
    TdummyCube* cross = editor->Scene().Renderer().Dummy();
    axis->setCurrentIndex(3);
    emit axis->activated(3);
    EXPECT_TRUE(cross->AxisVisible());
    EXPECT_EQ(cross->AxisLength, alSmall) << "Male: size 2";
    axis->setCurrentIndex(0);
    emit axis->activated(0);
    EXPECT_FALSE(cross->AxisVisible());
}


// A carcass of two sides and a bottom, 600 wide, 720 high and 560 deep, placed in the
// project at the point given.
TElement* AddCarcass(TElementHolder& holder, Vec3f at)
{
    auto* cabinet = new TElement();
    cabinet->Initialize(at.x, at.y, at.z, 720, 600, 560, 18);
    cabinet->TipElementa = PC;
    for (double x : {0.0, 582.0})
        Tdaska::CreateDaska(cabinet, x, 0, 0, 720, 560, 18)->SetSmjer(VertBok);
    Tdaska::CreateDaska(cabinet, 18, 0, 0, 564, 560, 18)->SetSmjer(Horiz);
    holder.DodajElement(cabinet, true);
    return cabinet;
}

// The view of a cabinet as the project places it: away from the origin and turned on
// its wall. Its boards show without the frame, also after a pick pass and with
// textures, and a front added in the editor covers the carcass.
TEST(ElementEditorView, DrawsTheBoardsOfACabinetPlacedInTheProject)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "the GL panel needs a window system (ctest: editor_ui_gl_panels)";
    auto holder = TElementHolder::CreateZaRucniUnos();
    CurrentHolder = holder.get();
    TElement* cabinet = AddCarcass(*holder, {1400, 100, 600});
    cabinet->SetKut(1, 90);
    {
        Teditelement editor;
        editor.OpenOn(cabinet, true);
        editor.show();
        editor.resize(1100, 700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        if (auto* frame = editor.findChild<QToolButton*>("ToolButton41"); frame->isChecked())
            frame->click();
        auto* axis = editor.findChild<QComboBox*>("cbXYZkordinate");
        axis->setCurrentIndex(0);
        emit axis->activated(0);
        // The columns holding anything but the background.
        auto drawn = [&](const char* name) {
            QApplication::processEvents();
            editor.Redraw();
            const QImage view = editor.Panel()->CreateSnapShotBitmap();
            SaveScreenshot(view, name);
            const QRgb background = view.pixel(2, 2);
            int left = view.width(), right = -1, count = 0;
            for (int y = 0; y < view.height(); ++y)
                for (int x = 0; x < view.width(); ++x)
                    if (view.pixel(x, y) != background) {
                        ++count;
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            return std::tuple{count, left, right};
        };
        const auto [boards, left, right] = drawn("editor-placed.png");
        EXPECT_GT(boards, 2000) << "the sides and the bottom show without the frame";
        // A click picks; textures on.
        editor.MyMouseDown(Qt::LeftButton, ssLeft, 3, 3);
        editor.MyMouseUp(Qt::LeftButton, ssLeft, 3, 3);
        editor.findChild<QToolButton*>("ToolButton28")->click();
        EXPECT_GT(std::get<0>(drawn("editor-placed-textures.png")), 2000);
        editor.findChild<QToolButton*>("DodajBtn5")->click();
        const auto [withFront, frontLeft, frontRight] = drawn("editor-placed-front.png");
        EXPECT_GT(withFront, boards) << "the front covers the opening";
        EXPECT_NEAR(frontLeft, left, 4) << "the front lies over the carcass";
        EXPECT_NEAR(frontRight, right, 4);
    }
    CurrentHolder = nullptr;
}

// Each view shows the whole cabinet about the panel's middle, and the perspective view
// comes back as it was after the flat ones were looked at.
TEST(ElementEditorView, EveryViewShowsTheWholeCabinetAndPerspectiveComesBack)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "the GL panel needs a window system (ctest: editor_ui_gl_panels)";
    auto holder = TElementHolder::CreateZaRucniUnos();
    CurrentHolder = holder.get();
    TElement* cabinet = AddCarcass(*holder, {0, 0, 0});
    {
        Teditelement editor;
        editor.OpenOn(cabinet, true);
        editor.show();
        editor.resize(1100, 700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        auto* axis = editor.findChild<QComboBox*>("cbXYZkordinate");
        axis->setCurrentIndex(0);
        emit axis->activated(0);
        // The view chosen by its key (Ctrl+P, T, N, B, as a user does); the box of the
        // pixels holding anything but the background, and their count.
        auto drawn = [&](int view, const QString& name) {
            const Qt::Key keys[] = {Qt::Key_P, Qt::Key_T, Qt::Key_N, Qt::Key_B};
            QTest::keyClick(editor.Panel(), keys[view], Qt::ControlModifier);
            QApplication::processEvents();
            editor.Redraw();
            const QImage image = editor.Panel()->CreateSnapShotBitmap();
            SaveScreenshot(image, name);
            const QRgb background = image.pixel(2, 2);
            QRect box;
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != background) {
                        ++count;
                        box |= QRect(x, y, 1, 1);
                    }
            return std::tuple{count, box, image.rect()};
        };
        const auto [before, perspective, panel] = drawn(0, "editor-view-0.png");
        ASSERT_GT(before, 2000);
        for (int view : {1, 2, 3}) {
            SCOPED_TRACE(view);
            const auto [count, box, rect] = drawn(view, QString("editor-view-%1.png").arg(view));
            EXPECT_GT(count, 2000);
            EXPECT_TRUE(rect.adjusted(1, 1, -1, -1).contains(box)) << "the whole cabinet shows";
            EXPECT_NEAR(box.center().x(), rect.center().x(), rect.width() / 10);
            EXPECT_NEAR(box.center().y(), rect.center().y(), rect.height() / 10);
        }
        const auto [after, again, unused] = drawn(0, "editor-view-0-again.png");
        EXPECT_NEAR(after, before, before / 20) << "perspective as it was";
        EXPECT_EQ(again, perspective);
    }
    CurrentHolder = nullptr;
}

} // namespace
} // namespace kastro
