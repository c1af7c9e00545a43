// The side panel's light, camera-path and variables panels over the open project:
// their controls, what they change in the scene, the path and the elements, and
// that nothing acts without a project.
#include "shell/ui/form1.h"

#include "editor/ui/custonvaredit.h"
#include "foundation/editablevarlist.h"
#include "foundation/settings.h"
#include "foundation/ui/integeredit.h"
#include "foundation/variables.h"
#include "model/element.h"
#include "model/selection.h"
#include "projectfiles/xmlprojectdocument.h"
#include "render/meshobjects.h"
#include "render/renderingobject.h"
#include "scene/animatedpath.h"
#include "scene/messagemanager.h"
#include "scene/pathflight.h"
#include "scene/scenetools.h"
#include "shell/ui/colorslider.h"
#include "shell/ui/form1lightpanel.h"
#include "shell/ui/form1pathpanel.h"
#include "editor/ui/cvirtualpropertytree.h"
#include "shell/ui/form2.h"
#include "foundation/ui/tipkapanel.h"
#include "uitest.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// Each test gets a fresh form and no project; a test that needs one calls NewProject() first. The
// tool windows, the message manager and EditCommandState are shared by the whole program and
// outlive a test, so the destructor puts back what the constructor or a test body changed.
class ScenePanels : public ::testing::Test {
protected:
    ScenePanels()
    {
        // Taken before any test installs its own hooks, so that the destructor can put the same
        // set back.
        savedTools = SceneToolWindows();
        // New projects get their camera path as the program's start-up arranges.
        RegisterCameraPath();
        // The callback captures this, so the id is kept and the subscription removed before the
        // fixture is gone. Subscribing ahead of the form means redraws sent while the form is
        // built are counted too, which is why tests compare with an earlier count and not with
        // zero.
        redrawId = GetMessageManager().Subscribe(TSceneMessageKind::RedrawAll,
                                                 [this](const void*, const TSceneMessage&) { ++redraws; });
        form = std::make_unique<TForm1>();
        form->show();
        QApplication::processEvents();
    }
    ~ScenePanels() override
    {
        // The form goes first, while the redraw counter and the tool hooks it may still reach are
        // alive.
        form.reset();
        GetMessageManager().Unsubscribe(TSceneMessageKind::RedrawAll, redrawId);
        SceneToolWindows() = savedTools;
        // The add-point button leaves its command armed in this global; without the reset the next
        // test would start with a command pending.
        EditCommandState = 0;
    }
    // Finding the child is itself a check: a missing name or a wrong type is reported as a failure
    // but does not stop the test, and the caller gets null. The default type suits checks that
    // need nothing beyond QWidget; actions are not widgets and must name QAction.
    template <class T = QWidget>
    T* Find(const char* name)
    {
        T* found = form->findChild<T*>(name);
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Goes through the menu action, as a user would. Scene() and Holder() dereference the project
    // window, so they may be called only after this and before that window is closed.
    void NewProject() { form->findChild<QAction*>("New1")->trigger(); }
    TscenaGL& Scene() { return form->ProjectWindow()->Scene(); }
    TElementHolder& Holder() { return *form->ProjectWindow()->Holder(); }
    // The page, scrolled to the panel.
    void Shot(const char* page, const char* panel, const std::string& name)
    {
        // The page is chosen by its tab text; if no tab matches, the current page stays. The page
        // must be a QScrollArea, since the result of the cast is used at once.
        auto* pages = Find<QTabWidget>("PageControl1");
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == page)
                pages->setCurrentIndex(i);
        // The chosen page has to be laid out before scrolling, or the panel's position would be
        // stale; the second round of events lets the scrolled page settle before the picture is
        // taken.
        QApplication::processEvents();
        qobject_cast<QScrollArea*>(pages->currentWidget())->ensureWidgetVisible(Find(panel), 0, 0);
        QApplication::processEvents();
        SaveScreenshot(*form, QString::fromStdString(name) + ".png");
    }

    std::unique_ptr<TForm1> form;
    TSceneToolWindows savedTools;
    int redrawId = 0;
    int redraws = 0;
};

