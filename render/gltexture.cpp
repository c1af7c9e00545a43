/*
 * Makes OpenGL textures from picture files on first use and sets them up on a texture unit for
 * drawing. DoRender chooses the unit and calls Aply, which loads the image when there is no handle
 * or a refresh was asked for, binds it, then runs PrepareParam and ApplyMappingMode. Those two act
 * on the active unit and the bound object, so unit and texture must be in place before them.
 * FHandle and Frefresh decide about loading, while fGivenParams remembers what the texture object
 * already holds. A normal map takes the same path with another texture environment.
 */
#include "render/gltexture.h"

#include "render/glcontext.h"
#include "render/glstatecache.h"
#include "render/texture.h"

#include <GL/glu.h>

#include <algorithm>

namespace kastro {

// The table follows the order of TGLTextureTarget, so ttTexture2D, value 1, gives GL_TEXTURE_2D. A
// new enumerator needs its entry at the same position.
GLenum GLTextureTarget(TGLTextureTarget target)
{
    static const GLenum targets[] = {
        GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_1D_ARRAY, GL_TEXTURE_2D_ARRAY,
        GL_TEXTURE_RECTANGLE, GL_TEXTURE_BUFFER, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_2D_MULTISAMPLE,
        GL_TEXTURE_2D_MULTISAMPLE_ARRAY, GL_TEXTURE_CUBE_MAP_ARRAY};
    return targets[target];
}

namespace {

// Asks the driver what is bound to target on the active unit. Targets outside the switch give 0,
// which differs from any handle in use, so Aply binds those again at each call.
GLuint BoundTexture(GLenum target)
{
    GLenum binding = 0;
    switch (target) {
    case GL_TEXTURE_1D: binding = GL_TEXTURE_BINDING_1D; break;
    case GL_TEXTURE_2D: binding = GL_TEXTURE_BINDING_2D; break;
    case GL_TEXTURE_3D: binding = GL_TEXTURE_BINDING_3D; break;
    case GL_TEXTURE_CUBE_MAP: binding = GL_TEXTURE_BINDING_CUBE_MAP; break;
    default: return 0; // bound every time
    }
    GLint name = 0;
    glGetIntegerv(binding, &name);
    return GLuint(name);
}

// Whether the active unit's texture matrix is the scaling by s.
bool TextureMatrixIsScale(const Vec4f& s)
{
    GLfloat m[16];
    glGetFloatv(GL_TEXTURE_MATRIX, m);
    // Compared exactly, without a tolerance. With Scale at 1, 1, 1 the wanted matrix is the
    // identity, which a unit holds from the start.
    const GLfloat wanted[16] = {s.x, 0, 0, 0, 0, s.y, 0, 0, 0, 0, s.z, 0, 0, 0, 0, 1};
    return std::equal(m, m + 16, wanted);
}

} // namespace

TGLBaseTexture::~TGLBaseTexture() { DeleteHandle(); }

void TGLBaseTexture::DeleteHandle() { DeleteTextureName(FHandle); }

void TGLBaseTexture::SetTextureName(const std::string& name)
{
    FTextureName = name;
    Frefresh = true;
}

// OpenGL ties a texture name to the target it is first bound to, so a new target needs a new
// object; the refresh makes Aply replace it.
void TGLBaseTexture::SetTarget(TGLTextureTarget t)
{
    FTarget = t;
    Frefresh = true;
}

void TGLBaseTexture::LoadTextureImage(const std::string& fileName)
{
    // Cleared before the early returns, so a refresh request is spent even when there is no
    // picture to load.
    Frefresh = false;
    if (fileName.empty())
        return;
    const TTexture picture = TTexture::Load(0, fileName);
    FTexWidth = picture.width;
    FTexHeight = picture.height;
    // The image and the filters below go to the bound object, so the handle has to be made and
    // bound first.
    BindOwnHandle();
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &largest_supported_anisotropy);
    if (!picture.HasPixels())
        return; // a name without an image: the driver treats it as incomplete
    // Scales the picture down level by level to 1 x 1 (256 x 256 gives 9 levels), which the
    // mipmapped minifying filter below needs. A non-zero result is an error, and the handle is
    // then given up.
    if (gluBuild2DMipmaps(GL_TEXTURE_2D, 4, picture.width, picture.height, TextureFormat, GL_UNSIGNED_BYTE,
                          picture.pixels.data())
        != 0) {
        DeleteHandle();
        return;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void TGLBaseTexture::BindOwnHandle()
{
    if (!FHandle)
        glGenTextures(1, &FHandle);
    // ActiveTexture may be absent from the context; the binding then goes to the unit already
    // active.
    if (CurrentGL().ActiveTexture)
        CurrentGL().ActiveTexture(GL_TEXTURE0 + tmpindex);
    const GLenum target = GLTextureTarget(FTarget);
    glEnable(target);
    glBindTexture(target, FHandle);
}

void TGLBaseTexture::DoRender(TGLStateCache& states)
{
    if (Disabled || !states.UseTexture) {
        states.DisableTextureUnit(tmpindex, GLTextureTarget(FTarget));
        return;
    }
    // Aply changes the state of the active unit, so the unit is chosen before it.
    states.SetActivetexture(tmpindex);
    Aply();
    // Aply can end without a handle, as with an empty texture name; the unit is then switched off
    // so that it does not sample another texture.
    if (!FHandle)
        states.DisableTextureUnit(tmpindex, GLTextureTarget(FTarget));
}

void TGLBaseTexture::Aply()
{
    if (!FHandle || Frefresh) {
        DeleteHandle();
        LoadTextureImage(FTextureName);
        // A new texture object starts with OpenGL's default parameters. Were the old record kept,
        // PrepareParam would find nothing changed and leave the defaults in place.
        fGivenParams.reset();
    }
    if (FHandle) {
        const GLenum target = GLTextureTarget(FTarget);
        glEnable(target);
        // Binding the bound texture again changes nothing, yet a driver whose
        // contexts share their textures takes it for a new texture to sample.
        if (BoundTexture(target) != FHandle)
            glBindTexture(target, FHandle);
        PrepareParam(target);
        ApplyMappingMode();
    }
}

void TGLBaseTexture::PrepareParam(GLenum target)
{
    // A texture matrix loaded anew marks the vertex stage changed even when it is
    // the one in place; an unturned texture's matrix is checked first.
    if (Angle != 0 || !TextureMatrixIsScale(Scale)) {
        // The matrices multiply so that a coordinate is scaled first and turned afterwards: with
        // Scale 2, 2, 1 and Angle 90, (0.5, 0) becomes (1, 0) and then (0, 1). The mode goes back
        // to GL_MODELVIEW because ApplyMappingMode pushes and loads that matrix.
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        if (Angle != 0)
            glRotatef(Angle, 0, 0, 1);
        glScalef(Scale.x, Scale.y, Scale.z);
        glMatrixMode(GL_MODELVIEW);
    }

    // Indexed by TGLTextureWrap: twEdge repeats the picture, twNone clamps to its edge and
    // twBorder clamps to BorderColor.
    static const GLint wraps[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER};
    const GLint wrap = wraps[TextureWrap];
    // Anisotropic sampling in a software renderer multiplies the cost of every textured
    // pixel (600 textured boards at 1280 x 720: 6 frames a second against 27), so
    // there textures sample isotropically.
    auto& gl = CurrentGL();
    const TMyGLContext* context = CurrentContext();
    const bool software = context && context->Acceleration == chaSoftware;
    const bool anisotropic = !software && gl.HasExtension("GL_EXT_texture_filter_anisotropic");
    // An anisotropy of 0 marks that none is to be set; otherwise it is 1 for tfIsotropic and 2 for
    // tfAnisotropic.
    const TGivenParams params{BorderColor, wrap, anisotropic ? (FilteringQuality == tfIsotropic ? 1.0f : 2.0f) : 0.0f};
    // These belong to the texture object, which only this texture binds: given again,
    // a driver may take the object for changed and rebuild its sampling state.
    if (fGivenParams != params) {
        // An empty record differs from any parameters, so the first call after a load comes
        // through here.
        fGivenParams = params;
        glTexParameterfv(target, GL_TEXTURE_BORDER_COLOR, &BorderColor.x);
        glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
        if (gl.SupportsCubeMaps() || gl.Supports3DTextures())
            glTexParameteri(target, GL_TEXTURE_WRAP_R, wrap);
        if (anisotropic) {
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, largest_supported_anisotropy);
            glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, params.Anisotropy);
        }
    }
    // The environment belongs to the unit and not to the texture object, so another texture may
    // have changed it since, and it is set at each call. The table follows the order of
    // TGLTextureMode.
    static const GLint modes[] = {GL_DECAL, GL_MODULATE, GL_BLEND, GL_REPLACE, GL_ADD};
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, modes[TextureMode]);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, &EnvColor.x);
}

