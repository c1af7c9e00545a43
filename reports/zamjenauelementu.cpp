/*
 * Swaps parts inside cabinets (fronts, legs, plinths, worktops, sinks, handles, drawers) for
 * copies of one new element. Constructing TzamjenaUElementu scans the given elements and fills
 * ZaZamjenu, possibly narrowed by a choice window; Zamjeni then passes each collected part to
 * ReplaceOne. There the part's placement is remembered, compatibility rules held in element
 * variables are checked, and the content of NoviE goes in under the old placement. NoviE is shared
 * by all parts and adjusted before it is copied, so the order inside ReplaceOne matters. Owners
 * are recalculated once at the end, after which NoviE is gone and the object is spent.
 */
#include "reports/zamjenauelementu.h"

#include "construction/carcass/fronts.h"
#include "foundation/defaultdata.h"
#include "foundation/numtext.h"
#include "foundation/stringlist.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "joints/link.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementevents.h"
#include "model/holder.h"
#include "projectfiles/modelcatalogue.h"
#include "reports/zamjenaelementa.h"
#include "reports/reportvalues.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kastro {

namespace {

// The board type an element type replaces among an element's own boards; -1: none.
int ReplacedBoardType(int elementType)
{
    // The result decides whether plain boards are collected besides elements: with -1, as for
    // drawers, Scan skips the board loop and finds elements only.
    switch (elementType) {
    case Enogica: return kBoardNogica;
    case Esudoper: return kBoardSudoper;
    case ECokla: return kBoardCokla;
    case VRE: return kBoardFronta;
    case RP: return kBoardRadnaPloca;
    default: return -1;
    }
}

// A missing element, a missing variable and a stored 0 all give 0, so the checks below read 0 as
// "no rule set".
double VarNumber(TElement* element, const std::string& name)
{
    if (!element)
        return 0;
    double value = 0;
    bool found = false;
    element->Varijable().GetVarValue(name, value, found);
    return found ? value : 0;
}

std::string VarText(TElement* element, const std::string& name)
{
    std::string text;
    bool found = false;
    if (element)
        element->Varijable().GetVarValueAsString(name, text, found);
    return found ? text : std::string();
}

bool HasVar(TElement& element, const std::string& name)
{
    return element.Varijable().IsVar(name);
}

void SetVarText(TElement& element, const std::string& name, const std::string& value)
{
    // Add is the fallback for when SetVarValue reports that it did not set the value.
    if (!element.Varijable().SetVarValue(name, value))
        element.Varijable().Add(name + "=" + value);
}

// The new front board gives up its own links (out of the new element's holder and
// freed) and takes copies of the old board's, made under the new element with the
// objects at the same places in its tree. A link is copied only when the new board
// stands at the old board's place: elsewhere the copy would name unrelated parts.
void TakeOverLinks(Tdaska& oldBoard, Tdaska& newBoard, TElement& newFront)
{
    // The links are gathered into a separate vector first, because removing and deleting them
    // while walking the list would disturb the indexes. The holder must let go of a link before
    // Delete frees it, or it would keep a dangling pointer.
    if (TlinkList* own = FindObjectLinkList(newBoard)) {
        std::vector<Tlink*> dropped;
        for (int i = 0; i < own->Count(); ++i)
            dropped.push_back(own->GetLink(i));
        TlinkList* holder = FindElementLinkHolder(newFront);
        for (Tlink* link : dropped) {
            if (holder)
                holder->Remove(link);
            link->Delete();
        }
    }
    // An old board without a link list ends the work here, but the new board has already lost its
    // own links, so it is left with none.
    TlinkList* old = FindObjectLinkList(oldBoard);
    if (!old)
        return;
    // The new board's index in its element's tree is compared with the old board's index as each
    // link gives it. With the new board at 2, a link that has the old board at 2 is carried and
    // one that has it at 4 is left out.
    const int place = newFront.GetMyObjectIndex(&newBoard);
    TlinkList carried;
    for (int i = 0; i < old->Count(); ++i)
        if (Tlink* link = old->GetLink(i); link->Parent() && link->Get1ObjId(&oldBoard) == place)
            carried.Add(link);
    ObjectLinkList(newBoard).Kopiraj(&newFront, carried);
}

// Comma-text items as whole numbers; an item that is none counts as 0.
std::vector<int> ListItems(const std::string& text)
{
    std::vector<int> items;
    for (const std::string& item : SplitCommaText(text)) {
        int n = 0;
        auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), n);
        // The whole item must be a number: "3" gives 3, while "3a" stops before its end and gives
        // 0. Items keep their places, so the result is as long as the split list.
        items.push_back(ec == std::errc() && ptr == item.data() + item.size() ? n : 0);
    }
    return items;
}

