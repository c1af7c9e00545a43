// The CNC commands of the main window: "Spremi CNC" on a picked cabinet writes its
// programs into the folder chosen in the dialog and sums the run up, and the CNC
// preview opens from the project window's pop-up and from the element editor on the
// machine of the installation.

#include "mainwindowfixture.h"

#include "cnc/cncclass.h"
#include "cnc/cncclasslist.h"
#include "cnc/cncimagecreator.h"
#include "cnc/cncmake.h"
#include "cnc/cncstartup.h"
#include "cnc/ui/cncpreview.h"
#include "cnc/writers/directwriters.h"
#include "editor/ui/editelement.h"
#include "editor/ui/editorhooks.h"
#include "foundation/inifile.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/raspored.h"
#include "shell/ui/elementeditorregistration.h"
#include "shell/ui/form2editor.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

namespace kastro {
namespace {

// Catches the folder the summary hands to the desktop.
class CncFolderCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // setUrlHandler finds this slot by the name "open", so the name and the QUrl parameter have to
    // stay as they are.
    void open(const QUrl& url) { opened << url; }
};

// Answers the run's summary when it comes; the progress window before it is let be.
void OnRunSummary(std::function<void(QWidget*)> action)
{
    // OnNextModal answers one modal window. If that is not the summary, the function queues itself
    // again after 20 ms and moves the action along, until a modal named CncRunSummary comes. The
    // lambdas are mutable because the action is moved out of their captures.
    OnNextModal([action = std::move(action)](QWidget* modal) mutable {
        if (modal->objectName() == "CncRunSummary")
            action(modal);
        else
            QTimer::singleShot(20, [action = std::move(action)]() mutable { OnRunSummary(std::move(action)); });
    });
}

// Adds the CNC start-up, the writers and the hole model to the main window fixture, with a machine
// set-up file in the test's program folder.
class CncCommands : public MainWindow {
protected:
    CncCommands()
    {
        StartCnc();
        RegisterDirectWriters();
        RegisterHoleModel();
        std::filesystem::create_directories(ProgramFolder + "System");
        // woodWOP, one program per board
        std::ofstream(ProgramFolder + "System/CncSetup.ini") << "[Main]\r\nTip=0\r\n";
    }
    ~CncCommands() override
    {
        // A preview still open at the end is deleted before FinishCnc, and before the base fixture
        // takes the main window down.
        if (TCnCPreview* preview = CncPreview())
            delete preview;
        FinishCnc();
    }
    // The boards of the element that the machine writers work on.
    static std::vector<Tdaska*> Machined(TElement& element)
    {
        // Keeps the order of CollectDaske. The tests rely on this, since they use an index into
        // this list as the row in the preview's board list.
        std::vector<Tdaska*> boards, machined;
        element.CollectDaske(boards);
        for (Tdaska* board : boards)
            if (TCncImageCreator::CarriesMachining(*board))
                machined.push_back(board);
        return machined;
    }
    // A cabinet from the quick insert whose every board carries a hole on face 0.
    TElement* DrilledCabinet()
    {
        TElement* cabinet = NewElement();
        std::vector<Tdaska*> boards;
        cabinet->CollectDaske(boards);
        for (Tdaska* board : boards) {
            // A hole on each board makes the cabinet worth machining, so the tests can ask for
            // more than two machined boards and pick rows 1 and 2.
            TgrupaRupa* group = ListaRupa(*board).NewGrupa(rtFree, "");
            group->SetPlane(0);
            group->SetDubina(10);
            group->Update();
        }
        return cabinet;
    }
};

TEST_F(CncCommands, SpremiCncWritesThePickedCabinetIntoTheChosenFolderAndSumsItUp)
{
    Command("New1")->trigger();
    EXPECT_FALSE(Command("SpremiCNC1")->isEnabled()) << "no elements, nothing to machine";
    TElement* picked = DrilledCabinet();
    TElement* other = DrilledCabinet();
    ASSERT_TRUE(picked && other);
    // Two cabinets exist but one is selected. The file count at the end would be too high if the
    // other cabinet's boards were written as well.
    Holder().Selekcija()->SelectOne(picked, nullptr);
    form->UpdateCommands();
    ASSERT_TRUE(Command("SpremiCNC1")->isEnabled());
    EXPECT_EQ(Command("SpremiCNC1")->shortcut(), QKeySequence("Ctrl+F12"));

    const std::filesystem::path out = std::filesystem::path(folder) / "cnc";
    std::filesystem::create_directories(out);
    // With one program per board, the size of this list is the number of files expected in the
    // summary and in the folder.
    const std::vector<Tdaska*> boards = Machined(*picked);
    ASSERT_GT(boards.size(), 2u);
    CncFolderCatcher catcher;
    // Sends file links to the catcher, so the button in the summary opens no file manager on the
    // desktop.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    int summaries = 0;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), "Spremi CNC");
        test::SelectFileInDialog(*dialog, out.string());
        // Queued while the folder dialog is still open, because the run starts as soon as that
        // dialog is accepted and the command has not yet returned by then.
        OnRunSummary([&](QWidget* summary) {
            ++summaries;
            EXPECT_EQ(summary->objectName(), "CncRunSummary");
            auto* files = summary->findChild<QListWidget*>("lvFiles");
            ASSERT_TRUE(files);
            EXPECT_EQ(files->count(), int(boards.size()));
            // Only the start of the text is compared: with five boards it must begin with
            // "Spremljeno datoteka: 5", whatever follows.
            EXPECT_TRUE(summary->findChild<QLabel*>("lbSummary")
                            ->text()
                            .startsWith(QString("Spremljeno datoteka: %1").arg(boards.size())));
            EXPECT_EQ(summary->findChild<QListWidget*>("lvErrors")->count(), 0);
            SaveScreenshot(*summary, "cnc_run_summary.png");
            // The folder is opened before the summary is closed, while its buttons can still be
            // used.
            summary->findChild<QPushButton*>("btnOpenFolder")->click();
            summary->findChild<QPushButton*>("btnClose")->click();
        });
        // accept() is protected in QFileDialog but public in QDialog, hence the cast.
        static_cast<QDialog*>(dialog)->accept();
    });
    // Returns after the folder dialog and the summary have both been answered, so the results can
    // be checked straight away.
    Command("SpremiCNC1")->trigger();
    // The catcher is a local, so the handler is taken away before it goes out of scope.
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(summaries, 1);
    std::size_t written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
        EXPECT_EQ(entry.path().extension(), ".mpr");
        EXPECT_GT(entry.file_size(), 0u);
        ++written;
    }
    EXPECT_EQ(written, boards.size()) << "the picked cabinet's boards only";
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(QString::fromStdString(out.string())));
    // the next run's dialog starts where this one wrote
    if (WConfig) {
        // Reads the settings file by its path, so the folder has to be written there by now and
        // not merely kept in memory.
        EXPECT_EQ(IniFile(WConfig->Folder() + WConfig->FileName()).ReadString("Main", "CncRunFolder", ""),
                  out.string());
    }
}

