/*
 * Draws a board as polylines, circles and lines on layers whose names are filled from templates.
 * ClassNapravifile reads the settings and calls Run, which hands EmitDrawing and SaveDrawing to
 * RunTwoFaces as its steps. The drawing in Fdxf exists only from EmitDrawing to SaveDrawing, so
 * the methods that add holes, cuts and curves may run only in between.
 */
#include "cnc/writers/dxfboard.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/dxfsave.h"
#include "foundation/inifile.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/basecurve.h"
#include "model/cncmillinfo.h"

namespace kastro {
namespace {

TTwoFacePolicy DxfBoardPolicy()
{
    TTwoFacePolicy policy;
    policy.Swap = TTwoFacePolicy::swLengthAboveWidth;
    policy.SideTwoWhenLyingTurned = true;
    policy.DriverMirrors = true;
    // a board with no face machined still gets its outline drawing
    policy.WriteWhenNothing = true;
    policy.Naming = TTwoFacePolicy::nmPrefix;
    return policy;
}

} // namespace

TDxfBoard::TDxfBoard(Tdaska& Ad, TCncMake* Acnc) : TGeneralCNC(Ad, Acnc)
{
    // In a constructor the call resolves to this class's CncClass, so a derived writer would start
    // with the same section.
    IniSection = CncClass().getIniSection();
}

// Defined here because the header only declares TdxfSave, and the unique_ptr needs the full type
// to destroy it.
TDxfBoard::~TDxfBoard() = default;

const TCnCClass& TDxfBoard::CncClass() const
{
    return kastro::CncClass("TDxfBoard");
}

void TDxfBoard::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    ReadLayerKeys(ini, IniSection, Tacad);
    ReadCncSection(ini, IniSection, {{"NESTING", Tacad.Nesting, "SNAKE"}});
    ReadCncBaseKeys(ini, IniSection, *this);
    TGeneralCNC::LoadIni();
}

void TDxfBoard::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    // Replaces any value set earlier on the writer. Run neither sets this nor reads the ini, so a
    // direct caller must do both first if it needs them.
    Mode2d = true;
    KeepName = aKeepName;
    SetFilename(afn);
    LoadIni();
    LogBoardErrors(*OrgDaska(), Run().Errors);
}

TTwoFaceResult TDxfBoard::Run()
{
    TWriterTwoFaceSteps steps(
        *this, [this](bool withCurves) { EmitDrawing(withCurves); },
        [this](const std::string& fileName, std::string& error) { return SaveDrawing(fileName, error); });
    return RunTwoFaces(*this, steps, DxfBoardPolicy());
}

void TDxfBoard::EmitDrawing(bool withCurves)
{
    // A new drawing is begun each time, so nothing from the first face's file carries over into
    // the second.
    Fdxf = std::make_unique<TdxfSave>(0);
    Fdxf->Mode2D = Mode2d;
    TDxfPolyline& outline = Fdxf->Entities.NewPolyLine(Tacad.Dimenzije);
    for (const Vec3f& corner : {Vec3f{0, 0, 0}, Vec3f{SizeX, 0, 0}, Vec3f{SizeX, SizeY, 0}, Vec3f{0, SizeY, 0}})
        outline.NewVertex(corner);
    WriteBoard(withCurves);
}

bool TDxfBoard::SaveDrawing(const std::string& fileName, std::string& error)
{
    const bool saved = Fdxf->SaveFile(fileName, &error);
    Fdxf.reset();
    // Fpl points into the drawing just released and must not outlive it.
    Fpl = nullptr;
    return saved;
}

void TDxfBoard::WriteFaceHoles(int face)
{
    const TGrupaList* groups = FindListaRupa(Daska());
    if (!WorkPlanes.test(std::size_t(face)) || !groups)
        return;
    for (int g = 0; g < groups->GetCount(); ++g) {
        const TgrupaRupa& group = *groups->GetGrupa(g);
        if (group.Plane() != face)
            continue;
        // The two holes of a saw group are the ends of a cut, so they become one line and no
        // circles.
        if (group.Raspored() && group.Raspored()->Tip == rtPila) {
            WriteSawLine(group);
            continue;
        }
        for (int h = 0; h < group.GetCount(); ++h)
            WriteHole(face, *group.GetRupa(h));
    }
}

