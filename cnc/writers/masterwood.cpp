/*
 * Builds a Masterwood TLF program as text, one or two per board, through the callback that
 * MakePrograms gives to RunTwoFaceText. EmitProgram writes the header straight to Data, lets
 * WriteBoard collect lines in entiti and workings, and then WriteBody copies both arrays out,
 * since the format wants the entities of all planes before the first work. fCurrentPlane chooses
 * the list that AddEntity and AddWork fill and the counter that Index reads. An entity takes its
 * index before its work is added, because AddWork moves the counter on. The ini settings must be
 * loaded before a run starts.
 */
#include "cnc/writers/masterwood.h"

#include "cnc/cncalatlist.h"
#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/cnctools.h"
#include "cnc/groupwalk.h"
#include "cnc/nclog.h"
#include "cnc/numberforms.h"
#include "foundation/inifile.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/raspored.h"
#include "joints/rasporedkinds.h"
#include "model/basecurve.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"

#include <algorithm>
#include <ctime>

namespace kastro {
namespace {

// Today as year, month and day without leading zeros.
std::string TodayText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The std::tm fields count years from 1900 and months from 0, hence the two additions.
    return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
           std::to_string(local.tm_mday);
}

// AddMilling passes the rotation speed through here as well as the feeds, so a change to this
// scaling or number form reaches all three values.
std::string Speed(double perMinute)
{
    return G5(MmToM(perMinute));
}

} // namespace

TMasterWood::TMasterWood(Tdaska& Ad, TCncMake* Acnc) : TToolSupport(Ad, Acnc) {}

const TCnCClass& TMasterWood::CncClass() const
{
    return kastro::CncClass("TMasterWood");
}

void TMasterWood::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    int sawStartOffset = -10;
    // IniSection must already be set, which the TMasterWoodTLF constructor does. The saw offset is
    // read into a local integer first because its member, FpocniPrije, is a float.
    ReadCncSection(ini, IniSection,
                   {{"HEADER", FHeader, "6 PROJECT MW310 WINDOWS"},
                    {"SAWSTARTOOFFSET", sawStartOffset, -10},
                    {"H_FIX_X", H_FIX_X, false},
                    {"TR_MIRRORX", TR_MIRRORX, false},
                    {"TR_MIRRORY", TR_MIRRORY, true},
                    {"ES", VELENTRATA, 2},
                    {"TASTATORE_DIST", TASTATORE_DIST, 0.0},
                    {"TOOLFILENAME", ToolFileName, ""}});
    FpocniPrije = float(sawStartOffset);
    TCncBaseKeys base;
    base.barpos = base.barSigns = base.barkodStol = base.stripTable = base.tables = base.saw = base.templates = false;
    // The pass types are handed over as the texts "0" to "9", each equal to its own position.
    for (int k = 0; k < 10; ++k)
        base.PassType[k] = std::to_string(k);
    ReadCncBaseKeys(ini, IniSection, *this, base);
    TToolSupport::LoadIni();
}

int TMasterWood::MasterWoodPlane(int face)
{
    // Face 5 gives plane 4, so planes 5 and 6 of the seven-place arrays are not reached from here.
    return face <= 1 ? 0 : face - 1;
}

TMasterWoodTLF::TMasterWoodTLF(Tdaska& Ad, TCncMake* Acnc) : TMasterWood(Ad, Acnc)
{
    IniSection = "MasterWood";
}

const TCnCClass& TMasterWoodTLF::CncClass() const
{
    return kastro::CncClass("TMasterWoodTLF");
}

void TMasterWoodTLF::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    // The board and maker arguments are ignored, as the object got its own when it was built. The
    // ini is loaded before MakePrograms because Policy and the header read values from it.
    KeepName = aKeepName;
    SetFilename(afn);
    LoadIni();
    LogBoardErrors(*OrgDaska(), MakePrograms().Errors);
}

TTwoFacePolicy TMasterWoodTLF::Policy() const
{
    TTwoFacePolicy policy;
    // With H_FIX_X set, the direction of the saw cuts decides whether the board is swapped;
    // otherwise its length against its width does.
    policy.Swap = H_FIX_X ? TTwoFacePolicy::swSawCutsAlongY : TTwoFacePolicy::swLengthAboveWidth;
    policy.SideCodeByShape = true;
    policy.TrMirrorX = TR_MIRRORX;
    policy.TrMirrorY = TR_MIRRORY;
    policy.WriteWhenNothing = true;
    policy.Naming = TTwoFacePolicy::nmPrefix;
    return policy;
}

