#pragma once
// A short-lived notice with an icon, a header and a text that fades in at a corner
// of the screen or of a window, stays a few seconds and frees itself; alerts at the
// same corner stack along the screen edge.

#include "shell/ui/desktopalertcustom.h"
#include "shell/ui/desktopalertsettings.h"

#include <QList>
#include <QPointer>

class QLabel;
class QPixmap;

namespace kastro {

class TAlertanimator;
class TDesktopAlert;

// Alerts in stacking order; those at a screen corner are laid out edge to edge.
class TDesktopAlertStack : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    TDesktopAlertPosition Position() const { return position_; }
    void SetPosition(TDesktopAlertPosition position) { position_ = position; }

    void Add(TDesktopAlert* form);
    // Only alerts of the stack are taken out; the later ones close up.
    void Remove(TDesktopAlert* form);
    TDesktopAlert* GetItems(int Index) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    void Arrange();

private:
    QList<QPointer<TDesktopAlert>> FItems;
    TDesktopAlertPosition position_ = dapBottomRight;
};

// The program-wide stack, made on first use.
TDesktopAlertStack& ProgramAlertStack();

class TDesktopAlert : public TDesktopAlertCustom {
    Q_OBJECT
public:
    // Without a stack of its own the alert joins the program-wide one.
    explicit TDesktopAlert(QWidget* owner = nullptr, TDesktopAlertStack* stacker = nullptr);
    ~TDesktopAlert() override;

    QString HeaderText() const;
    void SetHeaderText(const QString& text);
    QString MessageText() const;
    void SetMessageText(const QString& text);
    void SetImage(const QPixmap& picture);
    TDesktopAlertColors& Colors() { return *FColors; }
    void SetColors(const TDesktopAlertColors& colors);
    TDesktopAlertLocation& Location() { return *FLocation; }
    TAlertanimator& Alertanimator() { return *animator_; }
    TDesktopAlertStack& Stack() const;

    // Places the alert, shows it, starts the fade and adds it to its stack.
    void Execute();

    QLabel* imIcon;
    QLabel* lblHeader;
    QLabel* lblText;

protected:
    void BodyHovered() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LocationChanged();
    QRect PlaceIn(QRect reference, const QSize& size) const;

    QPointer<TDesktopAlertStack> FStacker;
    TDesktopAlertLocation* FLocation;
    TDesktopAlertColors* FColors;
    TAlertanimator* animator_;
};

} // namespace kastro
