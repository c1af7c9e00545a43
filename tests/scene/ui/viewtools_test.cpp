// The view tools of the main window on a project of five cabinets: the visibility
// tool, the align palette, the step window, the view manager and the camera toolbar,
// each opened offscreen, checked by object name and photographed.
#include "scene/ui/aligntool.h"
#include "scene/ui/cameratoolbar.h"
#include "scene/ui/gridstep.h"
#include "scene/ui/viewmanager.h"
#include "scene/ui/visibilitytool.h"

#include "model/element.h"
#include "model/holder.h"
#include "model/selection.h"
#include "render/camera.h"
#include "render/renderingobject.h"
#include "scene/camera.h"
#include "scene/camerasetups.h"
#include "scene/messagemanager.h"
#include "model/activeproject.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kastro {
namespace {

// The view command interface of a render surface, writing down what it is asked.
class RecordingSurface : public IRenderCommandInterface {
public:
    void Move(float x, float y) override { Note("Move", x, y); }
    void Rotate(float x, float y) override { Note("Rotate", x, y); }
    void Zoom(float v) override { Note("Zoom", v, 0); }
    void CameraNullPos() override { calls.push_back("CameraNullPos"); }
    void CameraNewTarget(void*) override {}
    void CameraResetTarget() override {}
    // Counted apart from calls, so a test can compare the list of view commands exactly without
    // redraws mixed in.
    void ReDrawSurface() override { ++redraws; }
    int getWidth() override { return 800; }
    int getHeight() override { return 600; }
    void MakeNewView(bool start) override { calls.push_back(start ? "MakeNewView 1" : "MakeNewView 0"); }

    std::vector<std::string> calls;
    int redraws = 0;

private:
    void Note(const char* name, float a, float b)
    {
        // Numbers are written in their short form, so -1.25 stays "-1.25" and 90 has no decimals.
        // The expected strings in the tests depend on this.
        calls.push_back(QString("%1 %2 %3").arg(name).arg(double(a)).arg(double(b)).toStdString());
    }
};

// A project of five cabinets side by side, its selection the current one, and a
// view whose redraws are counted.
class ViewTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 5; ++i) {
            auto* cabinet = new TElement(nullptr);
            // The second value grows by 100 per cabinet, so cabinets 1 and 3 start out at
            // different heights and aligning them has a visible effect.
            cabinet->Initialize(700.0 * i, 100.0 * i, 0, 720, 600, 560, 18);
            holder.DodajElement(cabinet, true);
        }
        // These three globals point into the fixture, so they are valid from here until TearDown()
        // clears them.
        CurrentSelection = holder.Selekcija();
        CurrentRedraw = [this](void*) { ++redraws; };
        CurrentRenderSurface = &surface;
    }
    void TearDown() override
    {
        // Cleared while the holder and the surface still exist, because the fixture's members are
        // destroyed after this and the globals would otherwise dangle.
        CurrentSelection = nullptr;
        CurrentRedraw = nullptr;
        CurrentRenderSurface = nullptr;
    }
    TElement& Cabinet(int i) { return *holder.Elements()[std::size_t(i)]; }
    // A snapshot in project order, so a whole state can be compared in one check or kept for
    // later.
    std::vector<bool> Visibility()
    {
        std::vector<bool> shown;
        for (TElement* cabinet : holder.Elements())
            shown.push_back(cabinet->Visible());
        return shown;
    }

    TElementHolder holder{nullptr};
    RecordingSurface surface;
    int redraws = 0;
};

