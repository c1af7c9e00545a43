#pragma once
// The indexed list of all materials. A material's id is its index here: boards, edge
// bands, rooms and defaults store it. Files store the material's key: its UID, or the
// picture-file stem where a material has none. Lookups go by id and by key, each with
// its own answer for a material that is not there.

#include "catalogues/mattex.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kastro {

class Tmaterijal;

class TMatTexList {
public:
    explicit TMatTexList(Tmaterijal* aOwner = nullptr) : fOwner(aOwner) {}
    // Frees every entry.
    ~TMatTexList();
    TMatTexList(const TMatTexList&) = delete;
    TMatTexList& operator=(const TMatTexList&) = delete;

    int Count() const { return int(List.size()); }
    // Drawing through the list is allowed.
    bool Enabled() const { return fenabled; }
    void SetEnabled(bool value) { fenabled = value; }
    Tmaterijal* Owner() const { return fOwner; }

    // Takes the entry, filed under its key; an empty UID becomes the key.
    void Add(TMatTex* t);
    // Takes the entry at `index` (at the end beyond it), filed under its picture stem,
    // which also becomes its UID when it has none.
    void Insert(TMatTex* Item, int index);
    // Takes the entry out of the list without freeing it; null for an unknown one.
    std::unique_ptr<TMatTex> Extract(const TMatTex* entry);
    // Frees every entry.
    void Clear();

    // The entry filed under that key (any letter case); -1 when none, or with
    // PreventNonZero the first key's id (0 for an empty list).
    int GetIdFromName(std::string_view name, bool PreventNonZero) const;
    // The first entry of exactly that UID; -1 when none, 0 with PreventNonZero.
    int GetIdFromUID(std::string_view aUID, bool PreventNonZero) const;
    // The first entry of exactly that material name; -1 when none.
    int GetIdFromShortName(std::string_view ShortName) const;
    // The first entry whose picture stem is that name (any letter case); 0 when none.
    int GetMatFromMapName(std::string_view aMapName) const;
    // The entry that owns the record; -1 when none.
    int GetMatid(const TMaterijalObj* Fmat) const;
    TMatTex* GetMatTexFromName(std::string_view aName) const;
    TMatTex* GetMatTex(int id) const;
    TMatTex* GetMatTex(std::string_view aUID, bool PreventFromZero) const;
    TMaterijalObj* GetMatData(int id) const;
    // The key, or "F101" outside the list.
    std::string GetNameFromId(int id) const;
    // The material name, or "F101" outside the list.
    std::string GetNameFromId1(int id) const;
    std::string GetShortNameFromId(int id) const;

    // The entry's drawing operations; nothing while disabled or outside the list.
    void Draw(int index, TSmjertex smjer, float ax, float ay);
    void Render(int index, float ax, float ay, bool freflect);
    void DrawMatProp(int index);
    void DrawMatProp(int index, float fr, float fg, float fb);
    void Bind(int index);
    void DrawReflekt(int index);
    void SetArb_x(int index, int value);

private:
    struct TMatTexSlot {
        std::unique_ptr<TMatTex> entry;
        std::string key;
    };
    TMatTex* Drawable(int index) const;
    void Insert(TMatTex* Item, int index, std::string key);
    // The first id of each upper-cased key and of each UID, rebuilt after a change.
    void RebuildIndexes() const;

    bool fenabled = true;
    Tmaterijal* fOwner;
    std::vector<TMatTexSlot> List;
    mutable bool indexesStale_ = false;
    mutable std::unordered_map<std::string, int> byKey_;
    mutable std::unordered_map<std::string, int> byUid_;
};

// The program-wide material list: the catalogue's, or a list of its own while no
// catalogue has been created (tools and tests fill that one).
TMatTexList& Materijali();

// Script functions: the id of a key (the first key's for an unknown one) and the
// material record of an id (null outside the list).
int GetMaterijalId(const std::string& name);
TMaterijalObj* GetMaterijalData(int id);

} // namespace kastro
