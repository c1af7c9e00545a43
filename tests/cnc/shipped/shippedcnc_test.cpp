// "Spremi CNC" over a kitchen of the shipped library, as a new user makes it, read
// back by outside readers: the shipped set-up's ISO programs by the npm G-code
// readers and run on a three-axis router of our own on top of them (every hole of a
// board's faces in its program; the tool lifted to the safe height before it moves,
// a feed before every cut, the spindle on, every cut inside the board and no deeper,
// the program ended; edge holes and grooves named for another machine, whatever the
// face switches say), the DXF drawings by ezdxf's strict loading with every layer
// named, and with the full header every edge hole on its edge. A board turned in the
// CNC preview is drawn and written turned. The shipped joints groove every side for
// its back panel along its height and bore the hinge side for the hinges' plates, and a
// pair of fronts added in the editor is hung as the library's doors are.

#include "shipped/shippedprogram.h"

#include "cnc/cncimagecreator.h"
#include "cnc/cncrun.h"
#include "cnc/dxfreader.h"
#include "cnc/gcodereader.h"
#include "cnc/routerstate.h"
#include "cnc/ui/cncpreview.h"
#include "construction/carcass/fronts.h"
#include "costing/hardwaretakeoff.h"
#include "foundation/undo.h"
#include "catalogues/potrosnidata.h"
#include "editor/frontcommands.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/selection.h"
#include "shell/ui/cncpreviewcommand.h"
#include "shell/ui/cncruncommand.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"
#include "support/drillrow.h"
#include "support/screenshot.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>

namespace kastro::shipped {
namespace {

// A hole as the model has it: its face, diameter, depth and place in board space
// (for an edge: its position along the edge and its height in the thickness).
struct ModelHole {
    int face;
    float diameter, depth;
    bool through;
    float x, y;
};

std::vector<ModelHole> ModelHoles(Tdaska& board)
{
    std::vector<ModelHole> holes;
    TGrupaList* groups = FindListaRupa(board);
    for (int g = 0; groups && g < groups->GetCount(); ++g) {
        TgrupaRupa& group = *groups->GetGrupa(g);
        if (group.Raspored() && group.Raspored()->Tip == rtPila)
            continue;
        for (int h = 0; h < group.GetCount(); ++h) {
            TBrupa& hole = *group.GetRupa(h);
            if (!(hole.GetFI() > 0) || !(hole.GetZ() > 0))
                continue;
            const float x = group.GetByIndex(0) + hole.Fx, y = group.GetByIndex(1) + hole.Fy;
            // faces 4 and 5 hold the height in x and the position in y
            const bool heightInX = group.Plane() == 4 || group.Plane() == 5;
            holes.push_back({group.Plane(), hole.GetFI(), hole.GetZ(), hole.fProbojna, heightInX ? y : x,
                             heightInX ? x : y});
        }
    }
    return holes;
}

// The tool number each "RTF" block of the shipped tool folder changes to, by diameter.
std::map<int, float> DiameterOfTool(const fs::path& toolFolder)
{
    std::map<int, float> diameters;
    for (const auto& entry : fs::directory_iterator(toolFolder)) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("RTF", 0) != 0)
            continue;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::smatch tool;
        if (std::regex_search(text, tool, std::regex(R"(\bT(\d+)\s+M6)")))
            diameters[std::stoi(tool[1])] = std::stof(name.substr(3));
    }
    return diameters;
}

struct FileHole {
    float diameter, x, y, depth;
};

// A board's face holes in the model equal the file's: same count and diameters, and
// one placement of the board on the table (turned or not, each axis mirrored or not)
// puts every hole of the model on a hole of the file within 0.01 mm.
bool SameHoles(std::vector<ModelHole> model, const std::vector<FileHole>& file, float width, float height)
{
    std::erase_if(model, [](const ModelHole& h) { return h.face > 1; });
    if (model.size() != file.size())
        return false;
    if (model.empty())
        return true;
    for (int turn = 0; turn < 2; ++turn)
        for (int sx : {1, -1})
            for (int sy : {1, -1}) {
                const float spanX = turn ? height : width, spanY = turn ? width : height;
                const auto place = [&](const ModelHole& h, float cx, float cy) {
                    const float x = turn ? h.y : h.x, y = turn ? h.x : h.y;
                    return std::pair<float, float>{sx * x + cx, sy * y + cy};
                };
                // a mirror's shift is the one that brings the two sets' centres together
                double mx = 0, my = 0, fx = 0, fy = 0;
                for (std::size_t k = 0; k < model.size(); ++k) {
                    const auto [x, y] = place(model[k], 0, 0);
                    mx += x;
                    my += y;
                    fx += file[k].x;
                    fy += file[k].y;
                }
                const float cx = float((fx - mx) / double(model.size())), cy = float((fy - my) / double(model.size()));
                const bool shiftFits = (sx == 1 ? std::fabs(cx) < 0.01f : cx > -0.01f && cx < spanX + 20) &&
                                       (sy == 1 ? std::fabs(cy) < 0.01f : cy > -0.01f && cy < spanY + 20);
                if (!shiftFits)
                    continue;
                std::vector<bool> used(file.size());
                bool all = true;
                for (const ModelHole& h : model) {
                    const auto [x, y] = place(h, cx, cy);
                    bool found = false;
                    for (std::size_t f = 0; f < file.size() && !found; ++f)
                        if (!used[f] && std::fabs(file[f].diameter - h.diameter) < 0.01f &&
                            std::fabs(file[f].x - x) <= 0.01f && std::fabs(file[f].y - y) <= 0.01f)
                            used[f] = found = true;
                    all = all && found;
                }
                if (all)
                    return true;
            }
    return false;
}

