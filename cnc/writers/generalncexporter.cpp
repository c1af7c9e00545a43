/*
 * Makes an NC program by filling a collector and letting a script-driven generator write the text.
 * The exporter reads its settings into PartRecord, and NapraviInfotec copies that record into the
 * collector and starts the two-face run, so LoadIni has to come first. DoDrill and DoSquarePocket
 * feed the collector, and MakeSinglePartProgram turns the collected curves and saw cuts into lines
 * in the collector's Data.
 */
#include "cnc/writers/generalncexporter.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/generalgenerator.h"
#include "cnc/metafile.h"
#include "cnc/ncgenerator.h"
#include "cnc/nclog.h"
#include "cnc/pocketpaths.h"
#include "cnc/twofacerun.h"
#include "cnc/writers/collectorfeed.h"
#include "foundation/folders.h"
#include "foundation/inifile.h"
#include "foundation/paths.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/grupalist.h"
#include "joints/rasporedkinds.h"
#include "model/daska.h"
#include "model/rubnetocke.h"
#include "model/tockesystem.h"

#include <cmath>

namespace kastro {
namespace {

constexpr const char* kSection = "TGeneral_NC";

TTwoFacePolicy GeneralNcPolicy(const TGeneral_NC_Exporter& w)
{
    TTwoFacePolicy policy;
    // H_FIX_X lets the saw cuts decide whether the board is swapped; otherwise a length below the
    // width does.
    policy.Swap = w.H_FIX_X ? TTwoFacePolicy::swSawCuts : TTwoFacePolicy::swLengthBelowWidth;
    policy.MirrorXAfterPrepare = true;
    policy.Turn180 = true;
    policy.SetupTurnCounts = true;
    // Side 2 when the board lying equals the board not turned.
    policy.SideTwoWhenLyingTurned = false;
    policy.TrMirrorX = w.TR_MIRRORX;
    policy.TrMirrorY = w.TR_MIRRORY;
    policy.DriverMirrors = true;
    policy.Naming = TTwoFacePolicy::nmPrefix;
    return policy;
}

} // namespace

// --- the collector ---

TGeneral_NC_Colector::TGeneral_NC_Colector(void* aOwner, const std::string& afileName)
    : TBasicInheritableCollector(aOwner, afileName)
{
    SetUseAnyDirrection(false);
}

TGeneral_NC_Exporter* TGeneral_NC_Colector::Exporter() const
{
    return OwningWriter<TGeneral_NC_Exporter>(*this);
}

// The signs are flipped in place, so this must run once per collected model: a depth of 12 becomes
// -12, and a second pass would turn it back to 12.
void TGeneral_NC_Colector::MakeSinglePartProgram()
{
    // The generator's heights are negative inside the part.
    for (TncCurve& curve : CurveList())
        for (Vec3f& p : curve.vList)
            p.z = -p.z;
    for (TNcPila& cut : PilaList())
        cut.Depth = -cut.Depth;
    // With a tooling error no text is generated and Data is not assigned.
    if (ToolingError())
        return;
    TGeneral_NC_Exporter* exporter = Exporter();
    // The sizes are taken here because NapraviInfotec copies the record before the two-face run,
    // which may swap the board's sides.
    if (exporter) {
        fPartRecord.Xsize = exporter->SizeX;
        fPartRecord.Ysize = exporter->SizeY;
    }
    TGeneral_Generator generator(this, fPartRecord);
    // Scripts are looked up in the Skripte folder under the program folder; NCSCRIPT holds just
    // the part of the path below it.
    generator.SetNcScript(FindPathNoCase(ProgramFolder, "Skripte\\" + (exporter ? exporter->NCSCRIPT : std::string())));
    generator.Make();
    generator.DataAssign(&Data());
}

void TGeneral_NC_Colector::Mirror(int axis, double Dimenzija)
{
    MirrorNcModel(*this, axis, Dimenzija);
}

// --- the exporter ---

TGeneral_NC_Exporter::TGeneral_NC_Exporter(Tdaska& Ad, TCncMake* Acnc) : TCollectorSupport(Ad, Acnc)
{
    IniSection = kSection;
    CalculateToolOffset = true;
    // These three values match the defaults in LoadIni. Thickness and part name have no key there
    // and come from the board.
    PartRecord.SAFEZDOWN = -1;
    PartRecord.safeZUP = 5;
    PartRecord.LeadInAngle = 45;
    PartRecord.Thickness = float(Debljina());
    PartRecord.PartName = Ad.Naziv();
}

const TCnCClass& TGeneral_NC_Exporter::CncClass() const
{
    return kastro::CncClass("TGeneral_NC_Exporter");
}

void TGeneral_NC_Exporter::Napravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName)
{
    // A temporary writer serves this one board, so no settings carry over from one call to the
    // next.
    TGeneral_NC_Exporter writer(Ad, Acnc);
    writer.ClassNapravifile(Ad, Acnc, afn, aKeepName);
}

