#pragma once
// Colour and transparency of the collision boxes: embedded in the collision editor's
// drop-down, or opened by the element editor as a pop-up that closes and frees itself
// when it loses the focus. A change from the user is reported through FonChange;
// values set from code are only shown.

#include <QColor>
#include <QWidget>

#include <functional>

class QPushButton;
class QSlider;
class QToolButton;

namespace kastro {

class TCollisionSetupForm : public QWidget {
public:
    explicit TCollisionSetupForm(QWidget* parent = nullptr);

    void SetBoja(const QColor& colour);
    void SetProzirnost(float value);
    QColor Boja() const { return fColor; }
    float Prozirnost() const { return fProzirnost; }
    // A colour from the colour window: reported only when it differs.
    void ChooseColour();
    // Shows the window as a pop-up with its left edge at the point's x and its
    // bottom edge at its y, reporting changes to aonChange.
    void PopUp(const QPoint& aMousePos, std::function<void()> aonChange);
    // Takes the texts of the current language.
    void DoTranslate();

    std::function<void()> FonChange;
    // Asks for a colour, starting from the given one; the colour window by default.
    std::function<QColor(const QColor& start)> PickColour;

    QPushButton* Boja_ = nullptr;       // the colour swatch
    QToolButton* ColourButton = nullptr; // "..."
    QSlider* ProzirnostSlider = nullptr; // 20 to 100 hundredths

protected:
    bool event(QEvent* e) override;

private:
    void ShowSwatch();

    QColor fColor = Qt::red;
    float fProzirnost = 0.5f;
    bool showing_ = false;
    bool picking_ = false; // the colour window is open
};

} // namespace kastro
