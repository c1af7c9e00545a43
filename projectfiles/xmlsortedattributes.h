#pragma once
// The attribute tables of the XML node readers and a node's attributes sorted by one:
// entries with an `early` place (0 and up) are values the object is made with; the
// others, read afterwards, keep the file's order.

#include "projectfiles/xmlnameindex.h"
#include "projectfiles/xmlvalues.h"

#include <array>
#include <cstddef>
#include <new>
#include <pugixml.hpp>
#include <vector>

namespace kastro {

// One attribute a node reader knows. `Read` holds what the node's attributes remember
// for the ones that follow; its Object() is the object being read.
template <class Read>
struct TXmlAttributeEntry {
    const char* name;
    void (*read)(Read& r, const pugi::xml_attribute& a);
    // An early attribute has no reader of its own but a place among the early values:
    // the object is made with them, then the other attributes are read in the file's
    // order.
    int early = -1;
};

// The reader of a formula attribute (TFormulaIndex).
template <int Index, class Read>
void ReadFormulaAt(Read& r, const pugi::xml_attribute& a)
{
    ReadFormula(r.Object(), Index, a);
}

template <class Read, std::size_t EarlyCount, std::size_t N>
class TSortedAttributes {
public:
    using TTable = TXmlAttributeEntry<Read>[N];

    // `names` indexes `table` (in the order the writer writes, for the quick way).
    TSortedAttributes(const pugi::xml_node& node, const TTable& table, const TXmlNameIndex& names) : table_(table)
    {
        int expected = 0;
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            const int i = names.Find(a.name(), expected);
            if (i < 0)
                continue;
            expected = i + 1;
            if (const int place = table[i].early; place < 0)
                Append({a, i});
            else if (!early[std::size_t(place)])
                early[std::size_t(place)] = a;
        }
    }
    TSortedAttributes(const TSortedAttributes&) = delete;
    TSortedAttributes& operator=(const TSortedAttributes&) = delete;

    // Every other known attribute through its table entry's reader, in the file's order.
    void ReadRest(Read& r) const
    {
        for (std::size_t k = 0; k < count_; ++k)
            Take(slots_[k].known, r);
        for (const TKnown& known : overflow_)
            Take(known, r);
    }

    // The first attribute of each early place; null when the node has none.
    std::array<pugi::xml_attribute, EarlyCount> early;

private:
    struct TKnown {
        pugi::xml_attribute attribute;
        int index;
    };
    // Left unmade until filled, so that the places a node does not use cost nothing.
    union TSlot {
        TSlot() {}
        TKnown known;
    };

    void Append(const TKnown& known)
    {
        // A node holds each known attribute once; one that repeats them goes on in
        // the overflow list.
        if (count_ < N)
            new (&slots_[count_++].known) TKnown(known);
        else
            overflow_.push_back(known);
    }
    void Take(const TKnown& known, Read& r) const { table_[known.index].read(r, known.attribute); }

    const TTable& table_;
    std::array<TSlot, N> slots_;
    std::size_t count_ = 0;
    std::vector<TKnown> overflow_;
};

template <std::size_t EarlyCount, class Read, std::size_t N>
TSortedAttributes<Read, EarlyCount, N> SortAttributes(const pugi::xml_node& node,
                                                      const TXmlAttributeEntry<Read> (&table)[N],
                                                      const TXmlNameIndex& names)
{
    return {node, table, names};
}

} // namespace kastro
