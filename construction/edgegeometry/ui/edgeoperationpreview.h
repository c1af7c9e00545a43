#pragma once
// The preview of an edge operation's loaded profile, as the edit dialogs show it.

class QPainter;

namespace kastro {

class TEdgeOperation;

// Draws the profile of a curve operation on a W x H canvas, one profile unit per
// pixel, with the face line across the middle; other operations draw nothing.
void Draw(const TEdgeOperation& operation, QPainter& acanvas, int W, int H);

} // namespace kastro
