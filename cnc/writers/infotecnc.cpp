/*
 * Collects a board's operations in an NC model and has a G-code generator turn them into program
 * lines. NapraviInfotec hands the part record to the collector, orients the board copy, then for
 * each machined main face feeds the operations, makes the program and saves it. The collector
 * builds a generator for each program and takes over its lines. The ISAC classes reuse this run
 * and change it through virtual hooks: the generator, the initial turn, the offset and the place
 * where heights change sign.
 */
#include "cnc/writers/infotecnc.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/groupwalk.h"
#include "cnc/metafile.h"
#include "cnc/ncgenerator.h"
#include "cnc/twofacerun.h"
#include "cnc/writers/collectorfeed.h"
#include "foundation/inifile.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/daska.h"

namespace kastro {
namespace {

// The writer's table steps with the InfoTec turn right after preparing the board.
class TInfotecTableSteps : public TWriterTableSteps {
public:
    TInfotecTableSteps(TCcnPredlozak& writer, bool turn) : TWriterTableSteps(writer), turn_(turn) { }
    // Swapping x and y alone would leave a mirror image of the board; the mirror that follows
    // makes it a quarter turn. The mirror has to come second, as it works on the swapped axes.
    void PrepareVectors() override
    {
        TWriterTableSteps::PrepareVectors();
        if (turn_) {
            DoSwapXY();
            DoMirror(1);
        }
    }

private:
    bool turn_;
};

} // namespace

// --- the collectors ---

TInfotec_Colector::TInfotec_Colector(void* aOwner, const std::string& afileName)
    : TBasicInheritableCollector(aOwner, afileName)
{
    SetUseAnyDirrection(false);
}

TInfotecExporter* TInfotec_Colector::GetOwner() const
{
    return OwningWriter<TInfotecExporter>(*this);
}

std::unique_ptr<TNcGcodeGenerator> TInfotec_Colector::MakeGenerator()
{
    return std::make_unique<TNcGcodeGenerator>(this, fPartRecord);
}

void TInfotec_Colector::MakeSinglePartProgram()
{
    if (ToolingError())
        return;
    // MakeGenerator is virtual, so the ISAC collector gets its own generator through this same
    // body. The generator ends with this method, which is why its lines are copied into Data
    // before returning.
    const std::unique_ptr<TNcGcodeGenerator> generator = MakeGenerator();
    generator->Make();
    generator->DataAssign(&Data());
}

// Changes the model in place, so it must run exactly once per program: a depth of 12 becomes -12,
// and a second call would make it 12 again. Drillings and pockets are not touched here.
void TInfotec_Colector::NegateHeights()
{
    for (TncCurve& curve : CurveList())
        for (Vec3f& p : curve.vList)
            p.z = -p.z;
    for (TNcPila& cut : PilaList())
        cut.Depth = -cut.Depth;
}

void TInfotec_Colector::Mirror(int axis, double maxDim)
{
    MirrorNcModel(*this, axis, maxDim);
}

std::unique_ptr<TNcGcodeGenerator> TInfotec_ISAC_Colector::MakeGenerator()
{
    return std::make_unique<TISACNESTGcodeGenerator>(this, PartRecord());
}

void TInfotec_ISAC_Colector::MakeSinglePartProgram()
{
    // The writer's BeforeProgram is empty for this dialect, so this is the one sign change. It has
    // to come before the base method, which builds the generator from the model.
    NegateHeights();
    TInfotec_Colector::MakeSinglePartProgram();
}

// --- the writers ---

TInfotecExporter::TInfotecExporter(Tdaska& Ad, TCncMake* Acnc) : TCollectorSupport(Ad, Acnc)
{
    IniSection = "TINFOTEC";
    CalculateToolOffset = true;
    // These are starting values that LoadIni replaces. Thickness and PartName have no key and are
    // taken from the board as it is at construction.
    PartRecord.SAFEZDOWN = -1;
    PartRecord.safeZUP = 5;
    PartRecord.LeadInAngle = 45;
    PartRecord.Thickness = float(Debljina());
    PartRecord.PartName = Ad.Naziv();
}

const TCnCClass& TInfotecExporter::CncClass() const
{
    return kastro::CncClass("TInfotecExporter");
}

void TInfotecExporter::LoadCommonKeys(const IniFile& ini)
{
    // Read into a plain number first, because the record holds an enum. Only 0 selects otDontCare;
    // 1, 2 or any other value selects otToolNumber.
    int optimization = 1;
    ReadCncSection(ini, IniSection,
                   {{"SHOWERROR", SHOWERROR, true},
                    {"LEADINANGLE", PartRecord.LeadInAngle, 45},
                    {"ADDNESTTHICK", ExtraZSnake, 0.1},
                    {"OPTIMIZATIONTYPE", optimization, 1},
                    {"SAFEZUP", PartRecord.safeZUP, 5},
                    {"SAFEZDOWN", PartRecord.SAFEZDOWN, -1},
                    {"DOVERT", DoVert, true},
                    {"DOHOR", DoHor, false},
                    {"TOOLFILENAME", ToolFileName, ""},
                    {"H_FIX_Y", H_FIX_X, false},
                    {"TR_MIRRORX", TR_MIRRORX, false},
                    {"TR_MIRRORY", TR_MIRRORY, false},
                    {"NestingLabelTemplate", NestingLabelTemplate, ""}});
    PartRecord.OptimizationType = optimization == 0 ? otDontCare : otToolNumber;
}

void TInfotecExporter::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    LoadCommonKeys(ini);
    ReadCncSection(ini, IniSection,
                   {{"MTSU", PartRecord.TSU[ttMill], 10},
                    {"MTSD", PartRecord.TSD[ttMill], 15},
                    {"DTSU", PartRecord.TSU[ttDrill], 1},
                    {"DTSD", PartRecord.TSD[ttDrill], 1},
                    {"STSU", PartRecord.TSU[ttSaw], 1},
                    {"STSD", PartRecord.TSD[ttSaw], 1},
                    {"XCORNER", XCORNER, false},
                    {"YCORNER", YCORNER, false},
                    {"SMALLTABLEXCORNER", SMALLTABLEXCORNER, false},
                    {"SMALLTABLEYCORNER", SMALLTABLEYCORNER, false},
                    {"MULTIPATH", MultiPath, false},
                    {"USESSMALTABLE", USESSMALTABLE, true}});
    TCncBaseKeys base;
    base.saw = false;
    ReadCncBaseKeys(ini, IniSection, *this, base);
    TCollectorSupport::LoadIni();
    // Kept in a separate set that WriteFaceHoles tests, while the ISAC writer fills
    // DozvoljeneStrane and leaves this one at its default of all six faces.
    VertHorAllowed = VertHorFaces(DoVert, DoHor);
}

