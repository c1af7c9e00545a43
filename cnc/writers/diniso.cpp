/*
 * Turns one board into program text, either as G-code or, with FULLHEADER, as header values
 * followed by lists of coordinates. ClassNapravifile first logs what this machine leaves out, then
 * MakeProgram turns the board copy and fills Data with header, contours, holes and end, which is
 * then saved. Holes pass through TRU as text entries that WriteTRU joins with the user's tool
 * blocks, while saw cuts go straight into Data. Both forms share ZRule for depths on the main
 * faces and Offset for the table position.
 */
#include "cnc/writers/diniso.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/nclog.h"
#include "cnc/numberforms.h"
#include "cnc/programtext.h"
#include "cnc/writers/dxflayers.h"
#include "foundation/inifile.h"
#include "foundation/textcase.h"
#include "foundation/texthelpers.h"
#include "foundation/useralerts.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/basecurve.h"
#include "model/boardprogram.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kastro {
namespace {

// The label of a hole pass: face 0 "L", face 1 "N", an edge "_" and its number.
std::string PassLabel(int face)
{
    return face == 0 ? "L" : face == 1 ? "N" : "_" + std::to_string(face);
}

bool IsSaw(const TgrupaRupa& group)
{
    return group.Raspored() && group.Raspored()->Tip == rtPila;
}

// A coordinate this close to 0 is written as 0.
void ZeroTinyCoordinates(TBrupa& hole)
{
    if (std::fabs(hole.Fx) < 0.0001f)
        hole.SetX(0);
    if (std::fabs(hole.Fy) < 0.0001f)
        hole.SetY(0);
}

// Sorted as one case-insensitive comparison of the whole text that no desktop
// locale changes: "10" before "35" before "8".
bool EntryBefore(const std::string& a, const std::string& b)
{
    return UpperUtf8(a) < UpperUtf8(b);
}

} // namespace

TDinIso::TDinIso(Tdaska& Ad, TCncMake* Acnc) : TDinIso(Ad, Acnc, "DINISO")
{
    // The G-code form only plunges straight down into a main face: a router cannot
    // drill an edge that way, and a saw line is no G-code, so edge holes and saw cuts
    // go to another machine whatever the face switches say.
    if (!FULLHEADER) {
        // The delegated constructor has already set the faces from S0 to S5, so these resets have
        // the last word over the ini.
        for (int face = 2; face <= 5; ++face)
            DozvoljeneStrane.reset(std::size_t(face));
        IGNORESAW = true;
        RemoveSawGroups(true);
    }
}

TDinIso::TDinIso(Tdaska& Ad, TCncMake* Acnc, const std::string& section) : TCcnPredlozak(Ad, Acnc)
{
    // The section name must stand before LoadIni reads from it, and S must be read before the
    // faces are set. Called from a constructor, LoadIni runs as this class's version even while a
    // derived panel writer is being built.
    IniSection = section;
    LoadIni();
    AllowFacesFromIni();
}

const TCnCClass& TDinIso::CncClass() const
{
    return kastro::CncClass("TDinIso");
}

void TDinIso::AllowFacesFromIni()
{
    DozvoljeneStrane.reset();
    for (int face = 0; face < 6; ++face)
        DozvoljeneStrane.set(std::size_t(face), S[std::size_t(face)]);
}

void TDinIso::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    ReadCncSection(ini, IniSection,
                   {{"USEORIGIN", USEORIGIN, false},
                    {"ZORIGIN", ZORIGIN, 0},
                    {"YORIGIN", YORIGIN, 0},
                    {"XORIGIN", XORIGIN, 0},
                    {"ZSTROJA", ZSTROJA, 3},
                    {"SAFEZ", SafeZ, 0},
                    {"FULLHEADER", FULLHEADER, false},
                    {"S0", S[0], true},
                    {"S1", S[1], true},
                    {"S2", S[2], true},
                    {"S3", S[3], true},
                    {"S4", S[4], true},
                    {"S5", S[5], true},
                    {"RTFA", RTFA, 0},
                    {"MULTIPATH", FMultiPath, false}});
    TCncBaseKeys keys;
    keys.Vert0 = 1;
    keys.Vert1 = 3;
    keys.Hor0 = 2;
    keys.Hor1 = 4;
    ReadCncBaseKeys(ini, IniSection, *this, keys);
    // Adds to whatever Offset holds after the base keys are read. ZORIGIN takes no part in this
    // shift: ZRule uses it when ZSTROJA is 0, whatever USEORIGIN says.
    if (USEORIGIN) {
        Offset.x += XORIGIN;
        Offset.y += YORIGIN;
    }
    TCcnPredlozak::LoadIni();
}

