/*
 * Keeps catalogue entries in one list per kind and answers lookups by position or by text. The
 * three text lookups share FindBy, a scan in list order, so the earliest match wins. Add numbers
 * an entry by its position, which keeps GetData and the entry's Index in step until Clear.
 */
#include "model/catalogues.h"

#include "foundation/textcase.h"

namespace kastro {

TPotDataRef TPotrosniData::GetData(TTipPotrosnog kind, int index) const
{
    const auto& list = items_[kind];
    return index >= 0 && index < int(list.size()) ? list[std::size_t(index)] : nullptr;
}

namespace {
// Lets the text lookups return a reference even when nothing matches.
const TPotDataRef NoEntry;

template <class Field>
const TPotDataRef& FindBy(const std::vector<TPotDataRef>& list, std::string_view text, Field field)
{
    // Without this, an empty text would match the first entry whose field is empty.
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
    // Taken before the append: the first entry gets 0.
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
