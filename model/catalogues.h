#pragma once
// The program-wide hardware catalogue as the model reads it. The catalogue subsystem
// fills it when it loads its files; until then (and in tests) it holds what was put
// in. The board materials are the catalogue's material list (catalogues/mattexlist.h).

#include "model/potrosni.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

class TPotrosniData {
public:
    int GetCount(TTipPotrosnog kind) const { return int(items_[kind].size()); }
    // None out of range.
    TPotDataRef GetData(TTipPotrosnog kind, int index) const;
    // The first entry of that name, GUID or code (letter case ignored); a null
    // reference when none has it. The reference is the catalogue's own: copy it to
    // keep it past a change of the catalogue.
    const TPotDataRef& GetDataByNaziv(std::string_view text, TTipPotrosnog kind) const;
    const TPotDataRef& GetDataByGUID(std::string_view text, TTipPotrosnog kind) const;
    const TPotDataRef& GetDataBySifra(const std::string& text, TTipPotrosnog kind) const;
    // Appends an entry, giving it its catalogue index.
    TPotDataRef Add(TTipPotrosnog kind, TPotDataObj entry);
    void Clear();

private:
    std::array<std::vector<TPotDataRef>, 2> items_;
};

TPotrosniData& PotrosniData();

} // namespace kastro
