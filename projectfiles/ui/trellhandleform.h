#pragma once
// The Trell window: the orders waiting at the order service, and the actions that send
// the project ("Naruči"), pull the chosen order as a new project ("Preuzmi") and open a
// work order ("Napravi radni nalog"). The main window's Trell command makes it with
// new, calls PrepareProject and shows it modally; it deletes itself when closed.
// Showing it connects with the key and service location of the settings.

#include "projectfiles/trellclient.h"

#include <QDialog>

class QAction;
class QLabel;
class QStatusBar;
class QTableWidget;
class QToolBar;

namespace kastro {

class TTrellHandleForm : public QDialog, private ITrellView {
    Q_OBJECT

public:
    explicit TTrellHandleForm(QWidget* parent = nullptr);
    ~TTrellHandleForm() override;

    // The project's XML lines (none for a project without elements), its file name, its
    // order number ("0" for an order the service does not know yet) and the callbacks.
    void PrepareProject(std::vector<std::string> lines, const std::string& fileName, const std::string& orderNumber,
                        TSendNarCallback send, TLoadCallBack load);

    void RefreshOrders();
    void SendProject();
    void PullOrder();
    void MakeWorkOrder();

    TTrellClient& Client() { return client_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // ITrellView
    void SetStatus(int panel, const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    void ShowOrders(const TKastroNarudzbeLista& orders) override;
    bool AskPassword(std::string& password) override;
    std::optional<std::string> ChooseCategory(const TkategorijeLista& categories) override;

    void Connect();
    // Runs an action; a failure shows its message.
    template <class Action>
    void Guarded(Action action);
    void UpdateActions();

    TTrellClient client_;
    QTableWidget* ValueListEditor1;
    QToolBar* ToolBar1;
    QStatusBar* StatusBar1;
    QLabel* statusPanels_[2];
    QAction* Naruci;
    QAction* Povucinar;
    QAction* NapraviRn;
    bool connected_ = false;
};

} // namespace kastro
