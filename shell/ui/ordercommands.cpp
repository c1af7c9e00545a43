/*
 * Links the order service to the main window and to the open project. RegisterOrderCommands stores
 * the command and three callbacks; OpenOrderService then saves the project, turns it into text
 * lines and runs the order window on them. The order number is read from the project's
 * description, and the scripts and work order amounts use whichever project is active when they
 * are called.
 */
#include "shell/ui/ordercommands.h"

#include "costing/workordermaterials.h"
#include "foundation/messagetexts.h"
#include "foundation/useralerts.h"
#include "model/holder.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"
#include "projectfiles/trellclient.h"
#include "projectfiles/ui/trellhandleform.h"
#include "model/activeproject.h"
#include "model/mainwindowservices.h"
#include "shell/ui/form2.h"
#include "scripting/scriptrunner.h"
#include "shell/ui/testform.h"

#include <QPlainTextEdit>

namespace kastro {
namespace {

void OpenOrderService(TElementHolder& holder, const TOrderCallbacks& callbacks)
{
    // The command acts only when the given holder is the one shown in the active project window;
    // otherwise it returns without a message.
    TForm2* window = ActiveForm2();
    if (!window || window->Holder() != &holder)
        return;
    const std::string* number = OrderNumberOf(&holder);
    const std::string orderNumber = number ? *number : std::string();
    std::vector<std::string> lines;
    // A project with no elements is neither saved nor converted, and the window opens with no
    // lines.
    if (!holder.Elements().empty()) {
        if (window->Filename.empty())
            ShowMessage(M_PSP);
        if (window->OnSaveProject)
            window->OnSaveProject();
        // Comes after the save so that the text is built with the file name as the save left it.
        lines = BuildProjectXml(&holder, &window->Scene(), window->Filename);
    }
    // The window deletes itself when it closes.
    auto* form = new TTrellHandleForm(window->window());
    form->PrepareProject(std::move(lines), window->Filename, orderNumber, callbacks.Sent, callbacks.Received);
    form->exec();
}

} // namespace

std::string* OrderNumberOf(TElementHolder* holder)
{
    auto* description = holder ? dynamic_cast<TProjectDescription*>(holder->ProjectOpisData()) : nullptr;
    return description ? &description->Record().Id_trell_Nar : nullptr;
}

void RegisterOrderCommands(std::function<TTestForm*()> testForm)
{
    MainWindowServices().OrderService = OpenOrderService;
    TTrellServices& services = TrellServices();
    services.RunProjectScript = [](const std::string& scriptPath) {
        TScriptRunner::RunScriptHolder(ActiveHolder, scriptPath);
    };
    // A work order lists what the open project consumes.
    services.WorkOrderMaterials = [] {
        std::vector<TWorkOrderAmount> amounts;
        if (ActiveHolder)
            for (const TCodedAmount& line : WorkOrderMaterials(*ActiveHolder))
                amounts.push_back({line.Code, line.Amount});
        return amounts;
    };
    // The developer window's log holds the last reply.
    services.RawReplyLog = [testForm = std::move(testForm)](const std::string& reply) {
        // Asked for at each reply, since the window may not exist yet at registration.
        if (TTestForm* form = testForm ? testForm() : nullptr)
            form->Memo1->setPlainText(QString::fromStdString(reply));
    };
}

} // namespace kastro