std::string FileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The set-up's text with each key's one-character value changed.
std::string WithKeys(std::string setup, std::initializer_list<std::pair<std::string, char>> keys)
{
    for (const auto& [key, value] : keys) {
        const std::size_t at = setup.find("\n" + key + "=");
        EXPECT_NE(at, std::string::npos) << key;
        if (at != std::string::npos)
            setup[at + key.size() + 2] = value;
    }
    return setup;
}

// How high the set-up's retract lifts above the board's top (Z 0 at the top).
double SafeHeight(const std::string& setup)
{
    std::smatch m;
    EXPECT_TRUE(std::regex_search(setup, m, std::regex(R"(\nZSTROJA=1\r)")));
    EXPECT_TRUE(std::regex_search(setup, m, std::regex(R"(\nSAFEZ=(-?[\d.]+)\r)")));
    return m.empty() ? 0 : -std::stod(m[1]);
}

std::vector<std::string> TextLines(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The board on the shipped machine's table as the router sees it: turned when it is
// longer across, through holes allowed to reach the spoil board.
RouterTable TableOf(Tdaska& board, double safeZ)
{
    const std::vector<ModelHole> model = ModelHoles(board);
    const bool turned = board.GetCutLength() > board.GetCutWidth();
    return {safeZ, turned ? board.Visina() : board.Sirina(), turned ? board.Sirina() : board.Visina(),
            board.GetDebljina(), std::any_of(model.begin(), model.end(), [](const ModelHole& h) { return h.through; })};
}

class ShippedCnc : public ShippedProgram {
protected:
    void BuildKitchen()
    {
        Start();
        BuildLibraryKitchen();
    }

    // "Spremi CNC" with the machine and the set-up's text, into a folder of its own.
    TCncRunResult Run(const std::string& name, const std::string& setup = {})
    {
        if (!setup.empty())
            std::ofstream(folder / "System" / "CncSetup.ini", std::ios::binary) << setup;
        TCncRunSettings settings = DefaultCncRunSettings();
        settings.Folder = (folder / "out" / name).string();
        fs::create_directories(settings.Folder);
        return RunCnc(CurrentHolder->Elements(), settings);
    }

    // The boards the run machines, with the file each got (empty for none).
    std::vector<std::pair<Tdaska*, std::string>> RunBoards(const TCncRunResult& result, const std::string& ext)
    {
        std::vector<std::pair<Tdaska*, std::string>> boards;
        const std::vector<Tdaska*> all = CncRunBoards(CurrentHolder->Elements());
        for (std::size_t k = 0; k < all.size(); ++k) {
            if (!TCncImageCreator::CarriesMachining(*all[k]))
                continue;
            const std::string file = CncRunFileName(fs::path(result.Files.empty() ? "" : result.Files[0])
                                                        .parent_path()
                                                        .string(),
                                                    *all[k], int(k) + 1, ext);
            boards.emplace_back(all[k], fs::exists(file) ? file : std::string());
        }
        return boards;
    }

    // "Spremi CNC" read back: the holes each board's program drills (diameter from the
    // tool, place and depth from the G1 moves).
    std::map<Tdaska*, std::vector<FileHole>> Drilled(const std::string& name)
    {
        const TCncRunResult result = Run(name);
        EXPECT_FALSE(result.Failed);
        return DrilledBy(result);
    }
    std::map<Tdaska*, std::vector<FileHole>> DrilledBy(const TCncRunResult& result)
    {
        const std::map<int, float> diameterOf = DiameterOfTool(folder / "Tool");
        std::map<Tdaska*, std::vector<FileHole>> drilled;
        for (const auto& [board, file] : RunBoards(result, "NC"))
            if (!file.empty())
                for (const ReadMove& move : ReadWithGcodeToolpath(file))
                    if (move.motion == "G1" && diameterOf.count(move.tool))
                        drilled[board].push_back({diameterOf.at(move.tool), float(move.x), float(move.y), float(-move.z)});
        return drilled;
    }
};

TEST_F(ShippedCnc, TheShippedSetUpsProgramsHoldEveryHoleOfTheKitchenSafely)
{
    BuildKitchen();
    const std::string shippedSetUp = [&] {
        std::ifstream in(folder / "System" / "CncSetup.ini", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    const TCncRunResult result = Run("shipped");
    ASSERT_FALSE(result.Failed);
    ASSERT_FALSE(result.Files.empty());
    const std::map<int, float> diameterOf = DiameterOfTool(folder / "Tool");
    ASSERT_FALSE(diameterOf.empty());
    const std::regex word(R"(^(%|\([^()]*\)|([A-Z][-+]?\d+(\.\d+)?)( [A-Z][-+]?\d+(\.\d+)?)*)$)");
    // What the run names for another machine, by board name: the edge holes by face
    // (-1 for the saw cuts); and what the model has there.
    std::map<std::string, std::map<int, int>> named, leftInModel;
    for (const std::string& line : result.Errors) {
        const std::size_t at = line.find(": za drugi stroj:");
        ASSERT_NE(at, std::string::npos) << line;
        std::smatch m;
        for (std::string rest = line; std::regex_search(rest, m, std::regex(R"(strani (\d): (\d+))")); rest = m.suffix())
            named[line.substr(0, at)][std::stoi(m[1])] += std::stoi(m[2]);
        if (std::regex_search(line, m, std::regex(R"(utori: (\d+))")))
            named[line.substr(0, at)][-1] += std::stoi(m[1]);
    }
    const double safeZ = SafeHeight(shippedSetUp);
    EXPECT_EQ(safeZ, 20);
    int boardsWithHoles = 0, faceHoles = 0, edgeHoles = 0;
    for (const auto& [board, file] : RunBoards(result, "NC")) {
        const std::string name = board->getNamePath("/", 0);
        SCOPED_TRACE(name + " " + file);
        const std::vector<ModelHole> model = ModelHoles(*board);
        for (const ModelHole& h : model)
            if (h.face > 1) {
                ++leftInModel[name][h.face];
                ++edgeHoles;
            }
        if (TGrupaList* groups = FindListaRupa(*board))
            for (int g = 0; g < groups->GetCount(); ++g)
                if (groups->GetGrupa(g)->Raspored() && groups->GetGrupa(g)->Raspored()->Tip == rtPila)
                    ++leftInModel[name][-1];
        const bool anyFaceHole = std::any_of(model.begin(), model.end(), [](const ModelHole& h) { return h.face <= 1; });
        ASSERT_EQ(!file.empty(), anyFaceHole);
        if (file.empty())
            continue;
        ++boardsWithHoles;
        const std::vector<std::string> lines = TextLines(file);
        for (const std::string& line : lines)
            EXPECT_TRUE(std::regex_match(line, word)) << line;
        EXPECT_EQ(lines.back(), "%");
        const RouterTable table = TableOf(*board, safeZ);
        const float thickness = float(table.thickness), spanX = float(table.spanX), spanY = float(table.spanY);
        const bool through = table.throughAllowed;
        EXPECT_EQ(RouterFaults(ReadGcodeWords(file), table), std::vector<std::string>{});
        std::vector<FileHole> drilled;
        float z = 0;
        for (const ReadMove& move : ReadWithGcodeToolpath(file)) {
            if (move.motion == "G0" && move.z != z) {
                EXPECT_GT(move.z, 0) << "a retract into the board";
            }
            if (move.motion == "G1") {
                ASSERT_TRUE(diameterOf.count(move.tool)) << move.tool;
                drilled.push_back({diameterOf.at(move.tool), float(move.x), float(move.y), float(-move.z)});
                EXPECT_GE(move.x, -0.01) << "outside the board";
                EXPECT_LE(move.x, spanX + 0.01) << "outside the board";
                EXPECT_GE(move.y, -0.01) << "outside the board";
                EXPECT_LE(move.y, spanY + 0.01) << "outside the board";
                EXPECT_GT(-move.z, 0);
                if (!through) {
                    EXPECT_LE(-move.z, thickness + 0.01) << "deeper than the board";
                }
            }
            z = float(move.z);
        }
        faceHoles += int(drilled.size());
        EXPECT_TRUE(SameHoles(model, drilled, float(board->Sirina()), float(board->Visina())))
            << drilled.size() << " holes in " << file;
    }
    EXPECT_EQ(named, leftInModel);
    EXPECT_GT(boardsWithHoles, 20);
    EXPECT_GT(faceHoles, 200);
    EXPECT_GT(edgeHoles, 40);
    for (const std::string& line : result.Errors)
        EXPECT_TRUE(line.ends_with(" (G-kod buši samo okomito u lice ploče)")) << line;
    // the run's summary lists them, as "Spremi CNC" shows it
    TCncRunSummary summary(result, (folder / "out" / "shipped").string());
    auto* errors = summary.findChild<QListWidget*>("lvErrors");
    ASSERT_TRUE(errors);
    ASSERT_EQ(errors->count(), int(result.Errors.size()));
    for (int k = 0; k < errors->count(); ++k)
        EXPECT_EQ(errors->item(k)->text().toStdString(), result.Errors[std::size_t(k)]);
    summary.resize(900, 420);
    SaveScreenshot(summary, "shippedcnc_summary.png");

    // The G-code form drills no edge and cuts no groove, whatever the face switches
    // say: with every face and the saw on it writes the same programs and names the
    // same edge holes and grooves for another machine.
    const TCncRunResult switchedOn =
        Run("switched", WithKeys(shippedSetUp, {{"S2", '1'}, {"S3", '1'}, {"S4", '1'}, {"S5", '1'}, {"IGNORESAW", '0'}}));
    EXPECT_EQ(switchedOn.Errors, result.Errors);
    ASSERT_EQ(switchedOn.Files.size(), result.Files.size());
    for (std::size_t k = 0; k < result.Files.size(); ++k) {
        EXPECT_EQ(fs::path(switchedOn.Files[k]).filename(), fs::path(result.Files[k]).filename());
        EXPECT_EQ(FileBytes(switchedOn.Files[k]), FileBytes(result.Files[k])) << switchedOn.Files[k];
    }

    // The tool blocks as they shipped before (a tool change and the spindle, no
    // retract, no feed): every program moves before it lifts and cuts without a feed.
    std::map<fs::path, std::string> blocks;
    for (const auto& entry : fs::directory_iterator(folder / "Tool"))
        if (entry.path().filename().string().rfind("RTF", 0) == 0) {
            const std::string text = blocks[entry.path()] = FileBytes(entry.path());
            std::ofstream(entry.path(), std::ios::binary) << std::regex_replace(text, std::regex("(G0 Z|F)\\d+\r\n"), "");
        }
    ASSERT_EQ(blocks.size(), 6u);
    const TCncRunResult oldBlocks = Run("oldblocks");
    ASSERT_EQ(oldBlocks.Files.size(), result.Files.size());
    for (const std::string& file : oldBlocks.Files) {
        const std::vector<std::string> faults = RouterFaults(ReadGcodeWords(file), {safeZ, 1e4, 1e4, 100, true});
        const auto has = [&faults](const std::string& what) {
            return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.ends_with(what); });
        };
        EXPECT_TRUE(has("a move before the retract to the safe height")) << file;
        EXPECT_TRUE(has("a cut without a feed")) << file;
    }
    for (const auto& [path, text] : blocks)
        std::ofstream(path, std::ios::binary) << text;

    // The drawings: ezdxf's strict loading keeps every entity its tag loader sees.
    const TCncRunResult drawings = Run("dxf", "[Main]\r\nTip=1\r\n[ACAD]\r\nSAWR=150\r\n");
    ASSERT_FALSE(drawings.Files.empty());
    if (testing::EzdxfThere()) {
        const std::vector<testing::DxfStrict> strict = testing::ReadDxfStrictly(drawings.Files);
        const std::vector<testing::DxfSeen> tags = testing::ReadDxfFilesWithEzdxf(drawings.Files);
        for (std::size_t k = 0; k < drawings.Files.size(); ++k) {
            SCOPED_TRACE(drawings.Files[k]);
            EXPECT_TRUE(strict[k].ok) << strict[k].error;
            EXPECT_TRUE(tags[k].ok) << tags[k].error;
            EXPECT_EQ(strict[k].entities, int(tags[k].entities.size()));
            EXPECT_GT(strict[k].entities, 1);
            EXPECT_FALSE(tags[k].layers.empty());
            for (const std::string& layer : tags[k].layers)
                EXPECT_FALSE(layer.empty()) << "a layer without a name";
        }
    }

    // The list form with every face on: each edge hole's height lies in the
    // thickness and its position along its edge.
    const TCncRunResult listed =
        Run("full", WithKeys(shippedSetUp, {{"FULLHEADER", '1'}, {"S2", '1'}, {"S3", '1'}, {"S4", '1'}, {"S5", '1'}}));
    int listedEdgeHoles = 0;
    for (const auto& [board, file] : RunBoards(listed, "NC")) {
        if (file.empty())
            continue;
        SCOPED_TRACE(file);
        std::map<std::string, float> header;
        int face = -1;
        for (const std::string& line : TextLines(file)) {
            std::smatch m;
            if (std::regex_match(line, m, std::regex(R"((L[XYZ])=([-\d.]+))")))
                header[m[1]] = std::stof(m[2]);
            else if (std::regex_match(line, m, std::regex(R"(//RUPE_\d+(L|N|_(\d)))")))
                face = m[2].matched ? std::stoi(m[2]) : 0;
            else if (face >= 2 && std::regex_match(line, m, std::regex(R"(X([-\d.]+) Y([-\d.]+) Z([-\d.]+) D([\d.]+))"))) {
                ++listedEdgeHoles;
                const float height = std::stof(m[1]), position = std::stof(m[2]);
                const float length = face <= 3 ? header["LX"] : header["LY"];
                EXPECT_GE(height, 0) << line;
                EXPECT_LE(height, header["LZ"]) << line;
                EXPECT_GE(position, 0) << line;
                EXPECT_LE(position, length) << line;
            }
        }
    }
    EXPECT_EQ(listedEdgeHoles, edgeHoles);
    EXPECT_EQ(messages, std::vector<std::string>{});
}

// A board's picture as the preview draws it: the size of the board's grey rectangle
// and the centre of the holes' black rims in it, as fractions of the rectangle with Y
// upwards.
struct BoardPicture {
    int width = 0, height = 0, rims = 0;
    double u = 0, v = 0;
};

BoardPicture ReadBoardPicture(const QImage& picture)
{
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    double sx = 0, sy = 0;
    BoardPicture seen;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c == QColor(242, 242, 242)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            } else if (c == Qt::black) {
                sx += x, sy += y;
                ++seen.rims;
            }
        }
    seen.width = right - left + 1;
    seen.height = bottom - top + 1;
    if (seen.rims > 0 && right > left && bottom > top) {
        seen.u = (sx / seen.rims - left) / (right - left);
        seen.v = (bottom - sy / seen.rims) / (bottom - top);
    }
    return seen;
}

