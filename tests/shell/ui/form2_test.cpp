// The project window's hosts of the 2D room views and its layouts, elements dropped on
// its 3D view, the 3D mouse and the context menu's library submenus.
#include "mainwindowfixture.h"

#include "drafting/ui/wallhandler.h"
#include "model/scenedrawswitches.h"

#include "foundation/paths.h"
#include "foundation/elementkinds.h"
#include "foundation/variables.h"
#include "model/modelservices.h"
#include "model/recalcqueue.h"
#include "model/scripmenu.h"
#include "model/walllist.h"
#include "render/asynctimer.h"
#include "scene/dragobject.h"
#include "scene/mouse3d.h"
#include "model/elementreader.h"
#include "foundation/programfolders.h"
#include "shell/ui/form2drag.h"
#include "shell/ui/form2editor.h"
#include "shell/ui/form2roomproject.h"
#include "scene/scenetools.h"
#include "scene/ui/imageprinter.h"
#include "support/screenshot.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QSet>
#include <QTest>

#include <array>
#include <bit>

namespace kastro {
namespace {

// Records what the window asks of its room project.
struct RoomProjectCalls {
    const std::vector<TElement*>* list = nullptr;
    TscenaGL* scene = nullptr;
    TElementHolder* planeOwner = nullptr;
    // Kept in the order Initialize gets them, so the test can tell a swapped pair from the right
    // order.
    std::vector<QWidget*> panels;
    int reinitialised = 0;
    // Stays false until the recorder is destroyed, so it means something only after the window has
    // closed.
    bool holderAliveAtEnd = false;
};

// Notes each call in a RoomProjectCalls that the test owns. The window destroys the recorder, so
// the test reads the results from the struct, which has to outlive the window.
class RecordingRoomProject : public IRoomProject {
public:
    explicit RecordingRoomProject(RoomProjectCalls& calls) : calls_(calls) {}
    // Runs when the window lets go of its room project. Sampling ActiveHolder at that moment is
    // how the test learns the order of the teardown: a holder that went first would leave false
    // here.
    ~RecordingRoomProject() override { calls_.holderAliveAtEnd = ActiveHolder != nullptr; }
    void SetElementList(const std::vector<TElement*>* list) override { calls_.list = list; }
    void SetScena(TscenaGL* scene) override { calls_.scene = scene; }
    void SetPlaneOwner(TElementHolder* holder) override { calls_.planeOwner = holder; }
    void Initialize(QWidget*, QWidget* first, QWidget* second, QWidget* third) override
    {
        calls_.panels = {first, second, third};
    }
    void ReinitializeAfterLoad() override { ++calls_.reinitialised; }

private:
    RoomProjectCalls& calls_;
};

TEST_F(MainWindow, ProjectWindowHostsTheRoomViewsAndSwitchesLayouts)
{
    RoomProjectCalls calls;
    // The factory is global and its lambda holds a reference to a local, so it is needed just for
    // the one New1 below and is emptied straight after it.
    RoomProjectFactory() = [&calls] { return std::make_unique<RecordingRoomProject>(calls); };
    Command("New1")->trigger();
    RoomProjectFactory() = nullptr;
    ASSERT_TRUE(Window());
    TForm2& window = *Window();
    // Addresses are compared, not contents: the room views must get the holder's own list, since a
    // copy would miss elements added later.
    EXPECT_EQ(calls.list, &Holder().Elements());
    EXPECT_EQ(calls.scene, &window.Scene());
    EXPECT_EQ(calls.planeOwner, &Holder());
    EXPECT_EQ(calls.panels, (std::vector<QWidget*>{window.Panel3, window.Panel4, window.Panel5}));
    window.UpdateAfterLoad();
    EXPECT_EQ(calls.reinitialised, 1);
    NewElement();

    // One digit per panel in the order 3, 4, 5, 6, so "0001" means the 3D view in Panel6 is alone
    // and "0100" means just Panel4 shows.
    const auto shown = [&window] {
        std::string text;
        for (QWidget* panel : {window.Panel3, window.Panel4, window.Panel5, window.Panel6})
            text += panel->isVisible() ? '1' : '0';
        return text;
    };
    const QRect client = window.Panel6->parentWidget()->rect();
    EXPECT_EQ(shown(), "0001");
    EXPECT_EQ(window.Panel6->geometry(), client);

    // Four views, a quarter each, then back to the 3D view alone.
    window.AllignPanel();
    EXPECT_EQ(shown(), "1111");
    EXPECT_TRUE(window.Panel1->isVisible());
    // Integer halves: with a client 801 wide, w is 400 and Panel6 takes 801 - 400 = 401, so an odd
    // size leaves no uncovered strip at the right or the bottom.
    const int w = client.width() / 2, h = client.height() / 2;
    EXPECT_EQ(window.Panel3->geometry(), QRect(0, 0, w, h));
    EXPECT_EQ(window.Panel6->geometry(), QRect(w, h, client.width() - w, client.height() - h));
    Shot("projview_four_views");
    window.AllignPanel();
    EXPECT_EQ(shown(), "0001");
    EXPECT_EQ(window.Panel6->geometry(), client);

    // One 2D view alone: its picture for printing is blank.
    window.ShowPogled(1);
    // The view index counts from 0 over panels 3, 4, 5 and 6: 1 is Panel4 and 3, used below, is
    // Panel6.
    EXPECT_EQ(shown(), "0100");
    EXPECT_EQ(window.ActivPanel(), window.Panel4);
    EXPECT_EQ(window.Panel4->geometry(), client);
    EXPECT_EQ(window.getWidth(), client.width());
    Shot("projview_single_2d_view");
    const QImage print = window.getPrintImage(64, 48);
    EXPECT_EQ(print.size(), QSize(64, 48));
    // Blank is judged from a sample: no coloured pixel anywhere, and two points far apart with the
    // same value.
    EXPECT_TRUE(print.allGray() && print.pixel(10, 10) == print.pixel(60, 40)) << "blank";
    // An index that matches no panel hides all four; a valid one afterwards must bring its view
    // back.
    window.ShowPogled(7);
    EXPECT_EQ(shown(), "0000");
    window.ShowPogled(3);
    EXPECT_EQ(shown(), "0001");
    EXPECT_TRUE(window.Panel1->isVisible());

    // The room views go before the project they show.
    AnswerQuestion("BitBtn2");
    // The answer to the closing question is arranged before this, because the window is already
    // gone when trigger returns.
    Command("Zatvori1")->trigger();
    EXPECT_FALSE(Window());
    EXPECT_TRUE(calls.holderAliveAtEnd);
}

TEST_F(MainWindow, AnElementDroppedOnTheViewIsInsertedWhereItWasDropped)
{
    Command("New1")->trigger();
    TElement* standing = NewElement();
    ASSERT_TRUE(standing);
    TForm2& window = *Window();
    TscenaGL& scene = window.Scene();
    // A separate element that is not in the project, as one carried in from a library would be.
    // Later checks compare its address with what the scene draws.
    std::unique_ptr<TElement> carried = standing->DuplicateElement();
    // Lets the queued recalculation finish, so that it does not change the elements while the test
    // measures them.
    RecalcList.WaitFor();
    // The cursor low in the view, over the room's floor.
    const Tsoba& room = scene.Soba;
    const int x = window.Panel1->width() / 2;
    // Climbs from the bottom edge in steps of 4 pixels until the point under the cursor lies
    // inside the room. Starting at the bottom finds the near floor first, and p.z above 0.2 keeps
    // clear of the edge at z = 0.
    int y = window.Panel1->height() - 2;
    for (Vec3f p; y > 0; y -= 4) {
        TMLE probe;
        // Widget rows count from the top and the scene's from the bottom, hence the flip: in a
        // panel 400 high the first y is 398 and the scene gets 2. The same flip is used wherever a
        // TMLE is filled below.
        probe.x = x, probe.y = window.Panel1->height() - y;
        if (scene.DragPoint(probe, p) && p.z > 0.2f && p.z < room.FWidth && p.x > 0 && p.x < room.Fduzina)
            break;
    }

    // Data from anywhere else is refused, even with our format.
    QMimeData foreign;
    // The format name alone must not be enough: the data here is a plain QMimeData, not a
    // TElementDragData, and its text must not be taken for an element.
    foreign.setData(TElementDragData::MimeType, QByteArray("0x1234"));
    EXPECT_FALSE(window.Panel1DragOver(&foreign, x, y));
    TMLE drag;
    drag.Element = carried.get();
    drag.IsNew = true;
    // A quarter turn, wanted on the dropped copy but not left behind on the carried element.
    drag.ang = 90;
    // In the units of element positions, a thousand to one scene unit, so 100 shifts the point by
    // 0.1 in the scene.
    drag.ofx = 100;
    TElementDragData data(drag);
    // Qt sends a widget the moves and the drop of a drag only after it has accepted the enter
    // event, so acceptance is checked first.
    QDragEnterEvent enter(QPoint(x, y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.Panel1, &enter);
    EXPECT_TRUE(enter.isAccepted());

    // Passing over: the scene draws the element at the cursor for one frame.
    int paints = 0, overCode = -5;
    bool drawnCarried = false;
    auto draw = window.Panel1->OnDraw;
    // The carried element is attached to the scene just while the frame is painted, and drg is
    // null again after the call. The check therefore has to sit inside the paint handler, which
    // then passes on to the real one.
    window.Panel1->OnDraw = [&](TOPanel& p) {
        ++paints;
        drawnCarried = scene.drg && scene.drg->Element == carried.get() && scene.drg->x == x &&
                       scene.drg->y == window.Panel1->height() - y;
        draw(p);
    };
    scene.FGlMouseover = [&overCode](int code) { overCode = code; };
    EXPECT_TRUE(window.Panel1DragOver(&data, x, y));
    window.Panel1->OnDraw = draw;
    scene.FGlMouseover = nullptr;
    // Exactly one frame, painted before Panel1DragOver returns: a repaint left for later would
    // come after drg was cleared and would not show the element.
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(drawnCarried);
    EXPECT_EQ(overCode, 0);
    EXPECT_EQ(scene.drg, nullptr);
    if (window.Panel1->GetIsRenderingContextAvailable()) {
        const QImage without = window.Panel1->CreateSnapShotBitmap();
        TMLE over = drag;
        over.x = x;
        over.y = window.Panel1->height() - y;
        // Attached by hand, since drag-over has already cleared drg. It points at a local, so it
        // must be null again before this block ends.
        scene.drg = &over;
        const QImage with = window.Panel1->CreateSnapShotBitmap();
        scene.drg = nullptr;
        EXPECT_NE(with, without) << "the carried element is drawn";
        EXPECT_TRUE(SaveScreenshot(with, "projview_drag_over_panel1.png"));
    }

    // Dropped: a copy joins the project where it was dropped, turned, and the holder
    // does not arrange it elsewhere; the carried element is unturned again.
    bool kept = false, dragged = false;
    // The window's own handler is kept and still called, so the insert really happens while its
    // arguments are recorded.
    const auto insert = window.OnInsertLoaded;
    window.OnInsertLoaded = [&](TElement* element, bool drag) {
        // Read before the insert runs, because SkipAutoPlace is switched off again by the time the
        // drop is over.
        kept = SkipAutoPlace;
        dragged = drag;
        insert(element, drag);
    };
    TMLE at = drag;
    at.x = x;
    at.y = window.Panel1->height() - y;
    Vec3f point;
    // The expected place is worked out before the drop, with the same cursor, offset and angle
    // that the drop will use.
    ASSERT_TRUE(scene.DragPoint(at, point));
    // Starts from a real wall, so that finding kFreePlacementWall afterwards shows that the drop
    // changed it.
    ActiveWall = kFirstWallCode;
    const std::size_t count = Holder().Elements().size();
    QDropEvent drop(QPointF(x, y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.Panel1, &drop);
    ASSERT_EQ(Holder().Elements().size(), count + 1);
    TElement* dropped = Holder().Elements().back();
    // Scene units to element units: a point at x = 1.25 puts the element at 1250.
    EXPECT_NEAR(dropped->XPos(), point.x * 1000.0, 1e-3);
    EXPECT_NEAR(dropped->ZPos(), point.z * 1000.0, 1e-3);
    // The same cursor without the offset gives the bare floor point. The difference must be 100 /
    // 1000 = 0.1, which shows that the offset is applied once and in the right scale.
    TMLE noOffset = at;
    noOffset.ofx = 0;
    Vec3f floor;
    ASSERT_TRUE(scene.DragPoint(noOffset, floor));
    EXPECT_NEAR(point.x - floor.x, 0.1, 1e-5) << "the offset moves it along X";
    EXPECT_TRUE(kept);
    EXPECT_TRUE(dragged);
    EXPECT_EQ(dropped->Kut(), 90);
    EXPECT_EQ(carried->Kut(), 0);
    EXPECT_EQ(ActiveWall, kFreePlacementWall);
    EXPECT_FALSE(SkipAutoPlace);

    // An element of the project dragged onto the view keeps its own place and angle
    // (standing freely: on a wall row the line-up after the insert places it).
    Holder().ListaZidova().MoveToWall(standing, kFreePlacementWall);
    // An angle other than 0 and other than the 90 used before, so a reset or a leftover from the
    // first drop would be noticed.
    standing->SetKut(1, 30);
    const double standingX = standing->XPos();
    // IsNew is not set here, unlike in the first drag: that is what marks the element as one that
    // already stands in the project.
    TMLE own;
    own.Element = standing;
    TElementDragData ownData(own);
    window.Panel1DragDrop(&ownData, x, y);
    EXPECT_EQ(Holder().Elements().size(), count + 2);
    // The recording handler is still installed and kept was true after the first drop, so false
    // shows that it ran again and saw the flag off.
    EXPECT_FALSE(kept) << "the holder arranges the copy as it does";
    EXPECT_EQ(standing->Kut(), 30);
    EXPECT_EQ(standing->XPos(), standingX);
    RecalcList.WaitFor();
}

TEST_F(MainWindow, TheThreeDMouseMovesTheCameraOfTheWindowThatClaimedIt)
{
    Command("New1")->trigger();
    TForm2& window = *Window();
    ASSERT_TRUE(Mis3D().fOn3DSensor) << "claimed on creation";
    // Both camera types are tried, each from its zero position, so the second round does not
    // inherit the movement of the first.
    for (std::uint8_t kind : {0, 1}) {
        CameraUnit::Tcamera& camera = window.Scene().Camera;
        camera.CamType = kind;
        camera.DoNulPos();
        CameraUnit::Tcamera expected = camera;
        const Vec3f t{12, -34, 56}, r{-78, 90, 11};
        // With t = (12, -34, 56) and r = (-78, 90, 11), the lift is -t.y / 2000, the strafe is
        // (-t.x, t.y, -t.z) / 2000 and the turn is (-r.y, -r.x) / 1000. The third rotation, 11,
        // has no effect. The different values and signs would reveal any swapped axis.
        expected.CamUpDn(34.0 / 2000);
        expected.CamStrafe(-12.0 / 2000, -34.0 / 2000, -56.0 / 2000);
        expected.CamRotate(-90.0 / 1000, 78.0 / 1000);
        Mis3D().fOn3DSensor(t, r);
        // The fields are compared bit for bit, so even a rounding difference or a changed sign of
        // zero fails. The handler must make the same camera calls, with the same divisions and in
        // an order that gives the same result as above.
        for (auto [got, want] : {std::pair{camera.ex, expected.ex}, {camera.ey, expected.ey}, {camera.ez, expected.ez},
                                 {camera.cx, expected.cx}, {camera.cz, expected.cz}, {camera.ay, expected.ay},
                                 {camera.a1x, expected.a1x}, {camera.a1z, expected.a1z}, {camera.aa, expected.aa},
                                 {camera.aax, expected.aax}, {camera.udaljenost, expected.udaljenost},
                                 {camera.Kutxz, expected.Kutxz}, {camera.Kutyz, expected.Kutyz}})
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want)) << int(kind);
    }
    // A press in the view claims it back; the window's end lets it go.
    Mis3D().fOn3DSensor = nullptr;
    // The handler was emptied above as if another window had let the device go; a press in the
    // view has to install it again without a new window being made.
    window.Panel1MouseDown(Qt::MiddleButton, {}, 5, 5, false);
    EXPECT_TRUE(Mis3D().fOn3DSensor);
    // Given a value so that its clearing can be seen. The device object outlives the window, so a
    // handler left in it would call into a window that no longer exists.
    Mis3D().fOnKeyUp = [](int) {};
    Command("Zatvori1")->trigger();
    ASSERT_FALSE(Window());
    EXPECT_FALSE(Mis3D().fOn3DSensor);
    EXPECT_FALSE(Mis3D().fOnKeyUp);
}

TEST_F(MainWindow, ArrowKeysMoveAndTurnTheViewByTheViewManagersSteps)
{
    Command("New1")->trigger();
    TForm2& window = *Window();
    CameraUnit::Tcamera& camera = window.Scene().Camera;
    // The steps reach the camera scaled: 400 becomes a strafe of 400 / 1000 = 0.4 and 30 becomes a
    // turn of 30 / 2 = 15, both negative for the left arrow.
    ViewSteps = {30, 400};
    camera.DoNulPos();
    CameraUnit::Tcamera expected = camera;
    expected.CanMove = true;
    expected.CamStrafe(-0.4, 0, 0);
    expected.CamRotate(-15, 0);
    expected.CanMove = false;
    QTest::keyClick(window.Panel1, Qt::Key_Left);
    QTest::keyClick(window.Panel1, Qt::Key_Left, Qt::ControlModifier);
    // The steps are global, so they go back to their defaults before the next test.
    ViewSteps = {};
    // Compared with a small float tolerance, unlike the bitwise check of the 3D mouse.
    for (auto [got, want] : {std::pair{camera.ex, expected.ex}, {camera.ez, expected.ez}, {camera.cx, expected.cx},
                             {camera.aa, expected.aa}, {camera.Kutxz, expected.Kutxz}})
        EXPECT_FLOAT_EQ(got, want);
}

TEST_F(MainWindow, EitherEnterKeyReturnsTheViewToItsZeroPosition)
{
    Command("New1")->trigger();
    TForm2& window = *Window();
    CameraUnit::Tcamera& camera = window.Scene().Camera;
    // A snapshot of the position and angle fields that can be compared as one value.
    const auto place = [&camera] {
        return std::array{camera.ex, camera.ey, camera.ez, camera.ay, camera.aa, camera.Kutxz, camera.Kutyz};
    };
    camera.DoNulPos();
    // Taken from DoNulPos itself, so the test holds whatever the zero position is for this room.
    const auto zero = place();
    // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter with
    // KeypadModifier, so a handler for one does not see the other.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> presses[] = {
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Enter, Qt::KeypadModifier},
        {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier},
    };
    for (const auto& [key, mods] : presses) {
        SCOPED_TRACE(int(key));
        camera.CamRotate(10, 20);
        camera.CamUpDn(0.3);
        // Without this the test could pass on a camera that had not moved at all.
        ASSERT_NE(place(), zero);
        QTest::keyClick(window.Panel1, key, mods);
        EXPECT_EQ(place(), zero);
    }
}

