#include "scene/dummycube.h"

#include "foundation/xyzobject.h"
#include "render/renderer.h"

namespace kastro {

TDummyCubeBase::TDummyCubeBase(TFileWorker* aowner)
    : TPositonObject(aowner), Fcolor(std::make_unique<TCOColor>()), Fsize(std::make_unique<TXYZObject>(100, 100, 100, 1))
{
    Fcolor->Initialize(0.8f, 0.5f, 0.5f, 0.5f);
    Fsize->AddNotification(this);
    Position().SetDirectVector({100, 100, 100, 1});
    Direction().SetDW(1);
    TransformationChanged();
}

TDummyCubeBase::~TDummyCubeBase()
{
    Clear();
    if (Fsize)
        Fsize->RemoveNotification(this);
}

void TDummyCubeBase::FreeNotify(TCFreeNotification* object)
{
    // Lets go of the size object without deleting it; the destructor then finds Fsize empty and
    // skips both the delete and RemoveNotification.
    if (Fsize && object == Fsize.get())
        Fsize.release();
    TPositonObject::FreeNotify(object);
}

void TDummyCubeBase::Clear()
{
    Children().Clear();
    if (Fdata)
        Fdata->Clear();
}

TChildrenList& TDummyCubeBase::Data()
{
    if (!Fdata) {
        Fdata = std::make_unique<TChildrenList>();
        // The list only refers to its objects, so clearing it does not free them.
        Fdata->SetOwnsChildren(false);
    }
    return *Fdata;
}

TDummy::TDummy(TFileWorker* aowner) : TDummyCubeBase(aowner) {}

TDummy* TDummy::AddNewDummy()
{
    auto* child = new TDummy(Owner());
    AddChild(child);
    child->AddNotification(this);
    return child;
}

TDummy* TDummy::Dummy(int index)
{
    return index >= 0 && index < Count() ? dynamic_cast<TDummy*>(getChild(std::size_t(index))) : nullptr;
}

TDummy* TDummy::FindPicked(int Value)
{
    // Searches depth first; a dummy that is not pickable is passed over, but its children are
    // still tried.
    if (Pickable && PickIndex == Value)
        return this;
    for (int i = 0; i < Count(); ++i)
        if (TDummy* child = Dummy(i))
            if (TDummy* found = child->FindPicked(Value))
                return found;
    return nullptr;
}

void TDummy::BuildBox()
{
    static constexpr Vec3f kCorners[8] = {{0, 0, 0},  {0, 1, 0},  {1, 1, 0},  {1, 0, 0},
                                          {0, 0, -1}, {0, 1, -1}, {1, 1, -1}, {1, 0, -1}};
    // Each quad runs clockwise seen from outside, matching GL_CW in Dorender; another order would
    // get the face culled.
    static constexpr std::array<std::int32_t, 24> kQuads = {7, 6, 5, 4, 0, 1, 2, 3, 4, 5, 1, 0,
                                                            3, 2, 6, 7, 1, 5, 6, 2, 0, 3, 7, 4};
    const Mat4f m = AbsoluteMatrix();
    const Vec3f size = Fsize ? Fsize->Vektor() : Vec3f{};
    for (int i = 0; i < 8; ++i) {
        const Vec3f c = kCorners[i];
        // Size and matrix are in millimetres, the vertices in metres. At size 100, under a matrix
        // that only moves by 100 on each axis, corner (1, 1, -1) becomes (200, 200, 0) and then
        // (0.2, 0.2, 0).
        Fvertices[std::size_t(i)] = TransformPoint({c.x * size.x, c.y * size.y, c.z * size.z}, m) * 0.001f;
    }
    Findices = kQuads;
}

void TDummy::Render(GLenum mode, TbaseRender* renderer)
{
    if (mode == kFeedbackMode)
        return;
    if (Modified || (Changes() & (ocTransformation | ocAbsoluteMatrix))) {
        RebuildMatrix();
        BuildBox();
    }
    // Children come before the visibility test, so hiding a dummy does not hide them.
    for (int i = 0; i < Count(); ++i)
        if (TDummy* child = Dummy(i))
            child->Render(mode, renderer);
    if (!Visible)
        return;
    if (renderer && renderer->GLStates.isPicking) {
        if (!Pickable)
            return;
        renderer->AddPickOject(this);
    }
    Dorender(renderer);
}

void TDummy::Dorender(TbaseRender* renderer)
{
    // Cleared only on drawing, so a hidden dummy that was modified rebuilds its box at every
    // Render until it is shown.
    Modified = false;
    const bool picking = renderer && renderer->GLStates.isPicking;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glPolygonOffset(float(Offset), float(Offset));
    glEnable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_BLEND);
    // When picking, the current colour is left as it is, so the box does not paint over it with
    // its own.
    if (!picking) {
        glColor4fv(Fcolor->AsAddress());
        if (BlendMode == 0)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        else if (BlendMode == 1)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, Fvertices.data());
    glDrawElements(GL_QUADS, GLsizei(Findices.size()), GL_UNSIGNED_INT, Findices.data());
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

} // namespace kastro
