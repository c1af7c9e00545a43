#pragma once
// An edge operation describes how a board edge is shaped across the board's
// thickness (a rounding, a half round, a mitre, a free profile). For a depth D it
// builds a profile: points (x, y, 0) where x is how far the contour moves inwards at
// that level and y the level's depth below the face where processing starts.

#include "foundation/vectormath.h"
#include "foundation/persistent.h"

#include <cstdint>
#include <memory>

namespace kastro {

enum TEdgeOperationType : std::int32_t {
    eoRadius, eoHalfRadius, eoFullRadius, eoGerung, eoEdgeCurve, eoSurfaceCurve
};

// Which end of a side's list of offset levels is its first and its last outline.
enum TOffsetPosition : std::int32_t { teFirst, teLast };

// How corners are joined when a contour is offset (Clipper's join kinds, same order).
enum TJoinType : std::int32_t { jtSquare, jtRound, jtMiter };

class TEdgeOperation : public TOwnedOnChangePersistent {
public:
    explicit TEdgeOperation(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TEdgeOperation"; }

    TOffsetPosition FirstIndex() const { return fFirstIndex; }
    void SetFirstIndex(TOffsetPosition value) { fFirstIndex = value; }
    TOffsetPosition LastIndex() const { return fLastIndex; }
    void SetLastIndex(TOffsetPosition value) { fLastIndex = value; }
    TJoinType JoinType() const { return fJoinType; }
    void SetJoinType(TJoinType value) { fJoinType = value; }
    TEdgeOperationType EdgeOperationType() const { return fEdgeOperationType; }
    bool Pozitivan() const { return fPozitivan; }

    // The profile for depth D; empty when the operation has none.
    virtual TAffineVectorList BuildProfile(float D) { return {}; }
    virtual void SetPozitivan(bool value) { fPozitivan = value; }
    // Copies what this class shares with source; the kind, JoinType and
    // SelfClosing stay this object's own.
    virtual void Kopiraj(const TEdgeOperation& source);
    // Whether the offset outline at that end closes on itself (gets a cap).
    virtual bool isSelfClose(TOffsetPosition aPosition) const { return false; }

    TAffineVectorList getList(float maxDepth) { return BuildProfile(maxDepth); }

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

protected:
    TEdgeOperation(TFileWorker* aOwner, TEdgeOperationType kind, const char* objectName);

    TOffsetPosition fFirstIndex = teFirst;
    TOffsetPosition fLastIndex = teLast;
    TJoinType fJoinType = jtMiter;
    TEdgeOperationType fEdgeOperationType = eoRadius;
    bool fPozitivan = true;
};

// The kinds built from a step count and an extra offset before the rounding.
class TPredefinedEdgeOperation : public TEdgeOperation {
public:
    explicit TPredefinedEdgeOperation(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TPredefinedEdgeOperation"; }

    std::int32_t StepCount() const { return fStepCount; }
    void SetStepCount(std::int32_t value) { fStepCount = value; }
    float ExtraOffset() const { return fExtraOffset; }
    void SetExtraOffset(float value) { fExtraOffset = value; }

    void Kopiraj(const TEdgeOperation& source) override;

protected:
    TPredefinedEdgeOperation(TFileWorker* aOwner, TEdgeOperationType kind, const char* objectName);

    std::int32_t fStepCount = 4;
    float fExtraOffset = 0;
};

// A new operation of that kind without owner; null for a number outside 0 to 5.
std::unique_ptr<TEdgeOperation> CreateEdgeOperation(TEdgeOperationType kind);
std::unique_ptr<TEdgeOperation> NewEdgeOperation(std::int32_t kind);

} // namespace kastro
