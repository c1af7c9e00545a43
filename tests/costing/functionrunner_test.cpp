// Resident script functions: header checks, look-up by the upper-cased name, the
// retry of a missing file, a single compile, and calls with each function's arguments.
#include "costing/functionrunner.h"
#include "foundation/stringlist.h"
#include "foundation/useralerts.h"
#include "model/daska.h"
#include "model/element.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kastro {
namespace {

namespace fs = std::filesystem;

// Gives each test a script folder and collects the program's alerts in a list, so that tests can
// check what the user would be shown. The folder name holds the process id, which keeps test
// programs running at the same time apart.
class ResidentScriptFixture : public testing::Test {
protected:
    ResidentScriptFixture() : dir(fs::temp_directory_path() / ("kastro_funcrunner_" + std::to_string(::getpid())))
    {
        fs::create_directories(dir);
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~ResidentScriptFixture() override
    {
        // The handler captures this fixture, so it has to be unset before the message list it
        // writes to is destroyed.
        SetMessageHandler(nullptr);
        fs::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        const fs::path path = dir / name;
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk when the path is returned.
        std::ofstream(path) << text;
        return path.string();
    }
    fs::path dir;
    std::vector<std::string> messages;
};

// The function is spelled USEDASKA here but asked for as "UseDaska", and a helper stands before
// it, so the look-up must go by name and not by position. It accepts a board of 16 and refuses one
// of 18.
const char* const kThinBoards =
    "function Helper(x: Integer): Integer; begin Result := x; end;\n"
    "function USEDASKA(Param1: Tdaska): Boolean;\n"
    "begin\n"
    "  Result := Param1.Debljina < 18;\n"
    "end;\n"
    "begin end.\n";

TEST_F(ResidentScriptFixture, BoardFilterIsFoundByItsUpperCasedName)
{
    TElement element;
    Tdaska* thin = Tdaska::CreateDaska(&element, 0, 0, 0, 700, 400, 16);
    Tdaska* thick = Tdaska::CreateDaska(&element, 0, 0, 0, 700, 400, 18);
    TUseDaskaFunction filter("UseDaska", Write("filter.kps", kThinBoards));
    filter.RunFunctionEngine(&element);
    ASSERT_TRUE(filter.isRunnable());
    EXPECT_TRUE(filter.RunFunction(*thin));
    EXPECT_FALSE(filter.RunFunction(*thick));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ResidentScriptFixture, WrongHeadersAndMissingFunctionsLeaveTheRunnerPassingEverything)
{
    // The host shows compile errors in its box; the runner shows a missing function.
    const auto wrongHeader = ::testing::ElementsAre(::testing::AllOf(
        ::testing::StartsWith("Compile error \r\n"), ::testing::HasSubstr("Function header for UseDaska does not match.")));
    // ElementsAre with one entry also demands exactly one message, so a failure reported twice
    // would fail the test.
    const auto notFound = ::testing::ElementsAre("Function UseDaska not found !!!");
    const struct {
        const char* script;
        ::testing::Matcher<std::vector<std::string>> message;
    } cases[] = {
        {"function UseDaska(Param1: Tdaska): Integer; begin Result := 0; end; begin end.", wrongHeader},
        {"function UseDaska(var Param1: Tdaska): Boolean; begin Result := False; end; begin end.", wrongHeader},
        {"function Other(Param1: Tdaska): Boolean; begin Result := False; end; begin end.",
         notFound},
    };
    TElement element;
    Tdaska* board = Tdaska::CreateDaska(&element, 0, 0, 0, 700, 400, 18);
    for (const auto& c : cases) {
        // The handler keeps adding to the same list, so each case starts with an empty one.
        messages.clear();
        TUseDaskaFunction filter("UseDaska", Write("bad.kps", c.script));
        filter.RunFunctionEngine(&element);
        EXPECT_FALSE(filter.isRunnable()) << c.script;
        // Each of these scripts would give False or 0 if called. True therefore shows that a
        // runner that is not runnable lets every board through without calling the script.
        EXPECT_TRUE(filter.RunFunction(*board)) << c.script;
        EXPECT_THAT(messages, c.message) << c.script;
    }
}

TEST_F(ResidentScriptFixture, WrongHeaderFailsTheCompileWithTheHeaderText)
{
    TUseDaskaFunction filter("UseDaska",
                             Write("int.kps", "function UseDaska(Param1: Tdaska): Integer; begin Result := 0; end; begin end."));
    // Compiling needs no element, so null is accepted here.
    filter.RunFunctionEngine(nullptr);
    // The engine stays available after a failed compile, and its last message carries the header
    // text.
    ASSERT_NE(filter.SriptEngine(), nullptr);
    ASSERT_FALSE(filter.SriptEngine()->Messages().empty());
    EXPECT_EQ(filter.SriptEngine()->Messages().back().text, "Function header for UseDaska does not match.");
}

TEST_F(ResidentScriptFixture, MissingFileIsRetriedAndACompiledScriptIsNotCompiledAgain)
{
    // Only the path is built here and nothing is written, so the first run has to report the file
    // as missing.
    const std::string path = (dir / "later.kps").string();
    TUseDaskaFunction filter("UseDaska", path);
    filter.RunFunctionEngine(nullptr);
    EXPECT_EQ(messages, std::vector<std::string>{"Missing\r\n" + path});
    EXPECT_FALSE(filter.isRunnable());
    TElement element;
    Tdaska* thick = Tdaska::CreateDaska(&element, 0, 0, 0, 700, 400, 18);
    // The 18 board passes because nothing is compiled yet; the script written next refuses it.
    EXPECT_TRUE(filter.RunFunction(*thick));

    Write("later.kps", kThinBoards);
    // The same runner object is run again: a missing file does not put it into a lasting failed
    // state.
    filter.RunFunctionEngine(nullptr);
    ASSERT_TRUE(filter.isRunnable());
    const TSriptEngineCustom* engine = filter.SriptEngine();
    // A changed file is not read again: the first compile stays.
    Write("later.kps", "function UseDaska(Param1: Tdaska): Boolean; begin Result := True; end; begin end.");
    filter.RunFunctionEngine(nullptr);
    EXPECT_EQ(filter.SriptEngine(), engine);
    // The rewritten script would return True for this board, so False proves that the first one is
    // still in use, along with its engine.
    EXPECT_FALSE(filter.RunFunction(*thick));
}

TEST_F(ResidentScriptFixture, ExportAndExtractFunctionsGetTheirArgumentsAndHandBackChanges)
{
    // The script joins the file name, the first delimiter and a sum. With order {3, 4} and 10,
    // ViewOrder[1] is 4 because open arrays count from zero, so the line ends in 4 + 10 = 14. The
    // result is True because two entries arrive.
    TUtrosenoExportFunction exporter(
        "EXPORTFUNC", Write("export.kps",
                            "function ExportFunc(Param1: TStringList; ViewOrder: array of Integer; Delimiters: TStringList;\n"
                            "  Filename: AnsiString; Param2: Integer): Boolean;\n"
                            "begin\n"
                            "  Param1.Add(Filename + Delimiters.Strings[0] + IntToStr(ViewOrder[1] + Param2));\n"
                            "  Result := Length(ViewOrder) = 2;\n"
                            "end;\n"
                            "begin end.\n"));
    exporter.RunFunctionEngine(nullptr);
    ASSERT_TRUE(exporter.isRunnable());
    StringList lines, delimiters;
    lines.Add("head");
    delimiters.Add(";");
    // The argument order differs from the script's header: here the number and the file name come
    // before the delimiters, there the delimiters come first and the number last.
    EXPECT_TRUE(exporter.RunFunction(lines, {3, 4}, 10, "out.csv", delimiters));
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"head", "out.csv;14"}));

    // The var parameter lets the script change the caller's string, and its cast turns the plain
    // object back into a board.
    TExtractDaskaDataFunction extractor(
        "Extract", Write("extract.kps",
                         "function EXTRACT(Param1: TObject; var aData: string): Boolean;\n"
                         "begin\n"
                         "  aData := aData + ';' + Tdaska(Param1).Naziv;\n"
                         "  Result := False;\n"
                         "end;\n"
                         "begin end.\n"));
    extractor.RunFunctionEngine(nullptr);
    ASSERT_TRUE(extractor.isRunnable());
    TElement element;
    Tdaska* board = Tdaska::CreateDaska(&element, 0, 0, 0, 700, 400, 18);
    board->SetNaziv("Bok");
    std::string data = "L";
    // False is the script's own answer and not a failed call: the text is still handed back
    // changed, from "L" to "L;Bok".
    EXPECT_FALSE(extractor.RunFunction(board, data));
    EXPECT_EQ(data, "L;Bok");
}

} // namespace
} // namespace kastro
