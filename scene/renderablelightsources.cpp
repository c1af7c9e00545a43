/*
 * Builds the light of a lamp from a light source and a small gizmo, both owned by TGlLight as
 * children. The gizmo only refers to the source: LinkLight hooks the change callbacks of the
 * source, its diffuse colour and its spot direction, and a change through them recolours the gizmo
 * and reshapes its cone. Both classes drop their pointers in FreeNotify when a watched object
 * goes. TGlLightSpot puts the parts together in its constructor, and RegisterLampLights installs
 * it as the maker of lamp lights.
 */
#include "scene/renderablelightsources.h"

#include "model/element.h"
#include "model/modelservices.h"
#include "render/material.h"
#include "render/primitives.h"
#include "render/renderer.h"

#include <cmath>
#include <numbers>

namespace kastro {

namespace {

// Takes the old child out of the parent and frees it; the new one becomes a watched child.
template <class T>
void ReplaceChild(TPositonObject& parent, T*& field, T* value)
{
    // Setting the same object again must not reach the delete below, which would free the very
    // object being set.
    if (field == value)
        return;
    // The field is emptied first, so code that runs during the removal finds null and not a dying
    // child. The notification is withdrawn before the delete because the parent has already let
    // go.
    if (T* old = std::exchange(field, nullptr)) {
        old->RemoveNotification(&parent);
        parent.RemoveChild(old);
        delete old;
    }
    field = value;
    if (value) {
        parent.AddChild(value);
        value->AddNotification(&parent);
    }
}

float Radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180;
}

} // namespace

// ------------------------------------------------------------------ TGlLight

TGlLight::TGlLight(TFileWorker* aowner) : TrenderingObject(aowner)
{
    SetMyObjectName("GLLT");
    // Render draws the gizmo itself.
    RenderChildren = false;
}

TGlLight::~TGlLight()
{
    // The children go with the base; they must not find a half-made light to tell.
    for (TCFreeNotification* part : {static_cast<TCFreeNotification*>(Flight),
                                     static_cast<TCFreeNotification*>(FObject3D)})
        if (part)
            part->RemoveNotification(this);
}

void TGlLight::SetLight(TGLLightSource* value)
{
    ReplaceChild(*this, Flight, value);
}

void TGlLight::SetObject3D(TlightSphereGeneric* value)
{
    ReplaceChild(*this, FObject3D, value);
}

void TGlLight::SetLightType(TltType value)
{
    if (fLightType == ltProject || value == ltProject)
        return;
    fLightType = value;
    const bool spot = value == ltSpot;
    if (Flight) {
        // A change of kind overwrites any cut-off set before: 45 degrees for a spot, and 180,
        // which OpenGL takes as shining in all directions, for the others.
        Flight->SetSpotCutOff(spot ? 45.0f : 180.0f);
        Flight->SetLightStyle(spot ? lsSpot : lsOmni);
    }
    if (FObject3D) {
        FObject3D->Cone().SetVisible(spot);
        // The sphere shows for a spot and a point light; an area light shows neither sphere nor
        // cone.
        FObject3D->Sphere().SetVisible(value != ltArea);
    }
}

bool TGlLight::Shining() const
{
    return HasSource() && Flight->Shining();
}

void TGlLight::SetShining(bool value)
{
    if (HasSource())
        Flight->SetShining(value);
}

int TGlLight::LightId() const
{
    return HasSource() ? int(Flight->LightID) : 0;
}

void TGlLight::SetLightId(int value)
{
    if (HasSource())
        Flight->LightID = unsigned(value);
}

void TGlLight::WriteMyProperties(TcWriter& writer)
{
    TrenderingObject::WriteMyProperties(writer);
    writer.WritePropertyName("ltt");
    writer.WriteInteger(std::int32_t(fLightType));
    writer.WritePropertyName("fad");
    writer.WriteSingle(fFadeDistance);
    writer.WritePropertyName("fap");
    writer.WriteSingle(fFadePower);
    // Without a source the cut-off and colour are left out of the file, and the reader then keeps
    // what it has.
    if (Flight) {
        writer.WritePropertyName("lra");
        writer.WriteSingle(Flight->SpotCutOff());
        writer.WritePropertyName("lcl");
        Flight->Diffuse().WriteMyObject(writer);
    }
}

