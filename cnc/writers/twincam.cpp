/*
 * Draws a board as DXF, with the settings that LoadIni puts into Tacad before Run. Run gives the
 * shared two-face routine two steps: EmitDrawing builds a fresh Fdxf with the outline and, as
 * Build selects, the curves, holes and saw cuts; SaveDrawing writes that drawing and releases it,
 * so it must follow an EmitDrawing. Mode2d is set by the entry point and decides whether a hole
 * becomes a circle in the plane of its face or a shape in the top view.
 */
#include "cnc/writers/twincam.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/dxfsave.h"
#include "foundation/inifile.h"
#include "foundation/pointhelpers.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/basecurve.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"
#include "model/tockesystem.h"

namespace kastro {
namespace {

TTwoFacePolicy TwinCamPolicy()
{
    TTwoFacePolicy policy;
    policy.Swap = TTwoFacePolicy::swLengthAboveWidth;
    policy.MirrorYAfterSwap = true;
    policy.DriverMirrors = true;
    policy.WriteWhenNothing = true;
    policy.Naming = TTwoFacePolicy::nmDName;
    return policy;
}

// The unit direction from a cut line to the side its kerf lies on: away from the
// origin, or, when the line passes through the origin, to the left of start -> end
// (there the line's own offset point is the point itself and the kerf would have no
// width).
Vec3f KerfSide(Vec3f start, Vec3f end)
{
    const Vec3f away = GetPointOffsets(end, start) - end;
    if (Length(away) > 0.0001f)
        return Normalized(away);
    // For a line from (0, 0) to (10, 0) u is (1, 0), so the side is (0, 1), a quarter turn to the
    // left.
    const Vec3f u = Normalized(end - start);
    return {-u.y, u.x, 0};
}

} // namespace

TTwinCam::TTwinCam(Tdaska& Ad, TCncMake* Acnc) : TCcnPredlozak(Ad, Acnc)
{
    IniSection = CncClass().getIniSection();
}

TTwinCam::~TTwinCam() = default;

const TCnCClass& TTwinCam::CncClass() const
{
    return kastro::CncClass("TTwinCam");
}

void TTwinCam::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    ReadLayerKeys(ini, IniSection, Tacad);
    ReadCncSection(ini, IniSection, {{"PROBOJ_EXTRA", Tacad.Proboj, 0}});
    ReadCncBaseKeys(ini, IniSection, *this);
    TCcnPredlozak::LoadIni();
}

void TTwinCam::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    SetFilename(afn);
    KeepName = aKeepName;
    Mode2d = false;
    LoadIni();
    LogBoardErrors(*OrgDaska(), Run().Errors);
}

void TTwinCam::Napravifile2D(Tdaska& board, TCncMake* driver, const std::string& fileName)
{
    // This entry works on a writer of its own and sets Mode2d before Run, because EmitDrawing
    // copies the flag into each new drawing.
    TTwinCam writer(board, driver);
    writer.Mode2d = true;
    writer.SetFilename(fileName);
    writer.LoadIni();
    LogBoardErrors(board, writer.Run().Errors);
}

TTwoFaceResult TTwinCam::Run()
{
    TWriterTwoFaceSteps steps(
        *this, [this](bool withCurves) { EmitDrawing(withCurves); },
        [this](const std::string& fileName, std::string& error) { return SaveDrawing(fileName, error); });
    return RunTwoFaces(*this, steps, TwinCamPolicy());
}

void TTwinCam::EmitDrawing(bool withCurves)
{
    Fdxf = std::make_unique<TdxfSave>(0);
    Fdxf->Mode2D = Mode2d;
    WriteOutline();
    // Build 0 draws the curves alone, 1 the holes and saw cuts, 2 both; the outline is there in
    // every case.
    if (withCurves && (Build == 0 || Build == 2))
        WriteCurves();
    if (Build == 1 || Build == 2)
        WriteHolesAndSaws();
}

bool TTwinCam::SaveDrawing(const std::string& fileName, std::string& error)
{
    const bool saved = Fdxf->SaveFile(fileName, &error);
    Fdxf.reset();
    return saved;
}

void TTwinCam::WriteOutline()
{
    const float t = float(Debljina());
    const Vec3f corners[] = {{0, 0, t}, {SizeX, 0, t}, {SizeX, SizeY, t}, {0, SizeY, t}};
    for (int k = 0; k < 4; ++k)
        Fdxf->Entities.NewLine(corners[k], corners[(k + 1) % 4], Tacad.Dimenzije).depth = t;
}

void TTwinCam::WriteCurves()
{
    TtockeSystem& curves = Daska().TockeIRupe();
    for (int k = 0; k < curves.CurveCount(); ++k) {
        TBaseCurve* curve = k == 0 ? curves.GetRubne() : curves.GetRupa(k - 1);
        if (!curve || !curve->DoCNC())
            continue;
        const TAffineVectorList path = GetVectorList(*curve);
        if (path.empty())
            continue;
        TDxfPolyline& line = Fdxf->Entities.NewPolyLine(Tacad.Routing + curve->MillSettings().Tool);
        for (const Vec3f& p : path)
            line.NewVertex(p);
    }
}

