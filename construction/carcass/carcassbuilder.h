#pragma once
// The carcass builder: a new standing or wall cabinet, straight or corner, made from
// the program defaults as an element whose every board is a formula over the
// element's sizes and its other boards, so that the cabinet follows any later change
// of height, width or depth by recalculation alone. Lengths are millimetres.

namespace kastro {

class TElement;
class Tdaska;

// The working parameters of the build under way, filled from the program defaults
// at the start of every build (single precision, as the defaults hold them).
struct TCarcassBuildParams {
    TElement* Element = nullptr;  // the element being built (the one returned last)
    int Kind = 0;                 // 2 PC, 3 PK, 4 VC, 5 VK (TTipElementa)
    int TopOption = 0;            // 1: front and back rails; otherwise a full top
    float H = 0, W = 0, D = 0;
    bool N = false, U = false, C = false;  // on legs, plinth recess, plinth board
    float BaseHeight = 0, RecessDepth = 0, T = 0;
    int BackType = 3;  // 0 over the sides' rear edges, 1 and 2 in grooves, 3 none
    float BackThickness = 0, BackGroove = 0, BackInset = 0;

    bool HasBack() const { return BackType != 3; }
    bool IsCorner() const;
    bool IsStanding() const;
};
extern TCarcassBuildParams CarcassBuildParams;

// A new carcass of kind 2 to 5 with the given top option, recalculated once (queued)
// and, in free placement (wall code 10008), placed in the middle of the room. The
// element is not named and belongs to no project; the caller owns it. A kind
// outside 2 to 5 builds nothing (logged) and answers none.
TElement* CreateCarcass(int kind, int topOption);
// The quick insert's entry: the sizes become the kind's program defaults first.
TElement* CreateCarcassWithSizes(int kind, float height, float width, float depth, int topOption);

// Fills CarcassBuildParams for the kind already stored in it.
void LoadCarcassDefaults();
// The depth the back takes at the rear: its thickness (type 0), thickness and inset
// (types 1 and 2), else 0.
float GetBackAllowance();

// The boards of the element held in CarcassBuildParams.
void CreateStandardCarcass(int kind);
void CreateCornerCarcass();
Tdaska* CreateCarcassBack();
Tdaska* CreateCarcassBottom();
// With rails the front rail and the back rail; otherwise none and the full top.
void CreateCarcassTop(Tdaska*& frontRail, Tdaska*& topOrBackRail);
Tdaska* CreateCornerBack();
void CreateCornerBottomTop(Tdaska*& bottom, Tdaska*& top);
void CreateCarcassLegs();

} // namespace kastro
