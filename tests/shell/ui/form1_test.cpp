/*
 * Runs the main window against a temporary configuration folder and checks the model catalogue it
 * provides, its destruction during an edit, and its answer to recalculation messages. The fixture
 * sets ConfigFolder before a test makes a window, because the window reads Model.dat while it is
 * built. Recalculation messages are posted to RecalcList.Wnd, which holds a handle while the
 * window lives and is zero again afterwards.
 */
#include "shell/ui/form1.h"

#include "shell/fakeproject.h"
#include "shell/tempfolder.h"

#include "foundation/dispatcher.h"
#include "foundation/folders.h"
#include "foundation/messagebus.h"
#include "foundation/useralerts.h"
#include "model/recalcqueue.h"
#include "projectfiles/modelcatalogue.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace kastro {
namespace {

class Form1Test : public ::testing::Test {
protected:
    Form1Test()
    {
        ConfigFolder = folder.path().string() + "/";
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~Form1Test() override
    {
        // The handler captures this fixture, so it has to go before the messages vector does.
        SetMessageHandler({});
        ConfigFolder.clear();
    }
    testing::TempFolder folder;
    std::vector<std::string> messages;
};

TEST_F(Form1Test, OwnsTheModelCatalogueFromTheConfigurationFolderWhileItLives)
{
    folder.Write("Model.dat", R"(<MODELFILE VER="1"><MODEL MNAME="Klasik" MUID="{1}"/></MODELFILE>)");
    {
        TForm1 form;
        ASSERT_TRUE(ModelCatalogue());
        EXPECT_EQ(ModelCatalogue()->Count(), 1);
    }
    EXPECT_FALSE(ModelCatalogue());

    folder.Write("Model.dat", "<OTHER/>");
    TForm1 form;
    ASSERT_TRUE(ModelCatalogue()) << "an empty catalogue stands in for an unreadable one";
    EXPECT_EQ(ModelCatalogue()->Count(), 0);
    // One message in total also means that the first window read its good file without raising
    // any.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Model.dat"), std::string::npos);
}

// Closing the window takes the focus from a room size field being typed in; the
// field's report of its edit must not reach the window on its way out.
TEST_F(Form1Test, ClosingWithARoomSizeBeingTypedInLeavesTheGoingWindowAlone)
{
    auto* form = new TForm1;
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    auto* pages = form->findChild<QTabWidget*>("PageControl1");
    ASSERT_TRUE(pages);
    pages->setCurrentIndex(1);  // "Soba"
    form->Edit2->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([form] { return form->Edit2->hasFocus(); }, 2000));
    QTest::keyClicks(form->Edit2, "4");
    EXPECT_TRUE(SaveScreenshot(*form, "form1_room_size_typed.png"));
    // Connected after the typing, so the count covers only the report made while the window is
    // destroyed.
    int reported = 0;
    QObject::connect(form->Edit2, &QLineEdit::editingFinished, [&reported] { ++reported; });
    delete form;
    EXPECT_EQ(reported, 1) << "the field lost its focus while the window went";
}

TEST_F(Form1Test, ShowsTheRecalculationCountsAndRedrawsWhenOneFinishes)
{
    testing::FakeCommands commands;
    commands.NewProjectWindow();
    {
        TForm1 form;
        form.SetProjectCommands(&commands);
        ASSERT_NE(RecalcList.Wnd, 0);
        // Delivers the message before returning, so the label can be checked at once; the redraw
        // still waits for Qt's event loop.
        const auto post = [](std::uint32_t message, int queued, int started) {
            MessageBus().PostMessage(RecalcList.Wnd, message, queued, started);
            MainDispatcher().ProcessMessages();
        };
        // Redraws come at a later turn of the event loop, so a burst of finished
        // recalculations draws once.
        const auto redrawsAfterTheEventLoop = [&commands](int expected) {
            (void)QTest::qWaitFor([&] { return commands.window->redraws >= expected; }, 2000);
            // The wait above ends as soon as the expected count is reached; this pause gives a
            // surplus redraw time to show up in the result.
            QTest::qWait(150);
            return commands.window->redraws;
        };
        post(WM_RECALC_QUEUED, 2, 1);
        EXPECT_EQ(form.InfoCalcPanel->text(), "2/1");
        EXPECT_EQ(commands.window->redraws, 0);
        post(WM_RECALC_FINISHED, 1, 2);
        EXPECT_EQ(form.InfoCalcPanel->text(), "1/2");
        EXPECT_EQ(redrawsAfterTheEventLoop(1), 1) << "one finished while others wait";
        post(WM_RECALC_QUEUED, 2, 2);
        post(WM_RECALC_FINISHED, 1, 3);
        // Two recalculations finish here before the event loop turns, so the total rises from 1 to
        // 2 and not to 3.
        post(WM_RECALC_FINISHED, 0, 4);
        EXPECT_EQ(form.InfoCalcPanel->text(), "*");
        EXPECT_EQ(redrawsAfterTheEventLoop(2), 2) << "the queue drained";
        form.SetProjectCommands(nullptr);
    }
    EXPECT_EQ(RecalcList.Wnd, 0);
}

} // namespace
} // namespace kastro
