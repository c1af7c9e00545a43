// The element library behind the main window: the element browser inserting into the
// open project, the appliance insert, the context menu's pick of one element of a
// kind, and the readers asking for a missing model file.
#include "shell/ui/librarycommands.h"

#include "foundation/activewall.h"
#include "foundation/childrenlist.h"
#include "foundation/folders.h"
#include "model/element.h"
#include "model/holder.h"
#include "projectfiles/ui/elmloader.h"
#include "model/elementlibrary.h"
#include "shell/librarypicker.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"
#include "shell/ui/opanel.h"
#include "uitest.h"
#include "wiredmainwindow.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace kastro {
namespace {

using uitest::OnNextModal;

// Gives the row texts in list order, so a position in the result is also the row number OpenRow
// takes.
std::vector<std::string> Rows(const TElmLoader& browser)
{
    std::vector<std::string> rows;
    for (int i = 0; i < browser.FileList()->count(); ++i)
        rows.push_back(browser.FileList()->item(i)->text().toStdString());
    return rows;
}

// Searches the rows shown at the moment, so a folder has to be opened before a name inside it can
// be found. A missing name fails the test but returns from this helper alone; the caller goes on.
void OpenRowNamed(TElmLoader& browser, const std::string& name)
{
    const auto rows = Rows(browser);
    const auto at = std::find(rows.begin(), rows.end(), name);
    ASSERT_NE(at, rows.end()) << name;
    browser.OpenRow(int(at - rows.begin()));
}

// Found by object name, as the browser gives no accessor for it here. The result is null if there
// is no such button.
QPushButton* LoadButton(const TElmLoader& browser)
{
    return browser.findChild<QPushButton*>("btnUcitaj");
}

// The model browser, once open under its title, takes the fridge model.
void ChooseFridge(const char* title)
{
    OnNextModal([title](QWidget* modal) {
        auto* browser = qobject_cast<TElmLoader*>(modal);
        ASSERT_TRUE(browser);
        EXPECT_EQ(browser->windowTitle(), title);
        OpenRowNamed(*browser, "Aparati");
        OpenRowNamed(*browser, "frizider");
        LoadButton(*browser)->click();
    });
}

// Registers the library commands on top of the wired main window, so that the tests can drive them
// through the same actions and dialogs a user would.
class LibraryCommands : public WiredMainWindow {
protected:
    LibraryCommands() { RegisterLibraryCommands(); }

    // Names in the project's element order, which lets a test check both what was inserted and in
    // which sequence.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const TElement* e : Holder().Elements())
            names.push_back(e->Naziv());
        return names;
    }
    // The main window with the browser over it, as the screen shows them.
    void Shot(QWidget* browser, const std::string& name)
    {
        // Lets pending painting finish, so the grabbed picture shows the current state.
        QApplication::processEvents();
        QPixmap picture = form->grab();
        QPainter painter(&picture);
        // The project's 3D view draws apart from the widgets.
        if (Window() && Window()->Panel1->GetIsRenderingContextAvailable())
            painter.drawImage(Window()->Panel1->mapTo(form.get(), QPoint()), Window()->Panel1->CreateSnapShotBitmap());
        // The browser is a window of its own, so its place in the picture is the difference of the
        // two frame positions: a main window at 100,50 and a browser at 160,90 put it at 60,40.
        painter.drawPixmap(browser->frameGeometry().topLeft() - form->frameGeometry().topLeft(), browser->grab());
        // Painting has to end before the pixmap is saved.
        painter.end();
        EXPECT_TRUE(SaveScreenshot(picture, QString::fromStdString(name) + ".png"));
    }
};

