/*
 * Writes a board directly as TPA text, adding each line to Data while the board is walked.
 * ClassNapravifile loads the settings and starts NapraviAlbatros, which hands RunTwoFaceText a
 * callback that writes the header and then the face blocks through WriteBoard. The settings have
 * to be loaded first, since Policy and the header are built from them. Holes and saw cuts are
 * stored with positive depths and are negated on their way into the text. The Felder variant
 * differs only in its settings section and its class entry.
 */
#include "cnc/writers/albatros.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/groupwalk.h"
#include "cnc/nclog.h"
#include "cnc/writers/albatroslines.h"
#include "foundation/inifile.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/basecurve.h"
#include "model/cncmillinfo.h"

#include <algorithm>
#include <cmath>

namespace kastro {

TBuselato::TBuselato(Tdaska& Ad, TCncMake* Acnc) : TGeneralCNC(Ad, Acnc)
{
    IniSection = "BUSELATO";
}

const TCnCClass& TBuselato::CncClass() const
{
    return kastro::CncClass("TBuselato");
}

void TBuselato::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    ReadCncSection(ini, IniSection,
                   {{"HEADER", FHeader, "TPA\\ALBATROS\\EDICAD\\01.00:78:r0w0"},
                    {"S8525", FRotacijaPile, "0"},
                    {"S8516", FAlatPile, "0"},
                    {"H_FIX_X", H_FIX_X, false},
                    {"TR_MIRRORX", TR_MIRRORX, false},
                    {"TR_MIRRORY", TR_MIRRORY, true}});
    TCncBaseKeys base;
    // Pass type k starts out as its own digit, so type 3 is written as "3".
    for (int k = 0; k < 10; ++k)
        base.PassType[k] = std::to_string(k);
    ReadCncBaseKeys(ini, IniSection, *this, base);
    TGeneralCNC::LoadIni();
}

void TBuselato::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    KeepName = aKeepName;
    SetFilename(afn);
    LoadIni();
    // The board and maker passed in are not used; the errors are logged against the writer's own
    // original board.
    LogBoardErrors(*OrgDaska(), NapraviAlbatros().Errors);
}

TTwoFacePolicy TBuselato::Policy() const
{
    TTwoFacePolicy policy;
    policy.Swap = H_FIX_X ? TTwoFacePolicy::swSawCutsAlongY : TTwoFacePolicy::swLengthAboveWidth;
    policy.TrMirrorX = TR_MIRRORX;
    policy.TrMirrorY = TR_MIRRORY;
    policy.WriteWhenNothing = true;
    policy.Naming = TTwoFacePolicy::nmPrefix;
    policy.KeptFirstGiven = true;
    return policy;
}

TTwoFaceResult TBuselato::NapraviAlbatros()
{
    return RunTwoFaceText(
        *this,
        [this](bool withCurves) {
            // edge heights of the second program are measured from the other face
            ObrniDebljinu = MainPlane == 1;
            // ObrniDebljinu is set before any face block because TransformHolePoint reads it for
            // every edge hole, and it is worked out again each time the callback runs.
            for (const std::string& line : TpaHeader(TpaDirectStyle(), FHeader, WorkPlanes, SizeX, SizeY, Debljina()))
                Data.Add(line);
            WriteBoard(withCurves);
        },
        Policy());
}

void TBuselato::WriteBoard(bool withCurves)
{
    for (int face = 0; face <= 5; ++face) {
        for (const std::string& line : TpaSideStart(face))
            Data.Add(line);
        // Build 0 writes curves only, 1 writes holes and saw cuts only, and 2 writes both.
        // Whatever the value, the start and end lines of all six blocks are written.
        if (face == 0 && withCurves && (Build == 0 || Build == 2))
            WriteCurves();
        if (Build == 1 || Build == 2)
            WriteFaceHoles(face);
        Data.Add(TpaSideEnd);
    }
}

void TBuselato::WriteFaceHoles(int face)
{
    // A face that is not among the work planes keeps its block, but an empty one.
    if (!WorkPlanes.test(std::size_t(face)))
        return;
    ForEachAllowedGroup(Daska(), TFaceSet().set(std::size_t(face)), [this](TgrupaRupa& group, int kind) {
        if (kind == rtPila)
            WriteSawGroup(group);
        else
            for (int h = 0; h < group.GetCount(); ++h)
                WriteHole(*group.GetRupa(h));
    });
}

