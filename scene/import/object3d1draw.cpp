// Drawing of .3d1 models: immediate OpenGL from client-side arrays, with the
// material states and texture coordinate generation the format stores.
#include "scene/import/object3d1.h"

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "render/glhelpers.h"
#include "render/glcontext.h"
#include "render/renderer.h"
#include "render/texture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <exception>
#include <filesystem>

namespace kastro {
namespace {

// The error_code form returns false for a missing path instead of throwing.
std::string Existing3d1TextureIn(const std::string& folder, const std::string& name)
{
    const std::string path = FindPathNoCase(folder, name);
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path : std::string();
}

// Generation is switched on first, and TexGen 3 switches it off again. An unlisted value leaves it
// on with the modes and planes set before. OpenGL transforms an eye plane by the inverse of the
// modelview matrix current at this call, so case 0 depends on the matrix Draw has set up, offset
// included.
void Set3d1TextureGeneration(const T3d1Material& m)
{
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    switch (m.TexGen) {
    case 0:
    case 2: {
        const GLint mode = m.TexGen == 0 ? GL_EYE_LINEAR : GL_OBJECT_LINEAR;
        const GLenum plane = m.TexGen == 0 ? GL_EYE_PLANE : GL_OBJECT_PLANE;
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, mode);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, mode);
        glTexGenfv(GL_T, plane, &m.TPlane.x);
        glTexGenfv(GL_S, plane, &m.SPlane.x);
        break;
    }
    case 1:
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        break;
    case 3:
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        break;
    default:
        break;
    }
}

// The entry point is null in a context without multitexturing; callers must ask before using it.
bool Has3d1Multitexture()
{
    return CurrentGL().ActiveTexture != nullptr;
}

} // namespace

// Gives each named material a texture if it has none. The model's own folder is searched before
// the program's "Modeli" folder. A name with no file is cleared, while a file that fails to load
// keeps its name, so only the second is retried.
void T3DObject::PrepareTextures(TbaseRender* rci)
{
    if (!rci->GLStates.UseTexture)
        return;
    for (T3d1Material& m : materials_) {
        if (m.TextureName.empty())
            continue;
        // The old texture is deleted before its number is zeroed, otherwise it would stay
        // allocated with nothing referring to it.
        if (Refresh && m.Texture) {
            glDeleteTextures(1, &m.Texture);
            m.Texture = 0;
        }
        if (m.Texture)
            continue;
        std::string file = Existing3d1TextureIn(Folder_, m.TextureName);
        if (file.empty())
            file = Existing3d1TextureIn(ProgramFolder, "Modeli\\" + m.TextureName);
        if (file.empty()) {
            m.TextureName.clear();  // not tried again
            continue;
        }
        TTexture image;
        try {
            image = TTexture::Load(0, file);
        } catch (const std::exception&) {
            continue;  // tried again at the next draw
        }
        if (image.HasPixels()) {
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            UploadRepeatingPicture(m.Texture, image, {GL_NEAREST, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR});
        }
    }
}