// Follows one browser through its whole life: opened by the command, inserting one and then
// several elements, brought forward again, outliving the project and finally deleted.
TEST_F(LibraryCommands, TheBrowserInsertsOneOrSeveralChosenElementsIntoTheOpenProject)
{
    EXPECT_FALSE(Command("open2")->isEnabled()) << "no project yet";
    OpenProject();
    ASSERT_TRUE(Command("open2")->isEnabled());
    Command("open2")->trigger();
    // A guarded pointer, because the last check needs it to turn null when the browser is deleted.
    QPointer<TElmLoader> browser = form->findChild<TElmLoader*>();
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(Rows(*browser), (std::vector<std::string>{"ugradbeni", "Donji"}));
    OpenRowNamed(*browser, "Donji");
    OpenRowNamed(*browser, "donji60");
    ASSERT_TRUE(LoadButton(*browser)->isEnabled());
    LoadButton(*browser)->click();
    ASSERT_EQ(Names(), std::vector<std::string>{"donji60"});
    const TElement& inserted = *Holder().Elements().front();
    EXPECT_EQ(inserted.Sirina(), 600);
    EXPECT_EQ(inserted.ZidIndex, ActiveWall);
    // The browser keeps its loaded element for itself, so inserting must not hand that same object
    // to the project.
    EXPECT_NE(&inserted, browser->LoadedE.get()) << "the project holds a copy";
    EXPECT_EQ(form->TreeView1->findItems("donji60", Qt::MatchRecursive | Qt::MatchContains).size(), 1);
    Shot(browser, "library_browser_over_main_window");

    // Both rows chosen: each row's element, on the chosen wall.
    browser->FileList()->selectAll();
    LoadButton(*browser)->click();
    // One element from the first load plus one for each of the two selected rows makes three, in
    // row order.
    EXPECT_EQ(Names(), (std::vector<std::string>{"donji60", "donji60", "donji80"}));
    EXPECT_EQ(Holder().Elements().back()->ZidIndex, ActiveWall);
    EXPECT_EQ(form->TreeView1->findItems("donji80", Qt::MatchRecursive | Qt::MatchContains).size(), 1);

    // The command again brings the open browser forward.
    Command("open2")->trigger();
    EXPECT_EQ(form->findChildren<TElmLoader*>().size(), 1u);

    // The project closes while the browser stays open: nothing to insert into.
    Holder().Saved = true;
    Command("Zatvori1")->trigger();
    // Lets the closing finish before the window is looked for.
    QApplication::processEvents();
    ASSERT_FALSE(Window());
    LoadButton(*browser)->click();
    browser->close();
    // Deferred deletion waits for its event; sending it explicitly makes the deletion happen now
    // instead of at some later return to the event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(browser) << "the browser goes when it closes";
}

// The chosen model file becomes a new element of type Import, which must carry both the file's
// name and a loaded model.
TEST_F(LibraryCommands, TheApplianceCommandAddsTheChosenModelOnTheChosenWall)
{
    OpenProject();
    // Prepared first, since the command opens the browser modally and returns after the choice.
    ChooseFridge("Učitaj aparat...");
    Command("Uitaj1")->trigger();
    ASSERT_EQ(Holder().Elements().size(), 1u);
    const TElement& appliance = *Holder().Elements().front();
    EXPECT_EQ(appliance.TipElementa, Import);
    // The name is kept relative to the model folder and with a backslash, on this platform too.
    EXPECT_EQ(appliance.ImportName, "Aparati\\frizider.obj");
    bool hasModel = false;
    // Children() cannot be called on a const element, so the cast is needed although the loop just
    // reads.
    TChildrenList& children = const_cast<TElement&>(appliance).Children();
    for (std::size_t i = 0; i < children.Count(); ++i)
        hasModel = hasModel || std::string(children.getChild(i)->ClassName()) == "TKastro3DModel";
    EXPECT_TRUE(hasModel) << "the copy loads the model again";
    EXPECT_EQ(appliance.ZidIndex, ActiveWall);
    // Inserting an appliance must leave the disk library as the current one, or later loads would
    // go through something else.
    EXPECT_TRUE(std::dynamic_pointer_cast<TElement_LoadFromDisk>(ElementLibrary)) << "the library is back";
}

// Calls the picker twice on the same folder: once for a kind the row does not match, then for one
// it does. The rows are already those of "Donji", with no folder to open first.
TEST_F(LibraryCommands, ThePickerOpensTheNamedFolderAndTakesOnlyTheAskedKind)
{
    OpenProject();
    OnNextModal([](QWidget* modal) {
        auto* browser = qobject_cast<TElmLoader*>(modal);
        ASSERT_TRUE(browser);
        EXPECT_EQ(Rows(*browser), (std::vector<std::string>{"donji60", "donji80"}));
        OpenRowNamed(*browser, "donji60");
        EXPECT_FALSE(LoadButton(*browser)->isEnabled()) << "a floor element is no sink";
        browser->findChild<QPushButton*>("btnOdustani")->click();
    });
    // Cancelling gives null, which a caller has to expect.
    EXPECT_EQ(LibraryElementPicker()({Esudoper, "Donji", ""}), nullptr);

    OnNextModal([](QWidget* modal) {
        auto* browser = qobject_cast<TElmLoader*>(modal);
        OpenRowNamed(*browser, "donji80");
        LoadButton(*browser)->click();
    });
    // The caller owns the picked element; its width of 800 shows that donji80 was loaded and not
    // the first row.
    const std::unique_ptr<TElement> picked = LibraryElementPicker()({PC, "Donji", ""});
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->Sirina(), 800);
}

// Loading the file asks for a replacement for nestali.obj, and the element then carries the chosen
// model's name instead of the missing one.
TEST_F(LibraryCommands, AnElementNamingAMissingModelAsksForOne)
{
    ChooseFridge("Tražim nestali.obj");
    const std::unique_ptr<TElement> element = ElementLibrary->LoadFile(ProgramFolder + "ELMsav/ugradbeni.e3d", "", 0);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->ImportName, "Aparati\\frizider.obj");
}

} // namespace
} // namespace kastro