TEST_F(ViewTools, TheVisibilityToolShowsOnlyTheSelectionAndSwapsBack)
{
    TVisibiltiToolForm tool;
    int changes = 0;
    tool.FonChange = [&] { ++changes; };
    auto* only = tool.findChild<QToolButton*>("SamoOdabrane");
    auto* swap = tool.findChild<QToolButton*>("ZamijeniVidljive");
    ASSERT_TRUE(only && swap);
    EXPECT_FALSE(swap->isEnabled()) << "no project";
    // A click on a disabled button is ignored by Qt, so without a project there is neither a swap
    // nor a report.
    swap->click();
    EXPECT_EQ(changes, 0);
    tool.SetElmList(&holder);
    EXPECT_TRUE(swap->isEnabled());
    EXPECT_FALSE(only->isEnabled()) << "nothing selected";
    holder.Selekcija()->SelectOne(&Cabinet(2), nullptr);
    // The selection was changed behind the tool's back, so it is asked to look again before the
    // button is expected to be enabled.
    tool.UpdateButtons();
    ASSERT_TRUE(only->isEnabled());
    tool.resize(tool.sizeHint());
    EXPECT_TRUE(SaveScreenshot(tool, "visibilitytool.png"));
    only->click();
    EXPECT_EQ(Visibility(), (std::vector<bool>{false, false, true, false, false}));
    // Another cabinet hidden by hand, then the swap twice.
    holder.Selekcija()->SelectOne(&Cabinet(0), nullptr);
    // Cabinet 0 joins cabinet 2, which gives shown, hidden, shown, hidden, hidden. The swap turns
    // each one round, and a second swap must restore exactly this state.
    tool.findChild<QToolButton*>("PokaziOdabrane")->click();
    const std::vector<bool> before = Visibility();
    swap->click();
    EXPECT_EQ(Visibility(), (std::vector<bool>{false, true, false, true, true}));
    swap->click();
    EXPECT_EQ(Visibility(), before);
    // Cabinet 0 is still the selected one, so it is the one that disappears.
    tool.findChild<QToolButton*>("SakrijOdabrane")->click();
    EXPECT_FALSE(Cabinet(0).Visible());
    tool.findChild<QToolButton*>("PokaziSve")->click();
    EXPECT_EQ(Visibility(), std::vector<bool>(5, true));
    // Six clicks had an effect: only selected, show selected, two swaps, hide selected and show
    // all. The ignored click at the start is not among them.
    EXPECT_EQ(changes, 6);
}

TEST_F(ViewTools, TheAlignButtonsSitInTheirRowsAndAlignTheSelection)
{
    TAlignTool tool;
    EXPECT_EQ(tool.x(), 325);
    EXPECT_TRUE(tool.windowFlags() & Qt::WindowStaysOnTopHint);
    auto* grid = static_cast<QGridLayout*>(tool.layout());
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 6; ++column) {
            // The table gives the code for each place, and the button's object name is built from
            // that code. Table, name and grid position therefore have to change together.
            const int code = TAlignTool::kRows[row][column];
            auto* button = tool.findChild<QToolButton*>(QString("Align%1").arg(code));
            ASSERT_TRUE(button) << code;
            int r, c, rs, cs;
            // The spans are not checked, but getItemPosition() fills all four values and needs
            // somewhere to put them.
            grid->getItemPosition(grid->indexOf(button), &r, &c, &rs, &cs);
            EXPECT_EQ(r, row) << code;
            EXPECT_EQ(c, column) << code;
            EXPECT_EQ(button->isEnabled(), code < 1301) << code;
        }
    tool.DoShowForm();
    EXPECT_TRUE(SaveScreenshot(tool, "aligntool.png"));
    // The order matters: cabinet 1 is selected first and serves as the reference, so it keeps its
    // place and cabinet 3 takes over its YPos.
    holder.Selekcija()->SelectOne(&Cabinet(1), nullptr);
    holder.Selekcija()->AddToList(&Cabinet(3), nullptr);
    tool.findChild<QToolButton*>("Align1100")->click();
    EXPECT_EQ(tool.Exefunc, 1100);
    EXPECT_EQ(Cabinet(3).YPos(), Cabinet(1).YPos()) << "the bottoms line up with the first";
    EXPECT_EQ(redraws, 1);
    // The button for this code is disabled, yet calling Execute() directly still records the code
    // and asks for a redraw.
    tool.Execute(1301);
    EXPECT_EQ(tool.Exefunc, 1301);
    EXPECT_EQ(redraws, 2);
}

// Runs on the step window once it is shown.
void WhenStepWindowShows(std::function<void(TForm9&)> act)
{
    // Queued before the window exists. GetSnap() then blocks in the window's own event loop, and
    // that loop runs this call. The action is copied into the lambda because this function has
    // returned by then.
    QTimer::singleShot(0, [act] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<TForm9*>(widget); form && form->isVisible())
                return act(*form);
        ADD_FAILURE() << "no step window";
    });
}

void PressKeypad(QWidget* target, int key)
{
    // The modifier marks the key as coming from the keypad. The event goes straight to the given
    // widget, so the test does not depend on which window has the focus offscreen.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeypadModifier);
    QApplication::sendEvent(target, &press);
}

