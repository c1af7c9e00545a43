/*
 * Draws boards as circles and polylines into the drawing Fdxf points to, which is either the
 * writer's own or a panel drawing owned by the caller. For its own drawing the order is
 * StartDrawing, PrepareForDrawing, holes and curves, then SaveDrawingAndData, which also adds the
 * board's line to the data file. AddToPanel runs the middle steps on a part writer and leaves
 * saving to the caller. The RouterCad class shares this whole path and changes only names and the
 * face filter through virtual methods.
 */
#include "cnc/writers/gempanel.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/dxfsave.h"
#include "cnc/generalcnc.h"
#include "cnc/metafile.h"
#include "cnc/programnames.h"
#include "cnc/programtext.h"
#include "cnc/writers/dxflayers.h"
#include "foundation/inifile.h"
#include "foundation/numformat.h"
#include "foundation/textcase.h"
#include "foundation/textnumbers.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/rubnetocke.h"
#include "model/tockesystem.h"

#include <cmath>
#include <filesystem>

namespace kastro {
namespace {

// Whole millimetres, halves to even.
std::string Whole(double v)
{
    // 18.5 gives "18" and 19.5 gives "20".
    return FloatFixed(v, 0, false, TRounding::HalfEven);
}

template <class W>
void WritePanelBoard(Tdaska& board, TCncMake* driver, int unit, const std::string& fileName)
{
    // The concrete class decides which virtual layer and file names WriteBoard2D uses, which is
    // why each panel class has its own static entry.
    W writer(board, driver);
    writer.WriteBoard2D(board, unit, fileName);
}

} // namespace

TGemPanel::TGemPanel(Tdaska& Ad, TCncMake* Acnc) : TGemPanel(Ad, Acnc, "EnRoute") {}

TGemPanel::TGemPanel(Tdaska& Ad, TCncMake* Acnc, const std::string& section) : TDinIso(Ad, Acnc, section)
{
    // Reading the keys here lets DataLine work on a freshly made writer, before LoadIni has run.
    ReadPanelKeys();
}

// Defined here because the header only forward-declares TdxfSave, and destroying the unique_ptr
// needs the complete type.
TGemPanel::~TGemPanel() = default;

const TCnCClass& TGemPanel::CncClass() const
{
    return kastro::CncClass("TGemPanel");
}

void TGemPanel::LoadIni()
{
    TDinIso::LoadIni();
    ReadPanelKeys();
}

void TGemPanel::ReadPanelKeys()
{
    ReadCncSection(IniFile(CncSetupIniPath()), IniSection,
                   {{"MATOPT", MatString, "NAME"}, {"BOARDNAME", boardname, "%BN"}});
}

void TGemPanel::CreatePanel(int boardCount, TdxfSave* drawing, const std::string& fileName, double routerDiameter)
{
    Nesting = true;
    IsSWapXY = false;
    DozvoljeneStrane = TFaceSet(0b11);
    // X takes the width and Y the length, matching the exchanged axes of the drawing: a board 800
    // long and 400 wide gets SizeX 400 and SizeY 800.
    SizeX = Daska().GetCutWidth();
    SizeY = Daska().GetCutLength();
    SetFilename(fileName);
    Glodalo = float(routerDiameter);
    BrojDasaka = boardCount;
    // Not owned. With a null drawing, StartDrawing must run before anything is drawn, as
    // WriteBoard2D does.
    Fdxf = drawing;
}

void TGemPanel::Napravifile2D(Tdaska& board, TCncMake* driver, int unit, const std::string& fileName)
{
    WritePanelBoard<TGemPanel>(board, driver, unit, fileName);
}

void TGemPanel::WriteBoard2D(Tdaska& board, int unit, const std::string& fileName)
{
    CreatePanel(0, nullptr, "", 0);
    LoadIni();
    StartDrawing();
    PrepareForDrawing(false);
    Offset = {};
    WriteHolesAndSaws();
    WriteCurves();
    SaveDrawingAndData(fileName, unit, board);
}

void TGemPanel::ClassNapravifile(Tdaska& Ad, TCncMake*, const std::string& afn, bool)
{
    SetFilename(afn);
    NapraviPanel(Ad);
}

void TGemPanel::NapraviPanel(Tdaska& board)
{
    LoadIni();
    StartDrawing();
    AllowFacesFromIni();
    PrepareForDrawing(false);
    Offset = {};
    WriteHolesAndSaws();
    WriteCurves();
    // The name is added before counting, so the first file of a run is unit 1 and one that follows
    // two others is unit 3. Without a job record the unit stays 1, which makes SaveDatatxt begin a
    // new data file.
    int unit = 1;
    if (TCncJobRecord* job = CncJobRecord()) {
        job->Files.push_back(Filename());
        unit = int(job->Files.size());
    }
    SaveDrawingAndData(Filename(), unit, board);
}

void TGemPanel::StartDrawing()
{
    // fOwnDxf holds the drawing and Fdxf only refers to it; SaveDrawingAndData clears both.
    fOwnDxf = std::make_unique<TdxfSave>(0);
    Fdxf = fOwnDxf.get();
    SwapXYExport = true;
    Daska().TockeIRupe().InitRubneTocke();
}

void TGemPanel::PrepareForDrawing(bool turned)
{
    if (!DrawsEdgeHoles())
        DozvoljeneStrane &= TFaceSet(0b11);
    CollectFaces();
    // A drawing shows one main face. When both are machined, the sets shrink to the top face,
    // which drops the edge faces too: {0, 1, 4} with top 0 becomes {0}.
    if (Strane.test(0) && Strane.test(1)) {
        const int top = GetNestingTopPlane();
        DozvoljeneStrane.reset();
        DozvoljeneStrane.set(std::size_t(top));
        Strane = DozvoljeneStrane;
    }
    WorkPlanes = DozvoljeneStrane;
    PrepareDaska(0, turned);
    DoSwapXY();
}

void TGemPanel::SaveDrawingAndData(const std::string& fileName, int unit, Tdaska& board)
{
    std::string error;
    const bool saved = Fdxf->SaveFile(fileName, &error);
    // Released before the result is looked at, so success and failure both leave Fdxf null and
    // another drawing needs StartDrawing again.
    fOwnDxf.reset();
    Fdxf = nullptr;
    // Stopping here keeps a drawing that was not saved out of the data file.
    if (!saved) {
        LogBoardErrors(board, {error});
        return;
    }
    // the drawing stands; a data file that cannot be written is this board's error
    if (!SaveDatatxt(fileName, unit, board, error))
        LogBoardErrors(board, {error});
}

void TGemPanel::WriteHolesAndSaws()
{
    TGrupaList* groups = FindListaRupa(Daska());
    if (!groups)
        return;
    for (int g = 0; g < groups->GetCount(); ++g) {
        const TgrupaRupa& group = *groups->GetGrupa(g);
        const auto face = std::size_t(group.Plane());
        if (!DozvoljeneStrane.test(face) || !Strane.test(face))
            continue;
        // A group without a Raspored is drawn as plain holes.
        if (group.Raspored() && group.Raspored()->Tip == rtPila) {
            WriteSawLine(group);
            continue;
        }
        for (int h = 0; h < group.GetCount(); ++h)
            DoRupa(*group.GetRupa(h));
    }
}

void TGemPanel::DoRupa(const TBrupa& hole)
{
    // The depth is stored negative: diameter 8 and depth 12.5 with Offset.z 0 give radius 4 and
    // depth -12.5. The offset goes into the drawing only; the picture keeps the board's own
    // coordinates.
    const float diameter = hole.GetFI(), depth = hole.GetZ();
    TDxfCircle& circle = Fdxf->Entities.NewCircle({hole.Fx + Offset.x, hole.Fy + Offset.y, 0}, {},
                                                  HoleLayer(diameter, depth), -(depth + Offset.z), diameter / 2);
    circle.color = 7;
    DrawCircle(hole.Fx, hole.Fy, diameter);
}

void TGemPanel::WriteSawLine(const TgrupaRupa& group)
{
    if (group.GetCount() < 2)
        return;
    // WriteHolesAndSaws has checked the kind, which the cast needs. Only the first two holes
    // count, as the ends of the line.
    const auto& saw = static_cast<const TrasporedPila&>(*group.Raspored());
    const TBrupa& a = *group.GetRupa(0);
    const TBrupa& b = *group.GetRupa(1);
    TDxfPolyline& line = Fdxf->Entities.NewPolyLine("Saw");
    line.Closed = false;
    line.color = 2;
    line.depth = -float(saw.GetByIndex(5));
    line.NewVertex({a.Fx + Offset.x, a.Fy + Offset.y, 0});
    line.NewVertex({b.Fx + Offset.x, b.Fy + Offset.y, 0});
    DrawLine(a.Fx, a.Fy, b.Fx, b.Fy);
}

void TGemPanel::WriteCurves()
{
    TtockeSystem& curves = Daska().TockeIRupe();
    // Index 0 is the outline and GetRupa counts inner curves from 0, hence the shift: k 3 reads
    // GetRupa(2). Null curves are skipped.
    for (int k = 0; k < curves.CurveCount(); ++k)
        if (TBaseCurve* curve = k == 0 ? curves.GetRubne() : curves.GetRupa(k - 1))
            DoCurve(*curve, k == 0 ? 0 : 1);
}

void TGemPanel::DoCurve(TBaseCurve& curve, int kind)
{
    // Only edge-point curves can be walked. Other kinds end with an empty list and return before
    // an entity is made, so no empty polyline is left in the drawing.
    auto* edgePoints = dynamic_cast<TrubneTocke*>(&curve);
    const std::vector<TTocka*> points = edgePoints ? edgePoints->WalkedPoints() : std::vector<TTocka*>{};
    if (points.empty())
        return;
    TDxfPolyline& line = Fdxf->Entities.NewPolyLine(kind == 0 ? OutlineLayer() : InnerCurveLayer());
    line.depth = -float(Debljina());
    line.Closed = !curve.Otvorena();
    for (const TTocka* p : points)
        line.NewVertex(p->GetOrg1() + Offset);
}

void TGemPanel::DoCutLine(const TAffineVectorList& points)
{
    // The points go in unchanged, without Offset, so the caller must give them in panel
    // coordinates.
    TDxfPolyline& line = Fdxf->Entities.NewPolyLine("Snake");
    line.depth = -float(Debljina());
    line.Closed = false;
    for (const Vec3f& p : points)
        line.NewVertex(p);
}

std::string TGemPanel::OutlineLayer() const
{
    return "External_Male/" + Whole(Debljina());
}

std::string TGemPanel::InnerCurveLayer() const
{
    return "Internal_Female/" + Whole(Debljina());
}

std::string TGemPanel::HoleLayer(float diameter, float depth) const
{
    // Only the diameter is rounded to whole millimetres: 7.6 and 8.2 both start with
    // "DrillHole_8/".
    return "DrillHole_" + Whole(diameter) + "/" + FloatGeneral(double(depth), 5, 2);
}

std::string TGemPanel::DataLine(const std::string& fileName, int unit, const Tdaska& board) const
{
    const TElement* element = board.ParentElement();
    // The replacements run one after another, so a board name that itself contains %PEN or
    // %FULLPATH is expanded by the later steps.
    std::string part = ReplaceInValue(boardname, "%BN", board.Naziv());
    part = ReplaceInValue(part, "%PEN", element ? element->Naziv() : std::string());
    part = ReplaceInValue(part, "%FULLPATH", board.getNamePath("/", 0));
    const double thickness = board.GetDebljina(), length = board.GetCutLength(), width = board.GetCutWidth();
    const TModelServices& catalogue = ModelServices();
    const std::optional<TMaterialFacts> material =
        catalogue.MaterialFacts ? catalogue.MaterialFacts(board.GetTexIndex()) : std::nullopt;
    std::string materialText;
    // The thickness is cut, not rounded: a material "Oak" at 18.6 gives "Oak(18)". Without
    // material facts the name part is empty and "(18)" remains; a missing code callback gives
    // empty text.
    if (SameTextUtf8(MatString, "CODE"))
        materialText = catalogue.MaterialCode ? catalogue.MaterialCode(board.GetTexIndex(), thickness, length, width) : "";
    else
        materialText = (material ? material->Naziv : std::string()) + "(" +
                       std::to_string((long long)std::floor(thickness)) + ")";
    // Width comes before length. The field after the fixed 1 is 0 when the material has God set
    // and 1 otherwise, also when the material is unknown.
    return SplitProgramFileName(fileName).name + "," + part + "," + FormatNumber(width) + "," +
           FormatNumber(length) + "," + FormatNumber(thickness) + "," + materialText + "," + std::to_string(unit) +
           ",1," + (material && material->God ? "0" : "1") + ",0,F";
}

bool TGemPanel::SaveDatatxt(const std::string& fileName, int unit, Tdaska& board, std::string& error)
{
    const std::string dataFile = SplitProgramFileName(fileName).folder + DataFileName();
    const std::vector<std::string> line{DataLine(fileName, unit, board)};
    // Unit 1 starts the data file afresh, so lines of an earlier run do not stay in it. A later
    // unit appends, or starts the file if it does not exist.
    if (unit > 1 && std::filesystem::exists(dataFile))
        return AppendProgramText(dataFile, line, &error);
    return SaveProgramText(dataFile, line, &error);
}

std::unique_ptr<TGemPanel> TGemPanel::NewPart(Tdaska& board) const
{
    return std::make_unique<TGemPanel>(board, nullptr);
}

void TGemPanel::AddToPanel(Vec3f offset, Tdaska& board, TdxfSave& drawing, int boardCount, bool turned)
{
    // NewPart is virtual, so a RouterCad panel gets parts with RouterCad layer names.
    std::unique_ptr<TGemPanel> part = NewPart(board);
    part->CreatePanel(boardCount, &drawing, "", 0);
    part->NestingSirinaGlodala = NestingSirinaGlodala;
    // Repeats the set-up of StartDrawing without making a drawing, since the part fills the
    // panel's.
    part->SwapXYExport = true;
    part->Daska().TockeIRupe().InitRubneTocke();
    part->PrepareForDrawing(turned);
    // The offset (100, 700, 0) becomes (700, 100, 0), to match the exchanged axes. This writer
    // keeps it as well as the part.
    Offset = {offset.y, offset.x, offset.z};
    part->Offset = Offset;
    part->MakeImage(part->SizeX, part->SizeY, 0.5f);
    // This asks the panel writer's own board, not the part's. It leaves out saw lines along with
    // holes; curves are drawn in either case.
    if (!Daska().NestingDoNotDrill())
        part->WriteHolesAndSaws();
    part->WriteCurves();
    part->FinishPicture();
    SetSlika(part->TakeSlika());
    IsMirorX = part->IsMirorX;
    IsMirorY = part->IsMirorY;
}

TrouterCadPanel::TrouterCadPanel(Tdaska& Ad, TCncMake* Acnc) : TGemPanel(Ad, Acnc, "RouterCad") {}

const TCnCClass& TrouterCadPanel::CncClass() const
{
    return kastro::CncClass("TrouterCadPanel");
}

void TrouterCadPanel::Napravifile2D(Tdaska& board, TCncMake* driver, int unit, const std::string& fileName)
{
    WritePanelBoard<TrouterCadPanel>(board, driver, unit, fileName);
}

std::unique_ptr<TGemPanel> TrouterCadPanel::NewPart(Tdaska& board) const
{
    return std::make_unique<TrouterCadPanel>(board, nullptr);
}

std::string TrouterCadPanel::HoleLayer(float diameter, float) const
{
    // Holes of one diameter share a layer whatever their depth; the depth remains on the circle
    // that DoRupa makes.
    return "DrillHole_" + Whole(diameter);
}

} // namespace kastro
