/*
 * Fills a list template from a project. Build or BuildAcc first lets fNadjiIste make the rows,
 * then Fill starts the template, which calls back into MoreData to step to a row and into
 * SetparamData for the value of a placeholder. Both callbacks share curLine: -1 before the first
 * row, a row index while rows last, and the row count afterwards, when names are answered from the
 * project description. The kind of row, whether element or board, hardware piece or extra sale,
 * decides which function supplies the value.
 */
#include "reports/maketemplate.h"

#include "catalogues/dodatnaprodaja.h"
#include "foundation/datetext.h"
#include "foundation/numformat.h"
#include "foundation/textcase.h"
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/potrosni.h"
#include "projectfiles/modelcatalogue.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"
#include "reports/reportvalues.h"

#include <charconv>

namespace kastro {

namespace {

std::string SizeText(double v) { return FloatGeneral(v, 15); }
std::string QuantityText(double v) { return FloatFixed(v, 4, true); }
std::string PriceText(double v) { return FloatFixed(v, 2, true); }
// Hardware and extra-sale quantities and prices: 2 decimals, at most 6 significant digits.
std::string HardwareNumberText(double v) { return FloatToStrF(v, 3, 6, 2); }
std::string Flag(bool on) { return on ? "1" : "0"; }

// The n-th board of one of the types in the element's tree: own boards first, then
// each child element in turn, depth first.
const Tdaska* NthBoard(const TElement& element, std::initializer_list<int> types, int& n)
{
    for (int i = 0; i < element.ChildDaska().Count(); ++i) {
        const Tdaska* board = element.ChildDaska().GetDaska(i);
        // n is shared by the whole recursion and drops on a type match alone, since the tests
        // before --n fail first. For n = 3 and two matches among the own boards, the children are
        // searched with n = 1.
        for (int type : types)
            if (board && board->TipDaske() == type && --n == 0)
                return board;
    }
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (const Tdaska* board = NthBoard(*element.ElmList().GetElement(i), types, n))
            return board;
    return nullptr;
}

// Takes n by value, so the countdown in NthBoard works on a copy. When the tree holds fewer than n
// such boards, the text is empty.
std::string MaterialOfNth(const TElement& element, std::initializer_list<int> types, int n)
{
    const Tdaska* board = NthBoard(element, types, n);
    return board ? board->MatName : std::string();
}

bool IsOfType(const Tdaska& board, std::initializer_list<int> types)
{
    for (int type : types)
        if (board.TipDaske() == type)
            return true;
    return false;
}

// The number after "FRONTA"; 0 when it is no whole number.
int FrontNumber(const std::string& name)
{
    // The caller has already matched the six letters of the prefix, so substr stays within the
    // name.
    const std::string digits = name.substr(6);
    int n = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole rest must be the number: FRONTA12 gives 12, while FRONTA alone and FRONTA2X give
    // 0. A negative number passes here and is refused by the caller's n >= 1.
    return ec == std::errc() && ptr == digits.data() + digits.size() ? n : 0;
}

// The placeholders of element and board rows; false for a name that is none.
bool PartValue(const TERec& rec, const std::string& name, std::string& data)
{
    // SetparamData calls this with at least one of the two set. The branches below rely on it:
    // where element is null they read board without a further check.
    TElement* element = rec.Element();
    Tdaska* board = rec.Board();
    // A one-board element is measured by its board.
    const Tdaska* sized = board;
    if (element && element->ChildDaska().Count() == 1)
        sized = element->ChildDaska().GetDaska(0);
    // When sized is null the row has an element, because a row without one starts with its board.
    // The fallback to the element's own sizes is therefore valid.
    const double visina = sized ? sized->Visina() : element->Visina();
    const double sirina = sized ? sized->Sirina() : element->Sirina();
    const double dubina = sized ? sized->GetDebljina() : element->Dubina();
    // For a board row the data stays empty but the name still counts as known, so the placeholder
    // is blanked instead of being left in the line.
    auto elementOnly = [&](auto value) {
        if (element)
            data = value();
        return true;
    };
    if (name == "TIP")
        data = rec.Ftip;
    else if (name == "VISINA")
        data = SizeText(visina);
    else if (name == "SIRINA")
        data = SizeText(sirina);
    else if (name == "DUBINA")
        data = SizeText(dubina);
    else if (name == "PVISINA")
        return elementOnly([&] { return std::to_string(element->DefVisina); });
    else if (name == "PSIRINA")
        return elementOnly([&] { return std::to_string(element->DefSirina); });
    else if (name == "PDUBINA")
        return elementOnly([&] { return std::to_string(element->DefDubina); });
    else if (name == "ISVCHG")
        data = Flag(element && element->IsVChanged());
    else if (name == "ISSCHG")
        data = Flag(element && element->IsSChanged());
    else if (name == "ISDCHG")
        data = Flag(element && element->IsDChanged());
    else if (name == "OVISINA")
        data = element && element->IsVChanged() ? SizeText(element->Visina()) : "0";
    else if (name == "OSIRINA")
        return elementOnly([&] { return element->IsSChanged() ? SizeText(element->Sirina()) : "0"; });
    else if (name == "ODUBINA")
        return elementOnly([&] { return element->IsDChanged() ? SizeText(element->Dubina()) : "0"; });
    else if (name == "MODELO" || name == "MODELN") {
        const TmodelList* catalogue = ModelCatalogue();
        // A board row, a missing catalogue or an unknown model gives null, and the placeholder
        // becomes empty.
        const Tmodel* model = element && catalogue ? catalogue->GetModelByGuid(element->Model) : nullptr;
        if (model)
            data = name == "MODELO" ? model->Oznaka : model->Naziv;
    } else if (name == "NAZIV")
        data = element ? element->Naziv() : board->Naziv();
    else if (name == "ŠIFRA")
        data = element ? element->GetSifra() : board->GetSifra();
    else if (name == "OPIS")
        return elementOnly([&] { return element->Opis; });
    else if (name == "NAPOMENA")
        return elementOnly([&] { return element->Napomena; });
    else if (name == "KOLICINA")
        data = QuantityText(rec.kol);
    else if (name == "KVADRATURA")
        data = QuantityText(sirina / 1000 * dubina / 1000);
    else if (name == "CIJENA") {
        if (element) {
            // For the kinds tested below, the element's price is spread over the row's quantity: a
            // price of 120 with a quantity of 2.5 prints as 48 per unit. A quantity of 0 keeps the
            // undivided price, which avoids a division by zero.
            double price = element->GetCijenaE();
            if ((TNadjiIste::IsRp(element) || TNadjiIste::IsJMJMetar(element)) && rec.kol != 0)
                price /= rec.kol;
            data = PriceText(price);
        }
    } else if (name.front() == '[' && name.back() == ']') {
        // The brackets are cut off before the lookup, so [DUZINA] asks the element for the
        // variable DUZINA. The name arrives in upper case from SetparamData. The found flag is not
        // used: the placeholder counts as known either way.
        if (element) {
            bool found = false;
            element->Varijable().GetVarValueAsString(name.substr(1, name.size() - 2), data, found);
        }
    } else if (name.rfind("FRONTA", 0) == 0) {
        // For an element the number picks the n-th front or frame board of its tree. A board row
        // is itself the one candidate, so FRONTA1 and FRONTA2 give the same material there.
        // Without a number of at least 1 the data stays empty.
        const int n = FrontNumber(name);
        if (n >= 1)
            data = element ? MaterialOfNth(*element, {kBoardFronta, kBoardOkvir}, n)
                           : (IsOfType(*board, {kBoardFronta, kBoardOkvir}) ? board->MatName : "");
    } else if (name == "KORPUS")
        data = element ? MaterialOfNth(*element, {kBoardKorpus}, 1)
                       : (IsOfType(*board, {kBoardKorpus}) ? board->MatName : "");
    else if (name == "BOJABOKA")
        data = element ? MaterialOfNth(*element, {kBoardBok}, 1)
                       : (IsOfType(*board, {kBoardBok}) ? board->MatName : "");
    else
        return false;
    // Reached by each name the chain recognised, also when its data stayed empty; the false above
    // leaves the placeholder in the line.
    return true;
}

// Hardware piece items: any other name is removed from the cell.
void PieceValue(const TERec& rec, const std::string& name, std::string& data)
{
    const TKomadni& piece = *rec.Piece();
    // The price is the first entry of FCijene. The condition tests Data() and the list before
    // front() is read, so a piece without prices gets an empty cell.
    if (name == "TIP")
        data = rec.Ftip;
    else if (name == "NAZIV")
        data = piece.Naziv();
    else if (name == "ŠIFRA")
        data = piece.Sifra();
    else if (name == "KOLICINA")
        data = HardwareNumberText(piece.Kolicina());
    else if (name == "CIJENA" && piece.Data() && !piece.Data()->data->FCijene.empty())
        data = HardwareNumberText(piece.Data()->data->FCijene.front()->cijena);
}

// Leaves data empty for a name it does not know. SetparamData still answers true for the row, so
// such a placeholder disappears from the line, as it does for hardware pieces.
void SaleValue(const TredDodatneProdaje& sale, const std::string& name, std::string& data)
{
    if (name == "NAZIV")
        data = sale.Opis;
    else if (name == "JMJ")
        data = sale.jmj;
    else if (name == "KOLICINA")
        data = HardwareNumberText(sale.kolicina);
    else if (name == "CIJENA")
        data = HardwareNumberText(sale.cijena);
}

std::string DateOrEmpty(double days)
{
    return IsValidDate(days) ? DateToText(days) : std::string();
}

// The project description's placeholders; false for a name that is none.
bool ProjectValue(const TProjectOpisData& d, const std::string& name, std::string& data)
{
    struct Field {
        const char* name;
        std::string (*value)(const TProjectOpisData&);
    };
    // Each entry pairs a placeholder with a lambda that captures nothing and so converts to a
    // plain function pointer. The table is built once, on the first call. A new placeholder needs
    // just another entry, with its name in upper case, because SetparamData converts names before
    // the lookup.
    static const Field fields[] = {
        {"OBRP", [](const TProjectOpisData& d) { return d.BrojPonude(); }},
        {"OBRRN", [](const TProjectOpisData& d) { return d.BrojRadnogNaloga(); }},
        {"DATP", [](const TProjectOpisData& d) { return DateOrEmpty(d.DatumIzrade()); }},
        {"OTPI", [](const TProjectOpisData& d) { return d.TrgovacProjektIzradio(); }},
        {"OTK", [](const TProjectOpisData& d) { return d.TrgovacKontakt(); }},
        {"OTPM", [](const TProjectOpisData& d) { return d.TrgovacProdajnoMjesto(); }},
        {"OKNAZ", [](const TProjectOpisData& d) { return d.KupacNaziv(); }},
        {"OKMB", [](const TProjectOpisData& d) { return d.KupacMB(); }},
        {"OKADR", [](const TProjectOpisData& d) { return d.KupacAdr(); }},
        {"OKKO", [](const TProjectOpisData& d) { return d.KupacKontakt(); }},
        {"OKTEL", [](const TProjectOpisData& d) { return d.KupacTelefon(); }},
        {"OKMOB", [](const TProjectOpisData& d) { return d.KupacMobitel(); }},
        {"OKEM", [](const TProjectOpisData& d) { return d.KupacEMail(); }},
        {"OPNAZ", [](const TProjectOpisData& d) { return d.PrimaNaziv(); }},
        {"OPADR", [](const TProjectOpisData& d) { return d.PrimaAdresa(); }},
        {"OPGR", [](const TProjectOpisData& d) { return d.PrimaGrad(); }},
        {"OPTEL", [](const TProjectOpisData& d) { return d.PrimaTel(); }},
        {"OPMOB", [](const TProjectOpisData& d) { return d.PrimaMob(); }},
        {"OPKUZ", [](const TProjectOpisData& d) { return std::to_string(d.PrimaKatUZgradi()); }},
        {"OPIL", [](const TProjectOpisData& d) { return std::to_string(d.PrimaLift()); }},
        {"OPVI", [](const TProjectOpisData& d) { return d.PrimaVrijemeIsporuke(); }},
        {"OPDI", [](const TProjectOpisData& d) { return DateOrEmpty(d.PrimaDatumIsporuke()); }},
        {"OPOPIS", [](const TProjectOpisData& d) { return d.Opis; }},
    };
    for (const Field& field : fields)
        if (name == field.name) {
            // Just std::invalid_argument is absorbed; any other exception goes on to the caller.
            // The name still counts as known afterwards, so the placeholder is blanked.
            try {
                data = field.value(d);
            } catch (const std::invalid_argument&) {
                // A floor, lift or date field that holds no value of its kind stays empty.
                data.clear();
            }
            return true;
        }
    return false;
}

} // namespace

TMakeTemplate::TMakeTemplate() : templ(std::make_unique<TexcelTemplate>()), fNadjiIste(std::make_unique<TNadjiIste>())
{
    // Both callbacks hold this, so the object must stay at its address for as long as templ may
    // call them.
    templ->SetRetriveData([this](const std::string& name, std::string& data) { return SetparamData(name, data); });
    templ->SetNeadMoreData([this] { return MoreData(); });
}

// Expects the rows in fNadjiIste to be ready. curLine has to be reset before BuildData, or a
// second run would start where the last one ended. The project is kept as a plain pointer and must
// still exist whenever SetparamData reads its description.
void TMakeTemplate::Fill(TElementHolder& project, const std::string& templateFile)
{
    fProject = &project;
    curLine = -1;
    templ->SetTempName(templateFile);
    templ->BuildData();
}

void TMakeTemplate::Build(TElementHolder& project, const std::string& templateFile)
{
    // The rows must exist before Fill, since BuildData inside it already asks MoreData for them.
    fNadjiIste->MakeList(project, true);
    Fill(project, templateFile);
}

void TMakeTemplate::BuildAcc(TElementHolder& project, const std::string& templateFile)
{
    fNadjiIste->MakeListWithAccessories(project, true);
    Fill(project, templateFile);
}

// Steps first and tests afterwards, which is why curLine starts at -1. With 3 rows the calls give
// 0, 1, 2 with true and then 3 with false; that last value is what opens the project description
// to SetparamData. An empty list gets there on the first call.
bool TMakeTemplate::MoreData()
{
    ++curLine;
    return curLine < fNadjiIste->Count();
}

bool TMakeTemplate::SetparamData(const std::string& Fparam, std::string& Data)
{
    // Cleared for each name, because many branches leave Data untouched and the template may pass
    // the same string again, still holding the previous value.
    Data.clear();
    const std::string name = UpperUtf8(Fparam);
    if (curLine >= 0 && curLine < fNadjiIste->Count()) {
        const TERec& rec = fNadjiIste->Rec(curLine);
        // The length test comes first because PartValue reads name.front() and name.back(), which
        // an empty name does not have. Names of one character are refused and stay in the line.
        if (rec.Element() || rec.Board())
            return name.size() >= 2 && PartValue(rec, name, Data);
        if (rec.Piece())
            PieceValue(rec, name, Data);
        else if (const TredDodatneProdaje* sale = rec.Sale())
            SaleValue(*sale, name, Data);
        return true;
    }
    // Before the first step there is neither a row nor a finished list, so the name is refused.
    if (curLine < 0)
        return false;
    // The cast gives null when the project's data is of another class or absent, and the
    // placeholder then stays as it is.
    auto* description = fProject ? dynamic_cast<TProjectDescription*>(fProject->ProjectOpisData()) : nullptr;
    return description && ProjectValue(description->Record(), name, Data);
}

} // namespace kastro
