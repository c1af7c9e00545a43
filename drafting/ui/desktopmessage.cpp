/*
 * Builds a fixed-size modal input box in code, with one row per prompt, and hands the entered
 * texts back to callers that know nothing of windows. The constructor lays out the rows from font
 * measurements, so the pixel arithmetic depends on its order. While the box is open, a key filter
 * guards numeric fields, and OK runs Confirm, which asks the validator about each field and lets
 * ShowError open or close the red line below it. InstallDesktopInput ties this to the program's
 * input handler and writes the texts back only after acceptance.
 */
#include "drafting/ui/desktopmessage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <stdexcept>

namespace kastro {

namespace {

constexpr int kOkTag = 1000, kCancelTag = 1001;

// Scales a by b / c, with the product taken in 64 bits so that it cannot overflow before the
// division. The result is cut toward zero, as in MulDiv(50, 7, 4) = 350 / 4 = 87, and a zero
// divisor gives 0.
int MulDiv(int a, int b, int c)
{
    return c ? int((long long)(a) * b / c) : 0;
}

} // namespace

TDesktopMessage::TDesktopMessage(const QString& caption, const std::vector<std::string>& prompts,
                                 const std::vector<std::string>& values, bool numeric, QWidget* owner)
    : QDialog(owner ? owner : QApplication::activeWindow()), fNumeric(numeric)
{
    // Both checks come before any layout, because the loop below reads values[i] for every prompt
    // and the buttons are placed from Fields.back(). Surplus values are allowed and ignored.
    if (values.size() < prompts.size())
        throw std::invalid_argument("Length of value array must be >= length of prompt array");
    if (prompts.empty())
        throw std::invalid_argument("Prompt array must not be empty");
    setObjectName("DesktopMessage");
    setWindowTitle(caption);

    lbCap = new QLabel(caption, this);
    lbCap->setObjectName("lbCap");
    QFont bold = lbCap->font();
    bold.setBold(true);
    lbCap->setFont(bold);
    lbCap->move(10, 10);
    lbCap->adjustSize();

    // The average character width and the text height.
    const QFontMetrics fm(font());
    // The string holds 52 letters, so dividing its width by 52 gives the mean letter width in
    // whole pixels.
    const int cx = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
    const int cy = fm.height();
    std::vector<QString> shown;
    int widest = 0;
    for (const std::string& p : prompts) {
        QString text = QString::fromStdString(p);
        // A leading control character is a marker, not text: it is cut off here, before measuring,
        // and turns on password echo further down. A prompt of a single character is shown as it
        // is.
        if (text.size() >= 2 && text[0].unicode() < 32)
            text = text.mid(1);
        shown.push_back(text);
        widest = std::max(widest, fm.horizontalAdvance(text));
    }
    const int P = widest + cx;
    // The width grows with the font and never cuts the caption. With cx = 6 and a widest prompt of
    // 94, P is 100 and the width is 340 * 6 / 4 = 510, unless the caption plus 20 is wider.
    const int clientWidth = std::max(MulDiv(P + 240, cx, 4), lbCap->width() + 20);
    const int M = MulDiv(8, cx, 4);
    int y = 40;
    for (size_t i = 0; i < prompts.size(); ++i) {
        auto* label = new QLabel(shown[i], this);
        label->setObjectName(QString("Prompt%1").arg(i));
        label->setWordWrap(true);
        label->setMaximumWidth(P);
        label->adjustSize();
        auto* field = new QLineEdit(QString::fromStdString(values[i]), this);
        field->setObjectName(QString("Edit%1").arg(i));
        field->setMaxLength(255);
        if (prompts[i].size() >= 2 && static_cast<unsigned char>(prompts[i][0]) < 32)
            field->setEchoMode(QLineEdit::Password);
        const int fh = field->sizeHint().height();
        // y is the vertical centre of the row, so prompt and field are each shifted up by half
        // their own height and stay aligned when the heights differ.
        label->move(M, y - label->height() / 2);
        field->setGeometry(M + P, y - fh / 2, clientWidth - (M + P) - M, fh);
        field->selectAll();
        label->setBuddy(field);
        if (numeric)
            field->installEventFilter(this);
        auto* error = new QLabel(this);
        error->setObjectName(QString("Errlab%1").arg(i));
        error->setStyleSheet("color: red;");
        // The line sits directly under its field, where the next row starts only 5 pixels further
        // down. It therefore stays hidden until ShowError makes room for it.
        error->setGeometry(field->x(), field->geometry().bottom() + 1, field->width(), cy);
        error->hide();
        Fields.push_back(field);
        Errlab.push_back(error);
        y += fh + 5;
    }
    const int bw = MulDiv(50, cx, 4), bh = MulDiv(14, cy, 8);
    const int by = Fields.back()->geometry().bottom() + 15;
    OkButton = new QPushButton(this);
    OkButton->setObjectName("OkButton");
    OkButton->setProperty("Tag", kOkTag);
    OkButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    OkButton->setDefault(true);
    // The buttons are placed from the right edge: Cancel ends one margin M before it, and OK ends
    // one margin before Cancel.
    OkButton->setGeometry(clientWidth - 2 * bw - 2 * M, by, bw, bh);
    CancelButton = new QPushButton(this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setProperty("Tag", kCancelTag);
    CancelButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    CancelButton->setGeometry(clientWidth - M - bw, by, bw, bh);
    connect(OkButton, &QPushButton::clicked, this, &TDesktopMessage::Confirm);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(clientWidth, CancelButton->geometry().bottom() + 13);
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

std::vector<std::string> TDesktopMessage::Values() const
{
    std::vector<std::string> texts;
    for (const QLineEdit* field : Fields)
        texts.push_back(field->text().toStdString());
    return texts;
}

// Watches the fields of a numeric box. Returning true swallows the key, while false passes it on
// to the field.
bool TDesktopMessage::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    // Editing and navigation keys are recognised by code and let through first, since the
    // character test below would swallow them.
    if (k == Qt::Key_Backspace || k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Return ||
        k == Qt::Key_Enter || k == Qt::Key_Escape || k == Qt::Key_Left || k == Qt::Key_Right ||
        k == Qt::Key_Delete || k == Qt::Key_Home || k == Qt::Key_End)
        return false;
    const QString text = key->text();
    if (text.size() != 1)
        return true;
    const QChar c = text[0];
    if (c.isDigit() || c == '-')
        return false;
    // The typed character is replaced, not passed on: typing 1,5 leaves 1.5 in the field, and a
    // further comma or period is dropped.
    if (c == ',' || c == '.') {
        // Both become the program's decimal separator, once per field.
        if (!field->text().contains('.'))
            field->insert(".");
        return true;
    }
    return true;
}

void TDesktopMessage::ShowError(int index, const QString& text)
{
    QLabel* label = Errlab[size_t(index)];
    const bool show = !text.isEmpty();
    label->setText(text);
    // If the line is already in the wanted state, only its text changes. Moving the controls again
    // would make the box grow with each failed OK.
    if (show == label->isVisible())
        return;
    // The box and every control below the field grow or shrink by the label's height.
    const int delta = show ? label->height() : -label->height();
    const int below = label->geometry().top();
    label->setVisible(show);
    // Hidden children are found as well, so the unused error lines of later rows move along with
    // their fields. The line itself must stay where it is.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child != label && child->y() >= below)
            child->move(child->x(), child->y() + delta);
    setFixedSize(width(), height() + delta);
}

void TDesktopMessage::Confirm()
{
    if (!OnValidateInput) {
        accept();
        return;
    }
    // The loop does not stop at the first invalid field, so one press of OK brings all error lines
    // up to date, including those of fields that have become valid.
    bool allValid = true;
    for (size_t i = 0; i < Fields.size(); ++i) {
        std::string error;
        const bool valid = OnValidateInput(int(i), Fields[i]->text().toStdString(), error);
        ShowError(int(i), valid ? QString() : QString::fromStdString(error));
        allValid = allValid && valid;
    }
    update();
    if (allValid)
        accept();
}

void InstallDesktopInput()
{
    // Cancelling returns false and leaves the caller's values untouched. On OK the copy fits,
    // because there is one text per prompt and the constructor has refused a shorter value array.
    SetDesktopInputHandler([](const std::string& caption, const std::vector<std::string>& prompts,
                              std::vector<std::string>& values, bool numeric, const TValidateInput& validator) {
        TDesktopMessage box(QString::fromStdString(caption), prompts, values, numeric);
        box.OnValidateInput = validator;
        if (box.exec() != QDialog::Accepted)
            return false;
        const std::vector<std::string> texts = box.Values();
        std::copy(texts.begin(), texts.end(), values.begin());
        return true;
    });
}

} // namespace kastro
