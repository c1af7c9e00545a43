/*
 * Turns a board's curves, saw cuts and holes into one or two XNC program files by filling the
 * lines of a user's template. WriteXncPrograms creates a TXNC, which reads its ini settings, loads
 * the template and passes the board to DoXNC. There FindSides sorts the faces into two sets, and
 * WriteProgram runs header, body, footer and saving for each set that is not empty. The lines
 * gather in EXPLISt, numbered by LnCnt, while SidesHave, Xmirror and Ymirror describe the running
 * program. The header step must come first, as it loads the line patterns and mirror flags the
 * body uses.
 */
#include "cnc/writers/xnc.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/nclog.h"
#include "cnc/numberforms.h"
#include "cnc/programnames.h"
#include "cnc/programtext.h"
#include "foundation/folders.h"
#include "foundation/inifile.h"
#include "foundation/numformat.h"
#include "foundation/texthelpers.h"
#include "foundation/useralerts.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/raspored.h"
#include "joints/rasporedkinds.h"
#include "model/daska.h"
#include "model/rubnetocke.h"
#include "model/segment.h"
#include "model/tocka.h"
#include "model/tockesystem.h"

namespace kastro {
namespace {

std::string Coord(float v)
{
    return Decimals2(double(v));
}

// Divides the groups between WriteSawCuts and WriteHoles; a group without a Raspored counts as
// holes.
bool IsSawGroup(const TgrupaRupa& group)
{
    return group.Raspored() && group.Raspored()->Tip == rtPila;
}

} // namespace

TXNC::TXNC()
{
    LoadIni();
}

void TXNC::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    ReadCncSection(ini, getIniSection(),
                   {{"SawR", FradiusPile, 0.0},
                    {"SawStartOffset", FPocniPrije, 0.0},
                    {"XMIRROR0", x0mirror, false},
                    {"XMIRROR1", x1mirror, false},
                    {"YMIRROR0", y0mirror, false},
                    {"YMIRROR1", y1mirror, false}});
    // The pass codes come from MAIN, not from the writer's own section. Each defaults to its
    // index, so without entries pass 3 stays 3.
    for (int k = 0; k < 10; ++k) {
        const std::string key = "TP" + std::to_string(k);
        ReadCncSection(ini, "MAIN", {{key.c_str(), Ftipprolaza[std::size_t(k)], k}});
    }
}

bool TXNC::CanExport()
{
    if (ChekExportFiles(SystemFolder, "xnc"))
        return true;
    ShowMessage("Nemogu kreirati XNC !!!");
    return false;
}

std::vector<std::string> TXNC::DoXNC(const std::string& afn, Tdaska* d)
{
    // Cleared first, so the result names the files of this call alone and is empty without a
    // board.
    written_.clear();
    Fn = afn;
    fn1 = SecondProgramName(afn);
    if (!d) {
        ShowMessage("Nema podataka za XNC !!!");
        return written_;
    }
    TD = d;
    FindSides();
    Maxx = d->Visina();
    maxy = d->Sirina();
    PrepareExport();
    if (S1ToDo.any()) {
        WriteProgram(S1ToDo, x0mirror, y0mirror);
    }
    if (S2ToDo.any()) {
        // Set only now, because SwapHeaderLine reads FMessage as it stands and the first program
        // needed its own text.
        FMessage = ";<<<<<< RADI DESNO >>>>>>";
        // The second name is used only beside a first program; when the second set stands alone,
        // its program keeps the name that was asked for.
        if (S1ToDo.any())
            Fn = fn1;
        WriteProgram(S2ToDo, x1mirror, y1mirror);
    }
    return written_;
}