void TDxfBoard::WriteSawLine(const TgrupaRupa& group)
{
    if (group.GetCount() < 2)
        return;
    const auto& saw = static_cast<const TrasporedPila&>(*group.Raspored());
    Vec3f start{group.GetRupa(0)->Fx, group.GetRupa(0)->Fy, 0};
    Vec3f end{group.GetRupa(1)->Fx, group.GetRupa(1)->Fy, 0};
    // Works in board coordinates; Offset is added only when the vertices are written.
    ShortenSawCut(start, end, saw);
    const std::string layer = FillLayerName(Tacad.Vsaw, {{"%DIAMETER%", G5(saw.GetByIndex(4))},
                                                         {"%DEPTH%", G5(saw.GetByIndex(5))},
                                                         {"%COMP%", std::to_string(saw.Strana())},
                                                         {"%SIDE%", std::to_string(group.Plane())}});
    TDxfPolyline& line = Fdxf->Entities.NewPolyLine(layer);
    line.color = 2;
    line.NewVertex({start.x + Offset.x, start.y + Offset.y, 0});
    line.NewVertex({end.x + Offset.x, end.y + Offset.y, 0});
}

void TDxfBoard::WriteHole(int face, const TBrupa& hole)
{
    const float diameter = hole.GetFI(), depth = hole.GetZ(), r = diameter / 2;
    const bool mainFace = face <= 1;
    // Mirroring swaps the main faces in the layer name: face 0 gives side 0 unmirrored and 1
    // mirrored, face 1 the reverse. Edges keep their own number.
    const int side = !mainFace ? face : (face == 0) != IsMirorX ? 0 : 1;
    const std::string layer = FillLayerName(
        Tacad.HoleLayer(face),
        {{"%DIAMETER%", G5(diameter)}, {"%DEPTH%", G5(depth)}, {"%SIDE%", std::to_string(side)}});
    if (mainFace) {
        Fdxf->Entities.NewCircle({hole.Fx + Offset.x, hole.Fy + Offset.y, 0}, {0, 0, 1}, layer, 0, r);
        return;
    }
    // Edge holes are placed from 0, SizeX and SizeY without Offset, just as the outline is, so
    // they stay attached to it.
    const TSideHoleShape shape = SideHoleShape(face, hole.Fx, hole.Fy, r, depth, SizeX, SizeY);
    const float height = SideHoleHeight(face, hole.Fx, hole.Fy);
    const auto raised = [height](Vec3f p) { return Vec3f{p.x, p.y, height}; };
    // BocneRupe 0 draws the hole as a rectangle and 1 as its centre line; other values draw no
    // edge holes.
    if (Tacad.BocneRupe == 0) {
        TDxfPolyline& rectangle = Fdxf->Entities.NewPolyLine(layer);
        for (const Vec3f& corner : shape.rectangle)
            rectangle.NewVertex(raised(corner));
    } else if (Tacad.BocneRupe == 1) {
        Fdxf->Entities.NewLine(raised(shape.from), raised(shape.to), layer);
    }
}

void TDxfBoard::WriteCurveStart(const Vec3f& point, TBaseCurve& curve)
{
    std::string layer = Tacad.Routing;
    const TcncMillInfo& mill = curve.MillSettings();
    // The tool placeholders are filled only when the tool has a non-empty data block; otherwise
    // just %DEPTH% below is replaced.
    if (!mill.Tool.empty())
        if (const std::unique_ptr<StringList> data = GetToolData("T" + mill.Tool); data && !data->Empty())
            layer = FillLayerName(layer, {{"%TOOL%", data->Value("TOOLNAME")},
                                          {"%DIAMETER%", G5(getToolDiameter(curve))},
                                          {"%COMP%", std::to_string(int(mill.CncToolCompensation))}});
    // The layer takes its depth from the first point alone; later points at other depths stay on
    // the same polyline and layer.
    layer = FillLayerName(layer, {{"%DEPTH%", G6(point.z)}});
    Fpl = &Fdxf->Entities.NewPolyLine(layer);
    WriteCurvePoint(point, curve);
}

void TDxfBoard::WriteCurvePoint(const Vec3f& point, TBaseCurve&)
{
    // Needs the polyline opened by WriteCurveStart. The point's own depth is dropped, so all
    // vertices lie at Offset.z and the depth survives only in the layer name.
    Fpl->NewVertex({point.x + Offset.x, point.y + Offset.y, Offset.z});
}

} // namespace kastro
