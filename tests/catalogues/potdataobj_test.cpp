// Catalogue items: the price row chosen for a decor and width, the codes and widths
// that follow from it, the user's override fallbacks, quantities in pieces, spaces
// and the renaming of variable equivalents.
#include "catalogues/potdataobj.h"

#include "catalogues/dodatnaprodaja.h"
#include "foundation/defaultdata.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace kastro {
namespace {

// A price row: decor name, material index, width, available, code.
struct Row {
    const char* dekor;
    // Used by the lookups by index; -1 together with an empty decor marks a row that belongs to no
    // decor.
    int matind;
    double sirina;
    bool ima;
    const char* sifra;
};

std::unique_ptr<TPotDataObj> Item(TTipPotrosnog tip, std::initializer_list<Row> rows)
{
    auto item = std::make_unique<TPotDataObj>(tip);
    // A new item already has a row of its own; without clearing, that row would come before the
    // listed ones and be taken as the first.
    item->data->Clear();
    for (const Row& r : rows) {
        TCjPotobj& row = *item->data->NewItem();
        row.Dekor = r.dekor;
        row.Matind = r.matind;
        row.sirina = r.sirina;
        row.ima = r.ima;
        row.Sifra = r.sifra;
    }
    return item;
}

// Rows of decor "D1" (material 1), both available.
const std::initializer_list<Row> k22And28 = {{"D1", 1, 22, true, "B22"}, {"D1", 1, 28, true, "B28"}};
const std::initializer_list<Row> kOnly28 = {{"D1", 1, 28, true, "B28"}};
// Another decor's row, and a decor-less row marked unavailable.
const std::initializer_list<Row> kOtherAndPlain = {{"D2", 2, 22, true, "X22"}, {"", -1, 22, false, "ANY"}};

std::string ByName(std::initializer_list<Row> rows, float width, TTipPotrosnog tip = Duzni)
{
    // The temporary item lives until the end of the full expression, long enough for the code to
    // be returned as a string of its own.
    return Item(tip, rows)->Getsifra("D1", width);
}

std::string ByIndex(std::initializer_list<Row> rows, float width)
{
    return Item(Duzni, rows)->Getsifra(1, width);
}

std::string Number(long double value)
{
    // The cast cuts off decimals, so a result of 2.5 would show as "2". The "3" expected for 2500
    // in pieces of 1000 therefore has to come from rounding up inside the conversion.
    return std::to_string(static_cast<long long>(value));
}

// The item counts 2500 in pieces of 1000 when the calc side is set.
std::string Pieces(TpotCalcSide side)
{
    auto item = Item(Komadni, {});
    item->data->FCalcSide = side;
    item->data->fRacunajUKomadimaZadaneDuzine = true;
    item->data->fZadanaDuzinaZaRound = 1000;
    return Number(item->ConvertKolicinaUkomad(2500));
}

// The override row's empty fields leave the catalogue's own name and price.
std::string OverrideFallbacks()
{
    auto item = Item(Komadni, {{"", 0, 0, true, "H1"}});
    item->data->GetSirdata(0)->cijena = 12.5;
    item->data->fnaziv = "Hinge";
    // Taken before the override is attached, so the later comparison tells the item's own price
    // from an overriding one.
    const double own = item->UserCijena();
    TredDodatneProdaje row;
    row.Sifra = "MY";
    // The item keeps the pointer: the name and price put into row further down show up without a
    // second call, so row has to stay alive while they are read.
    item->SetUserDataRed(&row);
    const std::string result = item->UserNaziv() + " " + item->UserSifra() + " " + (item->UserCijena() == own ? "own" : "other");
    row.Opis = "Mine";
    row.cijena = 3;
    return result + " / " + item->UserNaziv() + " " + std::to_string(int(item->UserCijena()));
}

std::string Renamed()
{
    // Both tables ask for the same name in one list; the number added on renaming keeps them
    // apart.
    TVarEqLista list;
    TVarEKvivalenti* first = list.NewEQL("V");
    first->SetVarijabla("V");
    TVarEKvivalenti* second = list.NewEQL("V");
    second->SetVarijabla("V");
    return first->Varijabla() + " " + second->Varijabla();
}

TEST(PotDataObj, LookupsAndFallbacks)
{
    // The tolerance is a global shared with other tests, so it is put back at the end. The loop
    // uses EXPECT, which carries on after a failure, so the restoring line is still reached.
    const int savedTolerance = ProgramDefaults.TrakaMaxSira;
    ProgramDefaults.TrakaMaxSira = 10;
    // With the tolerance at 10, the row of width 28 serves a width of 18 (excess 10) but not 17
    // (excess 11). A failed lookup gives five question marks by decor name and four by index. Each
    // case builds its own item, so none depends on the order of the others.
    const struct {
        const char* what;
        std::function<std::string()> actual;
        std::string expected;
    } cases[] = {
        {"19 takes the narrowest wider row", [] { return ByName(k22And28, 19); }, "B22"},
        {"22 takes only a strictly wider row", [] { return ByName(k22And28, 22); }, "B28"},
        {"by material index the same", [] { return ByIndex(k22And28, 19); }, "B22"},
        {"excess 10 is within the tolerance", [] { return ByName(kOnly28, 18); }, "B28"},
        {"excess 11 is not", [] { return ByName(kOnly28, 17); }, "?????"},
        {"none by material index", [] { return ByIndex(kOnly28, 17); }, "????"},
        {"the decor-less row even unavailable", [] { return ByName(kOtherAndPlain, 20); }, "ANY"},
        {"decor-less by index", [] { return ByIndex(kOtherAndPlain, 20); }, "ANY"},
        {"no fallback for ExistSifra",
         [] { return std::to_string(Item(Duzni, kOtherAndPlain)->data->ExistSifra("D1", 20)); }, "0"},
        {"equal rows: the first",
         [] { return ByName({{"D1", 1, 22, true, "F1"}, {"D1", 1, 22, true, "F2"}}, 20); }, "F1"},
        {"a piece item's first row at any width", [] { return ByName(kOnly28, 500, Komadni); }, "B28"},
        {"a piece item has no second row by index",
         [] { return Item(Komadni, kOnly28)->Getsifra(1, 0); }, "????"},
        {"unfitting width: index 0 and the first row's width",
         [] {
             // No row is wider than 40, yet the results are index 0 and width 22, the same as for
             // a hit on the first row. A caller cannot tell a miss from these values.
             auto item = Item(Duzni, k22And28);
             return std::to_string(item->GetIndexSifre(1, 40)) + " " +
                    Number(item->data->GetSirinaTrake(1, 40));
         },
         "0 22"},
        {"fitting width: its row and width",
         [] {
             // A row of exactly 22 does not serve a width of 22, so the second row is found: index
             // 1, width 28.
             auto item = Item(Duzni, k22And28);
             return std::to_string(item->GetIndexSifre(1, 22)) + " " +
                    Number(item->data->GetSirinaTrake(1, 22));
         },
         "1 28"},
        {"no row: price 0", [] { return Number(Item(Duzni, kOnly28)->GetCijena("D1", 10)); }, "0"},
        {"override fallbacks", OverrideFallbacks, "Hinge MY own / Mine 3"},
        {"2500 in pieces of 1000", [] { return Pieces(pcsSir); }, "3"},
        {"no calc side: unchanged", [] { return Pieces(pcsNone); }, "2500"},
        {"zero spaces fit any space",
         [] { return std::to_string(Item(Komadni, {})->IsAccepableEq({1e6f, 0, 3})); }, "1"},
        {"renaming V gives V0, then V1", Renamed, "V0 V1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual(), c.expected) << c.what;
    ProgramDefaults.TrakaMaxSira = savedTolerance;
}

} // namespace
} // namespace kastro