// Decides which faces each program covers. With build 2 and holes on face 1 alone, face 0 is set
// for the curves, so the first program gets faces 0 and 2 to 5 and the second gets face 1. With
// build 1 the same board gives a single program with faces 1 to 5. When there is nothing to do
// both sets stay empty and DoXNC writes no file.
void TXNC::FindSides()
{
    TSidesToDo have;
    if (Fbuild == 0 || Fbuild == 2)
        have.set(0); // curves go into the first program
    if (const TGrupaList* groups = FindListaRupa(*TD))
        for (int k = 0; k < groups->GetCount(); ++k)
            if (const TgrupaRupa* group = groups->GetGrupa(k))
                have.set(group->Plane() <= 1 ? std::size_t(group->Plane()) : 2);
    S1ToDo.reset();
    S2ToDo.reset();
    // The edges move as one block into exactly one of the two sets, so no edge hole is written
    // twice.
    const TSidesToDo edges = TSidesToDo().set(2).set(3).set(4).set(5);
    if (have.test(0)) {
        S1ToDo = edges;
        S1ToDo.set(0);
        if (have.test(1)) {
            S2ToDo.set(1);
            FMessage = ";<<<<<< RADI LIJEVO >><<" + SplitProgramFileName(fn1).name + ">>>>>>";
        } else {
            FMessage = ";<<<<<< RADI LIJEVO >>";
        }
    } else if (have.test(1)) {
        S2ToDo = edges;
        S2ToDo.set(1);
    } else if (have.any()) {
        S1ToDo = edges;
        FMessage = ";<<<<<< RADI LIJEVO >>>>>>";
    }
}

void TXNC::WriteProgram(const TSidesToDo& sides, bool mirrorX, bool mirrorY)
{
    EXPLISt.clear();
    SidesHave = sides;
    WriteHeader();
    // The ini flag flips what the template set instead of replacing it: XMIRROR at 1 in the
    // template together with a true ini flag gives no mirroring. WriteHeader has to run before
    // this, as it sets both flags anew.
    Xmirror = Xmirror != mirrorX;
    Ymirror = Ymirror != mirrorY;
    WriteBody();
    WriteFooter();
    SaveProgram();
}

void TXNC::WriteHeader()
{
    if (FZagl)
        for (int k = 0; k < FZagl->Count(); ++k) {
            // An entry is either a block of lines or a single line; for a single line Getred gives
            // null.
            if (const TFileRed* red = FZagl->Getred(k))
                for (int i = 0; i < red->Count(); ++i)
                    EXPLISt.push_back(SwapHeaderLine((*red)[i]));
            else
                EXPLISt.push_back(SwapHeaderLine(FZagl->Line(k)));
        }
    // Reset for each program, because WriteProgram flips the flags after the header and the
    // previous result would carry over.
    Xmirror = Ymirror = false;
    if (Settings.Empty())
        return;
    CurveStart = GetNameLine("CURVESTART");
    CurveEnd = GetNameLine("CURVEEND");
    HoleLineV = GetNameLine("HOLEV");
    HoleLineH = GetNameLine("HOLEH");
    PilaH = GetNameLine("PILAH");
    PilaV = GetNameLine("PILAV");
    Xmirror = GetNameLine("XMIRROR") == "1";
    Ymirror = GetNameLine("YMIRROR") == "1";
}

// XDIM takes Visina and YDIM takes Sirina, the same crossing of axes as in MachinePoint. Each size
// is multiplied by Edim before it is formatted.
std::string TXNC::SwapHeaderLine(const std::string& line) const
{
    const std::string pattern = setFormat(Edimdec);
    const auto dim = [&](double v) { return FormatFloatMask(pattern, Edim * v); };
    return FillLine(line, {{"ANAME", TD->Naziv()},
                           {"KASTROMESSAGE", FMessage},
                           {"YDIM", dim(TD->Sirina())},
                           {"XDIM", dim(TD->Visina())},
                           {"ZDIM", dim(TD->GetDebljina())}});
}

std::string TXNC::FillLine(const std::string& line,
                           const std::vector<std::pair<const char*, std::string>>& values) const
{
    std::vector<TTokenValue> tokens;
    for (const auto& [name, value] : values)
        tokens.push_back({Token(name), value});
    return ReplaceTokensOnce(line, tokens);
}