TEST_F(CncCommands, AFolderThatCannotBeWrittenGivesOneMessageAndNoSummary)
{
    Command("New1")->trigger();
    DrilledCabinet();
    form->UpdateCommands();
    ASSERT_TRUE(Command("SpremiCNC1")->isEnabled());
    // a folder nobody can write into, not even the superuser
    const std::filesystem::path out = "/proc";
    int summaries = 0;
    // A summary that should not come is closed and counted rather than left waiting.
    QTimer watchdog;
    watchdog.setInterval(200);
    // The timer also fires inside a modal dialog's event loop, so an unexpected summary is
    // rejected there and the trigger below can return. The name check keeps it away from the
    // folder dialog.
    QObject::connect(&watchdog, &QTimer::timeout, [&summaries] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName() == "CncRunSummary") {
            ++summaries;
            static_cast<QDialog*>(modal)->reject();
        }
    });
    watchdog.start();
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        test::SelectFileInDialog(*dialog, out.string());
        static_cast<QDialog*>(dialog)->accept();
    });
    // Drops earlier messages, so the count below belongs to this run alone.
    messages.clear();
    Command("SpremiCNC1")->trigger();
    watchdog.stop();
    EXPECT_EQ(summaries, 0);
    ASSERT_EQ(messages.size(), 1u);
    // The message has to name the folder, so that the user knows which one was refused.
    EXPECT_NE(messages[0].find(out.string()), std::string::npos) << messages[0];
}

