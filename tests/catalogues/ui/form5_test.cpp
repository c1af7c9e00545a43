/*
 * Drives the materials window over a small catalogue that the fixture builds on disk, using real
 * Qt widgets and, for the context menu, native clicks. A pick or a drop is followed to wherever
 * the window's state sends it: a callback, the defaults receiver, a room's surfaces or the boards
 * of a cabinet. Thickness, search text and the active model narrow what the tabs and the list
 * offer. The window reaches its data through program-wide pointers and hooks, so a test sets them
 * before using the window and resets them before the local objects behind them are gone.
 */
#include "catalogues/ui/form5.h"

#include "catalogues/matcatalogue.h"
#include "catalogues/materiallisting.h"
#include "catalogues/ui/materialpropertyform.h"
#include "catalogues/ui/materialswindowhooks.h"
#include "catalogues/ui/vrimaterialviewer.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "projectfiles/modelcatalogue.h"
#include "projectfiles/modelkinds.h"
#include "render/picturereaders.h"
#include "support/modalwindows.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <unistd.h>

namespace kastro {
namespace {

// A catalogue of groups "Ploče" (three materials: 18, 18 and 25 mm) and "$Skriveno".
class MaterialsWindowTest : public ::testing::Test {
protected:
    MaterialsWindowTest()
    {
        std::filesystem::create_directories(root);
        catalogue = std::make_unique<Tmaterijal>(root.string() + "/");
        std::filesystem::create_directories(root / "Ploče");
        const int g = catalogue->NovaGrupa("Ploče");
        catalogue->NovaGrupa("$Skriveno");
        // The order fixes the places the tests rely on: GetMatTex(0) is Bijela, 1 is Hrast and 2
        // is Bukva, the only one of 25 mm.
        for (auto [name, thickness] : {std::pair{"Bijela", 18.0f}, {"Hrast", 18.0f}, {"Bukva", 25.0f}}) {
            TMatTex* entry = catalogue->NoviMaterijal(g, std::string(name) + ".jpg", Iveral, std::string(name) + ".jpg");
            entry->Materijal().Naziv = name;
            entry->Materijal().CijeneIDimenzije().AddNewCjDimData()->debljina = thickness;
        }
        SetProgramMaterijal(catalogue.get());
    }
    ~MaterialsWindowTest() override
    {
        // The global pointer is cleared first, so it does not point at a destroyed catalogue.
        SetProgramMaterijal(nullptr);
        catalogue.reset();
        std::filesystem::remove_all(root);
    }

