/*
 * Drives an alert's opacity with one timer whose meaning depends on the current state: a fast tick
 * while fading, a single long wait while showing. Execute starts the timer for the state, and Tick
 * does the work and moves on to the next state, until the faded-out alert is told to release
 * itself. The alert owns the animator as its child object.
 */
#include "shell/ui/alertanimator.h"

#include "shell/ui/desktopalertcustom.h"

#include <QTimer>

namespace kastro {

TAlertanimator::TAlertanimator(TDesktopAlertCustom* form)
    : QObject(form)
    , form_(form)
    , timer_(new QTimer(this))
{
    timer_->setInterval(1);
    connect(timer_, &QTimer::timeout, this, &TAlertanimator::Tick);
}

bool TAlertanimator::Running() const
{
    return timer_->isActive();
}

void TAlertanimator::Execute()
{
    switch (Fstate) {
    case anFadeIn:
    case anFadeOut:
        // Set again at each fade, because the show state leaves the long display time in the
        // timer.
        timer_->setInterval(1);
        timer_->start();
        break;
    case anShow:
        timer_->setInterval(FDisplayDuration);
        timer_->start();
        break;
    case anHide:
        break;
    }
}

void TAlertanimator::AbortAnimation()
{
    timer_->stop();
    Fstate = anShow;
    Execute();
}

void TAlertanimator::Tick()
{
    switch (Fstate) {
    case anFadeIn:
        // From 0 in steps of 20, the twelfth tick reaches 240 and the alert jumps to fully opaque.
        form_->SetAlphaBlendValue(form_->AlphaBlendValue() + Fstep);
        if (form_->AlphaBlendValue() >= 240) {
            timer_->stop();
            form_->SetAlphaBlendValue(255);
            Fstate = anShow;
            Execute();
        }
        break;
    case anShow:
        // Stopped at its first tick, so the display time runs once.
        timer_->stop();
        Fstate = anFadeOut;
        Execute();
        break;
    case anFadeOut:
        // From 255 the twelfth tick gives 15, which is under the limit, and the value becomes 0.
        form_->SetAlphaBlendValue(form_->AlphaBlendValue() - Fstep);
        if (form_->AlphaBlendValue() <= 20) {
            timer_->stop();
            form_->SetAlphaBlendValue(0);
            Fstate = anHide;
            // Posted, so that the alert goes once the tick has returned.
            QMetaObject::invokeMethod(form_, &TDesktopAlertCustom::Release, Qt::QueuedConnection);
        }
        break;
    case anHide:
        timer_->stop();
        break;
    }
}

} // namespace kastro
