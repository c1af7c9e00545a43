#pragma once
// A label that runs an action when clicked with the left button while enabled; shown
// as a link, grey while disabled.

#include <QLabel>

#include <functional>

namespace kastro {

class TClickLabel : public QLabel {
public:
    TClickLabel(const QString& text, std::function<void()> click, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void()> click_;
};

} // namespace kastro
