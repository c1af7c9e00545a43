/*
 * Shows progress bars while a long task keeps the event loop busy. TSingleProgress lays out and
 * updates one bar with its caption and counter; the forms hold one or two of them and pump events
 * after each step so that the window stays drawn. The constructors show the form at once, and the
 * destructor closes it, so its lifetime is that of the task.
 */
#include "costing/ui/progressforms.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QWidget>

namespace kastro {

namespace {
constexpr int kFormWidth = 350;
constexpr int kSingleHeight = 40;
constexpr int kDoubleHeight = 80;
constexpr int kMargin = 5;
constexpr int kValueRoom = 70;
constexpr int kBarHeight = 14;
constexpr int kLowerBarTop = 45;
const QColor kFormColour(0xF8, 0xF8, 0xF8);
} // namespace

TSingleProgress::TSingleProgress(QWidget* owner, const QString& aName, int top, const QString& objectName)
{
    band_ = new QWidget(owner);
    band_->setObjectName(objectName);
    // The band runs from top to the owner's lower edge. As children of the owner and the band, the
    // widgets are freed by Qt.
    band_->setGeometry(0, top, owner->width(), owner->height() - top);

    NameLabel = new QLabel(aName, band_);
    NameLabel->setObjectName("NameLabel");
    NameLabel->move(kMargin, 0);
    NameLabel->adjustSize();
    // An empty caption takes no height, and the bar moves up into its place.
    const int captionHeight = aName.isEmpty() ? 0 : NameLabel->height();

    fProgressBar = new QProgressBar(band_);
    fProgressBar->setObjectName("fProgressBar");
    fProgressBar->setTextVisible(false);
    fProgressBar->setGeometry(kMargin, captionHeight + kMargin, owner->width() - kValueRoom, kBarHeight);
    // A range of 0 to 0 makes Qt show a busy bar until a maximum is set.
    fProgressBar->setRange(0, 0);

    ValueLabel = new QLabel("0/0", band_);
    ValueLabel->setObjectName("ValueLabel");
    // At a width of 350 the bar covers 5 to 284; the counter starts at 290 and is 60 wide, ending
    // at the form's edge.
    ValueLabel->move(fProgressBar->geometry().right() + 1 + kMargin, fProgressBar->y());
    ValueLabel->resize(kValueRoom - 2 * kMargin, kBarHeight);
}

void TSingleProgress::setMax(int value)
{
    fmax = value;
    fProgressBar->setMaximum(value);
    // QProgressBar holds -1 while it has no value yet; the counter shows that as 0.
    ValueLabel->setText(QString("%1/%2").arg(fProgressBar->value() < 0 ? 0 : fProgressBar->value()).arg(fmax));
}

void TSingleProgress::DoProgress(int MaxValue, int current)
{
    fmax = MaxValue;
    fProgressBar->setMaximum(MaxValue);
    DoNormalProgress(current);
}

void TSingleProgress::DoNormalProgress(int current)
{
    fProgressBar->setValue(current);
    ValueLabel->setText(QString("%1/%2").arg(current).arg(fmax));
    // repaint draws at once, whereas update would wait for the event loop.
    fProgressBar->repaint();
    ValueLabel->repaint();
}

void TSingleProgress::DoProgressLeft(int64_t Preostalo)
{
    // Turns what is left into what is done: with a maximum of 100 and 30 left, the bar stands at
    // 70. The maximum must be set first.
    DoNormalProgress(int(fmax - Preostalo));
}

void TSingleProgress::SetNameText(const QString& text)
{
    NameLabel->setText(text);
    NameLabel->adjustSize();
}

QString TSingleProgress::GetNameText() const
{
    return NameLabel->text();
}

TSingleprogressForm::TSingleprogressForm(QWidget* aOwner, int clientHeight)
{
    // With an owner the form is a child lying over its top edge; without one it is a frameless
    // window kept on top and centred on the primary screen. It must be destroyed before its owner,
    // which would otherwise delete it too.
    fForm = std::make_unique<QWidget>(aOwner, aOwner ? Qt::Widget : Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    fForm->setAutoFillBackground(true);
    QPalette palette = fForm->palette();
    palette.setColor(QPalette::Window, kFormColour);
    fForm->setPalette(palette);
    if (aOwner) {
        fForm->setGeometry(0, 0, aOwner->width(), clientHeight);
    } else {
        fForm->resize(kFormWidth, clientHeight);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            fForm->move(screen->availableGeometry().center() - fForm->rect().center());
    }
}

TSingleprogressForm::TSingleprogressForm(QWidget* aOwner, const QString& text)
    : TSingleprogressForm(aOwner, kSingleHeight)
{
    fForm->setObjectName("TSingleprogressForm");
    CreateProgress1(text, kMargin);
    fForm->show();
    ProcessMessages();
}

TSingleprogressForm::~TSingleprogressForm()
{
    fForm->close();
}

void TSingleprogressForm::CreateProgress1(const QString& caption, int top)
{
    fProgress1 = std::make_unique<TSingleProgress>(fForm.get(), caption, top, "fProgress1");
}

void TSingleprogressForm::ProcessMessages()
{
    // Waiting input is handled here as well, so other slots can run in the middle of the caller's
    // task.
    QApplication::processEvents();
}

void TSingleprogressForm::DoProgress(int64_t Preostalo)
{
    fProgress1->DoProgressLeft(Preostalo);
    ProcessMessages();
}

void TSingleprogressForm::DoProgress(int MaxValue, int current)
{
    fProgress1->DoProgress(MaxValue, current);
    ProcessMessages();
}

void TSingleprogressForm::DoNormalProgress(int current)
{
    fProgress1->DoNormalProgress(current);
    ProcessMessages();
}

TDoubleprogressForm::TDoubleprogressForm(QWidget* aOwner, const QString& aName)
    : TSingleprogressForm(aOwner, kDoubleHeight)
{
    fForm->setObjectName("TDoubleprogressForm");
    // The second bar is the upper one. Its band reaches down behind the lower bar, which is made
    // afterwards and so lies on top.
    fProgress2 = std::make_unique<TSingleProgress>(fForm.get(), aName, kMargin, "fProgress2");
    CreateProgress1(QString(), kLowerBarTop);
    fForm->show();
    ProcessMessages();
}

TDoubleprogressForm::~TDoubleprogressForm() = default;

void TDoubleprogressForm::DoProgress2(int current)
{
    // Moves the upper bar only; the inherited calls drive the lower one.
    fProgress2->DoNormalProgress(current);
    ProcessMessages();
}

} // namespace kastro
