// The replacement editor: a column's entries in the grid, edits acting on the table
// at once, the row menu and saving Export.rpl.
#include "exportwindowfolder.h"

#include "foundation/textfile.h"
#include "reports/exportreplacement.h"
#include "reports/ui/zamjenauexportu.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace kastro {
namespace {

using ZamjenaEditorTest = test::ExportWindowFolder;

template <typename T>
T* ZamjenaChild(QWidget& form, const char* name)
{
    T* child = form.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

std::vector<std::string> ZamjenaGridRows(const QTableWidget& grid)
{
    std::vector<std::string> rows;
    for (int r = 0; r < grid.rowCount(); ++r)
        rows.push_back(grid.item(r, 0)->text().toStdString() + "=" + grid.item(r, 1)->text().toStdString());
    return rows;
}

TEST_F(ZamjenaEditorTest, ShowsColumnsEditsTheTableAtOnceAndSaves)
{
    TreplaceList table;
    table.GetField(4)->SetLines({"IVERAL=W980", "HRAST=H1"});
    TZamjenaUExportuForm form(table);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "Zamjena");
    auto* columns = ZamjenaChild<QComboBox>(form, "cbStupac");
    auto* grid = ZamjenaChild<QTableWidget>(form, "sgZamjena");
    auto* add = ZamjenaChild<QAction>(form, "DodajRed");
    auto* remove = ZamjenaChild<QAction>(form, "ObrisiRed");
    auto* save = ZamjenaChild<QPushButton>(form, "btnSpremi");
    ASSERT_TRUE(columns && grid && add && remove && save && ZamjenaChild<QPushButton>(form, "btnIzlaz"));
    EXPECT_EQ(columns->count(), 62);
    EXPECT_EQ(columns->itemText(4), "Šifra Materijala");
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Vrijednost");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Nova vrijednost");
    EXPECT_EQ(add->text(), "Dodaj red");
    EXPECT_EQ(remove->text(), "Obriši red");
    // The first column shows at first: no entries, one empty row, which cannot be deleted.
    EXPECT_EQ(form.Column(), 0);
    EXPECT_EQ(ZamjenaGridRows(*grid), std::vector<std::string>{"="});
    remove->trigger();
    EXPECT_TRUE(table.GetField(0)->Empty());

    columns->setCurrentIndex(4);
    EXPECT_EQ(ZamjenaGridRows(*grid), (std::vector<std::string>{"IVERAL=W980", "HRAST=H1"}));
    Shot(form, "zamjenauexportu");

    // An edit rebuilds the column from the rows with a key, keys in upper case.
    grid->item(1, 0)->setText("bukva");
    EXPECT_EQ(table.GetField(4)->Lines(), (std::vector<std::string>{"IVERAL=W980", "BUKVA=H1"}));
    grid->item(0, 0)->setText("");
    EXPECT_EQ(table.GetField(4)->Lines(), std::vector<std::string>{"BUKVA=H1"});
    grid->item(0, 0)->setText("iveral");

    // Adding keeps the current row; deleting keeps it, or moves to the last row.
    grid->setCurrentCell(0, 0);
    add->trigger();
    EXPECT_EQ(table.GetField(4)->Count(), 3);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->currentRow(), 0);
    grid->setCurrentCell(2, 0);
    remove->trigger();
    EXPECT_EQ(table.GetField(4)->Lines(), (std::vector<std::string>{"IVERAL=W980", "BUKVA=H1"}));
    EXPECT_EQ(grid->currentRow(), 1);
    grid->setCurrentCell(0, 0);
    remove->trigger();
    EXPECT_EQ(table.GetField(4)->Lines(), std::vector<std::string>{"BUKVA=H1"});
    EXPECT_EQ(grid->currentRow(), 0);

    // Only "Spremi" writes the file: the whole table, one line per column.
    const auto rpl = root / "Export" / "Export.rpl";
    EXPECT_FALSE(std::filesystem::exists(rpl));
    QTest::mouseClick(save, Qt::LeftButton);
    const std::vector<std::string> lines = SplitLines(Read(rpl));
    ASSERT_EQ(lines.size(), 62u);
    EXPECT_EQ(lines[4], "BUKVA=H1");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ZamjenaEditorTest, OpensOnTheAskedColumnAndSaveFailureIsNamed)
{
    TreplaceList table;
    table.GetField(7)->Add("2.00=3");
    // A file where the export folder should be: no folder can be made there.
    Write(root / "blocked", "");
    ExportFolder = (root / "blocked" / "").string();
    OnNextModal([](QWidget* modal) {
        auto* form = qobject_cast<TZamjenaUExportuForm*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Column(), 7);
        EXPECT_EQ(form->cbStupac->currentText(), "Količina");
        EXPECT_EQ(form->sgZamjena->item(0, 0)->text(), "2.00");
        form->btnSpremi->click();
        form->btnIzlaz->click();
    });
    TZamjenaUExportuForm::EditReplacements(table, 7);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Export.rpl"), std::string::npos);
}

} // namespace
} // namespace kastro
