#pragma once
// The main window, born empty: it carries out the start option, opens the
// command-line file, takes links handed over by other local processes, shows the
// recalculation queue's counts and owns the model catalogue. Its menus, toolbars and
// panels come with the main window's own commands.

#include <QMainWindow>

#include <memory>
#include <string>

class QLabel;

namespace kastro {

class IProjectCommands;
class TBusReceiver;
class TLinkServer;
class TMainRoutines;
class TmodelList;
struct TBusMessage;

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

    // Queued and started recalculations, "*" once the queue is idle.
    QLabel* InfoCalcPanel;

private:
    void ShowRecalcCounts(const TBusMessage& message);
    void LoadModelCatalogue();

    std::unique_ptr<TMainRoutines> routines_;
    std::unique_ptr<TBusReceiver> recalcReceiver_;
    std::unique_ptr<TmodelList> models_;
    TLinkServer* linkServer_ = nullptr;
};

} // namespace kastro
