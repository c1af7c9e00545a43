/*
 * Asks for a password in a modal dialog whose sizes follow the font. PasswordQuery builds the
 * dialog, centres it, runs it and copies the edit's text out only after OK. PasswordQueryDefault
 * does the same from a starting value, and InstallPasswordPrompt registers PasswordQuery as the
 * prompt handler.
 */
#include "foundation/ui/passwordquery.h"

#include "foundation/elementpassword.h"
#include "foundation/ui/drawinghelpers.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace kastro {

namespace {
// The desktop's own captions of the two buttons.
QString StandardCaption(QDialogButtonBox::StandardButton which)
{
    // A throwaway button box supplies the caption; the text is copied out before the box and its
    // button are destroyed.
    QDialogButtonBox box(which);
    return box.button(which)->text();
}
} // namespace

TPasswordQueryDialog::TPasswordQueryDialog(const std::string& caption, const std::string& prompt,
                                           const std::string& value, QWidget* parent)
    : QDialog(parent)
    , prompt_(new QLabel(QString::fromStdString(prompt), this))
    , edit_(new QLineEdit(QString::fromStdString(value), this))
{
    setWindowTitle(QString::fromStdString(caption));
    // Horizontal sizes are n * c / 4 and vertical ones n * h / 8. Multiplying first keeps the
    // fraction: with c = 7, 164 * 7 / 4 is 287, while 7 / 4 alone would round down to 1.
    const QSize unit = GetAverageCharSize(font());
    const int c = unit.width(), h = unit.height();

    prompt_->setObjectName("Prompt");
    prompt_->setWordWrap(true);
    prompt_->move(8 * c / 4, 8 * h / 8);
    prompt_->setFixedWidth(164 * c / 4);
    // With the width fixed, this fits the height to the wrapped prompt. It must come before the
    // edit is placed, as everything below hangs from the prompt's bottom edge.
    prompt_->adjustSize();

    edit_->setObjectName("Edit");
    edit_->setEchoMode(QLineEdit::Password);
    edit_->setMaxLength(255);
    // QRect::bottom is the last row inside the rectangle, so + 1 gives the first free row; the 5
    // is a gap in pixels.
    edit_->setGeometry(prompt_->x(), prompt_->geometry().bottom() + 1 + 5, 164 * c / 4, edit_->sizeHint().height());
    edit_->selectAll();

    const int buttonTop = edit_->geometry().bottom() + 1 + 15;
    auto* ok = new QPushButton(StandardCaption(QDialogButtonBox::Ok), this);
    ok->setObjectName("OK");
    ok->setDefault(true);
    ok->setGeometry(38 * c / 4, buttonTop, 50 * c / 4, 14 * h / 8);
    auto* cancel = new QPushButton(StandardCaption(QDialogButtonBox::Cancel), this);
    cancel->setObjectName("Cancel");
    cancel->setGeometry(92 * c / 4, buttonTop, 50 * c / 4, 14 * h / 8);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The width is 8 + 164 + 8 units. The buttons span 38 to 142, which leaves 38 units on either
    // side.
    setFixedSize(180 * c / 4, cancel->geometry().bottom() + 1 + 13);
    edit_->setFocus();
}

std::string TPasswordQueryDialog::Value() const
{
    return edit_->text().toStdString();
}

bool PasswordQuery(const std::string& caption, const std::string& prompt, std::string& value)
{
    TPasswordQueryDialog dialog(caption, prompt, value);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    // On Cancel the caller's value stays as it was.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.Value();
    return true;
}

bool PasswordQueryDefault(const std::string& caption, const std::string& prompt, const std::string& defaultValue,
                          std::string& value)
{
    // The caller's value is overwritten before the dialog opens, so after Cancel it holds the
    // default.
    value = defaultValue;
    return PasswordQuery(caption, prompt, value);
}

void InstallPasswordPrompt()
{
    SetPasswordPromptHandler(PasswordQuery);
}

} // namespace kastro