void TTwinCam::WriteHolesAndSaws()
{
    const TGrupaList* groups = FindListaRupa(Daska());
    if (!groups)
        return;
    for (int g = 0; g < groups->GetCount(); ++g) {
        const TgrupaRupa& group = *groups->GetGrupa(g);
        const int face = group.Plane();
        if (!WorkPlanes.test(std::size_t(face)))
            continue;
        // The holes of a saw group are the two ends of the cut and not drillings, so the group is
        // finished here and does not reach the loop below.
        if (group.Raspored() && group.Raspored()->Tip == rtPila) {
            WriteKerf(group);
            continue;
        }
        for (int h = 0; h < group.GetCount(); ++h) {
            if (Mode2d)
                WriteHole2D(face, *group.GetRupa(h));
            else
                WriteHole3D(face, *group.GetRupa(h));
        }
    }
}

void TTwinCam::WriteKerf(const TgrupaRupa& group)
{
    if (group.GetCount() < 2)
        return;
    const auto& saw = static_cast<const TrasporedPila&>(*group.Raspored());
    const float w = float(saw.GetByIndex(4));
    Vec3f p0{group.GetRupa(0)->Fx, group.GetRupa(0)->Fy, 0}, p1{group.GetRupa(1)->Fx, group.GetRupa(1)->Fy, 0};
    const Vec3f side = KerfSide(p0, p1);
    // With w = 4 the kerf spans -2 to 2 across the cut line for Strana 0, -4 to 0 for Strana 2 and
    // 0 to 4 otherwise, measured along side.
    const float shift = saw.Strana() == 0 ? -w / 2 : saw.Strana() == 2 ? -w : 0;
    p0 = p0 + side * shift;
    p1 = p1 + side * shift;
    TDxfPolyline& kerf = Fdxf->Entities.NewPolyLine(Tacad.Vsaw);
    kerf.color = 2;
    kerf.depth = float(saw.GetByIndex(5));
    for (const Vec3f& p : {p0, p1, p1 + side * w, p0 + side * w})
        kerf.NewVertex(p);
}

void TTwinCam::WriteHole3D(int face, const TBrupa& hole)
{
    const float x = hole.Fx, y = hole.Fy;
    struct TPlaced {
        const std::string& layer;
        Vec3f centre, extrusion;
    };
    // DXF gives a circle's centre in the axes that belong to its extrusion direction. For face 2,
    // direction (0, 1, 0), the local X axis runs along -X, local Y along Z and the third value
    // along Y; hence the negated x, and SizeY to put the circle on the far side.
    const TPlaced placed = [&]() -> TPlaced {
        switch (face) {
        case 2: return {Tacad.Hrear, {-x, -y, SizeY}, {0, 1, 0}};
        case 3: return {Tacad.Hfront, {x, -y, 0}, {0, -1, 0}};
        case 4: return {Tacad.HLeft, {-y, -x, 0}, {-1, 0, 0}};
        case 5: return {Tacad.Hright, {y, -x, SizeX}, {1, 0, 0}};
        default: return {Tacad.Vertical, {x, y, 0}, {0, 0, 1}};
        }
    }();
    Fdxf->Entities.NewCircle(placed.centre, placed.extrusion, placed.layer, hole.GetZ(), hole.GetFI() / 2);
}

void TTwinCam::WriteHole2D(int face, const TBrupa& hole)
{
    const float r = hole.GetFI() / 2, d = hole.GetZ();
    if (face <= 1) {
        // Only a depth exactly equal to the thickness counts as a through hole: with Proboj 2 on
        // an 18 mm board, 18 becomes 20, while 17.9 stays as it is.
        const float through = d == float(Debljina()) ? Tacad.Proboj : 0;
        Fdxf->Entities.NewCircle({hole.Fx, hole.Fy, 0}, {0, 0, 1}, Tacad.Vertical, d + through, r);
        return;
    }
    const TSideHoleShape shape = SideHoleShape(face, hole.Fx, hole.Fy, r, d, SizeX, SizeY);
    // The shape already shows the drilling depth in the top view, so the depth field of the entity
    // is free to carry the height of the hole.
    const float height = SideHoleHeight(face, hole.Fx, hole.Fy);
    const std::string& layer = Tacad.HoleLayer(face);
    // With a BocneRupe other than 0 or 1 the side holes are left out of the drawing.
    if (Tacad.BocneRupe == 0) {
        TDxfPolyline& rectangle = Fdxf->Entities.NewPolyLine(layer);
        rectangle.depth = height;
        for (const Vec3f& corner : shape.rectangle)
            rectangle.NewVertex(corner);
    } else if (Tacad.BocneRupe == 1) {
        Fdxf->Entities.NewLine(shape.from, shape.to, layer).depth = height;
    }
}

} // namespace kastro
