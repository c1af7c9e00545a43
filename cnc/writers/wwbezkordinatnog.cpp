/*
 * Writes a board as two woodWOP programs, the first with contours and holes by Build, the second
 * with the holes alone after MirrorHolesXY. ClassNapravifile sets the file name and the ini keys,
 * then MakePrograms turns the board and its markers, fills Data and saves it twice. Blocks go
 * straight into Data, except the milling blocks, which wait in ToolPathData until the holes are
 * written. Nula and the markers are shared by the writing methods, so they must be settled before
 * any hole is written.
 */
#include "cnc/writers/wwbezkordinatnog.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/groupwalk.h"
#include "cnc/nclog.h"
#include "cnc/numberforms.h"
#include "cnc/writers/mprblocks.h"
#include "cnc/writers/mprtext.h"
#include "cnc/writers/stoppath.h"
#include "cnc/writers/woodwoptable.h"
#include "foundation/inifile.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/basecurve.h"
#include "model/boardprogram.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <cmath>

namespace kastro {
TWWBezKordinatnog::TWWBezKordinatnog(Tdaska& Ad, TCncMake* Acnc) : TCcnPredlozak(Ad, Acnc)
{
    IniSection = "BHX050";
    STRIPTABLEFROMFILENAME = true;
}

const TCnCClass& TWWBezKordinatnog::CncClass() const
{
    return kastro::CncClass("TWWBezKordinatnog");
}

void TWWBezKordinatnog::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    TCncBaseKeys base;
    base.Barpos = 0;
    base.StripTable = true;
    base.barSigns = base.passTypes = base.saw = base.templates = false;
    ReadCncBaseKeys(ini, IniSection, *this, base);
    ReadCncSection(ini, IniSection,
                   {{"MAINFILEROTATED180", fMainFileRotated180, false}, {"STOPBEFORE", StopBefore, 0.0}, {"OP", fOP, 2}});
    TCcnPredlozak::LoadIni();
}

void TWWBezKordinatnog::ClassNapravifile(Tdaska& Ad, TCncMake*, const std::string& afn, bool aKeepName)
{
    // A board without hole groups gets its program name cleared and no file, even when it has
    // curves to mill.
    const TGrupaList* groups = FindListaRupa(Ad);
    if (!groups || groups->GetCount() == 0) {
        SetProgram(Ad, 0, "");
        return;
    }
    KeepName = aKeepName;
    SetFilename(afn);
    LoadIni();
    MakePrograms();
}

// Ignores its argument and leaves the name alone: it only chooses the table, and only in table
// mode. The name itself is changed later by SetBarcodeProgramName.
void TWWBezKordinatnog::ApplyTableToName(int)
{
    if (FbarkodStol)
        ChooseMasterTable();
}

// A saw cut along Y always turns the board. Otherwise it turns only when longer than 300, longer
// than wide and without a cut along X: 800 by 400 turns, 300 by 200 does not.
bool TWWBezKordinatnog::TurnsOnTable()
{
    const Tdaska& board = Daska();
    const bool alongY = HasSawCutAlongY();
    if (board.GetCutLength() <= 300 && !alongY)
        return false;
    return (board.GetCutLength() > board.GetCutWidth() && !HasSawCutAlongX()) || alongY;
}

// Makes the same turns in the same order as MakePrograms, but leaves the markers alone. A change
// to the turning rule belongs in both places.
void TWWBezKordinatnog::OrjentirajDaskuNaStol()
{
    LoadIni();
    PrepareVectors();
    if (TurnsOnTable())
        DoSwapXY();
    if (Daska().HasCncSetupDaske() && Daska().CncSetupDaske().Rotirana) {
        DoSwapXY();
        DoMirror(1);
    }
}

