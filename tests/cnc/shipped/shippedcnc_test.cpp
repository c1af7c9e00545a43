// "Spremi CNC" over a kitchen of the shipped library, as a new user makes it, read
// back by outside readers: the shipped set-up's ISO programs by the npm G-code
// reader (every hole of a board's faces in its program, inside the board, no deeper
// than the board, every retract above the top, edge holes named for another
// machine), the DXF drawings by ezdxf's strict loading, and with the full header
// every edge hole on its edge. The shipped joints groove every side for its back
// panel along its height and bore the hinge side for the hinges' plates.

#include "shipped/shippedprogram.h"

#include "cnc/cncimagecreator.h"
#include "cnc/cncrun.h"
#include "cnc/dxfreader.h"
#include "cnc/gcodereader.h"
#include "construction/carcass/fronts.h"
#include "costing/hardwaretakeoff.h"
#include "catalogues/potrosnidata.h"
#include "editor/frontcommands.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/daska.h"
#include "model/selection.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"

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
    int boardsWithHoles = 0, faceHoles = 0, edgeHoles = 0;
    for (const auto& [board, file] : RunBoards(result, "NC")) {
        const std::string name = board->getNamePath("/", 0);
        SCOPED_TRACE(name);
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
        for (const std::string& line : TextLines(file))
            EXPECT_TRUE(std::regex_match(line, word)) << line;
        const float thickness = float(board->GetDebljina());
        const bool turned = board->GetCutLength() > board->GetCutWidth();
        const float spanX = float(turned ? board->Visina() : board->Sirina()),
                    spanY = float(turned ? board->Sirina() : board->Visina());
        std::vector<FileHole> drilled;
        float z = 0;
        for (const ReadMove& move : ReadWithGcodeToolpath(file)) {
            if (move.motion == "G0" && move.z != z)
                EXPECT_GT(move.z, 0) << "a retract into the board";
            if (move.motion == "G1") {
                ASSERT_TRUE(diameterOf.count(move.tool)) << move.tool;
                drilled.push_back({diameterOf.at(move.tool), float(move.x), float(move.y), float(-move.z)});
                EXPECT_GE(move.x, -0.01) << "outside the board";
                EXPECT_LE(move.x, spanX + 0.01) << "outside the board";
                EXPECT_GE(move.y, -0.01) << "outside the board";
                EXPECT_LE(move.y, spanY + 0.01) << "outside the board";
                EXPECT_GT(-move.z, 0);
                const bool through = std::any_of(model.begin(), model.end(), [](const ModelHole& h) { return h.through; });
                if (!through)
                    EXPECT_LE(-move.z, thickness + 0.01) << "deeper than the board";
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
        }
    }

    // The list form with every face on: each edge hole's height lies in the
    // thickness and its position along its edge.
    std::string full = shippedSetUp;
    for (const char* key : {"FULLHEADER=", "S2=", "S3=", "S4=", "S5="}) {
        const std::size_t at = full.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        full[at + std::strlen(key)] = '1';
    }
    const TCncRunResult listed = Run("full", full);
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
        std::vector<Tdaska*> sides;
        for (int i = 0; i < element->ChildDaska().Count(); ++i)
            if (element->ChildDaska().GetDaska(i)->Naziv() == "BL" || element->ChildDaska().GetDaska(i)->Naziv() == "BD")
                sides.push_back(element->ChildDaska().GetDaska(i));
        ASSERT_EQ(sides.size(), 2u);
        std::vector<Vec3f> plateHoles;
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
                for (int h = 0; h < 2; ++h) {
                    EXPECT_EQ(plate->GetRupa(h)->GetFI(), 5.0f);
                    plateHoles.push_back(AbsoluteMm(*plate->GetRupa(h)));
                }
            }
        }
        // the hinges' cups, by their absolute centres
        std::vector<Vec3f> cups;
        for (int i = 0; i < element->ElmList().Count(); ++i) {
            TElement& front = *element->ElmList().GetElement(i);
            for (int b = 0; b < front.ChildDaska().Count(); ++b)
                for (TgrupaRupa* cup : GroupsNamed(*front.ChildDaska().GetDaska(b), "Sarka"))
                    cups.push_back(AbsoluteMm(*cup->GetRupa(0)));
        }
        ASSERT_FALSE(cups.empty());
        ASSERT_EQ(plateHoles.size(), 2 * cups.size());
        for (const Vec3f& cup : cups) {
            int below = 0, above = 0;
            for (const Vec3f& hole : plateHoles)
                if (std::fabs(hole.z + 37) < 0.01f && std::fabs(hole.x - cup.x) < 40) {
                    below += std::fabs(hole.y - (cup.y - 16)) < 0.01f;
                    above += std::fabs(hole.y - (cup.y + 16)) < 0.01f;
                }
            EXPECT_EQ(below, 1) << cup.x << " " << cup.y;
            EXPECT_EQ(above, 1) << cup.x << " " << cup.y;
        }
        CurrentHolder->TakeOutElement(element);
        RecalcList.FreeWhenIdle(std::unique_ptr<TKastroObject>(element));
        RecalcList.WaitFor();
    }
}