TEST_F(CncCommands, ThePreviewOpensFromTheProjectPopupAndFromTheElementEditor)
{
    // Replaces the fixture's Tip=0 set-up. The preview is then expected to come up on the TBHX500
    // class.
    std::ofstream(ProgramFolder + "System/CncSetup.ini") << "[Main]\r\nTip=8\r\n";
    // The index is looked up by class name, because the preview's combo box follows the order of
    // the class list. It stays -1 if the class is not registered, which the assertion catches.
    int bhx500 = -1;
    for (int k = 0; k < GetCncClassList().Count(); ++k)
        if (GetCncClassList()[k].CncClass->ClassName == "TBHX500")
            bhx500 = k;
    ASSERT_GE(bhx500, 0);
    Command("New1")->trigger();
    TElement* cabinet = DrilledCabinet();
    TForm2& window = *Window();
    Holder().Selekcija()->SelectOne(cabinet, nullptr);
    // Runs the pop-up's preparation directly, so the entry can be found and triggered without a
    // menu on the screen.
    window.PopupMenu1Popup();
    QAction* entry = window.PopupMenu1->findChild<QAction*>("miCncPreview");
    ASSERT_TRUE(entry && entry->isEnabled());
    entry->trigger();
    TCnCPreview* preview = CncPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->Element(), cabinet);
    EXPECT_EQ(preview->findChild<QComboBox*>("ComboBox1")->currentIndex(), bhx500);
    const std::vector<Tdaska*> boards = Machined(*cabinet);
    ASSERT_GT(boards.size(), 2u);
    EXPECT_EQ(preview->findChild<QListWidget*>("ListView1")->count(), int(boards.size()));
    // Lets pending layout and painting finish before the picture is taken.
    QApplication::processEvents();
    SaveScreenshot(*preview, "cnc_preview_from_project.png");
    // Closes this preview, so that the one found after the next command is known to be new.
    delete preview;

    // The editor's tree pop-up on a board opens the preview on that board, through
    // the start-up registration of the editor.
    const TElementEditorHooks savedHooks = ElementEditorHooks();
    // RegisterElementEditor works on program-wide hooks, so copies are kept and put back at the
    // end of the test.
    const TMainWindowServices savedServices = MainWindowServices();
    const auto savedEditor = ElementEditor();
    RegisterElementEditor();
    // A local with the main form as its parent. It is destroyed first, at the end of the test, and
    // takes itself off the parent's list of children.
    Teditelement editor(form.get());
    editor.OpenOn(cabinet, true);
    editor.show();
    auto* tree = editor.findChild<QTreeWidget*>("TreeView1");
    QTreeWidgetItem* boardItem = nullptr;
    // Each tree item keeps its object as a void pointer in UserRole. It is cast back to
    // TKastroObject before being compared with the board, and the loop ends at the first match.
    for (QTreeWidgetItemIterator it(tree); *it && !boardItem; ++it)
        if (static_cast<TKastroObject*>((*it)->data(0, Qt::UserRole).value<void*>()) == boards[1])
            boardItem = *it;
    ASSERT_TRUE(boardItem);
    // The item has to be scrolled into view, or its rectangle would lie outside the visible part
    // of the tree.
    tree->scrollToItem(boardItem);
    // Stands in for a right click, with the position at the middle of the item.
    Q_EMIT tree->customContextMenuRequested(tree->visualItemRect(boardItem).center());
    auto* popup = tree->findChild<QMenu*>("pmTreeCnc");
    ASSERT_TRUE(popup && popup->isVisible());
    popup->findChild<QAction*>("miCncPreview")->trigger();
    popup->hide();
    preview = CncPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->Element(), cabinet);
    // The preview was asked for on boards[1], so row 1 of the machined boards has to be selected.
    EXPECT_EQ(preview->SelectedIndex(), 1);
    EXPECT_EQ(preview->PropertyValue(0), QString::fromStdString(boards[1]->Naziv()));
    QApplication::processEvents();
    SaveScreenshot(*preview, "cnc_preview_from_editor.png");
    delete preview;
    // and the window's own command on the edited element
    editor.findChild<QAction*>("acCncPreview")->trigger();
    ASSERT_TRUE(CncPreview());
    EXPECT_EQ(CncPreview()->Element(), cabinet);
    // Opened for the whole element, the preview starts with no board selected.
    EXPECT_EQ(CncPreview()->SelectedIndex(), -1);
    editor.hide();
    ElementEditorHooks() = savedHooks;
    MainWindowServices() = savedServices;
    ElementEditor() = savedEditor;
}

