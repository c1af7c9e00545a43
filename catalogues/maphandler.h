#pragma once
// The loaded normal maps of the material catalogue: each file is loaded once and its
// texture is owned here; rows and entries that use it hold its place in the registry.
// The catalogue creates the one program-wide registry and frees it with the material
// context current, so each texture is deleted once, where it was made.

#include <cstdint>
#include <string>
#include <vector>

namespace kastro {

class TMapHandler {
public:
    TMapHandler() = default;
    // Deletes every texture it holds.
    ~TMapHandler();
    TMapHandler(const TMapHandler&) = delete;
    TMapHandler& operator=(const TMapHandler&) = delete;

    // Registers a file with its texture name (0 until loaded); its place.
    int AddNew(const std::string& fn, std::uint32_t Fhandle);
    // The place of exactly that file name; -1 when none.
    int FindHandle(const std::string& fn) const;
    // The texture name at a place; 0 outside the registry.
    std::uint32_t GetHandle(int Index) const;
    // The texture name at a valid place, for loading into.
    std::uint32_t& HandleSlot(int Index) { return entries_[std::size_t(Index)].handle; }
    int Count() const { return int(entries_.size()); }

private:
    struct TNormalMap {
        std::string file;
        std::uint32_t handle;
    };
    std::vector<TNormalMap> entries_;
};

// The program-wide registry of the catalogue; null while there is none.
TMapHandler* MapHandler();
void SetMapHandler(TMapHandler* handler);

} // namespace kastro
