/*
 * A small frameless editor that pops up beside a dimension to change its value and, where shown,
 * its extra text. It comes in two modes: one shared editor, reused while open, that applies the
 * value at each edit, and separate editors that apply it on Enter. ShowFor loads and places the
 * window, eventFilter limits what can be typed, and ApplyKotaValue either changes the dimension
 * and reports it or shows the error in a balloon. The window deletes itself on closing, which also
 * happens when focus moves elsewhere in the program, so callers must not hold plain pointers for
 * long.
 */
#include "drafting/ui/kotavalueedit.h"

#include "drafting/sketch/dimensions.h"
#include "drafting/sketch/kotastyle.h"
#include "drafting/ui/kotasetupform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace kastro {
namespace {

// Sizes in pixels. The taller height makes room for the second line with the extra text.
constexpr int EditorWidth = 219;
constexpr int ValueOnlyHeight = 23;
constexpr int WithTextHeight = 44;

// The editor for a new shape's values, while it is open.
QPointer<TKoataValueEditForm> SharedKotaEditor;

// Without a widget the primary screen counts. If there is no screen at all, a fixed rectangle
// keeps the placement arithmetic working.
QRect ScreenOf(const QWidget* widget)
{
    const QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}

// Return on the main keyboard and Enter on the keypad have different key codes.
bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

// The balloon is a window of its own, so it can extend beyond the tiny editor. It starts hidden,
// and both lines send their keys through eventFilter.
TKoataValueEditForm::TKoataValueEditForm(QWidget* aOwner)
    : QWidget(aOwner, Qt::Tool | Qt::FramelessWindowHint), ButtonedEdit1(new QLineEdit(this)),
      Edit1(new QLineEdit(this)), BalloonHint1(new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint))
{
    setObjectName("KoataValueEditForm");
    setAttribute(Qt::WA_DeleteOnClose);
    ButtonedEdit1->setObjectName("ButtonedEdit1");
    Edit1->setObjectName("Edit1");
    ChangeDirectionButton = ButtonedEdit1->addAction(style()->standardIcon(QStyle::SP_BrowserReload),
                                                      QLineEdit::LeadingPosition);
    ChangeDirectionButton->setObjectName("ChangeDirectionButton");
    ChangeDirectionButton->setToolTip("Promjeni smjer");
    SetupButton = ButtonedEdit1->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                           QLineEdit::TrailingPosition);
    SetupButton->setObjectName("SetupButton");
    SetupButton->setToolTip("Postavke kote");
    BalloonHint1->setObjectName("BalloonHint1");
    BalloonHint1->setTextFormat(Qt::RichText);
    BalloonHint1->setMargin(4);
    BalloonHint1->setFrameStyle(QFrame::Box | QFrame::Plain);
    BalloonHint1->setAutoFillBackground(true);
    BalloonHint1->setBackgroundRole(QPalette::ToolTipBase);
    BalloonHint1->setForegroundRole(QPalette::ToolTipText);
    BalloonHint1->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ButtonedEdit1);
    layout->addWidget(Edit1);
    ButtonedEdit1->installEventFilter(this);
    Edit1->installEventFilter(this);

    connect(ButtonedEdit1, &QLineEdit::textEdited, this, &TKoataValueEditForm::ValueEdited);
    connect(Edit1, &QLineEdit::textEdited, this, &TKoataValueEditForm::ExtraTextEdited);
    connect(ChangeDirectionButton, &QAction::triggered, this, [this] {
        if (!fKota)
            return;
        fKota->ChangeDirrection();
        Changed();
    });
    connect(SetupButton, &QAction::triggered, this, &TKoataValueEditForm::OpenKotaSetup);
    // With this as context object the connection ends with the editor, so the lambda cannot run on
    // a deleted one.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