TEST_F(ViewTools, TheStepWindowStepsByTheKeypadAndGivesZeroWhenCancelled)
{
    WhenStepWindowShows([](TForm9& form) {
        EXPECT_EQ(form.windowTitle(), "Odredi udaljenost");
        EXPECT_EQ(form.SpinEdit1->value(), 50);
        // The keys go to the line edit inside the spin box, which is where the focus sits while
        // typing.
        QWidget* focus = form.SpinEdit1->findChild<QLineEdit*>();
        PressKeypad(focus, Qt::Key_Plus);
        PressKeypad(focus, Qt::Key_Plus);
        // The same key sent to the button: the keypad must step the value from there too. Together
        // the keys give 50 + 1 + 1 - 1 = 51.
        PressKeypad(form.findChild<QPushButton*>("Button1"), Qt::Key_Minus);
        EXPECT_TRUE(SaveScreenshot(form, "stepwindow.png"));
        form.findChild<QPushButton*>("Button1")->click();
    });
    EXPECT_EQ(TForm9::GetSnap(nullptr, 50), 51);
    WhenStepWindowShows([](TForm9& form) { form.findChild<QPushButton*>("Button2")->click(); });
    // Zero means cancelled. The starting value of 80 must not come back, or the caller could not
    // tell the two outcomes apart.
    EXPECT_EQ(TForm9::GetSnap(nullptr, 80), 0);
}

TEST_F(ViewTools, TheViewManagerTurnsTheProjectCameraAndTheSurface)
{
    CameraUnit::Tcamera camera;
    TViewManager manager;
    manager.ProjectCamera = [&] { return &camera; };
    EXPECT_EQ(manager.RotationStep(), 5);
    EXPECT_EQ(manager.MoveStep(), 250);
    manager.resize(manager.sizeHint());
    EXPECT_TRUE(SaveScreenshot(manager, "viewmanager.png"));
    // Each row pairs a command code with the call the surface must receive and the movement the
    // project camera must make. The camera takes scaled steps: 5 across becomes 2.5, 5 up or down
    // becomes 0.5 and a move of 250 becomes 0.25. Codes 7 and 8 have no row.
    const struct {
        int code;
        const char* surface;
        void (*reference)(CameraUnit::Tcamera&);
    } cases[] = {
        {0, "Rotate 0 -90", [](CameraUnit::Tcamera& c) { c.CamRotate(-45, 0); }},
        {1, "Rotate 0 -5", [](CameraUnit::Tcamera& c) { c.CamRotate(-2.5, 0); }},
        {2, "Rotate 0 5", [](CameraUnit::Tcamera& c) { c.CamRotate(2.5, 0); }},
        {3, "Rotate 0 90", [](CameraUnit::Tcamera& c) { c.CamRotate(45, 0); }},
        {4, "CameraNullPos", [](CameraUnit::Tcamera& c) { c.DoNulPos(); }},
        {5, "Zoom -1.25 0", [](CameraUnit::Tcamera& c) { c.CamStrafe(0, 0, -0.25); }},
        {6, "Zoom 1.25 0", [](CameraUnit::Tcamera& c) { c.CamStrafe(0, 0, 0.25); }},
        {9, "Rotate 5 0", [](CameraUnit::Tcamera& c) { c.CamRotate(0, 0.5); }},
        {10, "Rotate -5 0", [](CameraUnit::Tcamera& c) { c.CamRotate(0, -0.5); }},
        {11, "Move 0 250", [](CameraUnit::Tcamera& c) { c.CamUpDn(-0.25); }},
        {12, "Move 0 -250", [](CameraUnit::Tcamera& c) { c.CamUpDn(0.25); }},
        {13, "Move 250 0", [](CameraUnit::Tcamera& c) { c.CamStrafe(0.25, 0, 0); }},
        {14, "Move -250 0", [](CameraUnit::Tcamera& c) { c.CamStrafe(-0.25, 0, 0); }},
    };
    for (const auto& c : cases) {
        camera = CameraUnit::Tcamera();
        // Turns the camera away from its starting pose, so that going back to the null position is
        // a real change and not an accident of the start values.
        camera.CamRotate(10, 3);
        CameraUnit::Tcamera expected = camera;
        // The reference movement is made on a copy with CanMove switched on. The manager works on
        // the real camera, which must have CanMove off again afterwards.
        expected.CanMove = true;
        c.reference(expected);
        surface.calls.clear();
        manager.Execute(c.code);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(surface.calls, std::vector<std::string>{c.surface});
        EXPECT_FALSE(camera.CanMove);
        EXPECT_EQ(camera.aa, expected.aa);
        EXPECT_EQ(camera.aax, expected.aax);
        EXPECT_EQ(camera.az, expected.az);
        EXPECT_EQ(camera.ay, expected.ay);
        EXPECT_EQ(camera.a1x, expected.a1x);
        EXPECT_EQ(manager.dotag, c.code);
    }
    // One redraw for each of the 13 rows. The next step compares with the same number.
    EXPECT_EQ(redraws, 13);
    // "u lijevo" is a button; with no project window only the surface turns.
    manager.ProjectCamera = [] { return static_cast<CameraUnit::Tcamera*>(nullptr); };
    surface.calls.clear();
    manager.findChild<QToolButton*>("ULijevo")->click();
    EXPECT_EQ(surface.calls, std::vector<std::string>{"Rotate 0 -5"});
    EXPECT_EQ(redraws, 13);
    // Steering: the camera kind and the program's default follow the buttons.
    manager.ProjectCamera = [&] { return &camera; };
    manager.findChild<QToolButton*>("Kamera")->click();
    EXPECT_EQ(camera.CamType, 0);
    EXPECT_EQ(DefaultCameraType, 0);
    manager.findChild<QToolButton*>("Prostor")->click();
    EXPECT_EQ(camera.CamType, 1);
    EXPECT_EQ(DefaultCameraType, 1);
    // The views' arrow keys step by the values of the step fields.
    EXPECT_EQ(ViewSteps.Rotation, 5);
    EXPECT_EQ(ViewSteps.Move, 250);
    QWidget* dropDown = nullptr;
    // The drop-down is a window of its own and not found among the manager's children. The check
    // for "RotStep" tells it from another window with the same object name.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "DropDown" && top->findChild<QSpinBox*>("RotStep"))
            dropDown = top;
    ASSERT_TRUE(dropDown);
    dropDown->findChild<QSpinBox*>("RotStep")->setValue(30);
    dropDown->findChild<QSpinBox*>("PomakStep")->setValue(400);
    EXPECT_EQ(ViewSteps.Rotation, 30);
    EXPECT_EQ(ViewSteps.Move, 400);
    // ViewSteps is shared by the program, so the defaults are put back for the tests that follow.
    ViewSteps = {};
}