void TXNC::WriteBody()
{
    if (!Fbody)
        return;
    LnCnt = 20;
    for (int k = 0; k < Fbody->Count(); ++k) {
        const TFileRed* red = Fbody->Getred(k);
        if (!red) {
            // Copied as it stands, with no tokens replaced and no line number added.
            EXPLISt.push_back(Fbody->Line(k));
            continue;
        }
        // a block without lines is neither kind
        if (red->Empty())
            continue;
        // Only a block's first line is looked at: it marks where generated lines go, and the
        // block's own text is not written. Saw cuts belong to this block, so build 1 leaves them
        // out.
        if ((*red)[0] == "KRIVULJE" && (Fbuild == 0 || Fbuild == 2)) {
            TtockeSystem& curves = TD->TockeIRupe();
            for (int c = 0; c < curves.CurveCount(); ++c)
                if (auto* curve = dynamic_cast<TrubneTocke*>(curves.Curve(c)))
                    WriteCurve(*curve);
            WriteSawCuts();
        } else if ((*red)[0] == "RUPE" && (Fbuild == 1 || Fbuild == 2)) {
            WriteHoles();
        }
    }
}

void TXNC::WriteFooter()
{
    if (FFoot)
        for (int k = 0; k < FFoot->Count(); ++k)
            EXPLISt.push_back(FFoot->Line(k));
}

void TXNC::SaveProgram()
{
    const std::string who = TD->getNamePath("/", 0);
    // An empty text would mean a file without a program, so it is logged and no file is made.
    if (EXPLISt.empty()) {
        NcLog(who + ": the XNC template gives no lines; " + Fn + " is not written");
        return;
    }
    std::string error;
    // A file joins the returned list only once it is saved. A failed save is logged, and DoXNC
    // still goes on to the second program.
    if (SaveProgramText(Fn, EXPLISt, &error, {.lfBetweenLines = true}))
        written_.push_back(Fn);
    else
        NcLog(who + ": " + error);
}

// Leaves the counter alone; the callers move it by 10. Curve lines step it before writing, saw and
// hole lines after, so from the starting 20 a first curve line is N30, but a first hole with no
// curves before it is N20.
void TXNC::AddNumbered(const std::string& line)
{
    EXPLISt.push_back("N" + std::to_string(LnCnt) + " " + line);
}

// The point's y becomes machine X and its x machine Y, both times 1000 to match Maxx and maxy.
// With Maxx at 800, a y of 0.1 gives 100, or 700 when mirrored. Z is not mirrored.
void TXNC::MachinePoint(const TTocka& p, float& x, float& y, float& z) const
{
    const Vec3f org = p.GetOrg() * 1000.0f;
    x = Xmirror ? float(Maxx) - org.y : org.y;
    y = Ymirror ? float(maxy) - org.x : org.x;
    z = org.z;
}

void TXNC::WriteCurve(TrubneTocke& curve)
{
    if (!curve.DoCNC() || curve.Count() == 0)
        return;
    const int count = curve.Count();
    // An open curve has one segment fewer than points. A closed one of 4 points has 4, and the
    // modulo below sends the last segment back to point 0.
    const int n = curve.Otvorena() ? count - 1 : count;
    for (int i = 0; i < n; ++i) {
        const TTocka& P = *curve.GetMainTocka(i);
        if (i == 0)
            WriteCurveStart(P);
        // The style of a segment's first point decides its shape; a straight segment needs only
        // its end point.
        if (P.AStyle() == Rarc || P.AStyle() == Rcurve)
            WriteSegment(curve, i);
        else
            WriteLinePoint(*curve.GetMainTocka((i + 1) % count));
    }
    WriteCurveEnd();
}

void TXNC::WriteCurveStart(const TTocka& p)
{
    float x, y, z;
    MachinePoint(p, x, y, z);
    const std::string pattern = setFormat(EkolDec);
    const auto value = [&](float v) { return FormatFloatMask(pattern, double(float(Edim) * v)); };
    LnCnt += 10;
    AddNumbered(FillLine(CurveStart, {{"XPOS", value(x)}, {"YPOS", value(y)}, {"ZPOS", value(z)}}));
}

// Writes an arc or curve as straight moves through the segment's points. Counting starts at 1
// because the path already stands at the segment's beginning.
void TXNC::WriteSegment(const TrubneTocke& curve, int index)
{
    if (const TSegment* segment = curve.GetSegment(index))
        for (int k = 1; k < segment->Count(); ++k)
            if (const TTocka* p = segment->gettocka(k))
                WriteLinePoint(*p);
}

