// Part-list templates: the grouped list and the list with hardware, the text template,
// the cell placeholders and the spreadsheet template written and read back by openpyxl.
#include "reports/listtemplate.h"
#include "reports/maketemplate.h"
#include "reports/nadjiiste.h"
#include "reports/workbook.h"

#include "catalogues/dodatnaprodaja.h"
#include "catalogues/potdataobj.h"
#include "foundation/textfile.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/potrosni.h"
#include "model/projectservices.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"
#include "foundation/exerunner.h"
#include "foundation/programfolders.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>

namespace kastro {
namespace {

// A project with a description, its top elements added by type.
struct ListTemplateProject {
    // The factory is one process-wide hook, so its old value is kept for the destructor. The hook
    // is replaced before the holder is made, so whenever the holder asks for a description it gets
    // a TProjectDescription, the type Description() casts to.
    ListTemplateProject()
    {
        savedMake = ProjectServices().NewProjectDescription;
        ProjectServices().NewProjectDescription = [] { return std::make_unique<TProjectDescription>(); };
        holder = std::make_unique<TElementHolder>(nullptr);
    }
    // The holder goes first, while the test factory is still in place. Left to the member
    // destructors, it would be destroyed only after the body, when the old factory is already
    // back.
    ~ListTemplateProject()
    {
        holder.reset();
        ProjectServices().NewProjectDescription = savedMake;
    }
    // Puts a new top element straight into the project. The fixture never deletes it itself; the
    // raw pointer is returned so that a test can add boards, hardware or a fixed price. The depth
    // goes to Initialize twice, as its sixth and seventh arguments.
    TElement* Add(const char* name, TTipElementa type, double v = 720, double s = 600, double d = 560)
    {
        auto* element = new TElement(nullptr);
        element->SetNaziv(name);
        element->SetTipElementa(type);
        element->Initialize(0, 0, 0, v, s, d, d);
        holder->DodajElement(element);
        return element;
    }
    // The cast holds because the constructor's factory makes only TProjectDescription objects.
    // Changes made through the reference are what a later filling reads, as with the customer name
    // behind ##OKNAZ.
    TProjectOpisData& Description()
    {
        return dynamic_cast<TProjectDescription*>(holder->ProjectOpisData())->Record();
    }

