#pragma once
// What later windows plug into the element editor: the edge-banding panel beside the
// board panel, the sided-object editor and the collision set-up popup. Each
// registers its entry at start-up; until then the editor goes without it.

#include <functional>
#include <vector>

class QWidget;

namespace kastro {

class TKastroObject;
class TSideRenderingObject;

struct TElementEditorHooks {
    // The edge-banding panel inside the board panel; changed redraws the editor's view.
    std::function<QWidget*(QWidget* parent, std::function<void()> changed)> NewEdgeBandPanel;
    // The panel is given the current selection.
    std::function<void(QWidget* panel, const std::vector<TKastroObject*>& selection)> EdgeBandSelection;
    // The sided-object editor inside the parent; changed recomputes the holes and redraws.
    std::function<QWidget*(QWidget* parent, std::function<void()> changed)> NewSidedObjectEditor;
    std::function<void(QWidget* editor, TSideRenderingObject& object)> EditSidedObject;
    // The collision set-up popup below a point: the colour (RGB) and transparency it
    // starts from; changed hears every edit.
    std::function<void(QWidget* owner, int x, int y, int colour, float transparency,
                       std::function<void(int colour, float transparency)> changed)>
        CollisionSetup;
    // The program defaults dialog, modally on its page of doors and handles.
    std::function<void(QWidget* owner)> DoorDefaults;
};

TElementEditorHooks& ElementEditorHooks();

} // namespace kastro
