/*
 * Checks the in-memory tables that feed the reports, from single cells up to picture columns. A
 * table holds one typed cell per column in each row; tests fill cells by row and column number,
 * while the report side asks by field name for the current record. Sorting uses the key columns
 * named beforehand. Collectors that give the same source name share one table, which hangs on the
 * printer's window. The picture test also replaces the process-wide image printer and the report
 * temp folder, and puts both back when it is done.
 */
#include "reports/elementdataset.h"
#include "reports/printsources.h"
#include "reports/reportfolder.h"

#include "model/element.h"
#include "scene/scene.h"
#include "scene/scenetools.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// The order is fixed because the tests address cells by number: 0 is NAME, 1 CAT, 2 CODE, 3 QTY
// and 4 IMG.
TfrxMyDataSet& NameCatCodeTable(TfrxMyDataSet& table)
{
    table.AddField("NAME", mftString);
    table.AddField("CAT", mftString);
    table.AddField("CODE", mftString);
    table.AddField("QTY", mftNumber);
    table.AddField("IMG", mftBlob);
    return table;
}

TEST(ReportDataSet, AddFieldGivesEveryExistingRowACellOfTheNewType)
{
    TfrxMyDataSet table;
    table.AddField("ID", mftNumber);
    table.AddNewRow();
    table.AddNewRow();
    // Set before the other columns are added, to show that widening the table keeps the values
    // already in it.
    table.setCell(1, 0, 7);
    table.AddField("WHEN", mftDateTime);
    table.AddField("IMG", mftBlob);
    ASSERT_EQ(table.ColCount(), 3);
    for (int row = 0; row < table.RecordCount(); ++row) {
        ASSERT_EQ(int(table.Row(row).List.size()), 3);
        EXPECT_EQ(table.getCell(row, 1)->fieldtype(), mftDateTime);
        EXPECT_NE(dynamic_cast<TmyBlobField*>(table.getCell(row, 2)), nullptr);
        EXPECT_TRUE(table.getCell(row, 1)->Value.isNull());
    }
    EXPECT_EQ(table.getCell(1, 0)->Value.toInt(), 7);
    // An unknown type is refused with an exception before anything changes, so the table still has
    // three columns.
    EXPECT_THROW(table.AddField("BAD", 5), std::invalid_argument);
    EXPECT_EQ(table.ColCount(), 3);
}

TEST(ReportDataSet, FindRowIndexOutsideTheColumnsLooksAtNoRow)
{
    TfrxMyDataSet table;
    NameCatCodeTable(table);
    table.setCell(table.AddNewRow(), 0, "A");
    table.setCell(table.AddNewRow(), 0, "B");
    // "A" does exist in row 0, so -1 here comes from the column number alone. The valid numbers
    // run from 0 to ColCount() - 1.
    EXPECT_EQ(table.FindRowIndex(-1, "A"), -1);
    EXPECT_EQ(table.FindRowIndex(table.ColCount(), "A"), -1);
    EXPECT_EQ(table.FindRowIndex(0, "B"), 1);
    EXPECT_EQ(table.FindRowIndex(0, "C"), -1);
}

TEST(ReportDataSet, SortsByEachKeyColumnInTurn)
{
    TfrxMyDataSet table;
    NameCatCodeTable(table);
    // "a" and "A" tie on the name, so CAT puts code 3 (x) before code 2 (y). The two "b" rows tie
    // on CAT as well, and CODE puts 0 before 1.
    const char* rows[][3] = {{"b", "x", "1"}, {"a", "y", "2"}, {"A", "x", "3"}, {"b", "x", "0"}};
    for (const auto& row : rows) {
        const int r = table.AddNewRow();
        for (int c = 0; c < 3; ++c)
            table.setCell(r, c, row[c]);
    }
    // Names that match no column are left out without an error, so the keys behind them still
    // count.
    table.SetIndexFieldNames("NAME,MISSING,CAT, CODE,CODE");
    EXPECT_EQ(table.IndexFields(), (std::vector<int>{0, 1, 2}));  // " CODE" is no column
    table.MySort();
    QStringList codes;
    for (int r = 0; r < table.RecordCount(); ++r)
        codes << table.getCell(r, 2)->Value.toString();
    EXPECT_EQ(codes, (QStringList{"3", "2", "0", "1"}));  // names upper-cased: A = a
}

