#pragma once
// A colour box: a button painted in its colour that opens the colour chooser.

#include <QPushButton>

namespace kastro {

class TColorButton : public QPushButton {
    Q_OBJECT

public:
    explicit TColorButton(QWidget* parent = nullptr);

    QColor Color() const { return color_; }
    // Shows the colour; emits ColorChanged only when the user picks one or `notify` is set.
    void SetColor(const QColor& color, bool notify = false);

signals:
    void ColorChanged(const QColor& color);

private:
    void Choose();

    QColor color_;
};

} // namespace kastro
