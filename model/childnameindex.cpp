/*
 * Answers which children bear a name and finds free numbered names without walking the siblings.
 * byName_ leads from a folded name to its children and keyOf_ from a child back to the folded name
 * it was filed under, so both must change together. Add reads the child's current name, while
 * Remove relies on the stored one; nextSuffix_ is a shortcut that Unindex drops when a numbered
 * name is given up.
 */
#include "model/childnameindex.h"

#include "foundation/textcase.h"
#include "model/kastroobject.h"

#include <algorithm>

namespace kastro {

namespace {

bool BlankLed(std::string_view name)
{
    return !name.empty() && static_cast<unsigned char>(name.front()) <= ' ';
}

std::string_view WithoutTrailingDigits(std::string_view name)
{
    const std::size_t end = name.find_last_not_of("0123456789");
    return name.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

} // namespace

// The newline ends the number, so start 1 with base "2A" cannot be mistaken for start 12 with base
// "A".
std::string TChildNameIndex::SuffixKey(int first, std::string_view foldedBase)
{
    std::string key = std::to_string(first);
    key += '\n';
    key += foldedBase;
    return key;
}

void TChildNameIndex::Add(const TKastroObject* child)
{
    if (!child || keyOf_.count(child))
        return;
    std::string key = UpperUtf8(child->Naziv());
    blankLed_ += BlankLed(key);
    byName_[key].push_back(child);
    keyOf_.emplace(child, std::move(key));
}

void TChildNameIndex::Unindex(const TKastroObject* child, const std::string& key)
{
    if (const auto it = byName_.find(key); it != byName_.end()) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), child), list.end());
        if (list.empty())
            byName_.erase(it);
    }
    // A numbered name that becomes free is below what the runs of its possible bases
    // remember: they start from the bottom again.
    const std::string_view name = key;
    // For "A12" the possible bases are "A" (number 12) and "A1" (number 2).
    for (std::size_t cut = WithoutTrailingDigits(name).size(); cut < name.size(); ++cut)
        for (int first : {0, 1})
            nextSuffix_.erase(SuffixKey(first, name.substr(0, cut)));
}

void TChildNameIndex::Remove(const TKastroObject* child)
{
    const auto it = keyOf_.find(child);
    if (it == keyOf_.end())
        return;
    Unindex(child, it->second);
    blankLed_ -= BlankLed(it->second);
    // Last, because the key passed to Unindex lives in this entry.
    keyOf_.erase(it);
}

void TChildNameIndex::Rename(const TKastroObject* child)
{
    // The child already has its new name here; Remove still finds the old one through keyOf_.
    if (keyOf_.count(child)) {
        Remove(child);
        Add(child);
    }
}

std::span<const TKastroObject* const> TChildNameIndex::Find(std::string_view name) const
{
    const auto it = byName_.find(UpperUtf8(name));
    if (it == byName_.end())
        return {};
    return it->second;
}

bool TChildNameIndex::Holds(std::string_view name, const TKastroObject* ignoring) const
{
    const auto children = Find(name);
    return std::any_of(children.begin(), children.end(),
                       [ignoring](const TKastroObject* child) { return child != ignoring; });
}

std::string TChildNameIndex::FreeName(const std::string& base, int first, const TKastroObject* ignoring,
                                      bool emptyTaken)
{
    if (!(base.empty() && emptyTaken) && !Holds(base, ignoring))
        return base;
    const std::string folded = UpperUtf8(base);
    // A part renamed within its own run may take back its own number: count that run
    // from the bottom.
    const bool remember = !ignoring || UpperUtf8(WithoutTrailingDigits(ignoring->Naziv())) != folded;
    const std::string key = SuffixKey(first, folded);
    int n = first;
    if (remember)
        if (const auto it = nextSuffix_.find(key); it != nextSuffix_.end())
            n = std::max(n, it->second);
    std::string candidate = base + std::to_string(n);
    while (Holds(candidate, ignoring))
        candidate = base + std::to_string(++n);
    // The number handed out is kept, not the one after it, as the caller may not use the name.
    // With "A" and "A0" taken and first 0, this gives "A1" and keeps 1; once "A1" is added, the
    // next call gives "A2".
    if (remember)
        nextSuffix_[key] = n;
    return candidate;
}

} // namespace kastro
