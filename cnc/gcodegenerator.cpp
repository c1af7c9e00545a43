/*
 * Writes a board's drillings, saw cuts, pockets and milling paths as program lines collected in
 * one list. Make orders the drillings and then walks the operations; before each one UseTool opens
 * the program or changes the tool, and the operation is then broken into depth passes and moves.
 * The base class holds the lines, the current tool and the speed, and converts model heights to
 * machine heights as moves are written. A control with its own dialect overrides the start, tool
 * change and end; its overrides must keep the current tool and the started flag up to date,
 * because UseTool decides by them.
 */
#include "cnc/gcodegenerator.h"

#include "cnc/drilloptimizer.h"
#include "cnc/leadin.h"
#include "cnc/nclog.h"
#include "cnc/pocketpaths.h"
#include "foundation/useralerts.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace kastro {
namespace {

FormatArg F(double value)
{
    return FormatArg::Of(value);
}

FormatArg I(int value)
{
    return FormatArg::Of(value);
}

int TypeIndex(const TAbstractCncTool* tool)
{
    // Clamped to the three entries of TSU and TSD; no tool uses the drill entry.
    return tool ? std::clamp(int(tool->ToolType()), 0, 2) : 0;
}

bool LeadInAngleValid(float angle)
{
    return angle >= 10 && angle <= 85;
}

} // namespace

TNC_Gcode_FileGenerator::TNC_Gcode_FileGenerator(TNcCollector* acollector, const TPartRecord& aPartRecord)
    : fcollector(acollector), fPartRecord(aPartRecord)
{
}

void TNC_Gcode_FileGenerator::DataAssign(StringList* alist) const
{
    if (!alist)
        return;
    for (int k = 0; k < fDataList.Count(); ++k)
        alist->Add(fDataList[k]);
}

double TNC_Gcode_FileGenerator::SetRealZ(float z) const
{
    // With Thickness 18 and SAFEZDOWN -0.5, z = -5 gives 13, while z = -20 would give -2 and is
    // raised to -0.5.
    return std::max(double(fPartRecord.Thickness) + z, fPartRecord.SAFEZDOWN);
}

TSingleList TNC_Gcode_FileGenerator::GetDepthSteps(const TAbstractCncTool* T, float Z)
{
    // The lowest machine height expressed relative to the top face: Thickness 18 and SAFEZDOWN 0
    // turn a target of -20 into -18.
    const float a = std::max(Z, float(fPartRecord.SAFEZDOWN - fPartRecord.Thickness));
    const float m = T ? T->SinglePassMaxDepth() : 0;
    // A depth per pass of 0.01 or less counts as no limit, which also keeps the loop below from
    // producing a huge number of passes. A target on the top face itself returns here as the
    // single pass 0.
    if (m <= 0.01f || m >= std::fabs(a))
        return {a};
    // Passes go down from the top face: a target above it is never reached.
    if (a >= 0)
        return {};
    TSingleList steps;
    // The strict comparison keeps a target that is an exact multiple from appearing twice: m = 4
    // gives -4, -8 for a target of -8 and -4, -8, -10 for -10.
    for (int k = 1; -float(k) * m > a; ++k)
        steps.push_back(-float(k) * m);
    steps.push_back(a);
    return steps;
}

TAffineVectorList TNC_Gcode_FileGenerator::GetVectorDepthSteps(const TAbstractCncTool* T, Vec3f pStart, Vec3f pEnd,
                                                               Vec3f pDirrection) const
{
    const float lowest = float(fPartRecord.SAFEZDOWN - fPartRecord.Thickness);
    Vec3f end = pEnd;
    // An end that is too low is pulled back along the drilling direction, not just raised, so a
    // slanted hole keeps its line. From z = 0 along (0, 0, -1) with lowest = -18, an end at -25
    // moves to -18. A horizontal direction would divide by zero and is left alone.
    if (end.z < lowest && pDirrection.z != 0)
        end = pStart + pDirrection * ((lowest - pStart.z) / pDirrection.z);
    const float L = Length(end - pStart);
    const float m = T ? T->SinglePassMaxDepth() : 0;
    if (!(L > 0) || m <= 0 || L <= m)
        return {};
    TAffineVectorList points;
    // A length of 10 with m = 4 gives points at 4 and 8, and the end is added after the loop.
    for (int k = 1; float(k) * m < L; ++k)
        points.push_back(pStart + (end - pStart) * (float(k) * m / L));
    points.push_back(end);
    return points;
}

void TNC_Gcode_FileGenerator::Line(const std::string& format, const std::vector<FormatArg>& args)
{
    // Text without arguments bypasses FormatText, so a literal line such as "%" is not read as a
    // format.
    fDataList.Add(args.empty() ? format : FormatText(format, args));
}