void TGLBaseTexture::ApplyMappingMode()
{
    auto& gl = CurrentGL();
    const bool rq = gl.SupportsCubeMaps() || gl.Supports3DTextures();
    auto gen = [](GLenum coord, GLint mode) {
        glTexGeni(coord, GL_TEXTURE_GEN_MODE, mode);
    };
    auto enable = [](std::initializer_list<GLenum> caps, bool on) {
        for (GLenum c : caps)
            on ? glEnable(c) : glDisable(c);
    };
    switch (MappingMode) {
    case tmmUser:
        enable({GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}, false);
        break;
    case tmmObjectLinear:
        // Each coordinate is the dot product of its plane with the vertex: with the default
        // planes, vertex (3, 5, 0) gets s = 3 and t = 5.
        gen(GL_S, GL_OBJECT_LINEAR);
        gen(GL_T, GL_OBJECT_LINEAR);
        glTexGenfv(GL_S, GL_OBJECT_PLANE, &MapSCoordinates.x);
        glTexGenfv(GL_T, GL_OBJECT_PLANE, &MapTCoordinates.x);
        enable({GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T}, true);
        if (rq) {
            gen(GL_R, GL_OBJECT_LINEAR);
            gen(GL_Q, GL_OBJECT_LINEAR);
            glTexGenfv(GL_R, GL_OBJECT_PLANE, &MapRCoordinates.x);
            glTexGenfv(GL_Q, GL_OBJECT_PLANE, &MapQCoordinates.x);
            enable({GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}, true);
        }
        break;
    case tmmEyeLinear:
        gen(GL_S, GL_EYE_LINEAR);
        gen(GL_T, GL_EYE_LINEAR);
        // OpenGL transforms an eye plane by the inverse of the modelview matrix current at the
        // call. Under the identity the planes stay fixed to the eye.
        glPushMatrix();
        glLoadIdentity();
        glTexGenfv(GL_S, GL_EYE_PLANE, &MapSCoordinates.x);
        glTexGenfv(GL_T, GL_EYE_PLANE, &MapTCoordinates.x);
        enable({GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T}, true);
        if (rq) {
            glTexGenfv(GL_R, GL_EYE_PLANE, &MapRCoordinates.x);
            glTexGenfv(GL_Q, GL_EYE_PLANE, &MapQCoordinates.x);
            enable({GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}, true);
        }
        glPopMatrix();
        break;
    case tmmSphere:
        gen(GL_S, GL_SPHERE_MAP);
        gen(GL_T, GL_SPHERE_MAP);
        enable({GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T}, true);
        break;
    case tmmCubeMapReflection:
    case tmmCubeMapCamera:
    case tmmCubeMapNormal:
    case tmmCubeMapLight0:
        if (gl.SupportsCubeMaps()) {
            // Reflection and camera mapping look up by the reflected eye direction, the other two
            // by the normal. Both need R as well, since a cube map is sampled by a direction of
            // three components.
            const GLint mode = (MappingMode == tmmCubeMapReflection || MappingMode == tmmCubeMapCamera)
                ? GL_REFLECTION_MAP : GL_NORMAL_MAP;
            gen(GL_S, mode);
            gen(GL_T, mode);
            gen(GL_R, mode);
            enable({GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R}, true);
        }
        break;
    case tmProjected:
        for (GLenum c : {GL_S, GL_T, GL_R, GL_Q})
            gen(c, GL_EYE_LINEAR);
        // Unlike tmmEyeLinear, the planes are given under the current modelview matrix, so they
        // lie in the space that matrix maps from, and moving the eye does not shift the
        // projection.
        glTexGenfv(GL_S, GL_EYE_PLANE, &MapSCoordinates.x);
        glTexGenfv(GL_T, GL_EYE_PLANE, &MapTCoordinates.x);
        glTexGenfv(GL_R, GL_EYE_PLANE, &MapRCoordinates.x);
        glTexGenfv(GL_Q, GL_EYE_PLANE, &MapQCoordinates.x);
        enable({GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}, true);
        break;
    }
}

