// The light, sun and lamp windows: their controls by name, what each writes into the
// light or sun, when the opener hears of it, and the registration as tool windows.
#include "scene/ui/lightlisteditor.h"
#include "scene/ui/lightwindows.h"
#include "scene/ui/simplelighteditform.h"
#include "scene/ui/spotlighteditform.h"
#include "scene/ui/stepslider.h"
#include "scene/ui/sunpositionform.h"

#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "render/meshobjects.h"
#include "scene/messagemanager.h"
#include "scene/renderablelightsources.h"
#include "scene/scene.h"
#include "scene/scenetools.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Checks that the light, sun and lamp windows write their controls' values into the object they
// were given, and that the opener hears of user changes but not of filling. Each test builds a
// light, sun or element, hands it to a window, moves the controls and then reads the object back.
// The later tests go through program-wide state: the SceneToolWindows() callbacks, the
// NewLampLight hook and the SunPositionForm() pointer. They clear or restore what they touched
// before returning, because some callbacks refer to locals and later tests use the same state.
void SaveLightShot(QWidget& window, const char* name)
{
    window.show();
    EXPECT_TRUE(SaveScreenshot(window, QString(name) + ".png"));
}

TEST(LightEditWindow, SlidersAndSpecularWriteIntoTheLightAndReport)
{
    TGLLightSource light;
    // The light gets its values before the window sees it, so the 0.3 on the slider and the
    // unticked box can be traced to SetLight().
    light.Ambient().SetAsVector({0.3f, 0.3f, 0.3f, 1});
    light.SetSeparateSpecularCcolor(false);
    TSimpleLightEditForm form;
    int changes = 0;
    form.SetLight(&light);
    form.SetOnChange([&changes](TGLLightSource&) { ++changes; });
    for (const char* name : {"Ambient", "Diffuse", "Specular", "cbSpecular", "AmbientLabel"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_DOUBLE_EQ(form.Ambient->Value(), 0.3);
    EXPECT_FALSE(form.cbSpecular->isChecked());
    EXPECT_FALSE(form.Specular->isEnabled());
    EXPECT_EQ(changes, 0);

    // One slider drives the whole colour, so x and z both become 0.5, a grey. That value is exact
    // in a float, which allows the plain equality check.
    form.Diffuse->MoveTo(0.5);
    EXPECT_EQ(light.Diffuse().Color().x, 0.5f);
    EXPECT_EQ(light.Diffuse().Color().z, 0.5f);
    form.cbSpecular->click();
    EXPECT_TRUE(light.SeparateSpecularCcolor());
    EXPECT_TRUE(form.Specular->isEnabled());
    // One report for the slider and one for the tick box. Enabling the Specular slider is a
    // consequence of the tick and adds none.
    EXPECT_EQ(changes, 2);
    SaveLightShot(form, "simplelighteditform");
}

TEST(SunWindow, FillingLeavesTheSunAloneAndSlidersMoveIt)
{
    TSunPosition sun;
    sun.SetTurnKut(120);
    sun.SetXkut(30);
    sun.SetVisible(false);
    int changes = 0;
    TSunPositionForm form;
    // The callback is attached before the sun, so the zero that follows covers the filling itself:
    // putting 120, 30 and an unticked box into the controls must neither report nor write back.
    form.SetOnChange([&changes](TSunPosition&) { ++changes; });
    form.SetSunPosition(&sun);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(sun.TurnKut(), 120);
    EXPECT_EQ(sun.Xkut(), 30);
    EXPECT_FALSE(sun.Visible());
    EXPECT_DOUBLE_EQ(form.TurnKut->Value(), 120);
    EXPECT_FALSE(form.cbVisible->isChecked());

    form.Ykut->MoveTo(-45);
    EXPECT_EQ(sun.Ykut(), -45);
    form.cbVisible->click();
    EXPECT_TRUE(sun.Visible());
    EXPECT_EQ(changes, 2);
    SaveLightShot(form, "sunpositionform");

    // A null sun is accepted and greys the controls, so the window can stay open with nothing to
    // edit.
    form.SetSunPosition(nullptr);
    EXPECT_FALSE(form.cbVisible->isEnabled());
    EXPECT_FALSE(form.Xkut->isEnabled());
}

TEST(SunWindow, TheProgramWideReferenceGoesWithTheWindow)
{
    // SunPositionForm() returns a reference to the shared pointer, which is why it can be assigned
    // to. The window's destructor has to clear it, otherwise later callers would reach a deleted
    // window.
    SunPositionForm() = new TSunPositionForm;
    delete SunPositionForm();
    EXPECT_EQ(SunPositionForm(), nullptr);
}

TEST(LampEditWindow, KindsRadiusColourAndFade)
{
    TGlLightSpot light;
    int changes = 0;
    TSimpleSpotLighrEditForm form;
    EXPECT_FALSE(form.Radius->isEnabled());  // no light yet
    form.SetGLLightSource(&light);
    form.SetOnChange([&changes](TGlLight&) { ++changes; });
    for (const char* name : {"btnOnOff", "Radius", "RadiusLabel", "btnBoja", "FadeDistance", "FadePower", "ToolBar1"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_NE(form.findChild<QAction*>("acMoreEdit"), nullptr);
    // This light was made on its own and belongs to no element, so there are no custom fields to
    // open. The next test uses a lamp element, and there the action is enabled.
    EXPECT_FALSE(form.acMoreEdit->isEnabled());
    EXPECT_TRUE(form.Radius->isEnabled());
    EXPECT_DOUBLE_EQ(form.Radius->Value(), 45);

    // A point light has no cone, so the radius and its label go grey. Choosing the spot kind again
    // brings back 45 and not some leftover of the point kind.
    form.findChild<QAction*>("miPoint")->trigger();
    EXPECT_EQ(light.LightType(), ltPoint);
    EXPECT_FALSE(form.Radius->isEnabled());
    EXPECT_FALSE(form.RadiusLabel->isEnabled());
    form.ChooseType(ltSpot);
    EXPECT_TRUE(form.Radius->isEnabled());
    EXPECT_DOUBLE_EQ(form.Radius->Value(), 45);

    form.Radius->MoveTo(60);
    EXPECT_EQ(light.Light()->SpotCutOff(), 60);
    form.ToggleShining();
    EXPECT_FALSE(light.Shining());
    // The colour bytes are scaled to fractions: green 0 stays 0 and blue 51 / 255 becomes 0.2.
    form.TakeColour(QColor(255, 0, 51));
    EXPECT_EQ(light.Light()->Diffuse().G(), 0);
    EXPECT_FLOAT_EQ(light.Light()->Diffuse().B(), 0.2f);
    // Five reports up to here: point kind, spot kind, radius, shining and colour. The value is
    // kept because the fade sliders below must leave it as it is.
    const int before = changes;
    EXPECT_EQ(before, 5);

    // The fade changes the light but asks for no redraw.
    form.FadeDistance->MoveTo(2.5);
    form.FadePower->MoveTo(4);
    EXPECT_FLOAT_EQ(light.FadeDistance(), 2.5f);
    EXPECT_FLOAT_EQ(light.FadePower(), 4);
    EXPECT_EQ(changes, before);
    SaveLightShot(form, "spotlighteditform");
}

TEST(LampEditWindow, MoreEditOpensThePovrayFieldsOfTheLampCabinet)
{
    RegisterLampLights();
    TElement lamp;
    lamp.SetTipElementa(LAM);
    // The hook is shared by the whole program, so it is cleared as soon as the lamp has its type.
    // The lamp's light, read further down, does not need it any more.
    ModelServices().NewLampLight = nullptr;
    auto* field = new TEditVar;
    field->SetVarName("IOR");
    // The category is the link between the field and the button: More Edit asks for the fields
    // filed under "POVRAY".
    field->SetCategory("POVRAY");
    lamp.CustomFields().Add(field);
    std::string category;
    // Stands in for the field editor and notes the category it is asked for. The callback holds a
    // reference to a local string, so it must be removed before the test returns.
    SceneToolWindows().EditVarCategory = [&category](TEditableVarList&, const std::string& c) { category = c; };
    TSimpleSpotLighrEditForm form;
    form.SetGLLightSource(dynamic_cast<TGlLight*>(lamp.GLLightSource()));
    EXPECT_EQ(form.EditableVarList(), &lamp.CustomFields());
    ASSERT_TRUE(form.acMoreEdit->isEnabled());
    form.acMoreEdit->trigger();
    EXPECT_EQ(category, "POVRAY");
    SceneToolWindows().EditVarCategory = nullptr;
}

TEST(LampListWindow, ListsTheLampsByPathAndEditsTheClickedOne)
{
    RegisterLampLights();
    // Builds a small tree: LampaA directly in Kuhinja, LampaB one level deeper inside Polica, and
    // a second root without lamps. The roots are declared before the editor and so outlive it.
    TElement kitchen, plain;
    kitchen.SetNaziv("Kuhinja");
    auto* lampA = new TElement(&kitchen);
    lampA->SetNaziv("LampaA");
    lampA->SetTipElementa(LAM);
    auto* shelf = new TElement(&kitchen);
    shelf->SetNaziv("Polica");
    auto* lampB = new TElement(shelf);
    lampB->SetNaziv("LampaB");
    lampB->SetTipElementa(LAM);
    ModelServices().NewLampLight = nullptr;

    int changes = 0;
    TLIghtListEditor editor;
    editor.OnChange = [&changes] { ++changes; };
    editor.AddList({&kitchen, &plain});
    // Neither the shelf nor the empty root gets a node. A node's text is the path of names joined
    // by backslashes plus a running number, so LampaB, the second lamp found, ends in 1.
    ASSERT_EQ(editor.FLights_Node->childCount(), 2);
    EXPECT_EQ(editor.FLights_Node->text(0), "Svjetla");
    EXPECT_EQ(editor.FLights_Node->child(0)->text(0), "Kuhinja\\LampaA0");
    EXPECT_EQ(editor.FLights_Node->child(1)->text(0), "Kuhinja\\Polica\\LampaB1");
    EXPECT_NE(editor.findChild<QTreeWidget*>("TreeView1"), nullptr);
    EXPECT_NE(editor.findChild<TSimpleSpotLighrEditForm*>("SimpleSpotLighrEditForm"), nullptr);

    editor.ShowNode(editor.FLights_Node->child(1));
    EXPECT_EQ(editor.SpotEditor()->GLLightSource(), lampB->GLLightSource());
    editor.SpotEditor()->ToggleShining();
    EXPECT_EQ(changes, 1);
    // The heading node stands for no lamp, so choosing it detaches the edit form and leaves it
    // without a light.
    editor.ShowNode(editor.FLights_Node);
    EXPECT_EQ(editor.SpotEditor()->GLLightSource(), nullptr);
    editor.ShowNode(editor.FLights_Node->child(0));
    SaveLightShot(editor, "lightlisteditor");
}

TEST(LightWindowsRegistration, FillsTheToolWindowsAndTheLampLight)
{
    // The whole set of callbacks is copied and put back at the end, so the registration made here
    // does not reach other tests.
    const TSceneToolWindows saved = SceneToolWindows();
    RegisterLightWindows();
    EXPECT_TRUE(SceneToolWindows().EditLight);
    EXPECT_TRUE(SceneToolWindows().ShowSunPosition);
    EXPECT_TRUE(SceneToolWindows().EditLamps);
    TElement lamp;
    lamp.SetTipElementa(LAM);
    EXPECT_NE(dynamic_cast<TGlLightSpot*>(lamp.GLLightSource()), nullptr);

    // The sun window is made once and re-targeted.
    TSunPosition sun, other;
    SceneToolWindows().ShowSunPosition(sun, {});
    TSunPositionForm* first = SunPositionForm();
    SceneToolWindows().ShowSunPosition(other, {});
    // The second call must reuse the first window and point it at the other sun, since a second
    // window would leave the first one without a reference.
    EXPECT_EQ(SunPositionForm(), first);
    EXPECT_EQ(first->SunPosition(), &other);
    // The window still refers to a sun on this test's stack, so it goes before that sun does.
    delete first;
    ModelServices().NewLampLight = nullptr;
    SceneToolWindows() = saved;
}

// The sun window shows a project scene's sun: closing the project must not leave it
// moving a sun that is gone.
TEST(LightWindowsRegistration, TheSunWindowGoesWithTheSceneWhoseSunItShows)
{
    const TSceneToolWindows saved = SceneToolWindows();
    RegisterLightWindows();
    TMessageManager messages;
    TscenaGL kept(messages);
    // Held by pointer so that this scene can be closed in the middle of the test while kept stays
    // open.
    auto closing = std::make_unique<TscenaGL>(messages);
    int changes = 0;
    SceneToolWindows().ShowSunPosition(*closing->SunPosition, [&changes] { ++changes; });
    QPointer<TSunPositionForm> window = SunPositionForm();
    ASSERT_TRUE(window);

    // Another scene going leaves it alone.
    {
        TscenaGL other(messages);
    }
    // If the other scene's end had wrongly closed the window, its deferred deletion would be
    // carried out here and the next assertion would catch it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->SunPosition(), closing->SunPosition.get());

    closing.reset();
    // The window object still exists at this point, as its deletion is only scheduled. It must
    // already be hidden, without a sun and gone from SunPositionForm(), so nothing can use the
    // dead scene's sun in the meantime.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->SunPosition(), nullptr);
    EXPECT_EQ(SunPositionForm(), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window) << "closed with its scene, it frees itself";
    // Losing the sun is not a change made by the user, so the opener's callback stays silent
    // throughout.
    EXPECT_EQ(changes, 0);

    // The next sun command makes a new window on the open scene's sun.
    SceneToolWindows().ShowSunPosition(*kept.SunPosition, {});
    ASSERT_TRUE(SunPositionForm());
    EXPECT_EQ(SunPositionForm()->SunPosition(), kept.SunPosition.get());
    delete SunPositionForm();
    ModelServices().NewLampLight = nullptr;
    SceneToolWindows() = saved;
}

} // namespace
} // namespace kastro