TEST_F(MainWindow, AnimationTimerTogglesAutoRotation)
{
    Command("New1")->trigger();
    TForm2& window = *Window();
    const float turn = window.Scene().Camera.aa;
    window.ToggleAnimationTimer();
    EXPECT_TRUE(window.AsyncTimer1->Enabled());
    // Waits for a tick in real time: a busy machine may take a while to deliver one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.Scene().Camera.aa != turn; }, 5000))
        << "the camera turns on each tick";
    window.ToggleAnimationTimer();
    EXPECT_FALSE(window.AsyncTimer1->Enabled());
}

TEST_F(MainWindow, DodatnoListsTheElementsScriptMenuAndAClickRunsTheEntry)
{
    Command("New1")->trigger();
    TElement* element = NewElement();
    ASSERT_TRUE(element);
    TForm2& window = *Window();
    QMenu* extra = window.PopupMenu1->findChild<QMenu*>("miDodatno");
    // The element exists but is not selected, so the submenu has nothing to list and hides.
    window.PopupMenu1Popup();
    EXPECT_FALSE(extra->menuAction()->isVisible()) << "no element, no entries";

    Scriptmenu(*element).NewMi("Ispis", "ispis.kps");
    // An entry without a script: it is listed like the others, but clicking it must not call
    // RunScript.
    Scriptmenu(*element).NewMi("Prazno", "");
    Holder().Selekcija()->SelectOne(element, nullptr);
    std::vector<std::pair<TElement*, std::string>> runs;
    ModelServices().RunScript = [&runs](TElement& e, const std::string& script) { runs.emplace_back(&e, script); };
    // Opened twice on purpose: entries added without clearing the old ones would give four actions
    // instead of two.
    window.PopupMenu1Popup();
    window.PopupMenu1Popup();
    ASSERT_TRUE(extra->menuAction()->isVisible());
    ASSERT_EQ(extra->actions().size(), 2) << "built anew each time the menu opens";
    EXPECT_EQ(extra->actions()[0]->text(), "Ispis");
    extra->actions()[0]->trigger();
    extra->actions()[1]->trigger();
    ModelServices().RunScript = nullptr;
    // Two clicks but one run, because the second entry has no script to pass on.
    EXPECT_EQ(runs, (std::vector<std::pair<TElement*, std::string>>{{element, "ispis.kps"}}));
}

