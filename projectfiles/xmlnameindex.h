#pragma once
// A fixed list of node or attribute names, each asked name found by one pass over its
// bytes: the XML readers dispatch every attribute and child node of a file through
// one of these instead of comparing the name with each name they know. Lists in the
// order the writers write are faster still: a name is first compared with the one
// after the name found before it.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace kastro {

class TXmlNameIndex {
public:
    // The names must be string literals (or other texts that end in a 0 and outlive
    // the index).
    TXmlNameIndex(std::initializer_list<std::string_view> names);
    // From a table whose entries have a `name`.
    template <class Table>
    explicit TXmlNameIndex(const Table& table)
    {
        std::vector<std::string_view> names;
        for (const auto& entry : table)
            names.emplace_back(entry.name);
        Build(names);
    }

    // The name's position in the list or table; -1 for a name not in it.
    int Find(const char* name) const;
    // The same, trying the position `expected` first.
    int Find(const char* name, int expected) const;

private:
    struct Slot {
        const char* name = nullptr;
        std::uint32_t length = 0;
        int index = -1;
    };
    void Build(const std::vector<std::string_view>& names);

    std::vector<const char*> names_;
    std::vector<Slot> slots_;
    std::uint32_t mask_ = 0;
};

} // namespace kastro
