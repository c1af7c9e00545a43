/*
 * Writes one board as up to two woodWOP programs from the same data. MakePrograms turns the board,
 * finds the rear edge and collects what lies near it, then writes the first program; the second
 * follows only if the rear edge is drilled or something was collected. BackFaceInProgress tells
 * the feeders which program is being written, and the zero list tells them which holes and groups
 * belong to the second. fDoCount counts the machinings fed, and a program with none is not saved.
 */
#include "cnc/writers/bhx500.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/numberforms.h"
#include "cnc/writers/mprblocks.h"
#include "cnc/writers/woodwoptable.h"
#include "foundation/inifile.h"
#include "foundation/paths.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <algorithm>
#include <cmath>

namespace kastro {
namespace {

// Whole millimetres, halves to even.
long long RoundEven(double v)
{
    // nearbyint rounds halves to even in the default rounding mode, so 2.5 gives 2 and 3.5 gives
    // 4; llround alone would give 3 for 2.5.
    return std::llround(std::nearbyint(v));
}

int PassTypeOf(const TgrupaRupa& group)
{
    return group.Raspored() ? group.Raspored()->TipProlaza : 0;
}

} // namespace

TBHX500::TBHX500(Tdaska& Ad, TCncMake* Acnc) : TWoodWoop(Ad, Acnc, "BHX500")
{
    BHX500 = true;
    LoadIni();
    InitKordinatni();
    tmpx = SizeX;
    BackFaceInProgress = false;
}

const TCnCClass& TBHX500::CncClass() const
{
    return kastro::CncClass("TBHX500");
}

void TBHX500::LoadIni()
{
    // The base settings load first, because the two flags fixed at the end must win over whatever
    // was read.
    TWoodWoop::LoadIni();
    const IniFile ini(CncSetupIniPath());
    ReadCncSection(ini, IniSection,
                   {{"X1MIN", AZange.x1min, 50.0},
                    {"X2MIN", AZange.x2min, -1.0},
                    {"X1MAX", AZange.x1max, 125.0},
                    {"X2MAX", AZange.x2max, 125.0},
                    {"X2MX1", AZange.x2mx1, 300.1},
                    {"MINDISTTOREAR", MinZeroFace, 0},
                    {"MDTRD", fMDTRD, true},
                    {"MDTRS", fMDTRS, true},
                    {"MDTRP", fMDTRP, true},
                    {"ADDTABLENUM", ADDTABLENUM, false}});
    FbarkodStol = false;
    // the BHX500 turns by the board's shape alone
    DuzaPoXu = true;
}

void TBHX500::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    SetFilename(afn);
    KeepName = aKeepName;
    LoadIni();
    MakePrograms();
}

void TBHX500::OrjentirajDaskuNaStol()
{
    LoadIni();
    MakeHolesAbsolute();
    Orient(true);
}

int TBHX500::GetMasterStol(Tdaska& Ad, TCncMake* Acnc)
{
    // Repeats on a temporary writer the steps MakePrograms takes up to the choice of table,
    // without saving a program.
    TBHX500 writer(Ad, Acnc);
    writer.Nula = WoodWopMarkers().SetMarkers(writer.Daska(), false);
    writer.Orient(true);
    writer.ChooseMasterTable();
    return writer.MasterStol;
}

TAffineVectorList TBHX500::CalcPocketVectors(TgrupaRupa& tg)
{
    TAffineVectorList list = TCcnPredlozak::CalcPocketVectors(tg);
    if (list.empty())
        return list;
    // Shifts the outline by the distance from the group's first hole to the group's position. With
    // the position (100, 50) and the hole at (10, 5), points move by (90, 45); on a swapped board
    // the position is read as (50, 100) and they move by (40, 95).
    float px = tg.GetByIndex(0), py = tg.GetByIndex(1);
    if (IsSWapXY)
        std::swap(px, py);
    const TBrupa& centre = *tg.GetRupa(0);
    for (Vec3f& v : list) {
        v.x += px - centre.Fx;
        v.y += py - centre.Fy;
    }
    return list;
}

void TBHX500::MakePrograms()
{
    fDoCount = 0;
    Nula = WoodWopMarkers().SetMarkers(Daska(), false);
    // The order matters: FindBackFace picks the rear edge by IsSWapXY, and CollectZeroList
    // measures from the CloseZeroFace it sets.
    Orient(true);
    FindBackFace();
    CollectZeroList();
    Data.Clear();
    ToolPathData.Clear();
    WriteHeader();
    WriteComponent();
    DoComment();
    if (!WriteBody())
        return;
    AppendLines(ToolPathData, Data);
    Text().End();
    // An empty first program is not saved and leaves table 0, but the second can still follow.
    if (fDoCount < 1)
        MasterStol = 0;
    else
        SaveData(ProgramFileName(Filename()));
    SetTableProgramName();
    fDoCount = 0;
    if (!SecondFollows())
        return;
    BackFaceInProgress = true;
    DozvoljeneStrane.reset();
    // With a zero list the main faces open again, since near-edge work lies on them; without one
    // BackFace is certainly above 0, as SecondFollows was true.
    if (Zero()) {
        DozvoljeneStrane.set(0).set(1);
        if (BackFace > 0)
            DozvoljeneStrane.set(std::size_t(BackFace));
    } else {
        DozvoljeneStrane.set(std::size_t(BackFace));
    }
    if (Kordinatni == 0)
        SetKordinatni(2);
    Data.Clear();
    WriteHeader();
    WriteComponent();
    DoComment();
    WriteHoles();
    Text().End();
    if (fDoCount > 0)
        SaveData(TableProgramFileName(Filename(), ADDTABLENUM && KeepName, Barpos, "_1"));
}

