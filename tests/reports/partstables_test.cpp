/*
 * Checks the rows that the parts, material and drilling picture collectors write into their print
 * tables. Most tests build a small model in memory, bind a collector to a TPrintSourceList, run it
 * and read the cells back through the list by table and column name. PartListTakeOff builds the
 * input and PartListPrint runs the parts collector over it, so a test of PARTS needs little beyond
 * the pieces it adds and the columns it compares. Several tests change program-wide state, such as
 * the material list, WConfig or ElmTexFolder, and undo this in their last lines, which have to
 * stay last.
 */
#include "reports/cncimagecollector.h"
#include "reports/materialcollector.h"
#include "reports/partscollectors.h"

#include "catalogues/mattex.h"
#include "cnc/cncclass.h"
#include "cnc/cncclasslist.h"
#include "catalogues/materijal.h"
#include "catalogues/matcatalogue.h"
#include "catalogues/mattexlist.h"
#include "projectfiles/modelkinds.h"
#include "costing/takeoff.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/raspored.h"
#include "model/boardmaterials.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <map>

namespace kastro {
namespace {

// A board take-off of named pieces on boards of one cabinet, one material list per
// material name.
struct PartListTakeOff {
    PartListTakeOff() : takeoff(false) { cabinet.Initialize(0, 0, 0, 720, 600, 560, 18); }

    Tpovrsina& Piece(const std::string& material, const std::string& element, const std::string& part)
    {
        // Looks for a list already opened for this material, so lists stand in order of first use:
        // pieces of B, A, B, A give list 0 for B and list 1 for A, with two pieces each.
        TpovList* list = nullptr;
        for (int i = 0; i < takeoff.Count(); ++i)
            if (takeoff.ListaPovrsina(i)->SifraMaterijala == material)
                list = takeoff.ListaPovrsina(i);
        if (!list) {
            materials.push_back(std::make_unique<TMatTex>(""));
            materials.back()->Materijal().Naziv = material;
            list = &takeoff.NewGroup(materials.back().get(), 18, 2070, 2800);
            // The search above compares this field, so it must hold the name passed in, or the
            // next piece of the same material would not find its list.
            list->SifraMaterijala = material;
        }
        // The board hangs under the one cabinet whatever element name is passed; that name goes
        // only into the piece's own data below.
        Tdaska* board = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 720, 600, 18);
        Tpovrsina* piece = list->Add1(600, 720, 1, TPodaciPovrsine{}, &project);
        piece->DaData->Daska = board;
        piece->DaData->Povdata.Bdata.ImeE = element;
        piece->DaData->Povdata.Bdata.Ime = part;
        return *piece;
    }

