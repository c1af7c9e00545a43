// The collision windows offscreen: the editor's switches and their settings, the
// colour set-up that reports only real changes, and the list of colliding pairs with
// its ignored objects.
#include "scene/ui/collisioneditor.h"
#include "scene/ui/collisionsetup.h"
#include "scene/ui/collisionviewer.h"

#include "drafting/walls/collisionmanager.h"
#include "foundation/settings.h"
#include "model/element.h"
#include "render/boxobjects.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace kastro {
namespace {

// Drives the collision editor, its colour set-up and the list of colliding pairs without a user,
// and checks what reaches WConfig, the change callbacks and CollisionListHooks. The fixture gives
// its tests a new settings object before the body runs and drops it afterwards, when the forms
// local to the body are already gone. The pop-up tests send the deactivation event themselves and
// then flush deferred deletions, so the pop-up's end can be seen inside the test. The viewer test
// fills the list through the same hooks that the editor test expects to be empty once the list is
// closed.
class CollisionWindowsSettings : public ::testing::Test {
protected:
    void SetUp() override { WConfig = std::make_unique<TKastroSettings>("unused.ini", "./"); }
    void TearDown() override { WConfig.reset(); }
};

// The search goes through all descendants by object name. A fatal assertion needs a void function,
// so a missing child is recorded as a failure and null is still returned to the caller.
template <class T>
T* Child(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST_F(CollisionWindowsSettings, EditorSwitchesWriteTheirSettingsAndPartsFollowShowCollisions)
{
    // These values go in before the editor is built, because its buttons are expected to show them
    // from the start: CollisionShowParts being true means "Dijelovi" is down and "Cijeli" is up.
    WConfig->ShowCollisionBoxProject = true;
    WConfig->CollisionShowParts = true;
    WConfig->BlockCollision = false;
    TCollisionEditorForm editor;
    int changes = 0;
    editor.FonChange = [&] { ++changes; };
    editor.resize(40, 30);
    editor.show();
    editor.ToggleDropDown();
    QWidget* drop = editor.DropDown();
    ASSERT_TRUE(drop->isVisible());
    auto* show = Child<QToolButton>(drop, "PokaziSudar");
    auto* parts = Child<QToolButton>(drop, "Dijelovi");
    auto* whole = Child<QToolButton>(drop, "Cijeli");
    auto* block = Child<QToolButton>(drop, "Blokiraj");
    EXPECT_TRUE(show->isChecked());
    EXPECT_TRUE(parts->isChecked());
    EXPECT_FALSE(whole->isChecked());
    EXPECT_FALSE(block->isChecked());
    EXPECT_EQ(editor.SetupButton->toolTip(), "Postavke sudara");
    EXPECT_EQ(show->toolTip(), "Označi objekte u sudaru");
    EXPECT_TRUE(SaveScreenshot(*drop, "collisioneditor.png"));

    show->click(); // up: the part switches go grey
    EXPECT_FALSE(WConfig->ShowCollisionBoxProject);
    EXPECT_FALSE(parts->isEnabled());
    EXPECT_FALSE(whole->isEnabled());
    // Switching the display back on is needed before the next step: a click on a disabled button
    // does nothing in Qt, so "Cijeli" could not be tested while grey.
    show->click();
    EXPECT_TRUE(parts->isEnabled());
    // The two part switches share one setting and exclude each other, so pressing "Cijeli" stores
    // false and lifts "Dijelovi" without a click on it.
    whole->click();
    EXPECT_FALSE(WConfig->CollisionShowParts);
    EXPECT_FALSE(parts->isChecked());
    block->click();
    EXPECT_TRUE(WConfig->BlockCollision);
    // One report per click: show off, show on, whole, block. Lifting "Dijelovi" as a side effect
    // adds no fifth report.
    EXPECT_EQ(changes, 4);

    // The list button puts the collision list into the drop-down and takes it out again.
    auto* list = Child<QToolButton>(drop, "Lista");
    // Taken before the list goes in, so the growth of 400 is measured against the drop-down's own
    // height, whatever the style makes it.
    const int height = drop->height();
    list->click();
    ASSERT_NE(editor.CollisionList(), nullptr);
    EXPECT_EQ(TCollisionViewerForm::Current(), editor.CollisionList());
    EXPECT_EQ(drop->height(), height + 400);
    list->click();
    EXPECT_EQ(editor.CollisionList(), nullptr);
    EXPECT_EQ(TCollisionViewerForm::Current(), nullptr);
    // The hook is empty after closing, so code that reports pairs has nothing left to call into.
    // Current() and CollisionList() must become null at the same time.
    EXPECT_FALSE(bool(CollisionListHooks().Add)) << "a closed list is no longer filled";
}

TEST_F(CollisionWindowsSettings, SetupReportsOnlyRealChangesAndSetsTheCollisionColour)
{
    TCollisionEditorForm editor;
    int changes = 0;
    editor.FonChange = [&] { ++changes; };
    TCollisionSetupForm& setup = *editor.CollisionSetup();
    QColor offered = Qt::green;
    // Replaces the colour dialog. It returns the captured variable, so assigning to offered
    // decides what the next ChooseColour() call receives.
    setup.PickColour = [&](const QColor&) { return offered; };
    setup.ChooseColour();
    EXPECT_EQ(changes, 1);
    // Pure green is 0, 255, 0, which gives 0x00FF00 whether red or blue is stored in the low byte,
    // so this check does not settle the channel order.
    EXPECT_EQ(WConfig->CollisionBoxColor, 0x00FF00);
    setup.ChooseColour(); // the same colour again
    EXPECT_EQ(changes, 1);
    offered = QColor(); // cancelled
    setup.ChooseColour();
    EXPECT_EQ(changes, 1);
    auto* slider = Child<QSlider>(&setup, "Prozirnost");
    EXPECT_EQ(slider->minimum(), 20);
    EXPECT_EQ(slider->maximum(), 100);
    // The slider counts in percent and the setting is a fraction: 40 becomes 0.4, which then
    // appears as the w of the default box colour, while y stays at 1.0 from the green chosen
    // above.
    slider->setValue(40);
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(WConfig->CollisionBoxTransparency, 0.4f);
    EXPECT_FLOAT_EQ(DefaultBoundingBoxColor().w, 0.4f);
    EXPECT_FLOAT_EQ(DefaultBoundingBoxColor().y, 1.0f);
    // Setting the value from code moves the slider to 70 but must not call FonChange, otherwise
    // filling the window would look like a user's change.
    setup.SetProzirnost(0.7f); // shown, not reported
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(slider->value(), 70);
}

TEST(CollisionPopUp, ClosesAndFreesItselfWhenItLosesTheFocus)
{
    // The pop-up is allocated without an owner because it deletes itself. QPointer turns null when
    // that happens, which is what the last check reads.
    QPointer<TCollisionSetupForm> popup = new TCollisionSetupForm;
    popup->PopUp({100, 300}, [] {});
    // QRect::bottom() is top + height - 1, so adding 1 gives the first row below the window. The
    // pop-up therefore stands directly on the given point, with its left edge at x = 100.
    EXPECT_EQ(popup->geometry().bottom() + 1, 300);
    EXPECT_EQ(popup->x(), 100);
    QEvent lost(QEvent::WindowDeactivate);
    QApplication::sendEvent(popup, &lost);
    // Deletion through deleteLater() waits for an event loop, and none runs in this test, so the
    // pending deletions are delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

// Choosing a colour from the element editor's pop-up: its colour window takes the
// focus, yet the pop-up stays for the answer, and goes when the focus leaves it again.
TEST(CollisionPopUp, StaysOpenWhileItsColourWindowAsksAndReportsTheColour)
{
    QWidget owner;
    owner.show();
    QPointer<TCollisionSetupForm> popup = new TCollisionSetupForm(&owner);
    std::vector<QColor> reported;
    popup->PopUp(owner.mapToGlobal(QPoint(20, 200)), [&] { reported.push_back(popup->Boja()); });
    bool asked = false;
    // The click further down blocks in the colour window's own event loop until that window
    // closes. A timer still fires inside that loop, so it can find the window and answer it.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog || asked)
            return;
        // Later ticks return early once this is set, so the window is answered a single time.
        asked = true;
        // As the window system does when the colour window takes the focus.
        QEvent lost(QEvent::WindowDeactivate);
        QApplication::sendEvent(popup, &lost);
        // Had the pop-up scheduled its own deletion on losing the focus, it would vanish here,
        // while the colour window is still open, and the assertion after the click would fail.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialog->setCurrentColor(Qt::blue);
        dialog->accept();
    });
    answer.start();
    popup->Boja_->click();
    answer.stop();
    EXPECT_TRUE(asked);
    ASSERT_TRUE(popup) << "the pop-up waited for its colour window";
    // The callback reads Boja() at the moment it is called, so this also shows that the new colour
    // is stored before the report goes out, and that there is a single report.
    EXPECT_EQ(reported, std::vector<QColor>{QColor(Qt::blue)});
    EXPECT_TRUE(SaveScreenshot(*popup, "collision_popup_after_colour.png"));

    // The same event as before, but with no colour window open any more, so this time it closes
    // the pop-up.
    QEvent lost(QEvent::WindowDeactivate);
    QApplication::sendEvent(popup, &lost);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

TEST(CollisionViewer, TogglingAnObjectAndHidingIgnoredRowsRemovesEveryRowNamingIt)
{
    // Declared before the viewer so that they outlive it, since its rows refer to these objects.
    TElement a(nullptr), b(nullptr), c(nullptr);
    a.SetNaziv("A");
    b.SetNaziv("B");
    c.SetNaziv("C");
    TCollisionViewerForm viewer;
    viewer.resize(300, 200);
    int changes = 0;
    viewer.fOnChange = [&] { ++changes; };
    CollisionListHooks().Clear();
    // The three pairs give the rows A|B, B|C and A|C, with each object in two of them.
    CollisionListHooks().Add(&a, &b);
    CollisionListHooks().Add(&b, &c);
    CollisionListHooks().Add(&a, &c);
    CollisionListHooks().Refresh();
    ASSERT_EQ(viewer.List->rowCount(), 3);
    EXPECT_EQ(viewer.List->item(0, 0)->text(), "A");
    EXPECT_FALSE(viewer.acView->isEnabled()) << "nothing is ignored yet";
    // Row 1, column 0 holds b. The mark belongs to the object and not to the cell, so b's other
    // cell, at row 0, column 1, must turn bold and green too.
    viewer.ToggleCell(1, 0); // b
    EXPECT_TRUE(b.IgnoreCollision());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(viewer.acView->isEnabled());
    EXPECT_TRUE(viewer.List->item(0, 1)->font().bold());
    EXPECT_EQ(viewer.List->item(0, 1)->foreground().color(), QColor(59, 184, 120));
    EXPECT_TRUE(SaveScreenshot(viewer, "collisionviewer.png"));
    // Hiding the ignored objects drops A|B and B|C, which both name b, and leaves A|C as row 0.
    viewer.acView->trigger();
    ASSERT_EQ(viewer.List->rowCount(), 1);
    EXPECT_EQ(viewer.List->item(0, 0)->text(), "A");
    EXPECT_EQ(viewer.List->item(0, 1)->text(), "C");
    EXPECT_EQ(viewer.List->columnWidth(0), viewer.List->width() / 2);
}

} // namespace
} // namespace kastro
