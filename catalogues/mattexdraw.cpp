// The OpenGL side of a material entry: loading its picture and normal maps and
// setting colour, blending, texture generation and texture environments.

#include "catalogues/maphandler.h"
#include "catalogues/mattex.h"
#include "render/glcontext.h"
#include "render/shaders.h"
#include "render/texture.h"
#include "render/texturebumpmode.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

namespace kastro {

bool ShowMaterialReflections = false;

namespace {

// The entry point is null when the current context offers no multitexturing; code that switches
// units must ask this first.
bool MatTexMultitexture()
{
    return CurrentGL().ActiveTexture != nullptr;
}

// Calls through the pointer unchecked, so it may run only after MatTexMultitexture returned true.
void MatTexActiveUnit(int unit)
{
    CurrentGL().ActiveTexture(GLenum(GL_TEXTURE0 + unit));
}

// Loads a picture into `handle` (made when 0) and leaves it bound: square pictures as
// one level, others with mipmaps. A picture that cannot be read leaves the handle.
void MatTexLoadPicture(std::uint32_t& handle, const std::string& file, float colourScale)
{
    if (file.empty())
        return;
    // The picture is read and checked before any texture name is made, so a failed load neither
    // creates a name nor changes what is bound.
    const TTexture picture = TTexture::Load(0, file);
    if (!picture.HasPixels() || picture.width <= 0 || picture.height <= 0)
        return;
    // An existing name is filled again instead of replaced, so everyone sharing a normal map sees
    // the new picture under the same name.
    if (handle == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        handle = name;
    }
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_R, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The scale works during the upload: with 0.9 a channel value of 200 is stored as 180. Alpha
    // is not scaled.
    for (GLenum scale : {GL_RED_SCALE, GL_GREEN_SCALE, GL_BLUE_SCALE})
        glPixelTransferf(scale, colourScale);
    if (picture.width == picture.height) {
        // Only one level is uploaded, so the filter must not ask for mipmaps; OpenGL would treat
        // the texture as incomplete and not apply it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture.pixels.data());
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                          picture.pixels.data());
    }
    // Pixel transfer is state of the whole context; without this reset later uploads elsewhere
    // would be darkened too.
    for (GLenum scale : {GL_RED_SCALE, GL_GREEN_SCALE, GL_BLUE_SCALE})
        glPixelTransferf(scale, 1.0f);
}

enum TMatTexEnvironment { envNormalMap, envPictureOverNormalMap, envPicture };

// Changes the unit that is active at the call, so the caller selects it first.
void MatTexSetEnvironment(TMatTexEnvironment kind)
{
    if (kind == envPicture) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        return;
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    if (kind == envNormalMap) {
        // The dot product reads primary colour and texel as vectors centred on 0.5, so the vertex
        // colour acts as the light direction against the map's normal.
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_DOT3_RGB);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
    } else {
        // Both modes leave the picture unchanged where the normal map's result is 0.5. Modulating
        // gives 0.5 * c * 2 = c, adding signed gives 0.5 + c - 0.5 = c.
        const bool modulate = BoardTextureBumpMode == 1;
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, modulate ? GL_MODULATE : GL_ADD_SIGNED);
        // Set in both cases because the unit remembers the scale of the material drawn before.
        glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, modulate ? 2.0f : 1.0f);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_TEXTURE);
}

void MatTexGeneration(bool on, GLint mode)
{
    for (GLenum coord : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T})
        on ? glEnable(coord) : glDisable(coord);
    if (on) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, mode);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, mode);
    }
}

bool MatTexSphereMapped(TTipmaterijala kind)
{
    return kind == Metal || kind == Plastika;
}

} // namespace

// A negative alphaOverride keeps each colour's own alpha; 0 and above replaces the alpha of all
// four colours.
void TMatTex::ApplyColours(float alphaOverride) const
{
    const TMatPropObj& p = Fmaterijal->MatProp;
    auto colour = [alphaOverride](const std::array<float, 4>& c) {
        return std::array<float, 4>{c[0], c[1], c[2], alphaOverride >= 0 ? alphaOverride : c[3]};
    };
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, colour(p.Ambient).data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, colour(p.Specular).data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, colour(p.Diffuse).data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, colour(p.Emission).data());
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, p.Shininess);
}

namespace {

// Blending by the diffuse alpha, or the alpha test.
void MatTexBlending(const TMatPropObj& p)
{
    // AlfaMode 1 wins over translucency: with a diffuse alpha of 0.4 it still gets the alpha test
    // below, which drops fragments of alpha 0.5 or less, and no blending.
    if (p.Diffuse[3] < 1 && p.AlfaMode == 0) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_ALPHA_TEST);
        return;
    }
    glDisable(GL_BLEND);
    if (p.AlfaMode == 1) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.5f);
    }
}

} // namespace