void TDinIso::ClassNapravifile(Tdaska& Ad, TCncMake*, const std::string& afn, bool)
{
    // May be null for a board without hole groups; the loop is then skipped and anyAllowed stays
    // false, which leads to the empty program below.
    const TGrupaList* groups = FindListaRupa(Ad);
    std::map<int, int> holesLeft;
    int sawsLeft = 0;
    bool anyAllowed = false;
    for (int g = 0; groups && g < groups->GetCount(); ++g) {
        const TgrupaRupa& group = *groups->GetGrupa(g);
        if (group.Plane() < 0 || group.Plane() > 5)
            continue;
        const bool saw = IsSaw(group);
        // One group that may be machined is enough to have a program written. A saw group left out
        // counts as one cut, while a hole group left out adds its number of holes to its face.
        if (DozvoljeneStrane.test(std::size_t(group.Plane())) && !(saw && IGNORESAW))
            anyAllowed = true;
        else if (saw)
            ++sawsLeft;
        else if (group.GetCount() > 0)
            holesLeft[group.Plane()] += group.GetCount();
    }
    // Holes on faces the machine does not drill and saw cuts it leaves out are named
    // in the run's log, with the reason, so that they go to another machine and are
    // not forgotten.
    if (!holesLeft.empty() || sawsLeft > 0) {
        std::vector<std::string> parts;
        for (const auto& [face, holes] : holesLeft)
            parts.push_back("rupe na strani " + std::to_string(face) + ": " + std::to_string(holes));
        if (sawsLeft > 0)
            parts.push_back("utori: " + std::to_string(sawsLeft));
        // The map is sorted by face, so upper_bound(1) finds the first edge. With 4 holes left on
        // face 1 and 2 on face 3, both this flag and facesSwitchedOff are true, and the G-code
        // form logs both reasons.
        const bool edgesOrSaws = sawsLeft > 0 || holesLeft.upper_bound(1) != holesLeft.end();
        const bool facesSwitchedOff = holesLeft.count(0) + holesLeft.count(1) > 0;
        std::vector<std::string> reasons;
        if (!FULLHEADER && edgesOrSaws)
            reasons.push_back("G-kod buši samo okomito u lice ploče");
        if (FULLHEADER || facesSwitchedOff)
            reasons.push_back("isključeno u CncSetup.ini [" + IniSection + "]");
        LogBoardErrors(Ad, {"za drugi stroj: " + JoinTexts(parts, ", ") + " (" + JoinTexts(reasons, "; ") + ")"});
    }
    if (!anyAllowed) {
        // The empty program is stored on the board passed in and on the writer's own Daska(), and
        // the return leaves before anything is saved.
        SetProgram(Ad, 0, "");
        SetProgram(Daska(), 0, "");
        return;
    }
    SetFilename(afn);
    Solo = true;
    MakeProgram();
    std::string error;
    // A failed save is reported only through the log, as the function has no result to return.
    if (!SaveProgramText(Filename(), Data.Lines(), &error))
        LogBoardErrors(Ad, {error});
}

std::string TDinIso::ZRule(double z) const
{
    // With thickness 18, ZORIGIN 2 and depth 5, mode 0 gives 5 + (2 - 18) = -11, mode 1 gives -5,
    // mode 2 gives 13, and other modes give 5 unchanged. SafeZ goes through the same rule, so it
    // has to be set in the depth sense of the chosen mode.
    switch (ZSTROJA) {
    case 0: return G5(z + (ZORIGIN - Debljina()));
    case 1: return G5(-z);
    case 2: return G5(Debljina() - z);
    default: return G5(z);
    }
}

void TDinIso::MakeProgram()
{
    // Both turning steps come before any output, so the coordinates written are those of the
    // turned copy. The comparison is strict: a square board passes false.
    PrepareDaska(0, Daska().GetCutLength() > Daska().GetCutWidth());
    TurnAsBoardSetUp();
    Data.Clear();
    WriteHeader();
    // Build 0 writes contours only, 1 holes only and 2 both, contours first.
    if (Build == 0 || Build == 2)
        WriteContours();
    if (Build == 1 || Build == 2)
        WriteHoles();
    WriteEnd();
}

void TDinIso::WriteHeader()
{
    if (!FULLHEADER) {
        Data.Add("%");
        return;
    }
    Data.Add("LX=" + G7(SizeX));
    Data.Add("LY=" + G7(SizeY));
    Data.Add("LZ=" + G7(Debljina()));
    Data.Add("DT=" + G7(Glodalo));
    Data.Add("ND=" + G7(BrojDasaka));
}