void TXNC::WriteLinePoint(const TTocka& p)
{
    float x, y, z;
    MachinePoint(p, x, y, z);
    LnCnt += 10;
    // Z is left out only when exactly zero; the test is on the unrounded value, so 0.001 still
    // gets a Z word.
    EXPLISt.push_back("N" + std::to_string(LnCnt) + " X" + Coord(x) + " Y" + Coord(y) +
                      (z != 0 ? " Z" + Coord(z) : std::string()) + " G1");
}

void TXNC::WriteCurveEnd()
{
    LnCnt += 10;
    AddNumbered(CurveEnd);
}

void TXNC::WriteSawCuts()
{
    if (const TGrupaList* groups = FindListaRupa(*TD))
        for (int k = 0; k < groups->GetCount(); ++k)
            if (const TgrupaRupa* group = groups->GetGrupa(k);
                group && IsSawGroup(*group) && SidesHave.test(std::size_t(group->Plane())))
                WriteSawCut(*group);
}

float TXNC::SawRunLength(int mode, float z) const
{
    return SawCutRunOut(FradiusPile, FPocniPrije, mode, z, TD ? TD->getNamePath("/", 0) : std::string("XNC"));
}

void TXNC::WriteSawCut(const TgrupaRupa& group)
{
    // The first two holes are the ends of the cut, so a group with fewer describes none.
    if (group.GetCount() < 2)
        return;
    // The cast rests on WriteSawCuts passing only groups whose Raspored has the type rtPila.
    const auto& saw = static_cast<const TrasporedPila&>(*group.Raspored());
    const TBrupa& a = *group.GetRupa(0);
    const TBrupa& b = *group.GetRupa(1);
    const float u0 = group.GetByIndex(0), v0 = group.GetByIndex(1);
    // u becomes machine Y and v machine X, which is why v is mirrored against Maxx and u against
    // maxy.
    float us = u0 + a.Fx, vs = v0 + a.Fy, ue = u0 + b.Fx, ve = v0 + b.Fy;
    if (Xmirror) {
        vs = float(Maxx) - vs;
        ve = float(Maxx) - ve;
    }
    if (Ymirror) {
        us = float(maxy) - us;
        ue = float(maxy) - ue;
    }
    const float depth = a.GetZ();
    // Taken off at both ends: without mirroring, a cut from 0 to 800 with a run length of 60 is
    // written from 60 to 740. The depth of the first end serves for the whole cut.
    const float r = SawRunLength(saw.Mode(), depth);
    const float width = float(saw.GetByIndex(4));
    // Shifts the cut sideways by its width. For a cut at 100 with width 4 and no mirroring, Strana
    // 1 gives 104, Strana 2 gives 96 and any other value leaves 100.
    float s = saw.Strana() == 1 ? width : saw.Strana() == 2 ? -width : 0;
    // PILAV is used only when the ends share Fy and differ in Fx. Every other pair takes PILAH,
    // with the cross position of the first end.
    if (a.Fx == b.Fx || a.Fy != b.Fy) {
        if (Xmirror)
            s = -s;
        AddNumbered(FillLine(PilaH, {{"XSTART", Coord(vs + r)},
                                     {"XEND", Coord(ve - r)},
                                     {"YPOS", Coord(us + s)},
                                     {"DUBINA", Coord(depth)}}));
    } else {
        if (Ymirror)
            s = -s;
        AddNumbered(FillLine(PilaV, {{"YSTART", Coord(us + r)},
                                     {"YEND", Coord(ue - r)},
                                     {"XPOS", Coord(vs + s)},
                                     {"DUBINA", Coord(depth)}}));
    }
    LnCnt += 10;
}

void TXNC::WriteHoles()
{
    if (const TGrupaList* groups = FindListaRupa(*TD))
        for (int k = 0; k < groups->GetCount(); ++k) {
            const TgrupaRupa* group = groups->GetGrupa(k);
            // Saw groups are left to the KRIVULJE block; without this test their end points would
            // be drilled as holes.
            if (!group || IsSawGroup(*group) || !SidesHave.test(std::size_t(group->Plane())))
                continue;
            for (int h = 0; h < group->GetCount(); ++h)
                if (const TBrupa* hole = group->GetRupa(h))
                    WriteHole(*group, *hole);
        }
}

