#pragma once
// The attribute tables of the XML node readers and the reading of a node's attributes
// by one: entries with an `early` place (0 and up) are values the object is made with;
// the others, read once it is made, keep the file's order.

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

// The known attributes met before the object is made, in the file's order.
template <class Read, std::size_t N>
class TWaitingAttributes {
public:
    TWaitingAttributes() = default;
    TWaitingAttributes(const TWaitingAttributes&) = delete;
    TWaitingAttributes& operator=(const TWaitingAttributes&) = delete;

    void Append(const TXmlAttributeEntry<Read>& entry, const pugi::xml_attribute& attribute)
    {
        // A node holds each known attribute once; one that repeats them goes on in
        // the overflow list.
        if (count_ < N)
            new (&slots_[count_++].known) TKnown{&entry, attribute};
        else
            overflow_.push_back({&entry, attribute});
    }
    void ReadAll(Read& r) const
    {
        for (std::size_t k = 0; k < count_; ++k)
            slots_[k].known.entry->read(r, slots_[k].known.attribute);
        for (const TKnown& known : overflow_)
            known.entry->read(r, known.attribute);
    }

private:
    struct TKnown {
        const TXmlAttributeEntry<Read>* entry;
        pugi::xml_attribute attribute;
    };
    // Left unmade until filled, so that the places a node does not use cost nothing.
    union TSlot {
        TSlot() {}
        TKnown known;
    };

    std::array<TSlot, N> slots_;
    std::size_t count_ = 0;
    std::vector<TKnown> overflow_;
};

// Reads the node's known attributes in one pass and gives the reading state, or none
// when nothing was made. The first attribute of each early place is gathered (a null
// one for a place the node lacks); once every place has one, or at the node's end,
// make(early) makes the object and gives the reading state, or none to read nothing
// more. The attributes met before are then read in the file's order and the others as
// they come. `names` indexes `table` (in the order the writer writes, for the quick
// way).
template <std::size_t EarlyCount, class Read, std::size_t N, class Make>
Read* ReadNodeAttributes(const pugi::xml_node& node, const TXmlAttributeEntry<Read> (&table)[N],
                         const TXmlNameIndex& names, Make make)
{
    std::array<pugi::xml_attribute, EarlyCount> early;
    std::size_t missing = EarlyCount;
    TWaitingAttributes<Read, N> waiting;
    Read* read = nullptr;
    const auto makeObject = [&] {
        read = make(early);
        if (read)
            waiting.ReadAll(*read);
        return read != nullptr;
    };
    const TXmlNameIndex::TCursor cursor = names.Cursor();
    int expected = 0;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const int i = cursor.Find(a.name(), expected);
        if (i < 0)
            continue;
        expected = i + 1;
        const TXmlAttributeEntry<Read>& entry = table[i];
        if (entry.early >= 0) {
            // Made already: every place has its first attribute.
            if (missing == 0 || early[std::size_t(entry.early)])
                continue;
            early[std::size_t(entry.early)] = a;
            if (--missing == 0 && !makeObject())
                return nullptr;
        } else if (missing == 0) {
            entry.read(*read, a);
        } else {
            waiting.Append(entry, a);
        }
    }
    if (missing > 0)
        makeObject();
    return read;
}

} // namespace kastro