// True when the list names the value. With minusOneRefuses, an item of -1 refuses whatever the
// value is: "2,5" refuses 5 and lets 3 through, "-1" refuses both. Front and drawer checks pass
// true, handle checks pass false.
bool ListRefuses(const std::string& list, double value, bool minusOneRefuses)
{
    for (int item : ListItems(list))
        if (item == value || (minusOneRefuses && item == -1))
            return true;
    return false;
}

// Wider than IsDoorFront: either the class or the type VRE is enough here, while IsDoorFront wants
// both. The wide test decides whether front rules apply, the narrow one picks the placement branch
// in ReplaceOne.
bool IsFrontElement(const TElement& e)
{
    return dynamic_cast<const TfrontaElement*>(&e) || e.TipElementa == VRE;
}

bool IsDoorFront(const TElement& e)
{
    return dynamic_cast<const TfrontaElement*>(&e) && e.TipElementa == VRE;
}

bool IsHandleElement(const TElement& e)
{
    return dynamic_cast<const TRuckicaElement*>(&e) || e.TipElementa == ERuckica;
}

// The element a part belongs to: a board's element; an element's parent element,
// through the board it hangs on.
TElement* OwnerElement(TKastroObject* part)
{
    if (auto* board = dynamic_cast<Tdaska*>(part))
        return board->ParentElement();
    TKastroObject* parent = part ? part->ParentObject() : nullptr;
    if (auto* board = dynamic_cast<Tdaska*>(parent))
        return board->ParentElement();
    return dynamic_cast<TElement*>(parent);
}

// Looks only at the element's direct boards, not at those of child elements; nullptr when none is
// a front.
Tdaska* FirstFrontBoard(TElement& element)
{
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (Tdaska* board = element.ChildDaska().GetDaska(i); board && board->TipDaske() == kBoardFronta)
            return board;
    return nullptr;
}

bool BoardsCarryHandles(const TElement& element)
{
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (const Tdaska* board = element.ChildDaska().GetDaska(i); board && board->RuckeList().Count() > 0)
            return true;
    return false;
}

// Searches the whole depth of child elements, but not handles held in a board's RuckeList;
// BoardsCarryHandles covers those for the element's direct boards.
bool HasHandleChild(const TElement& element)
{
    for (int i = 0; i < element.ElmList().Count(); ++i) {
        const TElement* child = element.ElmList().GetElement(i);
        if (child && (IsHandleElement(*child) || HasHandleChild(*child)))
            return true;
    }
    return false;
}

// A board counts by its own handle list. An element counts when IMAR is above 0, when a direct
// board has handles or when a handle element sits at any depth below it. Null gives false, since
// both casts then yield null.
bool CarriesHandles(TKastroObject* front)
{
    if (auto* board = dynamic_cast<Tdaska*>(front))
        return board->RuckeList().Count() > 0;
    auto* element = dynamic_cast<TElement*>(front);
    return element && (VarNumber(element, "IMAR") > 0 || BoardsCarryHandles(*element) || HasHandleChild(*element));
}

// Formula indexes of position and turn: XF, YF, ZF, kx, ky, kz.
constexpr std::array<int, 6> kPlaceFormulas{fiX, fiY, fiZ, fiKX, fiKY, fiKZ};

// Snapshot of a part's name, visibility, turns, position, sizes and formula texts. It has to be
// taken before the replacement, because a board is removed and an element's content is overwritten
// on the way.
struct TRememberedPart {
    explicit TRememberedPart(TKastroObject& p)
        : naziv(p.Naziv()), visible(p.Visible()), xkut(p.XKut()), kut(p.Kut()), zkut(p.ZKut()), x(p.XPos()),
          y(p.YPos()), z(p.ZPos()), visina(p.Visina()), sirina(p.Sirina()), dubina(p.Dubina())
    {
        for (int i = 0; i < FormulaCount; ++i)
            formulas[std::size_t(i)] = p.GetFormula(i);
        // Boards and elements use Kut and ZKut the other way round, so a and b bring them to one
        // meaning: a goes to an element's turn 2 and b to its turn 1. A board with Kut 90 and ZKut
        // 0 gives a = 90 and b = 0; an element with ZKut 90 and Kut 0 gives the same.
        const bool isElement = dynamic_cast<TElement*>(&p) != nullptr;
        a = isElement ? zkut : kut;
        b = isElement ? kut : zkut;
    }
    // Hands over empty texts too, so a formula that came with the new content does not outlive an
    // old part that had none at that index.
    void Formulas(TKastroObject& target, std::initializer_list<int> indexes) const
    {
        for (int i : indexes)
            target.SetFormulaText(i, formulas[std::size_t(i)]);
    }

