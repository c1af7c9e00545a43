#pragma once
// How much an edge band shortens a board on one edge before banding.

namespace kastro {

// 0 when the program defaults pre-mill the edges; otherwise, for a band that lies on
// that edge, the fixed milling amount (when fixed milling is on, else 0) minus the
// band's thickness; 0 for an edge without a band.
float EdgeBandReduction(bool bandOnEdge, float bandThickness);

} // namespace kastro
