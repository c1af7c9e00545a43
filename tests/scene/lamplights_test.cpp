// Lamp lights: kinds and their gizmo, the property stream, copies, the lamp element
// tests and the lights a tree of elements carries.
#include "scene/lamps.h"
#include "scene/renderablelightsources.h"

#include "model/element.h"
#include "model/modelservices.h"
#include "render/material.h"
#include "render/primitives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kastro {
namespace {

// Pins the defaults that other tests rely on, and the two links of a new lamp: the light's parent
// is the lamp, and the gizmo points at the same light.
TEST(LampLight, ANewSpotShinesDownAtFortyFiveDegreesInGrey)
{
    TGlLightSpot light;
    ASSERT_NE(light.Light(), nullptr);
    ASSERT_NE(light.Object3D(), nullptr);
    EXPECT_EQ(light.Light()->Parent(), &light);
    EXPECT_EQ(light.Object3D()->LinkedLight(), light.Light());
    EXPECT_EQ(light.LightType(), ltSpot);
    EXPECT_EQ(light.Light()->SpotCutOff(), 45);
    EXPECT_EQ(light.Light()->Diffuse().R(), 0.8f);
    EXPECT_EQ(light.Light()->SpotDirection().DirectVector().y, -1);
    EXPECT_EQ(light.FadeDistance(), 1);
    EXPECT_EQ(light.FadePower(), 3);
    EXPECT_EQ(light.MyObjectName(), "GLLT");
    // The cone is as tall and as wide as the cut-off says.
    EXPECT_NEAR(light.Object3D()->Cone().Height(), 0.1 * std::cos(45 * 3.14159265 / 180), 1e-6);
    // The cone's slant is 0.1, so its height is 0.1 cos 45 and its radius 0.1 sin 45, both about
    // 0.0707.
    EXPECT_NEAR(light.Object3D()->Cone().R2(), 0.1 * std::sin(45 * 3.14159265 / 180), 1e-6);
}

// Setting the kind also sets the cut-off, the style and which parts of the gizmo show: a point
// light has the sphere alone, an area light neither part, a spot both.
TEST(LampLight, KindsSetCutOffStyleAndGizmo)
{
    struct Case {
        TltType kind;
        float cutOff;
        TLightStyle style;
        bool cone, sphere;
    };
    // One light goes through all three kinds, so each change must also undo the one before. The
    // return to a spot has to bring back the cone and sphere that the area light hid.
    TGlLightSpot light;
    for (const Case& c : {Case{ltPoint, 180, lsOmni, false, true}, Case{ltArea, 180, lsOmni, false, false},
                          Case{ltSpot, 45, lsSpot, true, true}}) {
        light.SetLightType(c.kind);
        EXPECT_EQ(light.LightType(), c.kind);
        EXPECT_EQ(light.Light()->SpotCutOff(), c.cutOff);
        EXPECT_EQ(light.Light()->LightStyle(), c.style);
        EXPECT_EQ(light.Object3D()->Cone().Visible(), c.cone);
        EXPECT_EQ(light.Object3D()->Sphere().Visible(), c.sphere);
    }
}

// The id is set to 3 first, so that a refused change which still reset the id would be noticed.
TEST(LampLight, AskingForAProjectedLightChangesNothing)
{
    TGlLightSpot light;
    light.SetLightId(3);
    light.SetLightType(ltProject);
    EXPECT_EQ(light.LightType(), ltSpot);
    EXPECT_EQ(light.LightId(), 3);

}

// Nothing is called between the colour change and the checks: writing to Diffuse() must itself
// reach the gizmo's materials.
TEST(LampLight, ChangingTheColourRecoloursTheGizmoAtOnce)
{
    TGlLightSpot light;
    light.Light()->Diffuse().SetAsVector({0.1f, 0.2f, 0.3f, 1});
    TlightSphereGeneric& gizmo = *light.Object3D();
    EXPECT_EQ(gizmo.Sphere().LocalMaterial().FaceProperties().Emission().G(), 0.2f);
    EXPECT_EQ(gizmo.Sphere().LocalMaterial().FaceProperties().Diffuse().B(), 0.3f);
    EXPECT_EQ(gizmo.Cone().LocalMaterial().FaceProperties().Diffuse().R(), 0.1f);
}

// Remembers the tags it reads, in order.
struct TagRecordingLight : TGlLightSpot {
    std::vector<std::string> tags;
    void ReadMyProperty(const std::string& name, TcReader& reader) override
    {
        tags.push_back(name);
        // The base class still does the reading. Recording the name alone would leave the values
        // checked in the test unread.
        TGlLightSpot::ReadMyProperty(name, reader);
    }
};

// UQ is read first and the five tags of the test's name follow it. The order is part of the check.
TEST(LampLight, RoundTripsThroughThePropertyStreamWithItsFiveTagsInOrder)
{
    TGlLightSpot source;
    // None of these values is a default (1, 3, 45 and 0.8), so a tag that was skipped would show
    // up as a wrong value.
    source.SetFadeDistance(2.5f);
    source.SetFadePower(7);
    source.Light()->SetSpotCutOff(30);
    source.Light()->Diffuse().SetAsVector({0.5f, 0.25f, 0.125f, 1});
    const std::string text = source.SaveToString();

    TagRecordingLight read;
    read.LoadFromString(text);
    EXPECT_EQ(read.tags, (std::vector<std::string>{"UQ", "ltt", "fad", "fap", "lra", "lcl"}));
    EXPECT_EQ(read.FadeDistance(), 2.5f);
    EXPECT_EQ(read.FadePower(), 7);
    EXPECT_EQ(read.Light()->SpotCutOff(), 30);
    EXPECT_EQ(read.Light()->Diffuse().G(), 0.25f);
    // Saving what was read must give the same text, which also covers properties not checked one
    // by one.
    EXPECT_EQ(read.SaveToString(), text);
}

TEST(LampLight, ReadingKindOneKeepsTheStyleAndConeItHad)
{
    TGlLightSpot point;
    point.SetLightType(ltPoint);
    point.Light()->SetSpotCutOff(45);  // what a spot stored
    const std::string text = point.SaveToString();
    // A new light starts as a spot, with lsSpot and a visible cone. Loading makes its kind ltPoint
    // but leaves both as they were, whereas SetLightType(ltPoint) would give lsOmni and hide the
    // cone.
    TGlLightSpot read;
    read.LoadFromString(text);
    EXPECT_EQ(read.LightType(), ltPoint);
    EXPECT_EQ(read.Light()->LightStyle(), lsSpot);
    EXPECT_TRUE(read.Object3D()->Cone().Visible());
}

// Unlike loading from the stream, a copy also takes the omni style and the hidden cone that belong
// to the kind.
TEST(LampLight, ACopyTakesKindSourceGizmoAndFades)
{
    TGlLightSpot source;
    source.SetLightType(ltPoint);
    source.SetFadePower(5);
    source.Light()->Diffuse().SetAsVector({0, 1, 0, 1});
    TGlLightSpot copy;
    copy.Kopiraj(source);
    EXPECT_EQ(copy.LightType(), ltPoint);
    EXPECT_EQ(copy.FadePower(), 5);
    EXPECT_EQ(copy.Light()->Diffuse().G(), 1);
    EXPECT_EQ(copy.Light()->LightStyle(), lsOmni);
    EXPECT_FALSE(copy.Object3D()->Cone().Visible());
    // The copy's gizmo is linked to the copy's light, not to the one in the source.
    EXPECT_EQ(copy.Object3D()->LinkedLight(), copy.Light());
}

TEST(LampLight, ASourceFreedElsewhereLeavesNoReferences)
{
    TGlLightSpot light;
    TlightSphereGeneric* gizmo = light.Object3D();
    // Taking the light away must also clear the gizmo's link, or the gizmo would keep pointing at
    // a light that is gone. Afterwards the lamp does not shine and its id reads as 0.
    light.SetLight(nullptr);
    EXPECT_EQ(light.Light(), nullptr);
    EXPECT_EQ(gizmo->LinkedLight(), nullptr);
    EXPECT_FALSE(light.Shining());
    EXPECT_EQ(light.LightId(), 0);
    light.SetObject3D(nullptr);
    EXPECT_EQ(light.Object3D(), nullptr);
}

// The lamp sits two levels below withLampChild, so both the search and the collecting have to go
// down past the plain element between them.
TEST(LampElements, LampsAreFoundAtAnyDepthAndTheirLightsCollected)
{
    RegisterLampLights();
    TElement plain, withLampChild;
    auto* middle = new TElement(&withLampChild);
    auto* lamp = new TElement(middle);
    lamp->SetTipElementa(LAM);
    // The hook is global, so it is cleared again once the lamp is set up. The checks below pass
    // without it.
    ModelServices().NewLampLight = nullptr;

    EXPECT_FALSE(HasLamp(plain));
    EXPECT_TRUE(HasLamp(withLampChild));
    // Null entries in a list are passed over, and an empty list simply has no lamp.
    EXPECT_FALSE(HasLampInList({&plain, nullptr}));
    EXPECT_TRUE(HasLampInList({&plain, &withLampChild}));
    EXPECT_FALSE(HasLampInList({}));

    std::vector<TGlLight*> lights;
    CollectLampLights(withLampChild, lights);
    // Exactly one light: the elements that aren't lamps add nothing, not even a null.
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0], lamp->GLLightSource());
    EXPECT_NE(dynamic_cast<TGlLightSpot*>(lights[0]), nullptr);
}

} // namespace
} // namespace kastro
