// Joint macros as files, text items and XML: reading and renumbering sections, nested
// macros in bounded depth and only from inside their folder, the program default that
// reloads stored macros, the sides a reload keeps, and the prepared parser.
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/textfile.h"
#include "foundation/vectormath.h"
#include "joints/jointservices.h"
#include "joints/link.h"
#include "joints/makro.h"
#include "model/modelservices.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"
#include "joints/spoj.h"
#include "model/tree_test_support.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>

#include <unistd.h>

namespace kastro {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A program folder with a Makro folder in a fresh temporary directory.
struct MacroFolder : ::testing::Test {
    // ProgramFolder is a global that macro lookups start from, so its former value is kept for the
    // destructor. Macro names then resolve inside root/Makro.
    MacroFolder()
    {
        fs::create_directories(root / "Makro" / "sub");
        savedFolder = ProgramFolder;
        ProgramFolder = root.string() + "/";
    }
    // Runs even when an ASSERT ends a test early, so neither the folder nor the reload switch
    // leaks into the next test. The switch goes back to false, not to a remembered value.
    ~MacroFolder() override
    {
        ProgramFolder = savedFolder;
        ProgramDefaults.DefProjekt.UcitajMakro = false;
        fs::remove_all(root);
    }
    // Creates the parent folders and returns the full path. The text is written as given, so
    // callers put the \r\n line ends in themselves.
    std::string Write(const std::string& relative, const std::string& text)
    {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        WriteTextFile(path.string(), text, TextEncoding::Ansi);
        return path.string();
    }
    // Reads the headers from the saved form rather than from the file, which makes the renumbering
    // visible. It relies on the saved text having no empty line, since front() needs at least one
    // character.
    static Lines Headers(const TMakro& makro)
    {
        Lines text, headers;
        makro.GetMakroSaveString(text);
        for (const std::string& line : text)
            if (line.front() == '[')
                headers.push_back(line);
        return headers;
    }

    // The process id keeps test programs running side by side apart. Tests within one process
    // share the path, which is why the destructor removes the folder.
    fs::path root = fs::temp_directory_path() / ("kastro_macros_" + std::to_string(::getpid()));
    std::string savedFolder;
    TMakro makro{nullptr};
};

TEST_F(MacroFolder, SectionsReadInFileOrderAndWriteBackRenumbered)
{
    // Headers are recognised in mixed case and with a free ending: GRUPA_A and Grupa_B become
    // GRUPA1 and GRUPA2. Blanks around "=" are dropped. Neither the unknown [NEPOZNATO] nor
    // [MAKRO9], which has no NAME line, reaches the list.
    const std::string file = Write("Makro/Spoj.KMK",
                                   "; comment\r\n[VARIJABLE]\r\nA = 1\r\n[GRUPA_A]\r\nGX=A\r\n[Grupa_B]\r\nGX=2\r\n"
                                   "[joint]\r\nConnect =14\r\n[Pila]\r\nPX=1\r\n[NEPOZNATO]\r\nX=1\r\n[MAKRO9]\r\nP=1\r\n");
    makro.LoadMakro(file);
    EXPECT_EQ(makro.Naziv(), "Spoj");
    EXPECT_EQ(Headers(makro), (Lines{"[VARIJABLE]", "[GRUPA1]", "[GRUPA2]", "[JOINT]", "[PILA1]"}));
    EXPECT_EQ(makro.Varijable()->Lines, (Lines{"A=1"}));
    // Connect =14 is not the number fourteen but the sides 1 and 4.
    EXPECT_EQ(makro.Sections()->JointSection()->Sides, (std::vector<std::uint8_t>{1, 4}));

    const std::string saved = (root / "Makro" / "Copy.KMK").string();
    ASSERT_TRUE(makro.SaveMakro(saved));
    std::string text;
    TextEncoding encoding{};
    ReadTextFile(saved, text, &encoding);
    // The header has 11 characters and the line end 2, hence 13; this also pins the Windows line
    // end.
    EXPECT_EQ(text.substr(0, 13), "[VARIJABLE]\r\n");
    TMakro again(nullptr);
    again.LoadMakro(saved);
    EXPECT_EQ(Headers(again), Headers(makro));
}

TEST_F(MacroFolder, VariablesSectionIsAddedOnlyToAMacroOfItsOwn)
{
    Write("Makro/Inner.KMK", "[VARIJABLE]\r\nP=99\r\n[GRUPA1]\r\nGX=P\r\n");
    // The text has no [VARIJABLE], so an empty one is appended after the sections that were read.
    makro.LoadMakro(Lines{"[MAKRO1]", "NAME=Inner", "P=5", "[FORMULE]", "F=1"});
    EXPECT_EQ(Headers(makro), (Lines{"[MAKRO1]", "[FORMULE]", "[VARIJABLE]"}));
    auto* nested = static_cast<TSectionMakro*>(makro.Sections()->Section(0));
    // The nested list holds its variables section and the group, but the former stays empty.
    ASSERT_EQ(nested->Makroi().Count(), 2);
    // The nested macro's own variables are not read: its formulas see the [MAKRO] lines.
    EXPECT_EQ(nested->Makroi().Varijable()->Count(), 0);
    // GX=P gives 5 from the P=5 line of [MAKRO1]. Had the file's own variables been read, it could
    // have been 99.
    EXPECT_DOUBLE_EQ(nested->Makroi().Section(1)->Varijable().ParseVar("GX"), 5);

    TsectionHolder& list = nested->Makroi();
    // Loaded straight into a nested list, the same kind of text gets no variables section added,
    // so the group remains alone.
    list.LoadMakro(Lines{"[GRUPA1]", "GX=1"});
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(MacroFolder, SelfAndMutuallyNamingMacrosLoadInBoundedDepth)
{
    // Self names itself, while Ping and Pong name each other. Without a limit on the depth, either
    // load would recurse until the stack ran out.
    Write("Makro/Self.KMK", "[MAKRO1]\r\nNAME=Self\r\n");
    Write("Makro/Ping.KMK", "[MAKRO1]\r\nNAME=Pong\r\n");
    Write("Makro/Pong.KMK", "[MAKRO1]\r\nNAME=Ping\r\n");
    for (const char* name : {"Self", "Ping"}) {
        SCOPED_TRACE(name);
        const int warnings = LogSession::Instance().Count(LogLevel::Warning);
        makro.LoadMakro((root / "Makro" / (std::string(name) + ".KMK")).string());
        int depth = 0;
        // Follows the first section of each list downwards and counts the levels. It stops at an
        // empty list or at a section that is not a nested macro, so an unbounded chain would not
        // pass unnoticed.
        for (TsectionHolder* list = makro.Sections(); list && list->Count() > 0; ++depth) {
            auto* nested = dynamic_cast<TSectionMakro*>(list->Section(0));
            list = nested ? &nested->Makroi() : nullptr;
        }
        EXPECT_EQ(depth, kMaxMakroNesting);
        // The limit is reported once per load, not once for each level.
        EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning), warnings + 1);
    }
}