void TGlLight::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "ltt") {
        // Only the kind: the style and gizmo stay as they were.
        const std::int32_t kind = reader.ReadInteger();
        // A number outside 0..3 is ignored and the current kind stays. Going through SetLightType
        // here would also reset the cut-off.
        if (kind >= ltSpot && kind <= ltArea)
            fLightType = TltType(kind);
    } else if (name == "fad") {
        fFadeDistance = reader.ReadSingle();
    } else if (name == "fap") {
        fFadePower = reader.ReadSingle();
    } else if (name == "lra") {
        // Read even without a source, so that the reader moves past the value; the colour below
        // goes into a temporary for the same reason.
        const float cutOff = reader.ReadSingle();
        if (Flight)
            Flight->SetSpotCutOff(cutOff);
    } else if (name == "lcl") {
        if (Flight)
            Flight->Diffuse().ReadMyObject(reader);
        else
            TCOColor().ReadMyObject(reader);
    } else {
        TrenderingObject::ReadMyProperty(name, reader);
    }
}

void TGlLight::FreeNotify(TCFreeNotification* object)
{
    // The object is already being freed, so the pointer is only dropped and not deleted.
    if (object == Flight)
        Flight = nullptr;
    if (object == FObject3D)
        FObject3D = nullptr;
    TrenderingObject::FreeNotify(object);
}

void TGlLight::Kopiraj(const TFileWorker& asource)
{
    TrenderingObject::Kopiraj(asource);
    const auto* source = dynamic_cast<const TGlLight*>(&asource);
    if (!source)
        return;
    fLightType = source->fLightType;
    // Values are copied into this light's own source, so the two lights do not share one. If
    // either side has none, this part is skipped.
    if (Flight && source->Flight)
        Flight->Kopiraj(*source->Flight);
    if (FObject3D && source->FObject3D) {
        FObject3D->Kopiraj(*source->FObject3D);
        FObject3D->Cone().SetVisible(source->FObject3D->Cone().Visible());
        FObject3D->Sphere().SetVisible(source->FObject3D->Sphere().Visible());
        // Keeps the gizmo on this light's source and not on that of the copied light; if it is
        // linked there already, the call returns at once.
        FObject3D->LinkLight(Flight);
    }
    fFadeDistance = source->fFadeDistance;
    fFadePower = source->fFadePower;
}

void TGlLight::Render(TbaseRender* rci)
{
    TrenderingObject::Render(rci);
    // In a picking pass the light enters itself before its gizmo is drawn, since the gizmo and its
    // parts are made not pickable.
    if (rci && rci->GLStates.isPicking && Pickable())
        rci->AddPickOject(this);
    if (FObject3D)
        FObject3D->Render(rci);
}

// -------------------------------------------------------------- TGlLightSpot

TGlLightSpot::TGlLightSpot(TFileWorker* aowner) : TGlLight(aowner)
{
    auto* light = new TGLLightSource;
    light->Diffuse().Initialize(0.8f, 0.8f, 0.8f, 1);
    light->SetSpotDirection({0, -1, 0, 0});
    light->SetSpotCutOff(45);
    // SetLight and SetObject3D take over ownership of the new objects. Both must be in place
    // before SetLightType, which skips a missing part.
    SetLight(light);
    SetObject3D(new TlightSphereGeneric);
    Object3D()->LinkLight(light);
    // The kind is ltSpot by default, but the call is still needed: it gives the source the spot
    // style and shows the cone.
    SetLightType(ltSpot);
}

// ------------------------------------------------------- TlightSphereGeneric

