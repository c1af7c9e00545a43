#include "projectfiles/xmlnameindex.h"

namespace kastro {

namespace {

constexpr std::uint32_t HashStart = 2166136261u, HashFactor = 16777619u;

std::uint32_t Step(std::uint32_t hash, char c)
{
    return (hash ^ static_cast<unsigned char>(c)) * HashFactor;
}

// The low bits of the hash pick the slot: fold the high ones in.
std::uint32_t Spread(std::uint32_t hash)
{
    return hash ^ (hash >> 16);
}

} // namespace

TXmlNameIndex::TXmlNameIndex(std::initializer_list<std::string_view> names)
{
    Build(std::vector<std::string_view>(names));
}

void TXmlNameIndex::Build(const std::vector<std::string_view>& names)
{
    // At most a quarter full, so that a probe ends after a slot or two.
    std::size_t size = 8;
    while (size < 4 * names.size())
        size *= 2;
    names_ = names;
    slots_.assign(size, Slot{});
    mask_ = std::uint32_t(size - 1);
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string_view name = names[index];
        std::uint32_t hash = HashStart;
        for (const char c : name)
            hash = Step(hash, c);
        std::uint32_t i = Spread(hash) & mask_;
        while (slots_[i].index >= 0 && slots_[i].name != name)
            i = (i + 1) & mask_;
        // A name listed twice keeps its first position.
        if (slots_[i].index < 0)
            slots_[i] = {name, int(index)};
    }
}

int TXmlNameIndex::Find(const char* name) const
{
    std::uint32_t hash = HashStart;
    const char* end = name;
    for (; *end; ++end)
        hash = Step(hash, *end);
    const auto length = std::size_t(end - name);
    for (std::uint32_t i = Spread(hash) & mask_;; i = (i + 1) & mask_) {
        const Slot& slot = slots_[i];
        if (slot.index < 0)
            return -1;
        if (slot.name.size() == length && TextIs(name, slot.name))
            return slot.index;
    }
}

} // namespace kastro