void TMatTex::Draw()
{
    // While colour tracking is on, glColor would overwrite the material colours that ApplyColours
    // sets.
    glDisable(GL_COLOR_MATERIAL);
    const TTipmaterijala kind = Fmaterijal->Tip;
    // Glass and fronts bring their own texture coordinates.
    MatTexGeneration(kind != Staklo && kind != Fronte, MatTexSphereMapped(kind) ? GL_SPHERE_MAP : GL_EYE_LINEAR);
    MatTexBlending(Fmaterijal->MatProp);
    ApplyColours(-1);
}

// The colour arguments are ignored. Unlike Draw(), this generates coordinates only for metal and
// plastic; other kinds use the ones supplied with the geometry.
void TMatTex::Draw(float, float, float)
{
    glDisable(GL_COLOR_MATERIAL);
    MatTexGeneration(MatTexSphereMapped(Fmaterijal->Tip), GL_SPHERE_MAP);
    MatTexBlending(Fmaterijal->MatProp);
    ApplyColours(-1);
}

void TMatTex::DrawReflekt()
{
    glDisable(GL_COLOR_MATERIAL);
    MatTexGeneration(MatTexSphereMapped(Fmaterijal->Tip), GL_SPHERE_MAP);
    // Needs both the material's flag and the program-wide switch; otherwise the material is
    // blended as in an ordinary draw.
    if (Fmaterijal->AddonData.Refleksija && ShowMaterialReflections) {
        glEnable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        SetBlendTip();
        // A strength of 51 gives alpha 1 - 51 / 255 = 0.8, and 255 gives 0. Values above 255 would
        // turn negative, which ApplyColours takes as no override.
        ApplyColours(1 - float(Fmaterijal->AddonData.Tiprefleksije) / 255);
        return;
    }
    MatTexBlending(Fmaterijal->MatProp);
    ApplyColours(-1);
}

// Sets only the factors; DrawReflekt enables blending beforehand. Numbers outside 1 to 5 get
// ordinary alpha blending.
void TMatTex::SetBlendTip() const
{
    switch (Fmaterijal->AddonData.TipBlendanja) {
    case 1: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case 2: glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA); break;
    case 3: glBlendFunc(GL_ONE, GL_DST_ALPHA); break;
    case 4: glBlendFunc(GL_ONE, GL_SRC_COLOR); break;
    case 5: glBlendFunc(GL_SRC_ALPHA, GL_SRC_COLOR); break;
    default: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
    }
}

// Each plane holds the factors of x, y and z. With TexX 2000, Vert gives s = 2 * (x + z), so
// boards facing either way are covered, and Vert90 swaps s and t to turn the grain. OpenGL
// transforms eye planes by the modelview matrix current at this call, so that matrix and the
// active unit must be set before.
void TMatTex::SettexCoord(TSmjertex smjer) const
{
    const float tx = float(Fmaterijal->TexX) / 1000, ty = float(Fmaterijal->TexY) / 1000,
                tz = float(Fmaterijal->TexZ) / 1000;
    GLfloat s[4] = {}, t[4] = {};
    switch (smjer) {
    case Vert:
    case vertb: s[0] = s[2] = tx; t[1] = ty; break;
    case Vert90:
    case vertb90: s[1] = ty; t[0] = t[2] = tx; break;
    case Hor: s[2] = ty; t[0] = tx; t[1] = ty; break;
    case Hor90: s[0] = tx; t[1] = t[2] = ty; break;
    case eyetex: {
        s[0] = tx;
        s[2] = ty;
        t[1] = ty;
        const GLfloat r[4] = {tz, 0, 1, 0};
        glTexGenfv(GL_R, GL_EYE_PLANE, r);
        break;
    }
    }
    glTexGenfv(GL_S, GL_EYE_PLANE, s);
    glTexGenfv(GL_T, GL_EYE_PLANE, t);
}

// With a normal map the picture moves to unit 1, because units are combined in rising order and
// the picture takes the normal map's result as its previous colour.
bool TMatTex::ChooseUnits(float ax, float ay, TCjDimData*& row)
{
    row = NormalMapRow(ax, ay);
    const bool bump = DoIHaveBumpMap(ax, ay);
    ARB_norm = bump ? 0 : 1;
    Arb_tex = bump ? 1 : 0;
    return bump;
}

