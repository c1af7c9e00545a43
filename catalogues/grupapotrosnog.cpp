/*
 * Keeps named groups of catalogue items, each a vector of name and item pointer pairs sorted by
 * name, and the lists that hold those groups. A list built with a parent catalogue owns its groups
 * and saves them as XML with item GUIDs, which the catalogue turns back into pointers on loading.
 * A list without a parent only borrows groups and stores their UIDs, so the catalogue's groups
 * must be loaded before such a selection is read. Items are not deleted here.
 */
#include "catalogues/grupapotrosnog.h"

#include "catalogues/potrosnidata.h"
#include "foundation/log.h"
#include "foundation/texthelpers.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace kastro {

// ---------------------------------------------------------------- one group

TGrupaPostrosnog::TGrupaPostrosnog(TListaGrupaPotrosnog* parent, std::string naziv)
    : FNazivGrupe(std::move(naziv)), FUID(NewGuidText()), Fparent(parent)
{
}

// Binary search, so fItems must be in the byte-wise name order that AddNewPotrosni and
// UpdatePotrosniNames keep. If a rename has left equal names, the first of them is found.
int TGrupaPostrosnog::Find(const std::string& text) const
{
    const auto at = std::lower_bound(fItems.begin(), fItems.end(), text,
                                     [](const auto& entry, const std::string& t) { return entry.first < t; });
    return at != fItems.end() && at->first == text ? int(at - fItems.begin()) : -1;
}

TPotDataObj* TGrupaPostrosnog::GetPotrosniGrupe(int index) const
{
    return index >= 0 && index < Count() ? fItems[size_t(index)].second : nullptr;
}

int TGrupaPostrosnog::AddNewPotrosni(TPotDataObj* item)
{
    if (!item)
        return -1;
    const std::string text = item->GetNaziv();
    if (const int held = Find(text); held >= 0)
        return held;
    // Inserting at the sorted place keeps Find working without a new sort. With "A" and "C" held,
    // "B" goes in at index 1 and "C" moves to 2, so indexes taken earlier may be stale.
    const auto at = std::upper_bound(fItems.begin(), fItems.end(), text,
                                     [](const std::string& t, const auto& entry) { return t < entry.first; });
    return int(fItems.insert(at, {text, item}) - fItems.begin());
}

void TGrupaPostrosnog::RemovePotrosni(const TPotDataObj* item)
{
    std::erase_if(fItems, [item](const auto& entry) { return entry.second == item; });
}

void TGrupaPostrosnog::RemovePotrosni(int index)
{
    if (index >= 0 && index < Count())
        fItems.erase(fItems.begin() + index);
}

