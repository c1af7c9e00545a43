#pragma once
// The edit of gaps and insets: digits, one decimal separator (only while the program
// keeps decimals) and a leading minus; nothing may be typed in front of the minus.

#include <QLineEdit>

namespace kastro {

class TNumberFilterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumberFilterEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kastro
