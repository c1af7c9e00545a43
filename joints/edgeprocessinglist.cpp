/*
 * Looks up, checks, adds and removes definitions held by shared pointer, and reads pass data out
 * of a definition's text lines. The raw pointers handed out are borrowed: they stay valid only
 * while the list or another shared reference holds the definition. Uniqueness of names is tested
 * exactly, while lookup and deletion by name ignore case.
 */
#include "joints/edgeprocessinglist.h"

#include "foundation/numtext.h"
#include "foundation/textcase.h"
#include "foundation/useralerts.h"

#include <algorithm>
#include <limits>

namespace kastro {

TlistaObrada ListaObradaRuba;

int Tobrada::GetPassNum() const
{
    for (int i = 0; i < Lines.Count(); ++i) {
        if (UpperUtf8(Lines.Name(i)) != "PASS")
            continue;
        long long pass = 0;
        const std::string value = Lines.ValueFromIndex(i);
        // The value is parsed as long long, so its range is tested before the cast to int. An
        // empty, non-numeric or out-of-range PASS line is skipped and the search goes on to the
        // next one.
        if (!value.empty() && TextToInt(value, pass) && pass >= std::numeric_limits<int>::min() &&
            pass <= std::numeric_limits<int>::max())
            return static_cast<int>(pass);
    }
    return -1;
}

std::string Tobrada::GetPassName() const
{
    if (Lines.Empty()) {
        ShowMessage(Naziv + " nema vrijednosti !!!");
        return {};
    }
    return Lines.Name(0);
}

Tobrada* TlistaObrada::getObrada(int index) const
{
    return index >= 0 && index < Count() ? items_[index].get() : nullptr;
}

int TlistaObrada::IndexOf(const Tobrada* obrada) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[i].get() == obrada)
            return i;
    return -1;
}

Tobrada* TlistaObrada::getObradaByName(std::string_view name) const
{
    for (const auto& item : items_)
        if (SameTextUtf8(item->Naziv, name))
            return item.get();
    return nullptr;
}

Tobrada* TlistaObrada::GetObradaByID(std::int32_t id) const
{
    // Searching from the back lets the last entry win among equal ids. NewObrada leaves Id at 0,
    // so new definitions share that id until the caller sets another.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if ((*it)->Id == id)
            return it->get();
    return nullptr;
}

bool TlistaObrada::ChkName(const Tobrada* except, std::string_view name) const
{
    return std::none_of(items_.begin(), items_.end(),
                        [&](const auto& item) { return item.get() != except && item->Naziv == name; });
}

bool TlistaObrada::ChkID(const Tobrada* except, std::int32_t id) const
{
    return std::none_of(items_.begin(), items_.end(),
                        [&](const auto& item) { return item.get() != except && item->Id == id; });
}

Tobrada* TlistaObrada::NewObrada(std::string_view name)
{
    // The test is exact: with "Rub" in the list, "rub" is still accepted.
    if (!ChkName(nullptr, name))
        return nullptr;
    auto obrada = std::make_shared<Tobrada>();
    obrada->Naziv = std::string(name);
    items_.push_back(obrada);
    return obrada.get();
}

void TlistaObrada::DeleteObrada(std::string_view name)
{
    DeleteObrada(getObradaByName(name));
}

void TlistaObrada::DeleteObrada(const Tobrada* obrada)
{
    // A failed name lookup arrives here as null; a pointer that is not in the list gives -1 and
    // nothing is erased.
    const int index = IndexOf(obrada);
    if (index >= 0)
        items_.erase(items_.begin() + index);
}

} // namespace kastro
