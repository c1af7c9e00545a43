#pragma once
// The uninstaller's window: the welcome page with the backup box, then the progress
// page of the removal.

#include "install/uninstaller.h"
#include "install/ui/installwidgets.h"

#include <QWidget>

class QCheckBox;
class QStackedWidget;

namespace kastro::install {

class TBrisovacForm : public QWidget {
    Q_OBJECT
public:
    explicit TBrisovacForm(const std::string& applicationFolder);
    ~TBrisovacForm() override;

    // Reads the configuration and checks the folder; false after the fatal messages.
    bool Initialize();
    // "Nastavi": the removal; false after the fatal messages.
    bool StartRemoval();

    TUninstaller& Uninstaller() { return *uninstaller_; }

private:
    TProgressPage* progress_;
    std::unique_ptr<TUninstaller> uninstaller_;
    QStackedWidget* pages_;
    QWidget* welcome_;
    QCheckBox* backup_;
};

} // namespace kastro::install
