/*
 * Lays out an item's catalogue values and the user's own as one flat table of texts, and writes
 * the user column back into a row that the catalogue's list creates and the item points to. The
 * row carries the item's GUID. Storing and deleting both end by saving the list and then updating
 * the group names.
 */
#include "editor/useroverride.h"

#include "catalogues/potrosnidata.h"
#include "editor/numberentry.h"
#include "foundation/translator.h"

namespace kastro {

namespace {

void SaveAndRefresh(TPotrosniData& catalogue)
{
    catalogue.UserEditRedItemList().DoSave();
    catalogue.ListaGrupaPotrosnog().UpdatePotrosniNames();
}

} // namespace

TPotData PotDataOf(const TPotDataObj& item)
{
    TPotData data;
    const char* labels[] = {"Šifra", "Naziv", "Jedinica mjere", "Cijena"};
    for (int row = 0; row < 4; ++row)
        data[PotDataIndex(0, row)] = TranslateText(labels[row]);
    // The catalogue price shown is the first price entry's, or 0 when the item has none.
    const TCjPotobj* first = item.data->GetSirdata(0);
    data[PotDataIndex(1, 0)] = item.data->oznakaP;
    data[PotDataIndex(1, 1)] = item.GetNaziv();
    data[PotDataIndex(1, 2)] = item.data->Fjmj;
    data[PotDataIndex(1, 3)] = PriceText(first ? first->cijena : 0, 10);
    // Without a user row, entries 8 to 11 stay empty strings.
    if (const TredDodatneProdaje* row = item.UserDataRed()) {
        data[PotDataIndex(2, 0)] = row->Sifra;
        data[PotDataIndex(2, 1)] = row->Opis;
        data[PotDataIndex(2, 2)] = row->jmj;
        data[PotDataIndex(2, 3)] = PriceText(row->cijena, 10);
    }
    return data;
}

bool AcceptUserOverride(TPotDataObj& item, TPotrosniData& catalogue, const TPotData& data)
{
    const std::string& priceText = data[PotDataIndex(2, 3)];
    double price = 0;
    // Parsed before a row is looked up or made, so a refused price cannot leave a half-filled row
    // behind.
    if (!TakeNumber(PriceEntry(priceText), priceText, price))
        return false;
    TredDodatneProdaje* row = item.UserDataRed();
    if (!row) {
        row = catalogue.UserEditRedItemList().NoviRed();
        row->GUID = item.GUID();
        item.SetUserDataRed(row);
    }
    row->Sifra = data[PotDataIndex(2, 0)];
    row->Opis = data[PotDataIndex(2, 1)];
    row->jmj = data[PotDataIndex(2, 2)];
    row->cijena = price;
    SaveAndRefresh(catalogue);
    return true;
}

bool DeleteUserOverride(TPotDataObj& item, TPotrosniData& catalogue)
{
    TredDodatneProdaje* row = item.UserDataRed();
    if (!row)
        return false;
    // The item lets go of the row before the list removes it, so it never points at a removed row.
    item.SetUserDataRed(nullptr);
    catalogue.UserEditRedItemList().ObrisiRed(row);
    SaveAndRefresh(catalogue);
    return true;
}

} // namespace kastro
