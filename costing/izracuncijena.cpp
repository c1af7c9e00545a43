/*
 * Answers the cabinet model's price questions by running a take-off for one element and summing
 * the part that was asked for. The price-variable, element-price and band callbacks first cast the
 * object to TElement and give 0 for anything else; the area request is passed straight on.
 * Take-offs live on the stack of the call, so nothing is cached and the next call works from the
 * element as it then is. The one state kept between calls is the shared pointer behind
 * IzracunCijena.
 */
#include "costing/izracuncijena.h"

#include "costing/hardwaretakeoff.h"
#include "costing/takeoff.h"
#include "foundation/costrowtemplates.h"
#include "model/element.h"

#include <array>

namespace kastro {

namespace {

// The take-offs of one element as the price variables see them: merged, multiplier
// 1, no element quantities; a hybrid element leaves its children to their own prices.
struct ElementTakeOffs {
    explicit ElementTakeOffs(TElement& element, bool boards = true)
    {
        // Set on both take-offs before either is generated, so that boards and hardware treat the
        // children alike.
        hardware.DontGetChild = boardTakeOff.DontGetChild = element.HibridniIzracun;
        if (boards)
            boardTakeOff.GenerirajPotroseno(&element, true, 1);
        hardware.GenerirajPotroseno(&element);
    }
    TUtrosak boardTakeOff{false};
    TPotrosniUtrosak hardware{false};
};

// Material types of variables 11 to 16 and 31 to 36, board types of 40 to 47.
constexpr std::array<int, 6> kMaterialTypes{0, 1, 4, 5, 6, 7};
constexpr std::array<int, 8> kBoardTypes{0, 1, 2, 3, 4, 8, 13, 14};

double BandSum(TKastroObject* obj, int Tip, bool price)
{
    auto* element = dynamic_cast<TElement*>(obj);
    if (!element)
        return 0;
    TPotrosniUtrosak hardware(false);
    hardware.DontGetChild = element->HibridniIzracun;
    hardware.GenerirajPotroseno(element);
    double total = 0;
    // Entries without an item are passed over. Lengths are divided by 1000, so a duzina of 2500
    // with a Getcj of 4 adds 10, or 2.5 when price is false and the factor is 1.
    for (const auto& e : hardware.DuzniList)
        if (e->Item() && e->Item()->data->TipDuznog == Tip)
            total += double(e->DataRec.duzina / 1000.0L * (price ? e->Getcj() : 1));
    return total;
}

} // namespace

double TIzracunCijena::GetGlobalVarsValueProc(TKastroObject* Obj, int Varcnt)
{
    auto* element = dynamic_cast<TElement*>(Obj);
    if (!element)
        return 0;
    // Numbers in the gaps, such as 20 or 38, end here before a take-off is built. The test also
    // keeps the table subscripts below in range, so a new number needs both a range here and a
    // table entry.
    const bool known = (Varcnt >= 6 && Varcnt <= 16) || (Varcnt >= 31 && Varcnt <= 36) || (Varcnt >= 40 && Varcnt <= 47);
    if (!known)
        return 0;
    ElementTakeOffs t(*element);
    switch (Varcnt) {
    case 6: return t.hardware.GetDuzniDuzina();
    case 7: return t.boardTakeOff.GetUkupanIznos();
    case 8: return t.hardware.GetDuzniCijena();
    case 9: return t.hardware.GetKomadniCijena();
    case 10: return t.hardware.GetKomadniKomada();
    default: break;
    }
    // 6 to 10 have returned above, so this is 11 to 16: 13 gives index 2 and so material type 4.
    // In the next step 33 gives the same index, for the price of that type.
    if (Varcnt <= 16)
        return t.boardTakeOff.GetPovrsinaOd(kMaterialTypes[std::size_t(Varcnt - 11)]);
    if (Varcnt <= 36)
        return t.boardTakeOff.GetCijenaOd(kMaterialTypes[std::size_t(Varcnt - 31)]);
    // What is left is 40 to 47: 45 gives index 5, so the set holds the one board type 8.
    TSetOfDaskaTip types;
    types.set(std::size_t(kBoardTypes[std::size_t(Varcnt - 40)]));
    return t.boardTakeOff.GetCijenaPoTipuDaske(types);
}

double TIzracunCijena::PGetElementCijena(TKastroObject* obj, int Tip)
{
    auto* element = dynamic_cast<TElement*>(obj);
    if (!element)
        return 0;
    switch (Tip) {
    case 1: {
        ElementTakeOffs t(*element);
        double total = 0;
        // Board values are added surface by surface over the groups; length and piece hardware
        // then come on top as ready totals.
        for (int g = 0; g < t.boardTakeOff.Count(); ++g)
            for (int i = 0; i < t.boardTakeOff.ListaPovrsina(g)->Count(); ++i)
                total += t.boardTakeOff.ListaPovrsina(g)->Povrsina(i)->Vrijednost();
        return total + t.hardware.GetDuzniCijena() + t.hardware.GetKomadniCijena();
    }
    case 2: {
        // No take-off is needed here; an element without costing rows gives 0.
        TVarToKalk* costRows = element->FindFormuleToKalk();
        return costRows ? costRows->UkupnaCijena() : 0;
    }
    case 3: {
        TPotrosniUtrosak hardware(false);
        hardware.GenerirajPotroseno(element);
        double total = 0;
        // Piece items count only when they have an item flagged Acessories, each with Getcj times
        // GetPot.
        for (const auto& e : hardware.KomadniList)
            if (e->Item() && e->Item()->data->Acessories)
                total += double(e->Getcj() * e->GetPot());
        return total;
    }
    default: return 0;
    }
}

double TIzracunCijena::PGetElementPovrsina(TKastroObject* obj)
{
    return ElementTakeOffArea(obj);
}

double TIzracunCijena::PGeCijenaTrakePoTipu(TKastroObject* obj, int Tip)
{
    return BandSum(obj, Tip, true);
}

double TIzracunCijena::PGeDuljinaTrakePoTipu(TKastroObject* obj, int Tip)
{
    return BandSum(obj, Tip, false);
}

std::shared_ptr<IIzracunCijena>& IzracunCijena()
{
    // Handed out by reference, so that assigning to the result installs the callbacks. As a local
    // static it is ready at the first call, even from another file's start-up code.
    static std::shared_ptr<IIzracunCijena> callbacks;
    return callbacks;
}

} // namespace kastro
