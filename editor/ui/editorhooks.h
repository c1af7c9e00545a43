#pragma once
// What later windows plug into the element editor: the edge-banding panel beside the
// board panel, the sided-object editor, the collision set-up popup, the produced-
// thickness window and the shared toolbar images. Each
// registers its entry at start-up; until then the editor goes without it.

#include <functional>
#include <vector>

class QWidget;

namespace kastro {

class TImageList;
class TElement;
class TKastroObject;
class Tdaska;
class TSideRenderingObject;
class Tdaska;

// The shared toolbar images of one of the editor's pages: normal, hot and disabled;
// none where the program keeps none.
struct TToolbarImageLists {
    const TImageList* Normal = nullptr;
    const TImageList* Hot = nullptr;
    const TImageList* Disabled = nullptr;
};

struct TElementEditorHooks {
    // The edge-banding panel inside the board panel; before hears of a change about to be
    // made (the editor's undo step), changed redraws the editor's view.
    std::function<QWidget*(QWidget* parent, std::function<void()> before, std::function<void()> changed)>
        NewEdgeBandPanel;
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
    // The produced-thickness window, modally on the board's produced thickness and oversize.
    std::function<void(QWidget* owner, Tdaska& board)> ProducedThickness;
    // The program defaults dialog, modally on its page of doors and handles.
    std::function<void(QWidget* owner)> DoorDefaults;
    // The images of a page of the editor's toolbar (0 basic, 1 adding, 2 views,
    // 3 editing).
    std::function<TToolbarImageLists(int page)> ToolbarImages;
    // The CNC preview of the element, on the board when one is given.
    std::function<void(QWidget* owner, TElement& element, Tdaska* board)> CncPreview;
};

TElementEditorHooks& ElementEditorHooks();

} // namespace kastro