// The shipped machine set-up: the preview from the project pop-up draws the side with
// its holes, and Escape closes it.
TEST_F(CncCommands, ThePreviewDrawsTheHolesOnTheShippedMachineAndClosesWithEscape)
{
    // The fixture has already written a CncSetup.ini, and copy_file would fail on it without
    // overwrite_existing.
    std::filesystem::copy_file(std::string(KASTRO_DATA_DIR) + "/System/CncSetup.ini",
                               ProgramFolder + "System/CncSetup.ini",
                               std::filesystem::copy_options::overwrite_existing);
    Command("New1")->trigger();
    TElement* cabinet = DrilledCabinet();
    const std::vector<Tdaska*> boards = Machined(*cabinet);
    const auto left = std::find_if(boards.begin(), boards.end(), [](Tdaska* b) { return b->Naziv() == "BL"; });
    ASSERT_NE(left, boards.end());
    Tdaska& side = **left;
    // Stays valid after the extra holes are added: each board already had one from DrilledCabinet,
    // so no board joins the list and no row moves.
    const int sideIndex = int(left - boards.begin());
    // a row of shelf-pin holes, 32 mm apart, on the side's inner face
    for (int k = 0; k < 6; ++k) {
        TgrupaRupa* group = ListaRupa(side).NewGrupa(rtFree, "");
        group->SetPlane(0);
        group->SetFi(5);
        group->SetDubina(12);
        group->SetPXF("37");
        // Positions are given as text. The row starts at 200 for k = 0 and ends at 200 + 32 * 5 =
        // 360, with the other coordinate fixed at 37.
        group->SetPYF(std::to_string(200 + 32 * k));
        group->Update();
    }
    TForm2& window = *Window();
    Holder().Selekcija()->SelectOne(cabinet, nullptr);
    window.PopupMenu1Popup();
    window.PopupMenu1->findChild<QAction*>("miCncPreview")->trigger();
    TCnCPreview* preview = CncPreview();
    ASSERT_TRUE(preview);
    const int machine = preview->findChild<QComboBox*>("ComboBox1")->currentIndex();
    // Compares with the class for the type read from the set-up file, so the test does not name
    // the shipped machine.
    EXPECT_EQ(GetCncClassList()[machine].CncClass, CncMachineClass(ReadCncMachineType()));
    // Enlarged before the board is selected, so that the holes are drawn large enough to be
    // counted.
    preview->resize(900, 600);
    preview->findChild<QListWidget*>("ListView1")->setCurrentRow(sideIndex);
    QApplication::processEvents();
    EXPECT_EQ(preview->PropertyValue(0), "BL");
    const QImage picture = preview->findChild<QLabel*>("Image1")->pixmap().toImage();
    ASSERT_FALSE(picture.isNull());
    // Counts the pixels that are exactly black. The lower limit is 6 * 4 = 24, four for each of
    // the six holes, which leaves room for differences in how the circles are drawn.
    int holePixels = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            holePixels += picture.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_GE(holePixels, 6 * 4) << "six small hole outlines";
    SaveScreenshot(*preview, "cnc_preview_shipped_machine.png");

    preview->activateWindow();
    // The key press needs an active window, so the test waits for it and does not depend on the
    // window manager's speed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
    // Becomes null if the preview is deleted, so it can be checked after the key press where the
    // plain pointer could not.
    QPointer<TCnCPreview> open(preview);
    QTest::keyClick(preview->findChild<QListWidget*>("ListView1"), Qt::Key_Escape);
    // Carries out a pending deleteLater at once. The check after it accepts a deleted preview as
    // well as a hidden one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull() || !open->isVisible());
    EXPECT_EQ(CncPreview(), nullptr);
}

