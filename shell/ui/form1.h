#pragma once
// The main window, born empty: it carries out the start option, opens the
// command-line file and takes links handed over by other local processes. Its
// menus, toolbars and panels come with the main window's own commands.

#include <QMainWindow>

#include <memory>
#include <string>

namespace kastro {

class IProjectCommands;
class TLinkServer;
class TMainRoutines;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void ObradiStart(int startOption);
    void OpenCommandLineFile();

    // Listens for links on the socket path; false when another program holds it.
    bool ListenForLinks(const std::string& socketPath);

    TMainRoutines& Routines() { return *routines_; }
    void SetProjectCommands(IProjectCommands* commands);

private:
    std::unique_ptr<TMainRoutines> routines_;
    TLinkServer* linkServer_ = nullptr;
};

} // namespace kastro