void TNC_Gcode_FileGenerator::RapidAbove(float x, float y)
{
    // All three axes move in one rapid, which relies on the previous operation having ended with
    // Retract.
    Line("G0 X%5.3f Y%5.3f Z%5.3f", {F(x), F(y), F(SafeHeight())});
}

void TNC_Gcode_FileGenerator::Retract()
{
    Line("G0 Z%5.3f", {F(SafeHeight())});
}

void TNC_Gcode_FileGenerator::Plunge(float z, double feed)
{
    if (feed == 0 && fCurrentTool)
        feed = fCurrentTool->DesSpeed();
    Line("G1 Z%5.3f F%5.2f", {F(MachineZ(z)), F(feed)});
}

void TNC_Gcode_FileGenerator::StraightCut(float x, float y, double feed)
{
    // Feed is modal in G-code: a move without F runs at the last feed written.
    if (feed == 0)
        Line("G1 X%5.3f Y%5.3f", {F(x), F(y)});
    else
        Line("G1 X%5.3f Y%5.3f F%5.1f", {F(x), F(y), F(feed)});
}

void TNC_Gcode_FileGenerator::Move3(Vec3f p, double feed)
{
    if (feed == 0)
        Line("G1 X%5.3f Y%5.3f Z%5.3f", {F(p.x), F(p.y), F(MachineZ(p.z))});
    else
        Line("G1 X%5.3f Y%5.3f Z%5.3f F%5.1f", {F(p.x), F(p.y), F(MachineZ(p.z)), F(feed)});
}

void TNC_Gcode_FileGenerator::MakeCurrent(TAbstractCncTool* tool, int speed)
{
    fCurrentTool = tool;
    // A speed of 0 is kept only when there is no tool to ask for its RotationSpeed.
    fCurrentSpeed = speed != 0 || !tool ? speed : tool->RotationSpeed();
}

void TNC_Gcode_FileGenerator::StartProgram(TAbstractCncTool* tool)
{
    MakeCurrent(tool, 0);
    Line("T%d M6", {I(tool ? tool->ToolNumber() : 0)});
    Line("G17");
    // The tool is lifted before the rapid to X0 Y0, so that it does not cross the table at an
    // unknown height.
    Line("G0 Z%5.3f", {F(SafeHeight())});
    Line("G0 X0 Y0");
    Line("S%dM3", {I(fCurrentSpeed)});
    Line("G04H%d", {I(fPartRecord.TSU[TypeIndex(tool)])});
    fFileStarted = true;
}

void TNC_Gcode_FileGenerator::ChangeTool(TAbstractCncTool* tool, int speed)
{
    // Has to come before MakeCurrent: the stopping dwell belongs to the outgoing tool, the
    // starting dwell below to the new one.
    Line("M05G04H%d", {I(fPartRecord.TSD[TypeIndex(fCurrentTool)])});
    MakeCurrent(tool, speed);
    Line("M6 T%d", {I(tool ? tool->ToolNumber() : 0)});
    Line("S%dM03", {I(fCurrentSpeed)});
    Line("G04H%d", {I(fPartRecord.TSU[TypeIndex(tool)])});
}

void TNC_Gcode_FileGenerator::EndProgram()
{
    // Lifts at the present X and Y first, so the move home in the next line is made at the safe
    // height.
    Line("G0 Z%5.3f", {F(SafeHeight())});
    Line("G0 X%5.3f Y%5.3f Z%5.3f", {F(0), F(0), F(SafeHeight())});
    Line("M30");
}

// --- TNcGcodeGenerator ---

bool TNcGcodeGenerator::Make()
{
    try {
        OrderDrillings();
        // Cleared so that the first operation with a tool goes through StartProgram.
        SetFileStarted(false);
        WriteOperations();
    } catch (const std::exception& e) {
        // An error skips the rest of WriteOperations, so the lines that stay can lack the program
        // end.
        ShowMessage(e.what());
    }
    return true;
}

void TNcGcodeGenerator::OrderDrillings()
{
    TNcCollector& nc = *Collector();
    // Outside the inner try: an error of the sort reaches Make and no operation is written, while
    // an error of the tour is swallowed.
    nc.SortDrillByTool();
    try {
        TDrillOptimizer(&nc.DrillList(), PartRecord().OptimizationType).OptimizeDrilling();
    } catch (const std::exception&) {
        // The drillings keep their sorted order.
    }
}

void TNcGcodeGenerator::UseTool(TAbstractCncTool* tool)
{
    // StartProgram already brings in the first tool, so no change follows it. Later tools are
    // compared by address, not by number: two tool objects with the same number still cause a
    // change.
    if (!FileStarted())
        StartProgram(tool);
    else if (tool != CurrentTool())
        ChangeTool(tool, 0);
}