TTwoFaceResult TMasterWoodTLF::MakePrograms()
{
    return RunTwoFaceText(*this, [this](bool withCurves) { EmitProgram(withCurves); }, Policy());
}

void TMasterWoodTLF::EmitProgram(bool withCurves)
{
    // edge holes of the second program are measured from the other face
    ObrniDebljinu = MainPlane == 1;
    // The same object can emit two programs in one run, so the planes are emptied each time;
    // without this the second program would repeat the entities and works of the first.
    ClearPlanes();
    WriteHeader();
    WriteBoard(withCurves);
    WriteBody();
}

void TMasterWoodTLF::ClearPlanes()
{
    for (auto& list : entiti)
        list.clear();
    for (auto& list : workings)
        list.clear();
    // The counters go back to zero together with the lists, so that an index again matches the
    // entity's place in its plane.
    fEntitiCount.fill(0);
}

void TMasterWoodTLF::WriteHeader()
{
    const std::string today = TodayText();
    const std::string zero = " 0.00000000000000E+0000";
    // A name and its value take separate lines, so an empty string here is an empty value and must
    // keep its line; dropping one would put the next name where a value is due.
    for (const std::string& line : std::initializer_list<std::string>{
             "TARGET", FHeader, "PARGEN", "LIMMINX", "0", "LIMMINY", "0", "LIMMAXX", G6(SizeX), "LIMMAXY", G6(SizeY),
             "RAGGIORACCORDO", "10", "CURLAYER", "1", "LAYER", "1", "CAD", "1", "\\LAYER", "LAYER", "2", "CAM", "1",
             "\\LAYER", "NUMPROG", "1", "DESCR", "", "NUMTABUTE", "1", "NUMTABVENT", "1", "LUNG", G6(SizeX), "LARG",
             G6(SizeY), "ALT", G6(Debljina()), "AUTORE", "Kastro 4", "DATACREAZ", today, "DATAMOD", today,
             "ORDINECOMP", "0|1|2|3|4|5|6|", "ORIGLUNG", "-1.00000000000000E+0000", "ORIGLARG",
             "-1.00000000000000E+0000", "ORIGALT", "-1.00000000000000E+0000", "FLAGOTTFORI", "1", "FLAGOTTLAV", "1",
             "DEFAULT_ALT_CUFFIA", "0", "OFFSET_DIMA_X", zero, "OFFSET_DIMA_Y", zero, "OFFSET_DIMA_Z", zero,
             "QUOTA_X_BREAK", " 3.39788000000000E+0003", "TOLL_BREAK", zero, "QPARK_U1", "", "QPARK_U2", "",
             "QCARIC_U1", "", "QCARIC_U2", "", "QCARIC_V", "", "BATT_AUX", "1", "MOT_OTTIM", "", "VEL_ROT", "0",
             "PRG_BLOCCO", "", "PRG_SBLOCCO", "", "PLATEAU", ""})
        Data.Add(line);
    // The default distance of 0 leaves out the whole block, names included.
    if (TASTATORE_DIST > 0)
        for (const std::string& line : {std::string("ENABLED_TASTATORE_DIST"), std::string("TASTATORE_DIST"),
                                        Exponent15(TASTATORE_DIST), std::string("TIPO_PARCHEGGIO"), std::string("2"),
                                        std::string("PRIMA_RIGA_ISO"), std::string()})
            Data.Add(line);
    Data.Add("\\PARGEN");
}

void TMasterWoodTLF::WriteBody()
{
    const auto section = [this](const char* name, const TplaneStrings& planes) {
        Data.Add(name);
        // Each plane gets its heading even when it has no lines, so both sections list PLANE 0 to
        // PLANE 6.
        for (std::size_t p = 0; p < planes.size(); ++p) {
            Data.Add("PLANE " + std::to_string(p));
            for (const std::string& line : planes[p])
                Data.Add(line);
        }
        Data.Add(std::string("\\") + name);
    };
    section("ENTITIES", entiti);
    section("WORKS", workings);
    Data.Add("EOF");
}

