/*
 * Builds the cost data of an offer: a header taken from the project description, then groups of
 * lines with unit, quantity and unit price. Each generator starts from NewKalkData, picks its
 * elements from the list, opens groups with AddGroup and fills them with AddLine. Three of them
 * work on the element kinds that TakenKind lets through, while GenerateKalkData takes off boards
 * and hardware from every element. KalkGenerator maps a choice to one of the four functions.
 */
#include "costing/kalkgenerators.h"

#include "catalogues/mattex.h"
#include "catalogues/potdataobj.h"
#include "costing/hardwaretakeoff.h"
#include "costing/kalkdata.h"
#include "costing/takeoff.h"
#include "foundation/costrowtemplates.h"
#include "foundation/messagetexts.h"
#include "foundation/nametables.h"
#include "foundation/numtext.h"
#include "foundation/textcase.h"
#include "model/element.h"
#include "model/projectservices.h"

#include <cmath>

namespace kastro {

namespace {

// Imports, walls, frames, appliances, handles, legs, sinks and decorations carry no price.
bool TakenKind(const TElement& element)
{
    // A kind not listed here is priced, so a new kind that must stay out of the offer needs a case
    // of its own.
    switch (element.TipElementa) {
    case Import: case VRZ: case PRO: case LAM: case TEZid: case CAparat: case ERuckica: case Enogica:
    case Esudoper: case EDekor:
        return false;
    default:
        return true;
    }
}

// Null entries and objects that are not elements fail the cast and drop out. The rest keep the
// order of the list, and the pointers are only borrowed.
std::vector<TElement*> TakenElements(const std::vector<TKastroObject*>& list)
{
    std::vector<TElement*> elements;
    for (TKastroObject* object : list)
        if (auto* element = dynamic_cast<TElement*>(object); element && TakenKind(*element))
            elements.push_back(element);
    return elements;
}

std::unique_ptr<TKalkDataClass> NewKalkData(const IProjectDescription* description)
{
    auto data = std::make_unique<TKalkDataClass>();
    FillKalkHeader(*data, description);
    return data;
}

TTrosak& AddLine(Tgrupa& group, const std::string& opis, const std::string& jedMj, double kolicina, double cijena)
{
    TTrosak& line = group.AddNew();
    line.SetOpis(opis);
    line.SetJedMj(jedMj);
    line.SetNacobr(TobJedincni);
    line.SetTipTroska(TrKastro);
    // Callers work in double; quantity and price are narrowed to float only here.
    line.SetKolicina(float(kolicina));
    line.SetJedCijena(float(cijena));
    return line;
}

Tgrupa& AddGroup(TKalkDataClass& data, int type, const std::string& opis)
{
    Tgrupa& group = data.AddGrupa();
    group.SetTipGrupe(type);
    group.SetOpisGrupe(opis);
    return group;
}

// MaterialLineText reads the same type numbers, so the two must change together. An unknown type
// leaves the unit empty.
std::string UnitOfCalculation(std::uint32_t type)
{
    switch (type) {
    case 0: return S_METAR_2;
    case 1: return S_METAR_3;
    case 2: return S_METAR;
    case 3: return S_KOM;
    default: return {};
    }
}

// Mat() is read without a test, so the caller must have checked it. Type 3 with duzina 720, sirina
// 560 and Fd 17.6 shows 720 x 560 x 18; type 2 leaves out duzina, and the other types show only
// the rounded Fd.
std::string MaterialLineText(const TpovList& list)
{
    const std::uint32_t calculation = list.TipIzracuna();
    std::string text = list.Mat()->Materijal().Naziv + " ( ";
    if (calculation == 2)
        text += FloatToText(list.sirina) + " x ";
    else if (calculation == 3)
        text += FloatToText(list.duzina) + " x " + FloatToText(list.sirina) + " x ";
    return text + std::to_string(std::llrint(list.Fd)) + " )";
}

} // namespace

void FillKalkHeader(TKalkDataClass& data, const IProjectDescription* description)
{
    TProjectOpisRec& h = data.OpisProjekta;
    // Whatever the header held before is dropped, so without a description only the defaults below
    // remain.
    h = {};
    if (description) {
        const auto text = [description](const char* property) { return description->GetText(property); };
        h.PuniNazivP = text("BrojPonude") + "/ " + text("BrojRadnogNaloga");
        h.DatumP = text("DatumIzrade");
        h.NazivA = text("TrgovacProjektIzradio");
        h.AdresaA = text("TrgovacKontakt");
        h.NazivN = text("KupacNaziv");
        h.AdresaN = text("KupacAdr");
        h.Adresa1N = text("KupacKontakt");
        h.Adresa2N = text("KupacTelefon");
        h.OpisP = text("Opis");
    }
    const auto orDefault = [](std::string& field, const std::string& fallback) {
        if (field.empty())
            field = fallback;
    };
    orDefault(h.PuniNazivP, S_PROJEKT);
    orDefault(h.NazivN, S_NAZIV_KUPCA);
    // Each address line is tested alone, so a customer with only a telephone number still gets the
    // default text in the other two.
    for (std::string* address : {&h.AdresaN, &h.Adresa1N, &h.Adresa2N})
        orDefault(*address, S_ADRESA_KUPCA);
    // Shortening comes last so that the default texts pass through it as well.
    for (int i = 0; i < TProjectOpisRec::kFieldCount; ++i)
        h.Field(i) = ShortText(h.Field(i));
}

std::unique_ptr<TKalkDataClass> GenerateKalkDataProjekt(const std::vector<TKastroObject*>& list,
                                                        const IProjectDescription* description)
{
    auto data = NewKalkData(description);
    double sum = 0;
    for (TElement* element : TakenElements(list))
        sum += element->GetCijenaE();
    // The line takes its text from the header, which must be filled by then. An empty list still
    // gives one line, with price 0.
    AddLine(AddGroup(*data, 1, S_ELEMENTI), data->OpisProjekta.PuniNazivP, S_KOM, 1, sum);
    return data;
}

std::unique_ptr<TKalkDataClass> GenerateKalkDataElementi(const std::vector<TKastroObject*>& list,
                                                         const IProjectDescription* description)
{
    auto data = NewKalkData(description);
    Tgrupa& group = AddGroup(*data, 1, S_ELEMENTI);
    // Elements of the same name are not merged; each keeps its own line of quantity 1.
    for (TElement* element : TakenElements(list))
        AddLine(group, element->Naziv(), S_KOM, 1, element->GetCijenaE());
    return data;
}

// The merged price is the average weighted by quantity, so that quantity times price still equals
// the sum of the rows: 2 at 10 and then 3 at 20 give 5 at (3 * 20 + 2 * 10) / 5 = 16.
void AddVarRow(std::vector<TVarRecobj>& entries, const std::string& naziv, const std::string& jmj, double a, double b)
{
    auto entry = std::find_if(entries.begin(), entries.end(),
                              [&](const TVarRecobj& e) { return SameTextUtf8(e.Naziv, naziv); });
    if (entry == entries.end()) {
        entries.emplace_back();
        // Growing the vector may move its storage, so the iterator is taken anew.
        entry = entries.end() - 1;
    }
    // On a merge the latest row sets the spelling and the unit.
    entry->Naziv = ShortText(naziv);
    entry->jmj = ShortText(jmj);
    const double kol = entry->Kol + a;
    // The price needs the old quantity, so entry->Kol is updated only afterwards. Quantities that
    // cancel out, such as 2 and -2, give price 0 instead of a division by zero.
    entry->cijena = std::fabs(kol) < 0.01 ? 0 : (a * b + entry->Kol * entry->cijena) / kol;
    entry->Kol = kol;
}

std::unique_ptr<TKalkDataClass> GenerateKalkDataVarijable(const std::vector<TKastroObject*>& list,
                                                          const IProjectDescription* description)
{
    auto data = NewKalkData(description);
    std::vector<TVarRecobj> entries;
    for (TElement* element : TakenElements(list)) {
        TVarToKalk* rows = element->FindFormuleToKalk();
        if (!rows)
            continue;
        // Columns 0 to 3 hold description, unit, quantity and price. The entries are shared by all
        // elements, so equal descriptions merge across them and stay in order of first appearance.
        for (int row = 0; row < static_cast<int>(rows->Lines.size()); ++row)
            AddVarRow(entries, rows->getCelija(row, 0), rows->getCelija(row, 1), rows->GetCelijaExtended(row, 2),
                      rows->GetCelijaExtended(row, 3));
    }
    Tgrupa& group = AddGroup(*data, 1, S_ELEMENTI);
    for (const TVarRecobj& entry : entries)
        AddLine(group, entry.Naziv, entry.jmj, entry.Kol, entry.cijena);
    return data;
}

std::unique_ptr<TKalkDataClass> GenerateKalkData(const std::vector<TKastroObject*>& list,
                                                 const IProjectDescription* description)
{
    auto data = NewKalkData(description);
    std::vector<TElement*> elements;
    for (TKastroObject* object : list)
        if (auto* element = dynamic_cast<TElement*>(object))
            elements.push_back(element);
    // The holder of the first element stands for the whole list; an empty list passes null.
    const TElementHolder* holder = elements.empty() ? nullptr : elements.front()->ParentHolder;
    TUtrosak boards;
    boards.GenerirajPotroseno(holder, elements, true, 1);
    TPotrosniUtrosak hardware;
    hardware.GenerirajPotroseno(elements);
    // One scan of the boards per material type brings the groups out in type order. A group is
    // opened at its first match, so a type without boards leaves no empty group; boards without a
    // material or with a type outside 0 to 27 give no line.
    for (int type = 0; type < 28; ++type) {
        Tgrupa* group = nullptr;
        for (int i = 0; i < boards.Count(); ++i) {
            const TpovList& materials = *boards.ListaPovrsina(i);
            if (!materials.Mat() || materials.Mat()->Materijal().Tip != type)
                continue;
            if (!group)
                group = &AddGroup(*data, 1, MaterialKindNames[type]);
            AddLine(*group, MaterialLineText(materials), UnitOfCalculation(materials.TipIzracuna()),
                    materials.GetPovrsina(), materials.JedinicnaCijena());
        }
    }
    // The length is divided by 1000 to suit the unit of metres, so 2500 becomes 2.5. An entry
    // without Item() still gets its line, with that part of the text empty.
    if (!hardware.DuzniList.empty()) {
        Tgrupa& group = AddGroup(*data, 2, S_RUTR);
        for (const auto& item : hardware.DuzniList)
            AddLine(group,
                    (item->Item() ? item->Item()->GetNaziv() : std::string()) + " " + item->DataRec.MatName + " ( " +
                        std::to_string(item->DataRec.sirina) + " )",
                    S_METAR, item->DataRec.duzina / 1000.0, double(item->Getcj()));
    }
    if (!hardware.KomadniList.empty()) {
        Tgrupa& group = AddGroup(*data, 3, S_OKOVI);
        for (const auto& item : hardware.KomadniList)
            AddLine(group, item->Item() ? item->Item()->GetNaziv() : std::string(), S_KOM, double(item->GetPot()),
                    double(item->Getcj()));
    }
    return data;
}

TKalkGenerator KalkGenerator(int choice)
{
    switch (choice) {
    case 0: return GenerateKalkDataProjekt;
    case 1: return GenerateKalkDataElementi;
    case 2: return GenerateKalkDataVarijable;
    case 3: return GenerateKalkData;
    default: return nullptr;
    }
}

} // namespace kastro
