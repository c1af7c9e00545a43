#pragma once
// The single place through which drawing code switches OpenGL state, and the
// per-pass switches that tell every object how to draw in this pass. Every
// setter issues its OpenGL call each time; the recorded values describe the pass.

#include "foundation/vectormath.h"
#include "render/glentrypoints.h"

#include <cstdint>

namespace kastro {

enum TGLState {
    stAlphaTest, stAutoNormal, stBlend, stColorMaterial, stCullFace, stDepthTest, stDither, stFog,
    stLighting, stLineSmooth, stLineStipple, stIndexLogicOp, stColorLogicOp, stNormalize,
    stPointSmooth, stPointSprite, stPolygonSmooth, stPolygonStipple, stScissorTest, stStencilTest,
    stPolygonOffsetPoint, stPolygonOffsetLine, stPolygonOffsetFill, stDepthClamp
};
using TGLStates = uint32_t; // bit (1 << TGLState)

enum TComparisonFunction { cfNever, cfAlways, cfLess, cfLEqual, cfEqual, cfGreater, cfNotEqual, cfGEqual };
enum TBlendFunction {
    bfZero, bfOne, bfSrcColor, bfOneMinusSrcColor, bfDstColor, bfOneMinusDstColor, bfSrcAlpha,
    bfOneMinusSrcAlpha, bfDstAlpha, bfOneMinusDstAlpha, bfConstantColor, bfOneMinusConstantColor,
    bfConstantAlpha, bfOneMinusConstantAlpha, bfSrcAlphaSat
};
using TDstBlendFunction = TBlendFunction; // every value but bfSrcAlphaSat
enum TBlendEquation { beAdd, beSubtract, beReverseSubtract, beMin, beMax };
enum TFaceWinding { fwCounterClockWise, fwClockWise };
enum TPolygonMode { pmFill, pmLines, pmPoints };
enum TCullFaceMode { cmFront, cmBack, cmFrontAndBack };
enum THintType { hintDontCare, hintFastest, hintNicest };

GLenum GLCapability(TGLState state);
GLenum GLComparisonFunction(TComparisonFunction f);
GLenum GLBlendFunction(TBlendFunction f);

class TGLStateCache {
public:
    void Enable(TGLState state);
    void Disable(TGLState state);
    bool IsEnabled(TGLState state) const { return (FStates >> state) & 1u; }

    void SetGLMaterialColors(const Vec4f& emission, const Vec4f& ambient, const Vec4f& diffuse,
                             const Vec4f& specular, int shininess);
    void SetGLMaterialColorsNoLighting(const Vec4f& diffuse);
    void SetGLAlphaFunction(TComparisonFunction func, float ref);
    void SetBlendFunc(TBlendFunction src, TDstBlendFunction dst);

    int Activetexture() const { return FactiveTexture; }
    void SetActivetexture(int unit);
    void DisableTextureUnit(int unit, GLenum target);
    // Units 0 to 5 in this order, so unit 5 is left active.
    void DisableAllTexture(GLenum target);

    void SetGLTextureMatrix(const Mat4f& m);
    void SetGLModeViewMatrix(const Mat4f& m);

    TFaceWinding FrontFace() const { return FFrontFace; }
    void SetFrontFace(TFaceWinding winding);
    // Saves the winding only, one level deep.
    void PushState() { fOldFace = FFrontFace; }
    void PopState() { SetFrontFace(fOldFace); }

    TComparisonFunction AlphaFunc() const { return FAlphaFunc; }
    float AlphaRef() const { return FAlphaRef; }
    TBlendFunction BlendSrc() const { return FBlendSrcRGB; }
    TBlendFunction BlendDst() const { return FBlendDstRGB; }

    // Switches of the current pass.
    bool UseTexture = false;
    bool UseLight = false;
    bool UseMaterial = true;
    bool UseOutlineColor = false;
    bool isPicking = false;
    bool Printing = false;
    GLenum DrawMode = GL_RENDER;

private:
    Vec4f FFrontBackColors[4]{}; // emission, ambient, diffuse, specular
    int FFrontBackShininess = 0;
    TComparisonFunction FAlphaFunc = cfAlways;
    float FAlphaRef = 0;
    TGLStates FStates = 0;
    TBlendFunction FBlendSrcRGB = bfOne, FBlendSrcAlpha = bfOne;
    TDstBlendFunction FBlendDstRGB = bfZero, FBlendDstAlpha = bfZero;
    TFaceWinding FFrontFace = fwCounterClockWise;
    TFaceWinding fOldFace = fwCounterClockWise;
    int FactiveTexture = 0;
};

} // namespace kastro