TEST(ReportDataSet, NumberKeysCompareAsWholeNumbersHalvesToEven)
{
    // Halves go to the even neighbour: 2.5 becomes 2 and equals 2.4, 3.5 becomes 4, and -0.5
    // becomes 0 like 0.4. 2.6 becomes 3 and differs from 2.4, which becomes 2.
    struct Case {
        double a, b;
        bool equal;
    } cases[] = {{2.5, 2.4, true}, {2.5, 2.0, true}, {3.5, 4.0, true}, {2.6, 2.4, false}, {-0.5, 0.4, true}};
    for (const Case& c : cases) {
        TfrxMyDataSet table;
        NameCatCodeTable(table);
        const int first = table.AddNewRow();
        // The rows go in with "second" on top, so on a tie only a real sort by name can bring
        // "first" up.
        table.setCell(first, 3, c.b);
        table.setCell(first, 0, "second");
        const int second = table.AddNewRow();
        table.setCell(second, 3, c.a);
        table.setCell(second, 0, "first");
        table.SetIndexFieldNames("QTY,NAME");
        table.MySort();
        // Equal numbers fall through to the name; different ones keep the smaller first.
        const bool byName = table.getCell(0, 0)->Value.toString() == "first";
        EXPECT_EQ(byName, c.equal || c.a < c.b) << c.a << " vs " << c.b;
    }
}

TEST(ReportDataSet, EngineQueriesAnswerOutsideTheTableWithNull)
{
    TfrxMyDataSet table;
    NameCatCodeTable(table);
    table.setCell(table.AddNewRow(), 0, "Door");
    // Blob columns and unknown names are both reported as numeric, so a caller needs IsBlobField
    // to recognise a picture.
    EXPECT_EQ(table.GetFieldType("IMG"), TfrxFieldType::Numeric);
    EXPECT_EQ(table.GetFieldType("NAME"), TfrxFieldType::String);
    EXPECT_EQ(table.GetFieldType("NOPE"), TfrxFieldType::Numeric);
    EXPECT_TRUE(table.IsBlobField("IMG"));
    EXPECT_FALSE(table.IsBlobField("NAME"));
    EXPECT_EQ(table.GetDisplayText("NAME"), "Door");
    EXPECT_TRUE(table.GetValue("NOPE").isNull());
    // The table has one row, number 0, so these are the positions just before and just behind it.
    for (int rec : {-1, 1}) {
        table.SetRecNo(rec);
        EXPECT_TRUE(table.GetValue("NAME").isNull());
        EXPECT_EQ(table.GetDisplayText("NAME"), "");
    }
}

TEST(ReportDataSet, BlobCopiesTheCellStreamOnly)
{
    TfrxMyDataSet table;
    NameCatCodeTable(table);
    table.AddNewRow();
    table.AddNewRow();
    // The static cast relies on column 4 having been added as mftBlob.
    static_cast<TmyBlobField*>(table.getCell(0, 4))->stm = QByteArray("picture");
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    table.AssignBlobTo("IMG", &out);
    // None of the calls from here on may add a byte: NAME is no blob, a null target is ignored,
    // and the picture cell of row 1 is empty.
    table.AssignBlobTo("NAME", &out);
    table.AssignBlobTo("IMG", nullptr);
    table.SetRecNo(1);
    table.AssignBlobTo("IMG", &out);
    EXPECT_EQ(out.data(), QByteArray("picture"));
}

struct DefinedOnlyCollector : TbasicCollector {
    using TbasicCollector::TbasicCollector;
    // Counts the calls, so a test can tell whether a collector built the table or found it ready.
    void DefineFields(TPrintSource& source) override
    {
        ++defined;
        source.AddField("ID", mftNumber);
    }
    int defined = 0;
};

