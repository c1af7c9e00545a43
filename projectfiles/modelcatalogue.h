#pragma once
// The model catalogue: the workshop's product lines, each saying which element kinds
// of the element library and which material kinds belong to it, read from Model.dat
// in the Config folder. A project works with up to four work models, one per role
// (floor, wall-hung, column, other), or with one default model.

#include "projectfiles/modelkinds.h"

#include <array>
#include <memory>
#include "foundation/texthelpers.h"

#include <string>
#include <string_view>
#include <vector>

namespace kastro {

class TFileWorker;

enum TModelTip { mtPodni = 0, mtViseci = 1, mtKolone = 2, mtOstalo = 3 };

class Tmodel {
public:
    // Not active, a new guid, the default kinds, offered in all four roles.
    explicit Tmodel(std::string naziv);
    ~Tmodel();
    Tmodel(const Tmodel&) = delete;
    Tmodel& operator=(const Tmodel&) = delete;

    std::string Naziv;
    std::string GUid;
    std::string Oznaka;  // put in front of element codes
    bool Active = false;
    bool IgnoreTargetModel = false;
    std::string Opis;
    TVrstaList& ElementFolderList() { return *FElementFolderList; }
    TVrstaList& MatFolderList() { return *FmatFolderList; }
    const TVrstaList& ElementFolderList() const { return *FElementFolderList; }
    const TVrstaList& MatFolderList() const { return *FmatFolderList; }
    // Offered as floor, wall-hung, column and other model (roles 1 to 4).
    std::array<bool, 4> Mp{true, true, true, true};

    // The names of all items of all element kinds, kind after kind.
    std::vector<std::string> GetUsedElmFolderList() const;

    void PutModelToNode(pugi::xml_node node) const;
    void LoadFromNode(const pugi::xml_node& node);

private:
    std::unique_ptr<TVrstaList> FElementFolderList;
    std::unique_ptr<TVrstaList> FmatFolderList;
};

// A row of a model choice list: the text shown and its model.
struct TModelChoice {
    std::string Text;
    Tmodel* Model;
};

class TmodelList {
public:
    TmodelList();
    ~TmodelList();
    TmodelList(const TmodelList&) = delete;
    TmodelList& operator=(const TmodelList&) = delete;

    // Nothing changes when the file does not exist. A file that is no catalogue leaves
    // the catalogue as it was and gives false with the reason in error.
    bool LoadFromFile(const std::string& fileName, std::string* error = nullptr);
    // The same from the file's text; sourceName names it in the error.
    bool LoadFromText(std::string_view xml, const std::string& sourceName, std::string* error = nullptr);
    // Replaces the file whole; false, with the old file intact, when it cannot.
    bool SaveToFile(const std::string& fileName, std::string* error = nullptr) const;

    Tmodel* NewModel(const std::string& naziv);
    void DeleteModel(Tmodel* model);
    int Count() const { return static_cast<int>(models_.size()); }
    Tmodel* GetModelByIndex(int index) const;
    // The last model of that exact name, or none.
    Tmodel* GetModelByName(const std::string& name) const;
    // None for an empty guid or "-1"; else the last model of that exact guid.
    Tmodel* GetModelByGuid(const std::string& guid) const;

    // Role 0 to 3 sets that work model, -1 the default model; other roles change nothing.
    void SetProjectModel(Tmodel* model, int role);
    void SetProjectModelByGuid(const std::string& guid, int role);
    void SetModel(const std::string& name, int role);
    bool GetHaveWorkModel() const;

    // The models a user may choose from (elementsOrMaterials: 0 element kinds, 1 material kinds).
    std::vector<TModelChoice> FillWorkModelTab(int elementsOrMaterials, int countFromProject) const;
    // The active models offered in role 1 to 4, or all active models for 0.
    std::vector<TModelChoice> ListaModelaPoTipu(int role) const;
    // The model's element kinds, none for no model.
    static TVrstaList* PoisUModelu(Tmodel* model);
    // The used kinds of a kind list.
    static std::vector<TVrsta*> UsedItemList(const TVrstaList& kinds);

    int ModelVer = 1;
    bool KoristiNazivModela = true;
    bool SamoJeadnModelUprojektu = false;
    bool DozvoliPromjenuModela = true;
    std::string NazivPodni, NazivViseci, NazivKolone, Nazivostalo;
    bool SistemActive = false;

    Tmodel* DummyModel() const { return dummy_.get(); }
    Tmodel* Podni = nullptr;
    Tmodel* viseci = nullptr;
    Tmodel* kolone = nullptr;
    Tmodel* ostalo = nullptr;
    Tmodel* DefaultModel = nullptr;

private:
    void ForgetWorkModel(const Tmodel* model);
    bool Load(const pugi::xml_document& document, const pugi::xml_parse_result& parsed, const std::string& sourceName,
              std::string* error);

    std::unique_ptr<Tmodel> dummy_;
    std::vector<std::unique_ptr<Tmodel>> models_;
};

// The program-wide catalogue, owned by the main window; none until it registers one.
// Registering one also answers the cabinet model's questions about models (name and
// mark by guid, guid by name); none leaves them unanswered.
TmodelList* ModelCatalogue();
void SetModelCatalogue(TmodelList* catalogue);

// Tags an element with the floor work model: its model guid and the model's mark in
// front of its code. Nothing without a floor work model or for another object.
void AssignFloorModel(TFileWorker* object);

} // namespace kastro
