#pragma once
// What the installer and the uninstaller show while they work. The windows implement
// it; tests record it. A fatal case ends the run by throwing TInstallFatal with the
// message the user sees before the program ends.

#include <stdexcept>
#include <string>

namespace kastro::install {

class TInstallView {
public:
    virtual ~TInstallView() = default;
    virtual void Message(const std::string& text) {}
    // Yes (true) or No.
    virtual bool Question(const std::string& text) { return true; }
    virtual void Step(const std::string& text) {}
    virtual void FileLines(const std::string& first, const std::string& second) {}
    virtual void Progress(long done, long total) {}
    // The folder being measured while the sets are analysed.
    virtual void Analyzing(const std::string& folder) {}
};

struct TInstallFatal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace kastro::install
