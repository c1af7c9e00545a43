/*
 * Turns the collected drillings, saw cuts, pockets and curves into the lines of a Xilog program.
 * WriteProgram puts the header first, then the four kinds in an order that depends on nesting,
 * then the end lines. Settings, sizes and pass types come from the owning writer, so the collector
 * works only with a TStupidXilogCNC as its owner. Each kind's loop clears Done before writing,
 * which lets the same lists be written again. The Cyflex collector keeps this flow and replaces
 * only the header, the face codes and the path compensation.
 */
#include "cnc/writers/xilogcollector.h"

#include "cnc/collectorsupport.h"
#include "cnc/numberforms.h"
#include "cnc/pocketpaths.h"
#include "cnc/writers/xilogcnc.h"
#include "cnc/writers/xilogtext.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"

#include <algorithm>
#include <array>

namespace kastro {
namespace {

using TCompensationRow = std::array<const char*, 6>;
// Indexed by the numeric compensation value; places 3 to 5 repeat the codes of 0 to 2. Value 1
// gives "1" in the first row and "2" in the swapped one.
constexpr TCompensationRow kXilogPathCompensation{"0", "1", "2", "0", "1", "2"};
constexpr TCompensationRow kSwappedPathCompensation{"0", "2", "1", "0", "2", "1"};

std::string XilogCodeOfPath(const TncCurve& curve, const TCompensationRow& row)
{
    const auto* mill = dynamic_cast<const TcncMillInfo*>(curve.MillInfo);
    if (!mill)
        return "0";
    // A negative value turns into a very large index here, so the one range check covers both
    // ends.
    const auto c = std::size_t(mill->CncToolCompensation);
    return c < row.size() ? row[c] : "0";
}

} // namespace

TXilogCollector::TXilogCollector(void* aOwner, const std::string& afileName)
    : TBasicInheritableCollector(aOwner, afileName)
{
}

TStupidXilogCNC& TXilogCollector::Writer() const
{
    return RequiredOwningWriter<TStupidXilogCNC>(*this, "A Xilog collector needs a Xilog writer as its owner");
}

void TXilogCollector::MakeSinglePartProgram()
{
    WriteProgram(false);
}

void TXilogCollector::MakeNestingProgram()
{
    WriteProgram(true);
}

void TXilogCollector::WriteProgram(bool nesting)
{
    TStupidXilogCNC& w = Writer();
    // The header is written once per started file, while the end lines follow on each call.
    if (!FileStarted()) {
        WriteHeader(nesting ? w.MainPlane : w.fXILOGTABLE);
        SetFileStarted(true);
    }
    // Nesting leaves the curves to the end; a single part is written in exactly the reverse order.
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
    WriteEnd();
}

void TXilogCollector::WriteHeader(int tableIndex)
{
    AddHeader(tableIndex, true);
}

// Shared with the Cyflex header, which differs only in the box fields. The extra lines must follow
// the header directly.
void TXilogCollector::AddHeader(int tableIndex, bool withBoxFields)
{
    TStupidXilogCNC& w = Writer();
    Data().Add(XilogHeaderLine(w.Setup, w.SizeX, w.SizeY, w.Debljina(), tableIndex, w.Daska().Naziv(), withBoxFields));
    for (const std::string& line : w.Setup.AddLineBegin)
        Data().Add(line);
}

void TXilogCollector::WriteEnd()
{
    for (const std::string& line : XilogEndLines(Writer().Setup))
        Data().Add(line);
}

std::string TXilogCollector::FaceCode(int face) const
{
    return XilogFaceCode(face, false);
}

std::string TXilogCollector::CurveCompensation(const TncCurve& curve) const
{
    return XilogCodeOfPath(curve, Writer().ORIGIN == 1 ? kSwappedPathCompensation : kXilogPathCompensation);
}

void TXilogCollector::WriteCurves()
{
    for (TncCurve& curve : CurveList()) {
        curve.Done = false;
        WriteCurve(curve);
    }
}

void TXilogCollector::WriteCurve(const TncCurve& curve)
{
    // The check for an empty list also protects the front() call below.
    if (!curve.T || curve.Done || curve.Skip || curve.vList.empty())
        return;
    const TXilogSetup& setup = Writer().Setup;
    if (!setup.GIN.empty())
        Data().Add("GIN " + setup.GIN);
    const Vec3f& first = curve.vList.front();
    Data().Add(
        XilogPathStart(first.x, first.y, first.z, curve.T->Name(), FaceCode(curve.strana), CurveCompensation(curve)));
    // Starts at 1 because the path's start line already holds point 0.
    for (std::size_t i = 1; i < curve.vList.size(); ++i)
        Data().Add(XilogPathPoint(curve.vList[i].x, curve.vList[i].y, curve.vList[i].z));
    if (!setup.GOUT.empty())
        Data().Add("GOUT " + setup.GOUT);
}

void TXilogCollector::WritePockets()
{
    for (TNcPocket& pocket : PocketList()) {
        pocket.Done = false;
        WritePocket(pocket);
    }
}

void TXilogCollector::WritePocket(TNcPocket& pocket)
{
    if (pocket.Done || pocket.Skip || !pocket.T)
        return;
    // Each pass goes through WriteCurve, so it gets its own start line and its own GIN and GOUT,
    // and a pass without a tool or points is dropped there.
    if (pocket.Shape)
        ForEachShapePocketPass(pocket, [this](TncCurve& pass, std::size_t) { WriteCurve(pass); });
    pocket.Done = true;
}

std::string TXilogCollector::SawCompensation(const TNcPila& cut) const
{
    // The saw codes cross over: 1 becomes "2" and 2 becomes "1". Values outside 0 to 2 give "0".
    static constexpr std::array<const char*, 3> codes{"0", "2", "1"};
    return cut.Kompenzacija >= 0 && cut.Kompenzacija <= 2 ? codes[std::size_t(cut.Kompenzacija)] : "0";
}

void TXilogCollector::WriteSaws()
{
    for (TNcPila& cut : PilaList()) {
        cut.Done = false;
        WriteSaw(cut);
    }
}

void TXilogCollector::WriteSaw(TNcPila& cut)
{
    if (!cut.T || cut.Done || cut.Skip)
        return;
    const TXilogSetup& setup = Writer().Setup;
    const auto* saw = dynamic_cast<const TCncToolSaw*>(cut.T);
    std::string pattern;
    // The axis of the saw tool picks the macro, not the direction of the cut. For axis 0 the
    // distance in X is compared with the limit: with a limit of 500, a cut from X 100 to X 600
    // still takes the "under" name. A limit of 0 or less keeps the X macro, and axis 1 has no
    // length check.
    if (saw && saw->Axis() == 0) {
        pattern = setup.PilaXMacroName;
        if (setup.SAWLENGTHCHECK > 0)
            pattern = setup.SAWLENGTHCHECK >= std::fabs(cut.CutStart.x - cut.CutEnd.x) ? setup.SAWMACRONAMEUNDERLENGTH
                                                                                       : setup.SAWMACRONAMEOVERLENGTH;
    } else if (saw && saw->Axis() == 1) {
        pattern = setup.PilaYMacroName;
    }
    Data().Add(FillSawMacro(pattern, cut));
    cut.Done = true;
}

std::string TXilogCollector::FillSawMacro(const std::string& pattern, const TNcPila& cut) const
{
    TXilogSawValues values;
    values.xStart = cut.CutStart.x;
    values.yStart = cut.CutStart.y;
    values.xEnd = cut.CutEnd.x;
    values.yEnd = cut.CutEnd.y;
    values.depth = cut.Depth;
    // The straight distance between the ends, unlike the length check in WriteSaw, which looks at
    // X alone.
    values.length = Length(cut.CutEnd - cut.CutStart);
    values.tool = cut.T ? cut.T->Name() : std::string();
    values.compensation = SawCompensation(cut);
    return FillXilogSawMacro(pattern, values);
}

// Goes over the list up to twice. Pass 0 writes what lies outside the laser's reach and leaves the
// rest with Done unset; pass 1 writes those after the laser lines.
void TXilogCollector::WriteDrills()
{
    for (TncDrill& drill : DrillList()) {
        drill.Done = false;
        WriteDrill(drill, 0);
    }
    const TStupidXilogCNC& w = Writer();
    // Skipped drillings count as not done: a hole without a drill of its own is still
    // written, in the block when it lies in the laser's reach.
    if (!w.LASERON || IsAllDrillDone(false))
        return;
    // The jump goes to label 1, so the laser parameter line is passed over when DX is smaller than
    // DY.
    for (const std::string& line :
         {std::string(";"), std::string("IF DX<DY GOTO 1"), w.LASERPPARAM, std::string("1"), std::string(";")})
        Data().Add(line);
    // Done is not cleared here, so drillings already written in pass 0 are passed over.
    for (TncDrill& drill : DrillList())
        WriteDrill(drill, 1);
}

void TXilogCollector::WriteDrill(TncDrill& drill, int pass)
{
    if (drill.Done)
        return;
    TStupidXilogCNC& w = Writer();
    const bool mainFace = drill.Strana == 0 || drill.Strana == 1;
    std::string x = G6(drill.V.x);
    // With SizeX 800 and LASERD 50, a hole at X 760 is 40 from the end: pass 0 holds it back and
    // pass 1 writes "@DX-40". At X 750 the distance equals the limit, so the hole is written
    // normally in pass 0.
    if (w.LASERON && mainFace && w.SizeX - drill.V.x < w.LASERD) {
        if (pass == 0)
            return; // kept for the laser block
        x = "@DX-" + G6(w.SizeX - drill.V.x);
    }
    TXilogHole line;
    line.coordinates = drill.Strana >= 0 && drill.Strana <= 5;
    line.X = x;
    line.Y = G6(drill.V.y);
    line.Z = G6(drill.V.z);
    line.face = FaceCode(drill.Strana);
    line.diameter = drill.Diametar;
    // The range check guards the index into Ftipprolaza; other pass types are written as "0".
    line.pass = drill.TipProlaza >= 0 && drill.TipProlaza <= 9 ? w.Ftipprolaza[std::size_t(drill.TipProlaza)] : "0";
    // Reached only when the hole is really written, so a hole held back for the laser block is
    // drawn once.
    if (mainFace)
        w.DrawCircle(drill.V.x, drill.V.y, float(drill.Diametar));
    Data().Add(XilogHoleLine(line));
    drill.Done = true;
}

void TCyflexCollector::WriteHeader(int tableIndex)
{
    AddHeader(tableIndex, false);
}

std::string TCyflexCollector::CurveCompensation(const TncCurve& curve) const
{
    // Uses the swapped row whatever ORIGIN says, unlike the base collector.
    return XilogCodeOfPath(curve, kSwappedPathCompensation);
}

std::string TCyflexCollector::FaceCode(int face) const
{
    // The flag asks for the Cyflex face codes; the base's curve and drill writing picks them up
    // through this override.
    return XilogFaceCode(face, true);
}

} // namespace kastro