void TMasterWoodTLF::WriteBoard(bool withCurves)
{
    for (int face = 0; face <= 5; ++face) {
        // The plane is set before anything is written for the face, because entities, works and
        // indexes go by it. Faces 0 and 1 both map to plane 0, so the works of face 1 continue the
        // numbering of face 0.
        fCurrentPlane = MasterWoodPlane(face);
        // Build 0 writes curves alone, 1 the hole groups alone and 2 both. Curves are tied to face
        // 0, so they are written once per program and land in plane 0.
        if (face == 0 && withCurves && (Build == 0 || Build == 2))
            WriteCurves();
        if (Build == 1 || Build == 2)
            WriteFaceHoles(face);
    }
}

void TMasterWoodTLF::WriteFaceHoles(int face)
{
    if (!WorkPlanes.test(std::size_t(face)))
        return;
    // Saw and pocket groups are handled as a whole, because their holes are points of one shape;
    // in the other kinds each hole becomes a drilling of its own.
    ForEachAllowedGroup(Daska(), TFaceSet().set(std::size_t(face)), [this, face](TgrupaRupa& group, int kind) {
        if (kind == rtPila)
            AddSawGroup(group);
        else if (kind == rtPocket)
            AddPocket(group);
        else
            for (int h = 0; h < group.GetCount(); ++h)
                AddHole(face, group, *group.GetRupa(h));
    });
}

std::string TMasterWoodTLF::Flagged(double v, char flag)
{
    return Decimals2(v) + " " + flag;
}

std::string TMasterWoodTLF::Index() const
{
    return std::to_string(fEntitiCount[std::size_t(fCurrentPlane)]);
}

void TMasterWoodTLF::AddEntity(std::initializer_list<std::string> lines)
{
    auto& list = entiti[std::size_t(fCurrentPlane)];
    list.insert(list.end(), lines);
}

void TMasterWoodTLF::AddWork(std::initializer_list<std::string> lines)
{
    auto& list = workings[std::size_t(fCurrentPlane)];
    list.insert(list.end(), lines);
    // The count moves with the work and not with the entity, because one entity can take several
    // AddEntity calls: a polyline adds its start, each vertex and its end separately.
    ++fEntitiCount[std::size_t(fCurrentPlane)];
}

void TMasterWoodTLF::Log(const std::string& text) const
{
    NcLog("Part: " + OrgDaska()->Naziv() + " " + text);
}

void TMasterWoodTLF::TransformHolePoint(int face, Vec3f& point, float x, float y, float)
{
    const float d = float(Debljina());
    // Edge points become a position along the edge and a height in the thickness. With thickness
    // 18, a hole on face 2 at y 5 gets height 5, or 13 when ObrniDebljinu is set; face 3 gives 13
    // and 5. Faces 4 and 5 run along the board's y, so the coordinates change places, and face 5
    // counts from the far end: with SizeY 600, y 100 becomes 500. Offset is added only for the
    // flat faces.
    switch (face) {
    case 2: point = {x, ObrniDebljinu ? d - y : y, 0}; break;
    case 3: point = {x, ObrniDebljinu ? y : d - y, 0}; break;
    case 4: point = {y, ObrniDebljinu ? d - x : x, 0}; break;
    case 5: point = {SizeY - y, ObrniDebljinu ? d - x : x, 0}; break;
    default: point = {x + Offset.x, y + Offset.y, 0}; break;
    }
}

