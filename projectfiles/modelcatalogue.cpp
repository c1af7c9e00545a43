/*
 * Keeps the list of models, reads and writes it as XML, and picks the models offered for a
 * project. TmodelList owns its models, while the four role pointers and DefaultModel are plain
 * pointers that own nothing, so deleting or reloading has to clear them. Loading from file or text
 * meets in Load, which checks the document before it changes anything and then lets each new
 * Tmodel read its own node and its two kind lists. SetModelCatalogue registers one list
 * program-wide and links it to ModelServices; AssignFloorModel works through that registration.
 */
#include "projectfiles/modelcatalogue.h"

#include "foundation/log.h"
#include "foundation/persistent.h"
#include "foundation/safefilewrite.h"
#include "model/element.h"
#include "model/modelservices.h"

#include <algorithm>
#include <optional>
#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>
#include <random>
#include <sstream>

namespace kastro {

namespace {

// Default material kinds restored when a read model lacks their type (not floor and ceiling).
constexpr int LastRestoredMaterialEntry = 20;
// In the order of Mp, so index 0 is MP1 and belongs to role 1 of ListaModelaPoTipu; saving and
// loading both rely on it.
constexpr std::array<const char*, 4> RoleAttributes = {"MP1", "MP2", "MP3", "MP4"};

// Not owned here; whoever registers a list must pass null to SetModelCatalogue before destroying
// it.
TmodelList* catalogue = nullptr;

} // namespace

// ---------------------------------------------------------------- model

Tmodel::Tmodel(std::string naziv)
    : Naziv(std::move(naziv)), GUid(NewGuidText()), FElementFolderList(std::make_unique<TVrstaList>(1)),
      FmatFolderList(std::make_unique<TVrstaList>(0))
{
}

Tmodel::~Tmodel() = default;

std::vector<std::string> Tmodel::GetUsedElmFolderList() const
{
    std::vector<std::string> names;
    for (int k = 0; k < FElementFolderList->Count(); ++k) {
        const TVrsta* kind = FElementFolderList->GetVrsta(k);
        for (int i = 0; i < kind->Count(); ++i)
            names.push_back(kind->getVrstaitem(i)->Name);
    }
    return names;
}

void Tmodel::PutModelToNode(pugi::xml_node node) const
{
    node.append_attribute("MNAME") = Naziv.c_str();
    node.append_attribute("MUID") = GUid.c_str();
    node.append_attribute("MOZN") = Oznaka.c_str();
    node.append_attribute("MACT") = Active;
    node.append_attribute("MOPI") = Opis.c_str();
    node.append_attribute("MITM") = IgnoreTargetModel;
    for (std::size_t role = 0; role < Mp.size(); ++role)
        node.append_attribute(RoleAttributes[role]) = Mp[role];
    FmatFolderList->PutModelToNode(node.append_child("MATLIST"));
    FElementFolderList->PutModelToNode(node.append_child("ELMLIST"));
}

// Attributes missing from the node leave the fields as they were, which for a new model means the
// constructor's values, including its fresh guid. Unknown attributes are tried as role switches
// and otherwise ignored.
void Tmodel::LoadFromNode(const pugi::xml_node& node)
{
    for (pugi::xml_attribute a : node.attributes()) {
        const std::string_view name = a.name();
        if (name == "MNAME")
            Naziv = a.value();
        else if (name == "MUID")
            GUid = a.value();
        else if (name == "MOZN")
            Oznaka = a.value();
        else if (name == "MOPI")
            Opis = a.value();
        else if (name == "MACT")
            Active = a.as_bool();
        else if (name == "MITM")
            IgnoreTargetModel = a.as_bool();
        else
            for (std::size_t role = 0; role < Mp.size(); ++role)
                if (name == RoleAttributes[role])
                    Mp[role] = a.as_bool();
    }
    // Without MATLIST or ELMLIST the current kinds stay, since a list's LoadFromNode clears it
    // before reading.
    if (pugi::xml_node materials = node.child("MATLIST"))
        FmatFolderList->LoadFromNode(materials);
    if (pugi::xml_node elements = node.child("ELMLIST"))
        FElementFolderList->LoadFromNode(elements);

    bool restored = false;
    for (int entry = 1; entry <= LastRestoredMaterialEntry; ++entry) {
        std::unique_ptr<TVrsta> kind = TVrstaList::DefaultMaterialKind(entry);
        // The test goes by type code, not by name or position: entry 4 has type 2, so a list
        // without a kind of type 2 gets entry 4 appended at its end.
        if (!FmatFolderList->isTipVrsteExist(kind->tip)) {
            FmatFolderList->Add(std::move(kind));
            restored = true;
        }
    }
    // With the default kinds come the board-type kinds, but only those missing.
    if (restored)
        FmatFolderList->UpdateMatlistVrsta();
}

// ---------------------------------------------------------------- catalogue

TmodelList::TmodelList() : dummy_(std::make_unique<Tmodel>("dummy")) {}

TmodelList::~TmodelList() = default;

// The catalogue owns the model; the returned pointer stays valid when more models are added,
// because the vector holds unique_ptrs and not the models themselves.
Tmodel* TmodelList::NewModel(const std::string& naziv)
{
    models_.push_back(std::make_unique<Tmodel>(naziv));
    return models_.back().get();
}

// Empties every slot that holds the model, since one model may serve several roles and be the
// default too.
void TmodelList::ForgetWorkModel(const Tmodel* model)
{
    for (Tmodel** slot : {&Podni, &viseci, &kolone, &ostalo, &DefaultModel})
        if (*slot == model)
            *slot = nullptr;
}

void TmodelList::DeleteModel(Tmodel* model)
{
    auto it = std::find_if(models_.begin(), models_.end(), [&](const auto& m) { return m.get() == model; });
    if (it == models_.end())
        return;
    // Must come before the erase, which destroys the model and would leave the slots dangling.
    ForgetWorkModel(model);
    models_.erase(it);
}

Tmodel* TmodelList::GetModelByIndex(int index) const
{
    return index >= 0 && index < Count() ? models_[index].get() : nullptr;
}

Tmodel* TmodelList::GetModelByName(const std::string& name) const
{
    for (auto it = models_.rbegin(); it != models_.rend(); ++it)
        if ((*it)->Naziv == name)
            return it->get();
    return nullptr;
}

Tmodel* TmodelList::GetModelByGuid(const std::string& guid) const
{
    if (guid.empty() || guid == "-1")
        return nullptr;
    for (auto it = models_.rbegin(); it != models_.rend(); ++it)
        if ((*it)->GUid == guid)
            return it->get();
    return nullptr;
}

// Roles count from 0 here, but from 1 in ListaModelaPoTipu, where 0 means all active models. A
// null model empties the slot.
void TmodelList::SetProjectModel(Tmodel* model, int role)
{
    switch (role) {
    case mtPodni: Podni = model; break;
    case mtViseci: viseci = model; break;
    case mtKolone: kolone = model; break;
    case mtOstalo: ostalo = model; break;
    case -1: DefaultModel = model; break;
    default: break;
    }
}

// An unknown guid clears the role instead of keeping the former model, because the failed search
// hands on null.
void TmodelList::SetProjectModelByGuid(const std::string& guid, int role)
{
    SetProjectModel(GetModelByGuid(guid), role);
}

void TmodelList::SetModel(const std::string& name, int role)
{
    SetProjectModel(GetModelByName(name), role);
}

// All four roles must be filled with something other than the dummy; one model may fill several.
bool TmodelList::GetHaveWorkModel() const
{
    for (const Tmodel* model : {Podni, viseci, kolone, ostalo})
        if (!model || model == dummy_.get())
            return false;
    return true;
}

// Goes through the cases in a fixed order: nothing while SistemActive is off, then the default
// model alone, then the work models when all four roles are set, and last the models with at least
// one used kind. That last list stays empty for material kinds when countFromProject is above 0.
std::vector<TModelChoice> TmodelList::FillWorkModelTab(int elementsOrMaterials, int countFromProject) const
{
    std::vector<TModelChoice> rows;
    if (!SistemActive)
        return rows;
    if (DefaultModel) {
        rows.push_back({DefaultModel->Naziv, DefaultModel});
        return rows;
    }
    if (GetHaveWorkModel()) {
        // Each role's model once; a model that serves an earlier role adds the role's
        // name to that model's rows when role names are shown.
        const std::array<Tmodel*, 4> roles = {Podni, viseci, kolone, ostalo};
        const std::array<const std::string*, 4> roleNames = {&NazivPodni, &NazivViseci, &NazivKolone, &Nazivostalo};
        for (std::size_t role = 0; role < roles.size(); ++role) {
            Tmodel* model = roles[role];
            // Searches only the roles before this one. With one model as Podni, viseci and ostalo,
            // a second as kolone, and role names shown, the first row joins NazivPodni,
            // NazivViseci and Nazivostalo with commas and the second row shows NazivKolone. With
            // model names shown, the two models get one row each.
            const bool seen = std::find(roles.begin(), roles.begin() + role, model) != roles.begin() + role;
            if (!seen) {
                rows.push_back({KoristiNazivModela ? model->Naziv : *roleNames[role], model});
            } else if (!KoristiNazivModela) {
                for (TModelChoice& row : rows)
                    if (row.Model == model)
                        row.Text += ", " + *roleNames[role];
            }
        }
        return rows;
    }
    if (countFromProject <= 0 || elementsOrMaterials != 1) {
        for (const auto& model : models_) {
            const TVrstaList& kinds = elementsOrMaterials == 1 ? model->MatFolderList() : model->ElementFolderList();
            if (!kinds.GetIsEmpty())
                rows.push_back({model->Naziv, model.get()});
        }
    }
    return rows;
}

std::vector<TModelChoice> TmodelList::ListaModelaPoTipu(int role) const
{
    std::vector<TModelChoice> rows;
    for (const auto& model : models_) {
        if (!model->Active)
            continue;
        // Role 1 reads Mp[0] and role 4 reads Mp[3]; a role outside 0 to 4 matches no model.
        if (role == 0 || (role >= 1 && role <= 4 && model->Mp[role - 1]))
            rows.push_back({model->Naziv, model.get()});
    }
    return rows;
}

TVrstaList* TmodelList::PoisUModelu(Tmodel* model)
{
    return model ? &model->ElementFolderList() : nullptr;
}

std::vector<TVrsta*> TmodelList::UsedItemList(const TVrstaList& kinds)
{
    std::vector<TVrsta*> used;
    for (int i = 0; i < kinds.Count(); ++i)
        if (kinds.GetVrsta(i)->Used)
            used.push_back(kinds.GetVrsta(i));
    return used;
}

bool TmodelList::LoadFromFile(const std::string& fileName, std::string* error)
{
    std::error_code missing;
    // A missing file counts as success and leaves error untouched; the error_code overload keeps a
    // failed file check from throwing.
    if (!std::filesystem::is_regular_file(fileName, missing))
        return true;
    pugi::xml_document document;
    return Load(document, document.load_file(fileName.c_str()), fileName, error);
}

bool TmodelList::LoadFromText(std::string_view xml, const std::string& sourceName, std::string* error)
{
    pugi::xml_document document;
    return Load(document, document.load_buffer(xml.data(), xml.size()), sourceName, error);
}

bool TmodelList::Load(const pugi::xml_document& document, const pugi::xml_parse_result& parsed,
                      const std::string& sourceName, std::string* error)
{
    std::string reason;
    if (!parsed)
        reason = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
    else if (std::string_view(document.document_element().name()) != "MODELFILE")
        reason = "the root element is not MODELFILE";
    if (!reason.empty()) {
        reason = "Model catalogue " + sourceName + ": " + reason;
        LogError(reason);
        if (error)
            *error = reason;
        return false;
    }

    // The old models are destroyed here, so pointers to them kept elsewhere die too, and the five
    // slots must be cleared with them. SaveToFile does not write the roles, so they have to be set
    // again after a load.
    models_.clear();
    Podni = viseci = kolone = ostalo = DefaultModel = nullptr;
    const pugi::xml_node root = document.document_element();
    // An attribute missing from the root keeps the present setting, not the default; VER is not
    // read.
    for (pugi::xml_attribute a : root.attributes()) {
        const std::string_view name = a.name();
        if (name == "SYSACT")
            SistemActive = a.as_bool();
        else if (name == "USENAME")
            KoristiNazivModela = a.as_bool();
        else if (name == "NAMP")
            NazivPodni = a.value();
        else if (name == "NAMV")
            NazivViseci = a.value();
        else if (name == "NAMK")
            NazivKolone = a.value();
        else if (name == "NAMOS")
            Nazivostalo = a.value();
        else if (name == "ONLYONE")
            SamoJeadnModelUprojektu = a.as_bool();
        else if (name == "CHGMOD")
            DozvoliPromjenuModela = a.as_bool();
    }
    for (pugi::xml_node child : root.children("MODEL"))
        NewModel("test")->LoadFromNode(child);
    return true;
}

bool TmodelList::SaveToFile(const std::string& fileName, std::string* error) const
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("MODELFILE");
    root.append_attribute("VER") = ModelVer;
    root.append_attribute("SYSACT") = SistemActive;
    root.append_attribute("USENAME") = KoristiNazivModela;
    root.append_attribute("NAMP") = NazivPodni.c_str();
    root.append_attribute("NAMV") = NazivViseci.c_str();
    root.append_attribute("NAMK") = NazivKolone.c_str();
    root.append_attribute("NAMOS") = Nazivostalo.c_str();
    root.append_attribute("ONLYONE") = SamoJeadnModelUprojektu;
    root.append_attribute("CHGMOD") = DozvoliPromjenuModela;
    for (const auto& model : models_)
        model->PutModelToNode(root.append_child("MODEL"));
    std::ostringstream text;
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return WriteFileReplacing(fileName, text.str(), error);
}

