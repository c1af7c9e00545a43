#pragma once
// The base of the writers that do not emit text while they walk the board: they feed
// its drillings, saw cuts, lamello slots, pockets and milled curves into an NC model
// collector in table coordinates, and the collector makes and saves the program.
// Each writer names its collector class and overrides the feeders its machine needs.

#include "cnc/nccollector.h"
#include "cnc/twofacerun.h"
#include "cnc/toolsupport.h"

#include <optional>
#include <stdexcept>

namespace kastro {

class TBasicInheritableCollector;
class TBrupa;
class TgrupaRupa;
class TrasporedPila;

// A programming error of a collector-driven writer.
class ENCCollectorException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class TCollectorSupport : public TToolSupport {
public:
    TCollectorSupport(Tdaska& Ad, TCncMake* Acnc);
    // Frees the collector when this writer made it.
    ~TCollectorSupport() override;
    const TCnCClass& CncClass() const override;

    // Made on first use, of GetNcCollectorClass, owned by this writer, with the tool
    // list of the Tool folder's ToolFileName when that file exists.
    TNcCollector& GetNcCollector();
    TNcCollector* NcCollector() { return &GetNcCollector(); }
    // Frees the current collector when this writer made it, then uses Value; the
    // writer frees Value later only when Value's owner is this writer.
    void SetNcCollector(TNcCollector* Value);
    // Drops the collector (freed when this writer made it); the next use makes a new one.
    void ResetCollector();
    // The collector's tool list once a collector exists, so that the feeders find the
    // tools it loaded; the writer's own table before that.
    TCncAlatList& GetToolTable() override;

    // --- the virtual slots, in order ---
    // The curve's millimetre points for a tool of that diameter: closed curves closed,
    // offset by the tool radius when UseToolOffset says so, depths from the milling
    // set-up. Empty for no curve.
    virtual TAffineVectorList CurveToVectors(TBaseCurve* curve, double toolDiameter);
    virtual bool UseToolOffset() { return true; }
    virtual void DoDrill(TBrupa& hole);
    // A saw group's cut, with its passes: a saw cut, a lamello slot or a milled slot.
    virtual void DoSawGroup(TgrupaRupa& group);
    virtual void DoLamello(Vec3f vStart, Vec3f Vend, TrasporedPila& pila, TAbstractCncTool& tool);
    virtual void DoSawCut(Vec3f vStart, Vec3f Vend, TrasporedPila& pila, TAbstractCncTool* tool);
    virtual void DoSquarePocket(TgrupaRupa& group);
    // The collector class of the writer; throws ENCCollectorException here.
    virtual TNcCollectorClass GetNcCollectorClass();

    // Nothing unless the face is in WorkPlanes; otherwise every hole group of the copy
    // on that face, in list order: saw layouts through DoSawGroup, pocket layouts
    // through DoSquarePocket, any other hole by hole through DoDrill.
    void WriteFaceHoles(int face) override;
    // The collector takes whole curves (WriteCurve) and table positions (DoDrill).
    void WriteCurvePoint(const Vec3f&, TBaseCurve&) override {}
    void WriteCurveStart(const Vec3f&, TBaseCurve&) override {}
    void TransformHolePoint(int, Vec3f&, float, float, float) override {}

    // A curve marked for CNC as one milling path with the tool its set-up names. Given
    // vectors make a snake path taken as it is; a computed path is drawn into an
    // open picture and, when the set-up asks, starts mid-way along its longest segment.
    void WriteCurve(TBaseCurve& curve, const TAffineVectorList* vectors) override;

protected:
    // A hole on the table as DoDrill feeds it: X and Y (an edge hole on its edge of the
    // board) and, for faces 2 to 5, its height measured from the face of MainPlane as Z.
    Vec3f TableHolePoint(const TBrupa& hole) const;

private:
    // Face 2 to 5 cuts: the cross coordinate at the layout's depth, the height kept as
    // Z, both ends moved by the run-out along the cut. Gives the face.
    int PlaceSideCut(Vec3f& vStart, Vec3f& Vend, const TrasporedPila& pila, float runOut) const;

    TNcCollector* fNcCollector = nullptr;
};

// Feeds a pocket group to the NC model (a collector or a generator) as a shaped pocket
// on the group's face: the layout's rectangle (width across X, length along Y) with
// corners of 10 segments by the corner radius, turned by minus the layout's angle and
// moved to offset + the group's first hole; the given depth, the XY overlap, the step
// depth as the nearest whole number (halves to the even one), the cut-through flag
// and the layout's nesting tool when one is chosen, else its milling tool. Nothing
// for a group without a pocket layout or holes.
void FeedShapePocket(TNcCollector& nc, TgrupaRupa& group, Vec3f offset, double depth);

// The writer that made a collector, as the writer's own class: null when a writer of
// another class made it.
template <class TWriter>
TWriter* OwningWriter(const TNcCollector& collector)
{
    return dynamic_cast<TWriter*>(static_cast<TCollectorSupport*>(collector.Owner()));
}

// The same for a collector that cannot work without its own writer: throws
// ENCCollectorException with the given message when another made it.
template <class TWriter>
TWriter& RequiredOwningWriter(const TNcCollector& collector, const char* message)
{
    TWriter* writer = OwningWriter<TWriter>(collector);
    if (!writer)
        throw ENCCollectorException(message);
    return *writer;
}

// A saw group's cut on the table: its saw layout and its two holes moved by the offset.
struct TTableSawCut {
    TrasporedPila* Pila = nullptr;
    Vec3f Start, End;
};

// None without a saw layout or its two holes, nor for a cut shorter than 0.01.
std::optional<TTableSawCut> TableSawCut(TgrupaRupa& group, Vec3f offset);

// Feeds a saw cut and its further passes (the moves DOKompenzacijaPile gives) at the
// depth on the face: one back-and-forth milled path when the layout converts the cut
// to milling, else one saw cut a pass.
void FeedSawPasses(TNcCollector& nc, const TrasporedPila& pila, Vec3f start, Vec3f end,
                   const TAffineVectorList& moves, double depth, TAbstractCncTool* tool, int face);

// The two-face steps of a collector writer: each program is the writer's board fed
// to the collector, whose text the collector saves for the writer's board.
TWriterTwoFaceSteps CollectorTwoFaceSteps(TCollectorSupport& writer, TBasicInheritableCollector& collector);

} // namespace kastro