    // The factory found when the fixture was built, put back by the destructor.
    std::function<std::unique_ptr<IProjectDescription>()> savedMake;
    std::unique_ptr<TElementHolder> holder;
};

// Makes the board at the parent's origin with a fixed thickness of 18, the value the ##DUBINA case
// later expects. The type is narrowed to eight bits, so it must lie between 0 and 255.
Tdaska* AddListBoard(TElement* parent, const char* name, int type, double v, double s = 100)
{
    Tdaska* board = Tdaska::CreateDaska(parent, 0, 0, 0, v, s, 18);
    board->SetNaziv(name);
    board->SetTipDaske(std::uint8_t(type));
    return board;
}

// An item sold by the piece. The price goes into price record 0 and is a unit price: two hinges at
// 2.5 give a ##CIJENA of 2.50, not 5.00.
std::shared_ptr<TPotDataObj> ListAccessory(const char* name, double price)
{
    auto item = std::make_shared<TPotDataObj>(Komadni);
    item->data->fnaziv = name;
    item->data->Acessories = true;
    item->data->GetSirdata(0)->cijena = price;
    return item;
}

// The raw pointer is taken before the move, because the unique_ptr is empty afterwards. The list
// owns the piece, so the result is valid only as long as the list keeps it.
TKomadni* AddListPiece(Tpotrosni& list, const std::shared_ptr<TPotDataObj>& item, float quantity)
{
    auto piece = std::make_unique<TKomadni>(item);
    piece->SetKolicina(quantity);
    TKomadni* raw = piece.get();
    list.Add(std::move(piece));
    return raw;
}

// Reads names through Name(), so the result has the names as the list gives them, including a
// suffix added to tell equal rows apart, such as "Dio0".
std::vector<std::string> RowNames(const TNadjiIste& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.Name(i));
    return names;
}

// Each case builds a fresh project with two equal shelves. With both remarks empty they become one
// row of quantity 2; with "" and "druga" they stay two rows of 1.
TEST(NadjiIste, IdenticalArticleBoardsMergeUnlessTheirRemarksDiffer)
{
    struct Case {
        const char* secondRemark;
        std::vector<double> boardQuantities;
    };
    for (const Case& c : {Case{"", {2}}, Case{"druga", {1, 1}}}) {
        ListTemplateProject project;
        // One shelf in each of two cabinets, so the shelves share their name.
        for (const char* remark : {"", c.secondRemark}) {
            Tdaska* board = AddListBoard(project.Add("Donji", PK), "Polica", 2, 500);
            // The article flag is what earns a board a row of its own. The placeholder test shows
            // the opposite: its unflagged door adds no row.
            board->SetArtikl(true);
            board->Primjedba = remark;
        }
        TNadjiIste list;
        list.MakeList(*project.holder, true);
        std::vector<double> boards;
        // The cabinets have rows in the same list, so only records that point to a board are
        // collected.
        for (int i = 0; i < list.Count(); ++i)
            if (list.Rec(i).Board())
                boards.push_back(list.Rec(i).kol);
        EXPECT_EQ(boards, c.boardQuantities) << c.secondRemark;
    }
}

// The plinth's length is the sum of its type 3 boards: 600 + 900 = 1500 mm, so 1.5 m. Counting the
// 300 mm board of type 0 as well would give 1.8.
TEST(NadjiIste, MetreMeasuredPartsAndWorktopsCountInMetresNeverMerged)
{
    ListTemplateProject project;
    TElement* plinth = project.Add("Cokl", ECokla);
    AddListBoard(plinth, "C1", 3, 600);
    AddListBoard(plinth, "C2", 3, 900);
    // A board of another type is not part of the plinth's length.
    AddListBoard(plinth, "Nosac", 0, 300);
    TElement* worktop = project.Add("Ploca", RP);
    // Two identical parts hang below the worktop, not at the top of the project. Each keeps its
    // own row of 0.6 m instead of one row of 1.2, the second is renamed "Dio0", and the parent
    // "Ploca" has no row itself.
    for (int i = 0; i < 2; ++i) {
        auto* part = new TElement(worktop);
        part->SetNaziv("Dio");
        part->SetTipElementa(RP);
        AddListBoard(part, "RP", 4, 1200, 600)->RotiranGod = true;  // grain rotated: the width
    }
    TNadjiIste list;
    list.MakeList(*project.holder, false);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(RowNames(list), (std::vector<std::string>{"Cokl", "Dio", "Dio0"}));
    EXPECT_DOUBLE_EQ(list.Rec(0).kol, 1.5);
    EXPECT_DOUBLE_EQ(list.Rec(1).kol, 0.6);
    EXPECT_DOUBLE_EQ(list.Rec(2).kol, 0.6);
}

// Seven elements go in: one plain, one hidden and five of the unlisted types. Both ways of making
// the list run on the same project, so the rule has to hold in each of them.
TEST(NadjiIste, HiddenAndUnlistedTopElementsNeverAppear)
{
    ListTemplateProject project;
    project.Add("Ormar", PC);
    project.Add("Skriven", PC)->SetVisible(false);
    for (TTipElementa type : {VRZ, PRO, LAM, TEZid, EDekor})
        project.Add("Zid", type);
    TNadjiIste grouped, solo;
    grouped.MakeList(*project.holder, true);
    solo.MakeListWithAccessories(*project.holder, true);
    EXPECT_EQ(RowNames(grouped), std::vector<std::string>{"Ormar"});
    EXPECT_EQ(RowNames(solo), std::vector<std::string>{"Ormar"});
}

// The expected codes follow the walk through the project: the cabinet (E3), its two hardware
// pieces (UP), its article shelf (AD), then the hardware of the project itself (PP) and the
// additional sale (PO). Hardware keeps the order in which it was added, so row 2 is "Nogica" with
// quantity 4.
TEST(NadjiIste, ListWithHardwareGivesKindCodesInVisitingOrder)
{
    ListTemplateProject project;
    TElement* cabinet = project.Add("Donji", PK);
    AddListPiece(*cabinet->Potrosni(), ListAccessory("Sarka", 2), 2);
    AddListPiece(*cabinet->Potrosni(), ListAccessory("Nogica", 1), 4);
    Tdaska* shelf = AddListBoard(cabinet, "Polica", 2, 500);
    shelf->SetArtikl(true);
    // This piece hangs on the holder and not on an element, which is why it gets PP and comes
    // after everything in the cabinet.
    AddListPiece(*project.holder->Potrosni(), ListAccessory("Vijak", 0.1), 10);
    project.holder->DodatnaProdaja().NoviRed()->Opis = "Montaža";
    TNadjiIste list;
    list.MakeListWithAccessories(*project.holder, true);
    std::vector<std::string> kinds;
    for (int i = 0; i < list.Count(); ++i)
        kinds.push_back(list.Rec(i).Ftip);
    EXPECT_EQ(kinds, (std::vector<std::string>{"E3", "UP", "UP", "AD", "PP", "PO"}));
    EXPECT_DOUBLE_EQ(list.Rec(2).kol, 4);
    EXPECT_EQ(list.Name(2), "Nogica");
}

TEST(ListTemplateText, SplitsFieldsAndReplacesValuesHoldingTheirOwnName)
{
    TTemplate text;
    // Both the semicolon and the blank separate fields, so "d e" becomes two, while quotes keep "b
    // c" whole. The semicolon at the end opens one more field, which is empty.
    EXPECT_THAT(text.SplitParams("A;\"b c\";d e;"), ::testing::ElementsAre("A", "b c", "d", "e", ""));
    // Inside a quoted field a doubled quote stands for one quote character.
    EXPECT_THAT(text.SplitParams("\"say \"\"hi\"\"\""), ::testing::ElementsAre("say \"hi\""));
    std::string line = "NAZIV-NAZIV";
    // The search has to go on behind the inserted text. Starting again from the front would find
    // NAZIV inside the new value each time and never finish.
    text.ReplaceParam(line, "NAZIV", "xNAZIVx");
    EXPECT_EQ(line, "xNAZIVx-xNAZIVx");
}

TEST(ListTemplateText, EveryRowYieldsALineAndAnEmptyResultIsRefused)
{
    QTemporaryDir folder;
    const std::string file = folder.path().toStdString() + "/lista.txt";
    ASSERT_TRUE(WriteTextFile(file, "LINE=#N;#K\r\nPARA=#N;#K\r\n", TextEncoding::Utf8));
    TTemplate text;
    text.SetTempName(file);
    // The row starts at -1 because the more-data callback advances it before a row is read. It
    // answers true for rows 0 and 1 and false at 2, which ends the filling.
    int row = -1;
    const std::vector<std::string> names{"Bok", "Dno"};
    text.SetNeadMoreData([&] { return ++row < 2; });
    // The name decides the value: #N gives the name of the current row and any other name gives
    // "1". Rows 0 and 1 therefore become "Bok;1" and "Dno;1".
    text.SetRetriveData([&](const std::string& name, std::string& data) {
        data = name == "#N" ? names[std::size_t(row)] : "1";
        return true;
    });
    text.BuildData();
    EXPECT_EQ(text.Lines, (std::vector<std::string>{"Bok;1", "Dno;1"}));
    // With the lines emptied, saving has to report failure and must not leave an empty file
    // behind.
    text.Lines.clear();
    EXPECT_FALSE(text.SaveResult(folder.path().toStdString() + "/prazno.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder.path().toStdString() + "/prazno.txt"));
}

// Runs the row cursor of a filling by hand: values of row `row`, or after the rows.
std::string ExpandAt(TMakeTemplate& make, int row, const std::string& cell)
{
    // Runs row + 1 times, since the first call moves the cursor onto row 0. With three rows, row 3
    // means four calls, and the last one steps past the rows into the state where header cells are
    // filled.
    while (row-- >= 0)
        make.MoreData();
    return make.Templ().ExpandCellText(cell);
}

// The same placeholder can act differently by row. An unknown name stays as typed on an element
// row but vanishes on a hardware row, and after the rows ##NAZIV stays while project values such
// as ##OKNAZ are filled in.
TEST(ListTemplateCells, PlaceholdersByRowKind)
{
    ListTemplateProject project;
    project.Description().SetKupacNaziv("Ana Horvat");
    TElement* cabinet = project.Add("Donji", PK, 720);
    cabinet->FiksnaCijena = 150;
    AddListBoard(cabinet, "Vrata", 1, 720, 600)->MatName = "Hrast";
    AddListPiece(*cabinet->Potrosni(), ListAccessory("Sarka", 2.5), 2);
    TElement* plinth = project.Add("Cokl", ECokla);
    // The price covers the whole plinth, but its row is counted in metres, so the price shown is
    // per metre: 30 / 1.5 m = 20.00.
    plinth->FiksnaCijena = 30;
    AddListBoard(plinth, "C1", 3, 600);
    AddListBoard(plinth, "C2", 3, 900);
    struct Case {
        int row;  // 0 cabinet "E3", 1 its hinge "UP", 2 the plinth; 3 after the rows
        const char* cell;
        const char* expected;
    };
    // Quantities have four decimals on element rows and two on hardware rows. Names match in
    // either case, as ##tip shows, and a closing ## stays in the text. The only front is number 1,
    // so FRONTA2, FRONTA0 and FRONTAx add nothing and the cell is just "Hrast".
    const Case cases[] = {
        {0, "##VISINA##", "720##"},
        {0, "##tip##KOLICINA", "E31.0000"},
        {0, "##NEPOZNATO", "##NEPOZNATO"},
        {0, "##CIJENA", "150.00"},
        {0, "##FRONTA1##FRONTA2##FRONTA0##FRONTAx", "Hrast"},
        {0, "##DUBINA", "18"},  // a one-board element: the board's thickness
        {1, "##NEPOZNATO", ""},
        {1, "##NAZIV##KOLICINA##CIJENA", "Sarka2.002.50"},
        {2, "##KOLICINA", "1.5000"},
        {2, "##CIJENA", "20.00"},
        {3, "##NAZIV", "##NAZIV"},
        {3, "Kupac: ##OKNAZ", "Kupac: Ana Horvat"},
    };
    for (const Case& c : cases) {
        // Each case needs a new filling, because ExpandAt counts its steps from a cursor that has
        // not moved yet.
        TMakeTemplate make;
        make.BuildAcc(*project.holder, "");  // no template: the list alone is made
        // Cabinet, hinge and plinth. The cases address rows by number, so the count is checked
        // before any of them is used.
        ASSERT_EQ(make.NadjiIste().Count(), 3);
        EXPECT_EQ(ExpandAt(make, c.row, c.cell), c.expected) << c.row << " " << c.cell;
    }
}

// Takes the system interpreter when it exists, and otherwise leaves it to the shell to find
// python3 on the search path.
std::string ListPython()
{
    return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// The lines that the Python code prints about the workbook (sys.argv[1]) that openpyxl
// opens as `wb`.
std::vector<std::string> OpenpyxlLines(const std::string& code, const std::string& file)
{
    // The shell gets the Python code inside single quotes, so the code may use double quotes only.
    // The line breaks pass through unchanged, which lets callers send indented loops. The file
    // path is not quoted and must hold no blanks or shell characters.
    const std::string command =
        ListPython() + " -c 'import openpyxl,sys\nwb=openpyxl.load_workbook(sys.argv[1])\n" + code + "' " + file;
    std::vector<std::string> lines;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return lines;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        // fgets keeps the line break, so it is taken off here. A printed line has to fit the
        // 1024-byte buffer, or it comes back as several entries.
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    // A Python exception gives a non-zero exit status and fails the test here, so a workbook that
    // does not open is not mistaken for one with few cells.
    EXPECT_EQ(::pclose(pipe), 0);
    return lines;
}

// Every non-empty cell of the workbook's last sheet as openpyxl reads it, "A10" style.
std::map<std::string, std::string> OpenpyxlLastSheet(const std::string& file)
{
    // Values pass through str(), so a number and a text of the same digits look alike here and the
    // type needs a query of its own. Only the first tab splits a line, so a tab inside a value
    // survives.
    std::map<std::string, std::string> cells;
    for (const std::string& line : OpenpyxlLines("for row in wb.worksheets[-1].iter_rows():\n"
                                                 "  for c in row:\n"
                                                 "    if c.value is not None: print(c.coordinate+\"\\t\"+str(c.value))",
                                                 file))
        if (const std::size_t tab = line.find('\t'); tab != std::string::npos)
            cells[line.substr(0, tab)] = line.substr(tab + 1);
    return cells;
}

struct ListWorkbookFixture : ::testing::Test {
    // The members exist before this body runs, so the temporary folder's path is ready. The opener
    // is replaced by one that records the path, so a finished workbook is noted and no program
    // starts.
    ListWorkbookFixture()
    {
        savedTemp = TempFolder;
        TempFolder = folder.path().toStdString() + "/Temp/";
        TExeRunner::SetOpener([this](const std::string& path) { opened.push_back(path); });
    }
    // The opener captures this fixture and must be removed before the fixture goes. The old temp
    // folder is put back here too, before the QTemporaryDir member deletes its folder.
    ~ListWorkbookFixture() override
    {
        TExeRunner::SetOpener({});
        TempFolder = savedTemp;
    }
    QTemporaryDir folder;
    std::string savedTemp;
    // Paths handed to the opener, in order. The tests take the result file from here, and an
    // unchanged size means that nothing was opened.
    std::vector<std::string> opened;
    ListTemplateProject project;
};

TEST_F(ListWorkbookFixture, FilledWorkbookHoldsTheRowsFromRowTenAndTheHeader)
{
    project.Description().SetKupacNaziv("Ana Horvat");
    project.Add("Donji", PK, 720);
    project.Add("Gornji", VC, 360);
    // The old and the new Excel format go through the same checks. openpyxl does not read .xls, so
    // the result of the first template must also be written in the newer format.
    for (const char* name : {"ExcelTemp.xls", "ExcelTemp.xlsx"}) {
        opened.clear();
        TMakeTemplate make;
        make.BuildAcc(*project.holder, std::string(KASTRO_TEST_DATA) + "/" + name);
        ASSERT_EQ(opened.size(), 1u) << name;
        EXPECT_EQ(opened[0], make.Templ().ResultFile());
        std::map<std::string, std::string> cells = OpenpyxlLastSheet(opened[0]);
        EXPECT_EQ(cells["A1"], "Kupac: Ana Horvat") << name;
        // B1 lies outside the row pattern. A row placeholder there has no row to take its value
        // from and stays as typed, while the project value in A1 is filled.
        EXPECT_EQ(cells["B1"], "##NAZIV") << name;
        EXPECT_EQ(cells["C2"], "42") << name;
        EXPECT_EQ(OpenpyxlLines("print(wb.worksheets[-1][\"C2\"].data_type)", opened[0]),
                  std::vector<std::string>{"n"})
            << name << ": the template's number stays a number";
        // The pattern stands in row 10 of the template. The first element replaces it and the
        // second goes into row 11.
        EXPECT_EQ(cells["A10"], "E3") << name;
        EXPECT_EQ(cells["B10"], "Donji") << name;
        EXPECT_EQ(cells["D10"], "720##") << name;
        EXPECT_EQ(cells["E10"], "##NEPOZNATO") << name;
        EXPECT_EQ(cells["A11"], "E4") << name;
        EXPECT_EQ(cells["D11"], "360##") << name;
        // Uses count() because indexing the map would create the missing cell. Nothing may follow
        // the second element.
        EXPECT_EQ(cells.count("A12"), 0u) << name;
        EXPECT_EQ(make.Templ().MacroNames, std::vector<std::string>{"Oblikuj"});
    }
}

TEST_F(ListWorkbookFixture, NoRowsLeaveThePatternAndAMissingTemplateMakesNothing)
{
    // Without rows the pattern in row 10 keeps its placeholders, but the header is still
    // processed: the empty customer name leaves just "Kupac: ".
    TMakeTemplate empty;
    empty.BuildAcc(*project.holder, std::string(KASTRO_TEST_DATA) + "/ExcelTemp.xlsx");
    ASSERT_EQ(opened.size(), 1u);
    std::map<std::string, std::string> cells = OpenpyxlLastSheet(opened[0]);
    EXPECT_EQ(cells["A10"], "##TIP");
    EXPECT_EQ(cells["D10"], "##VISINA##");
    EXPECT_EQ(cells["A1"], "Kupac: ");

    // The element makes sure the list has a row, so only the absent template can be the reason
    // that no file is made. The opener's count stays at the 1 from the first filling.
    project.Add("Donji", PK);
    TMakeTemplate missing;
    missing.BuildAcc(*project.holder, folder.path().toStdString() + "/nema.xls");
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(missing.Templ().ResultFile().empty());
}

// Sheet names come from the template as its author typed them; Excel's rules (31
// characters, no apostrophe at either end, unique) are kept without cutting a letter
// in half, so the filled workbook opens.
TEST_F(ListWorkbookFixture, SheetNamesAreMadeValidWholeLettersKept)
{
    // The first name has exactly 31 characters but more bytes in UTF-8, so it must stay whole. The
    // second is cut after 31 characters, which is five groups of six plus one letter. "popis'"
    // loses its apostrophe and then equals "Popis" except for case, so it becomes Sheet4 by its
    // position; "''" has nothing left and becomes Sheet5.
    const std::pair<const char*, const char*> names[] = {
        {"Sastavnica kuhinje Šćepanović ž", "Sastavnica kuhinje Šćepanović ž"},
        {"Čćžšđ Čćžšđ Čćžšđ Čćžšđ Čćžšđ Čćžšđ", "Čćžšđ Čćžšđ Čćžšđ Čćžšđ Čćžšđ Č"},
        {"'Popis'", "Popis"},
        {"popis'", "Sheet4"},
        {"''", "Sheet5"},
    };
    TTemplateWorkbook book;
    for (const auto& [name, written] : names) {
        book.Sheets.emplace_back().Name = name;
        // The untouched name also goes into A1, so reading back shows each written title beside
        // its source and proves that cell text is not altered by the sheet name rules.
        book.Sheets.back().SetText(1, 1, name);
    }
    const std::string file = folder.path().toStdString() + "/names.xlsx";
    std::string error;
    ASSERT_TRUE(book.SaveXlsx(file, &error)) << error;
    const std::vector<std::string> read =
        OpenpyxlLines("for ws in wb.worksheets: print(ws.title+\"\\t\"+ws[\"A1\"].value)", file);
    // Stops on a wrong count, since the loop below uses the same index for both lists.
    ASSERT_EQ(read.size(), std::size(names));
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i], std::string(names[i].second) + "\t" + names[i].first);
}

} // namespace
} // namespace kastro