TEST_F(ViewTools, ViewPicturesAreNumberedFrom1000)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kastro_viewman_pictures";
    // Pictures left by an earlier run would satisfy the checks below, so the folder starts out
    // empty.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    TViewManager manager;
    CameraUnit::Tcamera camera;
    manager.ProjectCamera = [&] { return &camera; };
    // A small picture of known size replaces the real view. The 40 by 30 is what the loaded files
    // are compared with.
    manager.ProjectSnapshot = [] {
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(QColor(200, 40, 40));
        return picture;
    };
    manager.SetExpanded(true);
    ASSERT_TRUE(manager.Expanded());
    QWidget* dropDown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "DropDown")
            dropDown = widget;
    ASSERT_TRUE(dropDown && dropDown->isVisible());
    EXPECT_EQ(dropDown->pos(), manager.mapToGlobal(QPoint(-13, manager.height())));
    EXPECT_TRUE(SaveScreenshot(*dropDown, "viewmanager-dropdown.png"));
    // "ime..." through its dialog.
    const std::string kitchen = (folder / "kuhinja.jpg").string();
    // The file dialog blocks in its own event loop, so the answer is queued before the click that
    // opens it.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->objectName() == "SavePictureDialog") {
                dialog->selectFile(QString::fromStdString(kitchen));
                // accept() is protected in QFileDialog, but as a slot it can still be invoked by
                // name.
                return void(QMetaObject::invokeMethod(dialog, "accept"));
            }
        ADD_FAILURE() << "no save dialog";
    });
    dropDown->findChild<QToolButton*>("Ime")->click();
    // Folder and extension are cut off the chosen name, and the numbering starts at 1000 without a
    // picture being saved yet.
    EXPECT_EQ(manager.stem, "kuhinja");
    EXPECT_EQ(manager.piccount, 1000);
    dropDown->findChild<QToolButton*>("Sada")->click();
    // "stalno" saves after every command.
    dropDown->findChild<QToolButton*>("Stalno")->setChecked(true);
    // An ordinary view command with "stalno" down. "Sada" wrote number 1000, so this one must
    // write 1001.
    manager.Execute(2);
    for (const char* name : {"kuhinja1000.jpg", "kuhinja1001.jpg"}) {
        QImage back;
        EXPECT_TRUE(back.load(QString::fromStdString((folder / name).string()))) << name;
        EXPECT_EQ(back.size(), QSize(40, 30));
    }
    // A new name starts the numbering at 1000 again. For .png the number moves on to 1001 but no
    // file appears.
    manager.SetPictureFile((folder / "kuhinja.png").string());
    manager.SavePicture();
    EXPECT_EQ(manager.piccount, 1001);
    EXPECT_FALSE(std::filesystem::exists(folder / "kuhinja1000.png"));
    manager.SetPictureFile((folder / "plan.BMP").string());
    manager.SavePicture();
    // The capital extension is recognised and kept as typed in the file's name, and the number is
    // back at 1000 for the new stem.
    EXPECT_TRUE(QImage(QString::fromStdString((folder / "plan1000.BMP").string())).width() == 40);
    dropDown->findChild<QToolButton*>("Zatvori")->click();
    EXPECT_FALSE(dropDown->isVisible());
    std::filesystem::remove_all(folder);
}