void TGLBaseTexture::UnApplyMappingMode()
{
    // tmmUser generates no coordinates, so there is nothing to switch off.
    if (MappingMode == tmmUser)
        return;
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    auto& gl = CurrentGL();
    if (gl.SupportsCubeMaps() || gl.Supports3DTextures()) {
        glDisable(GL_TEXTURE_GEN_R);
        glDisable(GL_TEXTURE_GEN_Q);
    }
}

void TGLBaseTexture::GenEmptytex(int width, int height)
{
    FTexWidth = width;
    FTexHeight = height;
    BindOwnHandle();
    // A filter without mipmaps, because the default one would leave a texture with a single level
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Otherwise a pending refresh would make Aply delete this texture and load FTextureName in its
    // place.
    Frefresh = false;
}

TnormalMap::TnormalMap()
{
    EnvColor = {0.8f, 0.7f, 0.9f, 0};
    TextureMode = tmDecal;
}

void TnormalMap::PrepareParam(GLenum target)
{
    // The base sets the environment mode from TextureMode, so the combiner has to be set after it.
    TGLBaseTexture::PrepareParam(target);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    // The combiner takes the dot product of texel and primary colour, both read as vectors around
    // 0.5: (0.5, 0.5, 1) with itself gives 4 x 0.25 = 1, full brightness. GL_TEXTURE0 names unit
    // 0, where TGL_Material puts the bump texture.
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_DOT3_RGB);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_PRIMARY_COLOR);
}

} // namespace kastro
