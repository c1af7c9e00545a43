// The plain G-code generator (machine heights, its own tool check and file) and the
// script-driven generator with the script host seam.

#include "cnc/generalgenerator.h"
#include "cnc/ncgenerator.h"
#include "cnc/ncscripthost.h"
#include "foundation/useralerts.h"
#include "shell/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kastro {
namespace {

// Binary mode keeps the carriage returns, so line ends can be compared byte for byte. A file that
// cannot be opened gives an empty string, not an error.
std::string FileBytesOfProgram(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct PlainGeneratorFixture : ::testing::Test {
    PlainGeneratorFixture()
    {
        // The handler holds a pointer to this fixture, so the destructor must clear it; a later
        // message would otherwise write into a destroyed vector.
        SetMessageHandler([this](const std::string& text) { messages.push_back(text); });
        drill = new TCncToolDrill(generator.ToolList());
        drill->SetToolNumber(2);
        drill->SetDIAMeter(8);
        drill->SetWorkSpeed(3);
        generator.ToolList()->Add(drill);
        generator.Thickness = 18;
        generator.SafeZUP = 40;
        generator.SetFileName((folder.path() / "P.nc").string());
    }
    ~PlainGeneratorFixture() override { SetMessageHandler({}); }

    testing::TempFolder folder;
    TNcGenerator generator{nullptr, ""};
    TCncToolDrill* drill = nullptr;
    std::vector<std::string> messages;
};

TEST_F(PlainGeneratorFixture, DrillingsPlungeToMachineHeightsAndTheProgramIsSaved)
{
    struct Case {
        float m;
        std::vector<std::string> plunges;
    };
    // Passes count down from the thickness, 18. A limit of 4 gives 14 and 10, and since the next
    // step, 6, would go below the bottom at 8, the last plunge stops there. A limit of 12 would
    // reach 6 at once, so a single plunge to 8 is enough.
    for (const Case& c : {Case{4, {"G1 Z14.000 F 3.00", "G1 Z10.000 F 3.00", "G1 Z8.000 F 3.00"}},
                          Case{12, {"G1 Z8.000 F 3.00"}}}) {
        drill->SetSinglePassMaxDepth(c.m);
        // Both cases share one generator. If the drilling list were not emptied, the second
        // program would be made with the first drilling still in it.
        generator.DataList.Clear();
        generator.DrillList().clear();
        generator.AddDrill(100, 50, 8, 0, 8, 1, 0);
        ASSERT_TRUE(generator.Make());
        std::vector<std::string> plunges;
        const std::vector<std::string> lines = generator.DataList.Lines();
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (lines[k].rfind("G1 Z", 0) == 0) {
                // After each plunge the drill must lift to SafeZUP, 40. Reading k + 1 relies on a
                // plunge not being the last line, as the program closes with M30.
                plunges.push_back(lines[k]);
                EXPECT_EQ(lines[k + 1], "G0 Z40.000");
            }
        EXPECT_EQ(plunges, c.plunges) << "pass limit " << c.m;
        EXPECT_EQ(lines[6], "G0 X100.000 Y50.000 Z40.000");
        const std::string bytes = FileBytesOfProgram(folder.path() / "P.nc");
        EXPECT_EQ(bytes.rfind("T2 M6\r\nG17\r\nG0 Z40.000\r\n", 0), 0u);
        EXPECT_EQ(bytes.substr(bytes.size() - 5), "M30\r\n");
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(PlainGeneratorFixture, ALoneOperationWithoutAToolWritesNoFile)
{
    // The fifth argument, 35, finds no match, because the one tool in the list has diameter 8.
    generator.AddDrill(100, 50, 8, 0, 35, 1, 0);
    EXPECT_FALSE(generator.Make());
    EXPECT_TRUE(generator.DataList.Empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "P.nc"));
    EXPECT_FALSE(generator.ErrorList().Empty());
}

// Mirror(0, 600) turns x into 600 - x. The path from 100 to 200 becomes 500 to 400 and is then
// reversed, so it starts at 400, while the snake still starts at 500. The saw cut is not reversed:
// its start goes from 10 to 590 and its end from 20 to 580.
TEST_F(PlainGeneratorFixture, MirrorMovesEverythingAndReversesPathsThatAreNotSnakes)
{
    generator.AddDrill(100, 50, 8, 0, 8, 1, 0);
    TncCurve path, snake;
    path.vList = {{100, 0, 0}, {200, 0, 0}};
    snake = path;
    snake.isSnake = true;
    generator.CurveList() = {path, snake};
    generator.AddPila({10, 5, 0}, {20, 5, 0}, 3, nullptr, 0, 0);
    TNcPocket shaped, square;
    shaped.Shape = TAffineVectorList{{50, 1, 0}};
    square.X = 70;
    generator.PocketList() = {shaped, square};
    generator.AddCenterPoint({30, 3, 0});
    generator.Mirror(0, 600);
    EXPECT_FLOAT_EQ(generator.DrillList()[0].V.x, 500);
    EXPECT_FLOAT_EQ(generator.DrillList()[0].V.y, 50);
    EXPECT_FLOAT_EQ(generator.CurveList()[0].vList[0].x, 400) << "reversed";
    EXPECT_FLOAT_EQ(generator.CurveList()[1].vList[0].x, 500) << "a snake keeps its order";
    EXPECT_FLOAT_EQ(generator.PilaList()[0].CutStart.x, 590);
    EXPECT_FLOAT_EQ(generator.PilaList()[0].CutEnd.x, 580);
    EXPECT_FLOAT_EQ((*generator.PocketList()[0].Shape)[0].x, 550);
    EXPECT_DOUBLE_EQ(generator.PocketList()[1].X, 70) << "a pocket without an outline stays";
    // The drilling lies in the middle of 100, so its y of 50 maps onto itself; the saw cut's 5 to
    // 95 shows the turn. The centre point has been through both calls, so 30, 3 becomes 570, 97.
    generator.Mirror(1, 100);
    EXPECT_FLOAT_EQ(generator.DrillList()[0].V.y, 50);
    EXPECT_FLOAT_EQ(generator.PilaList()[0].CutStart.y, 95);
    const std::string file = (folder.path() / "centres.txt").string();
    generator.SaveCenterPoint(file);
    EXPECT_EQ(FileBytesOfProgram(file), "G0 X570 Y97\r\n");
}

TEST_F(PlainGeneratorFixture, CentrePointsWithAtMostTwoDecimals)
{
    const std::string file = (folder.path() / "c.txt").string();
    generator.SaveCenterPoint(file);
    EXPECT_FALSE(std::filesystem::exists(file));
    generator.AddCenterPoint({10.5f, 3, 0});
    // 1.256 rounds to 1.26, and 0.004 rounds to zero and is written as a plain 0, without a
    // decimal point.
    generator.AddCenterPoint({1.256f, 0.004f, 0});
    generator.SaveCenterPoint(file);
    EXPECT_EQ(FileBytesOfProgram(file), "G0 X10.5 Y3\r\nG0 X1.26 Y0\r\n");
}

// --- the script-driven generator ---

// A host that "compiles" a script by remembering its text; its MakeGCode writes one
// line per drilling when the text names it.
class RecordingNcScriptHost : public INcScriptHost {
public:
    bool Compile(const std::string& text, const std::string& fileName) override
    {
        text_ = text;
        compiledFile = fileName;
        if (text == "throw")
            throw std::runtime_error("compiler broke");
        return true;
    }
    // Searches the remembered text, so Compile must come first. "procedure Other;" holds neither
    // spelling and counts as having no procedure.
    bool HasProc(const std::string& name) const override
    {
        return text_.find(name) != std::string::npos || text_.find("makegcode") != std::string::npos;
    }
    void Call(const std::string&, TGeneral_Generator& generator) override
    {
        for (const TncDrill& d : generator.Collector()->DrillList())
            generator.DataList().Add(FormatText("D %.1f %.1f", {FormatArg::Of(double(d.V.x)), FormatArg::Of(double(d.V.y))}));
        // Throws after the loop, so the lines for the drillings are already in DataList when the
        // error comes.
        if (text_.find("fail") != std::string::npos)
            throw std::runtime_error("Script error: boom");
    }
    // Static because the factory makes the host and the tests never hold one; the value also
    // outlives the generator made inside Run.
    static inline std::string compiledFile;

private:
    std::string text_;
};

struct ScriptGeneratorFixture : ::testing::Test {
    ScriptGeneratorFixture()
    {
        SetMessageHandler([this](const std::string& text) { messages.push_back(text); });
        SetNcScriptHostFactory([] { return std::make_unique<RecordingNcScriptHost>(); });
        part.LeadInAngle = 45;
        part.OptimizationType = otDontCare;
        // Stored as 50 then 10, so that output in the order 10, 50 proves the drillings were
        // reordered.
        for (float x : {50.0f, 10.0f}) {
            TncDrill d;
            d.V = {x, 5, 3};
            nc.DrillList().push_back(d);
        }
    }
    ~ScriptGeneratorFixture() override
    {
        SetMessageHandler({});
        SetNcScriptHostFactory({});
    }
    // An empty text writes no script, which is how a test gets a missing file. That works only
    // before another Run in the same test, since the folder keeps gen.pas. The temporary stream
    // closes at the end of its statement, so the script is complete before Make needs it.
    std::vector<std::string> Run(const std::string& scriptText)
    {
        const std::string file = (folder.path() / "gen.pas").string();
        if (!scriptText.empty())
            std::ofstream(file) << scriptText;
        TGeneral_Generator generator(&nc, part);
        generator.SetNcScript(file);
        generator.Make();
        return generator.DataList().Lines();
    }

    testing::TempFolder folder;
    TNcCollector nc{nullptr, ""};
    TPartRecord part;
    std::vector<std::string> messages;
};

TEST_F(ScriptGeneratorFixture, TheScriptWritesTheProgramOverTouredDrillings)
{
    EXPECT_EQ(Run("procedure MakeGCode(G: TGeneral_Generator);"), (std::vector<std::string>{"D 10.0 5.0", "D 50.0 5.0"}));
    EXPECT_EQ(RecordingNcScriptHost::compiledFile, (folder.path() / "gen.pas").string());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ScriptGeneratorFixture, MissingScriptMissingProcedureAndScriptErrorsAreShown)
{
    EXPECT_TRUE(Run("").empty());
    EXPECT_EQ(messages, (std::vector<std::string>{"Missing file: " + (folder.path() / "gen.pas").string()}));
    messages.clear();
    EXPECT_TRUE(Run("procedure Other;").empty());
    // Compile throws here, yet the message is the same as for a missing procedure; "compiler
    // broke" is not shown.
    EXPECT_TRUE(Run("throw").empty());
    EXPECT_EQ(messages, (std::vector<std::string>{"Unable to call MakeGCode", "Unable to call MakeGCode"}));
    messages.clear();
    EXPECT_EQ(Run("MakeGCode fail").size(), 2u) << "the lines written so far stay";
    EXPECT_EQ(messages, (std::vector<std::string>{"Script error: boom"}));
    messages.clear();
    SetNcScriptHostFactory({});
    EXPECT_TRUE(Run("MakeGCode").empty());
    EXPECT_EQ(messages, (std::vector<std::string>{"Unable to call MakeGCode"}));
}

TEST_F(ScriptGeneratorFixture, LeadInAndPocketHelpersForScripts)
{
    TGeneral_Generator generator(&nc, part);
    TncCurve curve;
    curve.vList = {{0, 0, -10}, {100, 0, -10}};
    // An angle of 90 gives no lead-in, while 45 gives one of three points.
    EXPECT_FALSE(generator.GetLeadIn(curve, 0, -10, 90));
    ASSERT_TRUE(generator.GetLeadIn(curve, 0, -10, 45));
    EXPECT_EQ(generator.GetLeadIn(curve, 0, -10, 45)->size(), 3u);
    curve.LeadInType = liNone;
    EXPECT_FALSE(generator.GetLeadIn(curve, 0, -10, 45));
    // liNone has to go first, or it would hide what is tested next: a path of one point, which has
    // no direction to lead in along.
    curve.LeadInType = liDefault;
    curve.vList.resize(1);
    EXPECT_FALSE(generator.GetLeadIn(curve, 0, -10, 45));

    TCncToolMill mill;
    mill.SetDIAMeter(10);
    TNcPocket pocket;
    // The pocket holds a raw pointer, so mill is declared first and outlives it.
    pocket.T = &mill;
    pocket.Overlap = 150;
    pocket.CutThrough = true;
    pocket.Shape = TAffineVectorList{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    EXPECT_EQ(generator.GetPocketList(pocket).size(), 1u);
    // A pocket marked Done adds nothing, so the call returns just the list it was given.
    pocket.Done = true;
    EXPECT_TRUE(generator.GetPocketList(pocket).empty());
    EXPECT_EQ(generator.GetPocketList(pocket, {{{1, 1, 1}}}).size(), 1u) << "the result comes back unchanged";
}

} // namespace
} // namespace kastro
