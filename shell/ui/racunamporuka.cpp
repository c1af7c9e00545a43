/*
 * Keeps one small frameless window that tells the user the program is busy, and drives it through
 * free functions. ShowRacunamPoruka makes it on first use and picks text or bar, RacunamProgress
 * then moves the bar, and HideRacunamPoruka only hides it, so the next show reuses the same
 * widgets. Painting is pushed through by hand, because a caller busy with long work does not
 * return to the event loop.
 */
#include "shell/ui/racunamporuka.h"

#include "foundation/ui/formtranslator.h"
#include "foundation/ui/formlook.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <algorithm>

namespace kastro {
namespace {

// The QPointer turns null if the widget is deleted elsewhere, so the null tests of the callers
// hold and the next show makes a new notice.
QPointer<TRacunamPoruka>& Kept()
{
    static QPointer<TRacunamPoruka> notice;
    return notice;
}

} // namespace

TRacunamPoruka::TRacunamPoruka(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("RacunamPoruka");
    setFixedSize(274 + 2, 32 + 2); // the client area inside a one-pixel border
    SetBackground(this, QColor(DialogBackground));
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Raised);
    Bevel1->setGeometry(rect());
    Label1 = new QLabel("radim ...", this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8 + 1, 4 + 1, 260, 21);
    Label1->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(1, 8 + 1, 274, 16);
    ProgressBar1->setTextVisible(false);
    TranslateForm(this, "RAMSG");
}

void TRacunamPoruka::SetProgress(int position, int maximum)
{
    // The range goes first: QProgressBar ignores a value outside the range in force, so without
    // the clamp 12 of 10 would leave the bar where it was instead of full.
    ProgressBar1->setMaximum(maximum);
    ProgressBar1->setValue(std::clamp(position, ProgressBar1->minimum(), maximum)); // the last item may pass the maximum
    ProgressBar1->repaint();
}

void TRacunamPoruka::ShowProgress(int apos, int amax)
{
    SetProgress(apos, amax);
    Label1->setText(QString::number(apos) + "/" + QString::number(amax));
    repaint();
    QApplication::processEvents();
}

void ShowRacunamPoruka(bool progress)
{
    auto& notice = Kept();
    if (!notice)
        notice = new TRacunamPoruka;
    notice->Label1->setVisible(!progress);
    notice->Bevel1->setVisible(!progress);
    notice->ProgressBar1->setVisible(progress);
    if (progress)
        notice->ProgressBar1->setGeometry(notice->rect());
    // Clears the position left by the previous use; the old maximum stays until the next
    // SetProgress.
    notice->ProgressBar1->setValue(0);
    if (!notice->isVisible()) {
        CenterOnScreen(notice);
        notice->show();
    }
    QApplication::processEvents();
}

void HideRacunamPoruka()
{
    if (Kept())
        Kept()->hide();
}

void RacunamProgress(int position, int maximum)
{
    if (Kept())
        Kept()->SetProgress(position, maximum);
}

TRacunamPoruka* RacunamPoruka()
{
    return Kept();
}

} // namespace kastro