TEST_F(MainWindow, TheElementEditorOpensFromTheMenuAndByADoubleClick)
{
    Command("New1")->trigger();
    TElement* element = NewElement();
    ASSERT_TRUE(element);
    TForm2& window = *Window();
    Holder().Selekcija()->SelectOne(element, nullptr);
    QAction* edit = window.PopupMenu1->findChild<QAction*>("miEdit");
    window.PopupMenu1Popup();
    EXPECT_FALSE(edit->isEnabled()) << "no editor registered";

    std::vector<TElement*> edited;
    bool fail = false;
    // The call is recorded before the throw, so edited grows even when the editor fails. That lets
    // the test tell an editor that failed from one that was not called.
    ElementEditor() = [&](TElement& e) {
        edited.push_back(&e);
        CurrentRenderSurface = nullptr;  // the editor's own view while it runs
        if (fail)
            throw std::runtime_error("broken");
    };
    int changes = 0;
    window.ONChangeNotify = [&changes] { ++changes; };
    window.PopupMenu1Popup();
    ASSERT_TRUE(edit->isEnabled());
    edit->trigger();
    EXPECT_EQ(edited, std::vector<TElement*>{element});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(CurrentRenderSurface, &window) << "the window is the current view again";

    // A failing editor ends the command quietly.
    fail = true;
    window.EditElement(element);
    EXPECT_EQ(edited.size(), 2u);
    // Still 1: an edit that ended in an exception is not announced as a change, although the
    // render surface is restored all the same.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(CurrentRenderSurface, &window);
    fail = false;

    // A double click edits the element under it; on the empty floor nothing.
    int x = 0, y = 0;
    ASSERT_TRUE(FindOnScreen(element, x, y));
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(x, y), QPointF(x, y), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window.Panel1, &twice);
    EXPECT_EQ(edited.size(), 3u);
    // FormDblClick takes no position and works from the press before it, so a press in the bottom
    // left corner, over empty floor, must come first.
    window.Panel1MouseDown(Qt::LeftButton, {}, 2, window.Panel1->height() - 2, false);
    window.FormDblClick();
    EXPECT_EQ(edited.size(), 3u);
    ElementEditor() = nullptr;
}

