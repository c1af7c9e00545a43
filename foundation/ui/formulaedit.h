#pragma once
// The numeric edit field of positions, angles and sizes: it takes digits and
// arithmetic and replaces a complete expression by its value (typing 12+3 leaves 15).

#include <QLineEdit>

namespace kastro {

class TFormulaEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TFormulaEdit(QWidget* parent = nullptr);

    // The last check found no value.
    bool ParseError() const { return fParseError; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Check();

    bool fInternalSetText = false;
    bool fParseError = false;
};

} // namespace kastro
