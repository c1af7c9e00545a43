// The project window's element menu entries of replacement: "Zamjeni element" from
// the browser's choice, "Zamjeni model" with one item per catalogue model, and the
// joint-macro choices at the head of "Dodatno".
#include "mainwindowfixture.h"

#include "model/elementevents.h"
#include "model/modelservices.h"
#include "projectfiles/modelcatalogue.h"
#include "reports/zamjenaelementa.h"

namespace kastro {
namespace {

TEST_F(MainWindow, ReplaceElementTakesTheBrowsersChoiceInPlace)
{
    Command("New1")->trigger();
    TElement* element = NewElement();
    ASSERT_TRUE(element);
    TForm2& window = *Window();
    QAction* replace = window.PopupMenu1->findChild<QAction*>("miZamjenielement");
    window.PopupMenu1Popup();
    EXPECT_FALSE(replace->isEnabled()) << "no element under the mouse";

    const double width = element->Sirina();
    Holder().Selekcija()->SelectOne(element, nullptr);
    window.PopupMenu1Popup();
    ASSERT_TRUE(replace->isEnabled());
    TElement chosen(nullptr);
    chosen.Opis = "iz biblioteke";
    // Its width is 150 more than the cabinet's, so the last check can tell a kept size from a
    // copied one.
    chosen.Initialize(0, 0, 0, 300, width + 150, 300, 300);
    // The function refers to a local element, so it is cleared right after the trigger and cannot
    // be called once that element is gone.
    ReplacementBrowser() = [&chosen](const std::function<void(TElement*)>& insert) { insert(&chosen); };
    replace->trigger();
    ReplacementBrowser() = nullptr;
    // Waits for queued recalculation before the results are read.
    RecalcList.WaitFor();
    EXPECT_EQ(element->Opis, "iz biblioteke");
    EXPECT_EQ(element->Sirina(), width) << "the replaced element keeps its size";
}

// Tries the two catalogue flags separately, since the submenu shows while both are set and either
// one turned off hides it.
TEST_F(MainWindow, ModelSubmenuListsTheCatalogueWhileItAllowsChangingModels)
{
    Command("New1")->trigger();
    TElement* element = NewElement();
    ASSERT_TRUE(element);
    TForm2& window = *Window();
    QMenu* models = window.PopupMenu1->findChild<QMenu*>("miZamjenimodel");
    TmodelList catalogue;
    catalogue.NewModel("Bijeli");
    catalogue.NewModel("Hrast");
    // The catalogue is a local object passed by address; it has to be unset before the test
    // returns.
    SetModelCatalogue(&catalogue);
    Holder().Selekcija()->SelectOne(element, nullptr);
    struct Case {
        bool active, allows;
    };
    for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        catalogue.SistemActive = c.active;
        catalogue.DozvoliPromjenuModela = c.allows;
        window.PopupMenu1Popup();
        EXPECT_EQ(models->menuAction()->isVisible(), c.active && c.allows);
    }
    catalogue.SistemActive = catalogue.DozvoliPromjenuModela = true;
    window.PopupMenu1Popup();
    // Two items after several popups: filling the submenu again must not append to the earlier
    // items.
    ASSERT_EQ(models->actions().size(), 2);
    EXPECT_EQ(models->actions()[1]->text(), "Hrast");
    // The element's model is not in the catalogue: nothing is replaced.
    models->actions()[1]->trigger();
    EXPECT_EQ(Holder().Elements().back(), element);
    SetModelCatalogue(nullptr);
}

// The service describes submenus as a title with pairs of text and action; the test checks that
// they become real menus and that an item runs its own action.
TEST_F(MainWindow, DodatnoStartsWithTheJointMacroChoices)
{
    Command("New1")->trigger();
    TElement* element = NewElement();
    ASSERT_TRUE(element);
    TForm2& window = *Window();
    QMenu* extra = window.PopupMenu1->findChild<QMenu*>("miDodatno");
    int picked = 0;
    // Each action writes its own number, so triggering the second item must leave 2 in picked; 1
    // would mean the actions were mixed up.
    MainWindowServices().JointMacroMenu = [&picked](TElement&) {
        return std::vector<TExtraSubmenu>{{"Visina", {{"Niska", [&picked] { picked = 1; }}, {"Visoka", [&picked] { picked = 2; }}}}};
    };
    Holder().Selekcija()->SelectOne(element, nullptr);
    window.PopupMenu1Popup();
    ASSERT_TRUE(extra->menuAction()->isVisible());
    ASSERT_EQ(extra->actions().size(), 1);
    QMenu* choices = extra->actions()[0]->menu();
    ASSERT_TRUE(choices);
    EXPECT_EQ(extra->actions()[0]->text(), "Visina");
    ASSERT_EQ(choices->actions().size(), 2);
    choices->actions()[1]->trigger();
    EXPECT_EQ(picked, 2);
    // Reset because the function holds a reference to the local picked.
    MainWindowServices().JointMacroMenu = nullptr;
}

// Gives the cabinet and the chosen element different OnLoad scripts, so the recorded names tell
// whose script ran.
TEST_F(MainWindow, ReplaceElementRunsTheLoadScriptOnlyWhenTheBrowserGaveAnElement)
{
    Command("New1")->trigger();
    TElement* element = NewElement();
    ASSERT_TRUE(element);
    TForm2& window = *Window();
    QAction* replace = window.PopupMenu1->findChild<QAction*>("miZamjenielement");
    const std::vector<std::string> ownEvents{"OnChange=", "OnInsert=", "OnLoad=staro.kps", "OnSelect=", "OnGetPrice="};
    element->Events().SetLines(ownEvents);
    TElement chosen(nullptr);
    chosen.Initialize(0, 0, 0, 300, 300, 300, 300);
    chosen.Events().SetLines({"OnChange=", "OnInsert=", "OnLoad=novo.kps", "OnSelect=", "OnGetPrice="});
    // The script runner is shared by the program, so it is kept here and put back after the
    // recording one.
    const auto savedRun = ModelServices().RunScript;
    std::vector<std::string> scripts;
    ModelServices().RunScript = [&scripts](TElement&, const std::string& script) { scripts.push_back(script); };
    Holder().Selekcija()->SelectOne(element, nullptr);
    struct Case {
        const char* name;
        bool choose;
        std::vector<std::string> scripts;
    };
    // The case without a choice comes first, while the cabinet still has OnLoad=staro.kps: an
    // empty list shows that closing the browser does not run the old script. In the second case
    // the list holds novo.kps once, from the chosen element.
    for (const Case& c : {Case{"closed without a choice", false, {}}, Case{"an element chosen", true, {"novo.kps"}}}) {
        scripts.clear();
        window.PopupMenu1Popup();
        ReplacementBrowser() = [&](const std::function<void(TElement*)>& insert) {
            if (c.choose)
                insert(&chosen);
        };
        replace->trigger();
        ReplacementBrowser() = nullptr;
        RecalcList.WaitFor();
        EXPECT_EQ(scripts, c.scripts) << c.name;
    }
    ModelServices().RunScript = savedRun;
}

} // namespace
} // namespace kastro
