#pragma once
// The panels over a corner carcass and what every panel routine shares: the
// project's leg height and the selection of new panels.

namespace kastro {

class TElement;
class TKastroObject;

// The open project's leg height; 0 without a project.
double ProjectLegHeight();
// The object becomes the only selected one; added to the selection.
void SelectOnly(TKastroObject* object);
void AddToSelection(TKastroObject* object);

// Kinds 0 to 2 over a corner carcass: two worktop boards over an L-shaped carcass,
// one 45-degree panel over a diagonal one. The new element, or none when the
// boards went into the carcass or the corner kind gets no panel.
TElement* CreateCornerPanel(TElement& carcass, int kind, bool select, bool inside);

} // namespace kastro