TKoataValueEditForm* TKoataValueEditForm::EditKota(TBaseKota* aKota, int X, int Y, std::function<void()> aOnChange,
                                                   QWidget* aOwner)
{
    // An open shared editor is reused, and aOwner matters only when a new one is made. AutoClose
    // is off because the value is applied while typing, and the first valid digit would otherwise
    // close the window.
    if (!SharedKotaEditor) {
        SharedKotaEditor = new TKoataValueEditForm(aOwner);
        SharedKotaEditor->AutoClose = false;
        SharedKotaEditor->ChangeDirectionButton->setVisible(false);
    }
    SharedKotaEditor->OnChange = std::move(aOnChange);
    SharedKotaEditor->ShowFor(aKota, X, Y);
    return SharedKotaEditor;
}

TKoataValueEditForm* TKoataValueEditForm::EditKotaValue(TBaseKota* aKota, int X, int Y,
                                                        std::function<void()> aOnChange, QWidget* aOwner)
{
    // This editor is never entered in SharedKotaEditor, so ValueEdited does not apply its value at
    // each keystroke.
    auto* editor = new TKoataValueEditForm(aOwner);
    editor->OnChange = std::move(aOnChange);
    editor->ShowFor(aKota, X, Y);
    return editor;
}

// Null when no shared editor is open.
TKoataValueEditForm* TKoataValueEditForm::SharedEditor()
{
    return SharedKotaEditor;
}

void TKoataValueEditForm::ShowFor(TBaseKota* aKota, int X, int Y)
{
    fKota = aKota;
    ClearError();
    const bool withText = aKota && (aKota->Showing & swText);
    Edit1->setVisible(withText);
    const int height = withText ? WithTextHeight : ValueOnlyHeight;
    setFixedSize(EditorWidth, height);
    // To the right of the point unless that start lies beyond the screen's width.
    const QRect screen = ScreenOf(parentWidget());
    // On a screen from 0 to 1920, X = 1900 starts the editor at 1910. X = 1915 would start it at
    // 1925, so it goes to the left of the point, at 1915 - 219 - 10 = 1686.
    const int left = X + 10 > screen.x() + screen.width() ? X - EditorWidth - 10 : X + 10;
    move(left, Y - height / 2);
    if (aKota) {
        // setText does not emit textEdited, so loading the texts is not taken for typing and
        // applies nothing.
        ButtonedEdit1->setText(QString::fromStdString(aKota->ValueAsString()));
        Edit1->setText(QString::fromStdString(aKota->DodatniText));
    }
    show();
    raise();
    activateWindow();
    // For a TMarkKota typing starts in the extra text. A null aKota fails the cast and gets the
    // value line.
    QLineEdit* focused = dynamic_cast<TMarkKota*>(aKota) ? Edit1 : ButtonedEdit1;
    focused->setFocus();
    focused->selectAll();
}

void TKoataValueEditForm::SetValue(double aValue)
{
    ButtonedEdit1->setText(QString::number(std::round(aValue * 100) / 100, 'g', 15));
}

bool TKoataValueEditForm::ApplyKotaValue()
{
    if (!fKota)
        return false;
    std::string error;
    // The qualified name is needed, since the plain one would find this method instead of the free
    // function. On failure the typed text remains for correction and OnChange is not called.
    if (!kastro::ApplyKotaValue(*fKota, ButtonedEdit1->text().toStdString(), error)) {
        Errorstring = QString::fromStdString(error);
        ShowError();
        return false;
    }
    ClearError();
    Changed();
    if (AutoClose)
        close();
    return true;
}

void TKoataValueEditForm::ValueEdited()
{
    ClearError();
    // The shared editor follows the typing at once, while any other waits for Enter. In both, an
    // old error disappears with the next edit.
    if (this == SharedKotaEditor)
        ApplyKotaValue();
}

void TKoataValueEditForm::ExtraTextEdited()
{
    if (!fKota)
        return;
    fKota->DodatniText = Edit1->text().toStdString();
    Changed();
}

