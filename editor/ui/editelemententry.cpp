// Opening the element editor on an element of the project: the program-wide state it
// takes over is saved first and put back however the editor ends.

#include "editor/ui/editelement.h"

#include "foundation/undo.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "model/scenedrawswitches.h"
#include "scene/mouse3d.h"
#include "model/activeproject.h"

namespace kastro {

namespace {

// The active context, the 3D mouse's handlers and the wire-model switch as they were
// before the editor opened; put back when the guard ends.
class TEditorContextGuard {
public:
    TEditorContextGuard()
        : selection_(CurrentSelection),
          elements_(CurrentElementList),
          redrawTarget_(CurrentRedrawTarget),
          redraw_(CurrentRedraw),
          surface_(CurrentRenderSurface),
          sensor_(Mis3D().fOn3DSensor),
          keyUp_(Mis3D().fOnKeyUp),
          wireframe_(SceneDrawSwitches().WireFrameView)
    {
    }
    ~TEditorContextGuard()
    {
        SceneDrawSwitches().WireFrameView = wireframe_;
        CurrentSelection = selection_;
        CurrentElementList = elements_;
        CurrentRedrawTarget = redrawTarget_;
        CurrentRedraw = redraw_;
        CurrentRenderSurface = surface_;
        Mis3D().fOn3DSensor = sensor_;
        Mis3D().fOnKeyUp = keyUp_;
    }
    TEditorContextGuard(const TEditorContextGuard&) = delete;
    TEditorContextGuard& operator=(const TEditorContextGuard&) = delete;

private:
    Tselection* selection_;
    const std::vector<TElement*>* elements_;
    void* redrawTarget_;
    std::function<void(void*)> redraw_;
    IRenderCommandInterface* surface_;
    std::function<void(const Vec3f&, const Vec3f&)> sensor_;
    std::function<void(int)> keyUp_;
    bool wireframe_;
};

// The project that holds the element.
TElementHolder* ProjectOf(TElement& element)
{
    auto* top = dynamic_cast<TElement*>(element.TopParent());
    return top && top->ParentHolder ? top->ParentHolder : CurrentHolder;
}

// The project's collision boxes are not the editor's to show: the element goes in
// without them, and the project's test puts back what still collides once it is out.
class TProjectCollisionsAside {
public:
    TProjectCollisionsAside(TElement& element, TElementHolder* holder) : holder_(holder)
    {
        HideCollisionBoxes(element);
    }
    ~TProjectCollisionsAside()
    {
        if (holder_)
            holder_->RedoCollisionTest();
    }
    TProjectCollisionsAside(const TProjectCollisionsAside&) = delete;
    TProjectCollisionsAside& operator=(const TProjectCollisionsAside&) = delete;

private:
    TElementHolder* holder_;
};

} // namespace

void EditElement(TElement* element)
{
    if (!element)
        return;
    TEditorContextGuard guard;
    RecalcList.WaitFor();
    const bool passwordOk = CheckElementPassword(*element);
    TElementHolder* project = ProjectOf(*element);
    TUndo* undo = project ? project->Undo() : nullptr;
    const bool stepAdded = undo && undo->Enabled();
    if (stepAdded)
        undo->Add(element, element);
    const TProjectCollisionsAside collisions(*element, project);
    Teditelement editor;
    editor.SetProjectStep(stepAdded ? undo : nullptr);
    editor.GetElement(element, passwordOk);
}

} // namespace kastro
