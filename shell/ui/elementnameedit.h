#pragma once
// The edit of an element's name: a typed key is taken only when it is a letter, a
// digit, a blank, "." or "_" (or backspace), so that names stay usable in formulas
// and file names. Keys that type nothing (moving, Enter, shortcuts) are left alone.

#include <QLineEdit>

namespace kastro {

class TElementNameEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TElementNameEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kastro
