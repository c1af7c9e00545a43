#pragma once
// Draws a list of elements for a drafting surface (floor plan, elevations): filled or
// as lines, the move arrows of the selected ones and, while an element is moved with
// snapping, a cross at the snap point and a translucent box where it would stand.
// It follows the project scene's display switches.

#include <vector>

namespace kastro {

class IMoveAndSnap;
class TElement;
class TbaseRender;

class TElementRenderer {
public:
    // Neither the list nor the move-and-snap object is owned; nothing is drawn without a list.
    const std::vector<TElement*>* List = nullptr;
    void SetMoveAndSnap(IMoveAndSnap* value) { FMoveAndSnap = value; }
    IMoveAndSnap* MoveAndSnap() const { return FMoveAndSnap; }
    // The filled drawing outlines the elements even while the edges switch is off: in
    // a flat view faces lit straight on merge, and only the lines part the cabinets.
    bool Outlines = false;

    void DoRender(TbaseRender& renderer);
    void DoRenderLines(TbaseRender& renderer);

private:
    bool Allowed(const TElement& element) const;
    void DrawListFilled(TbaseRender& renderer);
    void DrawListLines(TbaseRender& renderer);
    void DrawSnapFeedback(TbaseRender& renderer);

    IMoveAndSnap* FMoveAndSnap = nullptr;
};

} // namespace kastro