    // Declared before takeoff and so destroyed after it, because the groups there are made from
    // raw pointers to these objects. Holding unique_ptrs keeps each object at one address while
    // the vector grows.
    std::vector<std::unique_ptr<TMatTex>> materials;
    TElement cabinet;
    TElementHolder project{nullptr};
    TUtrosak takeoff;
};

// Collects once, in the constructor: a test must finish changing the take-off first and make a new
// print to see a later change. It keeps pointers into the source, which has to outlive it.
struct PartListPrint {
    explicit PartListPrint(const PartListTakeOff& source) : collector(&list, "PARTS")
    {
        collector.fProjects = &projects;
        projects.push_back(&source.project);
        collector.SetUtroseno(&source.takeoff);
        collector.Collect(0, -1);
    }
    TfrxMyDataSet& Table(const char* name) { return *list.FindSource(name)->frDataSet(); }
    // Returns a column from top to bottom as text, so numbers are compared as strings too: a
    // missing id reads "-1".
    QStringList Column(const char* table, const char* column)
    {
        TfrxMyDataSet& t = Table(table);
        QStringList values;
        for (int row = 0; row < t.RecordCount(); ++row)
            values << t.getCell(row, t.FieldIndex(column))->Value.toString();
        return values;
    }
    // Stands before the collector because members are initialized in this order and the
    // collector's constructor takes the list's address.
    TPrintSourceList list;
    std::vector<const TElementHolder*> projects;
    TProjects_Parts_Collector collector;
};

TEST(ReportPartsTables, RowsAreOrderedByMaterialElementAndPart)
{
    PartListTakeOff source;
    // List B is opened first, so before sorting the rows are B/E1/P2 = 0, B/E1/P1 = 1, A/E2/P1 = 2
    // and A/E1/P9 = 3. Sorted by material, element and part they read 3, 2, 1, 0; P9 precedes P1
    // within A because the element decides before the part.
    source.Piece("B", "E1", "P2");
    source.Piece("A", "E2", "P1");
    source.Piece("B", "E1", "P1");
    source.Piece("A", "E1", "P9");
    PartListPrint print(source);
    EXPECT_EQ(print.Column("PARTS", "MATNAME"), (QStringList{"A", "A", "B", "B"}));
    EXPECT_EQ(print.Column("PARTS", "ENAME"), (QStringList{"E1", "E2", "E1", "E1"}));
    EXPECT_EQ(print.Column("PARTS", "DNAME"), (QStringList{"P9", "P1", "P1", "P2"}));
    // ID is the row's place before sorting (take-off order: list B first); ELEMENTID
    // falls back to the piece's element id.
    EXPECT_EQ(print.Column("PARTS", "ID"), (QStringList{"3", "2", "1", "0"}));
    EXPECT_EQ(print.Column("PARTS", "ELEMENTID"), (QStringList{"-1", "-1", "-1", "-1"}));
    EXPECT_EQ(print.Column("PROJECTS", "ID"), (QStringList{"0"}));
    EXPECT_EQ(print.Column("PARTS", "PROJECTID"), (QStringList{"0", "0", "0", "0"}));
}

TEST(ReportPartsTables, ExtraNotesAndTurnedGrainOfAPart)
{
    PartListTakeOff source;
    Tpovrsina& piece = source.Piece("A", "E", "P");
    auto& notes = piece.DaData->Povdata.Bdata.Primjedbaarray;
    // Slot 1 stays empty and leaves no trace: each filled note is written with a comma in front,
    // which gives ",a,b" and not ",a,,b".
    notes[0] = "a";
    notes[2] = "b";
    // With RotiranGod set the two sizes change places: Sirina 600 and Visina 720 are expected as
    // final width 720 and final height 600.
    piece.Daska()->SetSirina(600);
    piece.Daska()->SetVisina(720);
    piece.Daska()->RotiranGod = true;
    Tpovrsina& loose = source.Piece("A", "E", "Q");
    // A piece without a board still gets its row. Its final sizes and type fall back to -1, and
    // its extra notes come out empty although a note is set on the piece.
    loose.DaData->Daska = nullptr;
    loose.DaData->Povdata.Bdata.Primjedbaarray[0] = "x";
    PartListPrint print(source);
    EXPECT_EQ(print.Column("PARTS", "DNOTEEXTRA"), (QStringList{",a,b", ""}));
    EXPECT_EQ(print.Column("PARTS", "DFINALWIDTH"), (QStringList{"720", "-1"}));
    EXPECT_EQ(print.Column("PARTS", "DFINALHEIGHT"), (QStringList{"600", "-1"}));
    EXPECT_EQ(print.Column("PARTS", "DTYPE"), (QStringList{"14", "-1"}));
}

TEST(ReportPartsTables, MaterialIdsAreThePlaceInTheMaterialGroup)
{
    // Each group lists B before A, the program-wide list A before B; C is in no group.
    Tmatdata group("", "Iverica"), takeOffGroup("", "Iverica");
    // The list is program-wide and the code below relies on the indices 0, 1 and 2 for A, B and C,
    // which hold only if it starts empty.
    Materijali().Clear();
    for (const char* name : {"A", "B", "C"}) {
        auto* material = new TMatTex("");
        material->Materijal().Naziv = name;
        Materijali().Add(material);
    }
    // B goes in first, so its place in the group is 0 and A's is 1, the reverse of their indices
    // in the program-wide list. A collector that wrote the list index instead would be caught.
    group.Add("b.jpg", Materijali().GetMatTex(1));
    group.Add("a.jpg", Materijali().GetMatTex(0));

    PartListTakeOff source;
    for (const char* name : {"A", "B", "C"})
        source.Piece(name, "E", "P");
    // The take-off has TMatTex objects of its own, separate from those in Materijali(), so they
    // need a group of their own. materials[1] is B, as the pieces were added in the order A, B, C.
    takeOffGroup.Add("b.jpg", source.materials[1].get());
    takeOffGroup.Add("a.jpg", source.materials[0].get());
    PartListPrint print(source);
    EXPECT_EQ(print.Column("PARTS", "MATERIALID"), (QStringList{"1", "0", "-1"}));

    TElement cabinet;
    // The second half checks the same rule through VRMAT: one board uses A, expected as 1, and the
    // other uses C, which is in no group and is expected as -1.
    for (int material : {0, 2}) {
        Tdaska* side = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 720, 560, 18);
        side->SetTipDaske(0);
        side->StoreTexIndex(material);
    }
    RebuildVrstaList();
    TPrintSourceList list;
    TVRIMaterialCollector used(&list, "VRMAT");
    used.Flist = {&cabinet};
    used.Collect(0, 0);
    TfrxMyDataSet& table = *list.FindSource("VRMAT")->frDataSet();
    // An empty table would let the loop below pass without comparing anything.
    ASSERT_GT(table.RecordCount(), 0);
    for (int row = 0; row < table.RecordCount(); ++row)
        EXPECT_EQ(table.getCell(row, 0)->Value.toInt(),
                  table.getCell(row, table.FieldIndex("NAME"))->Value == "A" ? 1 : -1)
            << row;
    FreeVrstaList();
    Materijali().Clear();
}