// Walks through the three states of the panels: no project, a project without tool windows, and a
// project with them. It ends by closing the project, which must bring back the first state.
TEST_F(ScenePanels, ControlsAreThereByNameAndWaitForAProjectAndForTheirWindows)
{
    // The results of these lookups are dropped on purpose: Find fails the test when a name or type
    // is not there.
    for (const char* name : {"Svjetlo", "Soba", "PutanjaKamere", "Varijable"})
        Find<TTipkaPanel>(name);
    for (const char* name : {"AmbientSlider", "ShadowSlider"})
        Find<TColorSlider>(name);
    for (const char* name : {"PokaziSjene", "ZadrziSmjer", "ZadrziVisinu", "NormalBox", "NegNormalBox", "PonavljajBox",
                             "Snimanje"})
        Find<QCheckBox>(name);
    for (const char* name : {"IntervalEdit", "MaxBrzinaEdit", "UbrzanjeEdit", "VideoWidth", "VideoHeight", "VideoFps"})
        Find<TIntegerEdit>(name);
    for (const char* name : {"PathEditButton", "PointAddButton", "PointDeleteButton", "FrameMinus", "FramePlus"})
        Find<QToolButton>(name);
    for (const char* name : {"SunButton", "LightButton", "LampButton"})
        Find<QAction>(name);
    // This is the bar's range before any project is open; with a path it becomes the last index of
    // the path's points.
    EXPECT_EQ(Find<QSlider>("FrameBar")->maximum(), 360);
    EXPECT_EQ(Find<QLabel>("ShadowValue")->text(), "0.20");
    EXPECT_FALSE(Find<TTipkaPanel>("PutanjaKamere")->Otvoren()) << "the camera path starts folded";
    Shot("Soba", "Svjetlo", "scenepanels_noproject");

    // Checks the inner body widgets and not the panels around them.
    const auto bodiesEnabled = [this](bool on) {
        for (const char* body : {"SvjetloBody", "PutanjaKamereBody", "VarijableBody"})
            EXPECT_EQ(Find(body)->isEnabled(), on) << body;
    };
    bodiesEnabled(false);
    NewProject();
    bodiesEnabled(true);
    // The scene's windows are not there: their buttons and recording stay off.
    for (const char* name : {"SunButton", "LightButton", "LampButton"})
        EXPECT_FALSE(Find<QAction>(name)->isEnabled()) << name;
    EXPECT_FALSE(Find<QCheckBox>("Snimanje")->isEnabled());

    SceneToolWindows().ShowSunPosition = [](TSunPosition&, std::function<void()>) {};
    SceneToolWindows().NewVideoRecorder = [] { return std::unique_ptr<IVideoRecorder>(); };
    // The hooks were set after the first project was opened, so a project is opened again before
    // the controls are expected to be on.
    NewProject();
    EXPECT_TRUE(Find<QAction>("SunButton")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>("Snimanje")->isEnabled());
    form->ProjectWindow()->close();
    // Closing leaves the window's deletion posted as an event. Delivering it here makes
    // ProjectWindow() null before the next check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(form->ProjectWindow());
    bodiesEnabled(false);
    EXPECT_FALSE(Find<QAction>("SunButton")->isEnabled());
}

