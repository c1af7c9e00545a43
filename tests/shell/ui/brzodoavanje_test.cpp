/*
 * Opens the quick insert window as a real modal dialog and works its buttons from a scripted
 * action. Run queues the action and calls BrziElement, which returns the built element, or null
 * after a cancel. On Accept the window passes a request to the global builder, which in most tests
 * just records it. The wall in ActiveWall decides which carcass and sizes are offered, so tests
 * set it before Run. The fixture resets the program defaults and puts the other globals back
 * afterwards.
 */
#include "shell/ui/brzodoavanje.h"

#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "foundation/ui/integeredit.h"
#include "model/element.h"
#include "model/recalcqueue.h"
#include "foundation/programfolders.h"
#include "shell/quickelement.h"
#include "uitest.h"
#include "support/screenshot.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kastro {
namespace {

using uitest::OnNextModal;

// Records what it was asked to build.
class RecordingBuilder : public IQuickElementBuilder {
public:
    // Returns an empty element, so that Accept succeeds and the test can look at the request
    // instead of a built carcass.
    std::unique_ptr<TElement> BuildQuickElement(const TQuickElementRequest& request) override
    {
        requests.push_back(request);
        return std::make_unique<TElement>();
    }
    std::vector<TQuickElementRequest> requests;
};

class QuickInsert : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Accepted sizes are stored in this global, so each test has to begin from the factory
        // values.
        SetFactoryDefaults(ProgramDefaults);
        SetQuickElementBuilder(&builder);
        savedWall = ActiveWall;
        PreDefElmFolder = folder + "/";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // The builder is a member of the fixture, so the global must let go of it before the
        // fixture is destroyed.
        SetQuickElementBuilder(nullptr);
        ActiveWall = savedWall;
        PreDefElmFolder.clear();
        std::filesystem::remove_all(folder);
    }
    // Runs the window: the action on the open window, then the answer.
    std::unique_ptr<TElement> Run(TBrzoDoavanje& window, std::function<void(TBrzoDoavanje&)> action)
    {
        // Queued before BrziElement, because that call does not return until the dialog is closed.
        OnNextModal([&window, action](QWidget*) {
            action(window);
            if (window.isVisible())  // a failed check must not leave the dialog waiting
                window.reject();
        });
        return window.BrziElement();
    }

    // Test processes run side by side: each has its own folder.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("kastro_predefelm_" + std::to_string(::getpid()))).string();
    RecordingBuilder builder;
    int savedWall = 0;
};

TEST_F(QuickInsert, WallRowShowsTheWallCarcassAndConfirmedSizesGoBackIntoTheDefaults)
{
    uitest::TranslatedForms forms;
    TBrzoDoavanje window;
    EXPECT_EQ(window.windowTitle(), "Quick insert");
    EXPECT_EQ(window.findChild<QPushButton*>("BitBtn1")->text(), "Accept");
    ASSERT_NE(window.findChild<QGroupBox*>("RadioGroup1"), nullptr);
    ASSERT_NE(window.findChild<QGroupBox*>("RadioGroup2"), nullptr);
    ASSERT_NE(window.findChild<QListWidget*>("ListBox1"), nullptr);

    ActiveWall = 10003;
    // The real builder takes the place of the recording one here, since this test checks the type,
    // name and sizes of the element itself.
    TQuickElementBuilder carcasses;
    SetQuickElementBuilder(&carcasses);
    auto element = Run(window, [](TBrzoDoavanje& w) {
        EXPECT_EQ(w.Sizes().Visina, 820);
        EXPECT_EQ(w.Sizes().Sirina, 600);
        EXPECT_EQ(w.Sizes().Dubina, 300);
        EXPECT_EQ(w.width(), 329);
        EXPECT_TRUE(w.ListBox1->isHidden());
        EXPECT_TRUE(w.RadioGroup2->isEnabled());
        SaveScreenshot(w, "brzodoavanje.png");
        // Only the width is changed, from 600 to 500. The height of 820 and depth of 300 must come
        // through as offered, and the 500 must end up in ViseciKO.sir.
        w.edSirina->SetValue(500);
        w.BitBtn1->click();
    });
    ASSERT_NE(element, nullptr);
    // The recalculation runs through a queue, so the element is read after the queue has finished.
    RecalcList.WaitFor();
    EXPECT_EQ(element->TipElementa, VC);
    EXPECT_EQ(element->Naziv(), "Viseci");
    EXPECT_EQ(element->Sirina(), 500);
    EXPECT_EQ(element->Visina(), 820);
    EXPECT_EQ(element->Dubina(), 300);
    EXPECT_EQ(element->ZidIndex, 10003);
    EXPECT_EQ(ProgramDefaults.ViseciKO.sir, 500);
}

TEST_F(QuickInsert, FreePlacingForcesAPlainStandingCarcass)
{
    TBrzoDoavanje window;
    ActiveWall = kFreePlacementWall;
    auto element = Run(window, [](TBrzoDoavanje& w) {
        w.KindButtons[0]->click();
        // On the free placement wall the click on KindButtons[0] does not change the choice, and
        // the request below still asks for carcass type 2.
        EXPECT_EQ(w.Choice(), TQuickChoice::Zidni);
        w.TopButtons[0]->click();
        w.BitBtn1->click();
    });
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(builder.requests.at(0).CarcassType, 2);
    EXPECT_EQ(builder.requests.at(0).TopKind, 0);
}