void TWWBezKordinatnog::MakePrograms()
{
    PrepareVectors();
    // the machine has no table mode of its own: the markers follow the board always
    Nula = WoodWopMarkers().SetMarkers(Daska(), false);
    // The markers are swapped together with the geometry, otherwise the blocks would name the
    // sides of the unturned board.
    if (TurnsOnTable()) {
        DoSwapXY();
        WoodWopMarkers().SwapMarkers();
    }
    if (Daska().HasCncSetupDaske() && Daska().CncSetupDaske().Rotirana) {
        DoSwapXY();
        DoMirror(1);
    }
    Data.Clear();
    WriteHeader();
    WriteComment();
    // In table mode this replaces the Nula given by SetMarkers, so it has to come before
    // WriteHoles, which reads it.
    ApplyTableToName(-1);
    ToolPathData.Clear();
    // When the board has nothing for this Build, neither program is saved, and the header already
    // in Data is dropped.
    if (!WriteByBuild(*this, [this] { WriteContours(); }, [this] { WriteHoles(); }))
        return;
    SetBarcodeProgramName();
    // The milling blocks collected by WriteContours go in here, behind the hole blocks.
    AppendLines(ToolPathData, Data);
    TMprText(Data).End();
    SaveWoodWopProgram(*this, ProgramFileName(fMainFileRotated180));

    // The second program starts from empty buffers, and the holes are mirrored only once the first
    // is saved, because WriteHoles reads their current positions. fMainFileRotated180 decides
    // which of the two gets the _1 suffix.
    ToolPathData.Clear();
    MirrorHolesXY();
    Data.Clear();
    WriteHeader();
    WriteComment();
    WriteHoles();
    TMprText(Data).End();
    SaveWoodWopProgram(*this, ProgramFileName(!fMainFileRotated180));
}

void TWWBezKordinatnog::WriteHeader()
{
    TMprText t(Data);
    WriteMprHeader(t, MprHeaderOf(*this, fOP));
}

void TWWBezKordinatnog::WriteComment()
{
    std::vector<std::string> remarks;
    const Tdaska& board = Daska();
    if (!board.Primjedba.empty())
        remarks.push_back(board.Primjedba + " ");
    for (const std::string& line : board.PrimjedbaList)
        if (!line.empty())
            remarks.push_back(line + " ");
    TMprText t(Data);
    WriteMprComments(t, remarks, WoodWopMarkers());
}

void TWWBezKordinatnog::WriteContours()
{
    TtockeSystem& curves = Daska().TockeIRupe();
    if (curves.CurveCount() == 0)
        return;
    // The number is passed by reference and rises only when a contour is really written, so
    // skipped curves leave no gaps.
    int number = 1;
    WriteContour(*curves.GetRubne(), true, number);
    for (int k = 0; k < curves.Count(); ++k)
        if (TBaseCurve* curve = curves.GetRupa(k))
            WriteContour(*curve, false, number);
}

void TWWBezKordinatnog::WriteContour(TBaseCurve& curve, bool outline, int& number)
{
    if (!curve.DoCNC())
        return;
    TAffineVectorList path = GetVectorList(curve);
    if (path.empty())
        return;
    // Only closed inner curves are stopped short; the outline and open curves keep their full
    // path.
    if (StopBefore > 0 && !outline && !curve.Otvorena())
        StopPathBefore(path, StopBefore);
    TMprText t(Data);
    t.Contour(number);
    // The first point is the start element KP and the others are straight KL elements. Five points
    // give elements 0 to 4, so the milling block below ends at 4.
    for (std::size_t i = 0; i < path.size(); ++i)
        t.Element(int(i), i == 0 ? "KP" : "KL", KO, Fixed2(Offset.x + path[i].x), Fixed2(Offset.y + path[i].y),
                  Fixed2(path[i].z));
    AddMillingBlock(*this, curve, number, int(path.size()) - 1, true, ToolPathData);
    ++number;
}

