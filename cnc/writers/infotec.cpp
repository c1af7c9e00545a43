/*
 * Machines one board as a single program by filling a generator with operations and letting it
 * write the file. ClassNapravifile loads the keys and starts NapraviInfotecIso, which orients the
 * board copy, picks one main face, fixes Offset and creates fNcGenerator. WriteFaceHoles and
 * WriteCurve then pass holes, saw cuts, pockets and curves to that generator, shifted by Offset
 * and with depths turned into heights by RealZ. The generator lives only for the length of one
 * run, so the feeders depend on being called between its creation and its reset.
 */
#include "cnc/writers/infotec.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/collectorsupport.h"
#include "cnc/groupwalk.h"
#include "cnc/metafile.h"
#include "cnc/ncgenerator.h"
#include "cnc/nclog.h"
#include "cnc/twofacerun.h"
#include "cnc/writers/collectorfeed.h"
#include "foundation/inifile.h"
#include "foundation/paths.h"
#include "foundation/useralerts.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/basecurve.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <algorithm>

namespace kastro {

TInfotecIso::TInfotecIso(Tdaska& Ad, TCncMake* Acnc) : TToolSupport(Ad, Acnc)
{
    CalculateToolOffset = true;
    IniSection = "INFOTEC";
    // No face is allowed until LoadIni sets the faces from DOVERT and DOHOR.
    DozvoljeneStrane.reset();
}

TInfotecIso::~TInfotecIso() = default;

const TCnCClass& TInfotecIso::CncClass() const
{
    return kastro::CncClass("TInfotecIso");
}

void TInfotecIso::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    ReadCncSection(ini, IniSection,
                   {{"MTSU", fTSU[ttMill], 10},
                    {"MTSD", fTSD[ttMill], 15},
                    {"DTSU", fTSU[ttDrill], 1},
                    {"DTSD", fTSD[ttDrill], 1},
                    {"STSU", fTSU[ttSaw], 1},
                    {"STSD", fTSD[ttSaw], 1},
                    {"XCORNER", XCORNER, false},
                    {"YCORNER", YCORNER, false},
                    {"LEADINANGLE", fLeadInAngle, 45},
                    {"ADDNESTTHICK", ExtraZSnake, 0.1},
                    {"OPTIMIZATIONTYPE", OPTIMIZATIONTYPE, 1},
                    {"MULTIPATH", MultiPath, false},
                    {"SAFEZUP", SafeZUP, 5},
                    {"SAFEZDOWN", SAFEZDOWN, -1},
                    {"DOVERT", DoVert, true},
                    {"DOHOR", DoHor, false},
                    {"TOOLFILENAME", ToolFileName, ""},
                    {"H_FIX_Y", H_FIX_X, false},
                    {"TR_MIRRORX", TR_MIRRORX, false},
                    {"TR_MIRRORY", TR_MIRRORY, false},
                    {"NestingLabelTemplate", NestingLabelTemplate, ""}});
    TCncBaseKeys base;
    base.saw = false;
    ReadCncBaseKeys(ini, IniSection, *this, base);
    TToolSupport::LoadIni();
    // Set after the base class has loaded, so the faces given by DOVERT and DOHOR stand whatever
    // that load left here.
    DozvoljeneStrane = VertHorFaces(DoVert, DoHor);
}

void TInfotecIso::SetWorkPlanes(int face)
{
    WorkPlanes.reset();
    // Edges go with face 0, and with face 1 only when face 0 has no machining, so they are never
    // planned for both. With DOVERT and DOHOR on and faces 0, 1 and 2 machined, face 0 gets planes
    // 0 and 2 to 5, face 1 gets plane 1 alone.
    const bool edges = DoHor && (face == 0 || !Strane.test(0));
    if (DoVert && (face == 0 || face == 1))
        WorkPlanes.set(std::size_t(face));
    if (edges && (face == 0 || face == 1))
        for (int edge = 2; edge <= 5; ++edge)
            WorkPlanes.set(std::size_t(edge));
}