TEST_F(ScenePanels, LightControlsChangeTheSceneAndRedraw)
{
    NewProject();
    auto* ambient = Find<TColorSlider>("AmbientSlider");
    // Remembered so that the check asks for at least one more redraw, whatever the number sent so
    // far.
    int before = redraws;
    ambient->SetValue(40);
    EXPECT_FLOAT_EQ(Scene().amb1, 0.4f);
    EXPECT_EQ(Find<QLabel>("AmbientValue")->text(), "40");
    EXPECT_GT(redraws, before);

    // The shadow darkness waits for the shadows.
    auto* intensity = Find<TColorSlider>("ShadowSlider");
    // Shadows are still off, so the slider's 0.5 must not reach the scene, which keeps 0.2. Once
    // they are switched on, 0.7 does.
    intensity->SetValue(0.5);
    EXPECT_FLOAT_EQ(Scene().ShadowIntensity(), 0.2f);
    EXPECT_FALSE(Find<QLabel>("ShadowCaption")->isEnabled());
    Find<QCheckBox>("PokaziSjene")->setChecked(true);
    EXPECT_TRUE(Scene().Sjene());
    EXPECT_TRUE(Find<QLabel>("ShadowCaption")->isEnabled());
    before = redraws;
    intensity->SetValue(0.7);
    EXPECT_FLOAT_EQ(Scene().ShadowIntensity(), 0.7f);
    EXPECT_GT(redraws, before);

    // The light editor's change copies the light's grey levels into the settings.
    std::unique_ptr<TKastroSettings> saved = std::move(WConfig);
    // Throwaway settings take the place of the program's own, so the values copied by the light
    // editor do not leak into other tests. The checks up to the restoring line are EXPECTs, which
    // do not leave the function, so the swap back is reached even when one fails.
    WConfig = std::make_unique<TKastroSettings>("", "");
    // Plays the user's part: changes the light and reports the change at once. A grey of 0.4
    // becomes 0.4 * 255 = 102 in the settings.
    SceneToolWindows().EditLight = [](TGLLightSource& light, std::function<void()> change) {
        light.Ambient().SetDirectColor({0.4f, 0.4f, 0.4f, 1});
        light.SetSeparateSpecularCcolor(false);
        change();
    };
    // The project was opened before the hook existed, so the button is still off, and a disabled
    // action ignores trigger(). Telling the panel again that a project is open makes it look at
    // the hooks anew.
    form->Svjetlo->SetProjectOpen(true);
    Find<QAction>("LightButton")->trigger();
    EXPECT_EQ(WConfig->EditorAmbient, 102);
    EXPECT_FALSE(WConfig->EditorSeparateSpecular);
    WConfig = std::move(saved);

    // The sun window gets the scene's sun; its change marks the project changed.
    TSunPosition* shown = nullptr;
    // Keeps the address it was given, so the test can tell the scene's own sun from a copy.
    SceneToolWindows().ShowSunPosition = [&shown](TSunPosition& sun, std::function<void()> change) {
        shown = &sun;
        change();
    };
    form->Svjetlo->SetProjectOpen(true);
    // Set by hand so that a false afterwards can only come from the sun window's change.
    Holder().Saved = true;
    Find<QAction>("SunButton")->trigger();
    EXPECT_EQ(shown, Scene().SunPosition.get());
    EXPECT_FALSE(Holder().Saved);

    // A loaded or new project refills the ambient level from its scene.
    Scene().amb1 = 0.25f;
    // The scene holds the ambient level as a fraction and the slider as a percentage, so 0.25
    // reads back as 25. The shadow slider is expected at 0.2 again, not at the 0.7 set earlier.
    form->UpdateTab();
    EXPECT_DOUBLE_EQ(ambient->Value(), 25);
    EXPECT_DOUBLE_EQ(intensity->Value(), 0.2);
}

// The button depends on whether the selection contains a lamp, also one nested inside another
// element; with an empty selection the whole project is looked at.
TEST_F(ScenePanels, TheLampButtonFollowsTheLampsOfTheSelection)
{
    std::vector<TElement*> edited;
    // Installed before the project is opened, because without this hook the button would stay off
    // whatever is selected.
    SceneToolWindows().EditLamps = [&](const std::vector<TElement*>& list, std::function<void()>) { edited = list; };
    NewProject();
    auto* lamps = Find<QAction>("LampButton");
    auto* cabinet = new TElement;
    auto* lampHolder = new TElement;
    auto* lamp = new TElement;
    lamp->TipElementa = LAM;
    // The lamp is a child and is not added to the project by itself, so the button can come on
    // only if the search goes below the top level.
    lampHolder->InsertChildElement(lamp);
    Holder().DodajElement(cabinet, true);
    Holder().DodajElement(lampHolder, true);
    Holder().Selekcija()->SelectOne(cabinet, nullptr);
    EXPECT_FALSE(lamps->isEnabled());
    Holder().Selekcija()->ClearList(nullptr);
    EXPECT_TRUE(lamps->isEnabled()) << "nothing selected: every element counts";
    lamps->trigger();
    // Both top-level elements are handed on, not just the one with a lamp in it.
    EXPECT_EQ(edited.size(), 2u);
}

