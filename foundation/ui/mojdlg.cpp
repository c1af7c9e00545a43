/*
 * Builds and runs a modal question box with one centred label and three fixed buttons. The public
 * functions all go through Run, which makes a parentless form on the stack, sets the text before
 * or after translating it, centres it and returns what exec gives. A button click ends the dialog
 * through done with that button's own result, so callers get mrOK, mrNo or mrCancel.
 */
#include "foundation/ui/mojdlg.h"

#include "foundation/ui/formtranslator.h"
#include "foundation/ui/formlook.h"

#include <QLabel>
#include <QPushButton>

namespace kastro {
namespace {

constexpr const char* SectionKey = "MojDlg";

// The result is captured by value and handed to done, so it becomes the return value of exec. Left
// edges 16, 114 and 211 with width 75 put the last right edge at 286, inside the 300 wide form.
QPushButton* AddButton(TMyMsgForm* form, const char* name, const char* caption, int x, int result)
{
    auto* button = new QPushButton(caption, form);
    button->setObjectName(name);
    button->setGeometry(x, 88, 75, 25);
    QObject::connect(button, &QPushButton::clicked, form, [form, result] { form->done(result); });
    return button;
}

enum class TextOrder { TextFirst, TranslationFirst };

// Without a caption of the caller's the window is "Kastro", whatever the translation says.
int Run(const std::string& text, TextOrder order, const std::string* caption = nullptr)
{
    TMyMsgForm form;
    const QString label = QString::fromStdString(text);
    if (order == TextOrder::TextFirst)
        form.Label1->setText(label);
    if (caption)
        form.setWindowTitle(QString::fromStdString(*caption));
    TranslateForm(&form, SectionKey);
    if (order == TextOrder::TranslationFirst)
        form.Label1->setText(label);
    if (!caption)
        form.setWindowTitle("Kastro");
    CenterOnScreen(&form);
    return form.exec();
}

} // namespace

TMyMsgForm::TMyMsgForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("MyMsgForm");
    setFixedSize(300, 129);
    SetBackground(this, QColor(DialogBackground));
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 32, 285, 18);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(LabelFont("Arial", 10, true));
    BitBtn1 = AddButton(this, "BitBtn1", "&Da", 16, mrOK);
    BitBtn2 = AddButton(this, "BitBtn2", "&Ne", 114, mrNo);
    BitBtn3 = AddButton(this, "BitBtn3", "Vrati", 211, mrCancel);
}

// QDialog's own reject would end with 0, which is mrNone here. Escape also comes this way, so it
// gives the same answer as the third button.
void TMyMsgForm::reject()
{
    done(mrCancel);
}

int MojDlgShow(const std::string& text)
{
    return Run(text, TextOrder::TextFirst);
}

int MojDlgAsk(const std::string& text)
{
    return Run(text, TextOrder::TranslationFirst);
}

int MojDlgShow(const std::string& text, const std::string& caption)
{
    return Run(text, TextOrder::TextFirst, &caption);
}

} // namespace kastro
