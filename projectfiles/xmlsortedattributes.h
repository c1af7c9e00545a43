#pragma once
// A node's attributes sorted for a reader whose table lists what it knows: entries
// with an `early` place (0 and up) are values the object is made with; the others,
// read afterwards, keep the file's order.

#include "projectfiles/xmlnameindex.h"

#include <array>
#include <pugixml.hpp>
#include <utility>
#include <vector>

namespace kastro {

template <std::size_t EarlyCount>
struct TSortedAttributes {
    // The first attribute of each early place; null when the node has none.
    std::array<pugi::xml_attribute, EarlyCount> early;
    // Every other known attribute with its table position, in the file's order.
    std::vector<std::pair<pugi::xml_attribute, int>> rest;
};

// `names` indexes `table` (in the order the writer writes, for the quick way).
template <std::size_t EarlyCount, class Entry, std::size_t N>
TSortedAttributes<EarlyCount> SortAttributes(const pugi::xml_node& node, const Entry (&table)[N],
                                             const TXmlNameIndex& names)
{
    TSortedAttributes<EarlyCount> sorted;
    sorted.rest.reserve(N);
    int expected = 0;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const int i = names.Find(a.name(), expected);
        if (i < 0)
            continue;
        expected = i + 1;
        if (const int early = table[i].early; early < 0)
            sorted.rest.emplace_back(a, i);
        else if (!sorted.early[std::size_t(early)])
            sorted.early[std::size_t(early)] = a;
    }
    return sorted;
}

} // namespace kastro
