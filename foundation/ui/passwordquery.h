#pragma once
// A small modal dialog that asks for a password: a prompt, a masked edit of at most
// 255 characters, OK and Cancel. Its parts carry the object names "Prompt", "Edit",
// "OK" and "Cancel".

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;

namespace kastro {

class TPasswordQueryDialog : public QDialog {
    Q_OBJECT

public:
    // Laid out in dialog units of the font's average character size, the value selected.
    TPasswordQueryDialog(const std::string& caption, const std::string& prompt, const std::string& value,
                         QWidget* parent = nullptr);
    std::string Value() const;

private:
    QLabel* prompt_;
    QLineEdit* edit_;
};

// Shows the dialog centred on the screen; true and the new value on OK.
bool PasswordQuery(const std::string& caption, const std::string& prompt, std::string& value);
// value := default, then PasswordQuery.
bool PasswordQueryDefault(const std::string& caption, const std::string& prompt, const std::string& defaultValue,
                          std::string& value);

// Makes the element lock password check ask with this dialog.
void InstallPasswordPrompt();

} // namespace kastro
