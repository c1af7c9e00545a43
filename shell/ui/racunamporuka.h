#pragma once
// The borderless "working" notice, with a progress bar instead of its text when asked.

#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

namespace kastro {

class TRacunamPoruka : public QWidget {
    Q_OBJECT
public:
    explicit TRacunamPoruka(QWidget* parent = nullptr);

    // Shows progress on the bar: the readers' progress report (position of maximum).
    void SetProgress(int position, int maximum);
    // Bar and label follow the position; the notice paints at once.
    void ShowProgress(int apos, int amax);

    QFrame* Bevel1;
    QLabel* Label1;
    QProgressBar* ProgressBar1;
};

// Shows the notice (made once, kept for the program's life), its text or its bar at 0.
void ShowRacunamPoruka(bool progress);
void HideRacunamPoruka();
// The progress report to the kept notice; nothing when it does not exist.
void RacunamProgress(int position, int maximum);
// The kept notice, or nullptr before the first ShowRacunamPoruka.
TRacunamPoruka* RacunamPoruka();

} // namespace kastro
