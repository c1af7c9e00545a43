#pragma once
// A fixed list of node or attribute names, each asked name found by one pass over its
// bytes: the XML readers dispatch every attribute and child node of a file through
// one of these instead of comparing the name with each name they know. Lists in the
// order the writers write are faster still: a name is first compared with the one
// after the name found before it, then with the one after that (a writer leaves some
// attributes out when they hold nothing).

#include "foundation/texthelpers.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace kastro {

class TXmlNameIndex {
public:
    // The names must outlive the index (string literals do).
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

    // The list as a small value that a reader's loop keeps in registers: the index
    // itself is read again after every call into the XML library.
    class TCursor {
    public:
        // The name's position, trying the positions `expected` and `expected` + 1
        // first. Inline: a reader in the writer's order finds nearly every name here.
        int Find(const char* name, int expected) const
        {
            if (IsAt(name, expected))
                return expected;
            if (IsAt(name, expected + 1))
                return expected + 1;
            return index_->Find(name);
        }

    private:
        friend class TXmlNameIndex;
        explicit TCursor(const TXmlNameIndex& index)
            : names_(index.names_.data()), count_(unsigned(index.names_.size())), index_(&index)
        {
        }
        bool IsAt(const char* name, int index) const
        {
            return static_cast<unsigned>(index) < count_ && TextIs(name, names_[index]);
        }

        const std::string_view* names_;
        unsigned count_;
        const TXmlNameIndex* index_;
    };
    TCursor Cursor() const { return TCursor(*this); }

private:
    struct Slot {
        std::string_view name;
        int index = -1;
    };
    void Build(const std::vector<std::string_view>& names);

    std::vector<std::string_view> names_;
    std::vector<Slot> slots_;
    std::uint32_t mask_ = 0;
};

} // namespace kastro
