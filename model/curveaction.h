#pragma once
// Edge operations carried by board curves and turned into mesh geometry: the
// abstract action stored (and streamed) with a curve, the bevel or radius along a
// whole curve, and the edge-band rounding along the four edges of an outline.

#include "foundation/persistent.h"
#include "foundation/vectormath.h"

#include <memory>
#include <vector>

namespace kastro {

class TEdgeOperation;
class TKantSideLines;
class TRenderableMesh;
class TSideLines;
class TrubneTocke;

class TCurveAction : public TOwnedOnChangePersistent {
public:
    // A radius of 4 mm in 4 steps with an extra offset of 6 mm.
    explicit TCurveAction(TFileWorker* aowner = nullptr);
    ~TCurveAction() override;
    const char* ClassName() const override { return "TCurveAction"; }

    TSideLines* SideLines() const { return fSideLines.get(); }
    TEdgeOperation* EdgeOperation() const { return fEdgeOperation.get(); }
    void SetEdgeOperation(std::unique_ptr<TEdgeOperation> value);
    // The first and last offset list of side 0; none without sides.
    const TAffineVectorList* FirstArray() const;
    const TAffineVectorList* LastArray() const;
    bool IsFirstSelfClose() const;
    bool IsLastSelfClose() const;

    // "edgt" (the operation's type) and "edg" (its record).
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

    virtual void Kopiraj(const TCurveAction& source);
    virtual void Execute(int aDirrection, float MaxDepth) {}
    virtual void BuildFaceMesh(TRenderableMesh& fmesh, bool FlipOrientation) {}

protected:
    // A new side list; on a curve, one side with the curve's points and this
    // action's (shared) operation.
    TSideLines* PrepareSideLines();

    std::unique_ptr<TSideLines> fSideLines;
    std::unique_ptr<TEdgeOperation> fEdgeOperation;
};

class TBevelAction : public TCurveAction {
public:
    explicit TBevelAction(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TBevelAction"; }
    void Execute(int aDirrection, float MaxDepth) override;
    void BuildFaceMesh(TRenderableMesh& fmesh, bool FlipOrientation) override;
};

// Triangulates a closed list into the mesh as a new batch (points reversed when
// flip); nothing for none or 2 points or fewer.
void BuildCap(bool flip, const TAffineVectorList* list, TRenderableMesh& mesh);

// Edge-band rounding of the four edges of a board outline, made and freed by the
// board for each mesh build.
class TkantAction : public TOwnedOnChangePersistent {
public:
    explicit TkantAction(TrubneTocke* aowner);
    ~TkantAction() override;
    const char* ClassName() const override { return "TkantAction"; }

    TKantSideLines& SideLines() { return *fSideLines; }
    void Execute(int aDirrection, float MaxDepth);
    void BuildFaceMesh(TRenderableMesh& fmesh, bool FlipOrientation);

private:
    void JoinKantSides(TRenderableMesh& mesh, bool flip);

    TrubneTocke* fCurve;
    std::unique_ptr<TKantSideLines> fSideLines;
};

} // namespace kastro
