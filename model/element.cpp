/*
 * Builds a cabinet element and passes work down its tree of boards and child elements. A new
 * element sets up its own lists and defaults first and only then enters its owner's list. Both
 * lists share one name index, which keeps a part from being added twice and supplies free names
 * when a child element is named. Macro, event and transform passes handle the element itself
 * before its children, while change marks travel the other way, up to the parents. Services of
 * other subsystems are optional and are tested before each call.
 */
#include "model/element.h"

#include "catalogues/dodatnaprodaja.h"
#include "foundation/costrowtemplates.h"
#include "foundation/defaultdata.h"
#include "foundation/elementpassword.h"
#include "foundation/variables.h"
#include "model/childnameindex.h"
#include "model/daska.h"
#include "model/formula.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/recalcqueue.h"
#include "model/recalcthread.h"

#include <algorithm>
#include <utility>

namespace kastro {

// A kind's value is the index here: LAM is 11 and gives "Lampa". A kind inserted into the enum
// needs its name at the same place.
const std::array<const char*, 25> TipElementaNames = {
    "Element", "Aparat", "Podni", "Podni Kutni", "Viseči", "Viseči Kutni", "Ladica", "Fronta Eelementa",
    "Radna Ploča", "Vrata", "Prozor", "Lampa", "Zid", "Kastro Aparat", "Ručkica", "Kolona", "Nogica",
    "Sudoper", "Leđna maska", "Cokla", "Zidna letva", "Bočna ploha", "Stropna ploha", "Podna ploha",
    "Dekoracija"};

TElement::TElement(TFileWorker* aowner)
    : TKastroObject(aowner),
      fNames(std::make_unique<TChildNameIndex>()),
      fElmList(std::make_unique<Tchildelement>(this)),
      fChildDaska(std::make_unique<Tchildelement>(this)),
      fVarijable(std::make_unique<Tvarijable>(this))
{
    // Must come before anything is added: AddElement and AddDaska ask the index, not the lists,
    // whether a part is already held.
    fElmList->SetNameIndex(fNames.get());
    fChildDaska->SetNameIndex(fNames.get());
    Fdebljina = 18;
    CheckAfterKut = true;
    fOldSize = GetDimVector();
    Fsifra = "%NE%";
    TipIzracunaCijene = std::uint8_t(ProgramDefaults.DefIzracun.Element);
    InternaVisinaNogica = ProgramDefaults.DefNogice.vis;
    Fpotmat = std::make_unique<Tpotrosni>(this);
    // The callback captures this element, so it must not be called after the element is gone.
    fVarijable->GetOutVarValue = [this](const std::string& name, bool& found) { return GetOutVarValue(name, found); };
    // Without the service, or when it gives no rows, FormuleToKalk is not called, so no cost rows
    // are made here.
    if (const auto& standard = ModelServices().StandardCostRows)
        if (const TVarHandAbstract* rows = standard())
            FormuleToKalk().Kopiraj(*rows);
    // Comes last so that the owner receives an element whose lists and defaults exist. The object
    // is still a plain TElement at this point: overrides of a derived class are not reached yet.
    PlaceUnderOwner(aowner);
}

// The delegated constructor has already placed the element under its parent when this body runs.
// Sizes are written straight to the fields, without the setters' rounding and recalculation, and
// fOldSize is taken again so that it matches them.
TElement::TElement(TFileWorker* aparent, double v, double de) : TElement(aparent)
{
    ZidIndex = 0;
    Fsifra.clear();
    CheckAfterKut = false;
    FFvisina = v;
    Fdebljina = de;
    fOldSize = GetDimVector();
    TransformChanged();
}

TElement::~TElement()
{
    // Set before the members are destroyed, so calls that arrive while the lists go down can see
    // it; RemoveFromFormula then leaves the boards alone.
    Destroying = true;
}

TElement* TElement::CreateFromClassName(const std::string& className, TFileWorker* aowner)
{
    const TElementClass* found = ElementFormats().FindClassName(className);
    return found ? found->Create(aowner) : nullptr;
}

void TElement::RegisterElementFormat(const std::string& className, TElementClass elementClass)
{
    ElementFormats().Add(className, std::move(elementClass));
}

// The object serves only to choose the class; none of its values are copied. A derived class that
// does not override this yields a plain TElement.
TElement* TElement::CreateParented(TFileWorker* aparent, double v, double de) const
{
    return new TElement(aparent, v, de);
}

// With no owner, or one that is neither an element nor a board, nothing happens and the element
// joins no list.
void TElement::PlaceUnderOwner(TFileWorker* aowner)
{
    if (auto* parent = dynamic_cast<TElement*>(aowner)) {
        parent->AddElement(this);
    } else if (auto* board = dynamic_cast<Tdaska*>(aowner)) {
        TElement* front = board->ParentElement();
        if (front && front->TipElementa == VRE) {
            // The front holds it, so the front, not the board, hears of its end.
            SetOwner(front);
            front->AddElement(this);
        } else
            board->RuckeList().AddNew(this);
    }
}

// Writes the fields directly, so no limit, step or recalculation applies. The notification comes
// last because it reaches the children and the collision check, which need the final placement.
void TElement::Initialize(double x, double y, double z, double v, double s, double d, double de)
{
    FXpos = x;
    FyPos = y;
    FzPos = z;
    FFvisina = v;
    FFsirina = s;
    FFdubina = d;
    Fdebljina = de;
    RecordChanges = true;
    UpdateScenePosition();
    TransformChanged();
}

void TElement::AddElement(TElement* child)
{
    if (!child)
        return;
    // The name index knows every part: no walk through thousands of siblings.
    if (!fNames->Contains(child))
        fElmList->AddNew(child);
    // Cleared even when the child was already in the list: only a top element belongs to a
    // project.
    child->ParentHolder = nullptr;
}

void TElement::AddDaska(Tdaska* board)
{
    if (board && !fNames->Contains(board))
        fChildDaska->AddNew(board);
}

void TElement::AddPolice(Tdaska* board)
{
    // The board must exist, since its type is set before AddDaska tests for null.
    board->SetTipDaske(2);
    AddDaska(board);
}

void TElement::AddVrata(Tdaska* board)
{
    board->SetTipDaske(1);
    AddDaska(board);
}

// Takes the element's width as it is now: height 100 and thickness 18 in an element 600 wide give
// a board 100 by 600 by 18 at z -18.
Tdaska* TElement::AddPrednju(double visina, double debljina)
{
    Tdaska* board = Tdaska::CreateDaska(this, 0, 0, -debljina, visina, FFsirina, debljina);
    board->SetNaziv("CKL");
    board->SetTipDaske(3);
    board->SetGodFlag(0, true);
    board->SetTexIndex(ProgramDefaults.DefElmTex[1]);
    board->SetSmjer(VertFront);
    return board;
}

// Depth runs towards negative Z, so a z of 50 puts the leg at -50. The thickness is fixed at 18.
Tdaska* TElement::Addnogicu(const std::string& name, double x, double z, double visina, double radius)
{
    Tdaska* board = Tdaska::CreateDaska(this, x, 0, -z, visina, radius, 18);
    board->SetNaziv(name);
    board->SetTipDaske(5);
    board->SetSmjer(Gore);
    board->SetTexIndex(0);
    return board;
}

void TElement::InsertChildElement(TElement* element)
{
    if (!element)
        return;
    // The name is set aside and given back only after the element has joined the list, because
    // SetNaziv seeks a free name among the children of the parent it has at that moment.
    const std::string name = element->Naziv();
    element->SetNaziv(" ");
    AddElement(element);
    element->SetNaziv(name);
}

bool TElement::CheckNameExist(const std::string& name, const TKastroObject* ignoring) const
{
    return fNames->Holds(name, ignoring);
}

std::string TElement::FreeChildName(const std::string& base, int first, const TKastroObject* ignoring,
                                    bool emptyTaken)
{
    return fNames->FreeName(base, first, ignoring, emptyTaken);
}

void TElement::ChildRenamed(const TKastroObject& child)
{
    fNames->Rename(&child);
}

void TElement::RenameFormula(const std::string& oldName, const std::string& newName)
{
    // A part that had no name yet (one just read or made) is in no formula.
    if (oldName.empty())
        return;
    // Recreate rewrites its argument, so it works on a copy, and only a text that really changed
    // is stored.
    const auto rename = [&](TKastroObject& object) {
        for (int i = 0; i < FormulaCount; ++i) {
            const std::string formula = object.GetFormula(i);
            std::string renamed = formula;
            TFormula::Recreate(renamed, oldName, newName);
            if (renamed != formula)
                object.SetFormulaText(i, renamed);
        }
    };
    for (int i = 0; i < fChildDaska->Count(); ++i) {
        Tdaska* board = fChildDaska->GetDaska(i);
        rename(*board);
        for (int h = 0; h < board->RuckeList().Count(); ++h)
            rename(*board->RuckeList().Item(h));
    }
    // Only the child elements' own formulas are renamed; their boards and children are not
    // entered.
    for (int i = 0; i < fElmList->Count(); ++i)
        rename(*fElmList->Item(i));
}

void TElement::SetNaziv(const std::string& value)
{
    bool free = false;
    // No base name means the value is refused and the old name stays.
    const std::optional<std::string> base = BaseNameFor(value, 1, false, free);
    if (!base)
        return;
    std::string name = *base;
    if (auto* owner = KindCast<TElement>(ParentObject())) {
        const std::string candidate = free ? name : owner->FreeChildName(name, 0, this, false);
        // Must run before the name is stored: Fnaziv still holds the old name that the formulas
        // are searched for.
        owner->RenameFormula(Fnaziv, candidate);
        name = candidate;
    }
    SetName(name);
    StoreNaziv(name);
}

// The value applies to this element only; a parent is always given true. To clear a mark without
// marking the parents, RecordChanges must be off. An element with it off also stops marks coming
// from below.
void TElement::SetChanged(bool value)
{
    Fchanged = value;
    if (!RecordChanges)
        return;
    if (auto* parent = dynamic_cast<TElement*>(ParentObject())) {
        // A moved or resized appliance cuts its parent's boards anew.
        if (!ImportName.empty())
            parent->GetRupaFromImp(this);
        parent->SetChanged(true);
    }
}

// Setting the lamp kind again keeps the existing light, or tries again if none could be made.
// Writing the public TipElementa directly bypasses this and leaves the light as it was.
void TElement::SetTipElementa(TTipElementa value)
{
    TipElementa = value;
    if (value == LAM && !fGLLightSource) {
        if (const auto& make = ModelServices().NewLampLight)
            if (std::unique_ptr<TPositonObject> light = make(*this)) {
                fGLLightSource = light.release();
                AddChild(fGLLightSource);
            }
    } else if (value != LAM && fGLLightSource) {
        // Taken out of the scene children before it is deleted, so they never hold a freed light;
        // the emptied pointer lets a later change to LAM make a new one.
        RemoveChild(fGLLightSource);
        delete std::exchange(fGLLightSource, nullptr);
    }
}

// The element's own Quantity is not touched.
void TElement::SetKolicina(float value)
{
    for (const Tchildelement* list : {fChildDaska.get(), fElmList.get()})
        for (int i = 0; i < list->Count(); ++i)
            list->Item(i)->SetKolicina(value);
}

// The edit password lives in FLockPassWord, the one CheckElementPassword tests; FLockWindowPass is
// separate.
bool TElement::SetNewEditPassword(const std::string& oldPassword, const std::string& newPassword)
{
    if (oldPassword != FLockPassWord)
        return false;
    FLockPassWord = newPassword;
    return true;
}

bool TElement::SetNewLockPassword(const std::string& oldPassword, const std::string& newPassword)
{
    if (oldPassword != FLockWindowPass)
        return false;
    FLockWindowPass = newPassword;
    return true;
}

bool CheckElementPassword(const TElement& element)
{
    return CheckLockPassword(element.LockPassWord());
}

int TElement::GetOtvaranjeFronte() const
{
    if (TipElementa != VRE)
        return 0;
    for (int i = fChildDaska->Count() - 1; i >= 0; --i)
        if (const Tdaska* board = fChildDaska->GetDaska(i); board && board->TipDaske() == 1)
            return board->FtipFronte;
    return 0;
}

Vec3f TElement::GetPointPosition(int index) const
{
    // Indices 0 to 3 lie at x 0 and 4 to 7 at the full width; within each four the order is bottom
    // front, top front, top back, bottom back. For 600 wide, 720 high and 560 deep, index 6 gives
    // k 2 and (600, 720, -560).
    const int k = index % 4;
    return {index >= 4 ? float(FFsirina) : 0.0f, k == 1 || k == 2 ? float(FFvisina) : 0.0f,
            k == 2 || k == 3 ? -float(FFdubina) : 0.0f};
}

void TElement::TransformChanged()
{
    TKastroObject::TransformChanged();
    for (int i = 0; i < fElmList->Count(); ++i)
        fElmList->Item(i)->TransformChanged();
    for (int i = 0; i < fChildDaska->Count(); ++i)
        fChildDaska->Item(i)->TransformChanged();
    // Runs after the whole subtree was told; each child element has by then made its own check.
    if (const auto& check = ModelServices().CollisionCheck)
        check(*this);
}

void TElement::RunPredMacro()
{
    if (const auto& run = ModelServices().RunJointPreMacros)
        run(*this);
    Fpotmat->SetAcceptableAccessories(nullptr);
    for (int i = 0; i < fElmList->Count(); ++i)
        fElmList->Item(i)->RunPredMacro();
}

void TElement::RunPostMacro()
{
    if (const auto& run = ModelServices().RunJointMacros)
        run(*this);
    Fpotmat->SetAcceptableAccessories(nullptr);
    // Unlike the pre-pass, this one also resets the accessories of the boards.
    for (int i = 0; i < fChildDaska->Count(); ++i)
        fChildDaska->Item(i)->Potrosni()->SetAcceptableAccessories(nullptr);
    for (int i = 0; i < fElmList->Count(); ++i)
        fElmList->Item(i)->RunPostMacro();
}

void TElement::RerunJointsAndDrilling()
{
    // An element being read is recalculated whole once reading ends.
    if (Loading)
        return;
    // The first pass finishes for the whole subtree before the second begins. Drilling then starts
    // from the root, even when only an inner element changed.
    RunPredMacro();
    RunPostMacro();
    const TRecalcServices& services = RecalcServices();
    TKastroObject* root = TopParent();
    for (const auto* step : {&services.Drill, &services.CheckDrills})
        if (*step)
            (*step)(*root);
}

void TElement::VisibilityChanged()
{
    TKastroObject::VisibilityChanged();
    RerunJointsAndDrilling();
}

void TElement::RunPostEvent()
{
    // A blocked element also silences its child elements, as the loop below is never reached.
    if (Loading || BlockPostEvent)
        return;
    if (const auto& run = ModelServices().RunEvent)
        run(*this, EonChangeEvent);
    for (int i = 0; i < fElmList->Count(); ++i)
        fElmList->Item(i)->RunPostEvent();
}

void TElement::RunUpdateKrivula()
{
    for (int i = 0; i < fChildDaska->Count(); ++i)
        fChildDaska->Item(i)->RunUpdateKrivula();
    for (int i = 0; i < fElmList->Count(); ++i)
        fElmList->Item(i)->RunUpdateKrivula();
}

// The element's own variable hides one of the same name found by the base class. A variable that
// is known but yields no value falls through to that search.
double TElement::FindVariableByName(const std::string& Avalue, bool& found)
{
    found = false;
    if (fVarijable->IsVar(Avalue)) {
        double value = 0;
        fVarijable->GetVarValue(Avalue, value, found);
        if (found)
            return value;
    }
    return TKastroObject::FindVariableByName(Avalue, found);
}

// Boards receive the whole call with the caller and the exclusions, while child elements clean
// only their own formulas. Destroying is tested on every turn, so the board loop ends as soon as
// destruction starts.
void TElement::RemoveFromFormula(const std::string& value, TKastroObject* caller,
                                 const std::vector<TKastroObject*>& excludeList)
{
    const auto skipped = [&](TKastroObject* o) {
        return o == caller || std::find(excludeList.begin(), excludeList.end(), o) != excludeList.end();
    };
    for (int i = 0; i < fChildDaska->Count() && !Destroying; ++i)
        if (TKastroObject* board = fChildDaska->Item(i); !skipped(board))
            board->RemoveFromFormula(value, caller, excludeList);
    for (int i = 0; i < fElmList->Count(); ++i)
        if (TKastroObject* child = fElmList->Item(i); !skipped(child))
            child->RemoveFromOwnFormulas(value);
}

} // namespace kastro