TEST_F(QuickInsert, ReadyMadeElementsNeedTheFolderAndKeepTheirListPosition)
{
    TBrzoDoavanje window;
    ActiveWall = 10000;
    // The folder is still empty at this point, so picking the ready-made kind falls back to Zidni.
    Run(window, [](TBrzoDoavanje& w) {
        w.KindButtons[2]->click();
        EXPECT_EQ(w.Choice(), TQuickChoice::Zidni) << "an empty folder offers nothing ready-made";
        w.BitBtn3->click();
    });

    for (const char* name : {"Sudoper.e3d", "Aparat.E3D", "notes.txt"})
        std::ofstream(folder + "/" + name) << "x";
    auto element = Run(window, [](TBrzoDoavanje& w) {
        // Sudoper.e3d and Aparat.E3D are listed whatever the case of their extension, and
        // notes.txt is left out.
        ASSERT_EQ(w.ListBox1->count(), 2);
        w.KindButtons[2]->click();
        // The window grows from 329 to make room for the list, and the choice of top is switched
        // off for ready-made elements.
        EXPECT_EQ(w.width(), 474);
        EXPECT_TRUE(w.ListBox1->isVisible());
        EXPECT_FALSE(w.RadioGroup2->isEnabled());
        SaveScreenshot(w, "brzodoavanje_gotovi.png");
        w.ListBox1->setCurrentRow(1);
        w.BitBtn1->click();
    });
    ASSERT_NE(element, nullptr);
    const TQuickElementRequest& asked = builder.requests.at(0);
    EXPECT_EQ(asked.CarcassType, 0);
    // Comparing the folder alone keeps the test independent of which of the two files stands in
    // row 1.
    EXPECT_EQ(std::filesystem::path(asked.ReadyFile).parent_path(), std::filesystem::path(folder));
    EXPECT_EQ(window.Index, 1);
    // The same window object is opened again, because the chosen row is kept in its Index.
    Run(window, [](TBrzoDoavanje& w) {
        EXPECT_EQ(w.ListBox1->currentRow(), 1);
        w.BitBtn3->click();
    });

    // Removed between two openings of one window, so the list has to be read again each time. The
    // remembered ready-made choice must give way to the plain carcass and its width of 800.
    std::filesystem::remove_all(folder);
    Run(window, [](TBrzoDoavanje& w) {
        EXPECT_EQ(w.Choice(), TQuickChoice::Zidni) << "a missing folder leaves nothing ready-made";
        EXPECT_EQ(w.Sizes().Sirina, 800) << "the plain carcass's sizes are shown";
        w.BitBtn3->click();
    });
}

TEST_F(QuickInsert, CancelOrNoBuilderGivesNothingAndLeavesTheDefaults)
{
    TBrzoDoavanje window;
    ActiveWall = 10000;
    const Tdefaultdata before = ProgramDefaults;
    EXPECT_EQ(Run(window, [](TBrzoDoavanje& w) {
                  w.edVisina->SetValue(700);
                  w.BitBtn3->click();
              }),
              nullptr);
    EXPECT_EQ(ProgramDefaults, before);

    // Without a builder even Accept gives null. No size was edited this time, so the defaults
    // still equal the copy.
    SetQuickElementBuilder(nullptr);
    EXPECT_EQ(Run(window, [](TBrzoDoavanje& w) { w.BitBtn1->click(); }), nullptr);
    EXPECT_EQ(ProgramDefaults, before) << "the sizes shown were the stored ones";
}

TEST_F(QuickInsert, ProgramDefaultsOpenedFromTheWindowRefreshTheSizes)
{
    uitest::TranslatedForms forms; // a program folder for "Default.kpo"
    TBrzoDoavanje window;
    ActiveWall = 10001;
    Run(window, [](TBrzoDoavanje& w) {
        // The defaults window opens inside the click on BitBtn2, so its answer has to be queued
        // before that click.
        OnNextModal([](QWidget* defaults) {
            auto* height = defaults->findChild<QLineEdit*>("ViseciKOvis");
            ASSERT_NE(height, nullptr);
            height->setText("700");
            defaults->findChild<QPushButton*>("okbut")->click();
        });
        w.BitBtn2->click();
        EXPECT_EQ(w.Sizes().Visina, 700);
        w.BitBtn3->click();
    });
    // The 700 was stored by the defaults window's own confirmation, so cancelling the quick insert
    // does not take it back.
    EXPECT_EQ(ProgramDefaults.ViseciKO.vis, 700);
}

TEST_F(QuickInsert, LetterKeysMoveToTheirSizeEdit)
{
    TBrzoDoavanje window;
    Run(window, [](TBrzoDoavanje& w) {
        struct Case {
            QString key;
            TIntegerEdit* edit;
        };
        // Each key is typed into the control that has the focus after the previous one.
        QWidget* focused = w.BitBtn1;
        for (const Case& c : {Case{"d", w.edDubina}, Case{QString::fromUtf8("Š"), w.edSirina}, Case{"V", w.edVisina}}) {
            // The key code is 0 and only the text is filled, so the window has to go by the
            // character typed. That is what lets Š work, and small d as well as capital V.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c.key);
            QApplication::sendEvent(focused, &press);
            // Asks the window for its own focus child, which does not depend on the window being
            // the active one.
            EXPECT_EQ(w.focusWidget(), c.edit) << c.key.toStdString();
            focused = c.edit;
        }
        w.BitBtn3->click();
    });
}

} // namespace
} // namespace kastro
