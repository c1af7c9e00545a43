// The insert-element dialog (its controls, the piece height from the opening and the
// gaps, the count that turns red) and the remark pop-up of the selected boards.
#include "editor/ui/daskaprimjerbaeditform.h"
#include "editor/ui/insertelementform.h"

#include "foundation/defaultdata.h"
#include "foundation/ui/integeredit.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/childelement.h"
#include "model/innerbox.h"
#include "model/recalcqueue.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// A cabinet whose opening is its whole inner height of 700 mm, and a drawer of 100
// to 300 mm height to stack into it.
class InsertDialogCabinet : public testing::Test {
protected:
    InsertDialogCabinet() : savedDefaults(ProgramDefaults)
    {
        ProgramDefaults.DefVrata.g = 3;
        ProgramDefaults.DefVrata.d = 3;
        ProgramDefaults.DefVrata.FugaIzmedju = 4;
        ProgramDefaults.DefProjekt.BrojDecimala = 2;
        cabinet.Initialize(0, 0, 0, 700, 600, 560, 18);
        MinMaxObj = {};
        drawer = new TElement(&cabinet);
        drawer->Initialize(0, 0, 0, 150, 500, 500, 18);
        drawer->SetNaziv("LA");
        drawer->MinVisina = 100;
        drawer->MaxVisina = 300;
    }
    ~InsertDialogCabinet() override
    {
        MinMaxObj = {};
        ProgramDefaults = savedDefaults;
    }
    Tdefaultdata savedDefaults;
    TElement cabinet;
    TElement* drawer = nullptr;
};

TEST_F(InsertDialogCabinet, ShowsItsControlsAndSharesTheHeight)
{
    TInsertelementForm dialog;
    dialog.Prepare(&cabinet, drawer, 0);
    for (const char* name : {"CheckBox1", "Panel1", "edLeft", "edRight", "edgore", "eddolje", "edIzmedju",
                             "IntegerEdit5", "Label9", "CheckBox2", "SpeedButton1", "BitBtn1", "BitBtn2"})
        EXPECT_TRUE(dialog.findChild<QWidget*>(name)) << name;
    EXPECT_EQ(dialog.windowTitle(), "Ubaci element");
    EXPECT_EQ(dialog.CheckBox1->text(), QString::fromUtf8("Ignoriraj početne postavke"));
    EXPECT_FALSE(dialog.Panel1->isEnabled());
    EXPECT_TRUE(dialog.CheckBox2->isEnabled());
    EXPECT_EQ(dialog.BitBtn1->text(), "Prihvati");
    EXPECT_EQ(dialog.Komada, 1);
    EXPECT_FLOAT_EQ(dialog.MaxVisina, 694);

    // Two pieces in 700 mm with gaps 3, 3 and 4 between: 345 each, more than the
    // drawer's maximum of 300, so the count turns red.
    dialog.IntegerEdit5->SetValue(2);
    EXPECT_EQ(dialog.Komada, 2);
    EXPECT_FLOAT_EQ(dialog.MaxVisina, 345);
    EXPECT_TRUE(dialog.IntegerEdit5->styleSheet().contains("red"));
    dialog.IntegerEdit5->SetValue(3);
    EXPECT_FLOAT_EQ(dialog.MaxVisina, 228);
    EXPECT_TRUE(dialog.Label9->styleSheet().contains("black"));

    // A count of 0 cannot be entered: the field keeps to at least one piece.
    dialog.IntegerEdit5->setText("0");
    dialog.IntegerEdit5->Validate();
    EXPECT_EQ(dialog.IntegerEdit5->Value(), 1);
    EXPECT_EQ(dialog.Komada, 1);

    // Typed gaps count only while the defaults are ignored.
    dialog.IntegerEdit5->SetValue(2);
    dialog.edgore->setText("10");
    dialog.eddolje->setText("10");
    dialog.edIzmedju->setText("0");
    dialog.ComputePieceHeight();
    EXPECT_FLOAT_EQ(dialog.MaxVisina, 345);
    dialog.CheckBox1->setChecked(true);
    EXPECT_TRUE(dialog.Panel1->isEnabled());
    EXPECT_FLOAT_EQ(dialog.MaxVisina, 340);
    // "," is the decimal point in the gap fields; letters are refused.
    dialog.edLeft->clear();
    QTest::keyClicks(dialog.edLeft, "1,5x");
    EXPECT_EQ(dialog.edLeft->text(), "1.5");

    dialog.resize(360, 240);
    dialog.show();
    EXPECT_TRUE(SaveScreenshot(dialog, "insertelementform.png"));
}