void TBuselato::TransformHolePoint(int face, Vec3f& point, float x, float y, float z)
{
    // With a thickness of 18, an edge hole at height 5 is written at 5, or at 18 - 5 = 13 when
    // ObrniDebljinu is set. On faces 4 and 5 the hole's x is the height and its y runs along the
    // edge. The board's offset is added on the main faces only.
    const float t = float(Debljina());
    switch (face) {
    case 2:
    case 3: point = {x, ObrniDebljinu ? t - y : y, -z}; break;
    case 4:
    case 5: point = {y, ObrniDebljinu ? t - x : x, -z}; break;
    default: point = {Offset.x + x, Offset.y + y, -z}; break;
    }
}

void TBuselato::WriteHole(const TBrupa& hole)
{
    // The hole must belong to a group: the group gives the face and the pass type.
    const TgrupaRupa& group = *hole.Grupa();
    Vec3f p;
    TransformHolePoint(group.Plane(), p, hole.Fx, hole.Fy, hole.GetZ());
    Data.Add(TpaHole(TpaDirectStyle(), std::nullopt, p.x, p.y, p.z, hole.GetFI(), getTipProlaza(group)));
}

std::string TBuselato::ToolNameOf(const std::string& key, const std::string& fallback) const
{
    const std::unique_ptr<StringList> data = GetToolData("T" + key);
    return data && !data->Empty() ? data->Value("TOOLNAME") : fallback;
}

void TBuselato::WriteSawGroup(const TgrupaRupa& group)
{
    // The first two holes of the group are the ends of the cut, so a group with fewer writes
    // nothing.
    const auto* pila = dynamic_cast<const TrasporedPila*>(group.Raspored());
    if (!pila || group.GetCount() < 2)
        return;
    // The cut runs from hole 1 to hole 0, or the other way round with IsSWapXY. The direction
    // survives only in a milled cut, as the saw blocks below sort their ends.
    const TBrupa& first = *group.GetRupa(IsSWapXY ? 0 : 1);
    const TBrupa& second = *group.GetRupa(IsSWapXY ? 1 : 0);
    Vec3f a{Offset.x + first.Fx, Offset.y + first.Fy, 0}, b{Offset.x + second.Fx, Offset.y + second.Fy, 0};
    const double depth = pila->GetByIndex(5);
    const TTpaStyle& style = TpaDirectStyle();
    // A cut turned into milling returns before ShortenSawCut, so it keeps its full length.
    if (pila->fConvertToMiling != 0) {
        const std::string tool = std::to_string(pila->fMilingTool);
        Data.Add(TpaMillStart(style, a.x, a.y, -depth, pila->Strana(), ToolNameOf(tool, tool)));
        Data.Add(TpaMillPoint(style, b.x, b.y, -depth));
        return;
    }
    ShortenSawCut(a, b, *pila);
    TTpaSaw saw;
    saw.Depth = -depth;
    saw.Tool = FAlatPile;
    saw.Rotation = FRotacijaPile;
    // A cut from (500, 100) to (20, 100) becomes block #1050 with X 20, Y 100 and end 500. The
    // test has a tolerance because the ends are computed floats.
    if (std::fabs(a.y - b.y) < 0.0001f) {
        saw.Block = "#1050";
        saw.X = std::min(a.x, b.x);
        saw.Y = a.y;
        saw.EndKey = "#8517";
        saw.End = std::max(a.x, b.x);
    } else if (std::fabs(a.x - b.x) < 0.0001f) {
        saw.Block = "#1051";
        saw.X = a.x;
        saw.Y = std::min(a.y, b.y);
        saw.EndKey = "#8518";
        saw.End = std::max(a.y, b.y);
    } else {
        return; // a slanted cut has no TPA block
    }
    Data.Add(TpaSawLine(style, saw));
}

void TBuselato::WriteCurveStart(const Vec3f& point, TBaseCurve& curve)
{
    const TcncMillInfo& mill = curve.MillSettings();
    std::string tool = ToolNameOf(mill.Tool, mill.Tool);
    // ToolNameOf falls back to the curve's own tool text, which may be empty; the line then
    // carries tool "0".
    if (tool.empty())
        tool = "0";
    Data.Add(TpaMillStart(TpaDirectStyle(), point.x, point.y, -point.z, int(mill.CncToolCompensation), tool));
}

void TBuselato::WriteCurvePoint(const Vec3f& point, TBaseCurve&)
{
    Data.Add(TpaMillPoint(TpaDirectStyle(), point.x, point.y, -point.z));
}

TFelder::TFelder(Tdaska& Ad, TCncMake* Acnc) : TBuselato(Ad, Acnc)
{
    // The base constructor has already set "BUSELATO"; this later assignment is the one LoadIni
    // sees.
    IniSection = "FELDER";
}

const TCnCClass& TFelder::CncClass() const
{
    return kastro::CncClass("TFelder");
}

} // namespace kastro
