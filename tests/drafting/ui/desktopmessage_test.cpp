// The input box: number fields, password prompts, a validator that keeps it open
// and grown, and the mirror tool's panel.
#include "drafting/ui/desktopmessage.h"
#include "drafting/ui/flipform.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// The failure is recorded with EXPECT because ASSERT macros can only be used in functions that
// return void, and this one hands back the pointer. The message names the control that was looked
// up.
template <class T>
T* Named(QWidget& window, const char* name)
{
    T* control = window.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

TEST(DesktopMessageTest, NumberFieldsTakeOneDecimalSeparatorAndPasswordPromptsHideTheText)
{
    // The second prompt starts with the character 1. The escape ends there because L is not a
    // hexadecimal digit. The mark is missing from the label's text below, and its field hides what
    // is typed.
    TDesktopMessage box("Upiši kut rotacije", {"Kut", "\x01Lozinka"}, {"90", "x"}, true);
    auto* kut = Named<QLineEdit>(box, "Edit0");
    EXPECT_EQ(Named<QLabel>(box, "lbCap")->text(), "Upiši kut rotacije");
    EXPECT_EQ(Named<QLabel>(box, "Prompt1")->text(), "Lozinka");
    EXPECT_EQ(Named<QLineEdit>(box, "Edit1")->echoMode(), QLineEdit::Password);
    kut->clear();
    // Typed key by key so that the field's filter sees each character: the comma turns into a
    // point, the letter is dropped, the second separator is dropped and the minus stays, which
    // leaves "1.52-".
    QTest::keyClicks(kut, "1,5a.2-");
    EXPECT_EQ(kut->text(), "1.52-");
    // A box needs at least one field, and as many values as prompts: none at all throws, and so do
    // two prompts with one value.
    EXPECT_THROW(TDesktopMessage("c", {}, {}, false), std::invalid_argument);
    EXPECT_THROW(TDesktopMessage("c", {"A", "B"}, {"1"}, false), std::invalid_argument);
}

TEST(DesktopMessageTest, ARejectingValidatorKeepsTheBoxOpenAndGrown)
{
    TDesktopMessage box("Offset", {"Offset", "Druga"}, {"100", "2"}, true);
    // Only field 0 can be refused, so the error label looked up later is Errlab0 and the second
    // field just has to move down.
    box.OnValidateInput = [](int index, const std::string& text, std::string& error) {
        if (index == 0 && text != "50") {
            error = "Mora biti 50";
            return false;
        }
        return true;
    };
    box.show();
    // Both measures are taken before the first refusal, as the base for the growth now and for the
    // shrinking after a good value.
    const int before = box.height();
    const int secondFieldY = Named<QLineEdit>(box, "Edit1")->y();
    box.OkButton->click();
    auto* error = Named<QLabel>(box, "Errlab0");
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), "Mora biti 50");
    EXPECT_EQ(box.height(), before + error->height());
    EXPECT_EQ(Named<QLineEdit>(box, "Edit1")->y(), secondFieldY + error->height());
    EXPECT_TRUE(SaveScreenshot(box, "desktopmessage.png"));

    Named<QLineEdit>(box, "Edit0")->setText("50");
    box.OkButton->click();
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_EQ(box.height(), before);
}

TEST(DesktopMessageTest, TheInstalledBoxAnswersQuestionsOfCodeWithoutWindows)
{
    InstallDesktopInput();
    // DesktopInputValue blocks in the box's own event loop, so the answer must be queued
    // beforehand. The timer fires inside that loop, when the box is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<TDesktopMessage*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Fields[0]->text(), "0.123457");
        box->Fields[0]->setText("2.5");
        box->OkButton->click();
    });
    float value = 0.1234567f;
    EXPECT_TRUE(DesktopInputValue("", "X", value));
    EXPECT_FLOAT_EQ(value, 2.5f);
    // Rejecting makes the call return false and leaves the 2.5 from the first question in place.
    QTimer::singleShot(0, [] { qobject_cast<TDesktopMessage*>(QApplication::activeModalWidget())->reject(); });
    EXPECT_FALSE(DesktopInputValue("", "X", value));
    EXPECT_FLOAT_EQ(value, 2.5f);
    // The handler is global, so it is removed before other tests run.
    SetDesktopInputHandler(nullptr);
}

TEST(FlipFormTest, ThePanelsShowTheirChoicesAndPoints)
{
    TFlipForm vh;
    vh.ShowVHFlipForm(600, 100);
    QWidget& form = *vh.Form();
    EXPECT_EQ(form.objectName(), "FlipForm");
    EXPECT_EQ(form.height(), 62);
    EXPECT_EQ(vh.ItemIndex(), 1) << "Centar at first";
    EXPECT_TRUE(Named<QRadioButton>(form, "RadioItem0")->isVisible());
    Named<QCheckBox>(form, "fNapraviKopiju")->setChecked(true);
    EXPECT_TRUE(vh.NapraviKopiju());
    EXPECT_TRUE(SaveScreenshot(form, "flipform.png"));

    TFlipForm line;
    line.ShowLINEFlipForm(600, 100);
    QWidget& lineForm = *line.Form();
    EXPECT_GE(lineForm.width(), 300);
    EXPECT_FALSE(Named<QWidget>(lineForm, "RadioGroup1")->isVisible());
    line.ResteMessages();
    line.SetFirstPoint(12.34f, -5);
    EXPECT_EQ(Named<QLabel>(lineForm, "flabMessage")->text(), "Odaberi putanju");
    // Coordinates are shown with one decimal: 12.34 becomes 12.3 and -5 becomes -5.0.
    EXPECT_EQ(Named<QLabel>(lineForm, "fLabFirstPoint")->text(), "P1: X:12.3 Y:-5.0");
    EXPECT_TRUE(SaveScreenshot(lineForm, "flipform-line.png"));
}

} // namespace
} // namespace kastro