TlightSphereGeneric::TlightSphereGeneric(TFileWorker* aowner)
    : TrenderingObject(aowner),
      fSphere(new TGlSphere(nullptr, 0.02f, 12, 12)),
      fcone(new TGlCone(nullptr, 0.005f, 0.1f, 0.1f, 6))
{
    fSphere->SetPickable(false);
    AddChild(fSphere);
    fSphere->SetUseLocalMaterial(true);
    fSphere->LocalMaterial().FaceProperties().Emission().Initialize(0.8f, 0.8f, 0.8f, 1);
    fSphere->RenderChildren = false;
    fcone->SetUseLocalMaterial(true);
    fcone->LocalMaterial().FaceProperties().Diffuse().Initialize(1, 1, 1, 1);
    fcone->SetPickable(false);
    fcone->SetShowR2(true);
    AddChild(fcone);
    UpdateCone();
    SetPickable(false);
}

TlightSphereGeneric::~TlightSphereGeneric()
{
    // The callbacks set by LinkLight hold this gizmo's address, so they must be cleared if the
    // light outlives it.
    Unhook();
}

void TlightSphereGeneric::Unhook()
{
    if (!Flight)
        return;
    Flight->RemoveNotification(this);
    Flight->SetOnChange(nullptr);
    Flight->Diffuse().SetOnChange(nullptr);
    Flight->SpotDirection().SetOnChange(nullptr);
    Flight = nullptr;
}

void TlightSphereGeneric::LinkLight(TGLLightSource* light)
{
    if (light == Flight)
        return;
    // A gizmo follows one light at a time, so the old one is released first. Passing null
    // therefore just unlinks.
    Unhook();
    if (!light)
        return;
    Flight = light;
    light->AddNotification(this);
    // All three hooks share one reaction, which takes over colour and shape together and need not
    // know what changed.
    const auto changed = [this](TFileWorker*) { LightChanged(); };
    light->SetOnChange(changed);
    light->Diffuse().SetOnChange(changed);
    light->SpotDirection().SetOnChange(changed);
    UpdateCone();
}

void TlightSphereGeneric::LightChanged()
{
    if (!Flight)
        return;
    const Vec4f colour = Flight->Diffuse().Color();
    TGLFaceProperties& sphere = fSphere->LocalMaterial().FaceProperties();
    sphere.Emission().SetDirectColor(colour);
    sphere.Diffuse().SetDirectColor(colour);
    fcone->LocalMaterial().FaceProperties().Diffuse().SetDirectColor(colour);
    UpdateCone();
}

void TlightSphereGeneric::UpdateCone()
{
    if (!Flight)
        return;
    const Vec4f d = Flight->SpotDirection().DirectVector();
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A zero direction cannot be scaled to length 1, so the cone then keeps the direction it had.
    if (length > 0)
        fcone->Direction().SetVektor({d.x / length, d.y / length, d.z / length});
    if (Flight->LightStyle() == lsSpot) {
        const float cutOff = Radians(Flight->SpotCutOff());
        // The cut-off is the angle between the cone's axis and its edge, with 0.1 as the edge
        // length. At 30 degrees the height is about 0.087 and the radius 0.05; at 45 degrees both
        // are about 0.071.
        fcone->SetHeight(std::cos(cutOff) * 0.1f);
        fcone->SetR2(std::sin(cutOff) * 0.1f);
    }
}

void TlightSphereGeneric::Render(TbaseRender* rci)
{
    TrenderingObject::Render(rci);
    fSphere->Render(rci);
    if (Flight && Flight->LightStyle() == lsSpot)
        fcone->Render(rci);
}

void TlightSphereGeneric::FreeNotify(TCFreeNotification* object)
{
    // No Unhook here: the light is going, and its callbacks go with it.
    if (object == Flight)
        Flight = nullptr;
    TrenderingObject::FreeNotify(object);
}

void RegisterLampLights()
{
    // The maker does not use the element it is given; the caller receives ownership of the new
    // light.
    ModelServices().NewLampLight = [](TElement&) -> std::unique_ptr<TPositonObject> {
        return std::make_unique<TGlLightSpot>();
    };
}

} // namespace kastro
