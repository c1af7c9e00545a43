#pragma once
// The program-wide drawing switches that element and board drawing read. The scene
// and the main window set them; until they do, these are their starting values.

#include "foundation/vectormath.h"

#include <cstdint>

namespace kastro {

struct TSceneDrawSwitches {
    bool BoardsDrawn = true;
    bool KeepChangeMarks = false;
    bool HandleLines = true;
    bool ColourOutlines = false;
    bool BitmapDrawing = false;
    bool ElementBoxesShown = false;
    bool AppliancesShown = true;
    bool BoardOutlinesShown = true;
    bool LineColoursOn = false;
    bool CollisionsShown = false;
    bool WireFrameView = false;
    // Element kinds left out of the views, one bit per kind (the main window hides
    // floor and hanging cabinets through it).
    std::uint32_t HiddenTypes = 0;
    bool KindHidden(int tip) const { return tip >= 0 && tip < 32 && ((HiddenTypes >> tip) & 1u); }
    // The curve line editor's switches: open, and previewing tool paths (on at start).
    bool LineEditorOpen = false;
    bool CurveToolPathShown = true;
    // Catalogue material indices of handles and of transparent boards.
    int HandleMaterial = 0;
    int TransparentMaterial = 0;
    Vec4f SelectionColour{1, 0, 1, 1};
    Vec4f TopElementLineColour{0, 0, 0, 1};
    Vec4f ChildElementLineColour{0.3f, 0.3f, 0.3f, 1};
    Vec4f ModelLineColour{0, 0, 1, 1};
    // Board corners: the corner ends of the half-edges, the one under the mouse,
    // and the middle ends.
    Vec4f CornerColour{0, 0, 1, 1};
    Vec4f CornerHighlightColour{1, 0, 0, 1};
    Vec4f CornerMidColour{0.6f, 0.6f, 0.6f, 0.5f};
};

TSceneDrawSwitches& SceneDrawSwitches();

} // namespace kastro
