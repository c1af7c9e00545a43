/*
 * Keeps the materials in one vector whose positions are the ids, and turns keys, UIDs, names,
 * picture stems and record addresses into those ids. Adding, inserting, extracting and clearing
 * mark two hash indexes stale, and the next lookup by key or UID rebuilds them, which is why they
 * are mutable members used from const methods. The remaining lookups scan the vector and return
 * the first match. An insertion or extraction shifts the ids of the entries behind it. Drawing
 * calls go through one gate that yields null while the list is disabled or the index is outside
 * it.
 */
#include "catalogues/mattexlist.h"

#include "foundation/textcase.h"

#include <algorithm>

namespace kastro {

namespace {
const char* const kNoMaterialName = "F101";
}

TMatTexList::~TMatTexList() = default;

void TMatTexList::Add(TMatTex* t)
{
    // Done before Key() is read below, so an entry without a UID is given its picture stem first.
    if (t->GetUID().empty())
        t->SetUID(MaterialPictureStem(t->Materijal().PicFile));
    Insert(t, Count(), t->Key());
}

void TMatTexList::Insert(TMatTex* Item, int index)
{
    std::string stem = MaterialPictureStem(Item->Materijal().PicFile);
    if (Item->GetUID().empty())
        Item->SetUID(stem);
    Insert(Item, index, std::move(stem));
}

void TMatTexList::Insert(TMatTex* Item, int index, std::string key)
{
    // With three entries, index 10 becomes 3 and appends, while -1 becomes 0 and puts the entry
    // first.
    const auto at = List.begin() + std::clamp(index, 0, Count());
    // The slot owns the raw pointer from here on, so the caller must not free it.
    List.insert(at, TMatTexSlot{std::unique_ptr<TMatTex>(Item), std::move(key)});
    indexesStale_ = true;
}

std::unique_ptr<TMatTex> TMatTexList::Extract(const TMatTex* entry)
{
    const auto it =
        std::find_if(List.begin(), List.end(), [entry](const TMatTexSlot& slot) { return slot.entry.get() == entry; });
    if (it == List.end())
        return nullptr;
    // Ownership leaves the slot before the erase, which would otherwise destroy the entry.
    std::unique_ptr<TMatTex> taken = std::move(it->entry);
    List.erase(it);
    indexesStale_ = true;
    return taken;
}

void TMatTexList::Clear()
{
    List.clear();
    indexesStale_ = true;
}

void TMatTexList::RebuildIndexes() const
{
    byKey_.clear();
    byUid_.clear();
    for (int i = 0; i < Count(); ++i) {
        // emplace keeps the first of equal keys: "Oak" at 2 and "OAK" at 5 both resolve to id 2.
        byKey_.emplace(UpperUtf8(List[std::size_t(i)].key), i);
        byUid_.emplace(List[std::size_t(i)].entry->GetUID(), i);
    }
    indexesStale_ = false;
}

int TMatTexList::GetIdFromName(std::string_view name, bool PreventNonZero) const
{
    if (indexesStale_)
        RebuildIndexes();
    const auto it = byKey_.find(UpperUtf8(name));
    if (it != byKey_.end())
        return it->second;
    return PreventNonZero ? 0 : -1;
}

int TMatTexList::GetIdFromUID(std::string_view aUID, bool PreventNonZero) const
{
    if (indexesStale_)
        RebuildIndexes();
    // A UID may change after the entry was filed: a hit is checked, a miss searched.
    const auto it = byUid_.find(std::string(aUID));
    if (it != byUid_.end() && List[std::size_t(it->second)].entry->GetUID() == aUID)
        return it->second;
    for (int i = 0; i < Count(); ++i)
        if (List[std::size_t(i)].entry->GetUID() == aUID)
            return i;
    // With PreventNonZero an empty list gives 0 as well, so an id from here still needs the range
    // check of GetMatTex.
    return PreventNonZero ? 0 : -1;
}

int TMatTexList::GetIdFromShortName(std::string_view ShortName) const
{
    for (int i = 0; i < Count(); ++i)
        if (List[std::size_t(i)].entry->Materijal().Naziv == ShortName)
            return i;
    return -1;
}

int TMatTexList::GetMatFromMapName(std::string_view aMapName) const
{
    // The stem is derived again on each call, so a changed PicFile is seen without rebuilding an
    // index.
    for (int i = 0; i < Count(); ++i)
        if (SameTextUtf8(MaterialPictureStem(List[std::size_t(i)].entry->Materijal().PicFile), aMapName))
            return i;
    return 0;
}

int TMatTexList::GetMatid(const TMaterijalObj* Fmat) const
{
    // Compares addresses, not contents: a copy of a record is not found.
    for (int i = 0; i < Count(); ++i)
        if (&List[std::size_t(i)].entry->Materijal() == Fmat)
            return i;
    return -1;
}

TMatTex* TMatTexList::GetMatTexFromName(std::string_view aName) const
{
    // Asks for -1 on a miss, so an unknown name gives null and not the first material.
    const int id = GetIdFromName(aName, false);
    return id < 0 ? nullptr : GetMatTex(id);
}

TMatTex* TMatTexList::GetMatTex(int id) const
{
    return id >= 0 && id < Count() ? List[std::size_t(id)].entry.get() : nullptr;
}

TMatTex* TMatTexList::GetMatTex(std::string_view aUID, bool PreventFromZero) const
{
    return GetMatTex(GetIdFromUID(aUID, PreventFromZero));
}

TMaterijalObj* TMatTexList::GetMatData(int id) const
{
    TMatTex* entry = GetMatTex(id);
    return entry ? &entry->Materijal() : nullptr;
}

std::string TMatTexList::GetNameFromId(int id) const
{
    // This is the key stored at filing time; a UID changed later does not show here.
    return id >= 0 && id < Count() ? List[std::size_t(id)].key : kNoMaterialName;
}

std::string TMatTexList::GetNameFromId1(int id) const
{
    const TMatTex* entry = GetMatTex(id);
    return entry ? entry->Materijal().Naziv : kNoMaterialName;
}

std::string TMatTexList::GetShortNameFromId(int id) const
{
    return GetNameFromId1(id);
}

TMatTex* TMatTexList::Drawable(int index) const
{
    return fenabled ? GetMatTex(index) : nullptr;
}

void TMatTexList::Draw(int index, TSmjertex smjer, float ax, float ay)
{
    if (TMatTex* entry = Drawable(index))
        entry->redraw(smjer, ax, ay);
}

void TMatTexList::Render(int index, float ax, float ay, bool freflect)
{
    if (TMatTex* entry = Drawable(index))
        entry->Render(ax, ay, freflect);
}

void TMatTexList::DrawMatProp(int index)
{
    if (TMatTex* entry = Drawable(index))
        entry->Draw();
}

void TMatTexList::DrawMatProp(int index, float fr, float fg, float fb)
{
    if (TMatTex* entry = Drawable(index))
        entry->Draw(fr, fg, fb);
}

void TMatTexList::Bind(int index)
{
    if (TMatTex* entry = Drawable(index))
        entry->Bind();
}

void TMatTexList::DrawReflekt(int index)
{
    if (TMatTex* entry = Drawable(index))
        entry->DrawReflekt();
}

void TMatTexList::SetArb_x(int index, int value)
{
    if (TMatTex* entry = Drawable(index))
        entry->Arb_tex = value;
}

int GetMaterijalId(const std::string& name)
{
    return Materijali().GetIdFromName(name, true);
}

TMaterijalObj* GetMaterijalData(int id)
{
    return Materijali().GetMatData(id);
}

} // namespace kastro