void TMasterWoodTLF::AddHole(int face, const TgrupaRupa& group, const TBrupa& hole)
{
    Vec3f p;
    TransformHolePoint(face, p, hole.Fx, hole.Fy, 0);
    const std::string index = Index();
    const double diameter = hole.GetFI();
    // The F flag goes by the face alone: X on face 5 and Y on face 3. It stays the same when
    // ObrniDebljinu turns the height round.
    AddEntity({"CIR", "INDEX", index, "LINKS", "1", "L", "2", "DIAM_UT", "0", "X", Flagged(p.x, face == 5 ? 'F' : 'I'),
               "Y", Flagged(p.y, face == 3 ? 'F' : 'I'), "R", Decimals2(diameter / 2), "\\CIR"});
    // The drawing takes the hole's own coordinates without Offset, and edge holes are not drawn.
    if (face <= 1)
        DrawCircle(hole.Fx, hole.Fy, float(diameter));
    AddWork({"FOR_SING", "ENT", index, "ENTORIG", index, "DESCRIZIONE", "", "NUMUTENSILE", "0", "VELROTAZIONE", "0",
             "VELENTRATA", std::to_string(VELENTRATA), "PROFLAVORAZIONE", Decimals2(hole.GetZ()), "ANGTILTING", "90",
             "ANGINDEX", "0", "ORDER", "0", "SEQUENZA", "0", "SPESS", Decimals2(Debljina()), "ALT_CUFFIA", "0",
             "VELLAVORAZIONE", "0", "DIAMETRO", Decimals2(diameter), "OFFSET", "0", "RALLFORO", "1", "TIPOPUNTA",
             getTipProlaza(group), "\\FOR_SING"});
}

void TMasterWoodTLF::WriteCurve(TBaseCurve& curve, const TAffineVectorList*)
{
    if (!curve.DoCNC())
        return;
    // The path is worked out from the curve, not from the vector list passed in. The z of its last
    // point becomes the milling depth, and the null tool makes AddMilling look up the curve's tool
    // by name.
    const TAffineVectorList path = GetVectorList(curve);
    if (path.empty())
        return;
    AddPath(path, curve, nullptr, path.back().z);
}

void TMasterWoodTLF::AddPath(const TAffineVectorList& path, const TBaseCurve& curve, const TAbstractCncTool* tool,
                             double depth)
{
    // The first point opens the polyline and the others become vertices, so the path must not be
    // empty. The entity stays open until AddMilling closes it, and nothing else may be added to
    // the plane in between.
    StartPolyline(path.front());
    for (std::size_t i = 1; i < path.size(); ++i)
        AddVertex(path[i]);
    AddMilling(path.front(), curve, tool, "1", depth);
}

void TMasterWoodTLF::WriteCurveStart(const Vec3f& point, TBaseCurve&)
{
    StartPolyline(point);
}

void TMasterWoodTLF::StartPolyline(const Vec3f& point)
{
    // Offset is added here and in AddVertex, so callers pass points without it. The POL block is
    // left open for AddMilling or AddPocketWork to close.
    AddEntity({"POL", "INDEX", Index(), "LINKS", "1", "L", "2", "DIAM_UT", "0", "X", Flagged(point.x + Offset.x), "Y",
               Flagged(point.y + Offset.y), "Z", "0 0"});
}

void TMasterWoodTLF::AddVertex(const Vec3f& point)
{
    AddEntity({"V", "X", Flagged(point.x + Offset.x), "Y", Flagged(point.y + Offset.y), "Z", "0 0", "B", "0",
               "PARTDEF", "0", "S", "0", "\\V"});
}

void TMasterWoodTLF::AddMilling(const Vec3f& start, const TBaseCurve& curve, const TAbstractCncTool* tool,
                                const std::string& lift, double depth)
{
    AddEntity({"C", "0", "P0DEF", "0", "\\POL"});
    const TcncMillInfo& mill = curve.MillSettings();
    // A tool given by the caller wins over the one named in the curve's settings. If neither is
    // found, the work is still written, with tool 0 and the fixed speeds below, and the missing
    // name goes to the log.
    if (!tool)
        tool = GetToolTable().getAlatPoImenu(mill.Tool);
    std::string toolText = "0", rotation = "22", entry = std::to_string(VELENTRATA), speed = "15";
    if (tool) {
        toolText = tool->Name();
        rotation = Speed(tool->RotationSpeed());
        entry = Speed(tool->DesSpeed());
        speed = Speed(tool->WorkSpeed());
    } else {
        Log("Missing Mill tool " + mill.Tool);
    }
    const std::string index = Index();
    // The starting point repeats the first point of the polyline, with the same Offset, so the two
    // must be changed together.
    AddWork({"FRES", "ENT", index, "ENTORIG", index, "DESCRIZIONE", curve.Name(), "NUMUTENSILE", toolText,
             "VELROTAZIONE", rotation, "VELENTRATA", entry, "PROFLAVORAZIONE", Decimals2(depth), "ANGTILTING", "90",
             "ANGINDEX", "0", "ORDER", "0", "SEQUENZA", "0", "SPESS", Decimals2(Debljina()), "ALT_CUFFIA", lift,
             "VELFRESATURA", speed, "PUNTOPARTENZAX", Flagged(start.x + Offset.x), "PUNTOPARTENZAY",
             Flagged(start.y + Offset.y), "NONGENERAQ", "VERSOPERC", "0", "RACCORDO", "0", "COMPENSAZ",
             std::to_string(int(mill.CncToolCompensation)), "RAGGIOCOMP", "0", "PROFPASSATA", "0", "SORMONTO", "0",
             "PROFINIZ", "0", "OUTPUT_COMPIL", "0", "ANG_DEFL", "0", "ISO", "", "PROFILO_UTE", "0", "STANDARD",
             "PROF_PASS_OTT", "\\FRES"});
}

