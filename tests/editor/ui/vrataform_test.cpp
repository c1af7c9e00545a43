// The doors dialog: its frame fields, and slanted doors built from the picked bounds.
#include "editor/ui/vrataform.h"

#include "construction/carcass/doors.h"
#include "foundation/defaultdata.h"
#include "foundation/useralerts.h"
#include "model/childelement.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/innerbox.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// A cabinet whose four bounds are picked, with door gaps of 2 at the sides.
class DoorsDialogBench : public testing::Test {
protected:
    // These globals are read by the dialog and the door builders and changed by the tests, so
    // copies are taken before the body overwrites them.
    DoorsDialogBench() : savedDefaults(ProgramDefaults), savedOverlap(FrontOverlap), savedBounds(MinMaxObj)
    {
        ProgramDefaults.DefVrata.l = ProgramDefaults.DefVrata.de = 2;
        ProgramDefaults.DefVrata.d = ProgramDefaults.DefVrata.g = 0;
        ProgramDefaults.DefOstalo.debda = 18;
        ProgramDefaults.DefUklada.sbl = 60;
        ProgramDefaults.DefUklada.spl = 70;
        ProgramDefaults.DefUklada.Ispuna.Spoj = 0;
        cabinet.Initialize(0, 0, 0, 736, 636, 560, 18);
        MinMaxObj.Left = Board("L", VertBok, 0, 0);
        MinMaxObj.Right = Board("R", VertBok, 586, 0);
        MinMaxObj.Bottom = Board("D", Horiz, 18, 0);
        MinMaxObj.Top = Board("G", Horiz, 18, 700);
        // Alerts are collected instead of shown, so a test can count them. The handler captures
        // this bench, which is why the destructor removes it.
        SetMessageHandler([this](const std::string& text) { messages.push_back(text); });
    }
    // The body runs before the cabinet member is destroyed, so MinMaxObj no longer points at this
    // bench's boards by then. DoorKind has no saved copy and simply goes back to 0.
    ~DoorsDialogBench() override
    {
        SetMessageHandler(nullptr);
        ProgramDefaults = savedDefaults;
        FrontOverlap = savedOverlap;
        MinMaxObj = savedBounds;
        DoorKind = 0;
    }
    // The coordinates are set again after the orientation, so the board ends up at the x and y
    // passed in.
    Tdaska* Board(const char* name, TSmjerDaske orientation, double x, double y)
    {
        Tdaska* board = Tdaska::CreateDaska(&cabinet, x, y, 0, 700, 560, 18);
        board->SetSmjer(orientation);
        board->SetNaziv(name);
        board->SetXPos(x);
        board->SetYPos(y);
        return board;
    }
    // Answers the modal dialog once it is up.
    static void Answer(std::function<void(TVrataForm&)> answer)
    {
        // Answer must be called before the call that opens the dialog, since that call blocks and
        // the timer fires inside its event loop. The callable is moved into the lambda because it
        // has to outlive this function.
        QTimer::singleShot(0, [answer = std::move(answer)] {
            auto* form = qobject_cast<TVrataForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            answer(*form);
        });
    }

    Tdefaultdata savedDefaults;
    TFrontOverlap savedOverlap;
    TMinMaxObj savedBounds;
    TElement cabinet;
    std::vector<std::string> messages;
};

