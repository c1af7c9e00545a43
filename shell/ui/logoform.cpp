/*
 * Builds the splash window in its constructor, which also loads the picture and starts the timer,
 * so the caller only has to show it. Each tick raises the shared counter and lengthens the strip's
 * text.
 */
#include "shell/ui/logoform.h"

#include "foundation/folders.h"
#include "foundation/paths.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace kastro {

// Never reset here, so a second splash would continue the count.
int LogoTickCounter = 0;

namespace {
constexpr int kStripHeight = 20;
}

TLogoForm::TLogoForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("LogoForm");
    setFixedSize(kWidth, kHeight);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, kWidth, kHeight);
    Image1->setScaledContents(true);

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, kHeight - kStripHeight, kWidth, kStripHeight);
    Panel1->setAutoFillBackground(true);

    Label1 = new QLabel(">>>", Panel1);
    Label1->setObjectName("Label1");
    Label1->setGeometry(4, 0, kWidth - 8, kStripHeight);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TLogoForm::Timer1Timer);

    // Subtracting the window's own centre, (280, 211), turns the screen's centre into a top-left
    // corner.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
    Timer1->start();
}

void TLogoForm::FormCreate()
{
    const std::string file = FindPathNoCase(SystemFolder, "K2Ldemo.bmp");
    Image1->setPixmap(QPixmap(QString::fromStdString(file)));
}

void TLogoForm::ShowProgres()
{
    Label1->setText(Label1->text() + ">");
    // Paints immediately, without waiting for the event loop.
    repaint();
}

void TLogoForm::Timer1Timer()
{
    ++LogoTickCounter;
    // Counting from 0, tick 51 stops the timer yet still adds its ">".
    if (LogoTickCounter > kMaxTicks)
        Timer1->stop();
    ShowProgres();
}

} // namespace kastro
