// The XNC programs filled from the System folder's template: the split into a first
// and a second program, hole, saw and curve lines with their numbers, mirrors, the
// file form, the failures of a template, and outside readers of the written bytes.

#include "cnc/cncmake.h"
#include "cnc/gcodereader.h"
#include "cnc/nclog.h"
#include "cnc/writers/directwriters.h"
#include "cnc/writers/xnc.h"
#include "dxfwriterbench.h"
#include "joints/raspored.h"
#include "model/rubnetocke.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kastro {
namespace {

using Lines = std::vector<std::string>;

// A template whose generated lines are G-code words.
std::string XncTemplate(const std::string& extraSettings = "")
{
    return "/ test template\r\n"
           "CURVESTART=G0 XXP YYP ZZP\r\n"
           "CURVEEND=G0 Z50\r\n"
           "HOLEV=G81 XXP YYP ZZD TTK SST CCO RRA\r\n"
           "HOLEH=G82 XXP YYP ZZP ZZD TTK SST CCO RRA\r\n"
           "PILAH=G83 XXS XXE YYP ZZD\r\n"
           "PILAV=G84 YYS YYE XXP ZZD\r\n"
           "XPOS=XP\r\nYPOS=YP\r\nZPOS=ZP\r\nDUBINA=ZD\r\nRADIUS=RA\r\nPROLAZ=TK\r\nSTRANA=ST\r\nCOSAK=CO\r\n"
           "XSTART=XS\r\nXEND=XE\r\nYSTART=YS\r\nYEND=YE\r\n"
           "ANAME=ANAME\r\nKASTROMESSAGE=KASTROMESSAGE\r\nXDIM=XDIM\r\nYDIM=YDIM\r\nZDIM=ZDIM\r\n" +
           extraSettings +
           "ZAGLAVLJE\r\n"
           ";ANAME XDIM YDIM ZDIM\r\n"
           "KASTROMESSAGE\r\n"
           "ENDZAGLAVLJE\r\n"
           "BODY\r\n"
           "G90\r\n"
           "REDAK\r\nRUPE\r\nENDREDAK\r\n"
           "REDAK\r\nKRIVULJE\r\nENDREDAK\r\n"
           "REDAK\r\nENDREDAK\r\n"
           "ENDBODY\r\n"
           "FOOTER\r\nM30\r\nENDFOOTER\r\n";
}

// Each bench opens its own NC log session and frees it at the end, so the tables below build one
// per case and can ask whether this case alone logged something.
struct XncBench : DxfWriterBench {
    XncBench(const std::string& templ = XncTemplate(), const std::string& ini = "")
    {
        Ini(ini);
        // An empty templ leaves the System folder without prog.xnc, which is how the "no template"
        // case is made.
        if (!templ.empty())
            Write("System/prog.xnc", templ);
        CreateNcLogSession();
    }
    ~XncBench() { FreeNcLogSession(); }