// The board and job arguments are ignored; the run works on those given to the constructor.
// LoadIni has to come before the run, which reads the loaded members directly.
void TInfotecIso::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    KeepName = aKeepName;
    SetFilename(afn);
    LoadIni();
    NapraviInfotecIso();
}

float TInfotecIso::RealZ(double depth) const
{
    // With a thickness of 18 and SAFEZDOWN at -1, a depth of 5 gives 13, a through depth of 18
    // gives 0, and a depth of 20 would give -2 but is held at -1.
    return std::max(float(Debljina() - depth), SAFEZDOWN);
}

TCncAlatList& TInfotecIso::GetToolTable()
{
    if (fNcGenerator && fNcGenerator->ToolList())
        return *fNcGenerator->ToolList();
    return TToolSupport::GetToolTable();
}

bool TInfotecIso::NapraviInfotecIso()
{
    TTwoFacePolicy policy;
    policy.Swap = H_FIX_X ? TTwoFacePolicy::swSawCuts : TTwoFacePolicy::swLengthBelowWidth;
    policy.MirrorXAfterPrepare = true;
    policy.SetupTurnCounts = true;
    // side code 2 for a lying board left upright, or a standing one turned
    policy.SideTwoWhenLyingTurned = false;
    policy.TrMirrorX = TR_MIRRORX;
    policy.TrMirrorY = TR_MIRRORY;
    policy.Naming = TTwoFacePolicy::nmPrefix;
    TWriterTableSteps steps(*this);
    const bool turned = OrientOnTable(*this, steps, policy);
    // Face 0 wins when both main faces are machined, and it also carries a board with edge work
    // only. Face 1 is taken only when face 0 is free, and a board with no machined face ends here,
    // before a generator exists.
    const bool face0 = Strane.test(0), face1 = Strane.test(1);
    int face = 0;
    if (!face0 && face1)
        face = 1;
    else if (!face0 && Strane.none())
        return false;
    if (face0 && face1)
        LogBoardErrors(*OrgDaska(), {"face 1 not written: one InfoTec ISO program per board"});
    ObrniDebljinu = face == 0;
    const int sides = face0 && face1 ? 2 : 1;
    const int code = TableSideCode(*this, policy, turned, face);
    ApplyTableMirrors(steps, policy, code);
    // Sizes are read after the board has been oriented. With XCORNER and a SizeX of 800 the offset
    // is -800, so a hole at x 100 goes out at -700.
    Offset = {XCORNER ? -SizeX : 0, YCORNER ? -SizeY : 0, 0};

    fNcGenerator = std::make_unique<TNcGenerator>(this, "");
    TNcGenerator& generator = *fNcGenerator;
    generator.SetUseAnyDirrection(false);
    generator.TSU = fTSU;
    generator.TSD = fTSD;
    generator.LeadInAngle = fLeadInAngle;
    generator.OptimizationType = OPTIMIZATIONTYPE == 0 ? otDontCare : otToolNumber;
    // The safe height is measured from the table, not from the board: thickness 18 and SAFEZUP 5
    // give 23.
    generator.SafeZUP = Debljina() + SafeZUP;
    generator.Thickness = float(Debljina());
    if (!ToolFileName.empty())
        generator.SetToolFileName(FindPathNoCase(GetToolFolder(), ToolFileName));

    // The planes must be set before WriteBoard, because WriteFaceHoles skips a face missing from
    // WorkPlanes and WriteCurve hands MainPlane on with each path.
    MainPlane = face;
    SetWorkPlanes(face);
    Data.Clear();
    WriteBoard(true);
    generator.SetFileName(TwoFaceFileName(*this, policy, face, sides, std::to_string(sides) + std::to_string(code)));
    const bool made = generator.Make();
    // A failed run does not return here, so the generator is still released and the mirrors are
    // still handled below.
    if (!made) {
        ShowMessage("Missing Tool\n" + generator.ErrorList().Text());
        // The run's summary lists the board with the reason it has no program.
        LogBoardErrors(*OrgDaska(), {"missing tool: " + generator.ErrorList().Text()});
    }
    fNcGenerator.reset();
    // The mirror step runs a second time with the same code for face 0, since a mirror done twice
    // cancels itself.
    if (face == 0)
        ApplyTableMirrors(steps, policy, code);
    return made;
}

