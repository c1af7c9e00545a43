/*
 * Turns the collected curves, pockets, saw cuts and holes into Maestro script calls, appended line
 * by line to Data(). WriteProgram drives both entry points: each list writer clears the Done flags
 * and hands its items one at a time to a single-item writer, which drops those still marked done
 * or skipped. Pocket passes go through WriteCurve and so share fWorkCount with the curves, while
 * slots and drillings are numbered on their own. Near holes for the laser are held back through
 * their Skip flag and written after the other holes. The owner must be a TMaestroCNC, since
 * tables, laser settings and pass types are read from it.
 */
#include "cnc/writers/maestrocollector.h"

#include "cnc/collectorsupport.h"
#include "cnc/pocketpaths.h"
#include "cnc/writers/maestro.h"
#include "foundation/datetext.h"
#include "foundation/numformat.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"

#include <algorithm>
#include <array>

namespace kastro {
namespace {

std::string MaestroFixed2(double v)
{
    return FloatFixed(v, 2);
}

std::string MaestroFixed3(double v)
{
    return FloatFixed(v, 3);
}

std::string MaestroQuoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The compensation setting is the position in codes, so 1 gives 2, 2 gives 1 and 4 gives 23. The
// remainder keeps the index inside the array whatever the setting holds, and mill info that is
// absent or of another type gives 0.
int RoutingCompensation(const TncCurve& curve)
{
    static constexpr std::array<int, 6> codes{0, 2, 1, 3, 23, 13};
    const auto* mill = dynamic_cast<const TcncMillInfo*>(curve.MillInfo);
    return mill ? codes[std::size_t(mill->CncToolCompensation) % codes.size()] : 0;
}

} // namespace

TMaestroCollector::TMaestroCollector(void* aOwner, const std::string& afileName)
    : TBasicInheritableCollector(aOwner, afileName)
{
}

TMaestroCNC& TMaestroCollector::Writer() const
{
    return RequiredOwningWriter<TMaestroCNC>(*this, "A Maestro collector needs a Maestro writer as its owner");
}

void TMaestroCollector::MakeSinglePartProgram()
{
    WriteProgram(false);
}

void TMaestroCollector::MakeNestingProgram()
{
    WriteProgram(true);
}

void TMaestroCollector::WriteProgram(bool nesting)
{
    fWorkCount = 0;
    // The flag is set right after the header, so a later call on the same script appends its works
    // without defining the workpiece again.
    if (!FileStarted()) {
        WriteHeader(Writer().MainPlane);
        SetFileStarted(true);
    }
    // Curves and pockets draw on one counter, so the branch also decides their numbers. With two
    // curves and one single-pass pocket, nesting gives the pocket 0 and the curves 1 and 2; the
    // other order gives the curves 0 and 1 and the pocket 2.
    if (nesting) {
        WriteDrills();
        WriteSaws();
        WritePockets();
        WriteCurves();
    } else {
        WriteCurves();
        WritePockets();
        WriteSaws();
        WriteDrills();
    }
}

void TMaestroCollector::WriteHeader(int tableIndex)
{
    const TMaestroCNC& w = Writer();
    // The same quoted name goes into both workpiece calls, so the raw workpiece refers to the
    // finished one by identical text.
    const std::string name = MaestroQuoted(w.Daska().Naziv());
    for (const std::string& line : {
             std::string("// File created by Kastro  v4"),
             "// Part name = " + w.Daska().Naziv(),
             "// Date = " + DateToText(TodayAsDate()),
             std::string(),
             "SetMachiningParameters(" + MaestroQuoted(tableIndex == 0 ? w.TABLE1 : w.TABLE2) + ",1," + w.FXV + "," +
                 w.FXT + ",false);",
             std::string(),
             std::string("// Part definition"),
             "CreateFinishedWorkpieceBox(" + name + "," + MaestroFixed3(w.SizeX) + "," + MaestroFixed3(w.SizeY) + "," +
                 MaestroFixed3(w.Debljina()) + ");",
             "CreateRawWorkpiece(" + name + "," + MaestroFixed3(0) + "," + MaestroFixed3(0) + "," + MaestroFixed3(0) +
                 "," + MaestroFixed3(0) + ",0.000,0.000);",
             std::string(),
         })
        Data().Add(line);
}

// Faces 0 and 1 share the top workplane, and a face outside 0 to 5 falls back to it, so the result
// can go straight into SelectWorkplane.
std::string TMaestroCollector::WorkplaneName(int face) const
{
    static constexpr std::array<const char*, 6> names{"Top", "Top", "Back", "Front", "Left", "Right"};
    return face >= 0 && face <= 5 ? names[std::size_t(face)] : "Top";
}

void TMaestroCollector::WriteCurves()
{
    for (TncCurve& curve : CurveList()) {
        // WriteCurve refuses a curve that is marked done, so clearing the flag lets the same model
        // be written again.
        curve.Done = false;
        WriteCurve(curve);
    }
}

void TMaestroCollector::WriteCurve(const TncCurve& curve)
{
    if (!curve.T || curve.Done || curve.Skip || curve.vList.empty())
        return;
    // The counter moves only at the end of the method, so the polyline and its routing carry the
    // same number and a curve dropped above leaves no gap.
    const std::string n = std::to_string(fWorkCount);
    const Vec3f& first = curve.vList.front();
    Data().Add("SelectWorkplane(" + MaestroQuoted(WorkplaneName(curve.strana)) + ");");
    Data().Add("CreatePolyline(" + MaestroQuoted("Geo" + n) + "," + MaestroFixed3(first.x) + "," +
               MaestroFixed3(first.y) + ");");
    for (std::size_t i = 1; i < curve.vList.size(); ++i)
        Data().Add("AddSegmentToPolyline(" + MaestroFixed3(curve.vList[i].x) + "," + MaestroFixed3(curve.vList[i].y) +
                   ");");
    // The distance includes z: a path that ends above its own start at another height stays open.
    if (Length(curve.vList.back() - first) < 1e-8f)
        Data().Add("ClosePolyline(" + MaestroQuoted("Geo" + n) + ");");
    // The polyline holds x and y only, so the routing gets a single depth for the whole path, the
    // z of its first point.
    Data().Add("CreateRoughFinish(" + MaestroQuoted("Rout" + n) + "," + MaestroFixed3(first.z) +
               ",\"\", TypeOfProcess.GeneralRouting ," + MaestroQuoted(curve.T->Name()) + ",\"-1\"," +
               std::to_string(RoutingCompensation(curve)) + ",-1,-1,-1,0);");
    ++fWorkCount;
}

void TMaestroCollector::WritePockets()
{
    for (TNcPocket& pocket : PocketList()) {
        pocket.Done = false;
        WritePocket(pocket);
    }
}

void TMaestroCollector::WritePocket(TNcPocket& pocket)
{
    if (pocket.Done || pocket.Skip || !pocket.T)
        return;
    if (pocket.Shape)
        ForEachShapePocketPass(pocket, [&](TncCurve& pass, std::size_t pathCount) {
            // The entry point must be changed before WriteCurve runs, because the pass is turned
            // into text there. This applies only to a cut-through pocket cleared in a single path.
            if (pathCount == 1 && pocket.CutThrough)
                EnterAtPocketCentre(pass.vList);
            WriteCurve(pass);
        });
    pocket.Done = true;
}

void TMaestroCollector::WriteSaws()
{
    int index = 0;
    for (TNcPila& cut : PilaList()) {
        cut.Done = false;
        // The index counts places in the list, not written cuts: if the second of three cuts is
        // skipped, the script holds Slot0 and Slot2.
        WriteSaw(cut, index++);
    }
}

void TMaestroCollector::WriteSaw(TNcPila& cut, int index)
{
    if (!cut.T || cut.Done || cut.Skip)
        return;
    static constexpr std::array<int, 3> depthCodes{3, 13, 23};
    // A compensation outside 0 to 2 counts as 0. With angle mode 1 the values 0, 1 and 2 become
    // codes 3, 13 and 23; in other modes the value is written as it is.
    const int side = cut.Kompenzacija >= 0 && cut.Kompenzacija <= 2 ? cut.Kompenzacija : 0;
    const int code = cut.AnglePila.Mode == 1 ? depthCodes[std::size_t(side)] : side;
    const std::string i = std::to_string(index);
    Data().Add("ResetApproachStrategy();");
    Data().Add("ResetRetractStrategy();");
    Data().Add("CreateSegment(" + MaestroQuoted("Slot_Segment" + i) + ", " + MaestroFixed2(cut.CutStart.x) + ", " +
               MaestroFixed2(cut.CutStart.y) + ", " + MaestroFixed2(cut.CutEnd.x) + ", " + MaestroFixed2(cut.CutEnd.y) +
               ");");
    Data().Add("CreateSlot(" + MaestroQuoted("Slot" + i) + "," + MaestroFixed2(cut.Depth) +
               ",\"\", TypeOfProcess.GeneralRouting," + MaestroQuoted(cut.T->Name()) + ",\"-1\"," +
               std::to_string(code) + ",-1,-1,-1,0,90);");
    cut.Done = true;
}

void TMaestroCollector::WriteDrills()
{
    const TMaestroCNC& w = Writer();
    // The near holes of faces 0 and 1 are picked out before the main loop, because that loop tells
    // them apart by the Skip flag AddLaserDrill sets. The list is emptied first so that indexes
    // from an earlier run are not written again.
    fLaserList.clear();
    if (w.LASERON)
        for (TncDrill& drill : DrillList())
            if ((drill.Strana == 0 || drill.Strana == 1) && drill.V.x < w.LASERD)
                AddLaserDrill(drill);
    int written = 0;
    for (TncDrill& drill : DrillList()) {
        drill.Done = false;
        if (!drill.Skip)
            WriteDrill(drill, written++);
    }
    // One number is left free between the groups: after D0, D1 and D2 the held-back holes start at
    // D4.
    if (w.LASERON)
        WriteLaserDrills(written + 1);
}

void TMaestroCollector::AddLaserDrill(TncDrill& drill)
{
    drill.Skip = true;
    // The index is the distance from the start of the list, so the argument must be an element of
    // DrillList() itself, not a copy. The list must keep its order until WriteLaserDrills has used
    // the indexes.
    fLaserList.push_back(std::size_t(&drill - DrillList().data()));
}

void TMaestroCollector::WriteLaserDrills(int firstNumber)
{
    if (fLaserList.empty())
        return;
    Data().Add("//");
    Data().Add(Writer().LASERPPARAM);
    Data().Add("//");
    int number = firstNumber;
    for (const std::size_t k : fLaserList) {
        TncDrill& drill = DrillList()[k];
        // Both flags have to be cleared here, or WriteDrill would return at once on the Skip set
        // by AddLaserDrill.
        drill.Done = drill.Skip = false;
        WriteDrill(drill, number++);
    }
}

void TMaestroCollector::WriteDrill(TncDrill& drill, int number)
{
    if (drill.Done || drill.Skip)
        return;
    const TMaestroCNC& w = Writer();
    // The range test guards the lookup of the writer's pass types; a hole with a type outside 0 to
    // 9 is written with "-1".
    const std::string pass =
        drill.TipProlaza >= 0 && drill.TipProlaza <= 9 ? w.Ftipprolaza[std::size_t(drill.TipProlaza)] : "-1";
    Data().Add("SelectWorkplane(" + MaestroQuoted(WorkplaneName(drill.Strana)) + ");");
    Data().Add("CreateDrill(" + MaestroQuoted("D" + std::to_string(number)) + "," + MaestroFixed2(drill.V.x) + " ," +
               MaestroFixed2(drill.V.y) + " ," + MaestroFixed2(drill.V.z) + "," + MaestroFixed2(drill.Diametar) +
               ", \"\",TypeOfProcess.Drilling,\"-1\",\"-1\",0,-1, -1, " + MaestroQuoted(pass) + ");");
    drill.Done = true;
}

} // namespace kastro