void TWWBezKordinatnog::WriteHoles()
{
    // Saw and pocket groups become one block each; the holes of any other kind are written one by
    // one.
    ForEachAllowedGroup(Daska(), DozvoljeneStrane, [this](TgrupaRupa& group, int kind) {
        if (kind == rtPila)
            WriteSaw(group);
        else if (kind == rtPocket)
            WritePocket(group);
        else
            for (int h = 0; h < group.GetCount(); ++h)
                WriteHole(*group.GetRupa(h));
    });
}

void TWWBezKordinatnog::WriteHole(TBrupa& hole)
{
    // Holes with no diameter or no depth are left out.
    if (!(hole.GetFI() > 0 && hole.GetZ() > 0))
        return;
    const TgrupaRupa& group = *hole.Grupa();
    const int face = group.Plane();
    TMprText t(Data);
    // Faces 0 and 1 are drilled vertically, higher numbers are edges. The same split picks the
    // marker and the BM value below.
    if (face <= 1)
        t.Block("102", "Veritkalno");
    else
        t.Block("103", "Horizontalno");
    WriteHoleAxes(t, face, G6(hole.Fx), G6(hole.Fy), Nula != 0);
    const TWoodWopMarkers& markers = WoodWopMarkers();
    t.Marker(face > 1 ? markers.EdgeMark : markers.FaceMark(face));
    TMprHoleTail tail;
    tail.TI = G5(hole.GetZ());
    tail.DU = G5(hole.GetFI());
    tail.face = face;
    tail.BM = face > 1 ? EdgeBM(face) : PassBM(group, *OrgDaska());
    WriteHoleTail(t, tail, KOR);
}

void TWWBezKordinatnog::WriteSaw(TgrupaRupa& group)
{
    // The first two holes are the ends of the cut, so a group with fewer gives no groove.
    if (group.GetCount() < 2)
        return;
    const TBrupa* start = group.GetRupa(0);
    const TBrupa* end = group.GetRupa(1);
    // On a swapped board the ends change places when the start is lower on either axis: a cut from
    // X 100 to 700 at the same Y is written from 700 to 100. Only the local pointers are
    // exchanged, not the holes.
    if (IsSWapXY && (start->Fx < end->Fx || start->Fy < end->Fy))
        std::swap(start, end);
    TMprGroove g = GrooveValues(group);
    // Overwrites the ends from GrooveValues with the hole positions, so the groove follows the
    // turns and mirroring of the holes.
    g.XA = G6(start->Fx), g.YA = G6(start->Fy);
    g.XE = G6(end->Fx), g.YE = G6(end->Fy);
    if (group.Plane() <= 1)
        g.marker = WoodWopMarkers().FaceMark(group.Plane());
    TMprText t(Data);
    WriteMprGroove(t, g, KOR);
}

void TWWBezKordinatnog::WritePocket(TgrupaRupa& group)
{
    if (group.GetCount() == 0)
        return;
    TMprPocket p = PocketValues(group, IsSWapXY, MasterPlane);
    // The position comes from the group's first hole, so an empty group is skipped above.
    p.XA = G5(group.GetRupa(0)->Fx);
    p.YA = G5(group.GetRupa(0)->Fy);
    if (group.Plane() <= 1)
        p.marker = WoodWopMarkers().FaceMark(group.Plane());
    p.depthTwice = true;
    TMprText t(Data);
    WriteMprPocket(t, p, KOR);
}

void TWWBezKordinatnog::ChooseMasterTable()
{
    Nula = ChooseWoodWopTable(*this, WoodWopMarkers());
}

void TWWBezKordinatnog::SetBarcodeProgramName()
{
    // Uses the MasterStol set by ChooseMasterTable, so the table must be chosen first.
    if (FbarkodStol)
        PutTableIntoProgramName(*this, MasterStol);
}

std::string TWWBezKordinatnog::ProgramFileName(bool turned) const
{
    // The table character is cut off only in table mode with a kept name. With Barpos 0, 2A12.mpr
    // becomes A12.mpr, or A12_1.mpr when turned.
    return TableProgramFileName(Filename(), FbarkodStol && KeepName, Barpos, turned ? "_1" : "");
}

} // namespace kastro
