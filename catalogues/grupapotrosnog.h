#pragma once
// Hardware groups: named collections of piece items arranged by the user,
// independent of the files the items are stored in. The catalogue owns the master
// list (GrupePotrosnog.dat); an element keeps its own selection of catalogue groups,
// stored by group UID in the project. Names follow the current language; the
// translation threads hand their changes of the lists to the main thread.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pugi {
class xml_node;
}

namespace kastro {

class TListaGrupaPotrosnog;
class TPotDataObj;
class TPotrosniData;

// Item names with the items, sorted by name; an item of a name already held is not added.
class TGrupaPostrosnog {
public:
    TGrupaPostrosnog(TListaGrupaPotrosnog* parent, std::string naziv);

    int Count() const { return int(fItems.size()); }
    const std::string& Text(int index) const { return fItems[size_t(index)].first; }
    TPotDataObj* GetPotrosniGrupe(int index) const;
    // The entry's index; -1 for none; the index of the held entry for a name already there.
    int AddNewPotrosni(TPotDataObj* item);
    void RemovePotrosni(const TPotDataObj* item);
    void RemovePotrosni(int index);
    // Every entry takes its item's user name, then the entries are sorted again.
    void UpdatePotrosniNames();

    // The translated name when there is one, else the stored name.
    std::string GetNazivGrupe() const;
    const std::string& NazivGrupe() const { return FNazivGrupe; }
    // Also renames the group's entry in its list.
    void SetNazivGrupe(std::string value);
    const std::string& TranslatedNazivGrupe() const { return fTranslatedNazivGrupe; }
    void SetTranslatedNazivGrupe(std::string value) { fTranslatedNazivGrupe = std::move(value); }
    const std::string& GUID() const { return FUID; }
    TListaGrupaPotrosnog* Parent() const { return Fparent; }
    void SetParent(TListaGrupaPotrosnog* value) { Fparent = value; }

    void PutToXml(pugi::xml_node& node) const;
    // The catalogue resolves the items; unknown ones are dropped.
    void LoadFromXml(const pugi::xml_node& node, const TPotrosniData* catalogue);

    int TipGrupe = 0;
    bool Visible = true;
    bool Editable = false;

private:
    int Find(const std::string& text) const;

    std::string FNazivGrupe;
    std::string fTranslatedNazivGrupe;
    std::string FUID;
    TListaGrupaPotrosnog* Fparent;
    std::vector<std::pair<std::string, TPotDataObj*>> fItems;
};

// The catalogue's groups (owned) or an element's selection of them (not owned).
class TListaGrupaPotrosnog {
public:
    explicit TListaGrupaPotrosnog(TPotrosniData* parent);
    ~TListaGrupaPotrosnog();
    TListaGrupaPotrosnog(const TListaGrupaPotrosnog&) = delete;
    TListaGrupaPotrosnog& operator=(const TListaGrupaPotrosnog&) = delete;

    int Count() const { return int(fGroups.size()); }
    const std::string& Text(int index) const { return fGroups[size_t(index)].first; }
    void SetText(int index, std::string value) { fGroups[size_t(index)].first = std::move(value); }
    int IndexOf(const TGrupaPostrosnog* group) const;
    TGrupaPostrosnog* GetGrupa(int index) const;
    // The last group of that UID; none for an empty UID or "-1".
    TGrupaPostrosnog* GetGrupaByUid(const std::string& uid) const;
    TGrupaPostrosnog* NapraviNovuGrupu(const std::string& naziv);
    // Appends a group under its shown name (taken over by the catalogue's list).
    void Add(TGrupaPostrosnog* group);
    void RemoveGrupu(TGrupaPostrosnog* group);
    void ObrisiGrupu(TGrupaPostrosnog* group);
    void ObrisiPotrosni(const TPotDataObj* item);
    // An element's selection lets go of its groups.
    void Clear();

    const std::string& FileName() const { return FIleName; }
    // The groups file of the catalogue's folder; a missing file leaves the list empty.
    void LoadGrupe();
    void SpremiGrupe() const;
    // An element's selection in the project: one "GRP" child per group.
    void SpremiUIDGrupe(pugi::xml_node& node) const;
    void LoadUIDGrupe(const pugi::xml_node& node);
    void UpdatePotrosniNames();

    TPotrosniData* Parent() const { return FParent; }

private:
    std::string FilePath() const;

    TPotrosniData* FParent;
    std::string FIleName = "GrupePotrosnog.dat";
    std::vector<std::pair<std::string, TGrupaPostrosnog*>> fGroups;
};

} // namespace kastro