void TNcGcodeGenerator::WriteOperations()
{
    TNcCollector& nc = *Collector();
    // An operation without a tool cannot be written (the tool check reports it).
    for (const TncDrill& drill : nc.DrillList())
        if (drill.T) {
            UseTool(drill.T);
            WriteDrill(drill);
        }
    for (const TNcPila& cut : nc.PilaList())
        if (cut.T) {
            // Tested before UseTool, so a skipped cut does not cause a tool change.
            if (Length(cut.CutEnd - cut.CutStart) < 1e-30f) {
                NcLog(FormatText("%s saw cut of zero length skipped X %3.3f Y %3.3f",
                                 {FormatArg::Of(PartRecord().PartName), F(cut.CutStart.x), F(cut.CutStart.y)}));
                continue;
            }
            UseTool(cut.T);
            WriteSawCut(cut);
        }
    // WritePocket dereferences Shape without a check of its own and relies on this condition.
    for (const TNcPocket& pocket : nc.PocketList())
        if (pocket.T && !pocket.Done && !pocket.Skip && pocket.Shape && !pocket.Shape->empty()) {
            UseTool(pocket.T);
            WritePocket(pocket);
        }
    // WriteMill reads the first point of its path, so an empty list must not get through.
    for (const TncCurve& curve : nc.CurveList())
        if (curve.T && !curve.vList.empty()) {
            UseTool(curve.T);
            WriteMill(curve.vList, curve.LeadInType, curve.T);
        }
    // When no operation was written, the program was never started and gets no end either.
    if (FileStarted())
        EndProgram();
}

void TNcGcodeGenerator::WriteDrill(const TncDrill& drill)
{
    const TPartRecord& part = PartRecord();
    TAbstractCncTool* T = drill.T;
    const TToolOrientation o = T->ToolOrientation();
    const Vec3f d = ToolOrientationVectors[o];
    // s is the point where the hole begins, a lies safeZUP before it against the drilling
    // direction, and e lies V.z beyond it. With direction (0, 0, -1), Z = 0, V.z = 12 and safeZUP
    // = 20, a is at height 20 and e at -12.
    const Vec3f s{drill.V.x, drill.V.y, float(drill.Z)};
    const Vec3f a = s - d * float(part.safeZUP);
    const Vec3f e = s + d * drill.V.z;
    // The hole is left out and logged, because MachineZ would otherwise raise the approach point
    // and the tool would enter at another height than the model asks for.
    if (a.z < float(part.SAFEZDOWN - part.Thickness)) {
        NcLog(FormatText("%s Z drill start below safe position X %3.3f Y %3.3f Z %3.3f",
                         {FormatArg::Of(part.PartName), F(a.x), F(a.y), F(a.z)}));
        return;
    }
    TAffineVectorList points = GetVectorDepthSteps(T, s, e, d);
    // An empty list means that one pass is enough, so the end is the only point.
    if (points.empty())
        points.push_back(e);
    RapidAbove(a.x, a.y);
    // A vertical tool needs only Z moves: X and Y stay as RapidAbove set them, and each peck
    // returns to the safe height.
    if (ToolOrientationVH[o] == vhVertical) {
        for (const Vec3f& p : points) {
            Plunge(p.z, T->WorkSpeed());
            Retract();
        }
        return;
    }
    // Any other tool goes down beside its entry point and returns to a after each peck. It may be
    // lifted only from there, since a lift inside the hole would drag it through the board.
    Line("G0 Z%5.3f ", {F(MachineZ(a.z))});
    for (const Vec3f& p : points) {
        Move3(p, T->WorkSpeed());
        Move3(a, T->WorkSpeed());
    }
    Retract();
}

void TNcGcodeGenerator::WriteSawCut(const TNcPila& cut)
{
    // Depth is used as a relative height, negative downwards. Each pass is cut from CutStart to
    // CutEnd, with a lifted return between passes.
    for (float h : GetDepthSteps(cut.T, float(cut.Depth))) {
        RapidAbove(cut.CutStart.x, cut.CutStart.y);
        Plunge(h, cut.T->DesSpeed());
        StraightCut(cut.CutEnd.x, cut.CutEnd.y, CurrentTool()->WorkSpeed());
        Retract();
    }
}