TmodelList* ModelCatalogue()
{
    return catalogue;
}

void SetModelCatalogue(TmodelList* value)
{
    catalogue = value;
    TModelServices& services = ModelServices();
    if (!value) {
        services.ModelName = services.ModelLabel = services.ModelIdByName = nullptr;
        return;
    }
    const auto byGuid = [](std::string Tmodel::*field) {
        return [field](const std::string& guid) -> std::optional<std::string> {
            // Looks at the list registered at the time of the call, not at the one present when
            // the function was made. An unknown guid gives no value, while a model whose text is
            // empty gives that empty text.
            const Tmodel* model = catalogue ? catalogue->GetModelByGuid(guid) : nullptr;
            return model ? std::optional(model->*field) : std::nullopt;
        };
    };
    services.ModelName = byGuid(&Tmodel::Naziv);
    services.ModelLabel = byGuid(&Tmodel::Oznaka);
    services.ModelIdByName = [](const std::string& name) -> std::optional<std::string> {
        const Tmodel* model = catalogue ? catalogue->GetModelByName(name) : nullptr;
        return model ? std::optional(model->GUid) : std::nullopt;
    };
}

void AssignFloorModel(TFileWorker* object)
{
    TmodelList* models = ModelCatalogue();
    if (!models || !models->Podni || models->Podni == models->DummyModel())
        return;
    // The cast also gives null for a null object, so that case ends here as well.
    auto* element = dynamic_cast<TElement*>(object);
    if (!element)
        return;
    element->Model = models->Podni->GUid;
    element->SetCleanSifra(models->Podni->Oznaka + element->CleanSifra());
}

} // namespace kastro
