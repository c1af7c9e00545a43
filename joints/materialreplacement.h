#pragma once
// Material replacement tables: when the boards of one board type of an element get
// a new material, the boards of another type take the material a table pairs with
// it (by default the back panels follow the carcass). Applying the tables collects
// the pending replacements in a working list that the caller then carries out.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TFileWorker;
class Tdaska;
class TlistaZamjenaMaterijala;

// One pending replacement: the board, the catalogue index of its new material, and
// whether its element is a drawer.
struct TDataZaZamjenu {
    Tdaska* Daska = nullptr;
    std::int32_t NewBoja = 0;
    bool IsParentLadica = false;
};

class TDataListZaZamjenu {
public:
    int Count() const { return int(fItems.size()); }
    const TDataZaZamjenu& GetZData(int index) const { return fItems.at(std::size_t(index)); }
    void Add(const TDataZaZamjenu& item) { fItems.push_back(item); }
    void ClearAll() { fItems.clear(); }

private:
    std::vector<TDataZaZamjenu> fItems;
};

// The working list of the last Prepare; none outside a Prepare/UnPrepare pair.
extern TDataListZaZamjenu* AktivnaListaZamjena;

class TZamjenaMaterijala {
public:
    // A carcass-to-back-panel table named "Zamjena Korpus -> Ledja" (translated).
    explicit TZamjenaMaterijala(TlistaZamjenaMaterijala* parent = nullptr);
    // A copy of the lines, kinds and name, without a list.
    static std::unique_ptr<TZamjenaMaterijala> CreateSelf(const TZamjenaMaterijala& source);

    std::uint8_t MasterTip = 0;
    std::uint8_t RepalceTip = 8;
    std::string Naziv;
    // Lines "master material=replacement material".
    std::vector<std::string> Lines;
    TlistaZamjenaMaterijala* Parent = nullptr;

    // The material of catalogue index materialIndex went to the master boards of the
    // element (object): the replacement boards get the paired material.
    void NapraviZamjenu(int materialIndex, TFileWorker* object);

private:
    void Replace(TElement& element, int newIndex) const;
};

class TlistaZamjenaMaterijala {
public:
    TlistaZamjenaMaterijala() = default;
    ~TlistaZamjenaMaterijala();
    TlistaZamjenaMaterijala(const TlistaZamjenaMaterijala&) = delete;
    TlistaZamjenaMaterijala& operator=(const TlistaZamjenaMaterijala&) = delete;

    int Count() const { return int(fTables.size()); }
    // None for an index outside the list.
    TZamjenaMaterijala* GetTablica(int index) const;
    // Takes the table, making this list its parent.
    TZamjenaMaterijala& Add(std::unique_ptr<TZamjenaMaterijala> table);
    void ClearAll() { fTables.clear(); }
    // Copies of the source's tables in place of the own; nothing for no source.
    void Kopiraj(const TlistaZamjenaMaterijala* source);
    bool HaveTableTip(int kind) const;

    // Makes a new working list and publishes it; a list already made is freed.
    void Prepare();
    // Frees the working list; unpublishes it when it is the published one.
    void UnPrepare();
    TDataListZaZamjenu* DataListZaZamjenu() const { return fDataList.get(); }

    // Applies the tables of this kind to the element, then each child element's own
    // tables to that child.
    void NapraviZamjenu(int kind, int materialIndex, TElement* element);
    // The last table applied; none when none matched.
    TZamjenaMaterijala* Tablica() const { return FTablica; }

private:
    std::vector<std::unique_ptr<TZamjenaMaterijala>> fTables;
    TZamjenaMaterijala* FTablica = nullptr;
    std::unique_ptr<TDataListZaZamjenu> fDataList;
};

// The tables the element owns, made empty on first use and freed with the element.
TlistaZamjenaMaterijala& ZamjeneElementa(TElement& element);
// None while the element has no list.
TlistaZamjenaMaterijala* FindZamjeneElementa(const TElement& element);
// The copy's tables become copies of the source's (none when the source has none).
void KopirajZamjeneElementa(const TElement& source, TElement& copy);

} // namespace kastro