TEST_F(InsertDialogCabinet, PrihvatiStacksCopiesOfThePiece)
{
    TInsertelementForm dialog;
    dialog.Prepare(&cabinet, drawer, 0);
    dialog.IntegerEdit5->SetValue(2);
    dialog.BitBtn1Click();
    ASSERT_EQ(cabinet.ElmList().Count(), 2);
    TElement* second = cabinet.ElmList().GetElement(1);
    EXPECT_NE(second, drawer);
    EXPECT_TRUE(second->HasFormula(fiY));
    // The second piece stands on the first with the gap between them.
    EXPECT_EQ(second->GetFormula(fiY).substr(0, 5), "LA.Y+");
    EXPECT_GT(second->YPos(), drawer->YPos() + drawer->Visina());
    EXPECT_TRUE(RecalcEnabled);
}

TEST_F(InsertDialogCabinet, FlatBoardsTakeNoYAngle)
{
    Tdaska* shelf = Tdaska::CreateDaska(&cabinet, 18, 300, 0, 564, 500, 18);
    shelf->SetSmjer(Horiz);
    TInsertelementForm dialog;
    dialog.Prepare(&cabinet, shelf, 2);
    EXPECT_FALSE(dialog.CheckBox2->isEnabled());
    EXPECT_FALSE(dialog.CheckBox2->isChecked());
}

TEST(BoardRemarkPopup, EditsTheRemarkOfAllSelectedBoards)
{
    Tdaska first, second;
    first.Primjedba = "hrast";
    first.PrimjedbaList = {"a", "b"};
    second.Primjedba = "bukva";
    auto* popup = new TDaskaPrimjerbaEditForm;
    popup->fSelected = {&first, &second};
    popup->PopUp(QPoint(200, 400));
    EXPECT_EQ(DaskaPrimjerbaEditForm, popup);
    for (const char* name : {"edPrimjedba", "VTS"})
        EXPECT_TRUE(popup->findChild<QWidget*>(name)) << name;
    EXPECT_EQ(popup->edPrimjedba->text(), "hrast");
    EXPECT_TRUE(popup->edPrimjedba->font().italic());
    ASSERT_EQ(popup->VTS->rowCount(), 10);
    EXPECT_EQ(popup->VTS->item(6, 0)->text(), "7");
    EXPECT_FALSE(popup->VTS->item(6, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(popup->VTS->item(0, 1)->font().italic());
    EXPECT_FALSE(popup->VTS->item(5, 1)->font().italic());

    popup->VTS->item(6, 1)->setText("sedma");
    EXPECT_EQ(first.PrimjedbaList, (std::vector<std::string>{"a", "b", "", "", "", "", "sedma"}));
    EXPECT_EQ(second.PrimjedbaList.size(), 7u);
    EXPECT_FALSE(popup->VTS->item(6, 1)->font().italic());

    popup->edPrimjedba->setText("orah");
    popup->edPrimjedba->setModified(true);
    emit popup->edPrimjedba->editingFinished();
    EXPECT_EQ(second.Primjedba, "orah");
    EXPECT_FALSE(popup->edPrimjedba->font().italic());
    EXPECT_TRUE(SaveScreenshot(*popup, "daskaprimjerbaedit.png"));
    delete popup;
    EXPECT_EQ(DaskaPrimjerbaEditForm, nullptr);

    TDaskaPrimjerbaEditForm empty;
    empty.Fill();
    EXPECT_FALSE(empty.edPrimjedba->isEnabled());
    EXPECT_FALSE(empty.VTS->isEnabled());
    EXPECT_EQ(empty.VTS->rowCount(), 0);
}

} // namespace
} // namespace kastro
