#pragma once
// Labels that look and act like links: a web address, or a new mail message.

#include <QColor>
#include <QLabel>

namespace kastro {

enum ShowL { shNormal, shMaximized };

// The link colours and hover behaviour both labels share.
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLinkLabel(QWidget* parent = nullptr);

    QColor ActiveColor() const { return BojaA; }
    // Shown only while the mouse is over the label.
    void SetActiveColor(const QColor& color) { BojaA = color; }
    QColor NormalColor() const { return BojaN; }
    void SetNormalColor(const QColor& color);
    // Kept for callers; the desktop decides how the opened window looks.
    ShowL WindowState() const { return Show1; }
    void SetWindowState(ShowL state) { Show1 = state; }

signals:
    // The label's own click, before the link opens.
    void clicked();

protected:
    // The link to open.
    virtual QString Link() = 0;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowColor(const QColor& color);

    QColor BojaA = Qt::blue;
    QColor BojaN = Qt::blue;
    ShowL Show1 = shNormal;
};

class TWebLabel : public TLinkLabel {
    Q_OBJECT
public:
    explicit TWebLabel(QWidget* parent = nullptr);
    QString Address = "http://";

protected:
    QString Link() override { return Address; }
};

class TMailLabel : public TLinkLabel {
    Q_OBJECT
public:
    explicit TMailLabel(QWidget* parent = nullptr);
    QString Address = "@";
    QString Subject;
    // The link last opened.
    QString e_mail;

protected:
    QString Link() override;
};

} // namespace kastro