TEST(ReportPartsTables, OwnBoardsOfAnElementWithTheirNotes)
{
    TElement cabinet;
    Tdaska* side = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 720, 600, 18);
    side->RotiranGod = true;
    side->PrimjedbaList = {"", "x", "y"};
    // The hidden board must give no row, hence the count of 1 below.
    Tdaska::CreateDaska(&cabinet, 0, 0, 0, 720, 600, 18)->SetVisible(false);
    TPrintSourceList list;
    TNPRElement_Parts_Collector parts(&list, "NPR_PARTS");
    parts.fPartHolder = &cabinet;
    // The second argument comes back as ELEMENTID, checked as 5 at the end.
    parts.Collect(0, 5);
    TfrxMyDataSet& table = *list.FindSource("NPR_PARTS")->frDataSet();
    ASSERT_EQ(table.RecordCount(), 1);
    EXPECT_EQ(table.GetValue("DNOTEEXTRA"), ",x,y");
    EXPECT_EQ(table.GetValue("DFINALWIDTH").toDouble(), 720);
    EXPECT_EQ(table.GetValue("DFINALHEIGHT").toDouble(), 600);
    EXPECT_EQ(table.GetValue("ELEMENTID"), 5);
}

TEST(ReportPartsTables, OnlySelectedMaterialsWithNoneSelectedLeavesPartsEmpty)
{
    WConfig = std::make_unique<TKastroSettings>("unused.ini", "./");
    // With this option on, PARTS takes only lists whose Selected is set. With none selected it
    // stays empty, while PROJECTS keeps its row for the project.
    WConfig->OptSamoOdabrani = true;
    PartListTakeOff source;
    source.Piece("A", "E", "P");
    source.Piece("B", "E", "P");
    {
        PartListPrint print(source);
        EXPECT_EQ(print.Table("PARTS").RecordCount(), 0);
        EXPECT_EQ(print.Table("PROJECTS").RecordCount(), 1);
    }
    // List 1 belongs to B, since A was added first.
    source.takeoff.ListaPovrsina(1)->Selected = true;
    {
        PartListPrint print(source);
        EXPECT_EQ(print.Column("PARTS", "MATNAME"), (QStringList{"B"}));
    }
    WConfig.reset();
}