TEST(ReportPrintSources, FirstCollectorDefinesLaterOnesFindTheTable)
{
    QObject window;
    TBasicPrinter printer(&window);
    TPrintSourceList& list = printer.PrintSourceList();
    {
        // This collector is gone before the second one is made, so the table must not depend on
        // the collector that defined it. Giving the source name is what leads to DefineFields, and
        // only when no table has that name yet.
        DefinedOnlyCollector first(&list);
        first.SetSourceName("ELEMENT");
    }
    DefinedOnlyCollector second(&list);
    second.SetSourceName("ELEMENT");
    EXPECT_EQ(second.defined, 0);
    ASSERT_EQ(list.Count(), 1);
    TfrxMyDataSet* table = list.Item(0).frDataSet();
    EXPECT_EQ(table->parent(), &window);
    EXPECT_EQ(window.findChild<TfrxMyDataSet*>("ELEMENT"), table);
    EXPECT_EQ(table->ColCount(), 1);
    EXPECT_EQ(table->RecordCount(), 0);
    EXPECT_EQ(list.FindSource("element"), nullptr);  // names are case-sensitive
    table->AddNewRow();
    table->AddNewRow();
    // Restarting keeps the rows, so the walk still meets both.
    printer.Restart();
    int walked = 0;
    for (table->First(); !table->Eof(); table->Next())
        ++walked;
    EXPECT_EQ(walked, 2);
}

// Counts the pictures it is asked for and gives a small grey one.
struct CountingImagePrinter : IElementImagePrinter {
    // The count is held by reference because the factory hands each printer away; the total has to
    // outlive the printer in the test's own variable.
    explicit CountingImagePrinter(int& prints) : fPrints(prints) {}
    void SetElement(TElement*) override {}
    void Print(TSceneBitmap& bmp, int) override
    {
        ++fPrints;
        bmp.width = bmp.height = 4;
        // Three bytes for each of the 4 x 4 pixels, 48 in all.
        bmp.rgb.assign(4 * 4 * 3, 128);
    }
    void ShowProgress(int, int) override {}
    int& fPrints;
};

TEST(ReportElementDataSet, AskingOnePictureRendersTheColumnForEveryRowOnce)
{
    QTemporaryDir folder;
    SetReportTempFolder(folder.path());
    int prints = 0;
    auto saved = SceneToolWindows().NewImagePrinter;
    SceneToolWindows().NewImagePrinter = [&prints](int w, int h) {
        EXPECT_EQ(w, 512);
        EXPECT_EQ(h, 512);
        return std::make_unique<CountingImagePrinter>(prints);
    };
    TElement a, b;
    TfrxElementDataSet table;
    // Columns 10 to 14 are the pictures IMG0 to IMG4, so IMG2 is column 12. The file names are
    // built from column and row: 12_0.jpg and 12_1.jpg.
    for (int c = 0; c < 15; ++c)
        table.AddField(c >= 10 ? QString("IMG%1").arg(c - 10) : QString("C%1").arg(c), c >= 10 ? mftBlob : mftNumber);
    table.Row(table.AddNewRow()).Source = &a;
    table.Row(table.AddNewRow()).Source = &b;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    table.SetRecNo(1);
    table.AssignBlobTo("IMG2", &out);  // column 12
    table.SetRecNo(0);
    table.AssignBlobTo("IMG2", &out);
    // Two rows and two requests need two pictures in all, so the second request reuses what the
    // first one made.
    EXPECT_EQ(prints, 2);
    EXPECT_TRUE(QFile::exists(folder.path() + "/12_0.jpg"));
    EXPECT_TRUE(QFile::exists(folder.path() + "/12_1.jpg"));
    EXPECT_TRUE(out.data().startsWith("\xFF\xD8"));  // JPEG
    // The test's factory refers to the local counter, so the old one must be back before the
    // function returns.
    SceneToolWindows().NewImagePrinter = saved;
    SetReportTempFolder({});
}

} // namespace
} // namespace kastro