// The drilled places of a program as gcode-toolpath reads it, in 0.01 mm, sorted.
std::vector<std::pair<long, long>> DrilledPlaces(const std::string& file)
{
    std::vector<std::pair<long, long>> places;
    for (const ReadMove& move : ReadWithGcodeToolpath(file))
        if (move.motion == "G1")
            places.emplace_back(std::lround(move.x * 100), std::lround(move.y * 100));
    std::sort(places.begin(), places.end());
    return places;
}

// The preview's "90°" and "180°" buttons turn the large picture of a board of the
// kitchen on the shipped machine's table, and the next "Spremi CNC" writes the board
// turned the same way; a second "180°" lays it back.
TEST_F(ShippedCnc, ABoardTurnedInThePreviewIsDrawnAndWrittenTurned)
{
    BuildKitchen();
    TElement* cabinet = CurrentHolder->Elements().front();
    Tdaska* side = nullptr;
    for (int i = 0; i < cabinet->ChildDaska().Count() && !side; ++i)
        if (cabinet->ChildDaska().GetDaska(i)->Naziv() == "BL")
            side = cabinet->ChildDaska().GetDaska(i);
    ASSERT_TRUE(side);
    const auto program = [&](const std::string& name) {
        const TCncRunResult result = Run(name);
        for (const auto& [board, file] : RunBoards(result, "NC"))
            if (board == side)
                return file;
        return std::string();
    };
    const std::string before = program("before");
    ASSERT_FALSE(before.empty());
    const bool turned = side->GetCutLength() > side->GetCutWidth();
    const long spanX = std::lround((turned ? side->Visina() : side->Sirina()) * 100),
               spanY = std::lround((turned ? side->Sirina() : side->Visina()) * 100);

    TCnCPreview* preview = OpenCncPreview(*cabinet, side, nullptr);
    ASSERT_TRUE(preview);
    preview->resize(900, 600);
    QApplication::processEvents();
    ASSERT_EQ(preview->PropertyValue(0), "BL");
    auto* picture = preview->findChild<QLabel*>("Image1");
    auto* toolBar = preview->findChild<QToolBar*>("ToolBar1");
    ASSERT_TRUE(picture && toolBar);
    const auto button = [&](const char* action) {
        return qobject_cast<QToolButton*>(toolBar->widgetForAction(preview->findChild<QAction*>(action)));
    };
    ASSERT_TRUE(button("acRotate") && button("acRotate180"));
    const QImage flat = picture->pixmap().toImage();
    const BoardPicture lying = ReadBoardPicture(flat);
    ASSERT_GT(lying.rims, 20);
    // holes off the middle both ways, so that every turn shows
    ASSERT_GT(std::fabs(lying.u - 0.5), 0.03);
    ASSERT_GT(std::fabs(lying.v - 0.5), 0.03);
    ASSERT_NE(lying.width, lying.height);

    // A quarter turn: the axes swap and Y runs the other way.
    button("acRotate")->click();
    QApplication::processEvents();
    EXPECT_TRUE(side->CncSetupDaske().Rotirana);
    SaveScreenshot(*preview, "shippedcnc_preview_90.png");
    const BoardPicture quarter = ReadBoardPicture(picture->pixmap().toImage());
    EXPECT_NEAR(quarter.width, lying.height, 2);
    EXPECT_NEAR(quarter.height, lying.width, 2);
    EXPECT_NEAR(quarter.u, lying.v, 0.02);
    EXPECT_NEAR(quarter.v, 1 - lying.u, 0.02);
    std::vector<std::pair<long, long>> expected;
    for (const auto& [x, y] : DrilledPlaces(before))
        expected.emplace_back(y, spanX - x);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(DrilledPlaces(program("quarter")), expected);

    // A half turn: both axes run the other way.
    button("acRotate180")->click();
    QApplication::processEvents();
    EXPECT_TRUE(side->CncSetupDaske().Rotirana180);
    EXPECT_FALSE(side->CncSetupDaske().Rotirana);
    SaveScreenshot(*preview, "shippedcnc_preview_180.png");
    const BoardPicture half = ReadBoardPicture(picture->pixmap().toImage());
    EXPECT_NEAR(half.width, lying.width, 2);
    EXPECT_NEAR(half.height, lying.height, 2);
    EXPECT_NEAR(half.u, 1 - lying.u, 0.02);
    EXPECT_NEAR(half.v, 1 - lying.v, 0.02);
    expected.clear();
    for (const auto& [x, y] : DrilledPlaces(before))
        expected.emplace_back(spanX - x, spanY - y);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(DrilledPlaces(program("half")), expected);

    button("acRotate180")->click();
    QApplication::processEvents();
    EXPECT_EQ(ChangedPixels(picture->pixmap().toImage(), flat), 0);
    EXPECT_EQ(FileBytes(program("back")), FileBytes(before));
    preview->close();
    QApplication::processEvents();
    EXPECT_EQ(messages, std::vector<std::string>{});
}

