#pragma once
// The small modal input box through which tools and windows ask for one text, one
// number or several numbers: a caption, one field per prompt with a red error line
// under it, and image-only OK and Cancel buttons.

#include "foundation/userinput.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kastro {

class TDesktopMessage : public QDialog {
    Q_OBJECT
public:
    // Fewer values than prompts or no prompt throw std::invalid_argument.
    TDesktopMessage(const QString& caption, const std::vector<std::string>& prompts,
                    const std::vector<std::string>& values, bool numeric, QWidget* owner = nullptr);

    TValidateInput OnValidateInput;
    // The fields' texts in control order.
    std::vector<std::string> Values() const;

    QLabel* lbCap;
    std::vector<QLineEdit*> Fields;
    std::vector<QLabel*> Errlab;
    QPushButton* OkButton;
    QPushButton* CancelButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // OK: every field valid closes the box; each error line shows or hides, the box
    // growing or shrinking by its height.
    void Confirm();
    void ShowError(int index, const QString& text);
    bool fNumeric;
};

// Shows the box for the questions of code without windows; installed at start-up.
void InstallDesktopInput();

} // namespace kastro
