/*
 * Connects the order client with a window: buttons call the client through Guarded, and the client
 * answers through the ITrellView methods the form implements, which fill the status panels, the
 * order table and the dialogs. The first show schedules the connection. UpdateActions derives the
 * enabled state of the three actions from the client and the table, and runs after each guarded
 * call and each change that can affect it.
 */
#include "projectfiles/ui/trellhandleform.h"

#include "foundation/settings.h"
#include "foundation/ui/passwordquery.h"
#include "foundation/useralerts.h"
#include "projectfiles/ui/trellcategoryform.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kastro {

namespace {

QAction* MakeAction(QObject* list, const char* name, const char* caption)
{
    auto* action = new QAction(QString::fromUtf8(caption), list);
    action->setObjectName(name);
    return action;
}

// A tool bar makes the button for an action itself, so it can be named only after addAction.
void NameButton(QToolBar* bar, QAction* action, const char* name)
{
    if (QWidget* button = bar->widgetForAction(action))
        button->setObjectName(name);
}

} // namespace

// The client receives the form as its view before any widget exists; its constructor must not call
// back into the view. The widgets are made in the body, and UpdateActions comes last because it
// reads the table and the actions.
TTrellHandleForm::TTrellHandleForm(QWidget* parent) : QDialog(parent), client_(*this)
{
    setObjectName("TrellHandleForm");
    setWindowTitle("Trell");
    setAttribute(Qt::WA_DeleteOnClose);

    auto* actions = new QObject(this);
    actions->setObjectName("ActionList1");
    Naruci = MakeAction(actions, "Naruci", "Naruči");
    Povucinar = MakeAction(actions, "Povucinar", "Preuzmi");
    NapraviRn = MakeAction(actions, "NapraviRn", "Napravi radni nalog");
    connect(Naruci, &QAction::triggered, this, &TTrellHandleForm::SendProject);
    connect(Povucinar, &QAction::triggered, this, &TTrellHandleForm::PullOrder);
    connect(NapraviRn, &QAction::triggered, this, &TTrellHandleForm::MakeWorkOrder);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addAction(Naruci);
    ToolBar1->addAction(Povucinar);
    // A disabled button without an action, placed between Povucinar and NapraviRn.
    auto* spare = new QToolButton(ToolBar1);
    spare->setObjectName("ToolButton4");
    spare->setEnabled(false);
    ToolBar1->addWidget(spare);
    ToolBar1->addAction(NapraviRn);
    NameButton(ToolBar1, Naruci, "ToolButton1");
    NameButton(ToolBar1, Povucinar, "ToolButton2");
    NameButton(ToolBar1, NapraviRn, "ToolButton3");

    ValueListEditor1 = new QTableWidget(0, 2, this);
    ValueListEditor1->setObjectName("ValueListEditor1");
    ValueListEditor1->setHorizontalHeaderLabels({"Key", "Value"});
    ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
    ValueListEditor1->verticalHeader()->hide();
    ValueListEditor1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ValueListEditor1->setSelectionMode(QAbstractItemView::SingleSelection);
    ValueListEditor1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(ValueListEditor1, &QTableWidget::itemSelectionChanged, this, &TTrellHandleForm::UpdateActions);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    for (int panel = 0; panel < 2; ++panel) {
        statusPanels_[panel] = new QLabel(StatusBar1);
        statusPanels_[panel]->setObjectName(QString("StatusPanel%1").arg(panel));
        // The stretch factors share the width about one to two between the panels.
        StatusBar1->addWidget(statusPanels_[panel], panel == 0 ? 1 : 2);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(ValueListEditor1, 1);
    layout->addWidget(StatusBar1);
    resize(520, 360);
    UpdateActions();
}

TTrellHandleForm::~TTrellHandleForm() = default;

void TTrellHandleForm::PrepareProject(std::vector<std::string> lines, const std::string& fileName,
                                      const std::string& orderNumber, TSendNarCallback send, TLoadCallBack load)
{
    client_.PrepareProject(std::move(lines), fileName, orderNumber, std::move(send), std::move(load));
    UpdateActions();
}

void TTrellHandleForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Set before the attempt and not cleared on failure, so hiding and showing the window again
    // does not connect a second time.
    if (!connected_) {
        connected_ = true;
        // Connecting waits for the service: the window is painted first.
        QTimer::singleShot(0, this, &TTrellHandleForm::Connect);
    }
}

