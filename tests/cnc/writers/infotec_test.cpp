// The InfoTec writers: the direct ISO writer feeding the plain G-code generator with
// machine heights, and the collector-driven NC and ISAC writers; programs read back
// by npm's gcode-parser.

#include "benchtools.h"
#include "cnc/cncalatlist.h"
#include "cnc/cnctools.h"
#include "cnc/gcodereader.h"
#include "cnc/nclog.h"
#include "cnc/writers/infotec.h"
#include "cnc/writers/infotecnc.h"
#include "dxfwriterbench.h"
#include "foundation/useralerts.h"
#include "model/boardprogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace kastro {
namespace {

// The values of one letter's words in the parsed lines.
std::vector<double> InfotecWordValues(const std::vector<std::string>& lines, char letter)
{
    // Splits a line at white space and reads the number after the letter, so "G1 X10 Z8" gives 8
    // for 'Z'. A line without the letter adds nothing, so positions in the result do not match
    // line numbers. std::stod throws on a word such as "Zabc", which fails the test.
    std::vector<double> values;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        for (std::string w; words >> w;)
            if (w.size() > 1 && w[0] == letter)
                values.push_back(std::stod(w.substr(1)));
    }
    return values;
}

// Holds what a writer run needs around it: the log session, a catcher for user messages and a tool
// file on disk. Tests put holes, cuts or pockets on a board, call Write and then look at the
// files, the messages or the log.
struct InfotecBench : DxfWriterBench {
    InfotecBench()
    {
        CreateNcLogSession();
        // The handler captures this bench, so the destructor has to replace it before the messages
        // vector goes away.
        SetMessageHandler([this](const std::string& text) { messages.push_back(text); });
        // a drill for each direction, a mill and saws along both axes
        for (TCncToolDrill* drill : AddDirectionDrills(tools, 8)) {
            // The speeds are set before SaveTools, because the writers read the tools from the
            // saved file and not from this list.
            drill->SetWorkSpeed(2);
            drill->SetDesSpeed(2);
        }
        TCncToolMill& mill = AddNamedMill(tools, 7, "MILL7", 10);
        mill.SetWorkSpeed(5);
        mill.SetDesSpeed(2);
        for (TCncToolSaw* saw : AddAxisSaws(tools, 20, 200))
            saw->SetWorkSpeed(5);
        SaveTools();
    }
    ~InfotecBench()
    {
        SetMessageHandler({});
        FreeNcLogSession();
    }
    // The file name has to match the TOOLFILENAME that Write puts into the settings.
    void SaveTools() { tools.SaveToFile((path() / "Tool" / "it.tls").string()); }

    template <class W>
    std::vector<std::string> Write(Tdaska& board, const std::string& section, const std::string& ini,
                                   const std::string& name = "P.nc")
    {
        // The settings are on disk before the writer is built, whichever of its steps reads them.
        // The names come back from the output folder because the writer changes the requested
        // name, for instance by putting digits in front.
        Ini("[" + section + "]\r\nTOOLFILENAME=it.tls\r\n" + ini);
        W writer(board, nullptr);
        writer.ClassNapravifile(board, nullptr, Out(name), false);
        return OutFiles();
    }
    // Every line of the file is read by gcode-parser; its parsed words.
    std::vector<std::string> ReadBack(const std::string& name)
    {
        // Compares the number of parsed lines with the number of text lines, so a line the parser
        // drops shows up as a difference. A line break at the very end adds no extra line to the
        // count. The check is an EXPECT, so the words are still returned for the caller's own
        // checks.
        const std::vector<std::string> words = ReadGcodeWords(Out(name));
        std::istringstream text(OutText(name));
        std::size_t count = 0;
        for (std::string line; std::getline(text, line, '\n');)
            ++count;
        EXPECT_EQ(words.size(), count) << name;
        return words;
    }

    TCncAlatList tools;
    std::vector<std::string> messages;
};

