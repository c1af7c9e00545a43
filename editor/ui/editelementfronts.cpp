// The element editor's fronts and handles: the actions of the front, pair-of-fronts
// and handle buttons with their enabled rules, loading and replacing fronts and
// handles from the library, and the handle windows of a front.

#include "editor/ui/editelement.h"

#include "construction/carcass/elementfactory.h"
#include "construction/carcass/fronts.h"
#include "editor/frontcommands.h"
#include "editor/ui/dozvoljenipolozajiform.h"
#include "editor/ui/frontapolozajruckicaform.h"
#include "editor/ui/orjentacijeruckiceform.h"
#include "foundation/defaultdata.h"
#include "foundation/undo.h"
#include "foundation/useralerts.h"
#include "foundation/translator.h"
#include "model/daska.h"
#include "model/elementtypes.h"
#include "model/partreplacement.h"
#include "model/selection.h"
#include "projectfiles/ui/elmloader.h"
#include "render/ui/glpanel12.h"
#include "scene/lamps.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace kastro {

namespace {

// Runs the commands that add, load, replace and set up the fronts and handles of the open element.
// BuildFrontActions registers named actions in fActions, and UpdateFrontActions looks them up by
// name to enable them for the current selection. Loading goes through one limited loader that
// hands back a copy of the chosen element. The handle commands find their front from esel or eedit
// and end in the placement window. Adding and replacing rely on the enabled rules for an open
// element.
bool IsFront(const TKastroObject* object)
{
    return dynamic_cast<const TfrontaElement*>(object) != nullptr;
}

// A null pointer gives false, as with IsFront, so callers can ask about esel without a check of
// their own.
bool IsHandle(const TKastroObject* object)
{
    return dynamic_cast<const TRuckicaElement*>(object) != nullptr;
}

} // namespace

// One library element of the kind, limited to the comma list of model kinds, started
// in the program defaults' folder of fronts or handles; a copy at the origin under
// the owner, or none.
static TElement* LoadLimitedElementCopy(QWidget* parent, TElement* owner, TTipElementa kind, const std::string& kinds)
{
    TElmLoader loader(parent);
    loader.Limits.FlimitType = kind;
    loader.SetLimitVrsta(kinds);
    const TDefProjekt& folders = ProgramDefaults.DefProjekt;
    const std::string from = kind == VRE ? folders.FronteFolder : kind == ERuckica ? folders.RuckiceFolder : "";
    // The loaded original is owned here and destroyed on return; only the copy lives on. With a
    // null owner the caller has to take charge of that copy and free it if it isn't used.
    std::unique_ptr<TElement> loaded = loader.LoadOne(from);
    if (!loaded)
        return nullptr;
    TElement* copy = TelementFactory::GetKopija(loaded.get(), owner);
    copy->SetXPos(0);
    copy->SetYPos(0);
    copy->SetZPos(0);
    copy->SetKut(1, 0);
    return copy;
}

