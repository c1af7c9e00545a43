/*
 * Translates the program's state enums into OpenGL constants and issues the calls, recording part
 * of what was set for later queries. The translation tables are indexed directly by enum value.
 * Enable and Disable keep one bit per state in FStates, while the material setters switch
 * GL_COLOR_MATERIAL directly and leave its bit as it was.
 */
#include "render/glstatecache.h"

#include "render/glcontext.h"

namespace kastro {

GLenum GLCapability(TGLState state)
{
    // The order must match TGLState entry for entry, and the index is not checked. A new state
    // needs its constant at the same position: stBlend is 2 and picks GL_BLEND.
    static const GLenum caps[] = {
        GL_ALPHA_TEST, GL_AUTO_NORMAL, GL_BLEND, GL_COLOR_MATERIAL, GL_CULL_FACE, GL_DEPTH_TEST,
        GL_DITHER, GL_FOG, GL_LIGHTING, GL_LINE_SMOOTH, GL_LINE_STIPPLE, GL_INDEX_LOGIC_OP,
        GL_COLOR_LOGIC_OP, GL_NORMALIZE, GL_POINT_SMOOTH, GL_POINT_SPRITE, GL_POLYGON_SMOOTH,
        GL_POLYGON_STIPPLE, GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_POLYGON_OFFSET_POINT,
        GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_FILL, GL_DEPTH_CLAMP};
    return caps[state];
}

GLenum GLComparisonFunction(TComparisonFunction f)
{
    static const GLenum funcs[] = {GL_NEVER, GL_ALWAYS, GL_LESS, GL_LEQUAL, GL_EQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL};
    return funcs[f];
}

GLenum GLBlendFunction(TBlendFunction f)
{
    static const GLenum funcs[] = {
        GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
        GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_CONSTANT_COLOR,
        GL_ONE_MINUS_CONSTANT_COLOR, GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA, GL_SRC_ALPHA_SATURATE};
    return funcs[f];
}

void TGLStateCache::Enable(TGLState state)
{
    // One bit per state: stCullFace is 4, so it sets bit value 16. The 24 states fit the 32-bit
    // mask.
    FStates |= 1u << state;
    glEnable(GLCapability(state));
}

void TGLStateCache::Disable(TGLState state)
{
    FStates &= ~(1u << state);
    glDisable(GLCapability(state));
    if (state == stColorMaterial) {
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &FFrontBackColors[0].x);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &FFrontBackColors[1].x);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &FFrontBackColors[2].x);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &FFrontBackColors[3].x);
        glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, FFrontBackShininess);
    }
}

void TGLStateCache::SetGLMaterialColors(const Vec4f& emission, const Vec4f& ambient, const Vec4f& diffuse,
                                        const Vec4f& specular, int shininess)
{
    // Without lighting OpenGL ignores the material, so the diffuse colour stands in as the current
    // colour and the other arguments are dropped.
    if (!UseLight) {
        SetGLMaterialColorsNoLighting(diffuse);
        return;
    }
    // Must come before the glMaterialfv calls: while colour material is on, the colours it tracks
    // follow glColor and cannot be set directly.
    glDisable(GL_COLOR_MATERIAL);
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &emission.x);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &ambient.x);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &diffuse.x);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &specular.x);
}

void TGLStateCache::SetGLMaterialColorsNoLighting(const Vec4f& diffuse)
{
    glEnable(GL_COLOR_MATERIAL);
    glColor4fv(&diffuse.x);
}

void TGLStateCache::SetGLAlphaFunction(TComparisonFunction func, float ref)
{
    FAlphaFunc = func;
    FAlphaRef = ref;
    // The function and reference take effect only while stAlphaTest is enabled.
    glAlphaFunc(GLComparisonFunction(func), ref);
}

void TGLStateCache::SetBlendFunc(TBlendFunction src, TDstBlendFunction dst)
{
    FBlendSrcRGB = FBlendSrcAlpha = src;
    FBlendDstRGB = FBlendDstAlpha = dst;
    glBlendFunc(GLBlendFunction(src), GLBlendFunction(dst));
}

void TGLStateCache::SetActivetexture(int unit)
{
    FactiveTexture = unit;
    // The entry point is tested because it can be null; the unit is recorded either way.
    if (CurrentGL().ActiveTexture)
        CurrentGL().ActiveTexture(GL_TEXTURE0 + unit);
}

void TGLStateCache::DisableTextureUnit(int unit, GLenum target)
{
    // FactiveTexture is not updated here, so Activetexture still reports the unit last given to
    // SetActivetexture. Call that again before working on a particular unit.
    if (CurrentGL().ActiveTexture)
        CurrentGL().ActiveTexture(GL_TEXTURE0 + unit);
    glDisable(target);
}

void TGLStateCache::DisableAllTexture(GLenum target)
{
    for (int unit = 0; unit <= 5; ++unit)
        DisableTextureUnit(unit, target);
}

void TGLStateCache::SetGLTextureMatrix(const Mat4f& m)
{
    glMatrixMode(GL_TEXTURE);
    // Replaces the matrix of the active texture unit only, so select the unit first. Modelview
    // mode is then made current again, so later matrix calls do not alter the texture matrix.
    glLoadMatrixf(m.data());
    glMatrixMode(GL_MODELVIEW);
}

void TGLStateCache::SetGLModeViewMatrix(const Mat4f& m)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(m.data());
}

void TGLStateCache::SetFrontFace(TFaceWinding winding)
{
    FFrontFace = winding;
    // PopState comes through here too, so restoring a winding also reissues the OpenGL call.
    glFrontFace(winding == fwClockWise ? GL_CW : GL_CCW);
}

} // namespace kastro