void TMatTex::LoadOrBindPicture()
{
    // A picture that could not be loaded is tried again only after a Replace.
    if (Refresh || (FHandle == 0 && !fPictureTried)) {
        if (FHandle != 0) {
            const GLuint name = GLuint(FHandle);
            glDeleteTextures(1, &name);
        }
        // Refresh also tells RedrawBump to reload, so the normal map must be handled before this
        // clears it. PrepareUnits followed by this method keeps that order.
        Refresh = false;
        fPictureTried = true;
        std::uint32_t handle = 0;
        MatTexLoadPicture(handle, TextureFile(), 1.0f);
        // After a failed load this is 0, and redraw and Render then leave the texture environment
        // alone.
        FHandle = std::int32_t(handle);
    } else if (FHandle != 0) {
        glBindTexture(GL_TEXTURE_2D, GLuint(FHandle));
    }
}

void TMatTex::RedrawBump(TCjDimData* cjdmBump, TSmjertex, float, float)
{
    if (!MatTexMultitexture())
        return;
    MatTexActiveUnit(ARB_norm);
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    // Back to the modelview matrix, so that matrix calls after this one do not alter the texture
    // matrix.
    glMatrixMode(GL_MODELVIEW);
    MatTexGeneration(false, 0);

    TMapHandler* maps = MapHandler();
    const std::string file = FindMaterialFile(Folder, cjdmBump ? cjdmBump->BumpImage : Fmaterijal->AddonData.refpic);
    if (!maps || file.empty())
        return;
    // References, so the handle and index found below are remembered in the row or, for the
    // material-wide map, in the entry.
    std::uint32_t& handle = cjdmBump ? cjdmBump->FbumpHandle : FBumpHandle;
    std::int32_t& index = cjdmBump ? cjdmBump->FBumpIndex : FBumpIndex;
    // A remembered index is used only while it lies inside the registry; otherwise the file is
    // looked up again.
    if (index < 0 || index >= maps->Count()) {
        // Another row or material may have loaded the same file: share its texture.
        index = maps->FindHandle(file);
        if (index < 0)
            index = maps->AddNew(file, 0);
    }
    std::uint32_t& shared = maps->HandleSlot(index);
    // The registry's slot decides, not the remembered handle: a map already loaded by another
    // material is just bound, while Refresh loads the file again for everyone sharing it.
    if (shared == 0 || Refresh)
        MatTexLoadPicture(shared, file, 0.9f);
    else
        glBindTexture(GL_TEXTURE_2D, shared);
    handle = shared;
    MatTexSetEnvironment(envNormalMap);
}

// The normal map comes first and the picture's unit is left active, so the binding, planes and
// environment set afterwards by the callers reach the picture.
bool TMatTex::PrepareUnits(float ax, float ay, TSmjertex bumpDirection, bool generationOff)
{
    TCjDimData* row = nullptr;
    const bool bump = ChooseUnits(ax, ay, row);
    const bool multi = MatTexMultitexture();
    if (bump) {
        RedrawBump(row, bumpDirection, ax, ay);
    } else if (multi) {
        // Without this, unit 1 would keep applying the picture of a bump-mapped material drawn
        // earlier.
        MatTexActiveUnit(1);
        if (generationOff)
            MatTexGeneration(false, 0);
        glDisable(GL_TEXTURE_2D);
    }
    if (multi) {
        MatTexActiveUnit(Arb_tex);
        glEnable(GL_TEXTURE_2D);
    }
    return bump;
}

void TMatTex::redraw(TSmjertex smjer, float AX, float AY)
{
    const bool bump = PrepareUnits(AX, AY, smjer, false);
    LoadOrBindPicture();
    SettexCoord(smjer);
    if (FHandle != 0)
        MatTexSetEnvironment(bump ? envPictureOverNormalMap : envPicture);
}

void TMatTex::Render(float ax, float ay, bool freflect)
{
    const bool bump = PrepareUnits(ax, ay, Hor90, true);
    // Runs after PrepareUnits because switching coordinate generation affects only the active
    // unit, which must be the picture's by now.
    if (MatTexMultitexture())
        freflect ? DrawReflekt() : Draw(0, 0, 0);
    LoadOrBindPicture();
    if (FHandle != 0)
        MatTexSetEnvironment(bump ? envPictureOverNormalMap : envPicture);
}

void TMatTex::RedrawShader(float AX, float AY)
{
    const bool bump = PrepareUnits(AX, AY, Hor, false);
    if (TshaderProgram* program = Shaders().Active()) {
        // The sampler numbers must agree with ChooseUnits: picture on 1 and normal map on 0 with
        // bump mapping, picture on 0 without.
        program->SetDifuseTex(bump ? 1 : 0);
        if (bump)
            program->SetBumpTex(0);
        program->SetUseBumpTex(bump);
    }
    // No environment is set here as in redraw, since a fragment shader replaces that stage.
    LoadOrBindPicture();
}

// Binds on whichever unit is active and sets neither coordinates nor environment; those remain the
// caller's concern.
void TMatTex::Bind()
{
    LoadOrBindPicture();
}

} // namespace kastro