void TInfotecExporter::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    KeepName = aKeepName;
    SetFilename(afn);
    LoadIni();
    NapraviInfotec();
}

void TInfotecExporter::PlaceOffset()
{
    // The flags cross over: SMALLTABLEYCORNER shifts x and SMALLTABLEXCORNER shifts y. For a board
    // of 800 by 400 with only SMALLTABLEYCORNER set, the offset is -800 in x and 0 in y.
    Offset = {SMALLTABLEYCORNER ? -SizeX : 0, SMALLTABLEXCORNER ? -SizeY : 0, 0};
}

void TInfotecExporter::NapraviInfotec()
{
    TInfotec_Colector& nc = NcCollector();
    // The collector works on its own copy of the record, so the keys must be loaded before this
    // point and later changes to the writer's record do not reach it.
    nc.PartRecord() = PartRecord;
    TTwoFacePolicy policy;
    policy.Swap = H_FIX_X ? TTwoFacePolicy::swSawCuts : TTwoFacePolicy::swLengthBelowWidth;
    // Either the quarter turn or this mirror is applied after preparing the board, never both.
    policy.MirrorXAfterPrepare = !TurnsAfterPrepare();
    policy.SetupTurnCounts = true;
    // side code 2 for a lying board left upright, or a standing one turned
    policy.SideTwoWhenLyingTurned = false;
    policy.TrMirrorX = TR_MIRRORX;
    policy.TrMirrorY = TR_MIRRORY;
    policy.DriverMirrors = false;
    policy.Naming = TTwoFacePolicy::nmPrefix;
    TInfotecTableSteps steps(*this, TurnsAfterPrepare());
    const bool turned = OrientOnTable(*this, steps, policy);
    PlaceOffset();
    // With DriverMirrors off in the policy, the MirorX and MirorY settings are applied here, once
    // for all programs of the run.
    if (MirorY)
        DoMirror(1);
    if (MirorX)
        DoMirror(0);

    const bool face0 = Strane.test(0), face1 = Strane.test(1);
    const int sides = face0 && face1 ? 2 : 1;
    const int firstCode = TableSideCode(*this, policy, turned, 0);
    bool wroteFirst = false;
    // Makes one complete program. Data is cleared before the board is fed, and BeforeProgram comes
    // between feeding and MakeProgram because it changes the heights of operations already
    // collected.
    const auto program = [&](int face, int code, bool withCurves) {
        ApplyTableMirrors(steps, policy, code);
        MainPlane = face;
        SetWorkPlanes(face);
        Data.Clear();
        WriteBoard(withCurves);
        BeforeProgram();
        nc.MakeProgram();
        const std::string file =
            TwoFaceFileName(*this, policy, face, sides, std::to_string(sides) + std::to_string(code));
        std::string error;
        nc.SaveBoardProgram(file, *OrgDaska(), SHOWERROR ? TErrorLogStep::AfterSave : TErrorLogStep::None, error);
        // Repeating the mirrors with the same code cancels them, so that the face 1 program does
        // not start from a mirrored copy.
        if (face == 0)
            ApplyTableMirrors(steps, policy, code);
    };
    // A board machined only on its edges also gets its program here, as face 0. With no machined
    // face at all, neither call below runs.
    if (face0 || (!face1 && Strane.any())) {
        program(0, firstCode, true);
        wroteFirst = true;
    }
    // Face 1 takes the other side code, 1 becoming 2 and 2 becoming 1, so two programs starting
    // with code 1 carry "21" and "22" in their names. Curves are written here only if face 0 had
    // no program, which keeps them from being cut twice.
    if (face1)
        program(1, 3 - firstCode, !wroteFirst);
}