void TMasterWoodTLF::AddSawGroup(TgrupaRupa& group)
{
    // The cast holds because WriteFaceHoles sends only groups of kind rtPila here.
    auto& layout = static_cast<TrasporedPila&>(*group.Raspored());
    // The first two holes of the group are the two ends of the cut, so a group with fewer gives no
    // cut.
    if (group.GetCount() < 2)
        return;
    Vec3f start{group.GetRupa(0)->Fx, group.GetRupa(0)->Fy, 0};
    Vec3f end{group.GetRupa(1)->Fx, group.GetRupa(1)->Fy, 0};
    const int face = group.Plane();
    // This test comes before the conversion to milling, so a layout with both settings is treated
    // as a lamello.
    if (layout.fLamello) {
        if (const TAbstractCncTool* tool = GetToolTable().getPoBrojuAlata(layout.fMilingTool))
            AddLamello(face, start, end, layout, *tool);
        return;
    }
    if (layout.fConvertToMiling != 0) {
        if (face == 4 || face == 5) {
            std::swap(start.x, start.y);
            std::swap(end.x, end.y);
        }
        TAbstractCncTool* tool = nullptr;
        const TAffineVectorList passes = DOKompenzacijaPile(start, end, tool, layout);
        // The tool starts as null and is handed to DOKompenzacijaPile, so a null here means that
        // no tool was found; the cut is then logged and left out.
        if (!tool) {
            Log("Missing Tool Saw-->Mill: " + std::to_string(layout.fMilingTool));
            return;
        }
        const std::unique_ptr<TBaseCurve> curve = SawToMillCurve(start, end, layout);
        TAffineVectorList path = GetVectorList(*curve);
        // The extra passes are joined to the same path, so the converted cut stays one polyline
        // with one milling work, unlike the saw below, which adds an entity and a work for each
        // pass.
        AppendBackAndForthPasses(path, start, end, passes);
        AddPath(path, *curve, tool, layout.GetByIndex(5));
        return;
    }
    TAbstractCncTool* tool = nullptr;
    const TAffineVectorList passes = DOKompenzacijaPile(start, end, tool, layout);
    if (!tool) {
        Log("Missing Tool Saw");
        return;
    }
    // AddSawCut writes its points as they come, so Offset is added here, once, before the passes
    // are stepped.
    start = start + Offset;
    end = end + Offset;
    AddSawCut(start, end, layout, *tool);
    // Each move counts from the cut before it, not from the first one: two moves of 3 in y from a
    // cut at 100 give cuts at 103 and 106.
    for (const Vec3f& move : passes) {
        start = start + move;
        end = end + move;
        AddSawCut(start, end, layout, *tool);
    }
}