    std::string naziv;
    bool visible;
    double xkut, kut, zkut, x, y, z, visina, sirina, dubina;
    std::array<std::string, FormulaCount> formulas;
    double a = 0, b = 0;
};

// Each turn whose formula is empty: XKut, Kut = B and ZKut = A.
void TurnsWhereNoFormula(TElement& e, const TRememberedPart& old, double xkut)
{
    // Run this after the old formulas are handed over: HasFormula must see the final formulas, so
    // that a turn driven by one is not overwritten with a plain number.
    if (!e.HasFormula(fiKX))
        e.SetKut(0, xkut);
    if (!e.HasFormula(fiKY))
        e.SetKut(1, old.b);
    if (!e.HasFormula(fiKZ))
        e.SetKut(2, old.a);
}

} // namespace

// One shared set of callbacks for the whole program. Either may be empty: without ChooseParts the
// visible and allowed parts are kept, and without AskYesNo the answer counts as no.
TPartReplacementWindows& PartReplacementWindows()
{
    static TPartReplacementWindows windows;
    return windows;
}

// Takes ownership of the new element and scans at once, so the choice window can open during
// construction. Fields set afterwards, such as FullFrontReplace, affect Zamjeni but not the scan.
// With an empty list or no new element nothing is collected.
TzamjenaUElementu::TzamjenaUElementu(std::vector<TKastroObject*> list, std::unique_ptr<TElement> noviE, int tip,
                                     std::function<void()> onNeedRender, bool alwaysShowListForm)
    : fList(std::move(list)), NoviE(std::move(noviE)), Ftip(tip), fOnNeedRender(std::move(onNeedRender)),
      fAlwaysShowListForm(alwaysShowListForm)
{
    if (!fList.empty() && NoviE)
        ScanForZamjena();
}

TzamjenaUElementu::~TzamjenaUElementu() = default;

// A part of Vrsta 0 fits any new element; otherwise the two must be equal. NoviE must exist.
bool TzamjenaUElementu::KindMatches(const TKastroObject& part) const
{
    return part.Vrsta() == 0 || part.Vrsta() == NoviE->Vrsta();
}

bool TzamjenaUElementu::ShouldSearch(const TElement& element) const
{
    const TmodelList* catalogue = ModelCatalogue();
    // The model restriction holds only while the catalogue's SistemActive is on and it knows the
    // new element's model; otherwise every element is searched. Under the restriction an element
    // passes with the same model, with model "-1", or when the new model has IgnoreTargetModel and
    // the element is not DekorModelaOnly.
    const Tmodel* model = catalogue && catalogue->SistemActive ? catalogue->GetModelByGuid(NoviE->Model) : nullptr;
    if (!model)
        return true;
    return element.Model == NoviE->Model || element.Model == "-1" ||
           (model->IgnoreTargetModel && !element.DekorModelaOnly);
}

// Collects handles from the boards' lists and handle elements, going down through all other
// children. KindMatches is asked only for the handle elements; ReplaceOne compares Vrsta for the
// rest.
void TzamjenaUElementu::ScanHandles(TElement& element)
{
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (Tdaska* board = element.ChildDaska().GetDaska(i))
            for (int h = 0; h < board->RuckeList().Count(); ++h)
                ZaZamjenu.push_back(board->RuckeList().Item(h));
    for (int i = 0; i < element.ElmList().Count(); ++i) {
        TElement* child = element.ElmList().GetElement(i);
        if (child->TipElementa == ERuckica) {
            if (KindMatches(*child))
                ZaZamjenu.push_back(child);
        } else {
            ScanHandles(*child);
        }
    }
}