void TInfotecIso::WriteFaceHoles(int face)
{
    if (!WorkPlanes.test(std::size_t(face)))
        return;
    // Saw cuts and pockets are fed as whole groups, any other kind hole by hole. The set holds
    // just this face, so groups of other faces wait for their own call.
    ForEachAllowedGroup(Daska(), TFaceSet().set(std::size_t(face)), [this](TgrupaRupa& group, int kind) {
        if (kind == rtPila)
            FeedSawGroup(group);
        else if (kind == rtPocket)
            FeedPocket(group);
        else
            for (int h = 0; h < group.GetCount(); ++h)
                FeedHole(*group.GetRupa(h));
    });
}

void TInfotecIso::FeedHole(const TBrupa& hole)
{
    const TgrupaRupa& group = *hole.Grupa();
    const int face = group.Plane();
    const float X = Offset.x + hole.Fx, Y = Offset.y + hole.Fy;
    if (face <= 1)
        DrawCircle(X, Y, hole.GetFI());
    // A group without a layout drills with pass type 0.
    const int passType = group.Raspored() ? group.Raspored()->TipProlaza : 0;
    fNcGenerator->AddDrill(X, Y, RealZ(hole.GetZ()), 0, hole.GetFI(), passType, face);
}

void TInfotecIso::FeedSawGroup(TgrupaRupa& group)
{
    auto cut = TableSawCut(group, Offset);
    // A group that yields no table cut is left out without a message.
    if (!cut)
        return;
    TAbstractCncTool* tool = nullptr;
    const TAffineVectorList passes = DOKompenzacijaPile(cut->Start, cut->End, tool, *cut->Pila);
    FeedSawPasses(*fNcGenerator, *cut->Pila, cut->Start, cut->End, passes, RealZ(cut->Pila->GetByIndex(5)), tool,
                  group.Plane());
}

void TInfotecIso::FeedPocket(TgrupaRupa& group)
{
    // pockets are cut on the main faces only; the generator takes the pocket's bottom
    // as a machine height
    if (group.Plane() <= 1)
        FeedShapePocket(*fNcGenerator, group, Offset, RealZ(group.Dubina()));
}

void TInfotecIso::WriteCurve(TBaseCurve& curve, const TAffineVectorList* vectors)
{
    if (!curve.DoCNC() || !fNcGenerator)
        return;
    TAffineVectorList path = vectors ? *vectors : GetVectorList(curve);
    if (!vectors) {
        // The picture gets a flattened copy, because path still needs its depths for RealZ below.
        // A path handed in by the caller is not drawn here.
        TAffineVectorList flat = path;
        for (Vec3f& p : flat)
            p.z = 0;
        DrawVlist(flat);
    }
    // A single point makes no milling move; this test comes after the drawing, so it affects only
    // the program.
    if (path.size() < 2)
        return;
    for (Vec3f& p : path)
        p = {p.x + Offset.x, p.y + Offset.y, RealZ(p.z)};
    fNcGenerator->AddMill(std::move(path), &curve, vectors != nullptr, MainPlane, &curve.MillInfo());
}

void TInfotecIso::FinishPicture()
{
    // Releasing the canvas below makes a second call do nothing.
    if (!Acanvas)
        return;
    DrawFlatOutline(*this);
    Acanvas.reset();
}

} // namespace kastro
