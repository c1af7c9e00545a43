// Drawing of renderable meshes from buffer objects.

#include "render/renderablemesh.h"

#include "render/glcontext.h"
#include "render/meshindexruns.h"
#include "render/renderer.h"

namespace kastro {

namespace {

// Makes the buffer on first use and afterwards replaces its whole contents under the same name.
// The elements must be tightly packed floats, because BindArrays gives a stride of 0. The buffer
// stays bound to GL_ARRAY_BUFFER, so callers unbind it when done.
template <class T>
void UploadList(GLuint& name, const std::vector<T>& list)
{
    TGLExtensionsAndEntryPoints& gl = CurrentGL();
    if (!name)
        gl.GenBuffers(1, &name);
    gl.BindBuffer(GL_ARRAY_BUFFER, name);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.size() * sizeof(T)), list.data(), GL_STATIC_DRAW);
}

// Double-sided runs draw both faces.
void DrawFaceRun(const TIndexRun& run)
{
    if (run.DoubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    TMeshIndexRuns::Draw(run);
}

} // namespace

void TRenderableMesh::UploadTexCoords()
{
    if (!fTexCoord.empty())
        UploadList(VBOT, fTexCoord);
    if (!fTex1Coord.empty())
        UploadList(VBOT1, fTex1Coord);
    else if (VBOT1) {
        // BindArrays switches unit 1 on whenever VBOT1 is non-zero, so a mesh that lost its second
        // coordinates must drop the buffer or it would draw with the old ones.
        CurrentGL().DeleteBuffers(1, &VBOT1);
        VBOT1 = 0;
    }
    TexChanged = false;
}

void TRenderableMesh::Upload(bool picking)
{
    // Comes first because the normals uploaded below are its result.
    CalcNormals(false);
    IndexRuns.Upload(fSmoothGroupList, fpoints.size());
    if (!fpoints.empty())
        UploadList(VBOV, fpoints);
    if (!fNormals.empty())
        UploadList(VBON, fNormals);
    if (!fColors.empty())
        UploadList(VBOC, fColors);
    // Picking needs no texture coordinates. TexChanged stays set then, and the next ordinary
    // Render uploads them.
    if (TexChanged && !picking)
        UploadTexCoords();
    // With a buffer left bound, later client-side arrays would have their pointers taken as
    // offsets into it.
    CurrentGL().BindBuffer(GL_ARRAY_BUFFER, 0);
    CurrentGL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
    Changed = false;
}

// Points the fixed pipeline's arrays at the buffers that exist. Each pointer call records the
// buffer bound at that moment, so the null pointers mean offset 0, and unbinding GL_ARRAY_BUFFER
// afterwards does no harm. UnbindArrays has to follow the drawing.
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
    // Later texture coordinate calls act on the client unit left active, so it goes back to unit
    // 0.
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
        // Lets the vertex colours act as material colours, which lighting would otherwise ignore.
        glEnable(GL_COLOR_MATERIAL);
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    IndexRuns.Bind();
}

void TRenderableMesh::UnbindArrays()
{
    TMeshIndexRuns::Unbind();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    // Unit 0 comes last so that it stays the active client unit.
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
    // No points have been uploaded so far, so there is nothing to draw.
    if (!VBOV)
        return;
    // The groups are checked at each draw, as they may differ from the uploaded runs while Changed
    // is not set.
    if (!IndexRuns.Holds(fSmoothGroupList, fpoints.size()))
        IndexRuns.Upload(fSmoothGroupList, fpoints.size());
    BindArrays(!picking);
    for (const TIndexRun& run : IndexRuns.Runs())
        DrawFaceRun(run);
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
    if (!IndexRuns.Holds(fSmoothGroupList, fpoints.size()))
        IndexRuns.Upload(fSmoothGroupList, fpoints.size());
    BindArrays(true);
    // Slots that set the same state (a board's bands of one material, say) draw in one
    // call; without materials every run draws alike.
    const bool materials = rci && rci->GLStates.UseMaterial && !picking;
    const bool textured = materials && rci->GLStates.UseTexture;
    const auto alike = [&](int a, int b) { return !materials || fMaterialProxy.SlotsLookAlike(a, b, textured); };
    const std::vector<TIndexRun>& runs = IndexRuns.Runs();
    // No slot has been applied yet, so the first run sets its material whatever its index.
    int applied = -1;
    for (std::size_t i = 0; i < runs.size();) {
        TIndexRun run = runs[i];
        // Takes in the following runs while they continue this one and look alike, testing against
        // the run as grown so far. Runs of 6, 6 and 12 indices, the first two alike, become one
        // draw of 12 and another of 12. The merged run keeps the first slot's index.
        for (++i; i < runs.size() && TMeshIndexRuns::Continues(run, runs[i]) && alike(run.MatIndex, runs[i].MatIndex); ++i)
            run.Count += runs[i].Count;
        // The material is set again only when it looks different from the one last applied.
        if (materials && (applied < 0 || !alike(applied, run.MatIndex))) {
            fMaterialProxy.Render(rci, run.MatIndex, fW, fH, Owner());
            applied = run.MatIndex;
        }
        DrawFaceRun(run);
    }
    UnbindArrays();
}