    Lines Run(Tdaska& board, int build = 2) { return WriteXncPrograms(Out("P1.xnc"), &board, build); }
    // The lines of a written program, split at LF with a CR LF at the end.
    Lines Program(const std::string& name) const
    {
        std::string text = OutText(name);
        // The file must end in CR LF. That pair is cut off before splitting, so any CR found
        // afterwards means that a line inside the program ended in CR LF, although the template
        // itself uses CR LF throughout.
        EXPECT_TRUE(text.size() >= 2 && text.substr(text.size() - 2) == "\r\n") << name;
        text.resize(text.size() - 2);
        EXPECT_EQ(text.find('\r'), std::string::npos) << name;
        Lines lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Keeps just the lines that start with N, which drops the header, the G90 line and the M30
    // footer, so expectations hold only generated hole, saw and curve lines.
    Lines Numbered(const std::string& name) const
    {
        Lines out;
        for (const std::string& line : Program(name))
            if (line.starts_with("N"))
                out.push_back(line);
        return out;
    }
    // As a member it is constructed before the constructor body runs, so it already exists while
    // the ini file and the template are written.
    CaughtCncMessages messages;
};

TEST(XncWriter, FacesDecideTheProgramsAndTheirNames)
{
    // A lone face 1 takes the plain name P1.xnc; the D suffix appears only when faces 0 and 1 both
    // have work, and then the first program's message names the second file. Build 0 stands for
    // curves, 1 for holes and 2 for both.
    const struct {
        std::vector<int> faces;
        int build;
        Lines files;
        std::string firstMessage;
    } cases[] = {
        {{0, 1}, 2, {"P1.xnc", "P1D.xnc"}, ";<<<<<< RADI LIJEVO >><<P1D.xnc>>>>>>"},
        {{1}, 1, {"P1.xnc"}, ";<<<<<< RADI DESNO >>>>>>"},
        {{0}, 1, {"P1.xnc"}, ";<<<<<< RADI LIJEVO >>"},
        {{3}, 1, {"P1.xnc"}, ";<<<<<< RADI LIJEVO >>>>>>"},
        // curves always give face 0 a program; holes alone on no face give nothing
        {{}, 0, {"P1.xnc"}, ";<<<<<< RADI LIJEVO >>"},
        {{}, 1, {}, ""},
    };
    for (const auto& c : cases) {
        XncBench bench;
        auto board = bench.Board(400, 600);
        for (int face : c.faces)
            bench.Hole(*board, face, 32, 50, 5, 12);
        const Lines written = bench.Run(*board, c.build);
        EXPECT_EQ(bench.OutFiles(), c.files) << c.files.size();
        EXPECT_EQ(written.size(), c.files.size());
        // The last case writes nothing, so there is no P1.xnc to open; its empty result is covered
        // by the two comparisons above.
        if (!c.files.empty()) {
            EXPECT_EQ(bench.Program("P1.xnc").at(1), c.firstMessage);
        }
        if (c.files.size() == 2) {
            EXPECT_EQ(bench.Program("P1D.xnc").at(1), ";<<<<<< RADI DESNO >>>>>>");
        }
        // Having nothing to write is not an error: the case without files must stay as silent as
        // the others.
        EXPECT_TRUE(bench.messages.texts.empty());
    }
}

TEST(XncWriter, HoleAndSawLinesWithPassTypesAndMirrors)
{
    // The template turns the X mirror on for both programs, and the ini then sets XMIRROR1 for the
    // second one only, so one run shows a mirrored and an unmirrored program.
    XncBench bench(XncTemplate("XMIRROR=1\r\n"), "[CNIXNC]\r\nXMIRROR1=1\r\n[MAIN]\r\nTP2=7\r\n");
    auto board = bench.Board(400, 600);
    // The name is made of two template tokens. Filling the header must not replace tokens again
    // inside text it has just inserted, or the name would turn into a size and a name.
    board->SetNaziv("XDIM ANAME");
    TgrupaRupa* face0 = bench.Hole(*board, 0, 32, 50, 5, 12);
    // Pass type 12 comes out as T7 through TP2 in the ini file, while the holes whose pass type is
    // left alone give T0.
    face0->Raspored()->TipProlaza = 12;
    bench.Hole(*board, 5, 9, 100, 8, 22);
    bench.Hole(*board, 1, 40, 60, 5, 10);
    // The cut runs along the board's first axis at 100, and the 4 is added before the mirror: 100
    // + 4 = 104, then 600 - 104 = 496. The ends 10 and 390 become Y values, which the X mirror
    // leaves alone.
    bench.Saw(*board, 0, 10, 100, 390, 100, 4, 6, 2);
    bench.Run(*board);
    const Lines first = bench.Program("P1.xnc");
    // the name keeps its own token-like text
    EXPECT_EQ(first.at(0), ";XDIM ANAME 600 400 18");
    // the template mirrors X (600 - y), XMIRROR0 leaves the first program so
    EXPECT_EQ(bench.Numbered("P1.xnc"),
              (Lines{"N20 G81 X550.00 Y32.00 Z12.00 T7 S0 C1 R5", "N30 G82 X500.00 Y0 Z9.00 Z22.00 T0 S2 C2 R8",
                     "N40 G84 Y10.00 Y390.00 X496.00 Z6.00"}));
    // XMIRROR1 switches the second program's mirror off again
    EXPECT_EQ(bench.Numbered("P1D.xnc"), (Lines{"N20 G81 X60.00 Y40.00 Z10.00 T0 S1 C1 R5"}));
}

TEST(XncWriter, CurvesGiveStartLineEndAndNumbering)
{
    // A closed outline of four points needs a fourth G1 line to return to its start; an open one
    // stops at the last point after three.
    const struct {
        bool open;
        int g1Lines;
    } cases[] = {{false, 4}, {true, 3}};
    for (const auto& c : cases) {
        XncBench bench;
        auto board = bench.Board(400, 600);
        TrubneTocke& outline = *board->TockeIRupe().GetRubne();
        // Outline points are in metres and change axes on the way out: the first coordinate
        // becomes Y and the second X, so {0.6, 0} is written as X0.00 Y600.00.
        outline.SetStraightPoints({{0, 0, 0}, {0.6f, 0, 0}, {0.6f, 0.4f, 0}, {0, 0.4f, 0}});
        outline.SetOtvorenaDirect(c.open);
        outline.SetDoCNC(true);
        bench.Run(*board, 0);
        const Lines lines = bench.Numbered("P1.xnc");
        ASSERT_EQ(int(lines.size()), c.g1Lines + 2);
        EXPECT_EQ(lines.front(), "N30 G0 X0.00 Y0.00 Z0.00");
        EXPECT_EQ(lines[1], "N40 X0.00 Y600.00 G1");
        EXPECT_EQ(lines[std::size_t(c.g1Lines)], c.open ? "N60 X400.00 Y0.00 G1" : "N70 X0.00 Y0.00 G1");
        // Numbers rise by 10 from N30. The closed outline has its G1 lines at N40 to N70 and its
        // end line at N80, which is 40 + 10 x 4; the open one ends at N70.
        EXPECT_EQ(lines.back(), "N" + std::to_string(40 + 10 * c.g1Lines) + " G0 Z50");
    }
}

TEST(XncWriter, SawRunOutByModeAndDepth)
{
    // Mode 1 pulls both ends in by the half chord: 10 + 76.84 = 86.84 and 390 - 76.84 = 313.16.
    // Depths 250 and -1 leave no real root for radius 100, so the cut keeps its ends and the log
    // gets an entry. Mode 2 uses SawStartOffset instead, 10 + 15 = 25 and 390 - 15 = 375. Mode 7
    // is written like mode 0, without an entry.
    const struct {
        int mode;
        float depth;
        const char* line;
        bool logged;
    } cases[] = {
        {0, 6, "N20 G83 X10.00 X390.00 Y104.00 Z6.00", false},
        // half chord of a blade of radius 100 at depth 36: sqrt(100^2 - 64^2) = 76.84
        {1, 36, "N20 G83 X86.84 X313.16 Y104.00 Z36.00", false},
        {1, 250, "N20 G83 X10.00 X390.00 Y104.00 Z250.00", true},
        {1, -1, "N20 G83 X10.00 X390.00 Y104.00 Z-1.00", true},
        {2, 6, "N20 G83 X25.00 X375.00 Y104.00 Z6.00", false},
        {7, 6, "N20 G83 X10.00 X390.00 Y104.00 Z6.00", false},
    };
    for (const auto& c : cases) {
        XncBench bench(XncTemplate(), "[CNIXNC]\r\nSawR=100\r\nSawStartOffset=15\r\n");
        auto board = bench.Board(400, 600);
        TgrupaRupa* saw = bench.Saw(*board, 0, 100, 10, 100, 390, 4, c.depth);
        // The cast relies on the group coming from Saw; a group made by Hole must not be passed
        // through it.
        static_cast<TrasporedPila*>(saw->Raspored())->SetMode(c.mode);
        saw->GetRupa(0)->SetZ(c.depth);
        bench.Run(*board);
        EXPECT_EQ(bench.Numbered("P1.xnc").at(0), c.line) << c.mode << " " << c.depth;
        EXPECT_EQ(NcLogSession()->Count() > 0, c.logged) << c.mode << " " << c.depth;
    }
}

TEST(XncWriter, FailuresWriteNoFile)
{
    const struct {
        const char* name;
        std::string templ;
        bool removeSystem;
        const char* message; // part of the message shown, or none
        bool logged;
    } cases[] = {
        // every failure is in the NC log too: a run's summary lists the board
        {"no template", "", false, "Nemogu kreirati XNC !!!", true},
        {"bad integer", "EDIM=abc\r\nZAGLAVLJE\r\nX\r\nENDZAGLAVLJE\r\n", false, "EDIM=abc", true},
        {"missing folder", XncTemplate(), true, "does not exist", true},
        {"no lines", "CURVEEND=M5\r\nBODY\r\nREDAK\r\nENDREDAK\r\nENDBODY\r\n", false, nullptr, true},
    };
    for (const auto& c : cases) {
        XncBench bench(c.templ);
        // The folder goes after the constructor has written the template into it and before the
        // run, so the writer meets a missing folder and not just a missing file.
        if (c.removeSystem)
            std::filesystem::remove_all(bench.path() / "System");
        auto board = bench.Board(400, 600);
        bench.Hole(*board, 0, 32, 50, 5, 12);
        EXPECT_TRUE(bench.Run(*board).empty()) << c.name;
        EXPECT_TRUE(bench.OutFiles().empty()) << c.name;
        if (c.message) {
            // The count is asserted, not just expected, because the next line reads the first
            // message.
            ASSERT_EQ(bench.messages.texts.size(), 1u) << c.name;
            EXPECT_NE(bench.messages.texts[0].find(c.message), std::string::npos) << bench.messages.texts[0];
        } else {
            EXPECT_TRUE(bench.messages.texts.empty()) << c.name;
        }
        EXPECT_EQ(NcLogSession()->Count() > 0, c.logged) << c.name;
    }
}

TEST(XncWriter, RegistryWriterAndDispatchTakeTheirBuildValue)
{
    // The writers have to be registered before CncClass can find TCNIXNC by its name.
    RegisterDirectWriters();
    XncBench bench;
    auto board = bench.Board(400, 600);
    bench.Hole(*board, 0, 32, 50, 5, 12);
    TrubneTocke& outline = *board->TockeIRupe().GetRubne();
    outline.SetStraightPoints({{0, 0, 0}, {0.6f, 0, 0}, {0.6f, 0.4f, 0}});
    outline.SetDoCNC(true);
    // without a run driver: build 2, holes and curves
    CncClass("TCNIXNC").Napravifile(*board, nullptr, bench.Out("A.xnc"), false);
    // One hole line, the curve's start line, three G1 lines for the closed triangle and the
    // curve's end line.
    EXPECT_EQ(bench.Numbered("A.xnc").size(), 1u + 1u + 3u + 1u);
    // the dispatch of machine index 2 with build 1: holes only
    TCncMake driver;
    driver.Findex = 2;
    // The board still carries its curve marked for CNC, so a single hole line in B.xnc shows that
    // the build value kept the curve out.
    driver.Build = 1;
    driver.NapraviFile(bench.Out("B.xnc"), *board, 0, false);
    EXPECT_EQ(bench.Numbered("B.xnc"), Lines{"N20 G81 X50.00 Y32.00 Z12.00 T0 S0 C1 R5"});
}

TEST(XncWriter, OutsideReadersTakeTheProgram)
{
    XncBench bench;
    auto board = bench.Board(400, 600);
    board->SetNaziv("Bočna stranica");
    bench.Hole(*board, 0, 32, 50, 5, 12);
    bench.Hole(*board, 2, 100, 9, 8, 22);
    bench.Run(*board);
    const std::string file = bench.Out("P1.xnc");

    // The name's č only survives this conversion if the program was written in CP1250; UTF-8 bytes
    // would come out as other characters.
    const std::string utf8 = RunForOutput("iconv -f CP1250 -t UTF-8 '" + file + "'");
    EXPECT_TRUE(utf8.starts_with(";Bočna stranica 600 400 18\n")) << utf8;

    Lines numbered;
    for (const std::string& line : ReadGcodeWords(file))
        if (line.starts_with("N"))
            numbered.push_back(line);
    // every numbered line the program holds is read, the face hole at X 50, Y 32
    ASSERT_EQ(numbered.size(), bench.Numbered("P1.xnc").size()) << ::testing::PrintToString(numbered);
    // The reader gives numbers without trailing zeros, X50 for X50.00, so the text differs from
    // the file's own. Only the beginning is compared, which leaves out the T, S, C and R words.
    EXPECT_TRUE(numbered[0].starts_with("N20 G81 X50 Y32 Z12")) << numbered[0];
    EXPECT_TRUE(numbered[1].starts_with("N30 G82 X0 Y100 Z9 Z22")) << numbered[1];
}

} // namespace
} // namespace kastro