TEST_F(MacroFolder, NamesLeavingTheFolderReadNothing)
{
    // The file really exists outside the Makro folder, so an empty result means that the name was
    // refused and not that nothing was found.
    Write("Outside.KMK", "[GRUPA1]\r\nGX=1\r\n");
    Write("Makro/sub/Inside.KMK", "[GRUPA1]\r\nGX=2\r\n");
    const std::string outside = (root / "Outside.KMK").string();
    // Covers both kinds of slash, absolute paths, a drive letter, and a path that enters an
    // existing subfolder before climbing out. The last four characters are cut from the absolute
    // path because a NAME is given without its .KMK ending.
    for (const std::string& name : Lines{"..\\Outside", "../Outside", outside.substr(0, outside.size() - 4), "/etc/passwd",
                                   "C:\\Outside", "sub\\..\\..\\Outside"}) {
        SCOPED_TRACE(name);
        const int warnings = LogSession::Instance().Count(LogLevel::Warning);
        makro.LoadMakro(Lines{"[MAKRO1]", "NAME=" + name});
        // The two sections are [MAKRO1] itself, which is kept although its file is refused, and
        // the variables section added to the outer macro.
        ASSERT_EQ(makro.Sections()->Count(), 2);
        EXPECT_EQ(static_cast<TSectionMakro*>(makro.Sections()->Section(0))->Makroi().Count(), 0);
        EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning), warnings + 1);
    }
    // Inside the folder a backslash and different case are accepted: SUB\inside finds
    // sub/Inside.KMK. The count is 1 because no variables section is added to a nested macro.
    makro.LoadMakro(Lines{"[MAKRO1]", "NAME=SUB\\inside"});
    EXPECT_EQ(static_cast<TSectionMakro*>(makro.Sections()->Section(0))->Makroi().Count(), 1);
}