void TMasterWoodTLF::AddSawCut(Vec3f start, Vec3f end, const TrasporedPila& layout, TAbstractCncTool& tool)
{
    const std::string index = Index();
    std::vector<std::string> coordinates;
    std::string mode;
    // A cut along x gets mode 1 and one along y mode 2, with the smaller coordinate first
    // whichever way the cut was given: from x 500 to 100 gives X1 100 and X2 500. Ends that
    // coincide count as mode 1, since y is compared first.
    if (std::abs(start.y - end.y) < 0.0001f) {
        coordinates = {"X1", Flagged(std::min(start.x, end.x)), "Y1", Flagged(start.y),
                       "X2", Flagged(std::max(start.x, end.x)), "Y2", Flagged(start.y)};
        mode = "1";
    } else if (std::abs(start.x - end.x) < 0.0001f) {
        coordinates = {"X1", Flagged(start.x), "Y1", Flagged(std::min(start.y, end.y)),
                       "X2", Flagged(start.x), "Y2", Flagged(std::max(start.y, end.y))};
        mode = "2";
    }
    // The coordinates are chosen at run time, so the LIN block is put together in three steps; its
    // lines must stay next to each other in the plane's list.
    auto& entities = entiti[std::size_t(fCurrentPlane)];
    for (const char* line : {"LIN", "INDEX", index.c_str(), "LINKS", "1", "L", "2", "DIAM_UT", "0"})
        entities.emplace_back(line);
    entities.insert(entities.end(), coordinates.begin(), coordinates.end());
    AddEntity({"LUNG", "0", "ANG", "0", "\\LIN"});
    // Offset was added by AddSawGroup and is taken off again, so that the drawing uses board
    // coordinates like the other shapes.
    if (!mode.empty())
        DrawLine(start.x - Offset.x, start.y - Offset.y, end.x - Offset.x, end.y - Offset.y);
    // A tool that is not a saw has no blade thickness to give, and 0 is written for it.
    const TCncToolSaw* saw = tool.AsSaw();
    AddWork({"TAGLIO", "ENT", index, "ENTORIG", index, "DESCRIZIONE", "", "NUMUTENSILE", tool.Name(), "VELROTAZIONE",
             "0", "VELENTRATA", Speed(tool.DesSpeed()), "PROFLAVORAZIONE", Decimals2(layout.GetByIndex(5)),
             "ANGTILTING", "90", "ANGINDEX", "0", "ORDER", "0", "SEQUENZA", "0", "SPESS", Decimals2(Debljina()),
             "ALT_CUFFIA", "0", "VELLAVORAZIONE", Speed(tool.WorkSpeed()), "SPESSORE",
             Decimals2(saw ? saw->Thickness() : 0), "MODO", mode, "", "ANG_LAMA", "0", "CORREZ_ANG_XY", "0",
             "CORREZ_ANG_XZ", "0", "DISCORD", "0", "ENABLED_ANG_LAMA", "1", "\\TAGLIO"});
}

void TMasterWoodTLF::AddLamello(int face, Vec3f start, Vec3f end, TrasporedPila& layout, const TAbstractCncTool& tool)
{
    if (face < 2 || face > 5) {
        // a slot off the edges has no direction to mill along
        Log("Lamello on face " + std::to_string(face) + " left out: it has no edge direction");
        return;
    }
    const float t = float(layout.GetByIndex(5));
    const double diameter = tool.DIAMeter();
    // the saw lead: where the blade leaves the board at the slot's depth
    float s = layout.Mode() == 1 && diameter != 0 ? BladeRunOut(diameter / 2, t) : 0;
    float q = 0;
    Vec3f normal{};
    // The slot is milled from above, so its height in the edge moves to q, which becomes the
    // milling depth, and the freed coordinate takes the line of the slot's bottom. With SizeY 600
    // and a slot 10 deep, face 2 gives y 590. The normal points out of the board.
    switch (face) {
    case 2:
        q = start.y;
        start.y = end.y = SizeY - t;
        normal = {0, 1, 0};
        break;
    case 3:
        q = start.y;
        start.y = end.y = t;
        normal = {0, -1, 0};
        break;
    case 4:
        q = start.x;
        start.x = end.x = t;
        normal = {-1, 0, 0};
        break;
    default:
        q = start.x;
        start.x = end.x = SizeX - t;
        normal = {1, 0, 0};
        break;
    }
    // The lead moves both ends along the edge in the direction of travel. With a lead of 20, a
    // slot from 100 to 300 becomes 120 to 320, and one from 300 to 100 becomes 280 to 80.
    if (face == 2 || face == 3) {
        if (start.x > end.x)
            s = -s;
        start.x += s;
        end.x += s;
    } else {
        if (start.y > end.y)
            s = -s;
        start.y += s;
        end.y += s;
    }
    const std::unique_ptr<TBaseCurve> curve = SawToMillCurve(start, end, layout);
    TAffineVectorList path = GetVectorList(*curve);
    // The added first and last points lie outside the slot line by the safe distance, so the tool
    // enters and leaves along the normal instead of travelling along the edge at full depth.
    const Vec3f safe = normal * float(layout.fSafeLameloDistance);
    path.insert(path.begin(), start + safe);
    path.push_back(end + safe);
    // The path so far describes the tool's rim, and moving it out by the radius gives the centre.
    // For the slot bottom at y 590 and a tool of diameter 100, the centre runs at 640 and the rim
    // reaches 590.
    for (Vec3f& v : path)
        v = v + normal * float(diameter / 2);
    // The path holds board x and y, so it belongs to plane 0 although the slot is on an edge. The
    // old plane must come back afterwards, or the remaining groups of this face would be written
    // to plane 0 too.
    const int plane = fCurrentPlane;
    fCurrentPlane = 0;
    AddPath(path, *curve, &tool, q);
    fCurrentPlane = plane;
}

