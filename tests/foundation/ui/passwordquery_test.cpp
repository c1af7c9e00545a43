/*
 * Tests the password dialog directly, through the blocking query functions and as the prompt
 * behind locked elements. The blocking calls run their own event loop, so the answer has to be
 * queued with AnswerWith before the call that opens the dialog. The last test uses the shared
 * password cache and prompt handler, and resets both.
 */
#include "foundation/elementpassword.h"
#include "foundation/ui/passwordquery.h"
#include "screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gmock/gmock.h>

namespace kastro {
namespace {

TEST(PasswordQuery, ShowsAMaskedEditWithTheValueSelected)
{
    TPasswordQueryDialog dialog("Element je zaštićen lozinkom", "Upiši lozinku", "tajna");
    dialog.show();
    test::SaveScreenshot(dialog, "passwordquery");

    auto* prompt = dialog.findChild<QLabel*>("Prompt");
    auto* edit = dialog.findChild<QLineEdit*>("Edit");
    auto* ok = dialog.findChild<QPushButton*>("OK");
    auto* cancel = dialog.findChild<QPushButton*>("Cancel");
    ASSERT_TRUE(prompt && edit && ok && cancel);
    EXPECT_EQ(dialog.windowTitle(), QString("Element je zaštićen lozinkom"));
    EXPECT_EQ(prompt->text(), "Upiši lozinku");
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->maxLength(), 255);
    // The old value starts out selected, so typing replaces it.
    EXPECT_EQ(edit->selectedText(), "tajna");
    EXPECT_FALSE(ok->text().isEmpty());
    EXPECT_LT(ok->x(), cancel->x());
    EXPECT_EQ(ok->y(), cancel->y());
    EXPECT_GT(ok->y(), edit->geometry().bottom());
    EXPECT_GE(dialog.height(), cancel->geometry().bottom() + 13);
    EXPECT_EQ(dialog.Value(), "tajna");
}

// Answers the next modal dialog by its button of that object name.
void AnswerWith(const char* button, const QString& text)
{
    // The zero timer fires only once the modal dialog's event loop runs. The text is captured by
    // value because this function has returned by then; the button name is kept as a bare pointer,
    // so it must be a string literal or live as long.
    QTimer::singleShot(0, [button, text] {
        auto* dialog = qobject_cast<TPasswordQueryDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>("Edit")->setText(text);
        dialog->findChild<QPushButton*>(button)->click();
    });
}

TEST(PasswordQuery, OkGivesTheNewValueAndCancelKeepsTheOld)
{
    std::string value = "old";
    AnswerWith("OK", "novo");
    EXPECT_TRUE(PasswordQuery("Lozinka", "Upiši lozinku", value));
    EXPECT_EQ(value, "novo");
    AnswerWith("Cancel", "ignored");
    // Cancelling here stores the default in value: neither the typed text nor the earlier "novo"
    // survives.
    EXPECT_FALSE(PasswordQueryDefault("Lozinka", "Upiši lozinku", "zadano", value));
    EXPECT_EQ(value, "zadano");
}

TEST(PasswordQuery, LockedElementsAskWithTheDialog)
{
    // A password left in the cache by another test could answer before the dialog does.
    ElementPasswordCache.clear();
    InstallPasswordPrompt();
    AnswerWith("OK", "abc");
    // The typed "abc" opens a lock set as "ABC", so case is ignored.
    EXPECT_TRUE(CheckLockPassword("ABC"));
    SetPasswordPromptHandler({});
    ElementPasswordCache.clear();
}

} // namespace
} // namespace kastro
