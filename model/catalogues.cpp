#include "model/catalogues.h"

#include "foundation/textcase.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace kastro {

const TMatTex* TMatTexList::GetMatTex(int id) const
{
    return id >= 0 && id < Count() ? List[std::size_t(id)].get() : nullptr;
}

namespace {
// The name for an index outside the list.
const std::string& NoMaterialName()
{
    static const std::string name = "F101";
    return name;
}
} // namespace

const std::string& TMatTexList::GetNameFromId(int id) const
{
    const TMatTex* mat = GetMatTex(id);
    return mat ? mat->Naziv : NoMaterialName();
}

const std::string& TMatTexList::GetShortName(int id) const
{
    const TMatTex* mat = GetMatTex(id < 0 ? 0 : id);
    return mat ? mat->ShortName : NoMaterialName();
}

int TMatTexList::GetIdFromName(std::string_view name, bool preventNonZero) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameTextUtf8(List[std::size_t(i)]->Naziv, name))
            return i;
    return preventNonZero ? 0 : -1;
}

int TMatTexList::GetMatFromMapName(const std::string& name) const
{
    for (int i = 0; i < Count(); ++i) {
        std::string file = List[std::size_t(i)]->TextureFile;
        std::replace(file.begin(), file.end(), '\\', '/');
        if (!file.empty() && SameTextUtf8(std::filesystem::path(file).stem().string(), name))
            return i;
    }
    return -1;
}

int TMatTexList::GetIdFromGuid(std::string_view guid) const
{
    for (int i = 0; i < Count(); ++i)
        if (!guid.empty() && SameTextUtf8(List[std::size_t(i)]->GUID, guid))
            return i;
    return -1;
}

TMatTexList& Materijali()
{
    static TMatTexList list;
    return list;
}

int MaterijalClosestFit(const TMatTex& material, double thickness, double length, double width)
{
    int best = -1;
    double bestArea = std::numeric_limits<double>::max();
    for (int i = 0; i < int(material.CijeneIDimenzije.size()); ++i) {
        const TCijenaIDimenzija& row = material.CijeneIDimenzije[std::size_t(i)];
        if (std::floor(row.debljina) != std::floor(thickness))
            continue;
        const bool fits = (length <= row.PlocaH && width <= row.PlocaW) ||
                          (!material.God && length <= row.PlocaW && width <= row.PlocaH);
        const double area = row.PlocaW * row.PlocaH;
        if (fits && area < bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

TPotDataRef TPotrosniData::GetData(TTipPotrosnog kind, int index) const
{
    const auto& list = items_[kind];
    return index >= 0 && index < int(list.size()) ? list[std::size_t(index)] : nullptr;
}

namespace {
const TPotDataRef NoEntry;

template <class Field>
const TPotDataRef& FindBy(const std::vector<TPotDataRef>& list, std::string_view text, Field field)
{
    if (text.empty())
        return NoEntry;
    for (const auto& entry : list)
        if (SameTextUtf8(field(*entry), text))
            return entry;
    return NoEntry;
}
} // namespace

const TPotDataRef& TPotrosniData::GetDataByNaziv(std::string_view text, TTipPotrosnog kind) const
{
    return FindBy(items_[kind], text, [](const TPotDataObj& e) -> const std::string& { return e.Naziv; });
}

const TPotDataRef& TPotrosniData::GetDataByGUID(std::string_view text, TTipPotrosnog kind) const
{
    return FindBy(items_[kind], text, [](const TPotDataObj& e) -> const std::string& { return e.Ozni; });
}

const TPotDataRef& TPotrosniData::GetDataBySifra(const std::string& text, TTipPotrosnog kind) const
{
    return FindBy(items_[kind], text.substr(0, 255), [](const TPotDataObj& e) -> const std::string& { return e.Sifra; });
}

TPotDataRef TPotrosniData::Add(TTipPotrosnog kind, TPotDataObj entry)
{
    entry.Index = int(items_[kind].size());
    items_[kind].push_back(std::make_shared<const TPotDataObj>(std::move(entry)));
    return items_[kind].back();
}

void TPotrosniData::Clear()
{
    for (auto& list : items_)
        list.clear();
}

TPotrosniData& PotrosniData()
{
    static TPotrosniData data;
    return data;
}

} // namespace kastro
