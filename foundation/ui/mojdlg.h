#pragma once
// The program's three-button question: "&Da", "&Ne" and "Vrati".

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace kastro {

// Modal results of the program's dialogs.
enum ModalResult : int { mrNone = 0, mrOK = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

class TMyMsgForm : public QDialog {
    Q_OBJECT
public:
    explicit TMyMsgForm(QWidget* parent = nullptr);

    void reject() override; // closing the window answers "Vrati"

    QLabel* Label1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
};

// Shows the text, then translates the window: a translated label replaces the text.
int MojDlgShow(const std::string& text);
// Translates the window, then shows the text: the given text always shows.
int MojDlgAsk(const std::string& text);
// The text under a caption of the caller's ("Kastro Plotnik"), both set before
// translation.
int MojDlgShow(const std::string& text, const std::string& caption);

} // namespace kastro
