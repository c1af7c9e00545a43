/*
 * Drives four small windows through their widgets: a three-button question, a working notice with
 * text or a bar, a picture preview, and a question about an item that the catalogue lacks. The
 * modal ones block their caller, so a test first queues an answer with OnNextModal and then makes
 * the call that opens the window; the answer runs inside that window's event loop. The other
 * windows are checked through the pointer they return. The last two tests share a fixture with a
 * small catalogue and an action list, whose remembered answers decide whether a later call asks
 * again.
 */
#include "shell/ui/failactionform.h"
#include "foundation/ui/mojdlg.h"
#include "shell/ui/picprev.h"
#include "shell/ui/racunamporuka.h"
#include "shell/hardwareitems.h"

#include "uitest.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kastro {
namespace {

using uitest::OnNextModal;

// Searches by object name and gives null for an unknown one. Callers use the result unchecked, so
// the names must match the form exactly.
QPushButton* Button(QWidget* window, const char* name)
{
    return window->findChild<QPushButton*>(name);
}

TEST(MojDlg, ButtonsAndClosingGiveTheirResults)
{
    struct Case {
        const char* button; // nullptr closes the window
        int result;
    };
    // Closing the window must give the same 2 as BitBtn3. The case is captured by value because
    // the action runs later, from the event loop.
    for (const Case c : {Case{"BitBtn1", 1}, Case{"BitBtn2", 7}, Case{"BitBtn3", 2}, Case{nullptr, 2}}) {
        OnNextModal([c](QWidget* dialog) {
            if (c.button)
                Button(dialog, c.button)->click();
            else
                dialog->close();
        });
        EXPECT_EQ(MojDlgShow("Spremiti projekt?"), c.result) << (c.button ? c.button : "closed");
    }
}

TEST(MojDlg, ShowLetsTheTranslationWinAskKeepsTheText)
{
    uitest::TranslatedForms forms;
    QString shown, caption, yes;
    // Copies the texts out while the dialog exists, since the expectations on them run after it
    // has closed. Both calls below use the same three variables.
    auto look = [&](QWidget* dialog) {
        shown = dialog->findChild<QLabel*>("Label1")->text();
        caption = dialog->windowTitle();
        yes = Button(dialog, "BitBtn1")->text();
        EXPECT_EQ(dialog->size(), QSize(300, 129));
        for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3"})
            EXPECT_EQ(Button(dialog, name)->size(), QSize(75, 25)) << name;
        EXPECT_TRUE(SaveScreenshot(*dialog, "mojdlg.png"));
        dialog->close();
    };
    // With the translator installed, Label1's translation replaces the argument of MojDlgShow;
    // MojDlgAsk further down shows its argument as given.
    OnNextModal(look);
    MojDlgShow("Spremiti projekt?");
    EXPECT_EQ(shown, "Translated label");
    EXPECT_EQ(caption, "Kastro");
    EXPECT_EQ(yes, "&Yes");

    OnNextModal(look);
    MojDlgAsk("Spremiti projekt?");
    EXPECT_EQ(shown, "Spremiti projekt?");
}

TEST(RacunamPoruka, ShowsTextOrBarAndFollowsProgressReports)
{
    uitest::TranslatedForms forms;
    RacunamProgress(3, 10); // nothing to report to yet
    ShowRacunamPoruka(false);
    TRacunamPoruka* notice = RacunamPoruka();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->Label1->isVisible());
    EXPECT_EQ(notice->Label1->text(), "working ...");
    EXPECT_FALSE(notice->ProgressBar1->isVisible());
    EXPECT_TRUE(SaveScreenshot(*notice, "racunamporuka_text.png"));

    // The second call switches the same window from label to bar and starts the bar at 0.
    ShowRacunamPoruka(true);
    EXPECT_EQ(RacunamPoruka(), notice); // made once
    EXPECT_FALSE(notice->Label1->isVisible());
    EXPECT_TRUE(notice->ProgressBar1->isVisible());
    EXPECT_EQ(notice->ProgressBar1->value(), 0);
    // The arguments are position and maximum, in that order.
    RacunamProgress(4, 9);
    EXPECT_EQ(notice->ProgressBar1->maximum(), 9);
    EXPECT_EQ(notice->ProgressBar1->value(), 4);
    RacunamProgress(10, 9); // the last room of a project passes the maximum by one
    EXPECT_EQ(notice->ProgressBar1->value(), 9);
    EXPECT_TRUE(SaveScreenshot(*notice, "racunamporuka_bar.png"));

    notice->ShowProgress(2, 5);
    EXPECT_EQ(notice->Label1->text(), "2/5");
    HideRacunamPoruka();
    EXPECT_FALSE(notice->isVisible());
}