// Searches by object name and gives null for an unknown one. UpdateFrontActions uses the result
// unchecked, so renaming an action in BuildFrontActions means renaming it there too.
QAction* Teditelement::FrontAction(const char* name) const
{
    for (QAction* action : fActions)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

void Teditelement::BuildFrontActions(QWidget* page)
{
    // Creates an action owned by the editor and lists it in fActions so that FrontAction can find
    // it. The handler is copied into the connection, as the parameter is gone when the action is
    // triggered.
    auto action = [this](const char* name, const char* text, std::function<void()> run) {
        auto* a = new QAction(QString::fromUtf8(text), this);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [run] { run(); });
        fActions.push_back(a);
        return a;
    };
    QAction* add = action("acDodajFrontu", "Dodaj frontu", [this] { acDodajFrontuExecute(); });
    QAction* load = action("acUcitajFrontu", "Učitaj frontu", [this] { acUcitajFrontuExecute(); });
    QAction* replace = action("acZamjeniFrontu", "Zamjeni fronte", [this] { ReplaceChildParts(true); });
    QAction* pair = action("acDodajDupluFrontu", "Doadaj frontu", [this] { AddDoubleFront(nullptr); });
    QAction* loadPair = action("acUcitajDupluFrontu", "Ucitaj frontu", [this] {
        // The model stays owned here and is freed when the handler ends, so AddDoubleFront may use
        // it only during the call. A cancelled choice stops here, because a null passed on would
        // mean a pair without a model.
        std::unique_ptr<TElement> model(LoadLimitedElementCopy(this, nullptr, VRE, {}));
        if (model)
            AddDoubleFront(model.get());
    });
    QAction* frontal = action("acAddFrontalnaRuckica", "Dodaj novu ručkicu", [this] { AddHandle(0); });
    QAction* mounted = action("acAddNasadnaRuckica", "Dodaj novu nasadnu ručkicu", [this] { AddHandle(1); });
    QAction* loadHandle = action("acLoadRuckica", "Učitaj novu ručkicu", [this] { acLoadRuckicaExecute(); });
    QAction* replaceHandles = action("acZamjeniRuckice", "Zamjeni ručkice", [this] { ReplaceChildParts(false); });
    QAction* opening = action("acOtvaranjeFronte", "Otvaranje Fronte", [this] { OpenHandlePosition(nullptr); });
    QAction* setup = action("acFrontaSetup", "Setup", [this] {
        TfrontaElement* front = CommandFront();
        if (!front)
            return;
        TDozvoljeniPolozajiRuckiceEditForm window(this);
        window.SetPolozajIOrjentacija(&front->RuckicaNaFronti());
        window.exec();
    });
    QAction* handleSetup = action("acSetupRuckice", "Orjentacije Ručkice", [this] {
        if (auto* handle = dynamic_cast<TRuckicaElement*>(esel))
            TOrjentacijeRuckiceEditForm::Open(&handle->RuckicaSetup(), QCursor::pos());
    });
    auto button = [this, page](const char* name, QAction* main, std::initializer_list<QAction*> items, const char* menu) {
        QToolButton* b = AddButton(page, name, "");
        b->setDefaultAction(main);
        auto* m = new QMenu(b);
        m->setObjectName(menu);
        for (QAction* a : items)
            m->addAction(a);
        b->setMenu(m);
        b->setPopupMode(QToolButton::MenuButtonPopup);
        connect(m, &QMenu::aboutToShow, this, [this] { UpdateFrontActions(); });
        return b;
    };
    button("DodajBtn5", add, {add, load, replace}, "AddFrontaMenu");
    button("DodajBtn6", pair, {pair, loadPair, replace}, "addDuplaFronta");
    button("DodajBtn9", replaceHandles, {frontal, mounted, loadHandle, replaceHandles}, "AddRuckicaMenu");
    btnFrontaElementa->setDefaultAction(opening);
    auto* frontPopup = new QMenu(btnFrontaElementa);
    frontPopup->setObjectName("FrontaPopup");
    frontPopup->addAction(opening);
    frontPopup->addAction(setup);
    btnFrontaElementa->setMenu(frontPopup);
    btnFrontaElementa->setPopupMode(QToolButton::MenuButtonPopup);
    btnRuckicaElement->setDefaultAction(handleSetup);
    // Comes last, since it looks up actions that must all be registered by now.
    UpdateFrontActions();
}

void Teditelement::UpdateFrontActions()
{
    const bool plain = eedit && !IsFront(eedit) && !IsHandle(eedit);
    for (const char* name : {"acDodajFrontu", "acUcitajFrontu", "acZamjeniFrontu", "acDodajDupluFrontu",
                             "acUcitajDupluFrontu"})
        FrontAction(name)->setEnabled(plain);
    FrontAction("acZamjeniRuckice")->setEnabled(eedit != nullptr);
    const bool onFront = IsFront(esel) || IsFront(eedit);
    for (const char* name : {"acAddFrontalnaRuckica", "acAddNasadnaRuckica", "acLoadRuckica"})
        FrontAction(name)->setEnabled(onFront);
    // Also true for a child of a front, such as a selected handle, matching the parent step in
    // CommandFront.
    const bool frontSelected = esel && (IsFront(esel) || IsFront(esel->ParentObject()));
    FrontAction("acOtvaranjeFronte")->setEnabled(frontSelected);
    FrontAction("acFrontaSetup")->setEnabled(frontSelected);
    FrontAction("acSetupRuckice")->setEnabled(IsHandle(esel));
    // The board box's "Fronta" takes a selected front board; the lamp list a lamp in the element.
    const bool frontBoard =
        selekcija && std::any_of(selekcija->Items().begin(), selekcija->Items().end(), [](TKastroObject* object) {
            const auto* board = dynamic_cast<Tdaska*>(object);
            return board && board->TipDaske() == 1;  // "Fronta"
        });
    // This button and the lamp button are made in BuildBoardBoxCommands; findChild gives null if
    // that hasn't run yet.
    if (auto* front = findChild<QToolButton*>("acFrontaForm"))
        front->setEnabled(frontBoard);
    if (auto* lamps = findChild<QToolButton*>("acElementLight"))
        lamps->setEnabled(eedit && HasLamp(*eedit));
}

void Teditelement::acDodajFrontuExecute()
{
    AddUndoStep();
    TfrontaElement* front = AddFullFront(*eedit);
    settree(eedit);
    if (front)
        Select(false, front);
    Redraw();
}

void Teditelement::acUcitajFrontuExecute()
{
    TElement* loaded = LoadLimitedElementCopy(this, nullptr, VRE, {});
    auto* front = dynamic_cast<TfrontaElement*>(loaded);
    // Covers a cancelled choice as well as a loaded element that isn't a front, as deleting null
    // does nothing. Returning before AddUndoStep leaves no empty undo step.
    if (!front) {
        delete loaded;
        return;
    }
    AddUndoStep();
    TelementFactory::CreateFullFronta(eedit, front);
    front->SetOtvaranje(otvDesno);
    settree(eedit);
    Select(false, front);
    Redraw();
}