void TMasterWoodTLF::AddPocket(TgrupaRupa& group)
{
    TAffineVectorList outline = CalcPocketVectors(group);
    if (outline.empty())
        return;
    StartPolyline(outline.front());
    for (std::size_t i = 1; i < outline.size(); ++i)
        AddVertex(outline[i]);
    AddPocketWork(outline, group);
    // The first point is repeated only after the program lines are written: the drawing needs it
    // to close the outline, while in the polyline it would be an extra vertex.
    outline.push_back(outline.front());
    DrawVlist(outline);
}

void TMasterWoodTLF::AddPocketWork(const TAffineVectorList& outline, const TgrupaRupa& group)
{
    // This ends the polyline that AddPocket opened, so it must come before the work is added.
    AddEntity({"C", "0", "P0DEF", "0", "\\POL"});
    const auto& layout = static_cast<const TrasporedPocket&>(*group.Raspored());
    std::string toolText = "0";
    // The tool is found by number, not by name as for curves. A missing one is logged, and the
    // pocket is still written with tool 0.
    if (const TAbstractCncTool* tool = GetToolTable().getPoBrojuAlata(layout.fMilingTool))
        toolText = tool->Name();
    else
        Log("Missing Pocket tool " + std::to_string(layout.fMilingTool));
    // The work describes the pocket by two opposite corners of its bounding box, whatever the
    // order of the outline points: corners from (10, 20) to (110, 70) give V1 10, 20 and V2 110,
    // 70. Starting from the first point requires an outline that is not empty, which AddPocket
    // checks.
    Vec3f low = outline.front(), high = outline.front();
    for (const Vec3f& v : outline) {
        low = {std::min(low.x, v.x), std::min(low.y, v.y), 0};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), 0};
    }
    const std::string r = Decimals2(layout.GetNum(TrasporedPocket::fCornerrad));
    const std::string index = Index();
    // The depth is taken from the first hole of the group, and the one corner radius of the layout
    // serves for R1 to R4.
    AddWork({"SVUOTAMENTO", "ENT", index, "ENTORIG", index, "DESCRIZIONE", "pocket", "NUMUTENSILE", toolText,
             "VELROTAZIONE", "22", "VELENTRATA", std::to_string(VELENTRATA), "PROFLAVORAZIONE",
             Decimals2(group.GetRupa(0)->GetZ()), "ANGTILTING", "90", "ANGINDEX", "0", "ORDER", "0", "SEQUENZA", "0",
             "SPESS", Decimals2(Debljina()), "ALT_CUFFIA", "0", "VELLAVORAZIONE",
             Decimals2(layout.GetNum(TrasporedPocket::fFeed)), "PROFPASSATA",
             Decimals2(layout.GetNum(TrasporedPocket::fStepDepth)), "PROF_PASS_OTT", "TIPOSVUOT", "0", "", "V1_X",
             Flagged(low.x + Offset.x), "V1_Y", Flagged(low.y + Offset.y), "V2_X", Flagged(high.x + Offset.x), "V2_Y",
             Flagged(high.y + Offset.y), "R1", r, "R2", r, "R3", r, "R4", r, "D1", "0", "D2", "0", "ANG", "0",
             "ANG_DEFL", "0", "\\SVUOTAMENTO"});
}

} // namespace kastro