std::vector<TgrupaRupa*> GroupsNamed(Tdaska& board, const std::string& name)
{
    std::vector<TgrupaRupa*> found;
    if (TGrupaList* groups = FindListaRupa(board))
        for (int g = 0; g < groups->GetCount(); ++g)
            if (groups->GetGrupa(g)->Name() == name && groups->GetGrupa(g)->GetCount() > 0)
                found.push_back(groups->GetGrupa(g));
    return found;
}

Vec3f AbsoluteMm(TBrupa& hole)
{
    return hole.AbsoluteAffinePosition() * 1000.0f;
}

// The pieces of a catalogue item in the cabinet's hardware take-off.
double TakeOffPieces(TElement& cabinet, const char* code)
{
    TPotrosniUtrosak takeoff;
    takeoff.GenerirajPotroseno(&cabinet);
    const TpotList* row = takeoff.FindK(PotrosniData().GetDataBySifra(code, Komadni));
    return row ? double(row->GetPot()) : 0;
}

// The cabinet's two outer sides.
std::vector<Tdaska*> Sides(TElement& cabinet)
{
    std::vector<Tdaska*> sides;
    for (int i = 0; i < cabinet.ChildDaska().Count(); ++i)
        if (cabinet.ChildDaska().GetDaska(i)->Naziv() == "BL" || cabinet.ChildDaska().GetDaska(i)->Naziv() == "BD")
            sides.push_back(cabinet.ChildDaska().GetDaska(i));
    return sides;
}

