#pragma once
// The flown points of a camera path: its control points expanded into short pieces
// the way a board curve expands its points (lines, Bezier curves, arcs).

namespace kastro {

class Tpath;

// Rebuilds the path's OutList from its points; empty for a path without points.
// Segment counts are capped so that the whole list stays within a fixed size.
void BuildPathOutList(Tpath& path);

} // namespace kastro