void TBHX500::FindBackFace()
{
    BackFace = IsSWapXY ? 4 : 3;
    // Kept even when BackFace becomes -1 below, because the distance to the rear is measured
    // whether or not that edge is drilled.
    CloseZeroFace = BackFace;
    bool used = false;
    if (const TGrupaList* groups = FindListaRupa(Daska()))
        for (int g = 0; g < groups->GetCount() && !used; ++g)
            used = groups->GetGrupa(g)->Plane() == BackFace;
    if (used)
        DozvoljeneStrane.reset(std::size_t(BackFace));
    else
        BackFace = -1;
}

void TBHX500::JoinZero(const void* item)
{
    // The set is made only with its first item, so a Zero() that is not null means something waits
    // for the second program. Zero() casts back to exactly this set type.
    if (!ZeroList)
        ZeroList = std::make_shared<std::set<const void*>>();
    Zero()->insert(item);
}

void TBHX500::CollectZeroList()
{
    TGrupaList* groups = FindListaRupa(Daska());
    // MINDISTTOREAR defaults to 0, which turns the collecting off.
    if (MinZeroFace < 1 || !groups)
        return;
    const float L = float(MinZeroFace);
    const bool rearY = CloseZeroFace == 3;
    for (int g = 0; g < groups->GetCount(); ++g) {
        TgrupaRupa& group = *groups->GetGrupa(g);
        if (group.Plane() > 1)
            continue;
        const Traspored* layout = group.Raspored();
        const bool saw = layout && layout->Tip == rtPila, pocket = layout && layout->Tip == rtPocket;
        if (saw && fMDTRS) {
            const auto& pila = static_cast<const TrasporedPila&>(*layout);
            // These indices pick one coordinate of each end of the cut. Both ends must lie within
            // the limit, so a cut that runs away from the rear edge stays in the first program.
            const int a = rearY ? 1 : 0, b = rearY ? 3 : 2;
            if (pila.GetByIndex(a) <= L && pila.GetByIndex(b) <= L)
                JoinZero(&group);
        } else if (pocket && fMDTRP) {
            const TAffineVectorList outline = CalcPocketVectors(group);
            // An empty outline starts at L + 1 and so never joins; otherwise one point within the
            // limit takes the whole pocket.
            float least = outline.empty() ? L + 1 : (rearY ? outline[0].x : outline[0].y);
            for (const Vec3f& v : outline)
                least = std::min(least, rearY ? v.x : v.y);
            if (least <= L)
                JoinZero(&group);
        } else if (!saw && fMDTRD) {
            for (int h = 0; h < group.GetCount(); ++h) {
                const TBrupa& hole = *group.GetRupa(h);
                // Holes join one by one, not as a group. Relative holes need the group's position
                // added: with a limit of 30, a group at 20 and a hole at 5 give 25, which joins.
                const float onBoard = rearY ? hole.Fy + (AbsoluteHoles ? 0 : group.GetByIndex(1))
                                            : hole.Fx + (AbsoluteHoles ? 0 : group.GetByIndex(0));
                if (onBoard <= L)
                    JoinZero(&hole);
            }
        }
    }
}

void TBHX500::ChooseMasterTable()
{
    Nula = ChooseWoodWopTable(*this, WoodWopMarkers());
}

void TBHX500::DoComment()
{
    // The table must be chosen before the text and marker below, which depend on MasterStol.
    ChooseMasterTable();
    TMprText t = Text();
    t.Block("101", "Kommentar");
    t.Value("KM", "File created by KASTRO for BHX 500");
    const bool plain = MasterStol == 1;
    t.Value("KM", plain ? "Radi na non_mirror (1) stolu" : "Radi na mirror (2) stolu");
    t.Marker(plain ? NonMirrorMark : MirrorMark);
}

void TBHX500::WriteCoordinateSystems()
{
    TMprText t = Text();
    WriteMprCoordinateSystems(t, BackFaceInProgress);
}

