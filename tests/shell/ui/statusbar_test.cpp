// The main window's status bar: the element count and the project's work order in
// panels of their own that passing messages leave alone, and the recalculation counts.
#include "mainwindowfixture.h"

#include "foundation/dispatcher.h"
#include "foundation/languagefiles.h"
#include "foundation/messagebus.h"
#include "foundation/messagetexts.h"
#include "foundation/textfile.h"
#include "model/holder.h"
#include "projectfiles/projectfile.h"
#include "projectfiles/projectopisdata.h"

#include <QStatusBar>

namespace kastro {
namespace {

// Adds access to the status panels and to the open project's description record on top of the main
// window fixture.
class StatusBar : public MainWindow {
protected:
    QLabel* Panel(const char* name) { return form->statusBar()->findChild<QLabel*>(name); }
    // The reference cast throws if the description has another type. Both tests call this only
    // after New1 has made a project.
    TProjectOpisData& Description()
    {
        return dynamic_cast<TProjectDescription&>(*Holder().ProjectOpisData()).Record();
    }
};

TEST_F(StatusBar, CountAndWorkOrderKeepTheirPanelsAndFollowTheProject)
{
    QLabel* count = Panel("StatusPanel1");
    QLabel* order = Panel("StatusPanel2");
    ASSERT_TRUE(count);
    ASSERT_TRUE(order);
    ASSERT_TRUE(Panel("InfoCalcPanel"));
    form->ShowECount(3);
    // A temporary message hides a status bar's normal widgets but not its permanent ones, so the
    // visibility check below tells which kind the panels are.
    form->statusBar()->showMessage("Prolazna poruka");
    QApplication::processEvents();
    EXPECT_EQ(count->text(), "Broj elemenata: 3");
    EXPECT_TRUE(count->isVisible()) << "a passing message leaves the fixed panels shown";
    EXPECT_EQ(form->statusBar()->currentMessage(), "Prolazna poruka");

    // A work order given in the description shows at once; a saved project opened again shows it.
    Command("New1")->trigger();
    EXPECT_EQ(order->text(), "");
    Description().SetBrojRadnogNaloga("RN-7");
    EXPECT_EQ(order->text(), "Radni nalog: RN-7");
    // The message is posted, not sent, so the panel changes only once the dispatcher has run; the
    // two parameters 2 and 1 appear as "2/1".
    MessageBus().PostMessage(RecalcList.Wnd, WM_RECALC_QUEUED, 2, 1);
    MainDispatcher().ProcessMessages();
    EXPECT_EQ(form->InfoCalcPanel->text(), "2/1");
    form->statusBar()->showMessage("Prolazna poruka");
    Shot("statusbar");
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/nalog.S3D";
    // The file has to be written before the project closes, as it alone carries the work order
    // into the reopening below.
    SaveProjectFile(&Holder(), &Window()->Scene(), file);
    Command("Zatvori1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(order->text(), "") << "no project, no work order";

    form->OpenProjectFile(file);
    EXPECT_EQ(order->text(), "Radni nalog: RN-7");
    Command("New1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(order->text(), "") << "a new project has none";
}

TEST_F(StatusBar, TheWorkOrderLabelComesFromTheLanguagesMessages)
{
    // The message text is shared by the whole program, so it is kept here and put back at the end
    // for later tests.
    const std::string saved = S_00026;
    std::filesystem::create_directories(folder);
    const std::string messagesFile = folder + "/Message.lng";
    WriteTextFile(messagesFile, "S_00026=Work order:\r\n", TextEncoding::Utf8);
    TlangNames().TranslateNewMSG(messagesFile);
    Command("New1")->trigger();
    Description().SetBrojRadnogNaloga("RN-7");
    // The label is the message, a space and the number: "Work order:" and "RN-7".
    EXPECT_EQ(Panel("StatusPanel2")->text(), "Work order: RN-7");
    S_00026 = saved;
}

} // namespace
} // namespace kastro