// One path is used from start to end, so the steps build on each other: the later edits and the
// flight work on the three points left by the deletion.
TEST_F(ScenePanels, TheCameraPathPanelEditsTheProjectsPath)
{
    NewProject();
    TAnimatedPath& path = *ProjectCameraPath();
    // A new project's path is the default circle round (1, 1, 1), ready to fly.
    ASSERT_EQ(path.Points.size(), 4u);
    EXPECT_FLOAT_EQ(path.Points[0].Position[2], 0.f);
    ASSERT_FALSE(path.OutList.empty());
    form->UpdateTab();
    // The highest valid index of OutList, which is both the frame count shown and the bar's
    // maximum.
    const int frames = int(path.OutList.size()) - 1;
    EXPECT_EQ(Find<QLabel>("FrameCountLabel")->text(), QString::number(frames));
    EXPECT_EQ(Find<QSlider>("FrameBar")->maximum(), frames);

    // Points: the add button arms the view's click, the delete button removes the selected one.
    auto* add = Find<QToolButton>("PointAddButton");
    EXPECT_FALSE(add->isEnabled());
    Find<QToolButton>("PathEditButton")->click();
    EXPECT_TRUE(PathEditing);
    add->click();
    // The click adds no point yet; it only leaves the command for the view to carry out.
    EXPECT_EQ(EditCommandState, kAddPathPointCommand);
    Holder().Saved = true;
    // Deleting must also clear the selection: the second click below finds nothing selected and
    // leaves three points.
    path.SelectedPoint = 1;
    Find<QToolButton>("PointDeleteButton")->click();
    EXPECT_EQ(path.Points.size(), 3u);
    EXPECT_LT(Find<QLabel>("FrameCountLabel")->text().toInt(), frames);
    EXPECT_FALSE(Holder().Saved);
    Find<QToolButton>("PointDeleteButton")->click();
    EXPECT_EQ(path.Points.size(), 3u) << "nothing selected, nothing deleted";
    Find<QToolButton>("PathEditButton")->click();
    EXPECT_FALSE(PathEditing);

    // Keeping the direction and the normals exclude one another.
    Find<QCheckBox>("ZadrziSmjer")->setChecked(true);
    // Checking this box has to uncheck the other. The flag field is a set of bits, one per option,
    // so comparing it whole also proves that no other bit is left on.
    Find<QCheckBox>("NormalBox")->setChecked(true);
    EXPECT_FALSE(Find<QCheckBox>("ZadrziSmjer")->isChecked());
    EXPECT_EQ(path.FCameraFlag, 1u << CFNormal);

    // Edits clamp to their range, then reach the path.
    const struct {
        // Each value is read through a function because it is wanted after the edit, not when the
        // table is built. Typing 0 for the interval gives the lower limit 1, and 5000 for the
        // width gives the upper limit 2048; the other entries are within range and arrive
        // unchanged.
        const char* name;
        const char* typed;
        std::function<double()> value;
        double expected;
    } edits[] = {
        {"IntervalEdit", "0", [&] { return path.GetInterval(); }, 1},
        {"MaxBrzinaEdit", "20", [&] { return path.MaxSpeed(); }, 20},
        {"UbrzanjeEdit", "30", [&] { return path.Fspeedup; }, 30},
        {"VideoWidth", "5000", [&] { return path.Aviwidth; }, 2048},
        {"VideoFps", "25", [&] { return path.AviFps; }, 25},
    };
    for (const auto& e : edits) {
        auto* edit = Find<TIntegerEdit>(e.name);
        edit->setText(e.typed);
        // Setting the text from code emits neither signal, so both are sent by hand in the order
        // in which Enter sends them.
        emit edit->returnPressed();
        emit edit->editingFinished();
        EXPECT_EQ(e.value(), e.expected) << e.name;
    }

    // The frame bar shows one point of the path.
    Find<QSlider>("FrameBar")->setValue(5);
    EXPECT_EQ(Find<QLabel>("ShownFrameLabel")->text(), "5");
    // The camera stands at the point whose index is the bar's value; element 0 of a point is its
    // x.
    EXPECT_FLOAT_EQ(Scene().Camera.ex, path.OutList[5][0]);
    EXPECT_EQ(Scene().Camera.CamType, 0);

    Find<QPushButton>("StartButton")->click();
    EXPECT_TRUE(form->PutanjaKamere->Flight().Flying());
    Find<QPushButton>("StopButton")->click();
    EXPECT_FALSE(form->PutanjaKamere->Flight().Flying());
    form->PutanjaKamere->ShowCurFrame(12);
    EXPECT_EQ(Find<QLabel>("CapturedFrameLabel")->text(), "12");
}

