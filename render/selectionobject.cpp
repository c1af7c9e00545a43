/*
 * Forwards position changes of a selection object to its observers and draws a grip as a small
 * cube that cancels the object's own rotation and scale. One drawing path serves both the picture
 * and the colour pick pass, which differ in when a grip is drawn and in the GL state.
 */
#include "render/selectionobject.h"

#include "render/renderer.h"

namespace kastro {

TGLSelectionObject::TGLSelectionObject(TFileWorker* aOwner) : TrenderingObject(aOwner)
{
    SetOnChange([this](TFileWorker* sender) { OnPosChange(sender); });
}

TObserver& TGLSelectionObject::Observers()
{
    if (!fObservers)
        fObservers = std::make_unique<TObserver>();
    return *fObservers;
}

void TGLSelectionObject::MoveFromKota(TFileWorker* sender, const Vec3f& value)
{
    if (OnMove)
        OnMove(sender, value);
}

void TGLSelectionObject::OnPosChange(TFileWorker*)
{
    // Reads the field, not Observers(), so an object nobody watches does not allocate a list here.
    if (!fObservers)
        return;
    TobserverData data;
    fObservers->NotifyObserver(this, data, 0);
}

TGLSelectionObjectPoint::TGLSelectionObjectPoint(TFileWorker* aOwner) : TGLSelectionObject(aOwner) {}

std::array<Vec3f, 24> GripCubeVertices(const Mat4f& absolute, float size)
{
    // The model-view matrix will apply the object's rotation and scale, so their inverse goes in
    // first and cancels them: an object scaled by 2 gets halved vertices. The matrix must be
    // invertible.
    Mat4f m = Inverted(absolute);
    m[3] = {0, 0, 0, 1};
    std::array<Vec3f, 24> v{};
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = TransformDirection(UnitCubeVertices[i], m) * size;
    return v;
}

void TGLSelectionObjectPoint::Render(TbaseRender* rci)
{
    if (!rci)
        return;
    TGLStateCache& states = rci->GLStates;
    const bool picking = states.isPicking;
    // Returning here skips the children as well as the grip.
    if (picking ? !Pickable() : (RenderONMouseOverOnly && !IsMOuseOver()))
        return;
    if (GripPointsVisible) {
        TrenderingObject::Render(rci);
        // Size follows the distance, or the inverse of the scene scale, so that zooming leaves the
        // grip about as large on screen. Without a camera it stays 0 and the cube shrinks to a
        // point.
        float size = 0;
        if (TGLCamera* camera = rci->Camera) {
            if (camera->CameraStyle() == csPerspective)
                size = camera->DistanceToTarget() * PrivateScale;
            else if (camera->CameraStyle() == csOrthogonal)
                size = 0.0001f / camera->SceneScale();
        }
        const std::array<Vec3f, 24> vertices = GripCubeVertices(AbsoluteMatrixAsAddress(), size);
        glDisable(GL_LIGHTING);
        states.DisableTextureUnit(1, GL_TEXTURE_2D);
        states.DisableTextureUnit(0, GL_TEXTURE_2D);
        if (picking) {
            // Blending and smoothing would mix the colour that identifies the object, which must
            // be registered before its geometry is drawn.
            glDisable(GL_BLEND);
            glDisable(GL_LINE_SMOOTH);
            glLineWidth(6);
            rci->AddPickOject(this);
        } else {
            glEnable(GL_BLEND);
            glEnable(GL_COLOR_MATERIAL);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glLineWidth(2);
            if (IsMOuseOver())
                glColor3f(0, 1, 0);
            else if (Active)
                glColor4fv(&Color.x);
            else
                glColor4fv(&SupportColor::InactiveGrip.x);
        }
        glDisableClientState(GL_NORMAL_ARRAY);
        glClientActiveTexture(GL_TEXTURE0);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, vertices.data());
        glDrawElements(GL_TRIANGLES, GLsizei(UnitCubeIndices.size()), GL_UNSIGNED_INT, UnitCubeIndices.data());
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    if (RenderChildren)
        for (size_t i = 0; i < Children().Count(); ++i)
            if (auto* child = dynamic_cast<TrenderingObject*>(getChild(i)))
                child->Render(rci);
}

} // namespace kastro