// Collects elements of the wanted type and boards of the matching board type. A matching element
// is not entered, so nothing nested inside it is collected as well, even when its Vrsta rules it
// out.
void TzamjenaUElementu::Scan(TElement& element)
{
    // Handle elements are not entered when legs are sought, so nothing inside a handle can be
    // taken for a leg.
    if (Ftip == Enogica && IsHandleElement(element))
        return;
    if (element.TipElementa == Ftip) {
        if (KindMatches(element))
            ZaZamjenu.push_back(&element);
        return;
    }
    const int boardType = ReplacedBoardType(Ftip);
    for (int i = 0; i < element.ChildDaska().Count() && boardType >= 0; ++i)
        if (Tdaska* board = element.ChildDaska().GetDaska(i); board && board->TipDaske() == boardType)
            ZaZamjenu.push_back(board);
    for (int i = 0; i < element.ElmList().Count(); ++i) {
        TElement* child = element.ElmList().GetElement(i);
        if (child->TipElementa == Ftip) {
            if (KindMatches(*child))
                ZaZamjenu.push_back(child);
        } else {
            Scan(*child);
        }
    }
}

void TzamjenaUElementu::ScanForZamjena()
{
    ZaZamjenu.clear();
    int searched = 0;
    for (TKastroObject* object : fList) {
        auto* element = dynamic_cast<TElement*>(object);
        if (!element || !ShouldSearch(*element))
            continue;
        ++searched;
        if (Ftip == ERuckica)
            ScanHandles(*element);
        else
            Scan(*element);
    }
    // The choice is offered when exactly one element was searched or the caller asks for it
    // always. Otherwise all found parts stay in the list, and unsuitable ones are turned away one
    // by one in ReplaceOne.
    if (!ZaZamjenu.empty() && (searched == 1 || fAlwaysShowListForm))
        ShowChoice(searched);
}

void TzamjenaUElementu::ShowChoice(int)
{
    std::vector<TReplaceChoiceItem> items;
    const bool front = IsFrontElement(*NoviE);
    for (TKastroObject* part : ZaZamjenu) {
        TReplaceChoiceItem item;
        const TKastroObject* parent = part->ParentObject();
        item.Text = (parent ? parent->Naziv() + "\\" : std::string()) + part->Naziv();
        std::string message;
        // Only fronts are checked in advance. Passing true returns the refusal text for the row
        // instead of opening a message for each part.
        item.Enabled = !front || ProvjeriFrontu(part, message, true);
        item.Text += " " + message;
        item.Key = FloatToText(part->YPos());
        item.Visible = part->Visible();
        item.Part = part;
        items.push_back(std::move(item));
    }
    const auto& choose = PartReplacementWindows().ChooseParts;
    // With no window registered, the rows that would be both visible and enabled are taken as the
    // choice.
    if (!choose) {
        std::vector<TKastroObject*> kept;
        for (const TReplaceChoiceItem& item : items)
            if (item.Visible && item.Enabled)
                kept.push_back(item.Part);
        ZaZamjenu = std::move(kept);
        return;
    }
    TReplaceChoice choice = choose(items, fOnNeedRender);
    ZaZamjenu = std::move(choice.Checked);
    ZadrziFrontuLadice = choice.ZadrziFrontu;
}

// Heads the message with the code of the topmost parent, or with its name when the code is empty.
// An empty message shows nothing, so a refusal without text stays silent.
void TzamjenaUElementu::ShowRefusal(TKastroObject* part, const std::string& message) const
{
    if (message.empty())
        return;
    TKastroObject* top = part->TopParent();
    const std::string code = top ? top->GetSifra() : std::string();
    ShowMessage((code.empty() && top ? top->Naziv() : code) + "\n\n" + message);
}