TEST_F(MainWindow, PicturesOfTheViewsComeAtTheSizeAsked)
{
    // Pictures are drawn off screen, as the program registers it at start-up.
    RegisterOffscreenPictures();
    Command("New1")->trigger();
    ASSERT_TRUE(NewElement());
    TForm2& window = *Window();
    if (!window.Panel1->GetIsRenderingContextAvailable())
        GTEST_SKIP() << "no OpenGL";
    const QImage print = window.getPrintImage(300, 200);
    ASSERT_EQ(print.size(), QSize(300, 200));
    // Without a material catalogue the room and the cabinet show in greys.
    QSet<QRgb> shades;
    for (int row = 0; row < print.height(); ++row)
        for (int column = 0; column < print.width(); ++column)
            shades.insert(print.pixel(column, row));
    EXPECT_GE(shades.size(), 3) << "the room and the cabinet are drawn";
    EXPECT_TRUE(SaveScreenshot(print, "projview_print_300x200.png"));
    EXPECT_EQ(window.GetFrameBuffer().size(), QSize(window.getWidth(), window.getHeight()));

    window.SetDimensions(400, 300);
    QApplication::processEvents();
    // The widget comes out 4 larger each way than the size asked for: 400 + 4 by 300 + 4. Events
    // are processed first so that the resize has taken effect.
    EXPECT_EQ(window.widget()->size(), QSize(404, 304));
    // These hooks are global, so they are emptied for the tests that follow.
    SceneToolWindows().NewPictureTarget = nullptr;
    SceneToolWindows().NewImagePrinter = nullptr;
}

