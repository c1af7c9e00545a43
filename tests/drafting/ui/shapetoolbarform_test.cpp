// The shape toolbar: its controls, one tool at a time through the actions, the
// drop-down buttons taking the chosen action, the enabling rules and the context menu.
#include "drafting/sketch/plane.h"
#include "drafting/ui/shapetoolbarform.h"
#include "support/screenshot.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace kastro {
namespace {

// A fresh form and plane serve each test. The form starts without a surface, so a test that needs
// the plane tools calls Attach first. The plane is declared before the form and so is destroyed
// after it, which keeps the pointer given in Attach valid for the form's whole life.
class ShapeToolBarTest : public ::testing::Test {
protected:
    // Gives the form what its plane tools depend on: a surface, view 1 (the drawing tools are off
    // in view 0) and a way to turn mouse pixels into a point.
    void Attach()
    {
        form.SetBasePlane(&plane);
        form.SetCurrentViewId(1);
        // Pixels map to the XZ plane at a thousandth of a unit each, with y fixed at 0: pixel
        // (500, 200) becomes (0.5, 0, 0.2). The scale handed back through s is 1.
        form.SetGetMousePos([](int x, int y, float& s) {
            s = 1;
            return Vec3f{x * 0.001f, 0, y * 0.001f};
        });
    }
    TBasePlane plane;
    TShapeToolBarForm form;
};

TEST_F(ShapeToolBarTest, ItsControlsAreFoundByName)
{
    for (const char* name : {"ShapeToolBar"})
        EXPECT_NE(form.findChild<QToolBar*>(name), nullptr) << name;
    // findChild matches both the object name and the class, so renaming a button or changing its
    // type fails here.
    for (const char* name : {"btnKotaSetup", "btnOrtho", "btnSnapToNode", "tbShowIntersection", "btnDimensioning",
                             "btnAddShapes", "tbOffset", "tbCopyShape", "btnRotateFlip", "btnExtend", "ToolButton2",
                             "tbDelete", "btnSnapToPoint", "ToolButton6"})
        EXPECT_NE(form.findChild<QToolButton*>(name), nullptr) << name;
    for (const char* name : {"ViewMenu", "kotaMenu", "ShapeMenu", "OffsetMenu", "Rotate_Flip_Menu", "Cut_Extend_menu",
                             "MasterPopup"})
        EXPECT_NE(form.findChild<QMenu*>(name), nullptr) << name;
    EXPECT_EQ(form.ScreenMouseActionList().Count(), 16);
    // The form is never shown in this test, so it gets its size by hand before the picture is
    // taken.
    form.resize(form.sizeHint());
    EXPECT_TRUE(SaveScreenshot(form, "shapetoolbar.png"));
}

TEST_F(ShapeToolBarTest, WithoutASurfaceThePlaneToolsAreDisabled)
{
    form.UpdateActions();
    for (QAction* a : {form.acDimOrtho, form.acAddLine, form.acRotate, form.acDelete, form.acTrim, form.acZoomSelection})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QAction* a : {form.acZoomAll, form.acZoomPrevious, form.acShowKote})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // No UpdateActions call follows Attach or SetCurrentViewId, so the new states have to be in
    // force as soon as those setters return.
    Attach();
    EXPECT_TRUE(form.acAddLine->isEnabled());
    EXPECT_FALSE(form.acTrim->isEnabled()) << "trimming needs two shapes";
    form.SetCurrentViewId(0);
    EXPECT_FALSE(form.acAddLine->isEnabled()) << "drawing only in view 1";
    EXPECT_TRUE(form.acDimOrtho->isEnabled());
}

TEST_F(ShapeToolBarTest, ActivatingAToolEndsTheOtherAndPopsItsButtonUp)
{
    Attach();
    int disabled = 0;
    // Only a lower bound is checked on this count further down, so the test does not fix how many
    // notices one change of tool sends.
    form.SetOnDisableAction([&](TBaseScreenMouseAction*) { ++disabled; });
    form.acAddLine->trigger();
    EXPECT_TRUE(form.fAddLine->Active());
    EXPECT_EQ(form.ScreenCursor(), 10);
    form.acDelete->trigger();
    EXPECT_FALSE(form.fAddLine->Active());
    EXPECT_FALSE(form.acAddLine->isChecked()) << "its button pops up";
    EXPECT_TRUE(form.fDeleteSegment->Active());
    EXPECT_EQ(form.ScreenCursor(), 7);
    EXPECT_GE(disabled, 1);
    // Pressing the active tool's button again ends it and restores the cursor.
    form.acDelete->trigger();
    EXPECT_FALSE(form.fDeleteSegment->Active());
    // Cursor 0 stands for no active tool; the tools above set 10 and 7.
    EXPECT_EQ(form.ScreenCursor(), 0);
    // A new plane ends the active tool.
    form.acAddLine->trigger();
    TBasePlane other;
    form.SetBasePlane(&other);
    EXPECT_FALSE(form.fAddLine->Active());
}