// Decides whether NoviE may take the part's place. An ETIP above 0 on the target is looked up in
// the new front's ETF list; otherwise an FTIP above 0 on the new front is looked up in the
// target's FTF list. With target ETIP 3 and ETF "1,3" the front is refused, whatever the target's
// FTF list holds, unless that is -1, which refuses beforehand. When neither type is above 0 the
// front is accepted.
bool TzamjenaUElementu::ProvjeriFrontu(TKastroObject* part, std::string& message, bool returnMessage)
{
    message.clear();
    auto* board = dynamic_cast<Tdaska*>(part);
    // These boards are refused without any text, so the user sees a disabled row or nothing at
    // all. The checks on variables are not reached.
    if (board && ((board->TipDaske() == kBoardFronta && board->FtipFronte == 0) || board->Parentdaska))
        return false;
    TElement* target = board ? board->ParentElement() : dynamic_cast<TElement*>(part);
    bool refused = false;
    std::string text;
    if (VarNumber(target, "FTF") == -1) {
        refused = true;
        text = VarText(target, "FMSG");
    } else {
        const double ftip = VarNumber(NoviE.get(), "FTIP");
        const double etip = VarNumber(target, "ETIP");
        if (ftip > 0 || etip > 0) {
            if (etip > 0) {
                refused = ListRefuses(VarText(NoviE.get(), "ETF"), etip, true);
                text = VarText(NoviE.get(), "EMSG");
                if (text.empty())
                    text = VarText(target, "FMSG");
            } else {
                refused = ListRefuses(VarText(target, "FTF"), ftip, true);
                text = VarText(target, "FMSG");
            }
        }
    }
    if (!refused)
        return true;
    if (returnMessage)
        message = text;
    else
        ShowRefusal(part, text);
    return false;
}

// The type rules apply only when the handle sits directly on a board or its owner is a door
// element; the size rule applies wherever a front or parent is found. ERTIP of the holder is
// looked up in the new handle's ERTF and takes precedence over the handle's RTIP, which is looked
// up in the holder's RTF.
bool TzamjenaUElementu::ProvjeriRuckicu(TKastroObject* handle)
{
    TKastroObject* parent = handle->ParentObject();
    const bool onBoard = dynamic_cast<Tdaska*>(parent) != nullptr;
    TElement* holder = OwnerElement(handle);
    const bool door = holder && holder->TipElementa == VRE;
    if (door || onBoard) {
        // Returns before any text is read, so a holder with RTF -1 refuses every handle without a
        // message.
        if (VarNumber(holder, "RTF") == -1)
            return false;
        const double rtip = VarNumber(NoviE.get(), "RTIP");
        const double ertip = VarNumber(holder, "ERTIP");
        if (rtip > 0 || ertip > 0) {
            bool refused = false;
            std::string text;
            if (ertip > 0) {
                refused = ListRefuses(VarText(NoviE.get(), "ERTF"), ertip, false);
                text = VarText(NoviE.get(), "ERMSG");
                if (text.empty())
                    text = VarText(holder, "RMSG");
            } else {
                refused = ListRefuses(VarText(holder, "RTF"), rtip, false);
                text = VarText(holder, "RMSG");
            }
            if (refused) {
                ShowRefusal(handle, text);
                return false;
            }
        }
    }
    const TKastroObject* front = door ? holder : parent;
    if (!front)
        return true;
    // RS is held against the front's width and RV against its height; 0 means no limit. With both
    // set, the front is refused only when it is below both: for RS 300 and RV 200, a front 250
    // wide and 400 high passes, while one 250 by 150 does not.
    const double rs = VarNumber(NoviE.get(), "RS"), rv = VarNumber(NoviE.get(), "RV");
    if (rs > 0 && rv > 0)
        return !(front->Sirina() < rs && front->Visina() < rv);
    if (rv > 0)
        return !(front->Visina() < rv);
    if (rs > 0)
        return !(front->Sirina() < rs);
    return true;
}

// The old drawer's width and height must lie within the new drawer's limits, where a limit of 0 is
// not applied: with MinSirina 300 and MaxSirina 0, a width of 250 is refused and 900 passes. A
// drawer without a parent is refused. No message is shown for a refusal.
bool TzamjenaUElementu::ProvjeriLadicu(TElement& oldDrawer, TElement& newDrawer)
{
    if (!oldDrawer.ParentObject())
        return false;
    const double w = oldDrawer.Sirina(), h = oldDrawer.Visina();
    if ((newDrawer.MinSirina && w < newDrawer.MinSirina) || (newDrawer.MaxSirina && w > newDrawer.MaxSirina) ||
        (newDrawer.MinVisina && h < newDrawer.MinVisina) || (newDrawer.MaxVisina && h > newDrawer.MaxVisina))
        return false;
    // DTF is read both as a number and as a list. As a number, -1 refuses every drawer, and 0 or a
    // missing variable accepts; only above 0 is the new drawer's DTIP sought in the list.
    const double dtf = VarNumber(&oldDrawer, "DTF");
    if (dtf == -1)
        return false;
    const std::string list = VarText(&oldDrawer, "DTF");
    if (dtf <= 0 || list.empty())
        return true;
    return !ListRefuses(list, VarNumber(&newDrawer, "DTIP"), true);
}