void Teditelement::ReplaceChildParts(bool fronts)
{
    // The open element can't replace itself: an open front refuses a front replacement, yet its
    // handles can still be replaced, as IsHandle is then false.
    if (fronts ? IsFront(eedit) : IsHandle(eedit))
        return;
    if (!(fronts ? HasFrontElement(*eedit) : HasHandleElement(*eedit))) {
        ShowMessage(TranslateText("Nema ništa za zamjenu"));
        return;
    }
    const TTipElementa type = fronts ? VRE : ERuckica;
    std::unique_ptr<TElement> loaded(LoadLimitedElementCopy(this, nullptr, type,
                                                            T_VrsteElementa_U_Elementu::CollectAsString(*eedit, type)));
    if (!loaded || (fronts ? !IsFront(loaded.get()) : !IsHandle(loaded.get())))
        return;
    if (IPartReplacement* replacement = PartReplacement()) {
        // The children are gathered in a list of their own, so changes to ElmList during the
        // replacement don't disturb the walk over them.
        std::vector<TKastroObject*> targets;
        for (int i = 0; i < eedit->ElmList().Count(); ++i)
            targets.push_back(eedit->ElmList().Item(i));
        // Set for this call and put back to false afterwards, so a front replacement doesn't leave
        // it on for the next use of the object.
        replacement->FullFrontReplace = fronts;
        replacement->Zamjeni(targets, std::move(loaded), type, [this] { Redraw(); });
        replacement->FullFrontReplace = false;
    }
    settree(eedit);
    Redraw();
}

void Teditelement::AddDoubleFront(TElement* model)
{
    AddUndoStep();
    // The kastro qualifier reaches the free function; without it the name would find this method.
    // A null model, or one that isn't a front, arrives there as null.
    kastro::AddDoubleFront(*eedit, dynamic_cast<TfrontaElement*>(model));
    settree(eedit);
    Redraw();
}

// Looks at the selected element first, then its parent, then the open element. With a handle
// selected inside a front the second step gives that front; if none fits, the result is null.
TfrontaElement* Teditelement::CommandFront() const
{
    if (auto* front = dynamic_cast<TfrontaElement*>(esel))
        return front;
    if (esel)
        if (auto* front = dynamic_cast<TfrontaElement*>(esel->ParentObject()))
            return front;
    return dynamic_cast<TfrontaElement*>(eedit);
}

void Teditelement::AddHandle(int kind)
{
    // Unlike CommandFront this doesn't look at the parent, so with a handle selected in a front
    // that isn't the open element, no handle is added.
    TfrontaElement* front = IsFront(esel) ? static_cast<TfrontaElement*>(esel) : dynamic_cast<TfrontaElement*>(eedit);
    if (!front)
        return;
    AddUndoStep();
    TRuckicaElement* handle = AddHandleToFront(*front, kind);
    // For a front inside the open element the selection stays on that front, where CommandFront
    // finds it when the placement window opens.
    if (front == eedit) {
        settree(eedit);
        Select(false, handle);
    }
    Redraw();
    OpenHandlePosition(handle);
}

void Teditelement::acLoadRuckicaExecute()
{
    TfrontaElement* front = IsFront(esel) ? static_cast<TfrontaElement*>(esel) : dynamic_cast<TfrontaElement*>(eedit);
    if (!front)
        return;
    TElement* loaded = LoadLimitedElementCopy(this, front, ERuckica, {});
    auto* handle = dynamic_cast<TRuckicaElement*>(loaded);
    if (!handle) {
        delete loaded;
        return;
    }
    // A frontal handle starts at its own Dubina and any other at 0: with a Dubina of 30 the
    // frontal one gets z 30.
    handle->SetZPos(handle->RuckicaSetup().TipRuckice() == trFrontalna ? handle->Dubina() : 0);
    settree(eedit);
    if (front == eedit)
        Select(false, handle);
    Redraw();
    OpenHandlePosition(handle);
}

void Teditelement::OpenHandlePosition(TElement* handle)
{
    TfrontaElement* front = CommandFront();
    if (!front)
        return;
    TRuckicaNaFronti& placement = front->RuckicaNaFronti();
    // Handed over before the window opens, so that it starts with the new handle's setup; without
    // a handle the placement keeps the one it has.
    if (auto* h = dynamic_cast<TRuckicaElement*>(handle))
        placement.SetRuckicaSetup(&h->RuckicaSetup());
    // The front is passed only when no handle is given, as from "Otvaranje Fronte"; after adding
    // or loading a handle that argument is null.
    TFrontaPolozajRuckicaForm::Open(&placement, handle ? nullptr : front, QCursor::pos());
}

} // namespace kastro
