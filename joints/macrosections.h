#pragma once
// The pieces of a joint macro's evaluation (used by jointmacroeval.cpp): where an
// operation goes on the board or its partner, and one maker per evaluated section kind.

#include "foundation/vectormath.h"
#include "joints/daskaplaneswork.h"

#include <string>

namespace kastro {

class TKastroObject;
class Tdaska;
class Tsection;
class TsectionHolder;
class Tspoj;

// Where the positions of one evaluation go. Without a current touch (the joint's
// search is off, or a macro runs outside the touch walk) a position stays on the
// board as given, and one on the partner is converted from the board's frame when
// the two boards are turned against each other. With a current touch a position is
// given relative to the touch, on the board's own face (J 0) or on the touching
// board's (J 1).
class TMacroPlacement {
public:
    struct TPlaced {
        float x, y, angle;
    };

    // `autoOn`: the joint macro's [JOINT] search switch.
    TMacroPlacement(Tspoj* joint, bool autoOn, Tdaska& board, Tdaska* partner);

    bool OnTouch() const { return touch_ != nullptr; }
    // A position with its angle on face `face` of the board (j 0) or the partner (j 1).
    TPlaced Place(int j, float x, float y, int face, float angle) const;
    // A point given relative to the current touch, on the face the touch places it on;
    // only with a current touch.
    Vec3f TouchPoint(int j, float x, float y, int face) const;

private:
    // The face of the touching board that a J 1 position lies on.
    int TouchFace(int face) const;
    TPlaced OnPartner(float x, float y, int face, float angle) const;

    const TDaskaPlanesWork* work_ = nullptr;
    PPlaneTouch touch_ = nullptr;
    Tdaska& board_;
    Tdaska* partner_;
    // The partner conversion: the angle between the boards about the partner's
    // thickness axis and the offset added before the conversion.
    float turn_ = 0, dx_ = 0, dy_ = 0;
};

// One section evaluated for its target board.
struct TSectionRun {
    Tsection& section;
    TsectionHolder& maker;  // the holder the made groups belong to
    Tdaska& target;
    int j;  // 0 the board, 1 the partner
    const TMacroPlacement& placement;

    float Value(const char* key, float fallback = 0) const;
    int Int(const char* key, int fallback = 0) const;
    std::string Text(const char* key) const;
};

// The highest n of the section's keys `prefix`n; 0 when it has none.
int HighestKeyNumber(const Tsection& section, const std::string& prefix);

void MakeGrupa(const TSectionRun& run);
void MakeRaster(const TSectionRun& run);
void MakePila(const TSectionRun& run);
void MakePocket(const TSectionRun& run);
// Edge processing of the target's sides by definition id.
void SetEdgeProcessing(Tsection& section, Tdaska& target);
// Hardware pieces of the section on the target's list, with their models placed.
void AddHardware(Tsection& section, TKastroObject& target, int creator);

} // namespace kastro
