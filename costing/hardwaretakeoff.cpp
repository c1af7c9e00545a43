/*
 * Adds up hardware into two lists of entries, bands by item, width and decor, and pieces by item.
 * GenerirajPotroseno feeds AddElement, which recurses with a multiplier and hands each hardware
 * list to AddPot; that sorts the items to AddDuzni or AddKomadni, which find or create an entry
 * and add to it. Generating from elements doesn't clear the lists, so repeated calls accumulate
 * until ClearAll. GenerirajPotrosniDuzniByTUtrosak replaces the band list alone, from cut pieces.
 * The totals just read the lists.
 */
#include "costing/hardwaretakeoff.h"

#include "catalogues/mattexlist.h"
#include "catalogues/potrosnidata.h"
#include "costing/takeoff.h"
#include "foundation/defaultdata.h"
#include "model/daska.h"
#include "model/element.h"

#include <cmath>

namespace kastro {

namespace {

// Appliances, handles, legs and sinks carry no edge bands of their own.
bool InsideBandlessElement(const TElement* element)
{
    // The climb ends at the first parent that isn't an element, so one bandless ancestor at any
    // level up to there is enough.
    for (; element; element = dynamic_cast<const TElement*>(element->Parent()))
        if (element->TipElementa == CAparat || element->TipElementa == ERuckica || element->TipElementa == Enogica ||
            element->TipElementa == Esudoper)
            return true;
    return false;
}

bool TakesOffHardware(TTipElementa type)
{
    // Asked only for the elements passed to GenerirajPotroseno; children reached through
    // AddElement are not filtered by type.
    return type != Import && type != VRZ && type != PRO && type != LAM && type != TEZid && type != EDekor;
}

long double HalfEven(long double value)
{
    // Relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

const Tdaska* BoardOf(const TPotrosniOsnovni& item)
{
    // Two steps up, from the item to its list and from the list to its owner; null when the owner
    // is not a board.
    return item.Parent() ? dynamic_cast<const Tdaska*>(item.Parent()->Parent()) : nullptr;
}

} // namespace

// ---- TpotList

double TpotList::GetData(int index) const
{
    return index == 0 ? DataRec.sirina : index == 1 ? DataRec.duzina : 0;
}

void TpotList::Setdata(int index, double value)
{
    const TPotDataObj* item = Item();
    if (!item)
        return;
    if (index == 0)
        DataRec.sirina = std::int32_t(value);
    else if (index == 1)
        DataRec.duzina = std::int32_t(value);
    else
        return;
    // The price depends on the width and MatName, so the name must be set before this runs.
    DataRec.fcijena = item->GetCijena(DataRec.MatName, float(DataRec.sirina));
}

long double TpotList::GetPot() const
{
    return Item() ? Item()->ConvertKolicinaUkomad(DataRec.fkomada) : DataRec.fkomada;
}

void TpotList::SetPot(long double value)
{
    if (!Item())
        return;
    // Adds rather than replaces. Passing 0 therefore only stores the price, which is how
    // AddKomadni uses it on a new entry.
    DataRec.fkomada += value;
    DataRec.fcijena = Item()->UserCijena();
}

long double TpotList::Getcj() const
{
    const TPotDataObj* item = Item();
    if (!item)
        return DataRec.fcijena;
    switch (item->data->Tip) {
    case Duzni: return item->GetCijena(DataRec.MatName, float(DataRec.sirina));
    case Komadni: return item->UserCijena();
    default: return DataRec.fcijena;
    }
}

void TpotList::AddDuzina(long double Akom, long double value)
{
    const TnadmjeraDasaka& oversize = ProgramDefaults.NadmjeraTrake;
    const long double allowance = oversize.Koristi ? oversize.koliko : 0;
    // The sum is rounded at each call because duzina is an integer, so fractions don't carry over.
    // With 1000 stored, a value of 600.5, Akom 1 and an oversize of 20, 1620.5 becomes 1620.
    DataRec.duzina = std::int32_t(HalfEven(DataRec.duzina + value + Akom * allowance));
}

// ---- TPotrosniUtrosak

void TPotrosniUtrosak::ClearAll()
{
    DuzniList.clear();
    KomadniList.clear();
}

void TPotrosniUtrosak::GenerirajPotroseno(const std::vector<TElement*>& Elementi)
{
    for (TElement* element : Elementi)
        if (element && TakesOffHardware(element->TipElementa))
            AddElement(element, 1);
}

void TPotrosniUtrosak::GenerirajPotroseno(TElement* Element)
{
    if (Element)
        GenerirajPotroseno(std::vector<TElement*>{Element});
}

void TPotrosniUtrosak::AddElement(TElement* el, long double Ekol)
{
    // A hidden element drops out with everything below it.
    if (!el || !el->Visible())
        return;
    // Only a parentless element's Quantity counts, and it then reaches the whole tree through
    // Ekol; a child's own Quantity is not applied.
    if (fUseQuantity && !el->Parent())
        Ekol *= el->Quantity;
    AddPot(el->Potrosni(), Ekol);
    for (int i = 0; i < el->ChildDaska().Count(); ++i) {
        Tdaska* board = el->ChildDaska().GetDaska(i);
        if (!board || !board->GetCanBeUsed())
            continue;
        // Two boards in an element taken three times give 6. A quantity of zero or less counts as
        // one board. Things fixed to the board below use Ekol, without the board's quantity.
        const long double multiplier = board->Kolicina() > 0 ? Ekol * HalfEven(board->Kolicina()) : Ekol;
        AddPot(board->Potrosni(), multiplier);
        for (int k = 0; k < board->RuckeList().Count(); ++k) {
            TKastroObject* handle = board->RuckeList().Item(k);
            // A fixed element is walked in full, with its own boards and children; any other fixed
            // object adds just its own hardware list.
            if (auto* element = dynamic_cast<TElement*>(handle))
                AddElement(element, Ekol);
            else if (handle)
                AddPot(handle->Potrosni(), Ekol);
        }
    }
    // Stops the ElmList children only; elements fixed to boards have been counted by now.
    if (DontGetChild)
        return;
    for (int i = 0; i < el->ElmList().Count(); ++i)
        AddElement(el->ElmList().GetElement(i), Ekol);
}

void TPotrosniUtrosak::AddPot(const Tpotrosni* value, long double Ekol)
{
    if (!value)
        return;
    for (int i = 0; i < value->Count(); ++i) {
        const TPotrosniOsnovni* item = value->GetItem(i);
        if (!item || !item->Data() || item->Data()->data->Fdummy)
            continue;
        // The item's class and its catalogue type must agree, otherwise it is added to neither
        // list.
        if (const auto* band = dynamic_cast<const TDuzni*>(item); band && item->Data()->data->Tip == Duzni)
            AddDuzni(*band, Ekol);
        else if (const auto* piece = dynamic_cast<const TKomadni*>(item); piece && item->Data()->data->Tip == Komadni)
            AddKomadni(*piece, Ekol);
    }
}

TpotList& TPotrosniUtrosak::NewBandEntry(const TPotDataRef& item, std::int32_t width, const std::string& name)
{
    // Entries are held by pointer, so the returned reference stays valid when the vector grows.
    DuzniList.push_back(std::make_unique<TpotList>(item));
    TpotList& entry = *DuzniList.back();
    entry.DataRec.MatName = name;
    entry.Setdata(0, width);
    return entry;
}

void TPotrosniUtrosak::AddDuzni(const TDuzni& Value, long double Ekol)
{
    const Tdaska* board = BoardOf(Value);
    if (!board || !Value.Data() || InsideBandlessElement(board->ParentElement()))
        return;
    // A decor outside the material list excludes no material type.
    if (const TMatTex* decor = Materijali().GetMatTex(Value.Matindex())) {
        const TTipmaterijala kind = decor->Materijal().Tip;
        if (kind == Zid || kind == Metal || kind == Plastika)
            return;
    }
    // Thickness is cut to whole millimetres before the search, so 18.0 and 18.9 share the entry
    // for 18.
    const std::int32_t width = std::int32_t(std::floor(board->GetDebljina()));
    TpotList* entry = FindD(Value.Data(), width, Value.SMatName());
    if (!entry) {
        entry = &NewBandEntry(Value.DataRef(), width, Value.SMatName());
        // Set only on creation: later bands with the same key keep the first one's code.
        entry->DataRec.Sifra = Value.Getsifra(board->GetDebljina());
    }
    // Akom is 1 whatever the multiplier. A 1200 mm band with Ekol 2 and an oversize of 20 adds
    // 2420.
    entry->AddDuzina(1, GetDuzina(Value) * Ekol);
}

void TPotrosniUtrosak::AddKomadni(const TKomadni& Value, long double Ekol)
{
    if (!Value.Active)
        return;
    TpotList* entry = FindK(Value.Data());
    if (!entry) {
        KomadniList.push_back(std::make_unique<TpotList>(Value.DataRef()));
        entry = KomadniList.back().get();
        entry->SetPot(0);
    }
    // Raw quantities are summed here; the conversion to pieces waits until GetPot reads the total.
    entry->AddKomada(Value.Kolicina() * Ekol);
}

TpotList* TPotrosniUtrosak::FindD(const TPotDataObj* lnk, std::int32_t sir, const std::string& nam) const
{
    // Items are compared by address and names exactly, so a difference in letter case opens a
    // separate entry.
    for (const auto& e : DuzniList)
        if (e->Item() == lnk && e->DataRec.sirina == sir && e->DataRec.MatName == nam)
            return e.get();
    return nullptr;
}

TpotList* TPotrosniUtrosak::FindK(const TPotDataObj* lnk) const
{
    for (const auto& e : KomadniList)
        if (e->Item() == lnk)
            return e.get();
    return nullptr;
}

void TPotrosniUtrosak::RemovePot(TpotList* value)
{
    // Matching entries are destroyed, so the caller's pointer is dead afterwards. Null matches
    // nothing.
    const auto gone = [value](const std::unique_ptr<TpotList>& e) { return e.get() == value; };
    std::erase_if(DuzniList, gone);
    std::erase_if(KomadniList, gone);
}

long double TPotrosniUtrosak::GetDuzina(const TDuzni& Value)
{
    const Tdaska* board = BoardOf(Value);
    if (!board)
        return 0;
    long double length = 0;
    for (int side = 0; side < 4; ++side)
        if (Value.Fstranice[std::size_t(side)])
            length += HalfEven(side < 2 ? board->Sirina() : board->Visina());
    return length;
}

void TPotrosniUtrosak::GenerirajPotrosniDuzniByTUtrosak(const TUtrosak& Value)
{
    DuzniList.clear();
    const TpotrosniDataList& bands = PotrosniData().Lista(Duzni);
    for (int g = 0; g < Value.Count(); ++g) {
        const TpovList& group = *Value.ListaPovrsina(g);
        const std::int32_t width = std::int32_t(HalfEven(group.Fd));
        for (int i = 0; i < group.Count(); ++i) {
            const Tpovrsina& piece = *group.Povrsina(i);
            // A part of a split board doesn't use its own band slots. The first part adds the
            // whole board's bands through AddDuzni, and the others add nothing.
            if (Tdaska* whole = piece.DaData->OriginalnaDaska) {
                if (piece.DaData->IsFirst && whole->Potrosni())
                    for (int k = 0; k < whole->Potrosni()->Count(); ++k)
                        if (auto* band = dynamic_cast<const TDuzni*>(whole->Potrosni()->GetItem(k));
                            band && band->Data() && !band->Data()->data->Fdummy)
                            AddDuzni(*band, 1);
                continue;
            }
            const TPodaciPovrsine& d = piece.Bdata();
            for (int slot = 0; slot < kBandSlots; ++slot) {
                const std::size_t s = std::size_t(slot);
                const TPotDataObj* item = bands.Getdata(d.TrIndex[s]);
                // A slot whose index finds no catalogue item has no band to count.
                if (!item)
                    continue;
                const std::string& name = d.NazMatTrake[s];
                TpotList* entry = FindD(item, width, name);
                if (!entry) {
                    entry = &NewBandEntry(RefOf(item), width, name);
                    if (const Tdaska* board = piece.Daska())
                        entry->DataRec.Sifra = item->Getsifra(d.MatIndex[s], float(board->GetDebljina()));
                }
                // Slots 0 and 1 run along x, the rest along y. Four pieces with x 500 and an
                // oversize of 20 add 4 * 500 + 4 * 20 = 2080.
                const long double length = slot < 2 ? piece.x : piece.y;
                entry->AddDuzina(piece.Kom, length * piece.Kom);
            }
        }
    }
}

double TPotrosniUtrosak::GetDuzniDuzina() const
{
    double total = 0;
    for (const auto& e : DuzniList)
        total += e->DataRec.duzina / 1000.0;
    return total;
}

double TPotrosniUtrosak::GetDuzniCijena() const
{
    double total = 0;
    // Lengths are stored in millimetres and priced by the metre: 2500 mm at a price of 4 costs 10.
    for (const auto& e : DuzniList)
        total += double(e->DataRec.duzina / 1000.0L * e->Getcj());
    return total;
}

double TPotrosniUtrosak::GetKomadniKomada() const
{
    double total = 0;
    // Accessories are left out, while an entry without a catalogue item still counts.
    // GetKomadniCijena uses the same test, so count and price cover the same entries.
    for (const auto& e : KomadniList)
        if (!e->Item() || !e->Item()->data->Acessories)
            total += double(e->GetPot());
    return total;
}

double TPotrosniUtrosak::GetKomadniCijena() const
{
    double total = 0;
    for (const auto& e : KomadniList)
        if (!e->Item() || !e->Item()->data->Acessories)
            total += double(e->Getcj() * e->GetPot());
    return total;
}

} // namespace kastro