TEST_F(MacroFolder, StoredMacroIsReloadedFromTheFolderOnlyWhenAsked)
{
    Write("Makro/Polica.KMK", "[VARIJABLE]\r\nA=file\r\n");
    // Only the name is set here, nothing is loaded. The stored lines differ from the file's, so
    // the value of A tells where a macro came from.
    makro.SetNaziv("Polica");
    makro.Varijable()->Lines = {"A=stored"};
    const std::string text = makro.GetKastroSaveString();
    pugi::xml_document doc;
    makro.SaveToXMLDATA(doc.append_child("M1"));

    for (const bool reload : {false, true}) {
        SCOPED_TRACE(reload);
        ProgramDefaults.DefProjekt.UcitajMakro = reload;
        TMakro fromText(nullptr), fromXml(nullptr);
        fromText.SetKastroLoadString(text);
        fromXml.ReadFromXMLDATA(doc.child("M1"));
        const Lines expected{reload ? "A=file" : "A=stored"};
        EXPECT_EQ(fromText.Varijable()->Lines, expected);
        EXPECT_EQ(fromXml.Varijable()->Lines, expected);
        EXPECT_EQ(fromText.Naziv(), "Polica");
    }
    // A stored name that leaves the folder is no file to reload from.
    TMakro escaping(nullptr);
    // The path leaves the folder and comes back to the existing Polica.KMK, yet it is refused. The
    // reload switch is still true from the loop's last pass, so without the refusal the result
    // would be A=file.
    escaping.SetNaziv("../Makro/Polica");
    escaping.Varijable()->Lines = {"A=stored"};
    TMakro read(nullptr);
    read.SetKastroLoadString(escaping.GetKastroSaveString());
    EXPECT_EQ(read.Varijable()->Lines, (Lines{"A=stored"}));
}

TEST_F(MacroFolder, ReloadKeepsTheSidesSwitchedOn)
{
    // [JOINT] comes before [VARIJABLE] on purpose: JX=A*2 must still find A=4 and give 8.
    const std::string file = Write("Makro/Bok.KMK", "[JOINT]\r\nCONNECT=0\r\nJX=A*2\r\nJY=3\r\n[VARIJABLE]\r\nA=4\r\n");
    makro.LoadMakro(Lines{"[JOINT]", "CONNECT=14"});
    makro.UpdateMakroFromFile(file);
    // The file says CONNECT=0, but sides 1 and 4 stay on. The CONNECT line itself is rewritten to
    // match, so that a later save does not lose them.
    EXPECT_EQ(makro.Sections()->JointSection()->Sides, (std::vector<std::uint8_t>{1, 4}));
    EXPECT_EQ(makro.Sections()->JointSection()->Varijable().Lines[0], "CONNECT=14");

    // The nines show that all three coordinates are written: z becomes 0 because the section has
    // no JZ line.
    Vec3f point{9, 9, 9};
    ASSERT_TRUE(makro.GetJointCoord(point));
    EXPECT_FLOAT_EQ(point.x, 8);
    EXPECT_FLOAT_EQ(point.y, 3);
    EXPECT_FLOAT_EQ(point.z, 0);
    TMakro empty(nullptr);
    // A macro without a joint section has no coordinate, and the caller learns this from the false
    // result.
    EXPECT_FALSE(empty.GetJointCoord(point));
}