void TGrupaPostrosnog::UpdatePotrosniNames()
{
    for (auto& [text, item] : fItems)
        text = item->UserNaziv();
    // Changing the names in place can break the order, so this sort must come before the next
    // Find. Two items may now share a name; both entries stay, in their earlier relative order.
    std::stable_sort(fItems.begin(), fItems.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::string TGrupaPostrosnog::GetNazivGrupe() const
{
    return fTranslatedNazivGrupe.empty() ? FNazivGrupe : fTranslatedNazivGrupe;
}

void TGrupaPostrosnog::SetNazivGrupe(std::string value)
{
    FNazivGrupe = std::move(value);
    // The parent list holds its own copy of the name, which is overwritten with the stored name,
    // not the translated one. A selection that borrows the same group keeps its old text.
    if (Fparent)
        if (const int index = Fparent->IndexOf(this); index >= 0)
            Fparent->SetText(index, FNazivGrupe);
}

void TGrupaPostrosnog::PutToXml(pugi::xml_node& node) const
{
    pugi::xml_node group = node.append_child("GRUPA");
    group.append_attribute("NAZIV").set_value(FNazivGrupe.c_str());
    group.append_attribute("UID").set_value(FUID.c_str());
    group.append_attribute("FTIP").set_value(TipGrupe);
    for (const auto& [text, item] : fItems)
        group.append_child("DATA").append_attribute("UID").set_value(item->GUID().c_str());
}

// Missing attributes leave the current values, so a group without a UID keeps the one its
// constructor made. Without a catalogue no items are loaded, and a null lookup result is ignored
// by AddNewPotrosni.
void TGrupaPostrosnog::LoadFromXml(const pugi::xml_node& node, const TPotrosniData* catalogue)
{
    if (const pugi::xml_attribute a = node.attribute("NAZIV"))
        FNazivGrupe = a.value();
    if (const pugi::xml_attribute a = node.attribute("UID"))
        FUID = a.value();
    if (const pugi::xml_attribute a = node.attribute("FTIP"))
        TipGrupe = a.as_int();
    for (const pugi::xml_node& data : node.children("DATA"))
        if (catalogue)
            AddNewPotrosni(catalogue->GetDataByGUID(data.attribute("UID").value(), Komadni));
}

// ---------------------------------------------------------------- list of groups

TListaGrupaPotrosnog::TListaGrupaPotrosnog(TPotrosniData* parent) : FParent(parent) {}

TListaGrupaPotrosnog::~TListaGrupaPotrosnog()
{
    Clear();
}

void TListaGrupaPotrosnog::Clear()
{
    // FParent doubles as the ownership mark: with a catalogue the groups are deleted, without one
    // only the borrowed pointers are dropped.
    if (FParent)
        for (auto& [text, group] : fGroups)
            delete group;
    fGroups.clear();
}

int TListaGrupaPotrosnog::IndexOf(const TGrupaPostrosnog* group) const
{
    for (size_t i = 0; i < fGroups.size(); ++i)
        if (fGroups[i].second == group)
            return int(i);
    return -1;
}

TGrupaPostrosnog* TListaGrupaPotrosnog::GetGrupa(int index) const
{
    return index >= 0 && index < Count() ? fGroups[size_t(index)].second : nullptr;
}

TGrupaPostrosnog* TListaGrupaPotrosnog::GetGrupaByUid(const std::string& uid) const
{
    if (uid.empty() || uid == "-1")
        return nullptr;
    TGrupaPostrosnog* found = nullptr;
    for (const auto& [text, group] : fGroups)
        if (group->GUID() == uid)
            found = group;
    return found;
}

TGrupaPostrosnog* TListaGrupaPotrosnog::NapraviNovuGrupu(const std::string& naziv)
{
    auto* group = new TGrupaPostrosnog(this, naziv);
    Add(group);
    return group;
}

void TListaGrupaPotrosnog::Add(TGrupaPostrosnog* group)
{
    // The name is copied at this moment, so the group needs its name beforehand; LoadGrupe
    // therefore calls LoadFromXml first.
    fGroups.emplace_back(group->GetNazivGrupe(), group);
}

void TListaGrupaPotrosnog::RemoveGrupu(TGrupaPostrosnog* group)
{
    std::erase_if(fGroups, [group](const auto& entry) { return entry.second == group; });
}

void TListaGrupaPotrosnog::ObrisiGrupu(TGrupaPostrosnog* group)
{
    // The entry goes first so that this list keeps no pointer to a deleted group. The delete does
    // not depend on FParent, so a selection must let go of a borrowed group with RemoveGrupu
    // instead.
    RemoveGrupu(group);
    delete group;
}

void TListaGrupaPotrosnog::ObrisiPotrosni(const TPotDataObj* item)
{
    for (const auto& [text, group] : fGroups)
        group->RemovePotrosni(item);
}

std::string TListaGrupaPotrosnog::FilePath() const
{
    return FParent ? FParent->FilePath(FIleName) : FIleName;
}

void TListaGrupaPotrosnog::LoadGrupe()
{
    pugi::xml_document doc;
    const std::string file = FilePath();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return;
    if (const pugi::xml_parse_result result = doc.load_file(file.c_str()); !result) {
        LogWarning("Hardware groups file " + file + " skipped: " + result.description());
        return;
    }
    for (const pugi::xml_node& node : doc.document_element().children("GRUPA")) {
        auto* group = new TGrupaPostrosnog(this, "");
        group->LoadFromXml(node, FParent);
        Add(group);
    }
}

void TListaGrupaPotrosnog::SpremiGrupe() const
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("LISTAGRUPA");
    for (const auto& [text, group] : fGroups)
        group->PutToXml(root);
    if (!doc.save_file(FilePath().c_str(), "  ", pugi::format_indent, pugi::encoding_utf8))
        throw std::runtime_error("Cannot write " + FilePath());
}

void TListaGrupaPotrosnog::SpremiUIDGrupe(pugi::xml_node& node) const
{
    for (const auto& [text, group] : fGroups)
        node.append_child("GRP").append_attribute("GRPUID").set_value(group->GUID().c_str());
}

void TListaGrupaPotrosnog::LoadUIDGrupe(const pugi::xml_node& node)
{
    // The groups found here stay the property of the catalogue's list, so the list being filled
    // must have no parent, or Clear would delete them as well. UIDs that the catalogue does not
    // know are skipped.
    const TPotrosniData* catalogue = PotrosniDataIfAny();
    if (!catalogue)
        return;
    for (const pugi::xml_node& grp : node.children("GRP"))
        for (const pugi::xml_attribute& a : grp.attributes())
            if (std::string(a.name()) == "GRPUID")
                if (TGrupaPostrosnog* group = catalogue->ListaGrupaPotrosnog().GetGrupaByUid(a.value()))
                    fGroups.emplace_back(group->NazivGrupe(), group);
}

void TListaGrupaPotrosnog::UpdatePotrosniNames()
{
    for (const auto& [text, group] : fGroups)
        group->UpdatePotrosniNames();
}

} // namespace kastro