TEST_F(MainWindow, BuiltInSinksAndAppliancesAreReplacedOrRemovedFromTheContextMenu)
{
    // The settings are global: they are set aside here, replaced by fresh ones and put back at the
    // end.
    std::unique_ptr<TKastroSettings> saved = std::move(WConfig);
    WConfig = std::make_unique<TKastroSettings>("", "");
    WConfig->ReadIniFile();
    // Just appliance model 3 may be exchanged, which is why the hob gets an entry and model 7 does
    // not.
    WConfig->DozvoljenaZamjenaAparata = "3";
    Command("New1")->trigger();
    TElement* element = NewElement();
    ASSERT_TRUE(element);
    // Builds a child inside the element. Just model 5 gets a code, so the captions can be checked
    // both with and without one.
    const auto part = [element](TTipElementa kind, int model, const char* name) {
        auto* child = new TElement(element);
        child->TipElementa = kind;
        child->SetVrsta(model);
        child->SetNaziv(name);
        child->SetCleanSifra(model == 5 ? "S-5" : "");
        return child;
    };
    TElement* sink = part(Esudoper, 5, "Sudoper");
    sink->AddNewVar("WTH=1");
    // A position away from 0, to show later that a replacement keeps the old place.
    sink->SetXPos(120);
    TElement* hob = part(CAparat, 3, "Ploca");
    part(CAparat, 7, "Hladnjak");  // a kind the settings do not offer
    Holder().Selekcija()->SelectOne(element, nullptr);
    TForm2& window = *Window();
    window.PopupMenu1Popup();
    const auto captions = [&window](const char* name) {
        std::string text;
        for (QAction* action : window.PopupMenu1->findChild<QMenu*>(name)->actions())
            text += (action->isSeparator() ? std::string("-") : action->text().toStdString()) + ";";
        return text;
    };
    // Sinks come first, then a separator, then appliances, so action 0 is the sink and action 2
    // the hob. The code follows the name where there is one.
    EXPECT_EQ(captions("miZamjeni"), "Sudoper, S-5;-;Ploca;");
    EXPECT_EQ(captions("Ukloni1"), "Sudoper, S-5;-;Ploca;");

    std::vector<TLibraryPickRequest> asked;
    TTipElementa offeredKind = CAparat;
    int offeredModel = 4;
    // The kind and model offered are captured by reference, so the test changes what the library
    // returns without installing a new picker.
    LibraryElementPicker() = [&](const TLibraryPickRequest& request) {
        asked.push_back(request);
        auto chosen = std::make_unique<TElement>();
        chosen->TipElementa = offeredKind;
        chosen->SetVrsta(offeredModel);
        chosen->SetNaziv("Novi");
        return chosen;
    };
    // An appliance of another kind is refused and nothing changes.
    window.PopupMenu1->findChild<QMenu*>("miZamjeni")->actions()[2]->trigger();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].AllowedModels, "3");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Element nije " + (GetApplianceName(3).empty() ? "aparat" : GetApplianceName(3)) + " !!!");
    EXPECT_EQ(hob->Naziv(), "Ploca");

    // A sink takes the chosen one's content where it stands, still fitted from above.
    offeredKind = Esudoper;
    offeredModel = 9;
    window.PopupMenu1->findChild<QMenu*>("miZamjeni")->actions()[0]->trigger();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].ElementKind, int(Esudoper));
    EXPECT_EQ(asked[1].AllowedModels, "5");
    // The same object stays at the same index: the replacement copies content into the sink
    // instead of swapping the element, so pointers to it remain good.
    EXPECT_EQ(element->ElmList().IndexOf(sink), 0);
    EXPECT_EQ(sink->Naziv(), "Novi");
    // Model 9 is taken although the request named 5: for a sink the model that comes back may
    // differ, unlike for the appliance above.
    EXPECT_EQ(sink->Vrsta(), 9);
    EXPECT_EQ(sink->XPos(), 120);
    std::string wth;
    bool found = false;
    sink->Varijable().GetVarValueAsString("WTH", wth, found);
    // The chosen element had no WTH, so the 1 can only come from the old sink.
    EXPECT_EQ(wth, "1");

    // Removing takes the appliance out of the element.
    const int children = element->ElmList().Count();
    window.PopupMenu1->findChild<QMenu*>("Ukloni1")->actions()[2]->trigger();
    EXPECT_EQ(element->ElmList().Count(), children - 1);
    // hob serves just as an address to search for here and is not read, since removal may have
    // destroyed the element.
    EXPECT_EQ(element->ElmList().IndexOf(hob), -1);

    LibraryElementPicker() = nullptr;
    RecalcList.WaitFor();
    WConfig = std::move(saved);
}