// Carries the old front's properties into the new one before it is copied into place. Each ZmFrNew
// setting that is on leaves that group as the new front brought it; one that is off takes it from
// the old front.
void TzamjenaUElementu::PripremiFrontu(TKastroObject* oldFront, TElement& newFront)
{
    const TdefVrata& keep = ProgramDefaults.DefVrata;
    auto* oldElement = dynamic_cast<TElement*>(oldFront);
    Tdaska* oldBoard = dynamic_cast<Tdaska*>(oldFront);
    // When the old front is a door element, its first front board stands in as the source of the
    // board properties. If either side has no front board, the board part is skipped and only the
    // element part below can apply.
    if (!oldBoard && oldElement && oldElement->TipElementa == VRE)
        oldBoard = FirstFrontBoard(*oldElement);
    if (Tdaska* newBoard = FirstFrontBoard(newFront); newBoard && oldBoard) {
        newBoard->FtipFronte = oldBoard->FtipFronte;
        newBoard->MoguceOtvaranje = oldBoard->MoguceOtvaranje;
        if (!keep.ZmFrNewVarMak)
            TakeOverLinks(*oldBoard, *newBoard, newFront);
        if (!keep.ZmFrNewSifre)
            newBoard->SetCleanSifra(oldBoard->CleanSifra());
        if (!keep.ZmFrNewProg)
            newBoard->BProgram = oldBoard->BProgram;
        if (!keep.ZmFrNewPrimjedbe) {
            newBoard->Primjedba = oldBoard->Primjedba;
            newBoard->PrimjedbaList = oldBoard->PrimjedbaList;
        }
    }
    if (oldElement && oldElement->TipElementa == VRE) {
        // Kopiraj brings in the old front's variables, so the new front's own values are saved
        // first and written back after. With FTIP 3 on the new front and 1 on the old, the result
        // is 3; if the new front has no FTIP, nothing is written back over the old one's.
        if (!keep.ZmFrNewVarMak) {
            // The new front keeps its own front type, materials and handle rule.
            std::vector<std::pair<std::string, std::string>> own;
            for (const char* name : {"FTIP", "FTMAT", "FKMAT", "RTF"})
                if (HasVar(newFront, name))
                    own.emplace_back(name, VarText(&newFront, name));
            newFront.Varijable().Kopiraj(oldElement->Varijable());
            for (const auto& [name, value] : own)
                SetVarText(newFront, name, value);
        }
        if (!keep.ZmFrNewSifre)
            newFront.SetCleanSifra(oldElement->CleanSifra());
    }
    // Must be read while the old front is still intact. ReplaceOne uses ImaRuckicu after the board
    // is gone to decide whether the copy may keep its handles; IMAR marks a new front that brings
    // none although the old one had them.
    ImaRuckicu = CarriesHandles(oldFront);
    if (!CarriesHandles(&newFront) && ImaRuckicu)
        SetVarText(newFront, "IMAR", "1");
}

// Empties the handle lists of all boards and deletes handle elements at every depth.
void TzamjenaUElementu::ObrisiRuckicu(TElement& element)
{
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (Tdaska* board = element.ChildDaska().GetDaska(i))
            board->RuckeList().DeleteAll();
    // Walks backwards so that deleting a child does not shift the ones still to be visited.
    for (int i = element.ElmList().Count() - 1; i >= 0; --i) {
        TElement* child = element.ElmList().GetElement(i);
        if (IsHandleElement(*child))
            element.ElmList().Obrisi(i);
        else
            ObrisiRuckicu(*child);
    }
}