TEST_F(ShapeToolBarTest, ADropDownChoiceBecomesTheButtonsActionAndSetsTheTag)
{
    Attach();
    form.acDimParalel->trigger();
    auto* button = form.findChild<QToolButton*>("btnDimensioning");
    // The button takes over the very action that was chosen from its menu, so the pointers are
    // compared and not the texts.
    EXPECT_EQ(button->defaultAction(), form.acDimParalel);
    EXPECT_TRUE(form.fKotaMouseActionOkomita->Active());
    // The choice reaches the mouse tool as a number in its Tag: 1 after acDimParalel here, 2 after
    // acRotateCopy below.
    EXPECT_EQ(form.fKotaMouseActionOkomita->Tag(), 1);
    form.acRotateCopy->trigger();
    EXPECT_EQ(form.fMouseActionRotateAroundPoint->Tag(), 2);
    EXPECT_EQ(form.findChild<QToolButton*>("btnRotateFlip")->defaultAction(), form.acRotateCopy);
}

TEST_F(ShapeToolBarTest, TheContextMenuListsTheLastCategorysActions)
{
    Attach();
    form.acOffsetShape->trigger();
    // Zooming must not count as a category of its own: the menu still has to offer the offset
    // actions chosen before it.
    form.acZoomAll->trigger();
    // Sending the signal directly fills the menu without opening a popup window.
    emit form.MasterPopup->aboutToShow();
    QList<QAction*> items = form.MasterPopup->actions();
    ASSERT_GE(items.size(), 2);
    // The offset actions are looked up from the end, which leaves the menu free to hold other
    // entries ahead of them.
    EXPECT_EQ(items[items.size() - 2], form.acOffsetSegment);
    EXPECT_EQ(items.back(), form.acOffsetShape);
    emit form.MasterPopup->aboutToShow();
    EXPECT_EQ(form.MasterPopup->actions().size(), items.size()) << "filled once, not twice";
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

// Tells whether every visible pixel has nearly equal channels. Red and green, and green and blue,
// may each differ by up to 2 to allow for rounding: (100, 102, 101) passes, (100, 103, 103) does
// not. Fully transparent pixels are skipped, so an empty picture counts as grey; callers check for
// a null picture first.
bool PictureIsGrey(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 0 && (std::abs(c.red() - c.green()) > 2 || std::abs(c.green() - c.blue()) > 2))
                return false;
        }
    return true;
}

TEST_F(ShapeToolBarTest, EveryActionShowsAPictureOfItsOwnGreyWhenDisabledAndItsCursorCarriesIt)
{
    std::map<QString, QString> seen; // picture bytes -> action
    for (QAction* a : form.findChildren<QAction*>()) {
        // findChildren also returns actions that Qt makes itself, such as a menu's own menuAction,
        // so only names starting with "ac" are taken.
        if (a->objectName().isEmpty() || !a->objectName().startsWith("ac"))
            continue;
        const QImage normal = a->icon().pixmap(24, 24).toImage();
        const QImage disabled = a->icon().pixmap(QSize(24, 24), QIcon::Disabled).toImage();
        ASSERT_FALSE(normal.isNull()) << a->objectName().toStdString();
        EXPECT_FALSE(PictureIsGrey(normal)) << a->objectName().toStdString();
        EXPECT_TRUE(PictureIsGrey(disabled)) << a->objectName().toStdString();
        // Base64 turns the raw pixel bytes into plain characters that are fit for a map key, so
        // two actions share a key only when their pictures are identical.
        const QString key = QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(normal.constBits()), int(normal.sizeInBytes())).toBase64());
        // emplace leaves an existing entry alone, so on a clash "at" still names the earlier
        // action with the same picture.
        const auto [at, fresh] = seen.emplace(key, a->objectName());
        EXPECT_TRUE(fresh) << a->objectName().toStdString() << " looks like " << at->second.toStdString();
    }
    // A new "ac" action has to raise this number, and a duplicate picture lowers it, since the map
    // keeps one entry per picture.
    EXPECT_EQ(seen.size(), 35u);
    // A tool's cursor is its action's picture below and right of the hot spot.
    for (size_t i = 0; i < form.CurActions.size(); ++i) {
        // Cursor numbers start at 1, so CurActions[0] belongs to cursor 1.
        const QImage cursor = form.Cursor(int(i) + 1).pixmap().toImage();
        const QImage picture = form.CurActions[i]->icon().pixmap(24, 24).toImage();
        ASSERT_EQ(cursor.size(), QSize(32, 32));
        // The 24-pixel picture placed at 8 reaches exactly to the edge of the 32-pixel cursor.
        // Both sides are converted to one format, because images of different formats do not
        // compare equal.
        EXPECT_EQ(cursor.copy(8, 8, 24, 24).convertToFormat(QImage::Format_ARGB32),
                  picture.convertToFormat(QImage::Format_ARGB32))
            << form.CurActions[i]->objectName().toStdString();
    }
    form.ShapeToolBar->setEnabled(true);
    form.resize(form.sizeHint());
    QImage shot(form.size() * 2, QImage::Format_ARGB32);
    shot.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is saved.
        QPainter painter(&shot);
        painter.drawImage(0, 0, form.grab().toImage());
        int x = 0;
        for (QAction* a : form.findChildren<QAction*>())
            if (a->objectName().startsWith("ac")) {
                // The pictures stand in a row 4 pixels below the form, each 24 wide with a gap of
                // 2.
                painter.drawPixmap(x, form.height() + 4, a->icon().pixmap(24, 24));
                x += 26;
            }
    }
    EXPECT_TRUE(SaveScreenshot(shot, "shapetoolbar-pictures.png"));
}

} // namespace
} // namespace kastro
