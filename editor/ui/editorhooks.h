#pragma once
// What later windows plug into the element editor: the edge-banding panel beside the
// board panel, the sided-object editor, the collision set-up popup, and the click
// commands that add parts at a clicked board or pick the bounds of an opening. Each
// registers its entry at start-up; until then the editor goes without it.

#include "foundation/shiftstate.h"
#include "foundation/vectormath.h"

#include <functional>
#include <vector>

class QWidget;

namespace kastro {

class TKastroObject;
class TSideRenderingObject;
class Tdaska;
class Teditelement;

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
    // A pending click command (20 partition, 21 shelf, 23 leg, 24 front filler) on a
    // clicked board at a point of the edited element (millimetres).
    std::function<void(Teditelement& editor, int command, Tdaska& board, TShiftState shift, const Vec3f& point)>
        ClickCommand;
    // The bound-picking commands 25 to 28 take the clicked object.
    std::function<void(Teditelement& editor, TKastroObject* object)> PickOpeningBound;
    // The program defaults dialog, modally on its page of doors and handles.
    std::function<void(QWidget* owner)> DoorDefaults;
};

TElementEditorHooks& ElementEditorHooks();

} // namespace kastro
