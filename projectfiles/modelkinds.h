#pragma once
// The kinds of a model of the model catalogue: a kind (TVrsta) groups items that are
// library folders (element kinds) or material groups (material kinds) and says which
// board thicknesses it allows; a kind list (TVrstaList) holds the material or the
// element kinds of one model, or the program-wide material kinds.

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
class xml_document;
struct xml_parse_result;
}

namespace kastro {

class TFileWorker;
class TVrsta;

// One item of a kind. At most one of HorGod, VerGod and ShowGodRotate is on: turning
// one on turns the other two off.
class TVrstaItem {
public:
    TVrstaItem(TVrsta* parent, std::string name) : Name(std::move(name)), Parent(parent) {}

    bool UseOnMat() const { return FUseOnMat; }
    void SetUseOnMat(bool value) { FUseOnMat = value; }
    bool UseOnKant() const { return FUseOnKant; }
    void SetUseOnKant(bool value) { FUseOnKant = value; }
    bool HorGod() const { return FHorGod; }
    void SetHorGod(bool value);
    bool VerGod() const { return FVerGod; }
    void SetVerGod(bool value);
    bool ShowGodRotate() const { return FShowGodRotate; }
    void SetShowGodRotate(bool value);

    std::string Name;
    bool ShowPic = true;
    TVrsta* Parent;

private:
    bool FUseOnMat = true;
    bool FUseOnKant = true;
    bool FHorGod = false;
    bool FVerGod = false;
    bool FShowGodRotate = true;
};

class TVrsta {
public:
    // A default kind keeps its items sorted by name and ignores a name it holds already.
    TVrsta(std::string naziv, int tip, bool sortedItems);
    ~TVrsta();
    TVrsta(const TVrsta&) = delete;
    TVrsta& operator=(const TVrsta&) = delete;

    const std::string& Naziv() const { return fNaziv; }
    void SetNaziv(std::string value) { fNaziv = std::move(value); }
    // Allowed board thicknesses as whole numbers between blanks; empty allows all.
    const std::string& Deblijne() const { return Fdeb; }
    void SetDeblijne(std::string value) { Fdeb = std::move(value); }

    int Count() const { return static_cast<int>(items_.size()); }
    // Adds an item with the defaults; in a default kind an item of that name already
    // there is given instead.
    TVrstaItem* NewVrstaItem(const std::string& name);
    void DeleteVrstaItem(int index);
    TVrstaItem* getVrstaitem(int index) const;
    // True when no thicknesses are listed or the thickness is one of them.
    bool canUseDebljina(int debljina) const;

    // The most recently used objects of the kind, newest first, at most five.
    const std::vector<const TFileWorker*>& UseHistorry() const { return fUseHistorry; }
    void AddHistory(const TFileWorker* value);
    // Scratch list the materials window and the reports fill.
    std::vector<const TFileWorker*>& UsedCurrent() { return fUsedCurrent; }

    void PutModelToNode(pugi::xml_node node) const;
    // Replaces the items and the fields stored in the node.
    void LoadFromNode(const pugi::xml_node& node);

    std::string Folder;
    int Model = 0;  // 0 a material kind, 1 an element kind
    int tip = 0;
    bool Used = false;

private:
    std::string Fdeb;
    std::string fNaziv;
    bool sorted_;
    std::vector<std::unique_ptr<TVrstaItem>> items_;
    std::vector<const TFileWorker*> fUseHistorry;
    std::vector<const TFileWorker*> fUsedCurrent;
};

class TVrstaList {
public:
    // Type 0 starts with the default material kinds, 1 with the default element
    // kinds, any other type empty.
    explicit TVrstaList(int type);
    ~TVrstaList();
    TVrstaList(const TVrstaList&) = delete;
    TVrstaList& operator=(const TVrstaList&) = delete;

    int Ftype;
    int Count() const { return static_cast<int>(kinds_.size()); }
    // Empty, none or 0 out of range.
    std::string GetName(int index) const;
    TVrsta* GetVrsta(int index) const;
    int GetTipVrsta(int index) const;
    // The first kind of that type, or none.
    TVrsta* isTipVrsteExist(int tip) const;
    // True when no kind is used.
    bool GetIsEmpty() const;
    // Adds the board-type kind 100 + n for each board type n that has no kind yet.
    void UpdateMatlistVrsta();
    TVrsta* Add(std::unique_ptr<TVrsta> kind);
    void Clear() { kinds_.clear(); }

    void PutModelToNode(pugi::xml_node node) const;
    void LoadFromNode(const pugi::xml_node& node);

    // The default material kind of table entry 1 to 22, or of a board type (index 100 + n).
    static std::unique_ptr<TVrsta> DefaultMaterialKind(int entry);

private:
    void AddDefaultMaterialKinds();
    void AddDefaultElementKinds();

    std::vector<std::unique_ptr<TVrsta>> kinds_;
};

// The program-wide material kinds, every one used; made again by RebuildVrstaList.
TVrstaList* GlobalVrstaList();
void RebuildVrstaList();
void FreeVrstaList();

} // namespace kastro