void TInfotecExporter::WriteFaceHoles(int face)
{
    // A face must pass both tests: WorkPlanes for the current program and VertHorAllowed for the
    // DOVERT and DOHOR keys.
    if (!WorkPlanes.test(std::size_t(face)) || !VertHorAllowed.test(std::size_t(face)))
        return;
    ForEachAllowedGroup(Daska(), TFaceSet().set(std::size_t(face)), [this](TgrupaRupa& group, int kind) {
        if (kind == rtPila)
            DoSawGroup(group);
        else if (kind == rtPocket)
            DoSquarePocket(group);
        else
            for (int h = 0; h < group.GetCount(); ++h)
                DoDrill(*group.GetRupa(h));
    });
}

void TInfotecExporter::DoDrill(TBrupa& hole)
{
    FeedEdgeHeightDrill(*this, NcCollector(), hole);
    DrawMainFaceHole(*this, hole);
}

void TInfotecExporter::DoSquarePocket(TgrupaRupa& group)
{
    FeedMainFacePocket(*this, NcCollector(), group);
}

void TInfotecExporter::FinishPicture()
{
    if (!Acanvas)
        return;
    DrawFlatOutline(*this);
    Acanvas.reset();
}

TInfotecISACExporter::TInfotecISACExporter(Tdaska& Ad, TCncMake* Acnc) : TInfotecExporter(Ad, Acnc)
{
    // Replaces the section set by the base constructor, so the shared loading code reads this
    // dialect's keys.
    IniSection = "TINFOTEC_ISAC";
}

const TCnCClass& TInfotecISACExporter::CncClass() const
{
    return kastro::CncClass("TInfotecISACExporter");
}

void TInfotecISACExporter::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    LoadCommonKeys(ini);
    // no spindle dwells on this control
    PartRecord.TSU = {};
    PartRecord.TSD = {};
    TCncBaseKeys base;
    base.saw = false;
    ReadCncBaseKeys(ini, IniSection, *this, base);
    TCollectorSupport::LoadIni();
    // VertHorAllowed stays fully open here, so the limit from DOVERT and DOHOR rests on this set
    // alone.
    DozvoljeneStrane = VertHorFaces(DoVert, DoHor);
}

} // namespace kastro