TEST_F(ScenePanels, RecordingAsksForTheVideoFileAndACancelDoesNotFly)
{
    int recorders = 0;
    // Counts how often a recorder is asked for. It has to be there before the project is opened,
    // or the recording box would stay disabled.
    SceneToolWindows().NewVideoRecorder = [&recorders] {
        ++recorders;
        return std::unique_ptr<IVideoRecorder>();
    };
    NewProject();
    TAnimatedPath& path = *ProjectCameraPath();
    // Makes sure there is a path to fly, so that staying on the ground can only be due to the
    // cancelled dialog.
    path.MakeCircle({1, 1, 1});
    path.BuildOutList();
    Find<QCheckBox>("Snimanje")->setChecked(true);
    EXPECT_TRUE(Find("VideoGroup")->isEnabled());
    // Armed before the click, because the dialog runs its own event loop and the click does not
    // return until it is closed.
    uitest::OnNextModal([](QWidget* modal) {
        ASSERT_TRUE(qobject_cast<QFileDialog*>(modal));
        static_cast<QDialog*>(modal)->reject();
    });
    Find<QPushButton>("StartButton")->click();
    EXPECT_FALSE(form->PutanjaKamere->Flight().Flying());
    // The file is asked for first; after a cancel no recorder is even created.
    EXPECT_EQ(recorders, 0);
}

TEST_F(ScenePanels, TheVariablesPanelShowsTheSelectedElementsVariablesAndAnEditRedraws)
{
    NewProject();
    auto* a = new TElement;
    auto* b = new TElement;
    // The two elements share DEBLJINA_X with different values, 18 and 25, while the text variable
    // IME exists in the first alone. One row is therefore expected for the pair.
    a->Varijable().Add("DEBLJINA_X=18");
    a->Varijable().Add("IME=tekst");
    b->Varijable().Add("DEBLJINA_X=25");
    Holder().DodajElement(a, true);
    Holder().DodajElement(b, true);
    Holder().Selekcija()->SelectOne(a, nullptr);
    Holder().Selekcija()->AddToList(b, nullptr);
    auto* grid = Find<TCVirtualPropertyTree>("CPT");
    // Reads the rows afresh at each call, since a new selection changes them; category headings
    // are left out.
    const auto variableRows = [grid] {
        std::vector<TPropertyDataBase*> rows;
        for (TPropertyDataBase* row : grid->AllRows())
            if (!grid->IsCategory(row))
                rows.push_back(row);
        return rows;
    };
    ASSERT_EQ(variableRows().size(), 1u) << "one row for the shared number variable";
    EXPECT_EQ(variableRows()[0]->FpropertyName, "DEBLJINA_X");
    Shot("Elementi", "Varijable", "scenepanels_variables");

    Holder().Saved = true;
    const int before = redraws;
    // A single edit in the shared row must reach both elements, replacing 18 and 25 with 19.
    grid->AcceptText(*variableRows()[0], 1, "19");
    std::string value;
    bool found = false;
    b->Varijable().GetVarValueAsString("DEBLJINA_X", value, found);
    EXPECT_EQ(value, "19");
    a->Varijable().GetVarValueAsString("DEBLJINA_X", value, found);
    EXPECT_EQ(value, "19");
    EXPECT_FALSE(Holder().Saved);
    EXPECT_GT(redraws, before);

    a->ZabraniEditVarijabli = true;
    // The flag was set while the element was already selected, so it is selected anew to make the
    // panel build its rows again.
    Holder().Selekcija()->ClearList(nullptr);
    Holder().Selekcija()->SelectOne(a, nullptr);
    EXPECT_TRUE(variableRows().empty()) << "an element that forbids editing offers nothing";
}

TEST_F(ScenePanels, ScreenshotOfTheRoomPage)
{
    NewProject();
    // The panel starts folded, so it is opened to have its controls in the picture.
    Find<TTipkaPanel>("PutanjaKamere")->SetOtvoren(true);
    Find<QCheckBox>("PokaziSjene")->setChecked(true);
    Shot("Soba", "PutanjaKamere", "scenepanels_soba");
}

} // namespace
} // namespace kastro
