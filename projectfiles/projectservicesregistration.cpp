/*
 * Connects the project file readers and writers to the function slots through which the model
 * calls them, and puts a TProjectOpisData record behind the IProjectDescription interface. Texts
 * are reached by property name through a table of getter and setter pointers; the numbers, the
 * date and the free description are answered separately, on reading only. The slots are filled by
 * RegisterProjectFileServices, so it has to run before anything calls through them.
 */
#include "projectfiles/projectservicesregistration.h"

#include "model/element.h"
#include "joints/boardedgeprocessing.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/modelcatalogue.h"
#include "projectfiles/olderrecords.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/soapregistry.h"
#include "projectfiles/xmlboardnode.h"
#include "projectfiles/xmlelementnode.h"
#include "projectfiles/xmlprojectdocument.h"
#include "foundation/datetext.h"

#include <algorithm>

namespace kastro {

namespace {

// One row ties a property name to its getter and setter; a further text property with such a pair
// needs only a new row.
struct TextProperty {
    const char* name;
    std::string (TProjectOpisData::*get)() const;
    void (TProjectOpisData::*set)(const std::string&);
};

// Rows can share storage: KupacTelefon and KupacMobitel both use field KTEL, and PrimaTel and
// PrimaMob both use PTEL, so setting one changes what the other returns.
constexpr TextProperty TextProperties[] = {
    {"TrgovacProjektIzradio", &TProjectOpisData::TrgovacProjektIzradio, &TProjectOpisData::SetTrgovacProjektIzradio},
    {"TrgovacKontakt", &TProjectOpisData::TrgovacKontakt, &TProjectOpisData::SetTrgovacKontakt},
    {"TrgovacProdajnoMjesto", &TProjectOpisData::TrgovacProdajnoMjesto, &TProjectOpisData::SetTrgovacProdajnoMjesto},
    {"KupacNaziv", &TProjectOpisData::KupacNaziv, &TProjectOpisData::SetKupacNaziv},
    {"KupacMB", &TProjectOpisData::KupacMB, &TProjectOpisData::SetKupacMB},
    {"KupacAdr", &TProjectOpisData::KupacAdr, &TProjectOpisData::SetKupacAdr},
    {"KupacGrad", &TProjectOpisData::KupacGrad, &TProjectOpisData::SetKupacGrad},
    {"KupacKontakt", &TProjectOpisData::KupacKontakt, &TProjectOpisData::SetKupacKontakt},
    {"KupacTelefon", &TProjectOpisData::KupacTelefon, &TProjectOpisData::SetKupacTelefon},
    {"KupacMobitel", &TProjectOpisData::KupacMobitel, &TProjectOpisData::SetKupacMobitel},
    {"KupacEMail", &TProjectOpisData::KupacEMail, &TProjectOpisData::SetKupacEMail},
    {"PrimaNaziv", &TProjectOpisData::PrimaNaziv, &TProjectOpisData::SetPrimaNaziv},
    {"PrimaAdresa", &TProjectOpisData::PrimaAdresa, &TProjectOpisData::SetPrimaAdresa},
    {"PrimaGrad", &TProjectOpisData::PrimaGrad, &TProjectOpisData::SetPrimaGrad},
    {"PrimaTel", &TProjectOpisData::PrimaTel, &TProjectOpisData::SetPrimaTel},
    {"PrimaMob", &TProjectOpisData::PrimaMob, &TProjectOpisData::SetPrimaMob},
    {"PrimaVrijemeIsporuke", &TProjectOpisData::PrimaVrijemeIsporuke, &TProjectOpisData::SetPrimaVrijemeIsporuke},
};

// The match is exact, case included. The result points into the constant table and stays valid;
// null means an unknown name.
const TextProperty* FindProperty(const std::string& name)
{
    for (const TextProperty& p : TextProperties)
        if (name == p.name)
            return &p;
    return nullptr;
}

} // namespace

// The record is made here and never replaced, so record_ is not null and a reference from Record()
// holds as long as this object lives.
TProjectDescription::TProjectDescription() : record_(std::make_unique<TProjectOpisData>()) {}

// Defined here because the header only forward-declares TProjectOpisData, and unique_ptr needs the
// complete type to delete it.
TProjectDescription::~TProjectDescription() = default;

void TProjectDescription::LoadCustomFile(const std::string& fileName)
{
    record_->LoadCustomFile(fileName);
}

// A source of another implementation copies nothing, since only this class has a record to copy
// from.
void TProjectDescription::CopyFrom(const IProjectDescription& source)
{
    if (const auto* other = dynamic_cast<const TProjectDescription*>(&source))
        record_->Kopiraj(*other->record_);
}

// BrojPonude, BrojRadnogNaloga, Opis and DatumIzrade are not in the table, so those names set
// nothing here although GetText answers them.
void TProjectDescription::SetText(const std::string& property, const std::string& value)
{
    // unique_ptr has no ->* operator, hence get(); the parentheses are needed because a call binds
    // tighter than ->*.
    if (const TextProperty* p = FindProperty(property))
        (record_.get()->*p->set)(value);
}

std::string TProjectDescription::GetText(const std::string& property) const
{
    // The offer's header reads the numbers, the date and the description as texts too.
    if (property == "BrojPonude")
        return record_->BrojPonude();
    if (property == "BrojRadnogNaloga")
        return record_->BrojRadnogNaloga();
    if (property == "Opis")
        return record_->Opis;
    // A date that is not valid reads as empty text and is not passed to DateToText.
    if (property == "DatumIzrade")
        return IsValidDate(record_->DatumIzrade()) ? DateToText(record_->DatumIzrade()) : std::string();
    const TextProperty* p = FindProperty(property);
    return p ? (record_.get()->*p->get)() : std::string();
}

std::string TProjectDescription::GetBrojRadnogNaloga() const
{
    return record_->BrojRadnogNaloga();
}

void RegisterProjectFileServices()
{
    RegisterSoapInterfaces();
    TProjectGenerationReaders& readers = ProjectGenerationReaders();
    readers.ReadProjectDocument = ReadProjectDocumentInto;
    // The slot takes only the node, so the lambda fixes the other two arguments and hands the
    // element to the caller as its owner.
    readers.ReadElementNode = [](const pugi::xml_node& node) {
        return std::unique_ptr<TElement>(ReadElementNode(node, nullptr, false));
    };
    readers.BuildProjectXml = WriteProjectDocument;
    readers.ReadProjectCommaRecords = ReadProjectCommaRecordsInto;
    readers.ReadProjectTextRecords = ReadProjectTextRecordsFrom;
    readers.ReadElementCommaRecords = ReadElementCommaRecordsFrom;
    readers.ReadElementTextRecords = ReadElementTextRecordsFrom;
    // Boards read and written carry the edge processing of the joints' definitions.
    BoardEdgeProcessing() = [](Tdaska& board) { return &ObradaRuba(board); };
    TProjectServices& services = ProjectServices();
    // Each call makes a new description, so projects do not share a record.
    services.NewProjectDescription = [] { return std::make_unique<TProjectDescription>(); };
    // Gives each model name once, in order of first appearance: ids whose models are named A, B, A
    // give A, B. Ids the catalogue does not know are left out, and without a catalogue the list is
    // empty.
    services.ModelNames = [](const std::vector<std::string>& modelIds) {
        std::vector<std::string> names;
        const TmodelList* catalogue = ModelCatalogue();
        for (const std::string& id : modelIds)
            if (const Tmodel* model = catalogue ? catalogue->GetModelByGuid(id) : nullptr)
                if (std::find(names.begin(), names.end(), model->Naziv) == names.end())
                    names.push_back(model->Naziv);
        return names;
    };
    // The catalogue is looked up at each call, so it need not exist at registration; without one
    // the call does nothing.
    services.SetModel = [](const std::string& modelName, int kind) {
        if (TmodelList* catalogue = ModelCatalogue())
            catalogue->SetModel(modelName, kind);
    };
}

} // namespace kastro
