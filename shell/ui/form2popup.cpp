// The project window's context menu: the element it acts on (the first selected
// object when that is an element), which entries it offers, and installing a sink or
// a hob from the element library.

#include "shell/ui/form2.h"

#include "catalogues/grupapotrosnog.h"
#include "editor/accessories.h"
#include "editor/ui/cijenaform.h"
#include "editor/ui/editelementpropertiesform.h"
#include "editor/ui/oadbiraccessoriaform.h"

#include "foundation/elementkinds.h"
#include "foundation/replacementlists.h"
#include "foundation/settings.h"
#include "foundation/stringlist.h"
#include "foundation/ui/menuhelpers.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "model/element.h"
#include "model/elementactions.h"
#include "model/scripmenu.h"
#include "model/selection.h"
#include "shell/librarypicker.h"
#include "model/mainwindowservices.h"
#include "shell/ui/cncpreviewcommand.h"
#include "shell/ui/form2editor.h"
#include "foundation/paths.h"
#include "model/modelservices.h"
#include "projectfiles/modelcatalogue.h"
#include "reports/zamjenaelementa.h"

#include <QAction>
#include <QMenu>

namespace kastro {

namespace {

// The object name is the key by which PopupMenu1Popup finds the entry again, so a name changed
// here must change there too. The caption plays no part in the lookup.
QAction* Entry(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

// The menu and its action are named apart: "Ugradi1" is the submenu and "Ugradi1Action" the action
// that shows it. Lookups search for the QMenu by the plain name and reach the action through
// menuAction().
QMenu* Submenu(QMenu* menu, const char* name, const char* caption)
{
    QMenu* sub = menu->addMenu(caption);
    sub->setObjectName(name);
    sub->menuAction()->setObjectName(QString(name) + "Action");
    return sub;
}

// The model numbers of the element's children of a kind.
std::vector<int> ChildModels(TElement& element, int kind)
{
    // One number per matching child, duplicates included. InstallSinkOrHob takes these out of the
    // list it offers.
    std::vector<int> models;
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (TElement* child = element.ElmList().GetElement(i); child && child->TipElementa == kind)
            models.push_back(child->Vrsta());
    return models;
}

// The text of an element variable (a list of kinds), empty when the element has none.
std::string VarText(TElement& element, const std::string& name)
{
    std::string text;
    bool found = false;
    element.Varijable().GetVarValueAsString(name, text, found);
    // The flag decides rather than the text, so a missing variable gives an empty string whatever
    // the lookup left in text.
    return found ? text : std::string();
}

} // namespace

// Names the first kind of the limit: "12,15" is cut to "12", and the message carries the name of
// appliance 12.
std::string HobRefusal(const std::string& insertLimit)
{
    std::string name = "aparat";
    const std::string first = insertLimit.substr(0, insertLimit.find(','));
    // An empty limit, or one that does not begin with a number, makes stoi throw; the general word
    // "aparat" then stays in the message.
    try {
        std::size_t used = 0;
        const int kind = std::stoi(first, &used);
        if (used > 0)
            name = GetApplianceName(kind);
    } catch (const std::exception&) {
    }
    return "Element nije " + name + " !!!";
}

// The handlers read ERClick at the click instead of keeping an element, so they act on whatever
// PopupMenu1Popup found last, and that may be null. Submenus left empty here, such as those for
// models and library elements, get their items when the menu opens.
void TForm2::BuildPopupMenu()
{
    QObject::connect(Entry(PopupMenu1, "miCijena", "Cijena"), &QAction::triggered, this, [this] {
        if (ERClick)
            TForm6::EditCijena(ERClick);
    });
    QObject::connect(Entry(PopupMenu1, "miEdit", "Edit"), &QAction::triggered, this, [this] { EditElement(ERClick); });
    QObject::connect(Entry(PopupMenu1, "miZamjenielement", "Zamjeni element"), &QAction::triggered, this, [this] {
        if (!ERClick)
            return;
        TZamjenaElementa::CreateFromElement(ERClick);
        // A browser closed without a choice left the element as it was: its load
        // script and the project rules have nothing new to act on.
        if (ElementAcceptedFlag() && ERClick) {
            // ERClick is tested a second time because the replacement has run since the first
            // test. The load script comes first, so the project rules run after whatever it
            // changes.
            RunEventOfElement(*ERClick, EonLoadEvent);
            holder_->ExecuteElementChg();
        }
        // The panels show the element as it is now, or let go of it.
        if (ONChangeNotify)
            ONChangeNotify();
        RedrawAll();
    });
    Submenu(PopupMenu1, "miZamjenimodel", "Zamjeni model");
    Submenu(PopupMenu1, "miLoadElmMenu", "Ucitaj element");
    Submenu(PopupMenu1, "miLoadAparatMenu", "Učitaj aparat");
    Submenu(PopupMenu1, "miDodatno", "Dodatno");
    BuildSideBoardMenu(Submenu(PopupMenu1, "miBokovi", "Bokovi"));
    QMenu* opening = Submenu(PopupMenu1, "Otvaranje1", "Otvaranje");
    // A row's position is the tag passed to SetFrontOpening and also the bit that PopupMenu1Popup
    // tests, so this list and the one there must keep the same order.
    const char* openings[][2] = {{"Lijevo1", "Lijevo"}, {"Desno1", "Desno"}, {"Gore1", "Gore"}, {"Dolje1", "Dolje"}};
    for (int tag = 0; tag < 4; ++tag)
        QObject::connect(Entry(opening, openings[tag][0], openings[tag][1]), &QAction::triggered, this, [this, tag] {
            const auto& set = MainWindowServices().SetFrontOpening;
            if (ERClick && set) {
                set(*ERClick, tag);
                RedrawAll();
            }
        });
    QMenu* install = Submenu(PopupMenu1, "Ugradi1", "Ugradi");
    QObject::connect(Entry(install, "Opremu1", "Opremu"), &QAction::triggered, this, [this] {
        if (ERClick)
            TOadbirAccessoriaForm::RunAccessoriesDialog({ERClick}, nullptr, this);
    });
    // Sink and hob share one method; the kind decides the folder, the limits and the refusal
    // message.
    QObject::connect(Entry(install, "Sudoper1", "Sudoper"), &QAction::triggered, this,
                     [this] { InstallSinkOrHob(kSinkKind); });
    QObject::connect(Entry(install, "Grijauplou1", "Grijacu plocu"), &QAction::triggered, this,
                     [this] { InstallSinkOrHob(kApplianceKind); });
    Submenu(PopupMenu1, "miZamjeni", "Zamjeni");
    Submenu(PopupMenu1, "Ukloni1", "Ukloni");
    QObject::connect(Entry(PopupMenu1, "miSvojstva", "Svojstva"), &QAction::triggered, this, [this] {
        std::vector<TElement*> selected;
        // The properties open for all selected elements, not just ERClick; selected objects of
        // other classes are left out.
        for (TKastroObject* object : holder_->Selekcija()->Items())
            if (auto* element = dynamic_cast<TElement*>(object))
                selected.push_back(element);
        ShowElementProperties(0, &selected, WConfig && WConfig->ShowFullDepthVar, [this] { RedrawAll(); });
    });
    // The picked element's boards as the machine of the installation sees them.
    QObject::connect(Entry(PopupMenu1, "miCncPreview", "CNC pregled"), &QAction::triggered, this, [this] {
        if (ERClick)
            OpenCncPreview(*ERClick, nullptr, this);
    });
}

// Panel1MouseDown calls this just before showing the menu. ERClick is settled early because the
// entries' state and the click handlers depend on it, and it keeps its value after the menu
// closes, until the next popup.
void TForm2::PopupMenu1Popup()
{
    const auto action = [this](const char* name) { return PopupMenu1->findChild<QAction*>(name); };
    const auto submenu = [this](const char* name) { return PopupMenu1->findChild<QMenu*>(name); };
    // 1.
    ERClick = nullptr;
    // The settings are applied first, so the setVisible calls further down have the last word on
    // the entries they touch.
    if (WConfig)
        ApplyMenuVisibility(PopupMenu1, WConfig->DrawSufrPopupVisible);
    // 2.
    Tselection* selection = holder_->Selekcija();
    // The first selected object counts here, while SelectionAnchor takes the last. If the first is
    // not an element, ERClick stays null even when others in the selection are.
    if (selection && selection->Count() > 0)
        ERClick = dynamic_cast<TElement*>(selection->Items().front());
    // 3. Installing needs a library to choose from.
    const bool canPick = ERClick && LibraryElementPicker();
    std::string insertLimit;
    if (ERClick)
        insertLimit = VarText(*ERClick, "INSERTLIMIT");
    // With LimitSink on, an element without an INSERTLIMIT text gets no sink entry to click. With
    // it off, or without settings, an element and a library to pick from are enough. The hob
    // follows LimitCaparat in the same way.
    action("Sudoper1")->setEnabled(canPick && !(WConfig && WConfig->LimitSink && insertLimit.empty()));
    action("Grijauplou1")->setEnabled(canPick && !(WConfig && WConfig->LimitCaparat && insertLimit.empty()));
    // 4.
    MakeLoadMenu();
    // 6.
    action("miCijena")->setEnabled(ERClick);
    action("miCijena")->setVisible(WConfig && WConfig->ShowElementCijena);
    action("miEdit")->setEnabled(ERClick && ElementEditor());
    // 7. The element's joint-macro choices and script menu entries, its side boards
    // and the models.
    UpdateSideBoardMenu();
    BuildModelReplaceMenu(submenu("miZamjenimodel"));
    QMenu* extra = submenu("miDodatno");
    // The entries belong to the element of the previous popup, so they are cleared before those of
    // the current one are added.
    extra->clear();
    if (ERClick && MainWindowServices().JointMacroMenu)
        for (const TExtraSubmenu& sub : MainWindowServices().JointMacroMenu(*ERClick)) {
            QMenu* choices = extra->addMenu(QString::fromStdString(sub.Caption));
            for (const auto& [caption, click] : sub.Choices)
                QObject::connect(choices->addAction(QString::fromStdString(caption)), &QAction::triggered, extra,
                                 click);
        }
    if (ERClick)
        Scriptmenu(*ERClick).BuildMenu([extra](const std::string& caption, std::function<void()> click) {
            QObject::connect(extra->addAction(QString::fromStdString(caption)), &QAction::triggered, extra,
                             std::move(click));
        });
    // Both sources can come up with nothing, and then the submenu is hidden instead of opening
    // empty.
    extra->menuAction()->setVisible(!extra->isEmpty());
    extra->menuAction()->setEnabled(!extra->isEmpty());
    if (ERClick) {
        // An element that lacks one of these variables passes an empty text for it.
        FillReplacementMenus(VarText(*ERClick, "REPLACELIMIT"), VarText(*ERClick, "DELETELIMIT"));
    } else {
        submenu("miZamjeni")->menuAction()->setVisible(false);
        submenu("Ukloni1")->menuAction()->setVisible(false);
    }
    // 8. The openings the element's fronts allow.
    const auto& frontOpenings = MainWindowServices().FrontOpenings;
    // One bit per opening: 5 is binary 101, which shows Lijevo1 and Gore1 and hides the other two.
    // No element or no service gives 0, which hides the whole submenu.
    const unsigned allowed = ERClick && frontOpenings ? frontOpenings(*ERClick) : 0;
    submenu("Otvaranje1")->menuAction()->setVisible(allowed != 0);
    const char* openingItems[] = {"Lijevo1", "Desno1", "Gore1", "Dolje1"};
    for (int tag = 0; tag < 4; ++tag)
        action(openingItems[tag])->setVisible(allowed & (1u << tag));
    // 9. Accessories are built in from the element's own hardware groups.
    const TListaGrupaPotrosnog* groups = ERClick ? AccessoryGroupsOf(*ERClick) : nullptr;
    // A null group list and an empty one both disable the entry.
    action("Opremu1")->setEnabled(groups && groups->Count() > 0);
    action("miSvojstva")->setEnabled(ERClick);
    action("miZamjenielement")->setEnabled(ERClick != nullptr);
    action("miCncPreview")->setEnabled(ERClick != nullptr);
}

void TForm2::BuildModelReplaceMenu(QMenu* menu)
{
    // Shown while the catalogue is active and allows changing models, unless the
    // settings hide it; one item per model of the catalogue.
    menu->clear();
    const TmodelList* catalogue = ModelCatalogue();
    const std::string setting = WConfig ? WConfig->DrawSufrPopupVisible.Value("miZamjenimodel") : std::string();
    // Only "0" and "false" hide the submenu. An empty setting, which is also what a missing
    // WConfig gives, does not.
    const bool hidden = setting == "0" || SameTextAscii(setting, "false");
    const bool shown = ERClick && catalogue && catalogue->SistemActive && catalogue->DozvoliPromjenuModela && !hidden;
    menu->menuAction()->setVisible(shown);
    // The loop tests shown first because catalogue may be null when shown is false.
    for (int i = 0; shown && i < catalogue->Count(); ++i)
        QObject::connect(menu->addAction(QString::fromStdString(catalogue->GetModelByIndex(i)->Naziv)),
                         &QAction::triggered, this, [this, i] {
                             // The item keeps an index, not a model pointer. The catalogue is
                             // fetched again at the click, and a missing catalogue or model ends
                             // the handler without a change.
                             const TmodelList* models = ModelCatalogue();
                             Tmodel* model = models ? models->GetModelByIndex(i) : nullptr;
                             if (!ERClick || !model)
                                 return;
                             TZamjenaPoModelu::CreateFromElement(model, ERClick);
                             if (ONChangeNotify)
                                 ONChangeNotify();
                             RedrawAll();
                         });
}

// Runs the library picker and puts the chosen element into the clicked one as a centered child.
// Each early return comes before the child is added, so the element is then left as it was.
void TForm2::InstallSinkOrHob(int kind)
{
    // Kept in a local so that the element whose limits were read also receives the child, even if
    // ERClick changes while the picker is open.
    TElement* element = ERClick;
    const TLibraryElementPicker& pick = LibraryElementPicker();
    if (!element || !pick)
        return;
    const bool sink = kind == kSinkKind;
    const std::string limit = VarText(*element, "INSERTLIMIT");
    std::string allowed;
    // With its limit setting on, either kind is restricted to INSERTLIMIT. Otherwise a hob falls
    // back on DozvoljenaZamjenaAparata unless that is "0", and a sink gets an empty list.
    if (sink ? (WConfig && WConfig->LimitSink) : (WConfig && WConfig->LimitCaparat))
        allowed = limit;
    else if (!sink && WConfig && WConfig->DozvoljenaZamjenaAparata != "0")
        allowed = WConfig->DozvoljenaZamjenaAparata;
    // Kinds the element already holds are not offered again.
    if (!allowed.empty())
        RemoveListedIds(allowed, ChildModels(*element, kind));
    TLibraryPickRequest request{kind, WConfig ? (sink ? WConfig->SudoperFolder : WConfig->AparatFolder) : "", allowed};
    std::unique_ptr<TElement> chosen = pick(request);
    if (!chosen)
        return;
    // The kind is checked on the result as well, whatever the request asked for. On refusal chosen
    // still owns the element, so returning destroys it.
    if (chosen->TipElementa != kind) {
        ShowMessage(sink ? "Element nije sudoper !!!" : HobRefusal(limit));
        return;
    }
    // release() gives up ownership as the element goes to its new parent, so chosen must not be
    // used after this line.
    AddCenteredChildElement(element, chosen.release());
    // The holder is told only once the child is in place, and the view is redrawn after that.
    holder_->ElementChg();
    RedrawAll();
}

} // namespace kastro
