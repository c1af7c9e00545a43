/*
 * Builds the rows of a project's part list, each holding an object, a name and a quantity. There
 * are two styles: dodaj merges equal parts by adding up their quantities, while dodajSolo gives
 * each object its own row with a kind code. Both replace a worktop made only of child elements by
 * those children, and both insert through AddRow. The MakeList functions decide what is listed and
 * in which order; rows add to those already present, as nothing here empties the list.
 */
#include "reports/nadjiiste.h"

#include "catalogues/dodatnaprodaja.h"
#include "foundation/textcase.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/potrosni.h"
#include "reports/reportvalues.h"

#include <algorithm>

namespace kastro {

namespace {

// The match is on the exact pointer type stored, not on the object's class: a TKomadni stored as
// TPotrosniOsnovni* is not found as a TKomadni.
template <class T>
T* Held(const TERecObject& object)
{
    const auto* p = std::get_if<T*>(&object);
    return p ? *p : nullptr;
}

// Handles arrive as the base class, so the real class is looked up here before they can be stored
// as an element or a board.
TERecObject ObjectOf(TKastroObject* object)
{
    if (auto* element = dynamic_cast<TElement*>(object))
        return element;
    if (auto* board = dynamic_cast<Tdaska*>(object))
        return board;
    return {};
}

TKastroObject* KastroObjectOf(const TERecObject& object)
{
    if (TElement* element = Held<TElement>(object))
        return element;
    return Held<Tdaska>(object);
}

// The board type an element of that type is measured by; -1: all its boards.
int MeasuredBoardType(int elementType)
{
    switch (elementType) {
    case RP: return kBoardRadnaPloca;
    case ECokla: return kBoardCokla;
    case EZl: return kBoardZl;
    case Estropna: return kBoardStropna;
    case EPodna: return kBoardPodna;
    default: return -1;
    }
}

double BoardLength(const Tdaska& board)
{
    // The length runs along the height, or along the width when the grain is rotated. It is
    // divided by 1000, so 2400 gives 2.4.
    return (board.RotiranGod ? board.Sirina() : board.Visina()) / 1000;
}

// A worktop whose content is only child elements lists those instead.
bool IsWorktopOfChildren(const TElement* element)
{
    return element && element->TipElementa == RP && element->ElmList().Count() > 0 &&
           element->ChildDaska().Count() == 0;
}

std::vector<TElement*> ChildrenOf(TElement& element)
{
    std::vector<TElement*> children;
    for (int i = 0; i < element.ElmList().Count(); ++i)
        children.push_back(element.ElmList().GetElement(i));
    return children;
}

std::string HardwareName(const TERecObject& object)
{
    if (TKomadni* piece = Held<TKomadni>(object))
        return piece->Naziv();
    if (TPotrosniOsnovni* other = Held<TPotrosniOsnovni>(object))
        return other->Naziv();
    return {};
}

// The project's hardware items, a piece item as such.
std::vector<TERecObject> ProjectHardware(const TElementHolder& project)
{
    std::vector<TERecObject> items;
    if (Tpotrosni* hardware = project.Potrosni())
        for (int i = 0; i < hardware->Count(); ++i) {
            TPotrosniOsnovni* item = hardware->GetItem(i);
            // Storing the piece under its own type lets the list read its quantity later; under
            // the base type it would count as 1.
            if (auto* piece = dynamic_cast<TKomadni*>(item))
                items.emplace_back(piece);
            else
                items.emplace_back(item);
        }
    return items;
}

std::vector<TKomadni*> AccessoriesOf(TElement& element)
{
    std::vector<TKomadni*> list;
    element.GetAccessoriesList(list, false);
    return list;
}

} // namespace

// Each accessor returns null when the record holds another kind of object, so callers test the
// pointer instead of asking for the kind.
TElement* TERec::Element() const { return Held<TElement>(aobj); }
Tdaska* TERec::Board() const { return Held<Tdaska>(aobj); }
TKomadni* TERec::Piece() const { return Held<TKomadni>(aobj); }
TredDodatneProdaje* TERec::Sale() const { return Held<TredDodatneProdaje>(aobj); }

bool TNadjiIste::IsListedType(int type)
{
    // Both ranges include their ends and depend on the numeric order of the element types; a type
    // inserted into the enumeration can become listed without a change here.
    return (type >= MojElement && type <= RP) || (type >= CAparat && type <= EPodna);
}

bool TNadjiIste::IsRp(const TKastroObject* object)
{
    const auto* element = dynamic_cast<const TElement*>(object);
    return element && element->TipElementa == RP;
}

// Worktops are not covered, so callers that want everything measured by length test IsRp as well.
bool TNadjiIste::IsJMJMetar(const TKastroObject* object)
{
    if (const auto* element = dynamic_cast<const TElement*>(object)) {
        const int t = element->TipElementa;
        return t == ECokla || t == EZl || t == Estropna || t == EPodna;
    }
    if (const auto* board = dynamic_cast<const Tdaska*>(object)) {
        const int t = board->TipDaske();
        return t == kBoardCokla || t == kBoardZl || t == kBoardStropna || t == kBoardPodna;
    }
    return false;
}

double TNadjiIste::GetDuljina(const TKastroObject* object)
{
    if (const auto* board = dynamic_cast<const Tdaska*>(object))
        return BoardLength(*board);
    const auto* element = dynamic_cast<const TElement*>(object);
    if (!element)
        return 0;
    // Only boards of the type that matches the element are added up. Two matching boards of 2400
    // and 600 give 3.0, and boards of other types in the element add nothing.
    const int wanted = MeasuredBoardType(element->TipElementa);
    double length = 0;
    for (int i = 0; i < element->ChildDaska().Count(); ++i) {
        const Tdaska* board = element->ChildDaska().GetDaska(i);
        if (board && (wanted < 0 || board->TipDaske() == wanted))
            length += BoardLength(*board);
    }
    return length;
}

// Tells whether two records may share a row. Every compared property must be exactly equal, and an
// element never equals a board. Records holding anything else never match, so hardware items stay
// on separate rows even under dodaj.
bool TNadjiIste::Usporedi(const TERec& a, const TERec& b)
{
    if (TElement* x = a.Element()) {
        TElement* y = b.Element();
        return y && x->Naziv() == y->Naziv() && x->Visina() == y->Visina() && x->Sirina() == y->Sirina() &&
               x->Dubina() == y->Dubina() && x->Opis == y->Opis && x->Napomena == y->Napomena &&
               x->Artikl() == y->Artikl() && x->GetCijenaE() == y->GetCijenaE();
    }
    if (Tdaska* x = a.Board()) {
        Tdaska* y = b.Board();
        return y && x->Naziv() == y->Naziv() && x->Visina() == y->Visina() &&
               x->GetDebljina() == y->GetDebljina() && x->Sirina() == y->Sirina() && x->Primjedba == y->Primjedba &&
               x->Artikl() == y->Artikl() && x->TexIndex() == y->TexIndex() && x->Smjer() == y->Smjer() &&
               x->BProgram[0] == y->BProgram[0] && x->TipDaske() == y->TipDaske();
    }
    return false;
}

void TNadjiIste::AddRow(std::string name, std::unique_ptr<TERec> rec)
{
    auto at = fRows.end();
    // The binary search needs rows that are already in name order, which is why sorted insertion
    // has to come before any rows are appended unsorted.
    if (fSorted)  // after every equal name, so equal names keep their order
        at = std::upper_bound(fRows.begin(), fRows.end(), name, [](const std::string& n, const Row& row) {
            return TextLessCollated(n, row.name);
        });
    fRows.insert(at, Row{std::move(name), std::move(rec)});
}

void TNadjiIste::dodaj(TERecObject object)
{
    // The children go through the same test, so nested worktops of this form are resolved down to
    // their contents.
    if (TElement* element = Held<TElement>(object); IsWorktopOfChildren(element)) {
        for (TElement* child : ChildrenOf(*element))
            dodaj(child);
        return;
    }
    auto rec = std::make_unique<TERec>();
    rec->aobj = object;
    rec->kol = 1;
    if (TKomadni* piece = Held<TKomadni>(object))
        rec->kol = piece->Kolicina();
    TKastroObject* part = KastroObjectOf(object);
    // Parts measured by length skip the comparison and get a row each, so two equal worktops of
    // 2.4 stay two rows instead of becoming one of 4.8.
    const bool measured = part && (IsRp(part) || IsJMJMetar(part));
    if (measured) {
        rec->kol = GetDuljina(part);
    } else {
        for (Row& row : fRows) {
            Frec = row.rec.get();
            if (Usporedi(*rec, *Frec)) {
                // The new record is dropped and its quantity goes to the first equal row: a third
                // identical element raises that row from 2 to 3.
                Frec->kol += rec->kol;
                return;
            }
        }
    }
    AddRow(part ? part->Naziv() : HardwareName(object), std::move(rec));
}

// Counterpart of dodaj without merging: equal objects keep separate rows, and the given code is
// stored in Ftip.
void TNadjiIste::dodajSolo(TERecObject object, const std::string& kind)
{
    if (TElement* element = Held<TElement>(object); IsWorktopOfChildren(element)) {
        for (TElement* child : ChildrenOf(*element))
            dodajSolo(child, kind);
        return;
    }
    auto rec = std::make_unique<TERec>();
    rec->aobj = object;
    rec->kol = 1;
    rec->Ftip = kind;
    std::string name;
    if (TKastroObject* part = KastroObjectOf(object)) {
        // For measured parts the quantity is the length, not a count of pieces.
        if (IsRp(part) || IsJMJMetar(part))
            rec->kol = GetDuljina(part);
        name = part->Naziv();
    } else if (TKomadni* piece = Held<TKomadni>(object)) {
        rec->kol = piece->Kolicina();
        name = piece->Naziv();
    }
    AddRow(std::move(name), std::move(rec));
}

// Walks the element's content and lists the boards, handles and child elements marked as articles.
// The solo flag picks the adding style and, with it, whether kind codes are stored.
void TNadjiIste::AddArticles(TElement& element, bool solo)
{
    for (int i = 0; i < element.ChildDaska().Count(); ++i) {
        Tdaska* board = element.ChildDaska().GetDaska(i);
        if (!board)
            continue;
        if (board->Artikl() && board->GetCanBeUsed())
            solo ? dodajSolo(board, "AD") : dodaj(board);
        // Handles are examined even when their board is not an article or cannot be used.
        for (int h = 0; h < board->RuckeList().Count(); ++h) {
            TKastroObject* handle = board->RuckeList().Item(h);
            if (handle && handle->Artikl() && handle->Visible())
                solo ? dodajSolo(ObjectOf(handle), "AR") : dodaj(ObjectOf(handle));
        }
    }
    for (TElement* child : ChildrenOf(element)) {
        // A child that is no article, or is of an unlisted type, gets no row but is still searched
        // for articles deeper down. A listed article child that is not visible is left out
        // together with its whole content.
        if (!child->Artikl() || !IsListedType(child->TipElementa)) {
            AddArticles(*child, solo);
        } else if (child->Visible()) {
            solo ? dodajSolo(child, "AE" + std::to_string(int(child->TipElementa))) : dodaj(child);
            AddArticles(*child, solo);
        }
    }
}

void TNadjiIste::AddTopElements(const std::vector<TElement*>& elements)
{
    // Name order applies to this pass only; after the flag is reset, further rows go to the end.
    fSorted = true;
    for (TElement* element : elements)
        if (element->Visible() && IsListedType(element->TipElementa))
            dodaj(element);
    fSorted = false;
}

void TNadjiIste::MakeList(const std::vector<TElement*>& elements, bool artikli)
{
    AddTopElements(elements);
}

void TNadjiIste::MakeList(TElementHolder& project, bool artikli)
{
    AddTopElements(project.Elements());
    // The same filter as for the top rows is applied again, so articles and accessories are taken
    // only from elements that passed it.
    std::vector<TElement*> listed;
    for (TElement* element : project.Elements())
        if (element->Visible() && IsListedType(element->TipElementa))
            listed.push_back(element);
    // Separate loops keep the groups apart: articles of all elements come first, then accessories
    // of all elements, then the project's own hardware. An article equal to an existing row only
    // raises that row's quantity.
    if (artikli)
        for (TElement* element : listed)
            AddArticles(*element, false);
    for (TElement* element : listed)
        for (TKomadni* item : AccessoriesOf(*element))
            dodaj(item);
    for (const TERecObject& item : ProjectHardware(project))
        dodaj(item);
}

void TNadjiIste::MakeListWithAccessories(TElementHolder& project, bool artikli)
{
    // Rows are appended in project order, so each element is followed directly by its accessories
    // and then its articles. Name sorting would break up these groups.
    fSorted = false;
    for (TElement* element : project.Elements()) {
        if (!element->Visible() || !IsListedType(element->TipElementa))
            continue;
        // The number after "E" is the element's type; article children get "AE" with their type in
        // the same way.
        dodajSolo(element, "E" + std::to_string(int(element->TipElementa)));
        for (TKomadni* item : AccessoriesOf(*element))
            dodajSolo(item, "UP");
        if (artikli)
            AddArticles(*element, true);
    }
    for (const TERecObject& item : ProjectHardware(project))
        dodajSolo(item, "PP");
    // Additional sales lines come last and appear only in this form of the list.
    TdodatnaProdaja& sales = project.DodatnaProdaja();
    for (int i = 0; i < sales.GetCount(); ++i)
        dodajSolo(sales.GetRed(i), "PO");
}

} // namespace kastro
