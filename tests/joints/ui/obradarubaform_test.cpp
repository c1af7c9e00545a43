/*
 * Drives the window that edits the list of edge processings and checks both the shared list in
 * memory and the file written on close. Each test fills ListaObradaRuba first and then opens the
 * form, which shows its first definition. Grid and memo edits change the selected definition,
 * while a new name or id takes effect through the add and rename actions. The enabling of the
 * actions is compared as a string of seven digits. Boards that refer to a definition are checked
 * to follow its renaming and deletion.
 */
#include "joints/ui/obradarubaform.h"

#include "joints/boardedgeprocessing.h"
#include "joints/edgeprocessinglist.h"
#include "joints/edgeprocessingstartup.h"
#include "foundation/ui/screenshot.h"

#include "foundation/folders.h"
#include "foundation/tempdir.h"
#include "foundation/ui/integeredit.h"

#include <QAbstractItemDelegate>
#include <QFileInfo>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QValidator>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// The order fixes the meaning of each digit in the expected strings: new, delete and rename a
// definition, then add, delete, move up and move down a line.
const char* const ActionNames[] = {"actNovaObrada",  "actObrisiObradu", "actPreimenujObradu", "actDodajLiniju",
                                   "actObrisiLiniju", "actLinijaGore",   "actLinijaDolje"};

class ObradaRubaFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolders(dir.Folder());
        // The list is saved into the System folder when the form closes, so the folder must exist
        // in the temporary directory.
        std::filesystem::create_directories(dir.Folder() + "System");
        ListaObradaRuba.ClearAll();
    }
    void TearDown() override
    {
        // The pointer is null if the test closed the form itself. Otherwise the form is closed
        // before the list it edits is cleared.
        if (form)
            form->close();
        ListaObradaRuba.ClearAll();
    }

    void Open()
    {
        form = new TObradaRubaForm;
        // The form deletes itself once closed, which is why the fixture holds it in a guarded
        // pointer.
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    }
    template <class T>
    T* Child(const char* name)
    {
        T* child = form->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // The enabling of the seven actions, in the order of ActionNames.
    std::string Enabled()
    {
        std::string bits;
        for (const char* name : ActionNames)
            bits += Child<QAction>(name)->isEnabled() ? '1' : '0';
        return bits;
    }
    void Close()
    {
        form->close();
        // Deletion on close is just queued by Qt. Sending the queued deletions now destroys the
        // form at once, so the check below and any later reading of the file see a finished close.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
    }

    test::TempDir dir;
    QPointer<TObradaRubaForm> form;
};