TEST(InfotecIso, DrillingsPlungeToTheRealHeightAboveSafeZDown)
{
    // Heights are counted from the underside of the 18 thick board, so a hole 10 deep ends at 18 -
    // 10 = 8. SAFEZDOWN=9 is a floor above that, and the plunge then stops at 9.
    const struct {
        std::string ini;
        double deepest;
    } cases[] = {{"", 8}, {"SAFEZDOWN=9\r\n", 9}};
    for (const auto& c : cases) {
        InfotecBench bench;
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 0, 100, 50, 8, 10);
        const auto files = bench.Write<TInfotecIso>(*board, "INFOTEC", c.ini);
        ASSERT_EQ(files.size(), 1u) << ::testing::PrintToString(bench.messages);
        const std::vector<std::string> words = bench.ReadBack(files[0]);
        const std::vector<double> z = InfotecWordValues(words, 'Z');
        // min_element on an empty list returns its end, which must not be read, so the test stops
        // here first.
        ASSERT_FALSE(z.empty());
        EXPECT_DOUBLE_EQ(*std::min_element(z.begin(), z.end()), c.deepest) << ::testing::PrintToString(words);
    }
}

TEST(InfotecIso, CornerFlagsAndTheMachinedFaces)
{
    {
        // zero at the far X end: every X is negative
        InfotecBench bench;
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 0, 100, 50, 8, 10);
        bench.Hole(*board, 0, 300, 200, 8, 10);
        const auto files = bench.Write<TInfotecIso>(*board, "INFOTEC", "XCORNER=1\r\n");
        ASSERT_EQ(files.size(), 1u);
        // The home moves carry X0, which is not below zero and would fail the sign check further
        // down, so these lines are taken out first.
        std::vector<std::string> words = bench.ReadBack(files[0]);
        // the moves to the machine's home are no positions on the board
        words.erase(
            std::remove_if(words.begin(), words.end(), [](const std::string& w) { return w.starts_with("G0 X0 Y0"); }),
            words.end());
        const std::vector<double> x = InfotecWordValues(words, 'X');
        // all_of is true for an empty list, so without this line a program with no X words would
        // pass.
        ASSERT_FALSE(x.empty());
        EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](double v) { return v < 0; })) << ::testing::PrintToString(x);
    }
    {
        // edges only: the face-0 hole is left out
        InfotecBench bench;
        // The two holes differ in face, so with DOVERT=0 and DOHOR=1 one of them must disappear:
        // the face-0 hole goes and the hole on face 2 stays.
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 0, 100, 50, 8, 10);
        bench.Hole(*board, 2, 100, 9, 8, 22);
        const auto files = bench.Write<TInfotecIso>(*board, "INFOTEC", "DOVERT=0\r\nDOHOR=1\r\n");
        ASSERT_EQ(files.size(), 1u);
        const std::string text = bench.OutText(files[0]);
        // one drilling, not with the drill pointing down
        EXPECT_EQ(text.find("T1 "), std::string::npos) << text;
        // Each "G1 Z" stands for one feed into the material. The search resumes one character
        // after the last hit, and a face-0 hole written by mistake would raise the count to 2.
        std::size_t plunges = 0;
        for (std::size_t at = text.find("G1 Z"); at != std::string::npos; at = text.find("G1 Z", at + 1))
            ++plunges;
        EXPECT_EQ(plunges, 1u) << text;
    }
}