// Reads from the library folders as the test says, switching formulas off as the
// project readers do.
class ScriptedReader : public IElementReader {
public:
    std::unique_ptr<TElement> LoadElementFile(const std::string& fileName, const std::string& folder,
                                              int mode) override
    {
        // Name, folder and mode are joined into one string, so a single comparison at the end
        // covers every load and its order.
        calls.push_back(fileName + "|" + folder + "|" + std::to_string(mode));
        // Switched off even when the load then fails, so the window has to switch formulas back on
        // in both cases.
        RecalcEnabled = false;
        if (fileName.find("Broken") != std::string::npos)
            return nullptr;
        return std::make_unique<TElement>();
    }
    std::unique_ptr<TElement> LoadElementFromStream(std::string_view) override { return nullptr; }
    std::vector<std::string> calls;
};

TEST_F(MainWindow, LibrarySubmenusMirrorTheFoldersAndLoadTheirEntries)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(folder) / "program";
    // The top folders' own files are not listed.
    for (const char* file : {"ELMsav/K/Broken.e3d", "ELMsav/K/Sub/Good.E3D", "ELMsav/K/notes.txt", "ELMsav/Top.e3d",
                             "Modeli/Hob.3d1", "Modeli/User/Oven.3d1"}) {
        fs::create_directories((root / file).parent_path());
        // Any content will do: the menus go by file names and the reader is replaced, so nothing
        // parses these files.
        std::ofstream(root / file) << "x";
    }
    const std::string savedLibrary = ElementLibFolder, savedModels = ModelFolder;
    ElementLibFolder = (root / "ELMsav").string() + "/";
    ModelFolder = (root / "Modeli").string() + "/";
    IElementReader* savedReader = ElementReader();
    ScriptedReader reader;
    SetElementReader(&reader);

    Command("New1")->trigger();
    TForm2& window = *Window();
    window.PopupMenu1Popup();
    window.PopupMenu1Popup();
    auto* elements = window.PopupMenu1->findChild<QMenu*>("miLoadElmMenu");
    auto* models = window.PopupMenu1->findChild<QMenu*>("miLoadAparatMenu");
    // An opening bracket after a caption marks a submenu, so "Sub[;Broken;" is one subfolder
    // followed by one file.
    const auto captions = [](QMenu* menu) {
        std::string text;
        for (QAction* action : menu->actions())
            text += action->text().toStdString() + (action->menu() ? "[" : "") + ";";
        return text;
    };
    EXPECT_EQ(captions(elements), "K[;") << "built once";
    QMenu* folderK = elements->actions()[0]->menu();
    ASSERT_TRUE(folderK);
    EXPECT_EQ(captions(folderK), "Sub[;Broken;") << "subfolders first, no other files";
    QMenu* sub = folderK->actions()[0]->menu();
    ASSERT_TRUE(sub);
    // The upper-case extension of Good.E3D is recognised too, and extensions are left out of
    // captions.
    EXPECT_EQ(captions(sub), "Good;");
    EXPECT_EQ(captions(models), "User[;");

    // A file that cannot be read adds nothing and leaves formulas on.
    const std::size_t count = Holder().Elements().size();
    folderK->actions()[1]->trigger();
    EXPECT_TRUE(RecalcEnabled);
    EXPECT_EQ(Holder().Elements().size(), count);
    sub->actions()[0]->trigger();
    EXPECT_TRUE(RecalcEnabled);
    EXPECT_EQ(Holder().Elements().size(), count + 1) << "handed to the main window";

    // An appliance model from a subfolder is imported under its folder's name.
    models->actions()[0]->menu()->actions()[0]->trigger();
    EXPECT_TRUE(RecalcEnabled);
    ASSERT_EQ(Holder().Elements().size(), count + 2);
    // The reader returned an empty element, so this name can only come from the file name, without
    // its extension.
    EXPECT_EQ(Holder().Elements().back()->Naziv(), "Oven");
    const std::string library = ToNativeSeparators(ElementLibFolder);
    // Elements are asked for by full path with mode 0, appliance models by bare file name, a
    // folder relative to ModelFolder with a backslash, and mode 1.
    EXPECT_EQ(reader.calls, (std::vector<std::string>{library + "K/Broken.e3d|" + library + "K/|0",
                                                      library + "K/Sub/Good.E3D|" + library + "K/Sub/|0",
                                                      "Oven.3d1|User\\|1"}));

    RecalcList.WaitFor();
    // The reader is a local, so the global pointer must stop referring to it before the test ends.
    SetElementReader(savedReader);
    ElementLibFolder = savedLibrary;
    ModelFolder = savedModels;
}