TEST_F(MacroFolder, JointFileLoadsTheMacrosOfMatchingSides)
{
    TElement element;
    element.Initialize(0, 0, 0, 720, 600, 560, 18);
    Tdaska* side = test::Board(element, VertBok, 0, 0, 0, 720, 560);
    Tdaska* bottom = test::Board(element, Horiz, 18, 0, 0, 564, 560);
    Tdaska* other = test::Board(element, Horiz, 18, 300, 0, 564, 560);
    side->SetNaziv("Bok12");
    bottom->SetNaziv("Dno");
    other->SetNaziv("Polica");
    Tspoj* joint = Tspoj::CreateFromObj(&element, side, bottom);
    joint->Makro1().SetNaziv("ZaBok");
    joint->Makro1().LoadMakro(Lines{"[VARIJABLE]", "A=1"});
    joint->Makro2().SetNaziv("ZaDno");
    joint->Makro2().LoadMakro(Lines{"[VARIJABLE]", "B=2"});
    const std::string file = (root / "spojevi" / "Kut.KSP").string();
    fs::create_directories(root / "spojevi");
    // The test writes no ZaBok or ZaDno file itself, and the joint file below holds only their
    // names. The lines loaded later must therefore come from macro files that this call saved as
    // well.
    ASSERT_TRUE(joint->SaveJointFile(file));
    std::string text;
    ReadTextFile(file, text);
    // The board Bok12 is stored as Bok: the digits at the end of the name are dropped, so that the
    // joint also fits boards numbered otherwise.
    EXPECT_EQ(text, "MAKRO1=ZaBok\r\nNAZIV1=Bok\r\nTIP1=14\r\nSMJER1=" + std::to_string(int(VertBok)) +
                        "\r\nMAKRO2=ZaDno\r\nNAZIV2=Dno\r\nTIP2=14\r\nSMJER2=" + std::to_string(int(Horiz)) + "\r\n");

    struct Case {
        Tdaska* first;
        Tdaska* second;
        Lines firstLines;  // empty: nothing matched
    };
    // The second case swaps the boards, so Makro1 has to take the macro stored for Dno. In the
    // third, Polica bears another name than Dno but has the same orientation and still matches. In
    // the last, neither board corresponds to the stored Bok side, so nothing is loaded.
    for (const Case& c : {Case{side, bottom, {"A=1"}}, Case{bottom, side, {"B=2"}}, Case{other, side, {"B=2"}},
                          Case{bottom, other, {}}}) {
        SCOPED_TRACE(c.first->Naziv() + "-" + c.second->Naziv());
        Tspoj* loaded = Tspoj::CreateFromObj(&element, c.first, c.second);
        EXPECT_EQ(loaded->LoadJointFile(file), !c.firstLines.empty());
        EXPECT_EQ(loaded->Makro1().Varijable()->Lines, c.firstLines);
    }

    // Macro names that leave the folder read nothing.
    Write("spojevi/evil/Zlo.KMK", "[VARIJABLE]\r\nZ=1\r\n");
    Write("Zlo.KMK", "[VARIJABLE]\r\nZ=1\r\n");
    // Zlo.KMK exists one folder above the joint file, so an empty macro shows that the name was
    // refused.
    Write("spojevi/Zli.KSP", "MAKRO1=..\\Zlo\r\nMAKRO2=/etc/x\r\nPATH1=..\\\r\n");
    Tspoj* evil = Tspoj::CreateFromObj(&element, side, bottom);
    // The result is still true: it tells whether the sides matched, not whether their macros could
    // be read.
    EXPECT_TRUE(evil->LoadJointFile((root / "spojevi" / "Zli.KSP").string()));
    EXPECT_EQ(evil->Makro1().Varijable()->Count(), 0);
    EXPECT_FALSE(Tspoj::CreateFromObj(&element, side, bottom)->LoadJointFile((root / "none.KSP").string()));

    // Types and orientations no int holds are no types: each side keeps its board's.
    Write("spojevi/Velik.KSP", "MAKRO1=Kut\r\nNAZIV1=Bok\r\nTIP1=1e20\r\nSMJER1=nan\r\n"
                               "MAKRO2=Kut\r\nNAZIV2=Dno\r\nTIP2=-1e300\r\nSMJER2=3e9\r\n");
    Write("spojevi/Kut.KMK", "[VARIJABLE]\r\nK=1\r\n");
    Tspoj* large = Tspoj::CreateFromObj(&element, side, bottom);
    EXPECT_TRUE(large->LoadJointFile((root / "spojevi" / "Velik.KSP").string()));
    // Both sides name Kut, so K=1 is expected whichever way round they are matched.
    EXPECT_EQ(large->Makro1().Varijable()->Lines, Lines{"K=1"});
}

TEST_F(MacroFolder, ElementCommandsMakeAndDeleteJointsThroughTheServices)
{
    // The services are a global table. A copy is kept and put back at the end, so that later tests
    // run with the services they had before.
    const TModelServices saved = ModelServices();
    RegisterJointServices();
    Write("Makro/Ugao.KMK", "[VARIJABLE]\r\nA=1\r\nB=2\r\n");
    Write("Outside.KMK", "[VARIJABLE]\r\nA=1\r\n");
    TElement element;
    element.Initialize(0, 0, 0, 720, 600, 560, 18);
    Tdaska* side = test::Board(element, VertBok, 0, 0, 0, 720, 560);
    Tdaska* bottom = test::Board(element, Horiz, 18, 0, 0, 564, 560);

    // The values are assigned by position: "7" goes to A, the first variable, and B keeps its 2.
    // The second macro lies outside the Makro folder and is not read, but the joint is made all
    // the same.
    element.MakeSpojSetVars(side, bottom, "Ugao.KMK", "../Outside.KMK", "7", "");
    EXPECT_TRUE(element.GetImaMakro());
    TlinkList& held = ElementLinkHolder(element);
    ASSERT_EQ(held.Count(), 1);
    auto* joint = dynamic_cast<Tspoj*>(held.GetLink(0));
    EXPECT_EQ(joint->Makro1().Varijable()->Lines, (Lines{"A=7", "B=2"}));
    EXPECT_EQ(joint->Makro2().Varijable()->Count(), 0);

    element.MakeSpoj(bottom, side, "ugao.kmk", "");
    std::vector<TFileWorker*> macros;
    element.CollectMacros(macros);
    // Two joints have four macros between them, of which two were read from a file; the count of 2
    // leaves out the empty ones.
    EXPECT_EQ(macros.size(), 2u);
    // The name is given without its ending and in other case. Both joints touch the side board, so
    // both go.
    element.DeleteSpoj("UGAO", side);
    EXPECT_EQ(held.Count(), 0);
    ModelServices() = saved;
}

