#pragma once
// The offset engine: for every side of a side list, one offset polyline per level
// of the side's edge-operation profile, each at the level's depth.

#include "construction/edgegeometry/edgeoperation.h"

#include <cstddef>

namespace kastro {

class Tedge;
class TSideLines;

class TbevelOperation {
public:
    TbevelOperation() = default;
    virtual ~TbevelOperation() = default;
    TbevelOperation(const TbevelOperation&) = delete;
    TbevelOperation& operator=(const TbevelOperation&) = delete;

    TJoinType JoinType() const { return fJoinType; }
    void SetJoinType(TJoinType value) { fJoinType = value; }
    int StepCount() const { return fstepCount; }

    // Rebuilds the levels of every side. strength (+1 or -1) turns the profile's
    // insets into outsets; Maxdepth is the thickness the profiles are built for.
    // The side lines are only used during the call; null does nothing.
    virtual void DoOffset(TSideLines* aSideLines, int strength, float Maxdepth);

protected:
    // Fills Offset()[index] of the side: its points moved by distance, at depth.
    virtual void OffsetLevel(Tedge& side, std::size_t index, float depth, float distance) {}
    // Turns the side's points the way its offsets run: anticlockwise here.
    virtual void OrientSide(Tedge& side);
    // After every side has its levels: aligns their starts and doubles corners.
    virtual void FinishLevels();
    // One level per profile point of the side's operation, or one level by the
    // side's own Delta when it has none.
    void OffsetSide(Tedge& side, int strength, float Maxdepth);
    // Turns each level but the last so that it starts at the point nearest the
    // start of the last level.
    void AlignOffsetStarts();
    void DoubleCorners();

    TSideLines* fSideLines = nullptr;
    int fstepCount = 3;
    TJoinType fJoinType = jtMiter;
};

// Edge bands: each side is an open polyline, reversed before it is offset; the
// levels stay as offset, and the direction found before (if any) is kept.
class TKantBevel : public TbevelOperation {
protected:
    void OffsetLevel(Tedge& side, std::size_t index, float depth, float distance) override;
    void OrientSide(Tedge& side) override;
    void FinishLevels() override {}
};

// Bevels along a whole closed curve.
class TCurveBevel : public TbevelOperation {
protected:
    void OffsetLevel(Tedge& side, std::size_t index, float depth, float distance) override;
};

} // namespace kastro
