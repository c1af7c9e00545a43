/*
 * Applies, copies, compares and stores the surface of a face list. TGL_Material holds face
 * properties, blending parameters and textures, and its Apply hands each to the renderer's state
 * cache as far as UseTexture, UseMaterial and IgnoreBlendingRequests allow. Without a renderer
 * only the face colours are set, directly in OpenGL. For storage each class writes its base's
 * properties and then its own under short names, and its ReadMyProperty matches the same names and
 * passes unknown ones to the base. A name must therefore stay the same on both sides.
 */
#include "render/material.h"

#include "foundation/propertystream.h"
#include "render/renderer.h"
#include "render/shaders.h"

namespace kastro {

TGLFaceProperties::TGLFaceProperties()
    : FAmbient(Vec4f{0.5f, 0.5f, 0.5f, 1}),
      FDiffuse(Vec4f{0.5f, 0.5f, 0.5f, 1}),
      FSpecular(Vec4f{0.3f, 0.3f, 0.3f, 1}),
      FEmission(Vec4f{0, 0, 0, 0})
{
}

void TGLFaceProperties::Apply(TbaseRender* rci)
{
    // With a renderer the colours must go through its cache, since direct calls would leave the
    // cache with an outdated idea of the OpenGL state.
    if (rci) {
        rci->GLStates.SetGLMaterialColors(FEmission.Color(), FAmbient.Color(), FDiffuse.Color(),
                                          FSpecular.Color(), FShininess);
        return;
    }
    // While colour material is enabled, the current colour overrides the material colours it
    // tracks, so it is switched off before they are set.
    glDisable(GL_COLOR_MATERIAL);
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, FShininess);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &FEmission.Color().x);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &FAmbient.Color().x);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &FDiffuse.Color().x);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &FSpecular.Color().x);
}

// Passes on the diffuse colour alone. Unlike Apply it needs a renderer, so rci must not be null.
void TGLFaceProperties::ApplyNoLighting(TbaseRender* rci)
{
    rci->GLStates.SetGLMaterialColorsNoLighting(FDiffuse.Color());
}

// A source of another class is ignored. This method does not call Change itself; TGL_Material
// calls it after assigning.
void TGLFaceProperties::Assign(const TFileWorker& source)
{
    if (const auto* s = dynamic_cast<const TGLFaceProperties*>(&source)) {
        FAmbient.SetDirectColor(s->FAmbient.Color());
        FDiffuse.SetDirectColor(s->FDiffuse.Color());
        FSpecular.SetDirectColor(s->FSpecular.Color());
        FEmission.SetDirectColor(s->FEmission.Color());
        FShininess = s->FShininess;
    }
}

// Null or an object of another class fails the cast and counts as unequal. The floating-point and
// colour values have no tolerance added here.
bool TGLFaceProperties::Equals(const TFileWorker* other) const
{
    const auto* o = dynamic_cast<const TGLFaceProperties*>(other);
    return o && FAmbient.Equals(&o->FAmbient) && FDiffuse.Equals(&o->FDiffuse)
        && FSpecular.Equals(&o->FSpecular) && FEmission.Equals(&o->FEmission)
        && FShininess == o->FShininess;
}

void TGLFaceProperties::WriteMyProperties(TcWriter& writer)
{
    TOnChangePersistent::WriteMyProperties(writer);
    // Each colour is written as a nested object under its name, and ReadMyProperty hands it back
    // to the same colour.
    const std::pair<const char*, TCOColor*> colours[] = {
        {"am", &FAmbient}, {"di", &FDiffuse}, {"sp", &FSpecular}, {"em", &FEmission}};
    for (const auto& [name, colour] : colours) {
        writer.WritePropertyName(name);
        colour->WriteMyObject(writer);
    }
    writer.WritePropertyName("sh");
    writer.WriteInteger(std::int32_t(FShininess));
}

void TGLFaceProperties::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // Shininess is clamped before it is narrowed to 8 bits: a stored 300 becomes 128, whereas
    // narrowing first would turn it into 44.
    if (name == "am")
        FAmbient.ReadMyObject(reader);
    else if (name == "di")
        FDiffuse.ReadMyObject(reader);
    else if (name == "sp")
        FSpecular.ReadMyObject(reader);
    else if (name == "em")
        FEmission.ReadMyObject(reader);
    else if (name == "sh")
        SetShininess(TShininess(std::clamp(reader.ReadInteger(), 0, 128)));
    else
        TOnChangePersistent::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- blending