// The preview stays open over "Uredi element"; the editor cancelled puts copies in
// place of the cabinet's boards, and a click in the preview afterwards shows a board
// of the cabinet as it is now.
TEST_F(CncCommands, ThePreviewFollowsTheElementAcrossACancelledEdit)
{
    Command("New1")->trigger();
    TElement* cabinet = DrilledCabinet();
    TForm2& window = *Window();
    const TElementEditorHooks savedHooks = ElementEditorHooks();
    const TMainWindowServices savedServices = MainWindowServices();
    const auto savedEditor = ElementEditor();
    RegisterElementEditor();
    Holder().Selekcija()->SelectOne(cabinet, nullptr);
    window.PopupMenu1Popup();
    window.PopupMenu1->findChild<QAction*>("miCncPreview")->trigger();
    TCnCPreview* preview = CncPreview();
    ASSERT_TRUE(preview);
    auto* list = preview->findChild<QListWidget*>("ListView1");
    // Selects a board first, so that there is a selection for the cancelled edit to remove.
    list->setCurrentRow(1);
    // Used for its size alone after the edit. The boards it points to are replaced by the cancel,
    // so its pointers must not be followed from then on.
    const std::vector<Tdaska*> before = Machined(*cabinet);
    ASSERT_EQ(list->count(), int(before.size()));

    int edits = 0;
    // Queued before the edit command, because the editor is modal and the trigger returns once it
    // is closed.
    OnNextModal([&](QWidget* modal) {
        ++edits;
        EXPECT_EQ(modal->objectName(), "editelement");
        modal->close(); // the window's close button: the edit is cancelled
    });
    window.PopupMenu1Popup();
    QAction* edit = window.PopupMenu1->findChild<QAction*>("miEdit");
    ASSERT_TRUE(edit && edit->isEnabled());
    edit->trigger();
    EXPECT_EQ(edits, 1);
    // Collected anew from the cabinet, which now holds the copies. The order has to match the
    // preview's rows, because after[2] is compared with row 2 below.
    const std::vector<Tdaska*> after = Machined(*cabinet);
    ASSERT_EQ(after.size(), before.size());
    // The same preview window must have lived through the edit, still on the same cabinet.
    ASSERT_EQ(CncPreview(), preview);
    EXPECT_EQ(preview->Element(), cabinet);
    // the selected board went with the cancel
    EXPECT_EQ(preview->SelectedIndex(), -1);
    EXPECT_EQ(preview->PropertyValue(0), "");

    // Lets the list finish its pending updates, so the row's rectangle is up to date when the
    // click is aimed.
    QApplication::processEvents();
    ASSERT_EQ(list->count(), int(after.size()));
    QListWidgetItem* item = list->item(2);
    list->scrollToItem(item);
    // A real click on the viewport, where item views receive their mouse events, takes the same
    // path as a user would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    EXPECT_EQ(preview->SelectedIndex(), 2);
    // The name comes from the board as it is after the cancel, which shows that the preview did
    // not hold on to a replaced one.
    EXPECT_EQ(preview->PropertyValue(0), QString::fromStdString(after[2]->Naziv()));
    SaveScreenshot(*preview, "cnc_preview_after_cancel.png");
    // The preview goes before the saved hooks and services are put back.
    delete preview;
    ElementEditorHooks() = savedHooks;
    MainWindowServices() = savedServices;
    ElementEditor() = savedEditor;
}

} // namespace
} // namespace kastro

#include "cnccommands_test.moc"
