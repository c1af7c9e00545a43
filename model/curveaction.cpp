/*
 * Carries an edge operation with a curve, streams and copies it, and turns a bevel into mesh
 * geometry. For a bevel, Execute makes fresh side lines from the owning curve and has their offset
 * lists computed; BuildFaceMesh then stitches those lists into a surface and closes one end with
 * BuildCap where the operation asks for it. The side lines refer to the action's operation without
 * owning it, so the operation has to outlive their use.
 */
#include "model/curveaction.h"

#include "construction/edgegeometry/bevel.h"
#include "construction/edgegeometry/radiusoperations.h"
#include "construction/edgegeometry/sidelines.h"
#include "construction/edgegeometry/tedge.h"
#include "foundation/propertystream.h"
#include "model/rubnetocke.h"
#include "render/curvemeshing.h"
#include "render/meshtesselator.h"

namespace kastro {

namespace {

std::unique_ptr<TEdgeOperation> DefaultRadius()
{
    auto radius = std::make_unique<TEdgeRadius>();
    radius->SetRadius(0.004f);
    radius->SetStepCount(4);
    radius->SetExtraOffset(0.004f + 0.002f);
    return radius;
}

} // namespace

TCurveAction::TCurveAction(TFileWorker* aowner) : TOwnedOnChangePersistent(aowner), fEdgeOperation(DefaultRadius())
{
    fRevision = 0;
    fMyObjectName = "TCAct";
}

TCurveAction::~TCurveAction() = default;

void TCurveAction::SetEdgeOperation(std::unique_ptr<TEdgeOperation> value)
{
    fEdgeOperation = std::move(value);
    Change();
}

const TAffineVectorList* TCurveAction::FirstArray() const
{
    const Tedge* side = fSideLines ? fSideLines->getside(0) : nullptr;
    // Points into the side lines, so it lapses when the next PrepareSideLines or Kopiraj replaces
    // them.
    return side && !side->Offset().empty() ? &side->Offset().front() : nullptr;
}

const TAffineVectorList* TCurveAction::LastArray() const
{
    const Tedge* side = fSideLines ? fSideLines->getside(0) : nullptr;
    return side && !side->Offset().empty() ? &side->Offset().back() : nullptr;
}

bool TCurveAction::IsFirstSelfClose() const
{
    return fEdgeOperation && fEdgeOperation->isSelfClose(fEdgeOperation->FirstIndex());
}

bool TCurveAction::IsLastSelfClose() const
{
    return fEdgeOperation && fEdgeOperation->isSelfClose(fEdgeOperation->LastIndex());
}

void TCurveAction::WriteMyProperties(TcWriter& writer)
{
    TOwnedOnChangePersistent::WriteMyProperties(writer);
    // With no operation neither name is written, so a new action that reads such a record keeps
    // the radius its constructor made.
    if (!fEdgeOperation)
        return;
    // The type goes first because ReadMyProperty must create the right kind of operation before
    // "edg" can fill it.
    writer.WritePropertyName("edgt");
    writer.WriteInteger(std::int32_t(fEdgeOperation->EdgeOperationType()));
    writer.WritePropertyName("edg");
    fEdgeOperation->WriteMyObject(writer);
}

void TCurveAction::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "edgt") {
        // An unknown type keeps the current operation.
        if (auto operation = NewEdgeOperation(reader.ReadInteger()))
            fEdgeOperation = std::move(operation);
    } else if (name == "edg" && fEdgeOperation) {
        fEdgeOperation->ReadMyObject(reader);
    } else {
        TOwnedOnChangePersistent::ReadMyProperty(name, reader);
    }
}

void TCurveAction::Kopiraj(const TCurveAction& source)
{
    // The side lines go first because they refer to the operation dropped next. The source must be
    // another action, since this one's operation is gone before the source is read. Unlike
    // SetEdgeOperation, this does not call Change.
    fSideLines.reset();
    fEdgeOperation.reset();
    if (source.fEdgeOperation) {
        fEdgeOperation = CreateEdgeOperation(source.fEdgeOperation->EdgeOperationType());
        if (fEdgeOperation)
            fEdgeOperation->Kopiraj(*source.fEdgeOperation);
    }
}

TSideLines* TCurveAction::PrepareSideLines()
{
    fSideLines = std::make_unique<TSideLines>();
    if (const auto* curve = dynamic_cast<const TrubneTocke*>(Owner())) {
        Tedge* side = fSideLines->NewSide();
        side->SetVecl(curve->GetOrgVectorlist(false, true));
        side->SetEdgeOperation(fEdgeOperation.get());
        return fSideLines.get();
    }
    // Without a curve as owner the caller gets null, while fSideLines holds an empty list.
    return nullptr;
}

// ---------------------------------------------------------------- bevel

TBevelAction::TBevelAction(TFileWorker* aowner) : TCurveAction(aowner)
{
    fRevision = 0;
    fMyObjectName = "TCBAct";
}

void TBevelAction::Execute(int aDirrection, float MaxDepth)
{
    TCurveBevel bevel;
    bevel.DoOffset(PrepareSideLines(), aDirrection, MaxDepth);
}

void TBevelAction::BuildFaceMesh(TRenderableMesh& fmesh, bool FlipOrientation)
{
    Tedge* side = fSideLines ? fSideLines->getside(0) : nullptr;
    if (!side || side->Offset().empty())
        return;
    const auto* curve = dynamic_cast<const TBaseCurve*>(Owner());
    TcurveDataArray curves;
    for (TAffineVectorList& list : side->Offset()) {
        // The start index is the mesh's point count, so it must be taken before this list's points
        // are appended.
        curves.push_back({int(fmesh.Points().size()), 0, int(list.size())});
        // Converts the offset list in place, so the caps below get board coordinates too; a second
        // build needs a new Execute first.
        if (curve)
            ToBoardFrame(*curve, list);
        fmesh.Points().insert(fmesh.Points().end(), list.begin(), list.end());
    }
    StitchCurves(fmesh, nullptr, curves, FlipOrientation, true);
    // At most one end is capped, the first taking precedence; the two ends face opposite ways,
    // hence the negated flip for the last.
    if (IsFirstSelfClose())
        BuildCap(FlipOrientation, FirstArray(), fmesh);
    else if (IsLastSelfClose())
        BuildCap(!FlipOrientation, LastArray(), fmesh);
}

void BuildCap(bool flip, const TAffineVectorList* list, TRenderableMesh& mesh)
{
    if (!list || list->size() <= 2)
        return;
    TKonturaList contours;
    TKontura& contour = *contours.NewKontura();
    // Works on a copy, so reversing the points leaves the caller's list as it was. Normals and
    // texture coordinates get one entry per point.
    contour.Points() = *list;
    if (flip)
        std::reverse(contour.Points().begin(), contour.Points().end());
    contour.Normals().assign(list->size(), Vec3f{});
    contour.TexCoord().assign(list->size(), TTexPoint{0, 1});
    TMeshTesselator(contours, mesh).Prepare(true);
}

} // namespace kastro
