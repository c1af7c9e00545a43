/*
 * Checks that ThideBar hides registered tab sheets, buttons, actions and menu items, either from
 * the settings under SystemFolder or from name=value lines. SmallForm builds a window and
 * registers its parts; the tests then apply one of the two sources and look at what is still
 * visible. The two differ for tab sheets: LoadAndDisable removes and frees the page, while
 * SetEnabled only hides its tab.
 */
#include "foundation/folders.h"
#include "foundation/stringlist.h"
#include "foundation/ui/hidebar.h"
#include "screenshot.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gmock/gmock.h>

namespace kastro {
namespace {

// A small window with three tab sheets, a tool bar of two buttons and an action, and
// a menu of two items, all registered with a hide list.
struct SmallForm {
    // The object names are set because SetEnabled finds its targets by them, and the tests look up
    // their buttons the same way.
    SmallForm()
    {
        auto* layout = new QVBoxLayout(&form);
        auto* menuBar = new QMenuBar(&form);
        menu = menuBar->addMenu("Datoteka");
        for (const char* name : {"miNovi", "miSpremi"})
            menu->addAction(name)->setObjectName(name);
        layout->setMenuBar(menuBar);
        auto* tools = new QToolBar(&form);
        for (const char* name : {"tbNovi", "tbBrisi"}) {
            auto* button = new QToolButton(tools);
            button->setObjectName(name);
            button->setText(name);
            tools->addWidget(button);
        }
        tools->addAction("acPrint")->setObjectName("acPrint");
        layout->addWidget(tools);
        tabs = new QTabWidget(&form);
        for (const char* name : {"tsOpce", "tsRupe", "tsKant"}) {
            auto* page = new QWidget;
            page->setObjectName(name);
            tabs->addTab(page, name);
        }
        layout->addWidget(tabs);
        for (int i = 0; i < tabs->count(); ++i)
            bar.AddSheet(tabs->widget(i));
        bar.AddButton(form.findChild<QToolButton*>("tbNovi"));
        bar.AddButton(form.findChild<QToolButton*>("tbBrisi"));
        bar.AddButton(form.findChild<QAction*>("acPrint"));
        // A null button has to be tolerated.
        bar.AddButton(nullptr);
        for (QAction* item : menu->actions())
            bar.AddMenu(item);
        bar.AddControl(tabs);
        form.resize(320, 200);
    }

    QWidget form;
    QMenu* menu = nullptr;
    QTabWidget* tabs = nullptr;
    // Declared last and therefore destroyed first, while the registered objects in the window
    // still exist.
    ThideBar bar;
};

TEST(HideBar, VisibleCfgHidesTheNumberedObjects)
{
    // SystemFolder is global, so its value is saved here and put back at the end of the test.
    const std::string savedSystem = SystemFolder;
    SystemFolder = TestFilePath(KASTRO_TEST_DATA, "/System/");
    SmallForm f;
    // A QPointer turns null when its widget is deleted, so the check below needs no access to a
    // dangling pointer.
    QPointer<QWidget> rupe = f.tabs->widget(1);
    // The window is shown first, because children of a hidden window report isVisible() as false
    // in any case.
    f.form.show();
    f.bar.LoadAndDisable(0);
    QApplication::processEvents();
    test::SaveScreenshot(f.form, "hidebar_editor");

    EXPECT_TRUE(rupe.isNull()); // freed
    EXPECT_EQ(f.tabs->count(), 2);
    EXPECT_FALSE(f.form.findChild<QToolButton*>("tbNovi")->isVisible());
    EXPECT_TRUE(f.form.findChild<QToolButton*>("tbBrisi")->isVisible());
    EXPECT_TRUE(f.menu->actions()[0]->isVisible());
    EXPECT_FALSE(f.menu->actions()[1]->isVisible());

    // A second window is needed since the first has lost a page. Argument 1 selects other
    // settings: all three sheets stay, and tbBrisi is hidden in place of tbNovi.
    SmallForm project;
    project.form.show();
    project.bar.LoadAndDisable(1);
    QApplication::processEvents();
    EXPECT_EQ(project.tabs->count(), 3);
    EXPECT_TRUE(project.form.findChild<QToolButton*>("tbNovi")->isVisible());
    EXPECT_FALSE(project.form.findChild<QToolButton*>("tbBrisi")->isVisible());

    SystemFolder = TestFilePath(KASTRO_TEST_DATA, "/Missing/");
    SmallForm untouched;
    untouched.bar.LoadAndDisable(0);
    // With no settings to be found in the folder, nothing is hidden.
    EXPECT_EQ(untouched.tabs->count(), 3);
    SystemFolder = savedSystem;
}

TEST(HideBar, NameValueLinesHideByComponentName)
{
    SmallForm f;
    f.form.show();
    StringList lines;
    // "0" and "False" hide a component; "1", "true" and an empty value leave it visible.
    lines.SetLines({"acPrint=0", "miNovi=False", "tsKant=0", "tbBrisi=1", "tsOpce=", "miSpremi=true"});
    f.bar.SetEnabled(lines);
    EXPECT_FALSE(f.form.findChild<QAction*>("acPrint")->isVisible());
    EXPECT_FALSE(f.menu->actions()[0]->isVisible());
    EXPECT_TRUE(f.menu->actions()[1]->isVisible());
    EXPECT_TRUE(f.form.findChild<QToolButton*>("tbBrisi")->isVisible());
    EXPECT_FALSE(f.tabs->isTabVisible(2));
    EXPECT_TRUE(f.tabs->isTabVisible(0));
    // The hidden sheet still counts as a tab, unlike one removed by LoadAndDisable.
    EXPECT_EQ(f.tabs->count(), 3);
}

} // namespace
} // namespace kastro
