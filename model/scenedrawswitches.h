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
    // The frame goes to a bitmap or a printer; BmpDraw is drawing its tiles.
    bool DrawingForPrint = false;
    bool DrawingBitmapTiles = false;
    // Element line drawing draws the top element's box; the scene clears it before
    // its outline passes.
    bool DrawElementBox = false;
    // Built-in appliances and imported models are drawn.
    bool ShowAppliances = true;
    // Element outlines drawn over the faces (the setting ShowOutline).
    bool DrawEdges = false;
    // Hidden-line drawing: elements fill only the depth buffer and show their lines.
    bool DrawLineMode = false;
    bool ShowRoom = true;
    bool ReflectionOn = false;
    bool ShadowsOn = false;
    // Texture units of the room pass.
    bool TextureUnitsOn = true;
    bool LineColoursOn = false;
    bool WireFrameView = false;
    // Element kinds never drawn, labelled or picked, one bit per kind (the main window
    // hides floor and hanging cabinets through it).
    std::uint32_t HiddenElementTypes = 0;
    bool KindHidden(int tip) const { return tip >= 0 && tip < 32 && ((HiddenElementTypes >> tip) & 1u); }
    // Colours of element lines in the hidden-line pass and of the outline pass.
    Vec4f ElementLineColour{0.8f, 0.8f, 0.8f, 0.9f};
    Vec4f OutlineColour{0, 0, 0, 0.8f};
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
