// Drawing of mesh objects, their face groups and their contours. Face groups draw
// from client-side vertex arrays; contours from a display list.

#include "render/glcontext.h"
#include "render/materialcatalogue.h"
#include "render/renderer.h"
#include "render/vboobject.h"

#include "foundation/outlineinfo.h"

#include <cmath>

namespace kastro {

// Records all primitives into one display list. The list number is made once and reused, as
// glNewList replaces the old contents. Needs an active context.
void TfaceList::Prepare()
{
    if (!fDisplyList)
        fDisplyList = glGenLists(1);
    glNewList(fDisplyList, GL_COMPILE);
    for (const auto& primitive : items_) {
        glBegin(primitive->Tip);
        const auto& p = primitive->Points();
        const auto& t = primitive->TexCoord();
        const auto& n = primitive->Normals();
        for (size_t i = 0; i < p.size(); ++i) {
            // Coordinates and normals may be fewer than the points; a point beyond their end takes
            // whatever value was set last. Both texture units get the same coordinates.
            if (i < t.size()) {
                glTexCoord2fv(&t[i].s);
                glMultiTexCoord2fv(GL_TEXTURE1, &t[i].s);
            }
            if (i < n.size())
                glNormal3fv(&n[i].x);
            // The vertex comes last because it is emitted with the texture coordinates and normal
            // current at that moment.
            glVertex3fv(&p[i].x);
        }
        glEnd();
    }
    glEndList();
    Changed = false;
}

void TfaceList::Render()
{
    if (!fDisplyList || Changed)
        Prepare();
    glCallList(fDisplyList);
}

// Setting the number to zero makes the next Render record the list again.
void TfaceList::UnPrepare()
{
    if (fDisplyList)
        glDeleteLists(fDisplyList, 1);
    fDisplyList = 0;
}

void TTesselator::Render()
{
    if (!FfaceList || Changed)
        Prepare();
    FfaceList->Render();
}

// Frees only the display list. The face list itself stays, so unless Changed is set the next
// Render records it again without a new Prepare here.
void TTesselator::UnPrepare()
{
    if (FfaceList)
        FfaceList->UnPrepare();
}

void TVBOFace::Prepare()
{
    if (TFaceBuffers::Available())
        fBuffers.Upload(*this);
    else
        fBuffers.Release();
}

void TVBOFace::UnPrepare()
{
    fBuffers.Release();
    if (Fkonture)
        Fkonture->UnPrepare();
}

namespace {

// Unit 0 comes last so that it stays the active client unit for code that sets texture coordinates
// afterwards.
void DisableTexCoordArrays()
{
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
        glClientActiveTexture(unit);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
}

} // namespace

// Draws the face from its uploaded buffers if there are any, otherwise from the client-side
// arrays, and then its contours. While picking, no texture, normals or colours are set up, so that
// the pick colour set beforehand reaches the buffer unaltered.
void TVBOFace::Render(TbaseRender* rci)
{
    if (changed) {
        Prepare();
        ++Revision;
    }
    TGLStateCache& states = rci->GLStates;
    const bool picking = states.isPicking;
    if (!picking && states.UseTexture) {
        // A local material wins over the catalogue texture, which is used only when the face has a
        // material index.
        if (FuseLocalMaterial && FLocalMaterial) {
            FLocalMaterial->Apply(rci);
        } else if (const TMaterialCatalogue* catalogue = MaterialCatalogue(); catalogue && Fmat.HasMat()) {
            catalogue->DrawFaceTexture(rci, Fmat.TexIndex());
            // The face brings its own coordinates.
            for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1}) {
                CurrentGL().ActiveTexture(unit);
                glDisable(GL_TEXTURE_GEN_S);
                glDisable(GL_TEXTURE_GEN_T);
            }
            CurrentGL().ActiveTexture(GL_TEXTURE0);
        }
    }

    if (fBuffers.Uploaded()) {
        // A selected face gives up its own colours so that the single red set below shows over all
        // of it.
        const bool colours = !picking && fBuffers.HasColours() && !fSelected;
        fBuffers.Bind(!picking, !picking, colours);
        if (!picking && fBuffers.HasNormals())
            glEnable(GL_NORMALIZE);
        if (colours) {
            glEnable(GL_COLOR_MATERIAL);
        } else if (!picking && fSelected) {
            glEnable(GL_COLOR_MATERIAL);
            glColor3f(0.8f, 0, 0);
        }
        fBuffers.Draw(FaceType);
        TFaceBuffers::Unbind();
        // The arrays go off after each face, or the next draw could read through pointers that
        // belong to this one.
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        DisableTexCoordArrays();
    } else if (!fpoints.empty() && IndicesInRange()) {
        // The driver reads every array for as many positions as there are, and the
        // positions an index names: shorter arrays stay off, bad indices draw nothing.
        const size_t count = fpoints.size();
        glVertexPointer(3, GL_FLOAT, 0, fpoints.data());
        glEnableClientState(GL_VERTEX_ARRAY);
        // An array counts only if it covers every position: with 4 positions and 3 coordinates it
        // stays off, as the driver would read past its end.
        if (FtexCoord.size() >= count && !picking) {
            for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
                glClientActiveTexture(unit);
                glTexCoordPointer(2, GL_FLOAT, 0, FtexCoord.data());
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            }
        } else {
            DisableTexCoordArrays();
        }
        if (fNormals.size() >= count && !picking) {
            glNormalPointer(GL_FLOAT, 0, fNormals.data());
            glEnableClientState(GL_NORMAL_ARRAY);
            glEnable(GL_NORMALIZE);
        } else {
            glDisableClientState(GL_NORMAL_ARRAY);
        }
        if (!picking) {
            if (fColors.size() >= count && !fSelected) {
                glEnable(GL_COLOR_MATERIAL);
                glColorPointer(3, GL_FLOAT, 0, fColors.data());
                glEnableClientState(GL_COLOR_ARRAY);
            } else {
                glDisableClientState(GL_COLOR_ARRAY);
                if (fSelected) {
                    glEnable(GL_COLOR_MATERIAL);
                    glColor3f(0.8f, 0, 0);
                }
            }
        }
        // Without indices the positions are taken in stored order, FaceType deciding how they
        // group into primitives.
        if (!FIndice.empty())
            glDrawElements(FaceType, GLsizei(FIndice.size()), GL_UNSIGNED_INT, FIndice.data());
        else
            glDrawArrays(FaceType, 0, GLsizei(fpoints.size()));
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        DisableTexCoordArrays();
    }
    if (Fkonture) {
        // A contour set that has been emptied is dropped here; AddKonture makes a new one when
        // needed.
        if (Fkonture->Count() > 0)
            Fkonture->Render();
        else
            Fkonture.reset();
    }
    changed = false;
}

