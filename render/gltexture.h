#pragma once
// An OpenGL texture made lazily from a picture file, with mipmaps, bound with its
// wrap, environment mode, texture-matrix rotation and scale and coordinate generation.

#include "foundation/vectormath.h"
#include "render/glentrypoints.h"

#include <optional>
#include <string>

namespace kastro {

class TGLStateCache;

enum TGLMinFilter { miNearest, miLinear, miNearestMipmapNearest, miLinearMipmapNearest, miNearestMipmapLinear, miLinearMipmapLinear };
enum TGLMagFilter { maNearest, maLinear };
enum TGLTextureMode { tmDecal, tmModulate, tmBlend, tmReplace, tmAdd };
enum TGLTextureWrap { twEdge, twNone, twBorder };
enum TGLTextureFilteringQuality { tfIsotropic, tfAnisotropic };
enum TGLDepthTextureMode { dtmLuminance, dtmIntensity, dtmAlpha };
enum TGLTextureCompareMode { tcmNone, tcmCompareRtoTexture };
enum TGLTextureTarget {
    ttTexture1D, ttTexture2D, ttTexture3D, ttTexture1DArray, ttTexture2DArray, ttTextureRect,
    ttTextureBuffer, ttTextureCube, ttTexture2DMultisample, ttTexture2DMultisampleArray, ttTextureCubeArray
};
enum TGLTextureMappingMode {
    tmmUser, tmmObjectLinear, tmmEyeLinear, tmmSphere, tmmCubeMapReflection, tmmCubeMapNormal,
    tmmCubeMapLight0, tmmCubeMapCamera, tmProjected
};

GLenum GLTextureTarget(TGLTextureTarget target);

class TGLBaseTexture {
public:
    TGLBaseTexture() = default;
    virtual ~TGLBaseTexture();
    TGLBaseTexture(const TGLBaseTexture&) = delete;
    TGLBaseTexture& operator=(const TGLBaseTexture&) = delete;

    // Binds the texture on unit tmpindex, making it first when needed; with textures
    // off in the pass (or the texture disabled) the unit is switched off instead.
    void DoRender(TGLStateCache& states);
    // Makes the texture when needed, then binds it with its parameters.
    void Aply();
    virtual void PrepareParam(GLenum target);
    void ApplyMappingMode();
    void UnApplyMappingMode();
    // A texture name without storage, for the caller to fill (for example from the frame buffer).
    virtual void GenEmptytex(int width, int height);

    GLuint Handle() const { return FHandle; }
    const std::string& TextureName() const { return FTextureName; }
    // Setting the name, even to the same one, loads the file again at the next draw.
    void SetTextureName(const std::string& name);
    bool Refresh() const { return Frefresh; }
    void SetRefresh(bool v) { Frefresh = v; }
    TGLTextureTarget Target() const { return FTarget; }
    void SetTarget(TGLTextureTarget t);
    int TexWidth() const { return FTexWidth; }
    int TexHeight() const { return FTexHeight; }

    GLenum TextureFormat = GL_RGBA;
    TGLMinFilter MinFilter = miLinearMipmapLinear;
    TGLMagFilter MagFilter = maLinear;
    bool Disabled = false;
    TGLTextureWrap TextureWrap = twEdge;
    TGLTextureMode TextureMode = tmModulate;
    TGLTextureMappingMode MappingMode = tmmUser;
    Vec4f MapSCoordinates{1, 0, 0, 0};
    Vec4f MapTCoordinates{0, 1, 0, 0};
    Vec4f MapRCoordinates{0, 0, 1, 0};
    Vec4f MapQCoordinates{0, 0, 0, 1};
    Vec4f EnvColor{};
    Vec4f BorderColor{};
    float NormalMapScale = 0.125f;
    TGLDepthTextureMode DepthTextureMode = dtmLuminance;
    TGLTextureCompareMode TextureCompareMode = tcmNone;
    TGLTextureFilteringQuality FilteringQuality = tfAnisotropic;
    float Angle = 0;
    Vec4f Scale{1, 1, 1, 0};
    // Texture unit (0 to 10) of the next draw.
    int tmpindex = 0;

protected:
    virtual void LoadTextureImage(const std::string& fileName);
    void DeleteHandle();
    // Makes the texture's name when it has none and binds it, enabled, on unit tmpindex.
    void BindOwnHandle();

    bool Frefresh = false;
    GLuint FHandle = 0;
    TGLTextureTarget FTarget = ttTexture2D;
    int FTexWidth = 0, FTexHeight = 0;
    float largest_supported_anisotropy = 1;
    std::string FTextureName;

private:
    // The parameters last given to the texture object, since its image was loaded.
    struct TGivenParams {
        Vec4f Border;
        GLint Wrap;
        float Anisotropy;
        bool operator==(const TGivenParams& o) const
        {
            return Border.x == o.Border.x && Border.y == o.Border.y && Border.z == o.Border.z &&
                   Border.w == o.Border.w && Wrap == o.Wrap && Anisotropy == o.Anisotropy;
        }
    };
    std::optional<TGivenParams> fGivenParams;
};

// The colour texture of a material.
class TGLCustomTexture : public TGLBaseTexture {};

// A normal map for dot-product bump mapping.
class TnormalMap : public TGLCustomTexture {
public:
    TnormalMap();
    void PrepareParam(GLenum target) override;
};

} // namespace kastro
