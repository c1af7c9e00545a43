#pragma once
// Fades an alert in, keeps it for a while, fades it out and lets it go.

#include <QObject>

class QTimer;

namespace kastro {

class TDesktopAlertCustom;

enum TAnState { anFadeIn, anShow, anFadeOut, anHide };

class TAlertanimator : public QObject {
    Q_OBJECT
public:
    explicit TAlertanimator(TDesktopAlertCustom* form);

    // Carries out the current state: starts the timer of a fade or of the display time.
    void Execute();
    // Stops any fade and shows the alert for the whole display time again.
    void AbortAnimation();

    TAnState State() const { return Fstate; }
    int Step() const { return Fstep; }
    int DisplayDuration() const { return FDisplayDuration; }
    void SetDisplayDuration(int milliseconds) { FDisplayDuration = milliseconds; }
    bool Running() const;

    // One timer tick; the timer calls it.
    void Tick();

private:
    TDesktopAlertCustom* form_;
    QTimer* timer_;
    int Fstep = 20;
    TAnState Fstate = anFadeIn;
    int FDisplayDuration = 5000;
};

} // namespace kastro
