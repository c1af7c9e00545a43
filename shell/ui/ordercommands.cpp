#include "shell/ui/ordercommands.h"

#include "foundation/messagetexts.h"
#include "foundation/useralerts.h"
#include "model/holder.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"
#include "projectfiles/trellclient.h"
#include "projectfiles/ui/trellhandleform.h"
#include "shell/activeproject.h"
#include "shell/mainwindowservices.h"
#include "shell/ui/form2.h"
#include "shell/ui/scriptrunner.h"
#include "shell/ui/testform.h"

#include <QPlainTextEdit>
#include <QPointer>

namespace kastro {
namespace {

// The project's order number at the service, kept in its description.
std::string* OrderNumberOf(TElementHolder* holder)
{
    auto* description = holder ? dynamic_cast<TProjectDescription*>(holder->ProjectOpisData()) : nullptr;
    return description ? &description->Record().Id_trell_Nar : nullptr;
}

// The project went out: the open project keeps its number, then the main window saves it.
TSendNarCallback StoreSentNumber(TSendNarCallback saved)
{
    return [saved = std::move(saved)](const std::string& id) {
        if (std::string* number = OrderNumberOf(ActiveHolder))
            *number = id;
        if (saved)
            saved(id);
    };
}

// An order came back: the main window opens it as a new project, which keeps the
// order's number; nothing is stored when the open project could not be closed.
TLoadCallBack StoreReceivedNumber(TLoadCallBack received)
{
    return [received = std::move(received)](const std::string& name, const std::vector<std::string>& lines,
                                            const std::string& id) {
        const QPointer<QObject> before = dynamic_cast<QObject*>(ActiveProjectWindow);
        if (received)
            received(name, lines, id);
        auto* now = dynamic_cast<QObject*>(ActiveProjectWindow);
        if (now && now != before.data())
            if (std::string* number = OrderNumberOf(ActiveHolder))
                *number = id;
    };
}

void OpenOrderService(TElementHolder& holder, const TOrderCallbacks& callbacks)
{
    TForm2* window = dynamic_cast<TForm2*>(ActiveProjectWindow);
    if (!window || window->Holder() != &holder)
        return;
    const std::string* number = OrderNumberOf(&holder);
    const std::string orderNumber = number ? *number : std::string();
    std::vector<std::string> lines;
    if (!holder.Elements().empty()) {
        if (window->Filename.empty())
            ShowMessage(M_PSP);
        if (window->OnSaveProject)
            window->OnSaveProject();
        lines = BuildProjectXml(&holder, &window->Scene(), window->Filename);
    }
    // The window deletes itself when it closes.
    auto* form = new TTrellHandleForm(window->window());
    form->PrepareProject(std::move(lines), window->Filename, orderNumber, StoreSentNumber(callbacks.Sent),
                         StoreReceivedNumber(callbacks.Received));
    form->exec();
}

} // namespace

void RegisterOrderCommands(std::function<TTestForm*()> testForm)
{
    MainWindowServices().OrderService = OpenOrderService;
    TTrellServices& services = TrellServices();
    services.RunProjectScript = [](const std::string& scriptPath) {
        TScriptRunner::RunScriptHolder(ActiveHolder, scriptPath);
    };
    // The developer window's log holds the last reply.
    services.RawReplyLog = [testForm = std::move(testForm)](const std::string& reply) {
        if (TTestForm* form = testForm ? testForm() : nullptr)
            form->Memo1->setPlainText(QString::fromStdString(reply));
    };
}

} // namespace kastro
