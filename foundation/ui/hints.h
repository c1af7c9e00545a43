#pragma once
// Hint windows of our own: one that follows the mouse (TmojHint) and one that stands
// at a point for five seconds and then frees itself (TTimedHint).

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

class QLabel;
class QTimer;
class QWidget;

namespace kastro {

class TmojHint : public QObject {
    Q_OBJECT
public:
    // The hint window belongs to the parent.
    explicit TmojHint(QWidget* parent);
    ~TmojHint() override;

    QString Text() const { return Avalue; }
    // Measures the text (at most 150 pixels wide); an empty text hides the hint.
    void SetText(const QString& text);
    bool Visible() const { return Avisible; }
    void SetVisible(bool on);
    // Shows the hint window at the hint rectangle, or hides it for an empty text.
    void ShowMyHint();

    QLabel* HintWindow() const;
    QRect HintRect() const { return Rct; }

protected:
    // Places the text rectangle; here just below and right of the mouse.
    virtual void PlaceHint();

    QPointer<QLabel> AHint; // the parent may free it first
    QString Avalue;
    QPoint APos;
    bool Avisible = false;
    QRect Rct;
};

class TTimedHint : public TmojHint {
    Q_OBJECT
public:
    explicit TTimedHint(QWidget* parent);

    // Shows the text at the screen point for five seconds; the hint then frees itself.
    static TTimedHint* DoHint(QWidget* aparent, const QString& aHintText, int ax, int ay);

    QTimer* Timer() const { return ftimer; }

protected:
    void PlaceHint() override;

private:
    QTimer* ftimer;
};

} // namespace kastro