// Draws the contours as smooth closed lines. The renderer may be null, as when an object draws its
// outline without one; the lines are then black and the state cache is left alone. On return
// lighting is on and blending off, whatever they were before.
void TVBOFace::RenderLine(TbaseRender* rci)
{
    const bool hasLines = FlineIndices && !FlineIndices->empty();
    if (!hasLines && !(Fkonture && Fkonture->Count() > 0))
        return;
    if (changed) {
        Prepare();
        ++Revision;
    }
    TGLStateCache* states = rci ? &rci->GLStates : nullptr;
    if (states && states->UseOutlineColor) {
        // The face's own outline settings count only when they say so through UseThis; otherwise
        // the shared defaults apply.
        const TOutlineInfo& info = OutlineInfo && OutlineInfo->UseThis() ? *OutlineInfo : DefaultOutlineInfo();
        glColor4fv(&info.Color().Color().x);
        glEnable(GL_BLEND);
        states->SetBlendFunc(bfSrcAlpha, bfOneMinusSrcAlpha);
    } else {
        glColor3f(0, 0, 0);
        glDisable(GL_BLEND);
    }
    if (states) {
        states->Enable(stColorMaterial);
        states->DisableAllTexture(GL_TEXTURE_2D);
    }
    // Unlit, so the lines show exactly the colour set above.
    glDisable(GL_LIGHTING);
    glLineWidth(1);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    if (Fkonture)
        for (int i = 0; i < Fkonture->Count(); ++i) {
            const auto& p = Fkonture->getKontura(i)->Points();
            // The loop joins the last point to the first, so a contour need not repeat its
            // starting point.
            glBegin(GL_LINE_LOOP);
            for (const Vec3f& v : p)
                glVertex3fv(&v.x);
            glEnd();
        }
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    changed = false;
}