TEST_F(ObradaRubaFormTest, EditsTwoDefinitionsAndSavesThemOnClose)
{
    Tobrada* ravni = ListaObradaRuba.NewObrada("Ravni rub");
    ravni->Id = 1;
    ravni->Opis = "Glodanje ravnog ruba";
    ravni->Lines.SetLines({"Glodanje=12", "PASS=1"});
    ListaObradaRuba.NewObrada("Zaobljeni")->Id = 2;
    Open();

    auto* list = Child<QListWidget>("ListBox1");
    auto* grid = Child<QTableWidget>("ValueListEditor1");
    auto* name = Child<QLineEdit>("NazivEdit");
    auto* id = Child<TIntegerEdit>("IdEdit");
    auto* memo = Child<QPlainTextEdit>("Memo1");
    EXPECT_EQ(form->windowTitle(), "Obrada Rubova");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(name->text(), "Ravni rub");
    EXPECT_EQ(id->Value(), 1);
    EXPECT_EQ(memo->toPlainText(), "Glodanje ravnog ruba");
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Opis");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Broj alata");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, 0)->text(), "PASS");
    EXPECT_EQ(list->visualItemRect(list->item(1)).height(), 20);

    // name and id of the current one: add is off, rename on; no grid row, no moves
    EXPECT_EQ(Enabled(), "0111100");
    grid->setCurrentCell(1, 1);
    // The second of two rows can move up but not down. For the first row, below, it's the other
    // way round.
    EXPECT_EQ(Enabled(), "0111110");
    grid->setCurrentCell(0, 0);
    EXPECT_EQ(Enabled(), "0111101");
    id->SetValue(2); // the other's id
    // Id 2 belongs to the second definition, so rename goes off in the third digit. A new name
    // alone doesn't help, as the id is still taken.
    EXPECT_EQ(Enabled(), "0101101");
    name->setText("Novi");
    EXPECT_EQ(Enabled(), "0101101");
    id->SetValue(3);
    // Both name and id are free now, so adding and renaming are possible. An empty name switches
    // both off again.
    EXPECT_EQ(Enabled(), "1111101");
    name->clear();
    EXPECT_EQ(Enabled(), "0101101");

    // A pass line edited in the grid, a line added and moved up.
    grid->item(1, 1)->setText("4");
    // The edit reaches the definition at once, without a separate save step.
    EXPECT_EQ(ravni->GetPassNum(), 4);
    Child<QAction>("actDodajLiniju")->trigger();
    ASSERT_EQ(grid->rowCount(), 3);
    grid->setCurrentCell(2, 0);
    Child<QAction>("actLinijaGore")->trigger();
    EXPECT_EQ(grid->currentRow(), 1);
    // The added line starts as " = " and went in last. One move up puts it between the two older
    // lines, and the selection moves with it.
    EXPECT_EQ(ravni->Lines.Lines(), (std::vector<std::string>{"Glodanje=12", " = ", "PASS=4"}));
    memo->setPlainText("Novi opis\ndrugi red");

    // Only digits and the decimal separator go into a tool number.
    QWidget* editor = grid->itemDelegateForColumn(1)->createEditor(grid->viewport(), {}, grid->model()->index(0, 1));
    QString typed = "12a";
    int at = 0;
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->validator()->validate(typed, at), QValidator::Invalid);
    delete editor;

    list->setCurrentRow(1); // no lines: nothing to delete or move
    EXPECT_EQ(name->text(), "Zaobljeni");
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(memo->toPlainText(), "");
    // The fields now hold this definition's own name and id, so rename is on again. Without lines
    // the last three digits are 0.
    EXPECT_EQ(Enabled(), "0111000");
    list->setCurrentRow(0);
    EXPECT_TRUE(QFileInfo::exists(test::SaveScreenshot(*form, "obradarubaform")));

    Close();
    // Reading into a separate list proves that the values come from the file and not from the
    // shared list.
    TlistaObrada saved;
    ASSERT_EQ(saved.Ucitaj(dir.File("System/ObradeRuba.DAT")).status, EdgeProcessingLoad::Status::Loaded);
    ASSERT_EQ(saved.Count(), 2);
    EXPECT_EQ(saved.getObrada(0)->Lines.Lines(), (std::vector<std::string>{"Glodanje=12", " = ", "PASS=4"}));
    EXPECT_EQ(saved.getObrada(0)->Opis, "Novi opis\ndrugi red");
    EXPECT_EQ(saved.getObrada(1)->Naziv, "Zaobljeni");
}

TEST_F(ObradaRubaFormTest, AddRenameAndDeleteKeepBoardsSound)
{
    Tobrada* a = ListaObradaRuba.NewObrada("A");
    a->Id = 1;
    TObradaRuba board;
    // The board refers to the definition by pointer, which makes the renaming and deletion below
    // visible from its side.
    board.SetObrada(TObradaRuba::Top, a);
    Open();
    auto* list = Child<QListWidget>("ListBox1");

    Child<QLineEdit>("NazivEdit")->setText("B");
    Child<TIntegerEdit>("IdEdit")->SetValue(5);
    Child<QAction>("actNovaObrada")->trigger();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(ListaObradaRuba.getObrada(1)->Id, 5);
    // Adding appends the new definition and leaves the old one selected, so the rename that
    // follows applies to A.
    EXPECT_EQ(list->currentRow(), 0);

    Child<QLineEdit>("NazivEdit")->setText("A2");
    Child<TIntegerEdit>("IdEdit")->SetValue(7);
    Child<QAction>("actPreimenujObradu")->trigger();
    EXPECT_EQ(list->item(0)->text(), "A2");
    EXPECT_EQ(a->Naziv, "A2");
    EXPECT_EQ(a->Id, 7);
    // Renaming changes the existing object instead of replacing it, so the board's pointer stays
    // valid.
    EXPECT_EQ(board.GetObrada(TObradaRuba::Top), a);

    Child<QAction>("actObrisiObradu")->trigger();
    // Deleting a definition also clears it from the boards that use it, so no edge keeps a pointer
    // to it.
    EXPECT_EQ(board.GetObrada(TObradaRuba::Top), nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "B");

    Child<QAction>("actObrisiObradu")->trigger();
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(Child<QPlainTextEdit>("Memo1")->isEnabled());
    EXPECT_EQ(form->Current(), nullptr);
    // The first digit, for adding, is left out. The other six actions need a current definition
    // and must be off.
    EXPECT_EQ(Enabled().substr(1), "000000");
    Close();
    // An empty list is still written, as a lone element with its version, so definitions from an
    // earlier save don't come back.
    EXPECT_NE(test::ReadBytes(dir.File("System/ObradeRuba.DAT")).find("<LISTAOBRADARUBA VER=\"1\" />"),
              std::string::npos);
}

} // namespace
} // namespace kastro