// Replaces one part and returns the element to recalculate. nullptr means that the part was
// refused or that no owner was found. A board is replaced by a new child of the same parent; an
// element keeps its object and receives new content, so pointers to it stay valid.
TElement* TzamjenaUElementu::ReplaceOne(TKastroObject* part)
{
    // Here 0 on either side is accepted, unlike in KindMatches. Boards are collected without a
    // look at Vrsta, so for them this is the first comparison.
    if (part->Vrsta() != 0 && NoviE->Vrsta() != 0 && part->Vrsta() != NoviE->Vrsta())
        return nullptr;
    const TRememberedPart old(*part);
    if (IsHandleElement(*NoviE) && !ProvjeriRuckicu(part))
        return nullptr;
    if (IsFrontElement(*NoviE)) {
        std::string message;
        if (!ProvjeriFrontu(part, message, false)) {
            // A refused front or drawer still sets the accepted flag; a refused handle or a
            // differing Vrsta leaves it false, as Zamjeni set it.
            ElementAcceptedFlag() = true;
            return nullptr;
        }
        // Works on NoviE itself, so it has to come before the content is copied and is repeated
        // for each part with that part's properties.
        PripremiFrontu(part, *NoviE);
    }
    if (NoviE->TipElementa == LA) {
        auto* oldDrawer = dynamic_cast<TElement*>(part);
        if (!oldDrawer || !ProvjeriLadicu(*oldDrawer, *NoviE)) {
            ElementAcceptedFlag() = true;
            return nullptr;
        }
        if (HasVar(*oldDrawer, "BOXD") && HasVar(*NoviE, "BOXD"))
            SetVarText(*NoviE, "BOXD", VarText(oldDrawer, "BOXD"));
    }
    TElement* replaced = nullptr;
    TElement* recalc = nullptr;
    if (auto* board = dynamic_cast<Tdaska*>(part)) {
        TKastroObject* parent = board->ParentObject();
        TElement* owner = board->ParentElement();
        auto* copy = NoviE->CreateParented(parent, NoviE->Visina(), NoviE->Dubina());
        copy->Kopiraj(*NoviE);
        copy->SetKut(2, old.a);
        copy->SetXPos(old.x);
        copy->SetYPos(old.y);
        // Places the copy by the parent's thickness plus its own depth: 18 and 30 give 48. A door
        // gets another depth position further down.
        copy->SetZPos((parent ? parent->GetDebljina() : 0) + copy->Dubina());
        old.Formulas(*copy, {fiX, fiY, fiZ, fiKX, fiKY, fiKZ});
        // A handle copy's width takes the old board's height.
        if (copy->TipElementa == ERuckica)
            copy->SetSirina(old.visina);
        // The board leaves its parent; nothing uses it again.
        board->Obrisi(false);
        copy->SetNaziv(old.naziv);
        if (copy->TipElementa == VRE) {
            copy->SetVisina(old.visina);
            copy->SetSirina(old.sirina);
            TurnsWhereNoFormula(*copy, old, old.xkut);
            old.Formulas(*copy, {fiS, fiH});
            // A door is set its own depth in front of the old board's position: depth 22 and old z
            // 0 give 22.
            copy->SetZPos(copy->Dubina() + old.z);
            if (!ImaRuckicu)
                ObrisiRuckicu(*copy);
        }
        replaced = copy;
        // The owner's parent element is preferred for recalculation when there is one, and the
        // owner itself is the fallback.
        recalc = owner && owner->Parent() ? dynamic_cast<TElement*>(owner->ParentObject()) : owner;
        if (!recalc)
            recalc = owner;
    } else {
        auto* element = dynamic_cast<TElement*>(part);
        // Read before the content is replaced, since afterwards only the new element's handles
        // could be seen.
        const bool oldHadHandles = CarriesHandles(element);
        if (FullFrontReplace)
            element->Kopiraj(*NoviE);
        else
            element->Zamjeni(*NoviE);
        element->SetNaziv(old.naziv);
        element->SetVisible(old.visible);
        const int type = element->TipElementa;
        if (type == RP || type == ECokla) {
            element->SetXPos(old.x);
            element->SetYPos(old.y);
            element->SetKut(2, old.a);
            element->SetZPos(old.z);
            element->SetVisina(old.visina);
            element->SetSirina(old.sirina);
            element->SetDubina(old.dubina);
            element->SetKut(1, old.b);
        } else if (type == Enogica) {
            element->SetZPos(old.z);
            old.Formulas(*element, {fiX, fiY, fiZ, fiH, fiS, fiD, fiKX, fiKY, fiKZ});
            element->SetXPos(old.x);
            element->SetYPos(old.y);
            element->SetKut(2, old.a);
        } else if (IsDoorFront(*element)) {
            // Keeps z minus depth, the back plane, where it was: old z 20 and depth 18 leave 2, so
            // a new depth of 22 gives z 24.
            element->SetZPos(old.z - old.dubina + element->Dubina());
            element->SetXPos(old.x);
            element->SetYPos(old.y);
            element->SetKut(2, old.a);
            element->SetVisina(old.visina);
            element->SetSirina(old.sirina);
            old.Formulas(*element, {fiX, fiY, fiZ, fiKX, fiKY, fiKZ});
            // Stands between the two formula steps because it needs the old turn formulas in
            // place; size formulas do not affect it.
            TurnsWhereNoFormula(*element, old, old.xkut);
            old.Formulas(*element, {fiH, fiS, fiD});
            if (!oldHadHandles)
                ObrisiRuckicu(*element);
        } else if (type == LA || type == VRZ || type == PRO) {
            element->SetZPos(old.z);
            element->SetVisina(old.visina);
            element->SetSirina(old.sirina);
            element->SetDubina(old.dubina);
            element->SetXPos(old.x);
            element->SetYPos(old.y);
            element->SetKut(2, old.a);
            element->SetKut(1, old.b);
            old.Formulas(*element, {fiX, fiY, fiZ, fiH, fiS, fiD, fiKX, fiKY, fiKZ});
        } else {
            old.Formulas(*element, {fiX, fiY, fiZ, fiKX, fiKY, fiKZ});
        }
        replaced = element;
        // Worktops and plinths are recalculated themselves. For the other types it is the element
        // two levels up, or the direct owner when there is none above.
        if (type == RP || type == ECokla) {
            recalc = element;
        } else {
            TElement* owner = OwnerElement(element);
            TElement* above = owner ? OwnerElement(owner) : nullptr;
            recalc = above ? above : owner;
        }
    }
    // The insert event runs last, when the new part has its final name, place and sizes.
    ElementAcceptedFlag() = true;
    replaced->Events().RunEvent(EonInsertEvent);
    return recalc;
}