    // Member initialisers run before the constructor body, so the path is ready when the folders
    // are created there.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("form5-" + std::to_string(getpid()));
    std::unique_ptr<Tmaterijal> catalogue;
};

TEST_F(MaterialsWindowTest, TabsListSearchAndPicking)
{
    // A strip with one tile for a group of three is rebuilt, not used.
    QImage small(64, 64, QImage::Format_RGB32);
    small.fill(Qt::red);
    small.save(QString::fromStdString((root / "Ploče" / "KImage.bmp").string()), "BMP");

    TForm5 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const char* name : {"TabControl1", "ListView1", "edFilter", "DoMatChg", "DoKantChg", "knt1", "Panel6", "VTS"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    // The catalogue has two groups, but the one whose name starts with a dollar sign gets no tab.
    ASSERT_EQ(form.TabControl1->count(), 1);
    EXPECT_EQ(form.TabControl1->tabText(0), "Ploče");
    EXPECT_EQ(form.ListView1->count(), 3);
    // The tiles are counted from the file, which shows that the rebuilt strip was written over the
    // one-tile image.
    EXPECT_EQ(ThumbnailStripTiles((root / "Ploče" / "KImage.bmp").string()), 3);

    // The filter of 18 keeps Bijela and Hrast and drops Bukva. Setting it to 0 afterwards lifts
    // it, which the count of three below depends on.
    form.SetDebljinaFilter(18);
    form.FillList();
    EXPECT_EQ(form.ListView1->count(), 2);
    form.SetDebljinaFilter(0);

    // Two letters do not search yet: the list stays full and the text is gray. The third letter
    // starts the search, where "hra" finds Hrast regardless of case. A search without a match
    // empties the list and turns the text red.
    form.edFilter->setText("hr");
    EXPECT_EQ(form.ListView1->count(), 3);
    EXPECT_TRUE(form.edFilter->styleSheet().contains("gray"));
    form.edFilter->setText("hra");
    EXPECT_EQ(form.ListView1->count(), 1);
    EXPECT_TRUE(form.edFilter->styleSheet().contains("black"));
    EXPECT_TRUE(SaveScreenshot(form, "form5-search.png"));
    form.edFilter->setText("abc");
    EXPECT_EQ(form.ListView1->count(), 0);
    EXPECT_TRUE(form.edFilter->styleSheet().contains("red"));
    form.edFilter->clear();

    EXPECT_TRUE(SaveScreenshot(form, "form5.png"));
    TMatTex* hrast = catalogue->GetFolderMat(0)->GetMatTex(1);
    TMatTex* received = nullptr;
    form.fOnClickNotifyEvent = [&](TMatTex* m) { received = m; };
    form.SetDebljinaFilter(18);
    form.Pick(hrast);
    EXPECT_EQ(received, hrast);
    EXPECT_EQ(hrast->TmpDebljina, 18.0f);
    form.close();
    EXPECT_FALSE(form.fOnClickNotifyEvent) << "closing clears the receiver";

    int defaultId = -1;
    // This receiver gets the material's id, not the pointer that the click callback got. That
    // callback was cleared by the close, so it plays no part in this pick.
    form.DefaultsReceiver = [&](int id) { defaultId = id; };
    form.SetShow(2);
    form.Pick(hrast);
    EXPECT_EQ(defaultId, Materijali().GetMatid(&hrast->Materijal()));
}

// The window's own entries as a user reaches them. Each row: the entry, then the
// window it opens (object name), what it changes, or "off".
TEST_F(MaterialsWindowTest, TheWindowsEntriesOpenTheirWindowsOrAreOff)
{
    TForm5 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* thickness = form.findChild<QAction*>("acUseForceMatThickness");
    ASSERT_TRUE(thickness);
    // Through the window system, which turns a right click into a context-menu event.
    const auto rightClickAMaterial = [&]() -> QString {
        QListWidget& list = *form.ListView1;
        // The item's rectangle is in viewport coordinates, while the click goes to the form's
        // native window, so the point has to be mapped to the form first.
        const QPoint at = list.viewport()->mapTo(&form, list.visualItemRect(list.item(0)).center());
        QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, at);
        // The context-menu event has to be delivered before the property window can be looked for.
        QApplication::processEvents();
        QWidget* property = TMaterialPropertyEditForm::Instance();
        return property && property->isVisible() ? property->objectName() : "none";
    };
    const auto chooseRenderMaterial = []() -> QString {
        QWidget* property = TMaterialPropertyEditForm::Instance();
        if (!property)
            return "none";
        auto* button = property->findChild<QPushButton*>("Button1");
        // A click that opens a modal window does not return until that window closes, so the
        // second callback closes it. The run keeps the window's name for the comparison.
        const test::TModalRun run = test::DriveModal([button] { button->click(); }, [](QWidget& w) { w.close(); });
        return run.name.isEmpty() ? "none" : run.name;
    };
    const struct {
        const char* entry;
        std::function<QString()> use;
        const char* outcome;
    } rows[] = {
        {"ListView1", rightClickAMaterial, "MaterialPropertyEditForm"},
        {"Button1", chooseRenderMaterial, "LuxLBM2Form"},
        {"acInfo", [&]() -> QString { return form.acInfo->isEnabled() ? "on" : "off"; }, "off"},
        {"acUseForceMatThickness",
         [&]() -> QString {
             thickness->trigger();
             return form.DebToolBar->isVisibleTo(&form) ? "DebToolBar shown" : "none";
         },
         "DebToolBar shown"},
    };
    // The order of the rows matters: Button1 belongs to the property window that the first row
    // opens, and without it the second row would return "none".
    for (const auto& row : rows)
        EXPECT_EQ(row.use().toStdString(), row.outcome) << row.entry;
    // The property window is reached through a static accessor and not through the form, so it is
    // deleted here and does not carry over into the next test.
    delete TMaterialPropertyEditForm::Instance();
}

TEST_F(MaterialsWindowTest, NothingSelectedPaintsTheRoomsLowerWalls)
{
    auto holder = TElementHolder::CreateZaRucniUnos();
    TElementHolder* saved = CurrentHolder;
    // A new holder with no elements stands in as the current one, so nothing is selected. The
    // previous pointer is put back at the end, before this holder is destroyed.
    CurrentHolder = holder.get();
    std::map<int, int> surfaces{{13, -1}, {14, -1}};
    // The room is a pair of callbacks, one reading and one writing a surface's material id by
    // kind. Here both work on the local map, so the test can see exactly which surface was
    // painted.
    TRoomSurfaces room{[&](int kind) { return surfaces[kind]; }, [&](int kind, int id) { surfaces[kind] = id; }};
    MaterialsWindowHooks().Room = [&] { return &room; };
    TForm5 form;
    // Only kind 13 is marked for change. The pick therefore writes Bukva's id, 2, to surface 13,
    // while 14 keeps its -1.
    form.Mjenjamtex = {13};
    form.Pick(catalogue->GetFolderMat(0)->GetMatTex(2));
    EXPECT_EQ(surfaces[13], 2);
    EXPECT_EQ(surfaces[14], -1);
    // The hook returns the address of a local object, so it must not outlive this test.
    MaterialsWindowHooks().Room = nullptr;
    CurrentHolder = saved;
}

TEST_F(MaterialsWindowTest, TheActiveModelNarrowsTheGroupsAndItsKindRulesTheOptions)
{
    // A second visible group is needed to see the narrowing: one tab while the model applies, two
    // after ResetData.
    catalogue->NovaGrupa("Staklo");
    TmodelList models;
    models.SistemActive = true;
    Tmodel* line = models.NewModel("Linija");
    line->Active = true;
    // Emptying the list first makes Korpus the model's only kind, which is why a single tab is
    // expected in TabControl2.
    line->MatFolderList().Clear();
    TVrsta* carcass = line->MatFolderList().Add(std::make_unique<TVrsta>("Korpus", 1, false));
    carcass->Used = true;
    // The item carries the same name as the catalogue group, and that is what keeps the group's
    // tab when the model narrows them. The two flags set next decide the state of DoMatChg and
    // CheckBox1.
    TVrstaItem* boards = carcass->NewVrstaItem("Ploče");
    boards->SetUseOnMat(false);
    boards->SetHorGod(true);
    SetModelCatalogue(&models);
    {
        // The inner block destroys the form while the model catalogue is still set, and the global
        // is cleared only afterwards.
        TForm5 form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.SetModel();
        EXPECT_NE(form.findChild<QTabBar*>("TabControl2"), nullptr);
        ASSERT_EQ(form.TabControl2->count(), 1);
        EXPECT_TRUE(form.TabControl2->isVisible());
        EXPECT_EQ(form.ActiveModel(), line);
        // 1 is the number the Korpus kind was created with. RefillGroups has to follow, since it
        // applies the change to the tabs and to the current kind item.
        form.Mjenjamtex = {1};
        form.RefillGroups();
        ASSERT_EQ(form.TabControl1->count(), 1) << "only the groups the carcass kind lists";
        EXPECT_EQ(form.CurrentKindItem(), boards);
        EXPECT_FALSE(form.DoMatChg->isChecked()) << "the kind is not used on materials";
        EXPECT_FALSE(form.CheckBox1->isVisible()) << "a prescribed grain offers no turning";
        EXPECT_TRUE(SaveScreenshot(form, "form5-model.png"));
        form.ResetData();
        EXPECT_EQ(form.TabControl1->count(), 2) << "no model: every group but the hidden one";
        EXPECT_FALSE(form.acInfo->isEnabled()) << "information is off";
    }
    SetModelCatalogue(nullptr);
}

TEST_F(MaterialsWindowTest, AMaterialDroppedOnTheViewerReplacesOnlyTheUsedOne)
{
    auto holder = TElementHolder::CreateZaRucniUnos();
    TElementHolder* saved = CurrentHolder;
    CurrentHolder = holder.get();
    const Tmatdata* group = catalogue->GetFolderMat(0);
    const auto id = [&](int place) { return Materijali().GetMatid(&group->GetMatTex(place)->Materijal()); };
    auto* cabinet = new TElement();
    Tdaska* oldOne = Tdaska::CreateDaska(cabinet, 0, 0, 0, 700, 500, 18);
    Tdaska* other = Tdaska::CreateDaska(cabinet, 0, 0, 0, 700, 500, 18);
    // Both boards get the same type, so their material is the only thing that tells them apart for
    // the replacement.
    for (Tdaska* board : {oldOne, other})
        board->SetTipDaske(0);
    oldOne->StoreTexIndex(id(0));
    other->StoreTexIndex(id(1));
    holder->DodajElement(cabinet, true);
    TVrsta carcass("Korpus", 1, false);
    TForm5 form;
    form.Mjenjamtex = {13};
    // The viewer's callback is called directly, without a drag. It takes the kind, the new
    // material and the one it replaces: the board with material 0 changes to 2, and the one with
    // material 1 is left alone.
    form.VRImaterialViewerForm->fOnMaterialKlik(&carcass, group->GetMatTex(2), group->GetMatTex(0));
    EXPECT_EQ(oldOne->TexIndex(), id(2));
    EXPECT_EQ(other->TexIndex(), id(1)) << "another material of the kind stays";
    // The drop concerns the carcass kind, not the 13 chosen before it, so the user's own choice
    // must be intact afterwards.
    EXPECT_EQ(form.Mjenjamtex, std::set<int>{13}) << "the kinds come back";
    CurrentHolder = saved;
}

// The program defaults arrange the open window for their picks and back again;
// the window the user had open stays open, and a picked material carries the
// thumbnail the material viewer shows it with.
TEST_F(MaterialsWindowTest, ArrangingAnOpenWindowKeepsItOpenAndAPickGivesTheThumbnail)
{
    TForm5 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Visibility is checked after each switch, so a window hidden by one step and shown again by
    // the next would still fail.
    for (int mode : {0, 2, 0}) {
        form.SetShow(mode);
        EXPECT_TRUE(form.isVisible()) << "after SetShow(" << mode << ")";
    }
    TMatTex* hrast = catalogue->GetFolderMat(0)->GetMatTex(1);
    // Showing the window has not given the material a bitmap of its own, so the 64 by 64 one found
    // below comes from the pick.
    ASSERT_EQ(hrast->GetSmallBitmap(), nullptr);
    form.Pick(hrast);
    const TPicture* thumb = hrast->GetSmallBitmap();
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->width, 64);
    EXPECT_EQ(thumb->height, 64);
}

TEST(MaterialsWindowPlace, ANegativeOrEdgePlaceIsCentred)
{
    // At 10, a window of 318 ends at 328, inside 1080, and stays. A start of -5 lies outside, and
    // 1040 would end at 1358, so both become (1080 - 318) / 2 = 381.
    EXPECT_EQ(MaterialsWindowPlace(10, 318, 1080), 10);
    EXPECT_EQ(MaterialsWindowPlace(-5, 318, 1080), 381);
    EXPECT_EQ(MaterialsWindowPlace(1040, 318, 1080), 381);
}

} // namespace
} // namespace kastro
