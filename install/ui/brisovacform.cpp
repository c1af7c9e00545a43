/*
 * Shows the uninstaller's two pages and drives TUninstaller from them. The constructor builds the
 * pages, Initialize must then load the configuration and fill in the product line, and the
 * "Nastavi" button runs StartRemoval. The progress page is also the view that the uninstaller
 * reports to, so the removal updates the window directly as it works.
 */
#include "install/ui/brisovacform.h"

#include "foundation/useralerts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>

#include <string_view>

namespace kastro::install {

TBrisovacForm::TBrisovacForm(const std::string& applicationFolder) : QWidget(nullptr)
{
    setObjectName("BrisovacForm");
    setWindowTitle("Brisovac");
    setFixedSize(601, 393);
    pages_ = new QStackedWidget(this);
    pages_->setGeometry(0, 0, 601, 393);
    // The page must exist before the uninstaller, which takes it as its view. On destruction the
    // uninstaller member goes first, before QWidget deletes its child widgets.
    progress_ = new TProgressPage(this, "Denstalacija se izvršava...");
    uninstaller_ = std::make_unique<TUninstaller>(applicationFolder, *progress_);

    welcome_ = new QWidget;
    welcome_->setObjectName("WelcomePage");
    const int x = 40;
    PlaceLabel(welcome_, "WelcomeTitle", "Deinstalacija!", x, 20, true);
    // Left empty here; Initialize fills it once the configuration has been read.
    PlaceWrappedLabel(welcome_, "ProductLine", x, 80, 550);
    QLabel* name = PlaceLabel(welcome_, "UninstallerName", "Brisovac", x, 120, true);
    name->setStyleSheet("background: red; color: white; padding: 4px;");
    name->adjustSize();
    PlaceLabel(welcome_, "WillRemove", "Ovaj program će ukloniti ", x, 180);
    backup_ = new QCheckBox("Napravi zaštitnu kopiju postojećih podataka", welcome_);
    backup_->setObjectName("BackupBox");
    backup_->setChecked(true);
    backup_->move(x, 220);
    auto* go = new QPushButton("Nastavi", welcome_);
    go->setObjectName("NextButton");
    go->setGeometry(420, 355, 80, 26);
    auto* cancel = new QPushButton("Odustani", welcome_);
    cancel->setObjectName("CancelButton");
    cancel->setGeometry(510, 355, 80, 26);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(go, &QPushButton::clicked, this, [this] {
        // After a fatal end the whole application stops with exit code 1, since the window has
        // nothing more to offer.
        if (!StartRemoval())
            QApplication::exit(1);
    });
    connect(progress_->ExitButton, &QPushButton::clicked, this, &QWidget::close);
    pages_->addWidget(welcome_);
    pages_->addWidget(progress_);
}

TBrisovacForm::~TBrisovacForm() = default;

bool TBrisovacForm::Initialize()
{
    move(screen()->availableGeometry().center() - rect().center());
    try {
        uninstaller_->Start();
    } catch (const TInstallFatal& fatal) {
        ShowMessage(fatal.what());
        ShowMessage(TUninstaller::kFatalEnd);
        return false;
    }
    const TInstallConfig& cfg = uninstaller_->Config;
    // Found by object name, so the text must match the one given to PlaceWrappedLabel in the
    // constructor.
    auto* product = welcome_->findChild<QLabel*>("ProductLine");
    SetWrappedText(product, QString::fromStdString(cfg.Value("name") + "   verzija: " + cfg.Value("version") +
                                                   "   datum: " + cfg.Value("created")));
    return true;
}

bool TBrisovacForm::StartRemoval()
{
    pages_->setCurrentWidget(progress_);
    // Step and Progress process events during the run, so an enabled button could close the window
    // in the middle of the removal. It is enabled again only on success.
    progress_->ExitButton->setEnabled(false);
    try {
        uninstaller_->Run(backup_->isChecked());
    } catch (const TInstallFatal& fatal) {
        // Every fatal case ends with the fatal end's message, after its own if it has one.
        ShowMessage(fatal.what());
        // what() returns a char pointer; the string_view makes this compare the text and not the
        // addresses.
        if (fatal.what() != std::string_view(TUninstaller::kFatalEnd))
            ShowMessage(TUninstaller::kFatalEnd);
        return false;
    }
    // Leftovers are not a failure: the page names the folder to delete by hand, and the run still
    // ends as finished.
    if (uninstaller_->SomethingLeft) {
        progress_->Notice->show();
        SetWrappedText(progress_->NoticeFolder, QString::fromStdString(uninstaller_->ApplicationFolder));
        progress_->NoticeFolder->show();
    }
    progress_->Title->setText("Deinstalacija je gotova!");
    progress_->Title->adjustSize();
    progress_->ExitButton->setEnabled(true);
    if (uninstaller_->CloseWhenDone)
        close();
    return true;
}

} // namespace kastro::install
