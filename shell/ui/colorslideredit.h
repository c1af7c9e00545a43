#pragma once
// The slider's in-place editor: only characters the value type can use, Tab or
// Enter to apply, Esc to drop the typing.

#include "shell/ui/slidervaluetext.h"

#include <QLineEdit>

namespace kastro {

class TColorSliderEdit : public QLineEdit {
    Q_OBJECT
public:
    // The parent must be a TColorSlider; anything else throws.
    explicit TColorSliderEdit(QWidget* parent);

    // Set while the typed text is to be applied when the editor is left.
    bool GripPos = false;
    QString ValidChars;
    void SetValueType(TDValueType type);

signals:
    void OnTab(bool ShiftPressed);
    // The editor was left with its text to apply.
    void Applied(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Leave();
};

} // namespace kastro
