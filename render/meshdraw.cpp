// Drawing of renderable meshes from buffer objects.

#include "render/renderablemesh.h"

#include "render/glcontext.h"
#include "render/renderer.h"

namespace kastro {

namespace {

template <class T>
void UploadList(GLuint& name, const std::vector<T>& list)
{
    TGLExtensionsAndEntryPoints& gl = CurrentGL();
    if (!name)
        gl.GenBuffers(1, &name);
    gl.BindBuffer(GL_ARRAY_BUFFER, name);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.size() * sizeof(T)), list.data(), GL_STATIC_DRAW);
}

// One smoothing group from the bound arrays of `count` positions; double-sided
// groups draw both faces, and a group with an index past the arrays draws nothing.
void DrawSmoothGroup(const TsmoothGroup& group, size_t count)
{
    if (!group.IndicesWithin(count))
        return;
    if (group.DoubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glDrawElements(group.FaceType, GLsizei(group.Indice().size()), GL_UNSIGNED_INT, group.Indice().data());
}

} // namespace

void TRenderableMesh::UploadTexCoords()
{
    if (!fTexCoord.empty())
        UploadList(VBOT, fTexCoord);
    if (!fTex1Coord.empty())
        UploadList(VBOT1, fTex1Coord);
    else if (VBOT1) {
        CurrentGL().DeleteBuffers(1, &VBOT1);
        VBOT1 = 0;
    }
    TexChanged = false;
}

void TRenderableMesh::Upload(bool picking)
{
    CalcNormals(false);
    if (!fpoints.empty())
        UploadList(VBOV, fpoints);
    if (!fNormals.empty())
        UploadList(VBON, fNormals);
    if (!fColors.empty())
        UploadList(VBOC, fColors);
    if (TexChanged && !picking)
        UploadTexCoords();
    CurrentGL().BindBuffer(GL_ARRAY_BUFFER, 0);
    CurrentGL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
    Changed = false;
}

void TRenderableMesh::BindArrays(bool colours)
{
    TGLExtensionsAndEntryPoints& gl = CurrentGL();
    gl.BindBuffer(GL_ARRAY_BUFFER, VBOV);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    const std::pair<GLenum, GLuint> units[2] = {{GL_TEXTURE0, VBOT}, {GL_TEXTURE1, VBOT1}};
    for (auto [unit, name] : units) {
        glClientActiveTexture(unit);
        if (name) {
            gl.BindBuffer(GL_ARRAY_BUFFER, name);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    glClientActiveTexture(GL_TEXTURE0);
    if (VBON) {
        gl.BindBuffer(GL_ARRAY_BUFFER, VBON);
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, nullptr);
    }
    if (VBOC && colours) {
        gl.BindBuffer(GL_ARRAY_BUFFER, VBOC);
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(3, GL_FLOAT, 0, nullptr);
        glEnable(GL_COLOR_MATERIAL);
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

void TRenderableMesh::UnbindArrays()
{
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
        glClientActiveTexture(unit);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    CurrentGL().BindBuffer(GL_ARRAY_BUFFER, 0);
    Changed = false;
}

void TRenderableMesh::Render(TbaseRender* rci)
{
    const bool picking = rci && rci->GLStates.isPicking;
    if (Changed)
        Upload(picking);
    if (TexChanged && !picking)
        UploadTexCoords();
    if (!VBOV)
        return;
    BindArrays(!picking);
    for (int g = 0; g < fSmoothGroupList.Count(); ++g) {
        const TsmoothGroup& group = *fSmoothGroupList.getSmoothGroup(g);
        DrawSmoothGroup(group, fpoints.size());
    }
    UnbindArrays();
}

void TMaterialProxyMesh::Render(TbaseRender* rci)
{
    const bool picking = rci && rci->GLStates.isPicking;
    if (Changed)
        Upload(picking);
    if (TexChanged)
        UploadTexCoords();
    if (!VBOV)
        return;
    BindArrays(true);
    int applied = -1;
    for (int g = 0; g < fSmoothGroupList.Count(); ++g) {
        const TsmoothGroup& group = *fSmoothGroupList.getSmoothGroup(g);
        if (rci && rci->GLStates.UseMaterial && group.MatIndex != applied) {
            fMaterialProxy.Render(rci, group.MatIndex, fW, fH, Owner());
            applied = group.MatIndex;
        }
        DrawSmoothGroup(group, fpoints.size());
    }
    UnbindArrays();
}

void TRenderableMesh::RenderNormals() const
{
    glColor3f(0, 1, 0);
    glBegin(GL_LINES);
    for (size_t i = 0; i < fpoints.size() && i < fNormals.size(); ++i) {
        const Vec3f tip = fpoints[i] + fNormals[i] * 0.1f;
        glVertex3fv(&fpoints[i].x);
        glVertex3fv(&tip.x);
    }
    glEnd();
}

void TMaterialProxy::Render(TbaseRender* rci, int Index, float W, float H, const Tselectable* owner) const
{
    if (!rci || rci->GLStates.isPicking || !rci->GLStates.UseMaterial)
        return;
    const TMaterialCatalogue* catalogue = MaterialCatalogue();
    if (rci->GLStates.UseTexture) {
        if (catalogue)
            catalogue->Render(rci, fMatList[size_t(Index)], W, H, UseReflection);
    } else if (Index <= 0) {
        if (catalogue)
            catalogue->DrawMatProp(rci, fMatList[0]);
    } else {
        glEnable(GL_COLOR_MATERIAL);
        glColor3fv(&fv[size_t(Index)].x);
    }
    if (owner && owner->Selected()) {
        glEnable(GL_COLOR_MATERIAL);
        glColor3f(0.5f, 0, 0.5f);
    }
}

void TRenderableLines::Render(TbaseRender*)
{
    TGLExtensionsAndEntryPoints& gl = CurrentGL();
    if (Changed) {
        if (!fpoints.empty())
            UploadList(VBOV, fpoints);
        Changed = false;
    }
    if (!VBOV)
        return;
    gl.BindBuffer(GL_ARRAY_BUFFER, VBOV);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    for (int g = 0; g < fSmoothGroupList.Count(); ++g) {
        const TsmoothGroup& group = *fSmoothGroupList.getSmoothGroup(g);
        if (group.IndicesWithin(fpoints.size()))
            glDrawElements(group.FaceType, GLsizei(group.Indice().size()), GL_UNSIGNED_INT, group.Indice().data());
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace kastro