void TXNC::WriteHole(const TgrupaRupa& group, const TBrupa& hole)
{
    const int face = group.Plane();
    // A hole's position is its group's offset plus its own, so moving the group moves all its
    // holes.
    float u = group.GetByIndex(0) + hole.Fx;
    float v = group.GetByIndex(1) + hole.Fy;
    const float height = float(Maxx), width = float(maxy), thickness = float(TD->GetDebljina());
    // across the board on faces 0 and 1, along an edge on 2 and 3, along the
    // thickness on 4 and 5
    if (Xmirror)
        v = (face == 2 || face == 3 ? thickness : height) - v;
    // Measured against the extent that the coordinate runs along: on face 4 of a board 18 thick, a
    // u of 5 becomes 13.
    if (Ymirror)
        u = (face == 4 || face == 5 ? thickness : width) - u;
    // The modulo keeps the index inside the ten pass codes, so 13 reads entry 3; a group without a
    // Raspored uses entry 0.
    std::uint8_t pass = group.Raspored() ? group.Raspored()->TipProlaza : 0;
    const std::string prolaz = std::to_string(Ftipprolaza[pass % 10]);
    const std::string radius = FormatFloatMask("####0", double(hole.GetFI()));
    const std::string dubina = Coord(hole.GetZ());
    std::string line;
    switch (face) {
    case 0:
    case 1:
        line = FillLine(HoleLineV, {{"STRANA", std::to_string(face)},
                                    {"COSAK", "1"},
                                    {"XPOS", Coord(v)},
                                    {"YPOS", Coord(u)},
                                    {"RADIUS", radius},
                                    {"DUBINA", dubina},
                                    {"PROLAZ", prolaz}});
        break;
    default: {
        // Both tables are indexed by face minus 2. The index stays within them because WriteHoles
        // lets through only faces in SidesHave, which FindSides fills from 0 to 5.
        static const char* const strana[] = {"3", "1", "4", "2"};
        static const char* const cosak[] = {"4", "1", "1", "2"};
        const bool side = face == 2 || face == 3;
        // The coordinate fixed by the edge is written as 0. Unmirrored, face 2 with u 50 and v 9
        // gives X 0, Y 50, Z 9, while face 4 with u 9 and v 300 gives X 300, Y 0, Z 9.
        line = FillLine(HoleLineH, {{"COSAK", cosak[face - 2]},
                                    {"STRANA", strana[face - 2]},
                                    {"XPOS", side ? "0" : Coord(v)},
                                    {"YPOS", side ? Coord(u) : "0"},
                                    {"ZPOS", side ? Coord(v) : Coord(u)},
                                    {"RADIUS", radius},
                                    {"DUBINA", dubina},
                                    {"PROLAZ", prolaz}});
    }
    }
    AddNumbered(line);
    LnCnt += 10;
}

std::vector<std::string> WriteXncPrograms(const std::string& fileName, Tdaska* board, int build)
{
    if (!board)
        return {};
    // Only template errors end here as a message and a log line; other exceptions pass on to the
    // caller.
    try {
        TXNC writer;
        // Must be set before DoXNC, where FindSides and WriteBody read it.
        writer.Fbuild = build;
        if (writer.CanExport())
            return writer.DoXNC(fileName, board);
        // A run must not count the board as written: the log says why it has no program.
        NcLog(board->getNamePath("/", 0) + ": no XNC template in the System folder; " + fileName + " is not written");
    } catch (const TTemplateError& e) {
        ShowMessage(e.what());
        NcLog(board->getNamePath("/", 0) + ": " + e.what());
    }
    return {};
}

const TCnCClass& TCNIXNC::CncClass() const
{
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the namespace's function.
    return kastro::CncClass("TCNIXNC");
}

void TCNIXNC::ClassNapravifile(Tdaska& Ad, TCncMake*, const std::string& afn, bool)
{
    // The list of written files is dropped; a caller that needs it has to use WriteXncPrograms.
    WriteXncPrograms(afn, &Ad, Build);
}

} // namespace kastro