TEST(PicprevForm, PreviewsFollowThePictureAndMissingPicturesOpenNothing)
{
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // A path that cannot be loaded and a null image both give a null pointer instead of an empty
    // window, so callers have to check the result.
    EXPECT_EQ(TPicprevForm::ShowPicture(std::string("/no/such/picture.png")), nullptr);
    EXPECT_EQ(TPicprevForm::ShowPicture(QImage()), nullptr);

    // QPointer turns null when the window is deleted, which is how the test sees that closing also
    // destroys it.
    QPointer<TPicprevForm> shown = TPicprevForm::ShowPicture(picture);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->size(), QSize(120, 80));
    EXPECT_TRUE(shown->findChild<QLabel*>("Fslikazapokazat"));
    EXPECT_TRUE(SaveScreenshot(*shown, "picprev.png"));
    shown->close();
    // Deferred deletes wait for an event loop, and none runs here, so they are delivered by hand
    // before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());

    // This variant keeps one window: the second picture comes back in the same form, whose title
    // goes from "120 x 80" to "60 x 40".
    TPicprevForm* kept = TPicprevForm::ShowPictureKeep(picture);
    EXPECT_EQ(kept->windowTitle(), "120 x 80");
    EXPECT_EQ(TPicprevForm::ShowPictureKeep(picture.scaled(60, 40)), kept);
    EXPECT_EQ(kept->windowTitle(), "60 x 40");
    kept->close();
}

// A catalogue of two edge bands and no piece items.
struct TwoBands : IHardwareItems {
    int GetCount(int kind) const override { return kind == 0 ? 2 : 0; }
    HardwareItemChoice GetData(int, int index) const override
    {
        return index == 0 ? HardwareItemChoice{"Kant ABS", 2, "{ABS}"} : HardwareItemChoice{"Kant PVC", 0.4, "{PVC}"};
    }
};

struct WhatToDo : ::testing::Test {
    // The catalogue is registered by address, so the destructor clears it before the bands member
    // is destroyed.
    WhatToDo()
    {
        SetHardwareItems(&bands);
        InstallWhatToDoQuestion(list);
    }
    ~WhatToDo() override { SetHardwareItems(nullptr); }
    // The text goes in as the unknown item's name and may come back as the chosen code: "Nepoznati
    // kant" becomes "{PVC}" when the second band is picked.
    uint8_t Start(uint8_t kind, const std::string& key, std::string& text)
    {
        return list.StartAction(kind, key, 255, text);
    }
    TwoBands bands;
    TMyActionList list;
};

TEST_F(WhatToDo, SameKeyAskedOnceWhenAppliedToAllAlikeAndTheNextLoadAsksAgain)
{
    uitest::TranslatedForms forms;
    int asked = 0;
    auto replaceWithPvc = [&](QWidget* dialog) {
        ++asked;
        auto* items = dialog->findChild<QListWidget*>("ListBox1");
        EXPECT_EQ(items->count(), 2);
        // The row joins the name and the number: "Kant PVC" and 0.4.
        EXPECT_EQ(items->item(1)->text(), "Kant PVC 0.4");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("Edit1")->text(), "Nepoznati kant");
        EXPECT_EQ(dialog->windowTitle(), "Warning!");
        EXPECT_TRUE(SaveScreenshot(*dialog, "whattodo.png"));
        items->setCurrentRow(1);
        dialog->findChild<QCheckBox*>("CheckBox1")->setChecked(true);
        Button(dialog, "Button1")->click();
    };
    std::string text = "Nepoznati kant";
    OnNextModal(replaceWithPvc);
    EXPECT_EQ(Start(0, "{X}", text), TfailActionObj::Replace);
    EXPECT_EQ(text, "{PVC}");
    // The first call overwrote the text, so it is set again. No answer is queued this time: the
    // remembered one must serve, as a second dialog would block the test.
    text = "Nepoznati kant";
    EXPECT_EQ(Start(0, "{X}", text), TfailActionObj::Replace);
    EXPECT_EQ(asked, 1);

    // Clearing the list drops the remembered answers, so the same key asks once more.
    list.Clear();
    text = "Nepoznati kant";
    OnNextModal(replaceWithPvc);
    Start(0, "{X}", text);
    EXPECT_EQ(asked, 2);
}

TEST_F(WhatToDo, ApplyToAllDisablesReplaceAndStopsTheQuestions)
{
    std::string text = "Šarka";
    OnNextModal([](QWidget* dialog) {
        // Piece items: the catalogue has none.
        EXPECT_FALSE(dialog->findChild<QListWidget*>("ListBox1")->isEnabled());
        EXPECT_FALSE(Button(dialog, "Button1")->isEnabled());
        dialog->findChild<QCheckBox*>("CheckBox2")->setChecked(true);
        Button(dialog, "Button3")->click();
    });
    EXPECT_EQ(Start(1, "{A}", text), TfailActionObj::Remove);
    // CheckBox2 carries the answer over to another key without a question, yet each key still gets
    // its own entry, hence the size of 2.
    EXPECT_EQ(Start(1, "{B}", text), TfailActionObj::Remove);
    EXPECT_EQ(list.MyActionList().size(), 2u);

    list.Clear();
    OnNextModal([](QWidget* dialog) {
        auto* all = dialog->findChild<QCheckBox*>("CheckBox2");
        // Kind 0 has catalogue items, so Button1 starts enabled, unlike in the kind 1 question
        // above; from here on only CheckBox2 switches it.
        EXPECT_TRUE(Button(dialog, "Button1")->isEnabled());
        all->setChecked(true);
        EXPECT_FALSE(Button(dialog, "Button1")->isEnabled());
        all->setChecked(false);
        EXPECT_TRUE(Button(dialog, "Button1")->isEnabled());
        dialog->close(); // no button: the entry keeps "replace"
    });
    EXPECT_EQ(Start(0, "{C}", text), TfailActionObj::Replace);
}

} // namespace
} // namespace kastro