// The side panel's wall picker, made as the program's start-up makes it.
// The room is drawn whatever the view switches earlier tests left.
struct WallPickerRegistered {
    WallPickerRegistered()
    {
        // The old switches are already stored at this point, because member initialisers run
        // before the constructor's body.
        SceneDrawSwitches() = {};
        MainWindowTools().WallPanel = [] { return std::make_unique<TWallHandler>(); };
    }
    ~WallPickerRegistered()
    {
        MainWindowTools().WallPanel = nullptr;
        SceneDrawSwitches() = saved;
    }
    // Initialised where it is declared, so it holds the switches as they were before the
    // constructor resets them.
    const TSceneDrawSwitches saved = SceneDrawSwitches();
};
// The order of the bases matters: the picker is registered before the main window fixture is
// constructed and unregistered after it is destroyed.
class MainWindowWithWallPicker : public WallPickerRegistered, public MainWindow {};

// A click that picks a wall of the room in the project view makes it the chosen wall,
// and the wall picker marks it; a wall chosen in the picker is highlighted in the room.
TEST_F(MainWindowWithWallPicker, AWallPickedInTheViewOrInThePickerIsMarkedInTheOther)
{
    Command("New1")->trigger();
    QApplication::processEvents();
    auto* picker = form->findChild<TWallHandler*>();
    ASSERT_TRUE(picker);
    TForm2& window = *Window();
    int picked = -1, x = 0, y = 0;
    // Looks for the first wall that can be hit on screen and is not already the active one, since
    // clicking the active wall would change nothing. The plane index is the wall code less
    // kFirstWallCode.
    for (int i = 0; i < kFreePlacementWall - kFirstWallCode && picked < 0; ++i)
        if (kFirstWallCode + i != ActiveWall && FindOnScreen(&window.Scene().Soba.Plane(i), x, y))
            picked = i;
    ASSERT_GE(picked, 0) << "a wall of the room in the view";
    QTest::mouseClick(window.Panel1, Qt::LeftButton, {}, QPoint(x, y));
    EXPECT_EQ(ActiveWall, kFirstWallCode + picked);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(picker->Shape(i)->Brush(), i == picked ? QColor(Qt::red) : QColor(Qt::white)) << "target " << i;

    // The next wall, wrapping from 7 to 0, so it differs from the picked one and the old mark has
    // to move.
    const int chosen = (picked + 1) % 8;
    QTest::mouseClick(picker->Shape(chosen), Qt::LeftButton);
    EXPECT_EQ(ActiveWall, kFirstWallCode + chosen);
    // Checks all eight walls, so the wall picked earlier must also have lost its highlight.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(window.Scene().Soba.Plane(i).Selected(), i == chosen) << "room wall " << i;
}

} // namespace
} // namespace kastro