// The holes of the hinges' mounting plates in the cabinet's sides, absolute millimetres.
std::vector<Vec3f> PlateHoles(TElement& cabinet)
{
    std::vector<Vec3f> holes;
    for (Tdaska* side : Sides(cabinet))
        for (TgrupaRupa* plate : GroupsNamed(*side, "PlocicaSarke"))
            for (int h = 0; h < plate->GetCount(); ++h)
                holes.push_back(AbsoluteMm(*plate->GetRupa(h)));
    return holes;
}

// Each cup's two plate holes, 37 mm behind the front edge of the side and 16 mm
// below and above the cup's height; every plate hole is one of them.
void ExpectPlatesAtTheCups(const std::vector<Vec3f>& cups, const std::vector<Vec3f>& plates)
{
    EXPECT_EQ(plates.size(), 2 * cups.size());
    for (const Vec3f& cup : cups) {
        int below = 0, above = 0;
        for (const Vec3f& hole : plates)
            if (std::fabs(hole.z + 37) < 0.01f && std::fabs(hole.x - cup.x) < 40) {
                below += std::fabs(hole.y - (cup.y - 16)) < 0.01f;
                above += std::fabs(hole.y - (cup.y + 16)) < 0.01f;
            }
        EXPECT_EQ(below, 1) << cup.x << " " << cup.y;
        EXPECT_EQ(above, 1) << cup.x << " " << cup.y;
    }
}