void TzamjenaUElementu::Zamjeni()
{
    if (!NoviE)
        return;
    // For legs, ZamjenaNogica decides whether the cabinets follow the new leg height: 0 does so
    // without asking, 2 asks, and other values leave them alone. The new height is rounded to a
    // whole number, so 149.6 becomes 150. It has to happen here, while NoviE still exists.
    if (!ZaZamjenu.empty() && NoviE->TipElementa == Enogica) {
        const int rule = ProgramDefaults.DefProjekt.ZamjenaNogica;
        bool follow = rule == 0;
        if (rule == 2) {
            const auto& ask = PartReplacementWindows().AskYesNo;
            follow = ask && ask(TranslateText("Dali da promjenim visinu i položaj elemenata ?"));
        }
        if (follow && CurrentHolder) {
            std::vector<TElement*> elements;
            for (TKastroObject* object : fList)
                if (auto* element = dynamic_cast<TElement*>(object))
                    elements.push_back(element);
            CurrentHolder->Setvisina_Nogica(&elements, float(std::round(NoviE->Visina())));
        }
    }
    std::vector<TElement*> recalc;
    for (TKastroObject* part : ZaZamjenu) {
        ElementAcceptedFlag() = false;
        // Several parts may share one owner, so each element is kept once and recalculated after
        // all parts are in place.
        if (TElement* element = ReplaceOne(part); element &&
                                                  std::find(recalc.begin(), recalc.end(), element) == recalc.end())
            recalc.push_back(element);
    }
    // Releases the new element; a second call of Zamjeni then returns at once.
    NoviE.reset();
    for (TElement* element : recalc)
        element->RecalcFormula(nullptr);
}

namespace {

class TPartReplacementService : public IPartReplacement {
public:
    void Zamjeni(const std::vector<TKastroObject*>& targets, std::unique_ptr<TElement> newPart, int type,
                 std::function<void()> redraw) override
    {
        // Runs the scan and any choice window. FullFrontReplace is copied over from the service
        // only afterwards, which is still in time because only Zamjeni reads it.
        TzamjenaUElementu replacement(targets, std::move(newPart), type, std::move(redraw), false);
        replacement.FullFrontReplace = FullFrontReplace;
        replacement.Zamjeni();
    }
};

} // namespace

IPartReplacement& PartReplacementService()
{
    // A single instance is shared by all callers, so a FullFrontReplace set on it stays in force
    // until it is changed.
    static TPartReplacementService service;
    return service;
}

} // namespace kastro