TEST(ReportPartsTables, PicturedPartsAreMachinedBoardsOfBoardMaterials)
{
    // Material 0 glass, 1 of type 3.
    auto saved = BoardMaterials();
    BoardMaterials().Count = [] { return 2; };
    BoardMaterials().Data = [](int index) {
        TMaterialData data;
        data.Tip = index == 0 ? int(Staklo) : 3;
        return std::optional<TMaterialData>(data);
    };
    // Each case that expects no picture differs from the first case in a single field, so a
    // failure points to one condition. The last case shows that a board type other than 0 can
    // still be pictured.
    struct Case {
        const char* what;
        int material;
        bool holes;
        int boardType;
        bool visible;
        bool pictured;
    } cases[] = {{"glass with holes", 0, true, 0, true, true},  {"type 3 material", 1, true, 0, true, false},
                 {"no holes or curve", 0, false, 0, true, false}, {"hidden", 0, true, 0, false, false},
                 {"leg", 0, true, 5, true, false},                {"board type 13", 0, true, 13, true, true}};
    for (const Case& c : cases) {
        // A new cabinet and board for each case keep holes, type and visibility from carrying over
        // into the next.
        TElement cabinet;
        Tdaska* board = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 720, 600, 18);
        board->SetTipDaske(std::uint8_t(c.boardType));
        board->StoreTexIndex(c.material);
        board->SetVisible(c.visible);
        // The group added here is the only machining a board gets in this test; the case without
        // it expects no row.
        if (c.holes)
            ListaRupa(*board).NewGrupa(rtSvakih, "");
        TPrintSourceList list;
        TCNCImage_Part_Collector pictures(&list, "DRLIMG");
        pictures.fDaska = board;
        pictures.Collect(3, 3);
        EXPECT_EQ(list.FindSource("DRLIMG")->frDataSet()->RecordCount(), c.pictured ? 1 : 0) << c.what;
    }
    BoardMaterials() = saved;
}