TEST_F(ViewTools, TheCameraToolbarChoosesViewsOfTheActiveSurface)
{
    TdummyCube target;
    TGLCamera camera;
    // The views work with this camera and the camera looks at the target, so both are declared
    // first and outlive the list and the toolbar.
    camera.SetTargetObject(&target);
    TViewSetupList views;
    views.MakeBasicVieWs(&camera);
    TCameraToolbarForm toolbar;
    EXPECT_EQ(CameraToolbarForm, &toolbar);
    auto* front = toolbar.findChild<QToolButton*>("Nacrt");
    ASSERT_TRUE(front);
    EXPECT_FALSE(front->isEnabled()) << "no views yet";
    // The four-view button needs a render surface but no list of views, so it is enabled before
    // SetViewSetups().
    EXPECT_TRUE(toolbar.Quad->isEnabled());
    toolbar.SetViewSetups(&views);
    ASSERT_EQ(toolbar.Pogledi->count(), 4);
    EXPECT_EQ(toolbar.Pogledi->itemText(1), "Tlocrt");
    EXPECT_EQ(toolbar.Pogledi->currentIndex(), 0);
    EXPECT_TRUE(toolbar.Add->isEnabled()) << "3D view";
    EXPECT_FALSE(toolbar.Delete->isEnabled());
    toolbar.resize(toolbar.sizeHint());
    EXPECT_TRUE(SaveScreenshot(toolbar, "cameratoolbar.png"));
    front->click();
    // The basic views include the 3D view at 0, "Tlocrt" at 1 and the front view at 2. The list,
    // the combo box and the surface have to agree after one click.
    EXPECT_EQ(views.ItemIndex(), 2);
    EXPECT_EQ(toolbar.Pogledi->currentIndex(), 2);
    EXPECT_EQ(surface.redraws, 1);
    EXPECT_FALSE(toolbar.Add->isEnabled()) << "front view";
    int quads = 0;
    // The callback counts into a local, so the returned number is kept and used to unsubscribe
    // right after the click.
    const int id = GetMessageManager().Subscribe(TSceneMessageKind::QuadView, [&](const void*, const TSceneMessage&) { ++quads; });
    toolbar.Quad->click();
    GetMessageManager().Unsubscribe(TSceneMessageKind::QuadView, id);
    EXPECT_EQ(quads, 1);
    // A custom view the surface made: listed, active, and the only kind deleted.
    toolbar.findChild<QToolButton*>("Tlocrt")->click();
    // Put down first so that the click lifts it again, which asks the surface with false instead
    // of true.
    toolbar.Add->setChecked(true);
    toolbar.Add->click();
    EXPECT_EQ(surface.calls.back(), "MakeNewView 0");
    auto* custom = new TViewSetup(vtCustom, "Moj pogled");
    custom->SetCamera(&camera);
    views.Add(custom);
    // The view is already in the list. This call makes it the active one, shows its name in the
    // combo box and lifts the Add button.
    toolbar.AddNewSetup(custom);
    EXPECT_EQ(views.ActiveView(), custom);
    EXPECT_EQ(toolbar.Pogledi->currentText(), "Moj pogled");
    EXPECT_FALSE(toolbar.Add->isChecked());
    ASSERT_TRUE(toolbar.Delete->isEnabled());
    toolbar.DeleteActiveView();
    EXPECT_EQ(views.Count(), 4);
    EXPECT_EQ(toolbar.Pogledi->count(), 4);
    // After the deletion the combo box must point at the same view as the list, which has chosen
    // another active one.
    EXPECT_EQ(toolbar.Pogledi->currentIndex(), views.ItemIndex());
    // Without a registered surface nothing is chosen.
    CurrentRenderSurface = nullptr;
    toolbar.UpdateEnabled();
    EXPECT_FALSE(front->isEnabled());
    EXPECT_FALSE(toolbar.Quad->isEnabled());
    // Called directly, past the disabled buttons, the choice must still be ignored while no
    // surface is registered.
    toolbar.SelectView(0);
    EXPECT_NE(views.ItemIndex(), 0);
}

} // namespace
} // namespace kastro
