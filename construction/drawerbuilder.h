#pragma once
// The drawer builder behind the drawer wizard: the working values of the drawers
// (box, front, runners and gaps), the measurement of the opening they go into, and
// the building of each drawer as an element whose boards are formulas on its
// variables BoxD, BoxG, BoxL and BoxDe and its own sizes, so that it follows later
// changes of its size. Lengths are millimetres.

#include "foundation/inneropening.h"

#include <string>

namespace kastro {

class TElement;
class TKastroObject;
class Tdaska;

// How the box is made.
enum TLadicaSides { lsOwnSides, lsMetalBox };
enum TLadicaBottom { lbPlain, lbGrooved, lbLoadBearing };

// An edge-band choice: the length item's position in the catalogue (-1: none) and
// the slots 0 to 3 it goes on.
struct TEdgeBandChoice {
    int Material = -1;
    bool Slot[4] = {false, false, false, false};
};

class TLadicaBuilder {
public:
    // The program defaults' front gaps as the front's side allowance.
    TLadicaBuilder();

    // Measures the element's opening: the box as the fronts see it and the clear box
    // between its boards, with their bounding objects in MinMaxObj; then the front
    // width, the box width, its left distance, the opening's lower edge and heights.
    void Measure();
    // Front height from the free height, the gaps and the number of drawers; box
    // height from the front height.
    void RecalcHeights();
    // The number of drawers (none or fewer becomes one), then the heights.
    void SetDrawerCount(int count)
    {
        brojladica = count > 0 ? count : 1;
        RecalcHeights();
    }
    // The box height follows the front height and the box's distances to it.
    void UpdateBoxHeight() { vislad = visfr - BoxUp - BoxLow; }
    // Whether every board of the drawer, as the choices make it, gets a positive
    // height, depth and thickness.
    bool CanBuild() const;

    // One drawer under the parent (fitted into its opening), or a free one for a
    // preview; recalculated once built, also when the build fails half-way.
    TElement* BuildDrawer(TElement* parent);
    // brojladica drawers into MasterE, stacked from the opening's lower edge, named
    // "Ladica_0" on, joined to the opening's side boards and selected; the last one,
    // or none without an element.
    TElement* AcceptDrawers();
    // Width and X formulas of the drawer between the opening's left and right bounds.
    void FitIntoOpening(TElement& drawer) const;
    // What X formulas of the opening start from: "name.X" for a side board,
    // "name.X+name.W" for a front board or an element, else nothing.
    static std::string LeftReference();

    // Overlap of a bound by the program-wide overlap kinds (whole, half or no
    // thickness); only side boards bound left and right, lying boards top and bottom.
    static double LeftOverlap();
    static double RightOverlap();
    static double TopOverlap();
    static double BottomOverlap();

    // Working values (see the wizard's pages).
    float sirlad = 350, vislad = 150, dublad = 400, sirfr = 400, visfr = 200;
    float debbok = 18, debledja = 18, debdno = 18, pomakdno = 18, debfrun = 18, debfr = 18, urezdno = 5;
    int PrazanProstor = 10000;
    float InProstor = 0;
    int brojladica = 1;
    float VodilicaW = 12, BoxUp = 20, BoxLow = 20, PocetnaVisina = 68, Boxl = 20, Boxde = 20;
    float frontauza = 0;
    float MaxSirLad = 0, OldSirLad = 0, Lodeb = 0, Hideb = 0;
    TInnerOpening box;

    // Choices.
    TLadicaSides Sides = lsOwnSides;
    TLadicaBottom Bottom = lbPlain;
    bool DoubleFront = false;
    // The back stands behind the sides (else between them).
    bool BackBehindSides = false;
    // Insets of the load-bearing bottom: left-right and front-back, -100 to 100.
    int ie1 = 0, ie2 = 0;
    bool GodOkrenut = false;
    TEdgeBandChoice SideBands, BackBands, InnerBands, FrontBands;
    // Piece items of the catalogue (-1: none): the runner pair or the metal box on the
    // drawer, the handle on its front board.
    int Runner = -1, MetalBox = -1, Handle = -1;

    // The element being filled and the opening's side boards.
    TElement* MasterE = nullptr;
    TKastroObject* bokl = nullptr;
    TKastroObject* bokd = nullptr;

private:
    void AddBoxBoards(TElement& drawer) const;
    void AddFront(TElement& drawer) const;
};

} // namespace kastro
