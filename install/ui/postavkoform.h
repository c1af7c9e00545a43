#pragma once
// The installer's window: welcome, terms of use, destination, components, advanced
// settings and ready pages, then the progress page of the run. One page at a time,
// centred in a client area of one page (601 by 393).

#include "install/installer.h"
#include "install/ui/installwidgets.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTextEdit;

namespace kastro::install {

class TPostavkoForm : public QWidget {
    Q_OBJECT
public:
    explicit TPostavkoForm(const std::string& sourceFolder);
    ~TPostavkoForm() override;

    // Start-up for a language; false after a fatal message (the program then ends).
    bool Initialize(const std::string& languageName);
    void ShowPage(int index);
    int CurrentPage() const;
    // "Start!": the run on the progress page; false after a fatal message.
    bool StartRun();
    // "Promijeni Mapu" with the chosen folder.
    void ChangeDestination(const std::string& folder);

    TInstaller& Installer() { return *installer_; }

private:
    QWidget* MakePage(const char* name, int picture);
    void BuildPages();
    void FillFromInstaller();
    void ShowSpace();
    void UpdateButtons();

    TProgressPage* progress_;
    std::unique_ptr<TInstaller> installer_;
    std::vector<QPixmap> pictures_;
    QStackedWidget* pages_;
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* cancel_;
    QPushButton* start_;
    QLabel* productLine_;
    QLabel* typeLabel_;
    QLabel* languageLabel_;
    QTextEdit* eula_;
    QLabel* destination_;
    QListWidget* sets_;
    QLabel* required_;
    QLabel* drive_;
    QLabel* free_;
    QCheckBox* backup_;
    QRadioButton* keepNewer_;
    QRadioButton* overwriteAll_;
    QCheckBox* register_;
    QCheckBox* menu_;
    QCheckBox* desktop_;
};

} // namespace kastro::install
