/*
 * Tests the windows that edit services and pick their type codes. The editor works directly on the
 * list it is given and behaves differently for the program-wide list, whose values can be changed
 * in the cells, and for another list, which takes copies of program-wide services. The type picker
 * turns a comma-separated string of codes into rows and back, naming each code from the
 * program-wide services or the edge processing definitions. Those lists are shared by the whole
 * process, so the tests empty them before and after use.
 */
#include "costing/ui/uslugeedit.h"

#include "foundation/folders.h"
#include "foundation/useralerts.h"
#include "joints/edgeprocessinglist.h"
#include "support/modalwindows.h"
#include "support/screenshot.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace kastro {
namespace {

// The program-wide list with one milling service of value 5 and one mounting of 7.
class UslugeWindowsTest : public ::testing::Test {
protected:
    UslugeWindowsTest()
    {
        // Entries left by other tests would shift the row numbers and counts, so the list starts
        // empty.
        FreeUslugeList();
        auto* milling = new TUslugaMilling(&GetUslugeList());
        milling->SetName("Utor");
        milling->SetUslugaValue(5);
        GetUslugeList().Add(milling);
        auto* mounting = new TUslugaMounting(&GetUslugeList());
        mounting->SetName("Sudoper");
        mounting->SetUslugaValue(7);
        GetUslugeList().Add(mounting);
    }
    ~UslugeWindowsTest() override { FreeUslugeList(); }
};

TEST_F(UslugeWindowsTest, TheFirstColumnShowsTheKindsPicture)
{
    // A service of the base class stands for the custom kind and becomes the third row.
    auto* custom = new TUslugeAbstract(&GetUslugeList());
    GetUslugeList().Add(custom);
    TUslugeEditForm form;
    form.SetItemList(&GetUslugeList());
    ASSERT_EQ(form.VTS->topLevelItemCount(), 3);
    // Renders the icon to an image so that two pictures can be compared by their pixels.
    const auto picture = [&](int row) { return form.VTS->topLevelItem(row)->icon(0).pixmap(16, 16).toImage(); };
    EXPECT_FALSE(picture(0).isNull()) << "milling";
    EXPECT_FALSE(picture(1).isNull()) << "mounting";
    EXPECT_NE(picture(0), picture(1)) << "each kind its own picture";
    EXPECT_TRUE(form.VTS->topLevelItem(2)->icon(0).isNull()) << "the custom kind has no picture";
    EXPECT_TRUE(form.VTS->topLevelItem(0)->text(0).isEmpty());
}

TEST_F(UslugeWindowsTest, DroppingARowMovesItOrAppendsACopy)
{
    // Rows start as A, B, C. Moving row 0 below row 2 gives B, C, A. A drop on no row, with target
    // -1, moves the dragged row to the end. A copy ignores the target and is appended.
    const struct {
        const char* what;
        int dragged, target;
        TServiceDropPlace place;
        bool copy;
        std::vector<std::string> order;
    } cases[] = {
        {"first below the last", 0, 2, TServiceDropPlace::Below, false, {"B", "C", "A"}},
        {"last above the first", 2, 0, TServiceDropPlace::Above, false, {"C", "A", "B"}},
        {"first on the second", 0, 1, TServiceDropPlace::On, false, {"B", "A", "C"}},
        {"second on no row", 1, -1, TServiceDropPlace::Nowhere, false, {"A", "C", "B"}},
        {"a copy goes to the end wherever dropped", 0, 0, TServiceDropPlace::Above, true, {"A", "B", "C", "A"}},
    };
    for (const auto& c : cases) {
        // Each case gets its own list and form, because the drop changes the list itself.
        TUslugeItemsList list;
        for (const char* name : {"A", "B", "C"}) {
            auto* service = new TUslugaMilling(&list);
            service->SetName(name);
            list.Add(service);
        }
        TUslugeEditForm form;
        form.SetItemList(&list);
        form.DropRow(c.dragged, c.target, c.place, c.copy);
        std::vector<std::string> order;
        for (std::size_t i = 0; i < list.Count(); ++i)
            order.push_back(list.getUslugeItem(i)->Name());
        EXPECT_EQ(order, c.order) << c.what;
        EXPECT_EQ(form.VTS->topLevelItemCount(), int(order.size())) << c.what;
        if (c.copy) {
            // The name is equal, so only the different address shows that the fourth entry is a
            // new object.
            EXPECT_NE(list.getUslugeItem(3), list.getUslugeItem(0)) << "an own copy";
        }
    }
}

TEST_F(UslugeWindowsTest, TheProgramWideListRefusesAValueOfZero)
{
    TUslugeEditForm form;
    form.SetItemList(&GetUslugeList());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const char* name : {"VTS", "cbUsluge", "btnEdit", "btnGlodanje", "btnSpajanje", "bthUgradnja",
                             "btAddMainUsluga"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    // For the program-wide list the buttons that create a service of each kind are shown and the
    // selection box is hidden. Any curve's list has it the other way round.
    EXPECT_FALSE(form.cbUsluge->isVisible());
    EXPECT_TRUE(form.btnGlodanje->isVisible());
    ASSERT_EQ(form.VTS->topLevelItemCount(), 2);
    // Setting the text of column 3 acts as a user's edit of the value. Zero is refused: the
    // service keeps 5 and the cell is set back to it, while 12 is taken over.
    form.VTS->topLevelItem(0)->setText(3, "0");
    EXPECT_EQ(GetUslugeList().getUslugeItem(0)->UslugaValue(), 5);
    EXPECT_EQ(form.VTS->topLevelItem(0)->text(3), "5");
    form.VTS->topLevelItem(0)->setText(3, "12");
    EXPECT_EQ(GetUslugeList().getUslugeItem(0)->UslugaValue(), 12);
    form.VTS->topLevelItem(1)->setText(1, "Ugradnja sudopera");
    EXPECT_EQ(GetUslugeList().getUslugeItem(1)->Name(), "Ugradnja sudopera");
    EXPECT_TRUE(SaveScreenshot(form, "uslugeedit.png"));

    form.FocusRow(1);
    // The actions are brought up to date by hand after the focus changed. Row 1 is the last of
    // two, so it can move up but not down.
    form.UpdateActions();
    EXPECT_TRUE(form.acmoveup->isEnabled());
    EXPECT_FALSE(form.acMoveDown->isEnabled());
    form.acmoveup->trigger();
    // The mounting service with value 7 is now first, and the focus has followed it to row 0.
    EXPECT_EQ(GetUslugeList().getUslugeItem(0)->UslugaValue(), 7);
    EXPECT_EQ(form.FocusedRow(), 0);
    form.acSpajaneUsluga->trigger();
    // The new service is appended, so it has index 2 after the two existing ones.
    EXPECT_EQ(GetUslugeList().getUslugeItem(2)->InternalTipUsluge(), utConnecting);
}

TEST_F(UslugeWindowsTest, ACurveListTakesIndependentCopies)
{
    TUslugeItemsList curve;
    TUslugeEditForm form;
    form.SetItemList(&curve);
    form.show();
    EXPECT_TRUE(form.cbUsluge->isVisible());
    EXPECT_FALSE(form.btnGlodanje->isVisible());
    // Entry 1 is the mounting service with value 7. The add action becomes enabled only once the
    // selection is made and the actions are updated.
    form.cbUsluge->setCurrentIndex(1);
    form.UpdateActions();
    ASSERT_TRUE(form.acAddMain->isEnabled());
    form.acAddMain->trigger();
    ASSERT_EQ(curve.Count(), 1u);
    // Changing the added service to 99 must leave the original at 7, which proves that it is a
    // copy.
    curve.getUslugeItem(0)->SetUslugaValue(99);
    EXPECT_EQ(GetUslugeList().getUslugeItem(1)->UslugaValue(), 7);
    form.VTS->topLevelItem(0)->setText(3, "3");
    EXPECT_EQ(curve.getUslugeItem(0)->UslugaValue(), 99) << "cells of a curve's list are not edited";
}

TEST_F(UslugeWindowsTest, TypePickerCodes)
{
    TUslugeEditTipAddForm form;
    form.SetUslugaType(utMilling);
    // Code 5 matches the value of the milling service and takes its name. No service has the value
    // 42, so that row is shown as defined by the user.
    form.SetTipovi("5,42");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(form.VTS->topLevelItemCount(), 2);
    EXPECT_EQ(form.VTS->topLevelItem(0)->text(0), "Utor");
    EXPECT_EQ(form.VTS->topLevelItem(1)->text(0), "Definirao korisnik");
    EXPECT_FALSE(form.acDodajBroj->isEnabled()) << "5 is listed already";
    form.acDodajPocket->trigger();
    EXPECT_FALSE(form.acDodajPocket->isEnabled());
    // A pocket adds code 0 and "no service" adds -1, each at the end, which makes "5,42,0,-1". The
    // pocket action is disabled once 0 is listed, so it cannot be added twice.
    form.acDodajBezUsluge->trigger();
    EXPECT_EQ(form.GetTipovi(), "5,42,0,-1");
    EXPECT_EQ(form.VTS->topLevelItem(2)->text(0), "Pocket");
    EXPECT_TRUE(SaveScreenshot(form, "uslugetipadd.png"));
    // This action empties the picker, so the result is an empty string and not a list of all
    // codes.
    form.acDodajsve->trigger();
    EXPECT_EQ(form.GetTipovi(), "");
    EXPECT_THROW(form.SetTipovi("x"), std::invalid_argument);

    // For mounting there is no pocket, and the box offers only services of that kind.
    form.SetUslugaType(utMounting);
    EXPECT_FALSE(form.acDodajPocket->isVisible());
    EXPECT_EQ(form.cbUsluge->count(), 1);
}

// The type picker's "Edit" opens the program-wide services; a service deleted there
// leaves the picker's code without it, and a services file that cannot be written is told.
TEST_F(UslugeWindowsTest, TypePickersEditOfTheProgramWideServices)
{
    const std::string savedSystem = SystemFolder;
    // The process number in the name keeps test programs that run at the same time out of each
    // other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("usluge-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "KUsluge.dat");  // a folder: the file cannot be written
    SystemFolder = dir.string() + "/";
    std::vector<std::string> messages;
    SetMessageHandler([&](const std::string& m) { messages.push_back(m); });

    TUslugeEditTipAddForm form;
    form.SetUslugaType(utMilling);
    form.SetTipovi("5");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const test::TModalRun run = test::DriveModal([&] { form.btnEditUsluga->click(); }, [](QWidget& window) {
        auto& editor = static_cast<TUslugeEditForm&>(window);
        // Deleting works on the current row, here the milling service. Accepting then tries to
        // save the list, which fails on the folder of the same name and gives the one message.
        editor.VTS->setCurrentItem(editor.VTS->topLevelItem(0));
        editor.acDeleteService->trigger();
        editor.accept();
    });
    EXPECT_EQ(run.name, "UslugeEditForm");
    ASSERT_EQ(GetUslugeList().Count(), 1u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("KUsluge.dat"), std::string::npos) << messages[0];
    // No milling service is left to choose. The picker keeps code 5, but with no matching service
    // its row now has the text for a user's own code.
    EXPECT_EQ(form.cbUsluge->count(), 0);
    form.acDodajPocket->trigger();
    ASSERT_EQ(form.VTS->topLevelItemCount(), 2);
    EXPECT_EQ(form.VTS->topLevelItem(0)->text(0), "Definirao korisnik");
    EXPECT_EQ(form.GetTipovi(), "5,0");

    SetMessageHandler(nullptr);
    SystemFolder = savedSystem;
    std::filesystem::remove_all(dir);
}

TEST_F(UslugeWindowsTest, EdgeProcessingFormListsTheDefinitions)
{
    ListaObradaRuba.ClearAll();
    ListaObradaRuba.NewObrada("Radius")->Id = 3;
    // This factory fills the same form with edge processing definitions. The code added is the
    // definition's Id, 3, not its position in the list.
    const auto form = TUslugeEditTipAddForm::SowObradaruba(nullptr);
    EXPECT_EQ(form->cbUsluge->count(), 1);
    EXPECT_EQ(form->cbUsluge->itemText(0), "Radius");
    EXPECT_FALSE(form->acDodajPocket->isVisible());
    form->acDodajBroj->trigger();
    EXPECT_EQ(form->GetTipovi(), "3");
    ListaObradaRuba.ClearAll();
}

TEST(MaterialTypesPicker, ChecksTheGivenTypesAndReturnsTheCheckedOnes)
{
    // The 28 rows stand for types 0 to 27, with the row number as the type. 40 and -2 have no row
    // and are dropped, and the result follows the rows, so "4,1,40,-2" reads back as "1,4".
    const auto dialog = MakeMaterialTypesDialog("4,1,40,-2");
    auto* list = dialog->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 28);
    EXPECT_EQ(CheckedMaterialTypes(*dialog), "1,4");
    list->item(1)->setCheckState(Qt::Unchecked);
    list->item(27)->setCheckState(Qt::Checked);
    EXPECT_EQ(CheckedMaterialTypes(*dialog), "4,27");
    dialog->show();
    EXPECT_TRUE(SaveScreenshot(*dialog, "materialtypes.png"));
    EXPECT_THROW(MakeMaterialTypesDialog("a"), std::invalid_argument);
}

} // namespace
} // namespace kastro