void TBHX500::WriteComponent()
{
    TMprText t = Text();
    t.Block("139", "Komponente");
    t.Value("IN", "ZP500.mpr");
    const double x = tmpx;
    const TZange& z = AZange;
    // With the default limits, boards from 550.1 mm get no clamp values, and boards under 349.1 mm
    // get only X1 at half length, 150 for 300 mm. Between them both are placed: 400 mm gives c =
    // max(50, 49.95) = 50 and r = 49.9 rounded to 50, written as "X1 50" and "X2 _BSX-50". A
    // negative r turns the sign to plus.
    if (x - z.x2max - z.x1max >= z.x2mx1) {
        // the clamps find their own places
    } else if (x - z.x1min - z.x2min < z.x2mx1) {
        t.Value("VA", "X1 " + std::to_string(RoundEven(x / 2)));
    } else {
        const long long c = RoundEven(std::max<double>(z.x1min, (x - z.x2mx1) / 2));
        const long long r = RoundEven(x - z.x2mx1 - double(c));
        t.Value("VA", "X1 " + std::to_string(c));
        t.Value("VA", std::string("X2 _BSX") + (r > 0 ? "-" : "+") + std::to_string(std::llabs(r)));
    }
    if (SecondFollows() && !BackFaceInProgress)
        t.Value("VA", "F1 1");
    t.Value("KAT", "Komponentenmakro");
    t.Value("MNM", "Component macro");
}

std::string TBHX500::BhxBM(const TgrupaRupa& group, int passType) const
{
    const int face = group.Plane();
    if (face > 1)
        return EdgeBM(face);
    std::string bm;
    // Only the master face takes its mode from PassTypeBM; the other main face, or a pass type it
    // does not settle, falls through to the two modes below.
    if (face == MasterPlane && PassTypeBM(passType, bm))
        return bm;
    return passType == 2 ? "LSLU" : "LSU";
}

void TBHX500::DoHole(TBrupa& hole)
{
    TgrupaRupa& group = *hole.Grupa();
    const int passType = PassTypeOf(group);
    if (passType > 3)
        return;
    ++fDoCount;
    const bool inZero = InZero(&hole);
    // On the main faces each hole goes to just one program: collected holes to the second, the
    // others to the first. Edge holes are not sorted here.
    if (Zero() && group.Plane() <= 1 && inZero != BackFaceInProgress)
        return;
    WriteDrillHead(group, &hole);
    TMprHoleTail tail;
    tail.TI = G5(hole.GetZ());
    tail.DU = G5(hole.GetFI());
    tail.face = group.Plane();
    tail.BM = BhxBM(group, passType);
    TMprText t = Text();
    WriteHoleTail(t, tail, KOR);
}

void TBHX500::DoRaster(TgrupaRupa& group)
{
    bool rowInZero = false;
    // A row is written as one block and cannot be split between programs, so a single collected
    // hole sends the whole row through DoHole, which sorts each hole by itself.
    for (int h = 0; h < group.GetCount() && !rowInZero; ++h)
        rowInZero = InZero(group.GetRupa(h));
    if (group.Plane() > 1 || rowInZero) {
        for (int h = 0; h < group.GetCount(); ++h)
            DoHole(*group.GetRupa(h));
        return;
    }
    const int passType = PassTypeOf(group);
    // A row that gets here has no collected hole, so it belongs to the first program alone.
    if (BackFaceInProgress || passType > 3)
        return;
    auto& row = static_cast<TRasporedSvakih&>(*group.Raspored());
    ++fDoCount;
    WriteDrillHead(group, nullptr);
    TMprHoleTail tail;
    tail.TI = G5(group.Dubina());
    tail.DU = G5(group.Fi());
    tail.AN = Formule ? LowerAscii(row.BrojRupa()) : std::to_string(RoundEven(row.GetByIndex(2)));
    tail.AB = Formule ? LowerAscii(row.Svakih()) : G6(row.GetByIndex(1));
    tail.angle = G6(90 - RowAngle(group));
    tail.face = group.Plane();
    tail.BM = BhxBM(group, passType);
    TMprText t = Text();
    WriteHoleTail(t, tail, KOR);
}

bool TBHX500::GroupInThisProgram(const TgrupaRupa& group) const
{
    if (!Zero())
        return true;
    return group.Plane() <= 1 && InZero(&group) == BackFaceInProgress;
}

void TBHX500::DoPocket(TgrupaRupa& group)
{
    if (!GroupInThisProgram(group))
        return;
    ++fDoCount;
    TMprPocket p = PocketBlock(group);
    // LA and BR are taken from a second calculation with the swap off; the other values stay as
    // PocketBlock gave them.
    const TMprPocket unswapped = PocketValues(group, false, MasterPlane);
    p.LA = unswapped.LA;
    p.BR = unswapped.BR;
    TMprText t = Text();
    WriteMprPocket(t, p, KOR);
}

void TBHX500::DoSaw(TgrupaRupa& group)
{
    if (GroupInThisProgram(group))
        TWoodWoop::DoSaw(group);
}

void TBHX500::SetTableProgramName()
{
    if (ADDTABLENUM)
        PutTableIntoProgramName(*this, MasterStol);
}

std::string TBHX500::ProgramFileName(const std::string& name) const
{
    // The empty suffix marks the first program; MakePrograms passes "_1" for the second, so the
    // two names differ.
    return TableProgramFileName(name, ADDTABLENUM && KeepName, Barpos, "");
}

} // namespace kastro