// The cups of the hinges in the cabinet's doors, by their absolute centres.
std::vector<Vec3f> Cups(TElement& cabinet)
{
    std::vector<Vec3f> cups;
    for (int i = 0; i < cabinet.ElmList().Count(); ++i) {
        TElement& front = *cabinet.ElmList().GetElement(i);
        for (int b = 0; b < front.ChildDaska().Count(); ++b)
            for (TgrupaRupa* cup : GroupsNamed(*front.ChildDaska().GetDaska(b), "Sarka"))
                cups.push_back(AbsoluteMm(*cup->GetRupa(0)));
    }
    return cups;
}

// Each side's back-panel groove runs the side's whole height; the side a door is
// hinged on has the two plate holes of each hinge, 37 mm from its front edge and
// 32 mm apart about the hinge's height (the plate's catalogue data).
TEST_F(ShippedCnc, SidesAreGroovedAlongTheirHeightAndBoredForTheHingePlates)
{
    Start();
    for (const char* cabinet : {"Donji/Donji 400.E3D", "Gornji/Gornji 600.E3D"}) {
        SCOPED_TRACE(cabinet);
        TElement* element = Place(cabinet, 0);
        ASSERT_TRUE(element);
        const std::vector<Tdaska*> sides = Sides(*element);
        ASSERT_EQ(sides.size(), 2u);
        for (Tdaska* side : sides) {
            SCOPED_TRACE(side->Naziv());
            const std::vector<TgrupaRupa*> grooves = GroupsNamed(*side, "UtorLedja");
            ASSERT_EQ(grooves.size(), 1u);
            const auto& saw = static_cast<const TrasporedPila&>(*grooves[0]->Raspored());
            const float x0 = float(saw.GetByIndex(0)), y0 = float(saw.GetByIndex(1)), x1 = float(saw.GetByIndex(2)),
                        y1 = float(saw.GetByIndex(3));
            EXPECT_NEAR(x0, x1, 0.01);
            EXPECT_NEAR(std::min(y0, y1), 0, 0.01);
            EXPECT_NEAR(std::max(y0, y1), side->Visina(), 0.01);
            for (TgrupaRupa* plate : GroupsNamed(*side, "PlocicaSarke")) {
                ASSERT_EQ(plate->GetCount(), 2);
                for (int h = 0; h < 2; ++h)
                    EXPECT_EQ(plate->GetRupa(h)->GetFI(), 5.0f);
            }
        }
        const std::vector<Vec3f> cups = Cups(*element);
        ASSERT_FALSE(cups.empty());
        ExpectPlatesAtTheCups(cups, PlateHoles(*element));
        CurrentHolder->TakeOutElement(element);
        RecalcList.FreeWhenIdle(std::unique_ptr<TKastroObject>(element));
        RecalcList.WaitFor();
    }
}

