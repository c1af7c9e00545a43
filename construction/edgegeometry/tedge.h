#pragma once
// One side of a contour: its points, the edge operation that shapes it and, after
// an offset run, one offset polyline per level of the operation's profile.

#include "construction/edgegeometry/edgeoperation.h"
#include "foundation/persistent.h"

#include <memory>
#include <vector>

namespace kastro {

class TsmoothGroup;

class Tedge : public TOwnedOnChangePersistent {
public:
    explicit Tedge(TFileWorker* aOwner = nullptr);
    ~Tedge() override;
    const char* ClassName() const override { return "Tedge"; }

    // The orientation last found by GetDirection: 1 or -1.
    int Dirrection() const { return fdirrection; }

    // The side frees its operation only when it is the operation's owner; a shared
    // operation freed elsewhere is dropped from the side.
    TEdgeOperation* EdgeOperation() const { return fEdgeOperation; }
    void SetEdgeOperation(TEdgeOperation* value);
    // Makes this side the operation's owner and keeps it.
    void OwnEdgeOperation(std::unique_ptr<TEdgeOperation> value);

    TAffineVectorList& Vecl() { return fvecl; }
    const TAffineVectorList& Vecl() const { return fvecl; }
    void SetVecl(TAffineVectorList value) { fvecl = std::move(value); }

    // The mesh batch the owner attached to this side; not owned.
    TsmoothGroup* SmothGroup() const { return FsmothGroup; }
    void SetSmothGroup(TsmoothGroup* value) { FsmothGroup = value; }

    // One offset polyline per profile level, level 0 first.
    std::vector<TAffineVectorList>& Offset() { return fOffset; }
    const std::vector<TAffineVectorList>& Offset() const { return fOffset; }
    // The offset distance when the side has no operation.
    float Delta() const { return fdelta; }
    void SetDelta(float value) { fdelta = value; }
    // The material slot the mesh builder uses for this side.
    int MatArrayIndex() const { return fMatArrayIndex; }
    void SetMatArrayIndex(int value) { fMatArrayIndex = value; }

    void ClearOffset() { fOffset.clear(); }
    // 1 when the points turn clockwise or not at all (the signed area, without the
    // closing term, is not positive), else -1; remembered in Dirrection.
    int GetDirection();
    // Reverses the points when they run clockwise.
    void SetCW();
    void Reverse();
    void ReverseOffsets();
    // The offset level at the operation's first or last position (level 0 and the
    // last level without an operation); null without offsets.
    const TAffineVectorList* FirstOffset() const { return OffsetAt(FirstPosition()); }
    const TAffineVectorList* LastOffset() const { return OffsetAt(LastPosition()); }
    // The cross-section of the processed edge at one end of the side: the first
    // (teFirst) or last (teLast) point of every offset level, in level order.
    void GetOffsetPoints(TAffineVectorList& vecl, TOffsetPosition aPosition) const;

    void FreeNotify(TCFreeNotification* object) override;

private:
    TOffsetPosition FirstPosition() const { return fEdgeOperation ? fEdgeOperation->FirstIndex() : teFirst; }
    TOffsetPosition LastPosition() const { return fEdgeOperation ? fEdgeOperation->LastIndex() : teLast; }
    const TAffineVectorList* OffsetAt(TOffsetPosition position) const;
    void ReleaseEdgeOperation();

    int fdirrection = 1;
    TEdgeOperation* fEdgeOperation = nullptr;
    TAffineVectorList fvecl;
    TsmoothGroup* FsmothGroup = nullptr;
    std::vector<TAffineVectorList> fOffset;
    float fdelta = 0;
    int fMatArrayIndex = 0;
};

} // namespace kastro