// Tells which side of a closed solid can be culled, or 0 for none. The sign of the placement's
// determinant shows whether it mirrors: a scale of (-1, 1, 1) gives -1, so a winding of 1 yields
// GL_FRONT instead of GL_BACK.
GLenum TVBOObject::HiddenSide()
{
    if (!fSolidWinding)
        return 0;
    const Mat4f& m = AbsoluteMatrixAsAddress();
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
        + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // A flattened or broken placement has no usable sign, so both sides are drawn.
    if (det == 0 || !std::isfinite(det))
        return 0;
    // Mirroring keeps the winding of triangles: only the placement can turn it.
    return fSolidWinding * (det > 0 ? 1 : -1) > 0 ? GL_BACK : GL_FRONT;
}

// Shared path of Render and RenderLine: pick registration, the base class drawing, the object's
// material, its faces, then its children. Without a renderer it stops after the base class part.
void TVBOObject::DrawFaces(TbaseRender* rci, bool outline)
{
    const bool picking = rci && rci->GLStates.isPicking;
    // The object is registered once, before its faces are drawn, so they all count as one hit.
    // With OwnerPick the hit goes to the owner, or to this object if the owner is of another kind.
    // With PickableFaces each face registers itself in the loop instead.
    if (picking && Pickable() && !PickableFaces) {
        auto* owner = dynamic_cast<TBasicRenderingObject*>(Owner());
        rci->AddPickOject(OwnerPick && owner ? owner : this);
    }
    if (outline)
        TrenderingObject::RenderLine(rci);
    else
        TrenderingObject::Render(rci);
    if (!rci)
        return;
    // Applied before the faces, so a face that sets no material of its own is drawn with this one.
    if (!picking && FLocalMaterial && (!outline || rci->GLStates.UseTexture))
        FLocalMaterial->Apply(rci);
    // A closed solid's hidden side is not rasterised: the same picture for half the
    // pixels of a frame of boards.
    const GLenum hidden = outline ? 0 : HiddenSide();
    GLboolean culling = GL_FALSE;
    GLint cullFace = GL_BACK;
    if (hidden) {
        // The caller's culling state is saved here and put back after the faces.
        culling = glIsEnabled(GL_CULL_FACE);
        glGetIntegerv(GL_CULL_FACE_MODE, &cullFace);
        glCullFace(hidden);
        glEnable(GL_CULL_FACE);
    }
    for (int i = 0; i < FaceArr->Count(); ++i) {
        TVBOFace& face = *(*FaceArr)[i];
        if (PickableFaces && Pickable() && picking)
            rci->AddPickOject(&face);
        if (outline)
            face.RenderLine(rci);
        else
            face.Render(rci);
    }
    // Restored before the children are drawn, since a child may be open or wound the other way and
    // must not inherit this culling.
    if (hidden) {
        glCullFace(GLenum(cullFace));
        if (!culling)
            glDisable(GL_CULL_FACE);
    }
    if (RenderChildren)
        for (size_t i = 0; i < Children().Count(); ++i)
            if (auto* child = dynamic_cast<TrenderingObject*>(getChild(i))) {
                if (outline)
                    child->RenderLine(rci);
                else
                    child->Render(rci);
            }
}

// A hidden object hides its children too, because they are drawn from DrawFaces.
void TVBOObject::Render(TbaseRender* rci)
{
    if (!Visible())
        return;
    DrawFaces(rci, false);
}

void TVBOObject::RenderLine(TbaseRender* rci)
{
    if (!Visible())
        return;
    if (rci) {
        DrawFaces(rci, true);
        return;
    }
    // Without a renderer the object draws inside its own transform (millimetres).
    glPushMatrix();
    // A position of 2000 becomes 2 drawing units. The calls act on the points in reverse order:
    // roll first, then pitch, then turn, and the shift last.
    glTranslatef(Position().X() / 1000, Position().Y() / 1000, Position().Z() / 1000);
    glRotatef(TurnAngle(), 0, 1, 0);
    glRotatef(PitchAngle(), 1, 0, 0);
    glRotatef(RollAngle(), 0, 0, 1);
    for (int i = 0; i < FaceArr->Count(); ++i)
        (*FaceArr)[i]->RenderLine(nullptr);
    glPopMatrix();
}

} // namespace kastro