// The library cabinet's two doors deleted through the selection, as the element editor
// deletes them: their plate joints go with them, so the sides lose the plates' holes in
// the model and in their programs and the take-off lists neither plates nor hinges,
// also after save and reopen. Undo of the deletion, which puts the element's copy back,
// brings the doors with their hinges and plates back.
TEST_F(ShippedCnc, DeletedLibraryDoorsTakeTheirHingePlatesAlong)
{
    Start();
    TElement* element = Place("Donji/Donji 600.E3D", 0);
    ASSERT_TRUE(element);
    const auto deleteDoors = [](TElement& cabinet) {
        Tselection doors;
        for (int i = 0; i < cabinet.ElmList().Count(); ++i)
            if (dynamic_cast<TfrontaElement*>(cabinet.ElmList().GetElement(i)))
                doors.AddToList(cabinet.ElmList().GetElement(i), nullptr);
        ASSERT_EQ(doors.Count(), 2);
        doors.DeleteProc(nullptr, nullptr, true);
        cabinet.RecalcFormula(nullptr);
        RecalcList.WaitFor();
    };
    const auto hung = [](TElement& cabinet) {
        EXPECT_EQ(TakeOffPieces(cabinet, "SA-110"), 4);
        EXPECT_EQ(TakeOffPieces(cabinet, "SA-PP0"), 4);
        const std::vector<Vec3f> cups = Cups(cabinet);
        EXPECT_EQ(cups.size(), 4u);
        ExpectPlatesAtTheCups(cups, PlateHoles(cabinet));
    };
    const auto bare = [&](TElement& cabinet, const std::string& run) {
        EXPECT_EQ(TakeOffPieces(cabinet, "SA-110"), 0);
        EXPECT_EQ(TakeOffPieces(cabinet, "SA-PP0"), 0);
        EXPECT_EQ(PlateHoles(cabinet).size(), 0u);
        std::map<Tdaska*, std::vector<FileHole>> drilled = Drilled(run);
        for (Tdaska* side : Sides(cabinet))
            EXPECT_TRUE(SameHoles(ModelHoles(*side), drilled[side], float(side->Sirina()), float(side->Visina())))
                << "the holes in the program of " << side->Naziv();
    };
    hung(*element);

    TUndo undo(true);
    undo.Add(element, element);
    deleteDoors(*element);
    bare(*element, "deleted");
    undo.Restore();
    element->RecalcFormula(nullptr);
    RecalcList.WaitFor();
    hung(*element);

    deleteDoors(*element);
    const std::vector<TElement*> reopened = SaveAndReopen("bare.S3D");
    ASSERT_EQ(reopened.size(), 1u);
    bare(*reopened.front(), "reopened");
    EXPECT_EQ(messages, std::vector<std::string>{});
}