void TRenderableMesh::RenderNormals() const
{
    glColor3f(0, 1, 0);
    glBegin(GL_LINES);
    // Draws a line of a tenth of the normal from each point: point (1, 0, 0) with normal (0, 0, 1)
    // ends at (1, 0, 0.1). It stops at the shorter list, so missing normals are skipped.
    for (size_t i = 0; i < fpoints.size() && i < fNormals.size(); ++i) {
        const Vec3f tip = fpoints[i] + fNormals[i] * 0.1f;
        glVertex3fv(&fpoints[i].x);
        glVertex3fv(&tip.x);
    }
    glEnd();
}

void TMaterialProxy::Render(TbaseRender* rci, int Index, float W, float H, const Tselectable* owner) const
{
    // Picking and passes without materials keep the colours they have.
    if (!rci || rci->GLStates.isPicking || !rci->GLStates.UseMaterial)
        return;
    const TMaterialCatalogue* catalogue = MaterialCatalogue();
    // With textures the catalogue binds the slot's material. Without them slot 0 takes its surface
    // from the catalogue, and the other slots use a plain colour. Index must lie within the slot
    // lists.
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
    // Done last, so that the selection colour replaces the one set above.
    if (owner && owner->Selected()) {
        glEnable(GL_COLOR_MATERIAL);
        glColor3f(0.5f, 0, 0.5f);
    }
}

// Must agree with Render, since slots that look alike share one call. With textures the catalogue
// index decides: slots 2 and 5 both holding material 7 are alike. Without them the colours decide,
// and slot 0 matches only itself because it is drawn from the catalogue.
bool TMaterialProxy::SlotsLookAlike(int a, int b, bool textured) const
{
    if (a == b)
        return true;
    if (textured)
        return fMatList[size_t(a)] == fMatList[size_t(b)];
    return a > 0 && b > 0 && Fcolor[size_t(a)] == Fcolor[size_t(b)];
}

void TRenderableLines::Render(TbaseRender*)
{
    TGLExtensionsAndEntryPoints& gl = CurrentGL();
    if (Changed) {
        if (!fpoints.empty()) {
            UploadList(VBOV, fpoints);
            IndexRuns.Upload(fSmoothGroupList, fpoints.size());
        }
        Changed = false;
    }
    if (!VBOV)
        return;
    if (!IndexRuns.Holds(fSmoothGroupList, fpoints.size()))
        IndexRuns.Upload(fSmoothGroupList, fpoints.size());
    // The vertex pointer refers to whichever buffer is bound, and uploading the indices may come
    // between, so VBOV is bound here anew.
    gl.BindBuffer(GL_ARRAY_BUFFER, VBOV);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    IndexRuns.Bind();
    // A stipple pattern runs along a strip or loop; separate segments would each
    // start it anew.
    if (IndexRuns.Segments() && !glIsEnabled(GL_LINE_STIPPLE)) {
        // One call draws the strips and loops together as separate segments.
        TMeshIndexRuns::Draw(*IndexRuns.Segments());
    } else {
        for (const TIndexRun& run : IndexRuns.Runs())
            TMeshIndexRuns::Draw(run);
    }
    TMeshIndexRuns::Unbind();
    glDisableClientState(GL_VERTEX_ARRAY);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace kastro
