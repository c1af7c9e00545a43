#pragma once
// The splash window: the program's picture with a progress strip that grows while
// the program starts.

#include <QWidget>

class QLabel;
class QTimer;

namespace kastro {

class TLogoForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 562, kHeight = 423;
    // Ticks beyond this leave the timer off.
    static constexpr int kMaxTicks = 50;

    explicit TLogoForm(QWidget* parent = nullptr);

    // Loads System/K2Ldemo.bmp into the picture.
    void FormCreate();
    // One more ">" on the progress label, painted at once.
    void ShowProgres();
    void Timer1Timer();

    QLabel* Image1;
    QWidget* Panel1;
    QLabel* Label1;
    QTimer* Timer1;
};

// Ticks of the splash timer since the program started.
extern int LogoTickCounter;

} // namespace kastro
