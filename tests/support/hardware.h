#pragma once
// Hardware catalogue items for tests.

#include "catalogues/potrosnidata.h"
#include "model/potrosni.h"

#include <string>
#include <tuple>

namespace kastro::test {

// An item of that kind in no list yet; with a code, named and coded so, GUID "{code}".
inline TPotDataHandle Item(TTipPotrosnog kind = Komadni, const std::string& name = "", const std::string& code = "")
{
    TPotDataHandle item = TPotrosniData::NoviPotrosni(kind);
    if (!code.empty()) {
        item->data->fnaziv = name;
        item->data->oznakaP = code;
        item->SetGUID("{" + code + "}");
    }
    return item;
}

// Appends the item to the program-wide catalogue as an item of that kind; the
// reference hardware lists hold.
inline TPotDataRef AddItem(TTipPotrosnog kind, TPotDataHandle item)
{
    item->data->Tip = kind;
    return RefOf(PotrosniData().Add(std::move(item)));
}

inline TPotDataRef AddItem(TPotDataHandle item)
{
    return RefOf(PotrosniData().Add(std::move(item)));
}

// Replaces the item's price rows by rows of (decor index, width, code), each available.
inline void SetRows(TPotDataObj& item, std::initializer_list<std::tuple<int, double, const char*>> rows)
{
    item.data->Clear();
    for (const auto& [decor, width, code] : rows) {
        TCjPotobj& row = *item.data->NewItem();
        row.Matind = decor;
        row.Dekor = decor >= 0 ? "D" + std::to_string(decor) : "";
        row.sirina = width;
        row.Sifra = code;
        row.ima = true;
    }
}

} // namespace kastro::test
