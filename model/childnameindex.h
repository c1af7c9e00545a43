#pragma once
// The names of an element's boards and child elements by their case-folded text, so
// that naming a new part among thousands of siblings asks a table instead of
// comparing with each. It also remembers, per base name, the first numbered name
// ("name0", "name1", ...) not yet known to be free, so that a run of same-named parts
// does not count up from 0 again for each one.

#include <absl/container/flat_hash_map.h>
#include <absl/container/inlined_vector.h>
#include <span>
#include <string>
#include <string_view>

namespace kastro {

class TKastroObject;

class TChildNameIndex {
public:
    // The child under its current name.
    void Add(const TKastroObject* child);
    // Forgets the child (known by its pointer alone: it may be half destroyed).
    void Remove(const TKastroObject* child);
    // The child's name changed: indexed again under it, when it was indexed at all.
    void Rename(const TKastroObject* child);

    // Whether the child is indexed, under whatever name.
    bool Contains(const TKastroObject* child) const { return keyOf_.count(child) > 0; }
    // Whether a child other than `ignoring` has that name (letter case ignored).
    bool Holds(std::string_view name, const TKastroObject* ignoring) const;
    // The children of that name (letter case ignored), in no particular order; valid
    // until the index next changes.
    std::span<const TKastroObject* const> Find(std::string_view name) const;
    // Whether a child's name begins with a blank or a control character.
    bool HasBlankLedName() const { return blankLed_ > 0; }

    // The base when free (an empty base counts as taken when emptyTaken), else base +
    // the smallest number from `first` on that is free: the same names as asking for
    // base, base + first, base + first + 1, ... one at a time.
    std::string FreeName(const std::string& base, int first, const TKastroObject* ignoring, bool emptyTaken);

private:
    void Unindex(const TKastroObject* child, const std::string& key);
    static std::string SuffixKey(int first, std::string_view foldedBase);

    // Most names belong to one child, kept in the entry itself.
    absl::flat_hash_map<std::string, absl::InlinedVector<const TKastroObject*, 1>> byName_;
    absl::flat_hash_map<const TKastroObject*, std::string> keyOf_;
    // Per first number and folded base: every numbered name below this one is taken.
    absl::flat_hash_map<std::string, int> nextSuffix_;
    int blankLed_ = 0;
};

} // namespace kastro
