/*
 * Checks the list of edge processing definitions, its XML file, and the boards whose four sides
 * refer to those definitions. A definition has a name, an id, a description and free text lines,
 * from which a pass number and a pass name are read. Loading reports a status and keeps what it
 * had read before an error. Boards only point at definitions, so deleting one must clear it from
 * each board that uses it. The startup tests work on one global list, which they have to leave
 * empty.
 */
#include "joints/boardedgeprocessing.h"
#include "joints/edgeprocessinglist.h"
#include "joints/edgeprocessingstartup.h"

#include "foundation/folders.h"
#include "model/daska.h"
#include "foundation/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kastro {
namespace {

using Status = EdgeProcessingLoad::Status;

// Puts the nodes into a root element with the given version. They go in unescaped, so a case can
// also pass broken XML.
std::string Nodes(const std::string& nodes, const std::string& version = "1")
{
    return "<?xml version=\"1.0\"?>\n<LISTAOBRADARUBA VER=\"" + version + "\">" + nodes + "</LISTAOBRADARUBA>";
}

// Writes the bytes to a file in a folder of its own and loads it in the constructor, so a test
// starts with both the list and the load result.
struct LoadedList {
    test::TempDir dir;
    TlistaObrada list;
    EdgeProcessingLoad result;

    explicit LoadedList(const std::string& bytes)
    {
        test::WriteBytes(dir.File("ObradeRuba.DAT"), bytes);
        result = list.Ucitaj(dir.File("ObradeRuba.DAT"));
    }
};

TEST(EdgeProcessingList, NamesLoadIgnoringCaseForLookupButExactlyForUniqueness)
{
    // Names "A" and "a" may stand side by side, but a second "A" is dropped, and neither its
    // description nor its lines may end up in the first.
    LoadedList f(Nodes(R"(<OBRADANODE OBID="1" OBNAZ="A"/><OBRADANODE OBID="2" OBNAZ="a"/>)"
                       R"(<OBRADANODE OBID="3" OBNAZ="A" OBOPI="lost" OBDATA="x=1"/>)"));
    EXPECT_EQ(f.result.status, Status::Loaded);
    ASSERT_EQ(f.list.Count(), 2);
    EXPECT_EQ(f.list.getObradaByName("a")->Id, 1);   // the first, "A"
    EXPECT_EQ(f.list.getObrada(1)->Naziv, "a");
    EXPECT_EQ(f.list.GetObradaByID(3), nullptr);     // the second "A" is skipped whole
    EXPECT_EQ(f.list.getObrada(0)->Opis, "");
    EXPECT_TRUE(f.list.getObrada(0)->Lines.Empty());
    // An index outside the list gives null at both ends, so callers can probe without checking the
    // count.
    EXPECT_EQ(f.list.getObrada(2), nullptr);
    EXPECT_EQ(f.list.getObrada(-1), nullptr);
}

TEST(EdgeProcessingList, AnIdHeldTwiceFindsTheLaterDefinition)
{
    LoadedList f(Nodes(R"(<OBRADANODE OBID="7" OBNAZ="first"/><OBRADANODE OBID="7" OBNAZ="second"/>)"));
    EXPECT_EQ(f.list.GetObradaByID(7)->Naziv, "second");
    EXPECT_EQ(f.list.GetObradaByID(8), nullptr);
}

TEST(EdgeProcessingList, NodesOtherThanDefinitionsAndEmptyAttributesAreSkipped)
{
    // A definition without a name is skipped like the comment and the foreign node. In the last
    // node the unknown attribute is ignored and the empty id counts as 0, not as a bad number.
    LoadedList f(Nodes(R"(<!-- note --><OTHER OBNAZ="x"/><OBRADANODE OBID="4"/>)"
                       R"(<OBRADANODE OBNAZ="k" OBID="" OBOPI="d" FOO="bar"/>)"));
    EXPECT_EQ(f.result.status, Status::Loaded);
    ASSERT_EQ(f.list.Count(), 1);
    EXPECT_EQ(f.list.getObrada(0)->Id, 0);
    EXPECT_EQ(f.list.getObrada(0)->Opis, "d");
}

TEST(EdgeProcessingList, PassNumberIsTheFirstPassLineThatReadsAsANumber)
{
    // The key matches in any case, and a value that is no number is passed over in favour of a
    // later line: "PASS=x" then "PASS=3" gives 3. With no usable line the result is -1.
    const struct {
        std::vector<std::string> lines;
        int pass;
    } cases[] = {
        {{"PASS=x", "PASS=3"}, 3},
        {{"a=1", "pass=7", "PASS=9"}, 7},
        {{"PASS=", "b=2"}, -1},
        {{"a=1"}, -1},
        {{}, -1},
    };
    for (const auto& c : cases) {
        Tobrada obrada;
        obrada.Lines.SetLines(c.lines);
        EXPECT_EQ(obrada.GetPassNum(), c.pass) << c.lines.size();
    }
    Tobrada obrada;
    EXPECT_EQ(obrada.GetPassName(), "");
    // The name is the key of the first line, without its value, though the number comes from the
    // second.
    obrada.Lines.SetLines({"Glodanje=12", "PASS=2"});
    EXPECT_EQ(obrada.GetPassName(), "Glodanje");
}

TEST(EdgeProcessingList, SavedListReadsBackUnchanged)
{
    test::TempDir dir;
    TlistaObrada list;
    Tobrada* a = list.NewObrada("Rub R3 č");
    a->Id = -12;
    // XML turns a raw line break inside an attribute into a space, so this text survives only if
    // the break is written in an escaped form.
    a->Opis = "prvi red\nsa \"navodnicima\", zarezom";
    // These lines hold the characters that the stored form uses itself: commas separate lines, and
    // quotes enclose a line such as the one with blanks.
    a->Lines.SetLines({" = ", "PASS=2", "Glodanje, fino=\"7\""});
    Tobrada* b = list.NewObrada("prazna linija");
    b->Id = 2147483647;
    // One empty line must stay distinct from no lines at all, which is the case of the third
    // definition.
    b->Lines.SetLines({""});
    list.NewObrada("bez linija");
    ASSERT_TRUE(list.Spremi(dir.File("ObradeRuba.DAT")));

    const std::string text = test::ReadBytes(dir.File("ObradeRuba.DAT"));
    // Pins the stored text itself: a round trip alone would also pass if writer and reader changed
    // their format together.
    EXPECT_NE(text.find(R"(OBDATA="&quot; = &quot;,PASS=2,)"), std::string::npos) << text;

    TlistaObrada back;
    EXPECT_EQ(back.Ucitaj(dir.File("ObradeRuba.DAT")).status, Status::Loaded);
    ASSERT_EQ(back.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.getObrada(i)->Naziv, list.getObrada(i)->Naziv);
        EXPECT_EQ(back.getObrada(i)->Id, list.getObrada(i)->Id);
        EXPECT_EQ(back.getObrada(i)->Opis, list.getObrada(i)->Opis);
        EXPECT_EQ(back.getObrada(i)->Lines.Lines(), list.getObrada(i)->Lines.Lines());
    }
}

TEST(EdgeProcessingList, EmptyListIsARootWithVersionOnly)
{
    test::TempDir dir;
    ASSERT_TRUE(TlistaObrada().Spremi(dir.File("o.dat")));
    const std::string text = test::ReadBytes(dir.File("o.dat"));
    EXPECT_NE(text.find(R"(<LISTAOBRADARUBA VER="1" />)"), std::string::npos) << text;
}

TEST(EdgeProcessingList, UnreadableFilesSayWhyAndKeepWhatCameBefore)
{
    // A newer, unreadable or absent version stops the load before any definition. With the id
    // "1.5" the count is 2: "b" is already in the list when its id fails, and "c" is never
    // reached. An unclosed tag yields nothing, not even the "a" before it.
    const struct {
        std::string bytes;
        Status status;
        int count;
    } cases[] = {
        {Nodes(R"(<OBRADANODE OBNAZ="a"/>)", "2"), Status::NewerVersion, 0},
        {Nodes(R"(<OBRADANODE OBNAZ="a"/>)", "x"), Status::BadNumber, 0},
        {R"(<LISTAOBRADARUBA><OBRADANODE OBNAZ="a"/></LISTAOBRADARUBA>)", Status::BadNumber, 0},
        {Nodes(R"(<OBRADANODE OBNAZ="a" OBID="1"/><OBRADANODE OBNAZ="b" OBID="1.5"/><OBRADANODE OBNAZ="c"/>)"),
         Status::BadNumber, 2},
        {Nodes(R"(<OBRADANODE OBNAZ="a">)"), Status::NotXml, 0},
        {"", Status::NotXml, 0},
    };
    for (const auto& c : cases) {
        LoadedList f(c.bytes);
        EXPECT_EQ(f.result.status, c.status) << c.bytes;
        EXPECT_TRUE(f.result.Unread());
        EXPECT_NE(f.result.message.find("ObradeRuba.DAT"), std::string::npos);
        EXPECT_EQ(f.list.Count(), c.count) << c.bytes;
    }
}

TEST(EdgeProcessingList, MissingFileLeavesTheListAlone)
{
    test::TempDir dir;
    TlistaObrada list;
    list.NewObrada("keep");
    // A missing file must not empty the list first: the definition made above stays.
    EXPECT_EQ(list.Ucitaj(dir.File("none.dat")).status, Status::Missing);
    EXPECT_EQ(list.Count(), 1);
}

TEST(EdgeProcessingList, DeclaredWindows1250TextIsConverted)
{
    // Bytes E8 and 9A are č and š in windows-1250 but no valid UTF-8, so the name comes out right
    // only if the declared encoding is followed.
    LoadedList f("<?xml version=\"1.0\" encoding=\"windows-1250\"?>"
                 "<LISTAOBRADARUBA VER=\"1\"><OBRADANODE OBNAZ=\"\xE8\x9A\"/></LISTAOBRADARUBA>");
    ASSERT_EQ(f.list.Count(), 1);
    EXPECT_EQ(f.list.getObrada(0)->Naziv, "čš");
}

TEST(EdgeProcessingList, NewNamesAndIdsAreCheckedAgainstTheOthers)
{
    TlistaObrada list;
    Tobrada* a = list.NewObrada("A");
    a->Id = 5;
    EXPECT_EQ(list.NewObrada("A"), nullptr);
    EXPECT_EQ(list.Count(), 1);
    // The first argument is the definition being edited, which may keep its own name or id; null
    // stands for a new one, which is checked against them all.
    EXPECT_TRUE(list.ChkName(nullptr, "a"));
    EXPECT_FALSE(list.ChkName(nullptr, "A"));
    EXPECT_TRUE(list.ChkName(a, "A"));
    EXPECT_FALSE(list.ChkID(nullptr, 5));
    EXPECT_TRUE(list.ChkID(a, 5));
}

TEST(BoardEdgeProcessing, SidesReferToTheListAndForgetDeletedDefinitions)
{
    TlistaObrada list;
    Tobrada* a = list.NewObrada("A");
    Tobrada* b = list.NewObrada("B");
    TObradaRuba board;
    board.SetObrada(TObradaRuba::Bottom, a);
    board.SetObrada(TObradaRuba::Right, b);
    // Sides run from 0 to 3. Setting one outside that range is ignored, and reading it gives null.
    board.SetObrada(4, a);
    board.SetObrada(-1, a);
    EXPECT_EQ(board.GetObrada(0), a);
    EXPECT_EQ(board.GetObrada(3), b);
    EXPECT_EQ(board.GetObrada(1), nullptr);
    EXPECT_EQ(board.GetObrada(4), nullptr);

    // The copy points at the same definitions, and it too must be told of deletions, as the checks
    // after each delete show.
    TObradaRuba copy;
    copy.Kopiraj(board);
    EXPECT_TRUE(copy.Equals(&board));
    EXPECT_FALSE(copy.Equals(nullptr));

    list.DeleteObrada("missing");
    EXPECT_EQ(list.Count(), 2);
    // Deleting by name ignores case, so this removes "A". The pointer a is dangling from here on.
    list.DeleteObrada("a");
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(board.GetObrada(0), nullptr);
    EXPECT_EQ(copy.GetObrada(0), nullptr);
    EXPECT_EQ(board.GetObrada(3), b);
    list.DeleteObrada(b);
    EXPECT_EQ(copy.GetObrada(3), nullptr);

    Tobrada loose; // owned by no list
    board.SetObrada(1, &loose);
    // A definition without a list could vanish without the board being told, so the board doesn't
    // take it.
    EXPECT_EQ(board.GetObrada(1), nullptr);
}

TEST(BoardEdgeProcessing, ABoardsCopyTakesItsProcessingAndEqualBoardsNeedTheSame)
{
    TlistaObrada list;
    Tobrada* a = list.NewObrada("A");
    Tdaska board, plain, copy;
    // Looking up never creates anything, whereas ObradaRuba below makes the board's processing on
    // first use.
    EXPECT_EQ(FindObradaRuba(board), nullptr);
    ObradaRuba(board).SetObrada(TObradaRuba::Left, a);
    EXPECT_FALSE(board.Equals(&plain));

    copy.Kopiraj(board);
    ASSERT_NE(FindObradaRuba(copy), nullptr);
    EXPECT_NE(FindObradaRuba(copy), FindObradaRuba(board)) << "the copy owns its own";
    // The copied processing must belong to the new board, though its sides still point at the same
    // definitions.
    EXPECT_EQ(FindObradaRuba(copy)->Parent(), &copy);
    EXPECT_EQ(FindObradaRuba(copy)->GetObrada(TObradaRuba::Left), a);
    EXPECT_TRUE(copy.Equals(&board));

    ObradaRuba(copy).SetObrada(TObradaRuba::Left, nullptr);
    EXPECT_FALSE(copy.Equals(&board));
    EXPECT_TRUE(copy.Equals(&plain)) << "no processing on any side is the same as none made";

    // Copying a board without processing drops what the copy had.
    ObradaRuba(copy).SetObrada(TObradaRuba::Top, a);
    copy.Kopiraj(plain);
    EXPECT_EQ(FindObradaRuba(copy), nullptr);
}

TEST(EdgeProcessingStartup, AnUnreadFileIsToldAndKeptAsBakBeforeTheFirstSave)
{
    test::TempDir dir;
    // Makes the program look for its System folder inside the temporary one.
    SetProgramFolders(dir.Folder());
    const std::string file = dir.File("System/ObradeRuba.DAT");
    const std::string unread = Nodes(R"(<OBRADANODE OBNAZ="future"/>)", "2");
    test::WriteBytes(file, unread);

    std::string told;
    const auto result = LoadEdgeProcessingAtStart([&](const std::string& m) { told = m; });
    EXPECT_EQ(result.status, Status::NewerVersion);
    // The message already names the backup, which the test expects to find once the list has been
    // saved.
    EXPECT_NE(told.find("ObradeRuba.DAT.bak"), std::string::npos);
    EXPECT_EQ(ListaObradaRuba.Count(), 0);

    ListaObradaRuba.NewObrada("new");
    ASSERT_TRUE(SaveEdgeProcessing());
    EXPECT_EQ(test::ReadBytes(file + ".bak"), unread);
    // Emptied before loading again, so that the one definition counted below must come from the
    // file.
    ListaObradaRuba.ClearAll();
    // An empty callback is accepted. This successful load also ends the need for a backup, which
    // the last save relies on.
    EXPECT_EQ(LoadEdgeProcessingAtStart({}).status, Status::Loaded);
    EXPECT_EQ(ListaObradaRuba.Count(), 1);

    // A file that was read is simply replaced.
    std::filesystem::remove(file + ".bak");
    ASSERT_TRUE(SaveEdgeProcessing());
    EXPECT_FALSE(std::filesystem::exists(file + ".bak"));
    // The list is global, so it is emptied for the tests that follow.
    ListaObradaRuba.ClearAll();
}

} // namespace
} // namespace kastro