void TNcGcodeGenerator::WriteMill(const TAffineVectorList& path, TLeadInType leadIn, TAbstractCncTool* T)
{
    const float angle = PartRecord().LeadInAngle;
    const Vec3f p0 = path.front();
    // The first point's height is the target for the whole path; the straight cuts below use only
    // X and Y of the points.
    for (float h : GetDepthSteps(T, p0.z)) {
        TLeadInOutArray ramp;
        if (LeadInAngleValid(angle) && leadIn != liNone)
            ramp = TLeadInZigZag::BuildListSpecifficZ(path, angle, float(PartRecord().safeZUP), h);
        // ramp[0] and ramp[1] are read below, so a shorter or unbuilt ramp falls back to a
        // straight plunge at the first point.
        if (ramp.size() >= 2) {
            RapidAbove(ramp[0].x, ramp[0].y);
            Line("G1 X%5.3f Y%5.3f Z%5.3f F%1.2f",
                 {F(ramp[1].x), F(ramp[1].y), F(MachineZ(ramp[1].z)), F(CurrentTool()->DesSpeed())});
            // Feed 0 writes no F, so the rest of the ramp keeps the DesSpeed given with its first
            // cut.
            for (std::size_t k = 2; k < ramp.size(); ++k)
                Move3(ramp[k], 0);
        } else {
            RapidAbove(p0.x, p0.y);
            Plunge(h, CurrentTool()->DesSpeed());
        }
        // The first edge switches from the entry feed to WorkSpeed, and the later edges inherit
        // it.
        for (std::size_t k = 1; k < path.size(); ++k)
            StraightCut(path[k].x, path[k].y, k == 1 ? CurrentTool()->WorkSpeed() : 0);
        Retract();
    }
}

void TNcGcodeGenerator::WritePocket(const TNcPocket& pocket)
{
    // A percentage turned into a fraction and capped at 1: 40 gives 0.4, 150 gives 1.
    const float stepOver = float(std::min(pocket.Overlap, 100.0) / 100);
    TAffineVectorList outline = *pocket.Shape;
    TVectorLists paths = MakeShapePocketPaths(outline, true, pocket.CutThrough, stepOver, float(pocket.T->DIAMeter()));
    // At least one pass, which also keeps PocketPassHeight from dividing by zero.
    const int k = std::max(pocket.Korak, 1);
    for (int j = 1; j <= k; ++j) {
        // The same paths are reused with new heights: by the default PocketPassHeight, a depth of
        // -12 in 3 passes gives -4, -8 and -12. WriteMill takes its target from these heights and
        // may split it further by the tool's depth per pass.
        SetVectorListsZ(paths, PocketPassHeight(pocket.Depth, j, k));
        for (const TAffineVectorList& path : paths)
            WriteMill(path, liDefault, pocket.T);
    }
    FreeVectorLists(paths);
}

// --- TISACNESTGcodeGenerator ---

void TISACNESTGcodeGenerator::StartProgram(TAbstractCncTool* tool)
{
    // Makes the tool current before ChangeTool sees it, so old equals tool there: the lift to Z150
    // is written, but not the lines for a change of tool type.
    MakeCurrent(tool, 0);
    for (const char* line : {"%", "G54.1", "G700", "M32", "M800", "M260", "L VAC_OFF", "G53 G0 X0 Y0", "M501", "M0",
                             "L VAC_ON", "M0", "M511", "G54.2", "G59 X0 Y0 Z0"})
        Line(line);
    ChangeTool(tool, 0);
    // Without this, UseTool would start the program again at the next operation.
    SetFileStarted(true);
}

void TISACNESTGcodeGenerator::ChangeTool(TAbstractCncTool* tool, int speed)
{
    TAbstractCncTool* old = CurrentTool();
    if (old)
        Line("G0 Z150");
    if (old && tool && old != tool && old->ToolType() != tool->ToolType())
        for (const char* line : {"G700", "M32", "M800", "M260"})
            Line(line);
    const int number = tool ? tool->ToolNumber() : 0;
    // No tool is handled like a drill with number 0.
    switch (tool ? tool->ToolType() : ttDrill) {
    case ttDrill:
        // Drills return early without S or M03 lines, and CurrentSpeed keeps its previous value.
        SetCurrentTool(tool);
        Line("{ *** DRILL T%d ***", {I(number)});
        Line("M6 T%d", {I(number)});
        Line("L DRILL_%d", {I(number)});
        return;
    case ttMill: Line("{ *** TOOL T%d ***", {I(number)}); break;
    case ttSaw: Line("{ *** SAW T%d ***", {I(number)}); break;
    }
    // Must precede the S line, which reads the speed set here.
    MakeCurrent(tool, speed);
    Line("M6 T%d", {I(number)});
    Line("S%d M03 ", {I(CurrentSpeed())});
}

void TISACNESTGcodeGenerator::EndProgram()
{
    // Consists of fixed lines; unlike the base class, it writes no height taken from the part.
    for (const char* line : {"G700", "M5", "G54.1", "G53 G0 X0 Y0", "M0", "L VAC_OFF", "M30"})
        Line(line);
}

} // namespace kastro
