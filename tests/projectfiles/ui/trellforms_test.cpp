// The Trell window and its category choice: object names, which actions are on, and
// a click that chooses a category. Screenshots land in the build's screenshot folder.

#include "projectfiles/ui/trellcategoryform.h"
#include "projectfiles/ui/trellhandleform.h"

#include "foundation/settings.h"
#include "foundation/useralerts.h"
#include "support/screenshot.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// The form takes pairs of an id and a name: the list shows the names, and Chosen() gives back the
// id. The second row therefore has to answer "5", which is neither its row number 1 nor its text.
TEST(TrellCategoryForm, ListsTheCategoriesAndAClickChoosesOne)
{
    TTrellCategoryForm form({{"4", "Kuhinje"}, {"5", "Ormari i garderobe"}, {"9", "Kupaonice"}});
    EXPECT_EQ(form.size(), QSize(290, 450));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    auto* list = form.findChild<QListWidget*>("ListBox1");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "Ormari i garderobe");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(SaveScreenshot(form, "trellcategoryform.png"));

    EXPECT_FALSE(form.Chosen());
    // visualItemRect() answers in viewport coordinates, so the click is sent to the list's
    // viewport and not to the list itself, whose frame would shift the point.
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(form.Chosen(), "5");
    EXPECT_FALSE(form.isVisible());
}

TEST(TrellHandleForm, ControlsAndTheirActions)
{
    // The handler keeps a reference to this local vector, so it has to be replaced before the test
    // returns.
    std::vector<std::string> messages;
    SetMessageHandler([&](const std::string& m) { messages.push_back(m); });
    // A plain http address elsewhere is refused before anything is sent.
    WConfig = std::make_unique<TKastroSettings>("Kastro.ini", "./");
    WConfig->TrellLocc = "http://trell.example.com";

    // The QPointer turns null once the form is destroyed, which is how the end of the test sees
    // that closing the window also deletes it. Nothing here deletes the form by hand.
    QPointer<TTrellHandleForm> form = new TTrellHandleForm;
    EXPECT_EQ(form->windowTitle(), "Trell");
    for (const char* name : {"ValueListEditor1", "ToolBar1", "ToolButton1", "ToolButton2", "ToolButton3",
                             "ToolButton4", "StatusBar1", "ActionList1"})
        EXPECT_NE(form->findChild<QObject*>(name), nullptr) << name;
    auto* naruci = form->findChild<QAction*>("Naruci");
    auto* preuzmi = form->findChild<QAction*>("Povucinar");
    auto* nalog = form->findChild<QAction*>("NapraviRn");
    ASSERT_TRUE(naruci && preuzmi && nalog);
    EXPECT_EQ(naruci->text(), "Naruči");
    EXPECT_EQ(preuzmi->text(), "Preuzmi");
    EXPECT_EQ(nalog->text(), "Napravi radni nalog");
    // Ordering is off until PrepareProject() has given the form a project; the same action is
    // checked again right after that call.
    EXPECT_FALSE(naruci->isEnabled());

    form->PrepareProject({"<!-- Ver=16-->"}, "kuhinja.S3D", "0", [](const std::string&) {},
                         [](const std::string&, const std::vector<std::string>&, const std::string&) {});
    EXPECT_TRUE(naruci->isEnabled());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // Runs the event loop a little longer, so that work queued by showing the window can finish
    // before the status text and the actions are read.
    QTest::qWait(50);
    EXPECT_EQ(form->findChild<QLabel*>("StatusPanel0")->text(), "Nije spojen");
    EXPECT_FALSE(preuzmi->isEnabled());
    EXPECT_FALSE(nalog->isEnabled());
    EXPECT_TRUE(SaveScreenshot(*form, "trellhandleform.png"));

    form->close();
    // A deferred delete waits for an event loop, and none is running here, so the pending ones are
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(messages.empty());
    SetMessageHandler({});
    WConfig.reset();
}

} // namespace
} // namespace kastro
