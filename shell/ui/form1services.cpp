// The main window's commands whose work another subsystem does: the element browser,
// the order service, the editors, the final window, reports, offers and the tool
// windows of the left toolbar, and the program's own dialogs for defaults and snap.

#include "shell/ui/form1.h"

#include "foundation/messagetexts.h"
#include "foundation/settings.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "model/selection.h"
#include "scene/ui/gridstep.h"
#include "model/mainwindowservices.h"
#include "shell/ui/cncruncommand.h"
#include "shell/ui/dfaultform.h"
#include "shell/ui/form2.h"
#include "shell/ui/ordercommands.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QToolBar>

namespace kastro {

// Each service command carries two functions: the work itself and a test that the service behind
// it is registered, since an empty std::function converts to false. The lambdas refer to the
// services object, not to this function's local name for it, so a test run later also sees a
// service registered after the menus were built. BuildLeftToolBar looks up Uitaj1 and
// ZavrsniProzor1 by name, so this method has to run before it.
void TForm1::BuildServiceMenus(QMenu* file, QMenu* advanced)
{
    TMainWindowServices& services = MainWindowServices();
    AddServiceCommand(
        file, "open2", "Ucitaj element ...", "Ctrl+E", [&services](TElementHolder& h) { services.LoadElement(h); },
        [&services] { return bool(services.LoadElement); });
    AddServiceCommand(
        file, "Uitaj1", "Ucitaj  aparat", "Ctrl+A", [&services](TElementHolder& h) { services.LoadAppliance(h); },
        [&services] { return bool(services.LoadAppliance); });
    file->addSeparator();
    AddCommand(file, "Spremi1", "Spremi ", "Ctrl+S", &TForm1::Spremi1Click);
    AddCommand(file, "Spremikao1", "Spremi projekt kao ...", "", &TForm1::Spremikao1Click);
    AddCommand(file, "SpremiElement1", "Spremi element kao ...", "", &TForm1::RefreshView);
    file->addSeparator();
    AddServiceCommand(
        file, "Ispisi1", "Ispiši ...", "", [&services](TElementHolder& h) { services.PrintProject(h); },
        [&services] { return bool(services.PrintProject); });
    AddCommand(file, "IspisiPonudu1", "Ispiši ponudu", "", std::function<void()>{}, false);
    file->addSeparator();
    // The handler needs an open project: it ignores the holder it is given and reaches the scene
    // through ProjectWindow().
    AddServiceCommand(
        file, "PostavkeGrafike1", "Postavke grafike", "",
        [this, &services](TElementHolder&) { services.GraphicsSetup(ProjectWindow()->Scene()); },
        [&services] { return bool(services.GraphicsSetup); });

    // The final window reads finished take-offs: the queue runs empty first.
    AddServiceCommand(
        advanced, "ZavrsniProzor1", "Završni prozor", "F12",
        [&services](TElementHolder& h) {
            RecalcList.WaitFor();
            services.FinalWindow(h);
        },
        [&services] { return bool(services.FinalWindow); });
    // The CNC programs of the project's elements; a project without elements has none.
    AddServiceCommand(
        advanced, "SpremiCNC1", "Spremi CNC", "Ctrl+F12", [this](TElementHolder& h) { RunCncCommand(this, h); },
        [this] { return ProjectWindow() && !ProjectWindow()->Holder()->Elements().empty(); });
    // "Trell" and "Kanterica" are hidden: window commands with their short-cuts, in no
    // menu or toolbar (a hidden entry's short-cut would not work).
    AddServiceCommand(
        nullptr, "Trell1", "Trell", "Ctrl+F11",
        [this, &services](TElementHolder& h) {
            // Sent keeps a reference to the holder, so the order service may call it only while
            // this project is still open.
            TOrderCallbacks callbacks;
            callbacks.Sent = [this, &h](const std::string& id) {
                // The id is stored before SaveToFile, so the saved file already carries it. With a
                // null from OrderNumberOf there is no place for the id, and the project is saved
                // all the same.
                if (std::string* number = OrderNumberOf(&h))
                    *number = id;
                SaveToFile();
            };
            callbacks.Received = [this](const std::string& name, const std::vector<std::string>& lines,
                                        const std::string& id) { OpenReceivedProject(name, lines, id); };
            services.OrderService(h, callbacks);
        },
        [&services] { return bool(services.OrderService); });
    AddCommand(nullptr, "Kanterica1", "Kanterica", "Ctrl+F10", [] { RecalcList.WaitFor(); });
}

void TForm1::BuildLeftToolBar()
{
    ToolBar1 = new QToolBar("ToolBar1", this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setOrientation(Qt::Vertical);
    ToolBar1->setIconSize(QSize(39, 39));
    addToolBar(Qt::LeftToolBarArea, ToolBar1);
    // Lets eventFilter see clicks on the bar itself: Shift+Alt with the right button brings up the
    // developer test window.
    ToolBar1->installEventFilter(this);
    TMainWindowServices& services = MainWindowServices();
    AddToolCommand(
        nullptr, "Poravnavanje1", "Poravnavanje", "", [&services] { services.AlignTool(); },
        [&services] { return bool(services.AlignTool); });
    AddToolCommand(
        nullptr, "PromjenaUzoraka1", "Promjena uzoraka", "", [&services] { services.MaterialsWindow(0, FC_POM); },
        [&services] { return bool(services.MaterialsWindow); });
    // One of the two services is enough here, because ElementHardwareClick chooses between them by
    // the selection.
    AddServiceCommand(
        nullptr, "PotrosniElementa1", "Potrošni materijal elementa", "",
        [this](TElementHolder&) { ElementHardwareClick(); },
        [&services] { return services.ElementHardware || services.ChangeHardware; });
    AddCommand(nullptr, "IzracunCijene1", "Izracun cijene", "", std::function<void()>{}, false);
    // The order of the names matters: NumberLeftToolBar later gives each button its position as
    // picture index, so NoviElement1 takes picture 0, PotrosniElementa1 picture 5 and
    // IzracunCijene1 picture 6. A new name in the middle shifts the pictures of those after it.
    // The actions must already be in actions_.
    for (const char* name : {"NoviElement1", "Uitaj1", "ZavrsniProzor1", "Poravnavanje1", "PromjenaUzoraka1",
                             "PotrosniElementa1", "IzracunCijene1"})
        ToolBar1->addAction(actions_[name]);
}

// Which renderer buttons show is decided once, while the bar is built; without settings both stay
// hidden.
void TForm1::BuildExternalToolBar()
{
    // BuildToolWindows inserts the collision, view and sketch bars in front of this one, so it has
    // to exist by then.
    tbExternal = addToolBar("tbExternal");
    tbExternal->setObjectName("tbExternal");
    static const char* const buttons[][2] = {
        {"tbMeshExport", "Mesh export"}, {"tbLuxRender", "LuxRender"}, {"tbPovRay", "PovRay"}, {"tbCloud", "Cloud"}};
    for (const auto& button : buttons)
        tbExternal->addAction(AddCommand(nullptr, button[0], button[1], "", std::function<void()>{}, false));
    // The renderers' buttons only where a program is named for them.
    actions_["tbPovRay"]->setVisible(WConfig && !WConfig->PovRayExecutable.empty());
    actions_["tbLuxRender"]->setVisible(WConfig && !WConfig->LuxRenderExe.empty());
}

// Works on the first selected object only, and does nothing when that is not a TElement.
void TForm1::EditElementClick()
{
    TForm2* window = ProjectWindow();
    if (!window || !MainWindowServices().EditElement)
        return;
    auto* element = dynamic_cast<TElement*>(window->Holder()->GetSelected(0));
    if (!element)
        return;
    // The element is used again after the editor returns, so the editor must not delete it. Then
    // the scene is marked for a full redraw, and the property edits and the tree take over what
    // was changed.
    MainWindowServices().EditElement(*element);
    window->Scene().first = true;
    setedata(element);
    window->Holder()->RefreshTree();
}

// Chooses the target by the selection. One selected element goes to ElementHardware if that
// service is registered. Otherwise ChangeHardware gets a list: the whole project for no or one
// selected object, the selection for two or more. So with 5 elements and 1 selected, but no
// ElementHardware, all 5 are passed on.
void TForm1::ElementHardwareClick()
{
    TForm2* window = ProjectWindow();
    if (!window)
        return;
    TElementHolder& holder = *window->Holder();
    const TMainWindowServices& services = MainWindowServices();
    if (holder.SelectedCount() == 1 && esel && services.ElementHardware) {
        services.ElementHardware(*esel);
        return;
    }
    std::vector<TKastroObject*> target;
    if (holder.SelectedCount() < 2)
        target.assign(holder.Elements().begin(), holder.Elements().end());
    else
        target = holder.Selekcija()->Items();
    // The command is also available with ElementHardware alone; a choice that needs the list then
    // ends here without effect.
    if (services.ChangeHardware)
        services.ChangeHardware(target);
}

// The offer is made for the selected elements with the current KalkulacijeChoice; an empty
// selection starts nothing. The template index is passed on unchecked.
void TForm1::OfertisStart(int templateIndex)
{
    TForm2* window = ProjectWindow();
    if (!window || !MainWindowServices().Offer)
        return;
    const std::vector<TKastroObject*> target = window->Holder()->SelEctedElementList();
    if (!target.empty())
        MainWindowServices().Offer(target, KalkulacijeChoice, templateIndex);
}

void TForm1::DefaultsClick()
{
    // The dialog lives on the stack and exec() blocks until it closes, so its callbacks into this
    // window cannot outlast the window's method.
    TDfaultform dialog(this);
    dialog.Onchange = [this](TDfaultform*) { RedrawIzVanjskeForme(); };
    // Outline styles are read while drawing: a full redraw shows the new ones.
    dialog.OnOutlineChange = [this](TDfaultform*) {
        // This only sets the mark; the new outlines appear with the next drawing of the scene.
        if (TForm2* window = ProjectWindow())
            window->Scene().first = true;
    };
    dialog.exec();
}

void TForm1::SnapDistanceClick()
{
    // The answer is stored as it comes, 0 for a cancelled window too.
    const int answer = TForm9::GetSnap(this, WConfig ? WConfig->SnapDistance : 50);
    // Without settings the window opens with 50 and the answer is dropped, as there is nowhere to
    // keep it.
    if (WConfig)
        WConfig->SnapDistance = answer;
}

} // namespace kastro