TEST_F(DoorsDialogBench, FrameFieldsStartFromTheDefaults)
{
    TVrataForm form;
    EXPECT_EQ(form.edLijeva->text(), "60");
    EXPECT_EQ(form.edGornja->text(), "70");
    EXPECT_TRUE(form.KindGroup->button(0)->isChecked());
    EXPECT_TRUE(form.OpeningGroup->button(0)->isChecked());
    EXPECT_EQ(form.BrojVrata->minimum(), 1);
    EXPECT_EQ(form.BrojVrata->maximum(), 15);
    form.edGornja->selectAll();
    // The text is a number after the 4 and stops being one at the x, so dg must fall to 0 and not
    // keep the 4.
    QTest::keyClicks(form.edGornja, "4x");
    EXPECT_EQ(form.dg, 0) << "not a number";
    form.show();
    EXPECT_TRUE(SaveScreenshot(form, "vrataform.png"));
    form.edGornja->selectAll();
    // 3000000000 is above 2147483647, the largest 32-bit int, and is treated like unreadable text
    // instead of wrapping to some other size.
    QTest::keyClicks(form.edGornja, "3000000000");
    EXPECT_EQ(form.dg, 0) << "past the integer range";

    // One frame width for stiles and rails.
    ProgramDefaults.DefUklada.Ispuna.Spoj = 2;
    // A second form is built because the first was made before Spoj changed. Here the top field is
    // locked and follows the left one, so typing 45 sets both dg and ld.
    TVrataForm single;
    EXPECT_FALSE(single.edGornja->isEnabled());
    single.edLijeva->selectAll();
    QTest::keyClicks(single.edLijeva, "45");
    EXPECT_EQ(single.edGornja->text(), "45");
    EXPECT_EQ(single.dg, 45);
    EXPECT_EQ(single.ld, 45);
}

TEST_F(DoorsDialogBench, DoubleWithOneDoorBuildsTwo)
{
    // Starting from a value other than 3 shows that AddKosaVrata itself resets the edge choice.
    FrontOverlap.Left = 1;
    Answer([](TVrataForm& form) {
        // Only the opening is chosen and the door count is left alone, so the two doors come from
        // the opening.
        form.OpeningGroup->button(2)->click();
        form.btnPrihvati->click();
    });
    ASSERT_TRUE(TVrataForm::AddKosaVrata(&cabinet));
    EXPECT_EQ(FrontOverlap.Left, 3) << "the edge choices start from the outer faces";
    // The doors go into a container of their own, appended as the cabinet's last element.
    TElement* container = cabinet.ElmList().GetElement(cabinet.ElmList().Count() - 1);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Naziv(), "VFr");
    // The outer faces span 0 to 586 + 18 = 604, and the side gaps of 2 and 2 leave 600.
    EXPECT_DOUBLE_EQ(container->Sirina(), 600);
    EXPECT_EQ(container->ElmList().Count(), 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DoorsDialogBench, CancelAddsNothingAndBoundsWithoutADoorAreReported)
{
    const int before = cabinet.ElmList().Count();
    Answer([](TVrataForm& form) { form.btnOdustani->click(); });
    EXPECT_FALSE(TVrataForm::AddKosaVrata(&cabinet));
    EXPECT_EQ(cabinet.ElmList().Count(), before);

    // With the top board turned this way no slanted door can be built from the bounds. The call
    // still returns true, because the result tells that the dialog was accepted, not that doors
    // were added, and the single message carries the failure.
    static_cast<Tdaska*>(MinMaxObj.Top)->SetSmjer(Gore);
    Answer([](TVrataForm& form) { form.btnPrihvati->click(); });
    EXPECT_TRUE(TVrataForm::AddKosaVrata(&cabinet));
    EXPECT_EQ(cabinet.ElmList().Count(), before);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(DoorsDialogBench, StraightDoorsTakeTheChoiceAndTheShownFrameSizes)
{
    const int before = cabinet.ElmList().Count();
    Answer([](TVrataForm& form) {
        form.KindGroup->button(1)->click();
        form.OpeningGroup->button(1)->click();
        form.BrojVrata->setValue(3);
        form.btnPrihvati->click();
    });
    ASSERT_TRUE(TVrataForm::addVrata(&cabinet));
    EXPECT_EQ(DoorKind, 1);
    // Straight doors are added directly to the cabinet, one element for each door, with no
    // container around them.
    EXPECT_EQ(cabinet.ElmList().Count(), before + 3);

    Answer([](TVrataForm& form) { form.btnOdustani->click(); });
    EXPECT_FALSE(TVrataForm::addVrata(&cabinet));
    EXPECT_EQ(cabinet.ElmList().Count(), before + 3);
}

} // namespace
} // namespace kastro