TEST(ReportPartsTables, BoardTypeNamesLeaveTheGapBetweenBuiltInAndUserTypesEmpty)
{
    EXPECT_FALSE(BoardTypeName(0).isEmpty());
    EXPECT_FALSE(BoardTypeName(18).isEmpty());
    // 18 and 19 sit on either side of the edge: 18 still has a name and 19 is the first type
    // without one. 99 is still inside the gap, and -1 tests below the range.
    for (int type : {-1, 19, 50, 99})
        EXPECT_EQ(BoardTypeName(type), "") << type;
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

TEST(ReportPartsTables, PictureWritersAreTheFirstRegistryByNameThenTheSecond)
{
    // Built by a lambda called on the spot, because ClassName has to be set before the object
    // becomes const.
    static const TCnCClass first = [] {
        TCnCClass kind;
        kind.ClassName = "TFirstReportWriter";
        return kind;
    }();
    static const TCnCClass second = [] {
        TCnCClass kind;
        kind.ClassName = "TSecondReportWriter";
        return kind;
    }();
    // Names go into both registries in reverse alphabetical order. Those of the first come back
    // sorted, while those of the second keep the order of adding, Zeta before Alfa.
    GetCncClassList().Add("Weeke", first, "W");
    GetCncClassList().Add("Biesse", first, "B");
    GetCncClassList2().Add("Zeta", second, "Z");
    GetCncClassList2().Add("Alfa", second, "A");
    std::vector<std::string> names;
    for (const TReportCncWriter& writer : ReportCncWriters())
        names.push_back(writer.Name + "/" + writer.IniSection);
    EXPECT_EQ(names, (std::vector<std::string>{"Biesse/B", "Weeke/W", "Zeta/Z", "Alfa/A"}));

    // An index past the list, or one without a writer, leaves the pictures empty.
    TElement cabinet;
    Tdaska* board = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 720, 600, 18);
    TPrintSourceList list;
    TCNCImage_Part_Collector pictures(&list, "DRLIMG");
    TfrxMyDataSet& table = *list.FindSource("DRLIMG")->frDataSet();
    // The row is made by hand, without Collect, and its Source leads to the board.
    table.Row(table.AddNewRow()).Source = board;
    // The list compared above has four writers, so 4 is the first index past its end. Index 0 is
    // an entry whose class has nothing set but its name, and -2 lies below the range.
    for (int index : {0, 4, -2}) {
        pictures.cncindex = index;
        pictures.MakeAllImages();
        EXPECT_EQ(table.getCell(0, 2)->Value.toString(), "") << index;
    }
    GetCncClassList().Remove(first);
    GetCncClassList2().Remove(second);
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

// At namespace level because the watcher that fills it is a lambda without captures.
std::vector<std::string> AskedPaths;

// A catalogue travels between workshops: a material picture whose name climbs out of
// the catalogue's folders gives the picture field nothing, and no path outside the
// catalogue is asked of the file system.
TEST(ReportPartsTables, MaterialPicturesStayInsideTheCatalogue)
{
    QTemporaryDir dir;
    const std::string savedRoot = ElmTexFolder;
    // The slash at the end matters for the prefix check below: without it, a neighbouring folder
    // whose name merely begins alike would pass.
    ElmTexFolder = dir.path().toStdString() + "/";
    ASSERT_EQ(MaterialRootFolder(), ElmTexFolder);
    QDir(dir.path()).mkpath("Iverica");
    // Opening for writing creates the file. Its name is in lower case while the catalogue says
    // HRAST.JPG, so the expected cell proves that case is ignored and the spelling on disk is
    // returned.
    QFile(dir.path() + "/Iverica/hrast.jpg").open(QIODevice::WriteOnly);
    Materijali().Clear();
    // The second name climbs with slashes and the third with backslashes, so both separators are
    // covered.
    for (const char* picture : {"HRAST.JPG", "../../../../../../../../etc/passwd", "..\\..\\..\\dev\\zero"}) {
        auto* material = new TMatTex("Iverica");
        material->Materijal().Naziv = picture;
        material->Materijal().PicFile = picture;
        Materijali().Add(material);
    }
    TElement cabinet;
    for (int material : {0, 1, 2}) {
        Tdaska* side = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 720, 560, 18);
        side->SetTipDaske(0);
        side->StoreTexIndex(material);
    }
    RebuildVrstaList();
    AskedPaths.clear();
    // The watch spans only the making and running of the collector, which keeps the lookups of the
    // set-up above out of the list.
    WatchPathLookups([](const std::string& path) { AskedPaths.push_back(path); });
    TPrintSourceList list;
    TVRIMaterialCollector used(&list, "VRMAT");
    used.Flist = {&cabinet};
    used.Collect(0, 0);
    WatchPathLookups(nullptr);

    TfrxMyDataSet& table = *list.FindSource("VRMAT")->frDataSet();
    // Keyed by NAME, which is the same text as the picture name here, so the order of the rows
    // does not matter.
    std::map<QString, QString> pictures;
    for (int row = 0; row < table.RecordCount(); ++row)
        pictures[table.getCell(row, table.FieldIndex("NAME"))->Value.toString()] =
            table.getCell(row, table.FieldIndex("IMG"))->Value.toString();
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures["HRAST.JPG"], dir.path() + "/Iverica/hrast.jpg");
    EXPECT_EQ(pictures["../../../../../../../../etc/passwd"], "");
    EXPECT_EQ(pictures["..\\..\\..\\dev\\zero"], "");
    // Shows that the watcher was called; with no paths recorded the loop below would pass
    // unproved.
    EXPECT_FALSE(AskedPaths.empty());
    // With start position 0, rfind can match only at the beginning, so a result of 0 means the
    // path starts with the catalogue root.
    for (const std::string& path : AskedPaths)
        EXPECT_EQ(path.rfind(ElmTexFolder, 0), 0u) << path;
    FreeVrstaList();
    Materijali().Clear();
    ElmTexFolder = savedRoot;
}

} // namespace
} // namespace kastro