// A library cabinet's doors deleted and a pair of fronts added as "Doadaj frontu" adds
// them: each front hangs as the library's doors do, with two hinges and two plates in
// the take-off, the hinges' cups in its program and the plates' holes in the program
// of the side it opens from; the same after save and reopen.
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

    const auto check = [&](TElement& cabinet) {
        TPotrosniUtrosak takeoff;
        takeoff.GenerirajPotroseno(&cabinet);
        const TpotList* hinges = takeoff.FindK(PotrosniData().GetDataBySifra("SA-110", Komadni));
        ASSERT_TRUE(hinges);
        EXPECT_EQ(hinges->GetPot(), 4);
        const TCncRunResult result = Run("pair");
        ASSERT_FALSE(result.Failed);
        const std::map<int, float> diameterOf = DiameterOfTool(folder / "Tool");
        // each program's holes, and the boards' absolute cup and plate hole centres
        std::map<Tdaska*, std::vector<FileHole>> drilled;
        for (const auto& [board, file] : RunBoards(result, "NC"))
            if (!file.empty())
                for (const ReadMove& move : ReadWithGcodeToolpath(file))
                    if (move.motion == "G1" && diameterOf.count(move.tool))
                        drilled[board].push_back(
                            {diameterOf.at(move.tool), float(move.x), float(move.y), float(-move.z)});
        std::vector<Vec3f> cups, plates;
        int fronts = 0;
        for (int i = 0; i < cabinet.ElmList().Count(); ++i)
            if (auto* front = dynamic_cast<TfrontaElement*>(cabinet.ElmList().GetElement(i))) {
                ++fronts;
                Tdaska& door = *front->ChildDaska().GetDaska(0);
                const std::vector<TgrupaRupa*> bored = GroupsNamed(door, "Sarka");
                EXPECT_EQ(bored.size(), 2u) << front->Naziv();
                for (TgrupaRupa* cup : bored)
                    cups.push_back(AbsoluteMm(*cup->GetRupa(0)));
                EXPECT_TRUE(SameHoles(ModelHoles(door), drilled[&door], float(door.Sirina()), float(door.Visina())))
                    << "the cups in the program of " << front->Naziv();
            }
        EXPECT_EQ(fronts, 2);
        for (int i = 0; i < cabinet.ChildDaska().Count(); ++i) {
            Tdaska& side = *cabinet.ChildDaska().GetDaska(i);
            if (side.Naziv() != "BL" && side.Naziv() != "BD")
                continue;
            for (TgrupaRupa* plate : GroupsNamed(side, "PlocicaSarke"))
                for (int h = 0; h < plate->GetCount(); ++h)
                    plates.push_back(AbsoluteMm(*plate->GetRupa(h)));
            EXPECT_TRUE(SameHoles(ModelHoles(side), drilled[&side], float(side.Sirina()), float(side.Visina())))
                << "the plates in the program of " << side.Naziv();
        }
        // two plate holes about each cup, 37 mm behind the front edge
        ASSERT_EQ(cups.size(), 4u);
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
    };
    check(*element);

    TForm1& main = *routine->MainWindow();
    const std::string file = (folder / "pair.S3D").string();
    main.ProjectWindow()->Filename = file;
    ASSERT_TRUE(main.SaveToFile());
    main.OpenProjectFile(file);
    RecalcList.WaitFor();
    ASSERT_EQ(main.ProjectWindow()->Holder()->Elements().size(), 1u);
    check(*main.ProjectWindow()->Holder()->Elements().front());
    EXPECT_EQ(messages, std::vector<std::string>{});
}

} // namespace
} // namespace kastro::shipped