void TDinIso::WriteEnd()
{
    if (FULLHEADER)
        return;
    // The spindle stops above the board, and the program ends as it began.
    // (a hole entry holds its own lines, the last of them its retract)
    const std::string retract = "G0 Z" + ZRule(SafeZ);
    // Data may hold several lines in one entry, so the retract is looked for both as a whole entry
    // and as the end of one. A tool block added after the last hole hides that retract, and
    // another is then written.
    const std::string last = Data.Count() > 0 ? Data[Data.Count() - 1] : std::string();
    if (last != retract && !last.ends_with("\n" + retract))
        Data.Add(retract);
    Data.Add("M5");
    Data.Add("M30");
    Data.Add("%");
}

void TDinIso::WriteContours()
{
    TtockeSystem& system = Daska().TockeIRupe();
    for (int k = 0; k < system.CurveCount(); ++k) {
        // Curve 0 comes from GetRubne; the others come from GetRupa, whose index starts one lower.
        TBaseCurve* curve = k == 0 ? system.GetRubne() : system.GetRupa(k - 1);
        if (!curve || !curve->DoCNC())
            continue;
        const TAffineVectorList path = GetVectorList(*curve);
        if (path.empty())
            continue;
        Data.Add("//Krivulja_" + std::to_string(BrojDasaka));
        const TcncMillInfo& mill = curve->MillSettings();
        if (!mill.Tool.empty()) {
            Data.Add("TOOL");
            // The tool's own text block is put between angle brackets; without a block the bare
            // tool name stands in its place.
            if (const std::unique_ptr<StringList> block = GetToolData(mill.Tool)) {
                Data.Add("<");
                AppendLines(*block, Data);
                Data.Add(">");
            } else {
                Data.Add(mill.Tool);
            }
            Data.Add("COMPENSATION");
            Data.Add(std::to_string(int(mill.CncToolCompensation)));
        }
        for (std::size_t i = 0; i < path.size(); ++i) {
            const std::string xy = "X" + Fixed2(path[i].x + Offset.x) + " Y" + Fixed2(path[i].y + Offset.y);
            const std::string z = ZRule(path[i].z);
            // The G-code form moves to the first point in X and Y, then plunges, so the descent is
            // not slanted. The later points carry all three axes, since the depth may change along
            // the path.
            if (FULLHEADER) {
                Data.Add(xy + " Z" + z);
            } else if (i == 0) {
                Data.Add("G0 " + xy);
                Data.Add("G1 Z" + z);
            } else {
                Data.Add("G1 " + xy + " Z" + z);
            }
        }
        // The next path or hole opens with a G0 that names no Z, so it travels at the height left
        // here.
        if (!FULLHEADER)
            Data.Add("G0 Z" + ZRule(SafeZ));
    }
}

void TDinIso::WriteHoles()
{
    TGrupaList* groups = FindListaRupa(Daska());
    if (!groups)
        return;
    // A main face is gathered over all its groups before it is written, so holes of one diameter
    // from different groups can share one tool block.
    for (int face : {0, 1}) {
        if (!Strane.test(std::size_t(face)))
            continue;
        FPass = face;
        TRU.clear();
        for (int g = 0; g < groups->GetCount(); ++g)
            TakeGroup(*groups->GetGrupa(g), face);
        WriteTRU(face);
    }
    // the edges are written from the board's own corner
    const Vec3f offset = Offset;
    Offset = {};
    // Edges are written group by group, so with FULLHEADER each group that yields entries gets its
    // own heading.
    for (int face = 2; face <= 5; ++face) {
        FPass = face;
        for (int g = 0; g < groups->GetCount(); ++g) {
            TRU.clear();
            TakeGroup(*groups->GetGrupa(g), face);
            WriteTRU(face);
        }
    }
    Offset = offset;
}

void TDinIso::TakeGroup(TgrupaRupa& group, int face)
{
    if (group.Plane() != face || !DozvoljeneStrane.test(std::size_t(face)))
        return;
    // Saw cuts reach Data ahead of the holes taken in the same pass, because TRU is written out
    // only afterwards.
    if (IsSaw(group)) {
        WriteSawBlock(group, face);
        return;
    }
    for (int h = 0; h < group.GetCount(); ++h)
        AddHoleEntry(*group.GetRupa(h), face);
}