// Sets the whole material state for one index list. Both the textured and the untextured branch
// set their switches explicitly, so the list does not inherit them from the one drawn before.
void T3DObject::ApplyMaterial(TbaseRender* rci, const T3d1Material& m) const
{
    TGLStateCache& states = rci->GLStates;
    // With colour material on, the current colour would override the material colours set below.
    states.Disable(stColorMaterial);
    // OpenGL rejects a shininess outside 0 to 128 and would keep the previous material's value.
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.Shininess, 0, 128));
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &m.Emission.x);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &m.Ambient.x);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &m.Diffuse.x);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &m.Specular.x);
    // Modes outside OpenGL's (a record of zeros) draw filled and smooth.
    const bool knownMode = m.PolygonMode == GL_POINT || m.PolygonMode == GL_LINE || m.PolygonMode == GL_FILL;
    glPolygonMode(GL_FRONT_AND_BACK, !DrawFilled ? GL_LINE : knownMode ? GLenum(m.PolygonMode) : GL_FILL);
    glShadeModel(m.ShadeModel == GL_FLAT ? GL_FLAT : GL_SMOOTH);
    if (DrawTextures && m.Texture) {
        if (Has3d1Multitexture())
            CurrentGL().ActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, m.Texture);
        Set3d1TextureGeneration(m);
    } else {
        // glDisable acts on the selected unit, so unit 1 is selected, switched off and left again
        // before unit 0 is handled.
        if (Has3d1Multitexture()) {
            CurrentGL().ActiveTexture(GL_TEXTURE1);
            glDisable(GL_TEXTURE_2D);
            CurrentGL().ActiveTexture(GL_TEXTURE0);
        }
        glDisable(GL_TEXTURE_2D);
    }
    // Alpha counts as transparency here: the factors are swapped from the usual pair, so a source
    // alpha of 0.25 keeps 75% of the new colour and 25% of the background. The ambient alpha only
    // decides whether blending is on.
    if (m.Ambient.w > 0 || !DrawFilled) {
        states.Enable(stBlend);
        states.SetBlendFunc(bfOneMinusSrcAlpha, bfSrcAlpha);
    } else {
        states.Disable(stBlend);
    }
}

// Textures are prepared first, then each mesh's arrays are bound and its lists drawn. OpenGL reads
// straight from the mesh vectors, so they must not change during the call. The flag is ignored;
// remaking textures depends on the Refresh member.
void T3DObject::Draw(TbaseRender* rci, bool)
{
    if (!rci)
        return;  // drawing reads the pass's switches
    PrepareTextures(rci);
    TGLStateCache& states = rci->GLStates;
    const bool lock = CurrentGL().SupportsCompiledVertexArrays();
    glPushMatrix();
    glTranslatef(Baza_.Nula.x, Baza_.Nula.y, Baza_.Nula.z);
    states.Disable(stAlphaTest);
    for (const T3d1Mesh& mesh : meshes_) {
        states.SetFrontFace(fwCounterClockWise);
        glVertexPointer(3, GL_FLOAT, 0, mesh.Positions.data());
        glEnableClientState(GL_VERTEX_ARRAY);
        if (!mesh.Normals.empty()) {
            glNormalPointer(GL_FLOAT, 0, mesh.Normals.data());
            glEnableClientState(GL_NORMAL_ARRAY);
        } else {
            // Without this, the array of an earlier mesh would stay enabled and supply normals
            // that do not belong to these positions.
            glDisableClientState(GL_NORMAL_ARRAY);
        }
        glClientActiveTexture(GL_TEXTURE0);
        if (!mesh.TexCoords.empty()) {
            glTexCoordPointer(2, GL_FLOAT, 0, mesh.TexCoords.data());
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        // Locking promises that the arrays stay unchanged, so it follows the pointer setup and is
        // undone before the next mesh sets its own.
        if (lock)
            CurrentGL().LockArraysEXT(0, GLsizei(mesh.Positions.size()));
        for (const T3d1IndexList& list : mesh.Lists) {
            // With texture use off no material is applied, and the list is drawn in whatever state
            // is current.
            if (states.UseTexture)
                ApplyMaterial(rci, materials_[std::size_t(list.Material)]);
            glDrawElements(GL_TRIANGLES, GLsizei(list.Indices.size()), GL_UNSIGNED_INT, list.Indices.data());
        }
        if (lock)
            CurrentGL().UnlockArraysEXT();
    }
    // Later objects find no arrays and no coordinate generation of these models.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    // Blending and colour material are put back only when materials may have been applied, under
    // the same switch as in the loop.
    if (states.UseTexture) {
        states.Enable(stCullFace);
        states.Disable(stBlend);
        states.Enable(stColorMaterial);
    }
    glPopMatrix();
}

} // namespace kastro