// A library cabinet's doors deleted and a pair of fronts added as "Doadaj frontu" adds
// them: each front hangs as the library's doors do, with two hinges and two plates in
// the take-off, the hinges' cups in its program and the plates' holes in the program
// of the side it opens from, and no plate is left of the deleted doors; the same after
// save and reopen.
TEST_F(ShippedCnc, AFrontPairAddedInTheEditorIsHungAsTheLibrarysDoors)
{
    Start();
    TElement* element = Place("Donji/Donji 600.E3D", 0);
    ASSERT_TRUE(element);
    Tselection doors;
    for (int i = 0; i < element->ElmList().Count(); ++i)
        if (dynamic_cast<TfrontaElement*>(element->ElmList().GetElement(i)))
            doors.AddToList(element->ElmList().GetElement(i), nullptr);
    ASSERT_EQ(doors.Count(), 2);
    doors.DeleteProc(nullptr, nullptr, true);
    const auto [left, right] = AddDoubleFront(*element, nullptr);
    ASSERT_TRUE(left && right);
    element->RecalcFormula(nullptr);
    RecalcList.WaitFor();

    const auto check = [&](TElement& cabinet, const std::string& run) {
        EXPECT_EQ(TakeOffPieces(cabinet, "SA-110"), 4);
        EXPECT_EQ(TakeOffPieces(cabinet, "SA-PP0"), 4);
        std::map<Tdaska*, std::vector<FileHole>> drilled = Drilled(run);
        int fronts = 0;
        for (int i = 0; i < cabinet.ElmList().Count(); ++i)
            if (auto* front = dynamic_cast<TfrontaElement*>(cabinet.ElmList().GetElement(i))) {
                ++fronts;
                Tdaska& door = *front->ChildDaska().GetDaska(0);
                EXPECT_EQ(GroupsNamed(door, "Sarka").size(), 2u) << front->Naziv();
                EXPECT_TRUE(SameHoles(ModelHoles(door), drilled[&door], float(door.Sirina()), float(door.Visina())))
                    << "the cups in the program of " << front->Naziv();
            }
        EXPECT_EQ(fronts, 2);
        for (Tdaska* side : Sides(cabinet))
            EXPECT_TRUE(SameHoles(ModelHoles(*side), drilled[side], float(side->Sirina()), float(side->Visina())))
                << "the plates in the program of " << side->Naziv();
        const std::vector<Vec3f> cups = Cups(cabinet);
        ASSERT_EQ(cups.size(), 4u);
        ExpectPlatesAtTheCups(cups, PlateHoles(cabinet));
    };
    check(*element, "pair");

    const std::vector<TElement*> reopened = SaveAndReopen("pair.S3D");
    ASSERT_EQ(reopened.size(), 1u);
    check(*reopened.front(), "reopened");
    EXPECT_EQ(messages, std::vector<std::string>{});
}

// A drill list a project file carries on a board: the program as it starts drills it
// after the recalculation, opens the saved file through its main window with the
// drills drilled again, "Spremi" writes the file again byte for byte, and "Spremi CNC"
// drills every hole of the board in its program, inside the board, the router safe.
TEST_F(ShippedCnc, ADrillListOfAnOpenedProjectIsDrilledAndSavedAgainAsItWas)
{
    Start();
    TElement* element = Place("Donji/Donji 600.E3D", 0);
    ASSERT_TRUE(element);
    Tdaska* side = Sides(*element).front();
    const std::size_t jointHoles = ModelHoles(*side).size();
    testdrills::AddDrillRow(*side, *side, 0, 4, 32, 100);
    element->RecalcFormula(nullptr);
    RecalcList.WaitFor();
    ASSERT_EQ(ModelHoles(*side).size(), jointHoles + 4) << "the drills are drilled after the recalculation";

    const std::vector<TElement*> reopened = SaveAndReopen("drills.S3D");
    const std::string first = FileBytes(folder / "drills.S3D");
    EXPECT_NE(first.find(" DDRL=\""), std::string::npos);
    ASSERT_EQ(reopened.size(), 1u);
    Tdaska* read = Sides(*reopened.front()).front();
    const std::vector<ModelHole> holes = ModelHoles(*read);
    EXPECT_EQ(holes.size(), jointHoles + 4) << "the drills are drilled again";
    ASSERT_TRUE(Main().SaveToFile());
    EXPECT_EQ(FileBytes(folder / "drills.S3D"), first);

    const std::string setUp = FileBytes(folder / "System" / "CncSetup.ini");
    const TCncRunResult result = Run("drills");
    ASSERT_FALSE(result.Failed);
    std::map<Tdaska*, std::vector<FileHole>> drilled = DrilledBy(result);
    EXPECT_TRUE(SameHoles(holes, drilled[read], float(read->Sirina()), float(read->Visina())))
        << drilled[read].size() << " holes in the program";
    for (const auto& [board, file] : RunBoards(result, "NC"))
        if (board == read) {
            ASSERT_FALSE(file.empty());
            EXPECT_EQ(RouterFaults(ReadGcodeWords(file), TableOf(*read, SafeHeight(setUp))), std::vector<std::string>{});
        }
    EXPECT_EQ(messages, std::vector<std::string>{});
}

} // namespace
} // namespace kastro::shipped
