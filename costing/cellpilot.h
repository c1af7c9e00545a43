#pragma once
// A look-ahead choice of the part for one cell: every part size that fits (as it lies,
// and turned where it may turn) is tried at the cell's corner, the cells beside and below
// it are filled by a quick first-fit simulation, and the size that fills the most area in
// all wins. Each part counts its area raised to `power`: above 1 large parts are worth
// more than the same area in small ones, which leaves the small ones for the gaps of
// later sheets. The simulation splits cells exactly as the layout does.

namespace kastro {

class TListaDasaka;

// The index in `list` of the part to place in a cell of w x h (a cell of the sheet's top
// level splits in columns, deeper ones in rows), turned already when it is to lie turned;
// -1 when none fits. At most `candidates` sizes are tried, the larger first.
int PilotFit(TListaDasaka& list, float w, float h, bool topLevel, float gap, double power, int candidates);

} // namespace kastro