void TGLBlendingParameters::Apply(TbaseRender& rci)
{
    // Each switch is set either on or off, so nothing of the previous material's blending carries
    // over. With the default factors, a source alpha of 0.25 mixes a quarter of the new colour
    // with three quarters of the old.
    TGLStateCache& states = rci.GLStates;
    if (FUseAlphaFunc) {
        states.Enable(stAlphaTest);
        states.SetGLAlphaFunction(FAlphaFuncType, FAlphaFuncRef);
    } else {
        states.Disable(stAlphaTest);
    }
    if (FUseBlendFunc) {
        states.Enable(stBlend);
        states.SetBlendFunc(FBlendFuncSFactor, FBlendFuncDFactor);
    } else {
        states.Disable(stBlend);
    }
}

// Copies the fields directly, without Set, so no Change is raised here; the material does that
// once for the whole assignment.
void TGLBlendingParameters::Assign(const TFileWorker& source)
{
    if (const auto* s = dynamic_cast<const TGLBlendingParameters*>(&source)) {
        FUseAlphaFunc = s->FUseAlphaFunc;
        FUseBlendFunc = s->FUseBlendFunc;
        FAlphaFuncType = s->FAlphaFuncType;
        FAlphaFuncRef = s->FAlphaFuncRef;
        FBlendFuncSFactor = s->FBlendFuncSFactor;
        FBlendFuncDFactor = s->FBlendFuncDFactor;
    }
}

bool TGLBlendingParameters::Equals(const TFileWorker* other) const
{
    const auto* o = dynamic_cast<const TGLBlendingParameters*>(other);
    return o && FUseAlphaFunc == o->FUseAlphaFunc && FUseBlendFunc == o->FUseBlendFunc
        && FAlphaFuncType == o->FAlphaFuncType && FAlphaFuncRef == o->FAlphaFuncRef
        && FBlendFuncSFactor == o->FBlendFuncSFactor && FBlendFuncDFactor == o->FBlendFuncDFactor;
}

// The enumerations are stored by their numbers, so reordering their enumerators would change the
// meaning of files already written.
void TGLBlendingParameters::WriteMyProperties(TcWriter& writer)
{
    TOnChangePersistent::WriteMyProperties(writer);
    writer.WritePropertyName("uaf");
    writer.WriteBoolean(FUseAlphaFunc);
    writer.WritePropertyName("ubf");
    writer.WriteBoolean(FUseBlendFunc);
    writer.WritePropertyName("aft");
    writer.WriteInteger(std::int32_t(FAlphaFuncType));
    writer.WritePropertyName("afr");
    writer.WriteSingle(FAlphaFuncRef);
    writer.WritePropertyName("bfs");
    writer.WriteInteger(std::int32_t(FBlendFuncSFactor));
    writer.WritePropertyName("bfd");
    writer.WriteInteger(std::int32_t(FBlendFuncDFactor));
}

void TGLBlendingParameters::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // Enumeration values out of range keep the present value.
    auto readEnum = [&reader](auto& field, int last) {
        // The number is read before it is tested, so a rejected value is still consumed and the
        // reader stands at the next property. The second argument has to be the last enumerator of
        // the field's type.
        const int v = reader.ReadInteger();
        if (v >= 0 && v <= last)
            field = static_cast<std::remove_reference_t<decltype(field)>>(v);
    };
    if (name == "uaf")
        FUseAlphaFunc = reader.ReadBoolean();
    else if (name == "ubf")
        FUseBlendFunc = reader.ReadBoolean();
    else if (name == "aft")
        readEnum(FAlphaFuncType, cfGEqual);
    else if (name == "afr")
        FAlphaFuncRef = reader.ReadSingle();
    else if (name == "bfs")
        readEnum(FBlendFuncSFactor, bfSrcAlphaSat);
    else if (name == "bfd")
        readEnum(FBlendFuncDFactor, bfOneMinusConstantAlpha);
    else
        TOnChangePersistent::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- material

TGL_Material::TGL_Material(TFileWorker* aOwner) : TOwnedOnChangePersistent(aOwner) {}