void TGeneral_NC_Exporter::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    KeepName = aKeepName;
    SetFilename(afn);
    LoadIni();
    NapraviInfotec();
}

void TGeneral_NC_Exporter::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    // Read as a number and translated below: only 0 gives otDontCare, while a missing key or any
    // other number gives otToolNumber.
    int optimization = 1;
    // The TSU and TSD arrays are indexed by tool type, with the keys' first letter M, D or S for
    // mill, drill and saw. The key H_FIX_Y fills H_FIX_X, which GeneralNcPolicy reads to choose
    // the swap rule.
    ReadCncSection(ini, IniSection,
                   {{"SHOWERROR", SHOWERROR, true},
                    {"MTSU", PartRecord.TSU[ttMill], 10},
                    {"MTSD", PartRecord.TSD[ttMill], 15},
                    {"DTSU", PartRecord.TSU[ttDrill], 1},
                    {"DTSD", PartRecord.TSD[ttDrill], 1},
                    {"STSU", PartRecord.TSU[ttSaw], 1},
                    {"STSD", PartRecord.TSD[ttSaw], 1},
                    {"XCORNER", XCORNER, false},
                    {"YCORNER", YCORNER, false},
                    {"LEADINANGLE", PartRecord.LeadInAngle, 45},
                    {"ADDNESTTHICK", ExtraZSnake, 0.1},
                    {"OPTIMIZATIONTYPE", optimization, 1},
                    {"MULTIPATH", fMultiPath, false},
                    {"SAFEZUP", PartRecord.safeZUP, 5},
                    {"SAFEZDOWN", PartRecord.SAFEZDOWN, -1},
                    {"NCSCRIPT", NCSCRIPT, ""},
                    {"DOVERT", DoVert, true},
                    {"DOHOR", DoHor, false},
                    {"TOOLFILENAME", ToolFileName, ""},
                    {"H_FIX_Y", H_FIX_X, false},
                    {"TR_MIRRORX", TR_MIRRORX, false},
                    {"TR_MIRRORY", TR_MIRRORY, false},
                    {"NestingLabelTemplate", fNestingLabelTemplate, ""}});
    PartRecord.OptimizationType = optimization == 0 ? otDontCare : otToolNumber;
    TCollectorSupport::LoadIni();
    // Set after the base class has loaded, so DOVERT and DOHOR have the last word on the allowed
    // faces.
    DozvoljeneStrane = VertHorFaces(DoVert, DoHor);
}

void TGeneral_NC_Exporter::OrjentirajDaskuNaStol()
{
    LoadIni();
    TWriterTableSteps steps(*this);
    TTwoFacePolicy policy = TablePolicy();
    policy.MirrorXAfterPrepare = true;
    const bool turned = OrientOnTable(*this, steps, policy);
    // Plane 1 is taken only when face 1 is machined and face 0 is not. It must be settled before
    // the next line, which works out the side code for that plane.
    MainPlane = Strane.test(0) || !Strane.test(1) ? 0 : 1;
    ApplyTableMirrors(steps, policy, TableSideCode(*this, policy, turned, MainPlane));
}

void TGeneral_NC_Exporter::NapraviInfotec()
{
    TGeneral_NC_Colector& nc = NcCollector();
    // Later changes to the exporter's PartRecord do not reach the collector during the run.
    nc.PartRecord() = PartRecord;
    TWriterTwoFaceSteps steps = CollectorTwoFaceSteps(*this, nc);
    RunTwoFaces(*this, steps, GeneralNcPolicy(*this));
}

void TGeneral_NC_Exporter::DoDrill(TBrupa& hole)
{
    // The program and the picture are fed separately: the first call gives the hole to the
    // collector, the second only draws.
    FeedEdgeHeightDrill(*this, NcCollector(), hole);
    DrawMainFaceHole(*this, hole);
}

void TGeneral_NC_Exporter::DoSquarePocket(TgrupaRupa& group)
{
    FeedMainFacePocket(*this, NcCollector(), group);
}

void TGeneral_NC_Exporter::FinishPicture()
{
    // The canvas is dropped at the end, so a second call, or one without a picture, does nothing.
    if (!Acanvas)
        return;
    TtockeSystem& curves = Daska().TockeIRupe();
    if (curves.CurveCount() > 0) {
        TAffineVectorList outline = GetVectorList(*curves.GetRubne());
        // The picture has x and y exchanged: an outline point (800, 400) is drawn at (400, 800).
        // Only the local list changes, not the curve.
        for (Vec3f& p : outline)
            std::swap(p.x, p.y);
        DrawVlist(outline);
    }
    Acanvas.reset();
}

void RegisterGeneralNcExporter()
{
    CncClass("TGeneral_NC_Exporter").Create = [](Tdaska& board, TCncMake* driver) {
        // Converted explicitly because the lambda declares no return type and would otherwise
        // deduce a pointer to the derived class.
        return std::unique_ptr<TCcnPredlozak>(std::make_unique<TGeneral_NC_Exporter>(board, driver));
    };
}

} // namespace kastro
