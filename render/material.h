/*
 * Declares the parts of a surface as persistent objects that can be assigned, compared and stored.
 * TGL_Material owns its face properties, blending parameters and colour texture by value, and a
 * bump texture only when one is given. Values are set through the accessors, and the Apply methods
 * then carry them to OpenGL when drawing.
 */
#pragma once
// The surface of a face list: lighting colours, blending and a texture, applied
// through the renderer's state cache according to the switches of the pass.

#include "foundation/xyzobject.h"
#include "render/gltexture.h"
#include "render/glstatecache.h"

#include <memory>

namespace kastro {

// Declared only, as the methods here take it by pointer or reference.
class TbaseRender;

using TShininess = uint8_t; // 0 to 128

// The four lighting colours and the shininess of a surface, for front and back faces alike.
class TGLFaceProperties : public TOnChangePersistent {
public:
    TGLFaceProperties();
    const char* ClassName() const override { return "TGLFaceProperties"; }

    // Through the renderer's state cache, or straight to OpenGL without a renderer.
    void Apply(TbaseRender* rci);
    // For drawing without lighting, where the diffuse colour alone stands for the surface; rci
    // must not be null.
    void ApplyNoLighting(TbaseRender* rci);
    void Assign(const TFileWorker& source) override;
    bool Equals(const TFileWorker* other) const override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

    TCOColor& Ambient() { return FAmbient; }
    TCOColor& Diffuse() { return FDiffuse; }
    TCOColor& Specular() { return FSpecular; }
    TCOColor& Emission() { return FEmission; }
    // The setters copy the colour value and keep no link to the object passed in.
    void SetAmbient(const TCOColor& c) { FAmbient.SetDirectColor(c.Color()); }
    void SetDiffuse(const TCOColor& c) { FDiffuse.SetDirectColor(c.Color()); }
    void SetSpecular(const TCOColor& c) { FSpecular.SetDirectColor(c.Color()); }
    void SetEmission(const TCOColor& c) { FEmission.SetDirectColor(c.Color()); }
    TShininess Shininess() const { return FShininess; }
    // OpenGL accepts a shininess up to 128, while the type holds up to 255, so 200 is stored as
    // 128.
    void SetShininess(TShininess v) { FShininess = v > 128 ? 128 : v; }

private:
    TCOColor FAmbient, FDiffuse, FSpecular, FEmission;
    TShininess FShininess = 30;
};

// Stored in files by number, and read back only within bmOpaque to bmCustom, so new modes must
// keep the old numbers and the range test in step.
enum TBlendingMode { bmOpaque, bmTransparency, bmAdditive, bmAlphaTest50, bmAlphaTest100, bmModulate, bmCustom };

// Alpha test and blend function of a surface. By default blending by source alpha is on and the
// alpha test is off.
class TGLBlendingParameters : public TOnChangePersistent {
public:
    const char* ClassName() const override { return "TGLBlendingParameters"; }
    void Apply(TbaseRender& rci);
    void Assign(const TFileWorker& source) override;
    bool Equals(const TFileWorker* other) const override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

    bool UseAlphaFunc() const { return FUseAlphaFunc; }
    void SetUseAlphaFunc(bool v) { Set(FUseAlphaFunc, v); }
    bool UseBlendFunc() const { return FUseBlendFunc; }
    void SetUseBlendFunc(bool v) { Set(FUseBlendFunc, v); }
    TComparisonFunction AlphaFunctType() const { return FAlphaFuncType; }
    void SetAlphaFunctType(TComparisonFunction v) { Set(FAlphaFuncType, v); }
    float AlphaFuncRef() const { return FAlphaFuncRef; }
    void SetAlphaFuncRef(float v) { Set(FAlphaFuncRef, v); }
    TBlendFunction BlendFuncSFactor() const { return FBlendFuncSFactor; }
    void SetBlendFuncSFactor(TBlendFunction v) { Set(FBlendFuncSFactor, v); }
    TDstBlendFunction BlendFuncDFactor() const { return FBlendFuncDFactor; }
    void SetBlendFuncDFactor(TDstBlendFunction v) { Set(FBlendFuncDFactor, v); }

private:
    // Raises Change only for a real difference, so setting the same value again notifies nobody.
    template <class T>
    void Set(T& field, T value)
    {
        if (field != value) {
            field = value;
            Change();
        }
    }

    bool FUseAlphaFunc = false;
    bool FUseBlendFunc = true;
    TComparisonFunction FAlphaFuncType = cfGreater;
    // With cfGreater and 0, switching the alpha test on drops just the fully transparent pixels.
    float FAlphaFuncRef = 0;
    TBlendFunction FBlendFuncSFactor = bfSrcAlpha;
    TDstBlendFunction FBlendFuncDFactor = bfOneMinusSrcAlpha;
};

// Joins colours, blending and textures into one surface. The parts are members, so the references
// handed out live as long as the material.
class TGL_Material : public TOwnedOnChangePersistent {
public:
    explicit TGL_Material(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TGL_Material"; }

    // Sets the state for the faces drawn next, so it has to come before their draw call. It also
    // sets tmpindex of the textures it uses.
    void Apply(TbaseRender* rci);
    // Face properties, blending parameters and mode; the texture and the library index stay.
    void Assign(const TFileWorker& source) override;
    bool Equals(const TFileWorker* other) const override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

    // A public field: writing it raises no Change. It is stored with the material but neither
    // assigned nor compared.
    int LibraryIndex = 0;
    TGLFaceProperties& FaceProperties() { return FFaceProperties; }
    void SetFaceProperties(const TGLFaceProperties& v);
    TGLBlendingParameters& BlendingParams() { return FBlendingParams; }
    void SetBlendingParams(const TGLBlendingParameters& v);
    TBlendingMode BlendingMode() const { return FBlendingMode; }
    void SetBlendingMode(TBlendingMode v);
    // The texture is set up through this reference; its picture loads at the first textured Apply.
    TGLCustomTexture& Texture() { return Ftexture; }
    // None unless a caller sets one.
    std::unique_ptr<TnormalMap> BumpTexture;

private:
    TGLFaceProperties FFaceProperties;
    TBlendingMode FBlendingMode = bmOpaque;
    TGLBlendingParameters FBlendingParams;
    TGLCustomTexture Ftexture;
};

} // namespace kastro