void TTrellHandleForm::Connect()
{
    // Lets pending paint events through before the call that blocks.
    QApplication::processEvents();
    Guarded([this] {
        // Without loaded settings the client gets two empty strings.
        client_.Connect(WConfig ? WConfig->FKeySN : std::string(), WConfig ? WConfig->TrellLocc : std::string());
    });
}

template <class Action>
void TTrellHandleForm::Guarded(Action action)
{
    // Only ETrellError becomes a message; another exception leaves through here and skips
    // UpdateActions. After a reported failure the actions are still refreshed, since the client
    // may have changed state before it threw.
    try {
        action();
    } catch (const ETrellError& e) {
        ShowMessage(e.what());
    }
    UpdateActions();
}

void TTrellHandleForm::RefreshOrders()
{
    Guarded([this] { client_.RefreshOrders(); });
}

void TTrellHandleForm::SendProject()
{
    Guarded([this] { client_.SendProject(); });
}

void TTrellHandleForm::PullOrder()
{
    const int row = ValueListEditor1->currentRow();
    // Without a current row currentRow gives -1, and the first order is pulled. UpdateActions
    // enables the action only when the table has at least one row.
    Guarded([this, row] { client_.PullOrder(row < 0 ? 0 : row); });
}

void TTrellHandleForm::MakeWorkOrder()
{
    Guarded([this] { client_.MakeWorkOrder(); });
}

void TTrellHandleForm::UpdateActions()
{
    // Sending needs only project lines, not a connection. Pulling needs a connection, an order in
    // the table and a load callback; making a work order needs the same except for the order.
    Naruci->setEnabled(client_.HasProjectLines());
    Povucinar->setEnabled(client_.Connected() && ValueListEditor1->rowCount() > 0 && client_.HasLoadCallBack());
    NapraviRn->setEnabled(client_.Connected() && client_.HasLoadCallBack());
}

void TTrellHandleForm::SetStatus(int panel, const std::string& text)
{
    // Other panel numbers are ignored, which keeps the index inside the two-element array.
    if (panel == 0 || panel == 1)
        statusPanels_[panel]->setText(QString::fromStdString(text));
}

void TTrellHandleForm::ShowMessage(const std::string& text)
{
    // The qualified name picks the free function; without it the method would call itself.
    kastro::ShowMessage(text);
}

void TTrellHandleForm::ShowOrders(const TKastroNarudzbeLista& orders)
{
    // Emptied first, then filled in the order given, so a table row is the index of its order.
    // PullOrder passes that row to the client, so sorting the table would break the match.
    ValueListEditor1->setRowCount(0);
    for (const TKastroNarudzbe& order : orders) {
        const int row = ValueListEditor1->rowCount();
        ValueListEditor1->insertRow(row);
        ValueListEditor1->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(order.zaprimljen_fajl_naziv)));
        ValueListEditor1->setItem(
            row, 1, new QTableWidgetItem(QString::fromStdString("ID:" + order.id_nar + ", Status:" + order.status)));
    }
    UpdateActions();
}

bool TTrellHandleForm::AskPassword(std::string& password)
{
    // Cleared so that text left in the caller's string is not offered to the dialog.
    password.clear();
    return PasswordQuery("Trell password", "Upiši password", password);
}

std::optional<std::string> TTrellHandleForm::ChooseCategory(const TkategorijeLista& categories)
{
    return TTrellCategoryForm::Choose(categories, this);
}

} // namespace kastro