// The values are copied, so the caller keeps its own object. Change is raised even when nothing
// differs, unlike in the setters of the blending parameters.
void TGL_Material::SetFaceProperties(const TGLFaceProperties& v)
{
    FFaceProperties.Assign(v);
    Change();
}

void TGL_Material::SetBlendingParams(const TGLBlendingParameters& v)
{
    FBlendingParams.Assign(v);
    Change();
}

void TGL_Material::SetBlendingMode(TBlendingMode v)
{
    FBlendingMode = v;
    Change();
}

void TGL_Material::Apply(TbaseRender* rci)
{
    // Blending and textures need the state cache, so without a renderer they are left out.
    if (!rci) {
        FFaceProperties.Apply(nullptr);
        return;
    }
    TGLStateCache& states = rci->GLStates;
    if (states.UseTexture) {
        FFaceProperties.Apply(rci);
        // A pass that sets its own blending raises IgnoreBlendingRequests, and the material then
        // leaves blending alone.
        if (!rci->IgnoreBlendingRequests)
            FBlendingParams.Apply(*rci);
        // Without an active shader the textures are still bound, for the fixed pipeline.
        TshaderProgram* shader = Shaders().Active();
        if (BumpTexture) {
            // The bump texture takes unit 0 because TnormalMap's combiner reads unit 0, and the
            // colour texture moves to unit 1. The shader's sampler numbers below must match these
            // units.
            BumpTexture->tmpindex = 0;
            BumpTexture->DoRender(states);
            Ftexture.tmpindex = 1;
            Ftexture.DoRender(states);
            if (shader) {
                shader->SetDifuseTex(1);
                shader->SetBumpTex(0);
                shader->SetUseDifuseTex(true);
                shader->SetUseBumpTex(true);
            }
        } else {
            Ftexture.tmpindex = 0;
            Ftexture.DoRender(states);
            if (shader) {
                shader->SetDifuseTex(0);
                shader->SetUseDifuseTex(false);
                shader->SetUseBumpTex(false);
            }
        }
    } else if (states.UseMaterial) {
        // With textures off, surface and blending are still applied and the textures are not
        // touched. When both switches are off, the material changes nothing.
        FFaceProperties.Apply(rci);
        if (!rci->IgnoreBlendingRequests)
            FBlendingParams.Apply(*rci);
    }
}

void TGL_Material::Assign(const TFileWorker& source)
{
    if (const auto* s = dynamic_cast<const TGL_Material*>(&source)) {
        FFaceProperties.Assign(s->FFaceProperties);
        FBlendingParams.Assign(s->FBlendingParams);
        FBlendingMode = s->FBlendingMode;
        Change();
    }
}

// The textures and the library index take no part, so two materials that differ only in their
// pictures compare equal.
bool TGL_Material::Equals(const TFileWorker* other) const
{
    const auto* o = dynamic_cast<const TGL_Material*>(other);
    return o && FFaceProperties.Equals(&o->FFaceProperties) && FBlendingMode == o->FBlendingMode
        && FBlendingParams.Equals(&o->FBlendingParams);
}

// Face properties and blending parameters are nested objects. Neither texture is written here;
// LibraryIndex is.
void TGL_Material::WriteMyProperties(TcWriter& writer)
{
    TOwnedOnChangePersistent::WriteMyProperties(writer);
    writer.WritePropertyName("li");
    writer.WriteInteger(std::int32_t(LibraryIndex));
    writer.WritePropertyName("bm");
    writer.WriteInteger(std::int32_t(FBlendingMode));
    writer.WritePropertyName("fp");
    FFaceProperties.WriteMyObject(writer);
    writer.WritePropertyName("bp");
    FBlendingParams.WriteMyObject(writer);
}

void TGL_Material::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "li")
        LibraryIndex = reader.ReadInteger();
    else if (name == "bm") {
        // A mode outside bmOpaque to bmCustom is consumed and dropped, which keeps the present
        // one.
        const int v = reader.ReadInteger();
        if (v >= bmOpaque && v <= bmCustom)
            FBlendingMode = TBlendingMode(v);
    } else if (name == "fp")
        FFaceProperties.ReadMyObject(reader);
    else if (name == "bp")
        FBlendingParams.ReadMyObject(reader);
    else
        TOwnedOnChangePersistent::ReadMyProperty(name, reader);
}

} // namespace kastro