TEST_F(MacroFolder, DeleteSpojFindsAMacroByTheNameAScriptMadeItWith)
{
    const TModelServices saved = ModelServices();
    RegisterJointServices();
    Write("Makro/a.kmk", "[VARIJABLE]\r\nA=1\r\n");
    Write("Makro/x.kmk", "[VARIJABLE]\r\nX=1\r\n");
    Write("Makro/ab.kmk", "[VARIJABLE]\r\nX=1\r\n");
    TElement element;
    element.Initialize(0, 0, 0, 720, 600, 560, 18);
    Tdaska* side = test::Board(element, VertBok, 0, 0, 0, 720, 560);
    Tdaska* bottom = test::Board(element, Horiz, 18, 0, 0, 564, 560);
    Tdaska* top = test::Board(element, Horiz, 18, 702, 0, 564, 560);
    TlinkList& held = ElementLinkHolder(element);

    struct Case {
        const char* name;
        bool touchingTop;
        int left;  // joints left of the four made below
    };
    // Of the four joints the first three use a.kmk on one side or the other, which leaves 1.
    // Restricted to the top board, only the second and third go, which leaves 2. Names match as a
    // whole: "b" and "ab.k" are mere parts of ab.kmk. The empty name must not match the third
    // joint's empty second macro.
    for (const Case& c : {Case{"a.kmk", false, 1}, Case{"A.KMK", false, 1}, Case{"a", false, 1},
                          Case{"Makro\\a.kmk", false, 1}, Case{"Makro/A", false, 1}, Case{"a.kmk", true, 2},
                          Case{"b", false, 4}, Case{"ab.k", false, 4}, Case{"", false, 4}}) {
        SCOPED_TRACE(std::string(c.name) + (c.touchingTop ? " touching the top" : ""));
        // Clears what the previous case left, since the expected numbers assume exactly four
        // joints.
        held.KillList();
        element.MakeSpoj(side, bottom, "a.kmk", "x.kmk");
        element.MakeSpoj(side, top, "x.kmk", "A.KMK");
        element.MakeSpoj(bottom, top, "A.kmk", "");
        element.MakeSpoj(side, top, "ab.kmk", "x.kmk");
        ASSERT_EQ(held.Count(), 4);
        // A null board means that joints are not restricted to those touching a particular one.
        element.DeleteSpoj(c.name, c.touchingTop ? top : nullptr);
        EXPECT_EQ(held.Count(), c.left);
    }
    ModelServices() = saved;
}

TEST(PreparedParser, RoundsToThreeDecimals)
{
    TMakro makro(nullptr);
    makro.LoadMakro(Lines{"[VARIJABLE]", "A=1", "[FORMULE]", "B=A/3"});
    TsectionHolder& list = *makro.Sections();
    // Expressions are computed only between Prepare and UnPrepare; outside that span the result is
    // 0, even for a plain number.
    EXPECT_EQ(list.UseParser("1"), 0);
    list.Prepare();
    EXPECT_DOUBLE_EQ(list.UseParser("1/3"), 0.333);
    // Only the result is rounded. B keeps its full 0.3333..., so B*2 gives 0.667; doubling an
    // already rounded 0.333 would give 0.666.
    EXPECT_DOUBLE_EQ(list.UseParser("B*2"), 0.667);
    // A result that is not a number and, on the next line, an expression that cannot be parsed
    // both give 0 rather than an exception.
    EXPECT_EQ(list.UseParser("sqrt(-1)"), 0);
    EXPECT_EQ(list.UseParser("1+"), 0);
    list.UnPrepare();
    EXPECT_EQ(list.UseParser("1"), 0);
}

} // namespace
} // namespace kastro