TEST(InfotecIso, BothFacesGiveOneProgramAndALogLineMissingToolsNone)
{
    {
        InfotecBench bench;
        auto board = bench.Board(600, 400);
        board->SetNaziv("Bok");
        bench.Hole(*board, 0, 100, 50, 8, 10);
        bench.Hole(*board, 1, 200, 50, 8, 10);
        const auto files = bench.Write<TInfotecIso>(*board, "INFOTEC", "");
        ASSERT_EQ(files.size(), 1u);
        // The leading digit is 2 because two faces are machined, although one program is written;
        // face 1 appears in the log instead.
        EXPECT_EQ(files[0].substr(0, 1), "2");
        const std::vector<std::string> log = NcLogSession()->Lines();
        EXPECT_NE(std::find(log.begin(), log.end(), "Bok: face 1 not written: one InfoTec ISO program per board"),
                  log.end())
            << ::testing::PrintToString(log);
    }
    {
        InfotecBench bench;
        auto board = bench.Board(600, 400);
        // The bench's drills were made with 8, so nothing fits this hole and the whole program is
        // dropped, not just the drilling.
        bench.Hole(*board, 0, 100, 50, 5, 10); // no 5 mm drill
        EXPECT_TRUE(bench.Write<TInfotecIso>(*board, "INFOTEC", "").empty());
        ASSERT_EQ(bench.messages.size(), 1u);
        // rfind with position 0 can match at the very start alone, so this is a test for the
        // prefix. The next check asks for some text after it that says what is missing.
        EXPECT_EQ(bench.messages[0].rfind("Missing Tool\n", 0), 0u) << bench.messages[0];
        EXPECT_GT(bench.messages[0].size(), std::string("Missing Tool\n").size());
    }
    {
        // no CncSetup.ini and no tool file: a message, no file, no crash
        InfotecBench bench;
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 0, 100, 50, 8, 10);
        // Write is bypassed because it would create the settings file. The bench has saved its
        // tools, but no setting names that file, so the writer has no tools to work with.
        TInfotecIso writer(*board, nullptr);
        writer.ClassNapravifile(*board, nullptr, bench.Out("P.nc"), false);
        EXPECT_TRUE(bench.OutFiles().empty());
        EXPECT_EQ(bench.messages.size(), 1u);
    }
}

TEST(InfotecNc, SmallTableCornerAndEdgeHolesOnlyWithDoHor)
{
    {
        InfotecBench bench;
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 0, 100, 50, 8, 10);
        bench.Hole(*board, 0, 300, 200, 8, 10);
        const auto files = bench.Write<TInfotecExporter>(*board, "TINFOTEC", "SMALLTABLEYCORNER=1\r\n", "P.NC");
        ASSERT_EQ(files.size(), 1u) << ::testing::PrintToString(NcLogSession()->Lines());
        // The board is given no program name here; what the writer stores on it for face 0 must
        // agree with the first two characters of the file name.
        EXPECT_EQ(BProgram(*board, 0), files[0].substr(0, 2));
        std::vector<std::string> words = bench.ReadBack(files[0]);
        words.erase(
            std::remove_if(words.begin(), words.end(), [](const std::string& w) { return w.starts_with("G0 X0 Y0"); }),
            words.end());
        const std::vector<double> x = InfotecWordValues(words, 'X');
        ASSERT_GE(x.size(), 2u);
        EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](double v) { return v < 0; })) << ::testing::PrintToString(x);
        // the deepest plunge is 10 below the top face
        const std::vector<double> z = InfotecWordValues(words, 'Z');
        EXPECT_DOUBLE_EQ(*std::min_element(z.begin(), z.end()), 8);
    }
    // The same board is written twice. Without DOHOR the edge hole is skipped and no change
    // follows the first tool; with DOHOR=1 it is drilled after one change. The top hole reaches 18
    // - 10 = 8 in both runs.
    const struct {
        std::string ini;
        std::size_t toolChanges; // after the first tool
    } cases[] = {{"", 0}, {"DOHOR=1\r\n", 1}};
    for (const auto& c : cases) {
        InfotecBench bench;
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 0, 100, 50, 8, 10);
        bench.Hole(*board, 2, 100, 9, 8, 12);
        const auto files = bench.Write<TInfotecExporter>(*board, "TINFOTEC", c.ini, "P.NC");
        ASSERT_EQ(files.size(), 1u);
        const std::string text = bench.OutText(files[0]);
        // the edge hole needs a drill of its own
        std::size_t changes = 0;
        for (std::size_t at = text.find("M6 T"); at != std::string::npos; at = text.find("M6 T", at + 1))
            ++changes;
        EXPECT_EQ(changes, c.toolChanges) << c.ini << text;
        EXPECT_NE(text.find("G1 Z8.000"), std::string::npos) << text;
    }
}

