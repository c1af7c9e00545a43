#pragma once
// The install launcher's window: a borderless black picture of 602 by 508 with the
// buttons "KASTRO" (start the installer), "Internet stranice" (the maker's web page)
// and "Izlaz".

#include <QWidget>

#include <functional>
#include <string>

namespace kastro::install {

// The maker's web page.
extern const char* const kMakerWebPage;

class TStartulaForm : public QWidget {
    Q_OBJECT
public:
    // `launcherFolder`: the folder of the launcher's executable, ending with "/".
    explicit TStartulaForm(std::string launcherFolder);

    // How the web page is opened; the desktop opener unless a test replaces it.
    std::function<void(const std::string& url)> OpenWebPage;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void StartInstallerClick();

    std::string folder_;
};

} // namespace kastro::install