void TKoataValueEditForm::ShowError()
{
    QPalette palette = ButtonedEdit1->palette();
    palette.setColor(QPalette::Base, QColor(255, 120, 120));
    ButtonedEdit1->setPalette(palette);
    // The balloon shows rich text, so the message is escaped; a "<" in it would otherwise be read
    // as markup.
    BalloonHint1->setText(QStringLiteral("<b>Error in expression:</b><br>") + Errorstring.toHtmlEscaped());
    BalloonHint1->adjustSize();
    BalloonHint1->move(ButtonedEdit1->mapToGlobal(QPoint(10, ButtonedEdit1->height())));
    BalloonHint1->show();
}

void TKoataValueEditForm::ClearError()
{
    // An empty palette drops the red background and lets the line inherit its colours again.
    ButtonedEdit1->setPalette(QPalette());
    BalloonHint1->hide();
}

void TKoataValueEditForm::OpenKotaSetup()
{
    if (!fKota)
        return;
    TKotaSetupForm setup(this);
    const QRect screen = ScreenOf(this);
    const QRect editor = frameGeometry();
    int top = editor.bottom() + 1;
    // The set-up opens below the editor, or above it if it would pass the bottom of the screen. In
    // the same way it is pulled left if it would pass the right edge.
    if (top + setup.height() > screen.bottom())
        top = editor.top() - setup.height();
    int left = editor.left();
    if (left + setup.width() > screen.right())
        left = screen.right() - setup.width() - 5;
    setup.move(left, top);
    setup.OnChange = [this] { Changed(); };
    setup.SetKota(fKota);
    // The modal set-up takes the focus, which FocusMoved would otherwise answer by closing this
    // editor, the parent of the dialog on the stack.
    fInSetup = true;
    setup.exec();
    fInSetup = false;
    // Reloads the texts and height, as the set-up may have changed them. ShowFor adds 10 to X, so
    // an editor at 300 is passed 290 and comes back to 300.
    ShowFor(fKota, editor.left() - 10, editor.center().y());
}

bool TKoataValueEditForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (IsEnter(key)) {
        // Applying may close the editor, and the callbacks may lead to its deletion. The guarded
        // pointer is therefore tested before each further use of a member.
        QPointer<TKoataValueEditForm> alive(this);
        ApplyKotaValue();
        if (alive && OnEnter)
            OnEnter();
        // Enter in the extra text line stores that text and closes the window, even where
        // AutoClose is off.
        if (alive && watched == Edit1) {
            ExtraTextEdited();
            close();
        }
        return true;
    }
    if (watched != ButtonedEdit1)
        return QWidget::eventFilter(watched, event);
    const QString text = key->text();
    // Keys without a character (arrows, Delete, Backspace, shortcuts) keep their meaning.
    if (text.isEmpty() || text.at(0) < QChar(' '))
        return false;
    const QChar c = text.at(0);
    // A comma is entered as a period, so typing 12,5 gives 12.5.
    if (c == QChar(',') || c == QChar('.')) {
        ButtonedEdit1->insert(QStringLiteral("."));
        return true;
    }
    // Only ASCII digits and the signs of an arithmetic expression pass, as in 2*(3+4). isDigit
    // alone would also accept digits of other scripts.
    const bool accepted = text.size() == 1 && ((c.isDigit() && c.unicode() < 128) || QStringLiteral("()*+-/").contains(c));
    return !accepted;
}

void TKoataValueEditForm::FocusMoved(QWidget* now)
{
    // now is null when the whole application loses the focus, and the editor then stays open.
    if (fInSetup || !now || !isVisible())
        return;
    if (now != this && !isAncestorOf(now))
        close();
}

void TKoataValueEditForm::closeEvent(QCloseEvent* event)
{
    // Cleared at once, because deletion after closing is deferred and EditKota could otherwise
    // pick up an editor about to vanish.
    if (SharedKotaEditor == this)
        SharedKotaEditor = nullptr;
    BalloonHint1->hide();
    QWidget::closeEvent(event);
}

void TKoataValueEditForm::Changed()
{
    if (OnChange)
        OnChange();
}

} // namespace kastro