TEST(InfotecNc, PocketsAreFedWithANegativeDepthAndNestingGivesNoProgram)
{
    InfotecBench bench;
    auto board = bench.Board(600, 400);
    TgrupaRupa* pocket = bench.Pocket(*board, 0, 300, 200, 8);
    pocket->Update();
    bench.Ini("[TINFOTEC]\r\n");
    TInfotecExporter writer(*board, nullptr);
    // DoSquarePocket is called directly, without ClassNapravifile, so the settings have to be
    // loaded by hand first.
    writer.LoadIni();
    // GetGrupa(0) needs at least one group, so an empty list ends the test here.
    ASSERT_GT(ListaRupa(writer.Daska()).GetCount(), 0);
    writer.DoSquarePocket(*ListaRupa(writer.Daska()).GetGrupa(0));
    ASSERT_EQ(writer.NcCollector().PocketList().size(), 1u);
    // The pocket is 8 deep and the collector receives -8, so depths below the face carry a minus
    // sign there.
    EXPECT_DOUBLE_EQ(writer.NcCollector().PocketList()[0].Depth, -8);

    TInfotec_Colector nc(nullptr, "");
    nc.SetToolList(&bench.tools);
    nc.AddDrill(10, 20, 5, 0, 8, 0, 0);
    // A drilling is already queued, so the empty program comes from the nesting flag and not from
    // a lack of work.
    nc.SetIsNesting(true);
    nc.MakeProgram();
    EXPECT_TRUE(nc.Data().Lines().empty());
    // The tool list is a member of the bench and merely lent to the collector, so it is taken back
    // before the collector is destroyed.
    nc.SetToolList(nullptr);
}

TEST(InfotecIsac, NoDwellsAndTheIsacProgram)
{
    InfotecBench bench;
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 100, 50, 8, 10);
    // Dwell values other than zero are set on purpose: the writer must still end with zeros in TSU
    // and TSD and put no G04H into the program. The writer is built here and not through Write,
    // because its PartRecord is read afterwards.
    bench.Ini("[TINFOTEC_ISAC]\r\nTOOLFILENAME=it.tls\r\nMTSU=7\r\nDTSD=9\r\nSTSU=3\r\n");
    TInfotecISACExporter writer(*board, nullptr);
    writer.ClassNapravifile(*board, nullptr, bench.Out("P.NC"), false);
    EXPECT_EQ(writer.PartRecord.TSU, (TSspeedTime{0, 0, 0}));
    EXPECT_EQ(writer.PartRecord.TSD, (TSspeedTime{0, 0, 0}));
    const std::vector<std::string> files = bench.OutFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string text = bench.OutText(files[0]);
    EXPECT_TRUE(text.starts_with("%\r\nG54.1\r\n")) << text;
    EXPECT_EQ(text.find("G04H"), std::string::npos) << text;
    // The G59 lines have a Z word as well, which would take part in the search for the lowest
    // height. Without them the minimum is the bottom of the hole, 18 - 10 = 8.
    std::vector<std::string> words = bench.ReadBack(files[0]);
    // the work offset's zero is no height of the part
    words.erase(std::remove_if(words.begin(), words.end(), [](const std::string& w) { return w.starts_with("G59"); }),
                words.end());
    const std::vector<double> z = InfotecWordValues(words, 'Z');
    ASSERT_FALSE(z.empty());
    EXPECT_DOUBLE_EQ(*std::min_element(z.begin(), z.end()), 8) << text;
}

} // namespace
} // namespace kastro