void TDinIso::AddHoleEntry(TBrupa& hole, int face)
{
    const float diameter = hole.GetFI(), depth = hole.GetZ();
    // The negated comparisons drop a NaN as well as zero and negative values.
    if (!(diameter > 0) || !(depth > 0))
        return;
    // Changes the hole itself, and before Offset is added: 0.00005 with an offset of 10 gives
    // exactly 10.
    ZeroTinyCoordinates(hole);
    const float x = hole.Fx + Offset.x, y = hole.Fy + Offset.y, T = float(Debljina());
    // An edge hole is written as its height across the thickness (X) and its position
    // along the edge (Y); faces 3 and 5 face the other way, so their heights count
    // from the other face. The board copy's mirror has already moved the positions.
    float X = x, Y = y;
    // With thickness 18, a hole at (100, 7) on face 2 becomes X 7, Y 100, and on face 3 X 11, Y
    // 100. One at (7, 100) stays as it is on face 4 and becomes X 11, Y 100 on face 5. Offset is
    // zero during the edge passes, so the heights are not shifted.
    switch (face) {
    case 2:
    case 3:
        X = face == 2 ? y : T - y;
        Y = x;
        break;
    case 5: X = T - x; break;
    default: break;
    }
    const std::string d = G5(diameter), xy = "X" + G7(X) + " Y" + G7(Y);
    if (FULLHEADER) {
        TRU.push_back(xy + " Z" + (face <= 1 ? ZRule(depth) : G6(depth)) + " D" + d);
        return;
    }
    // The text before the equals sign is the key that WriteTRU sorts by and cuts off again. The
    // moves of a hole stay in one entry, so sorting cannot separate them. With RTFA above 0 only
    // the positioning move is written, and the block added after the hole supplies the rest.
    std::string entry = d + "=G0 " + xy + "\r\n";
    if (RTFA == 0)
        entry += "G1 " + xy + " Z" + ZRule(depth) + "\r\nG0 Z" + ZRule(SafeZ);
    TRU.push_back(std::move(entry));
}

void TDinIso::WriteSawBlock(TgrupaRupa& group, int face)
{
    // The first two holes are the ends of the cut, so a group with fewer gives no line.
    if (group.GetCount() < 2)
        return;
    // The cast relies on TakeGroup having checked IsSaw, which also rules out a null Raspored.
    const auto& saw = static_cast<const TrasporedPila&>(*group.Raspored());
    TBrupa& first = *group.GetRupa(0);
    TBrupa& second = *group.GetRupa(1);
    ZeroTinyCoordinates(first);
    ZeroTinyCoordinates(second);
    Vec3f a{first.Fx, first.Fy, 0}, b{second.Fx, second.Fy, 0};
    // A cut along an axis then runs from the higher coordinate to the lower: (0, 50) to (600, 50)
    // is written starting at 600, while one already starting there is kept.
    if (IsSWapXY && (a.x < b.x || a.y < b.y))
        std::swap(a, b);
    Data.Add("//PILA_" + std::to_string(BrojDasaka) + PassLabel(face));
    Data.Add("X" + G7(a.x + Offset.x) + " Y" + G7(a.y + Offset.y) + " X" + G7(b.x + Offset.x) + " Y" +
             G7(b.y + Offset.y) + " Z" + ZRule(saw.GetByIndex(5)) + " S" + G5(saw.GetByIndex(4)));
}

void TDinIso::WriteTRU(int face)
{
    if (TRU.empty())
        return;
    // Each entry carries its own diameter here, so the groups' order is kept and no tool block is
    // needed.
    if (FULLHEADER) {
        Data.Add("//RUPE_" + std::to_string(BrojDasaka) + PassLabel(face));
        for (const std::string& entry : TRU)
            Data.Add(entry);
        return;
    }
    // Entries with the same diameter become neighbours, so each diameter calls its tool block
    // once: 8, 10, 8 turns into RTF10 with one hole, then RTF8 with two.
    std::sort(TRU.begin(), TRU.end(), EntryBefore);
    std::string previous;
    for (std::size_t k = 0; k < TRU.size(); ++k) {
        const std::size_t equals = TRU[k].find('=');
        const std::string diameter = TRU[k].substr(0, equals);
        if (k == 0 || diameter != previous) {
            if (const std::unique_ptr<StringList> block = GetToolData("RTF" + diameter))
                AppendLines(*block, Data);
            else
                ShowMessage("Nema alata RTF" + diameter);
        }
        previous = diameter;
        Data.Add(TRU[k].substr(equals + 1));
        // The key joins both numbers without a separator: RTFA 1 and diameter 8 look up "RTFA18".
        // The block is repeated after each hole, and a missing one adds nothing.
        if (RTFA > 0)
            if (const std::unique_ptr<StringList> block = GetToolData("RTFA" + std::to_string(RTFA) + diameter))
                AppendLines(*block, Data);
    }
}

} // namespace kastro
