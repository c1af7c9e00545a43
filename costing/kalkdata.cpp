/*
 * Works out the amounts of an offer and paints them into the display grid. A line's amount is
 * rounded to the cent, a group adds its lines, its sub-group of corrections is added on top, and
 * the extra group adds the totals of the cost groups to its own lines, which makes the grand
 * total. Nothing is cached: each amount is computed from the lines when asked for. Painting runs
 * down from the cost data to groups and lines and up from a changed group to its cost data, with
 * the sender argument ending the round trip. Parents own their children through unique_ptr; the
 * pointers back up, to grids and to currencies own nothing.
 */
#include "costing/kalkdata.h"

#include "foundation/codepage.h"
#include "foundation/messagetexts.h"
#include "foundation/numformat.h"
#include "foundation/translator.h"

#include <algorithm>

namespace kastro {

std::string ShortText(std::string_view utf8)
{
    // The cut is made on the one-byte form, so it counts characters and cannot split one: 300
    // times "š" is 600 bytes of UTF-8 but 300 here, and 255 remain.
    std::string bytes = Utf8ToCp1250(utf8);
    if (bytes.size() > 255)
        bytes.resize(255);
    return Cp1250ToUtf8(bytes);
}

std::string KalkAmountText(double value)
{
    return FormatFloatMask("##,##0.00", value);
}

double KalkAmount(double value)
{
    return FixedValue(value, 2);
}

// --- TTrosak ---

void TTrosak::Kopiraj(const TTrosak* source)
{
    if (!source)
        return;
    // Fgrupa is left alone here and in SetData, so a copied line stays a member of the group it
    // was created for.
    SetData(source);
    Fgrid = source->Fgrid;
}

void TTrosak::SetData(const TTrosak* source)
{
    if (!source)
        return;
    FOpis = source->FOpis;
    FJedMj = source->FJedMj;
    FKolicina = source->FKolicina;
    FJedCijena = source->FJedCijena;
    Fnacobr = source->Fnacobr;
    FTipTroska = source->FTipTroska;
}

double TTrosak::Faktor() const
{
    // A line without a group, or in a group without a currency, counts at factor 1.
    const Tvaluta* valuta = Fgrupa ? Fgrupa->Valuta() : nullptr;
    return valuta ? double(valuta->vrijednost) : 1.0;
}

double TTrosak::Suma() const
{
    double amount = 0;
    switch (Fnacobr) {
    case TobJedincni: amount = Faktor() * double(FKolicina) * double(FJedCijena); break;
    case TobFix: amount = Faktor() * double(FJedCijena); break;
    case TobPosto: {
        double base = 0;
        // Corrections build on each other: with a main group of 200, a first one of 10 % gives 20
        // and a second of 5 % gives 5 % of 220, so 11. In a main group the base is the nearest
        // TrKastro line above, or 0 without one. The parent's Suma leaves its sub-group out and
        // the other lookups go strictly upwards, so the recursion ends.
        if (Fgrupa && Fgrupa->GroupParent())
            base = Fgrupa->GroupParent()->Suma() + SumaPrije();
        else if (const TTrosak* kastro = GetPrev(TrKastro))
            base = kastro->Suma();
        amount = base * double(FKolicina) / 100.0;
        break;
    }
    }
    return KalkAmount(amount);
}

double TTrosak::SumaPrije() const
{
    if (!Fgrupa || !Fgrupa->GroupParent())
        return 0;
    double sum = 0;
    for (int i = 0, n = IndexOf(); i < n; ++i)
        sum += Fgrupa->GetTrosak(i)->Suma();
    return sum;
}

const TTrosak* TTrosak::GetPrev(TtipTroska kind) const
{
    // Without a group IndexOf gives -1 and the loop does not start, so Fgrupa is not touched when
    // null.
    for (int i = IndexOf() - 1; i >= 0; --i)
        if (const TTrosak* line = Fgrupa->GetTrosak(i); line->FTipTroska == kind)
            return line;
    return nullptr;
}

int TTrosak::IndexOf() const
{
    return Fgrupa ? Fgrupa->IndexOf(this) : -1;
}

std::string TTrosak::GetAsString(TTipStringa kind) const
{
    switch (kind) {
    case TSSuma: return KalkAmountText(Suma());
    case TsKol: return KalkAmountText(FKolicina);
    case TsCijena: return KalkAmountText(double(FJedCijena) * Faktor());
    }
    return "0.00";
}

namespace {

// The first row from the top (or the bottom) whose object is the given one; -1 for none.
int FindGridRow(const IKalkGrid& grid, const TKalkRowObject* object, bool fromBottom = false)
{
    const int n = grid.RowCount();
    for (int k = 0; k < n; ++k) {
        // From the bottom, k = 0 means row n - 1, so the last match wins.
        const int row = fromBottom ? n - 1 - k : k;
        if (grid.RowObject(row) == object)
            return row;
    }
    return -1;
}

} // namespace

void TTrosak::FillGrid() const
{
    if (!Fgrid)
        return;
    // The row is looked up at each painting, so the line needs no record of its position; a line
    // the grid does not show is skipped.
    const int row = FindGridRow(*Fgrid, this);
    if (row < 0)
        return;
    // Row numbers have at least two digits: 7 becomes "07", 12 stays "12".
    Fgrid->SetCell(0, row, (row < 10 ? "0" : "") + std::to_string(row));
    Fgrid->SetCell(1, row, FOpis);
    Fgrid->SetCell(2, row, FJedMj);
    // A cell stays blank where the value plays no part in the amount: the quantity of a fixed
    // line, the price of a percentage line.
    Fgrid->SetCell(3, row, Fnacobr == TobFix ? std::string() : GetAsString(TsKol));
    Fgrid->SetCell(4, row, Fnacobr == TobPosto ? std::string() : GetAsString(TsCijena));
    Fgrid->SetCell(5, row, GetAsString(TSSuma));
}

void TTrosak::Refresh()
{
    if (!Fgrupa)
        return;
    // Painting starts at the main group, since its total includes the corrections and their
    // percentages depend on its lines.
    Tgrupa* shown = Fgrupa->GroupParent() ? Fgrupa->GroupParent() : Fgrupa;
    shown->FillGrid(nullptr);
}

void TTrosak::SetKolicina(float value)
{
    FKolicina = value;
    Refresh();
}

void TTrosak::SetJedCijena(float value)
{
    FJedCijena = value;
    Refresh();
}

// --- Tgrupa ---

Tgrupa::Tgrupa() = default;

Tgrupa::Tgrupa(TKalkDataClass* parent) : fKalkParent(parent)
{
    if (parent) {
        // Passing this picks the Tgrupa* constructor, which makes no further sub-group, so nesting
        // stops at one level.
        FGrupa = std::make_unique<Tgrupa>(this);
        FGrupa->FTipIzr = TGParent;
    }
}

Tgrupa::Tgrupa(Tgrupa* parent) : fGroupParent(parent) {}

Tgrupa::~Tgrupa() = default;

TTrosak* Tgrupa::GetTrosak(int index) const
{
    return index >= 0 && index < Count() ? fLines[index].get() : nullptr;
}

TTrosak* Tgrupa::Add(std::unique_ptr<TTrosak> line)
{
    // Unlike Insert this does not set the line's group; the line must have been created for this
    // one, or its currency and percentage base come from elsewhere.
    fLines.push_back(std::move(line));
    return fLines.back().get();
}

TTrosak* Tgrupa::Insert(int index, std::unique_ptr<TTrosak> line)
{
    // With 4 lines, -3 becomes 0 and 99 becomes 4, the end.
    index = std::clamp(index, 0, Count());
    line->SetGrupa(this);
    return fLines.insert(fLines.begin() + index, std::move(line))->get();
}

bool Tgrupa::Remove(const TTrosak* line)
{
    const auto found = std::find_if(fLines.begin(), fLines.end(), [line](const auto& own) { return own.get() == line; });
    if (found == fLines.end())
        return false;
    fLines.erase(found);
    return true;
}

TTrosak& Tgrupa::AddNew()
{
    return *Add(std::make_unique<TTrosak>(this));
}

int Tgrupa::IndexOf(const TTrosak* line) const
{
    for (int i = 0; i < Count(); ++i)
        if (fLines[i].get() == line)
            return i;
    return -1;
}

void Tgrupa::Kopiraj(const Tgrupa& source)
{
    // The source must be another group, as its lines are read after this clearing. The group's own
    // currency, grid and file name are kept.
    fLines.clear();
    FGrupa.reset();
    for (const auto& line : source.fLines)
        AddNew().Kopiraj(line.get());
    if (source.FGrupa) {
        FGrupa = std::make_unique<Tgrupa>(this);
        for (const auto& line : source.FGrupa->fLines)
            FGrupa->AddNew().Kopiraj(line.get());
        FGrupa->FTipGrupe = source.FGrupa->FTipGrupe;
        FGrupa->FOpisGrupe = source.FGrupa->FOpisGrupe;
        FGrupa->FTipIzr = source.FGrupa->FTipIzr;
    }
    FTipGrupe = source.FTipGrupe;
    FOpisGrupe = source.FOpisGrupe;
    FTipIzr = source.FTipIzr;
}

double Tgrupa::Suma() const
{
    double sum = 0;
    for (const auto& line : fLines)
        sum += line->Suma();
    // No endless recursion: SumaSvihGrupa leaves out groups of kind TGUkupno, which is the only
    // kind that calls it.
    if (FTipIzr == TGUkupno && fKalkParent)
        sum += fKalkParent->SumaSvihGrupa();
    return sum;
}

double Tgrupa::SumaTro() const
{
    return FGrupa ? FGrupa->Suma() : 0;
}

void Tgrupa::SetValuta(Tvaluta* value)
{
    Fvaluta = value;
    FillGrid(nullptr);
}

void Tgrupa::FillGrid(const TKalkRowObject* sender) const
{
    for (const auto& line : fLines)
        line->FillGrid();
    if (FGrupa)
        FGrupa->FillGrid(this);
    if (Fgrid) {
        // A sub-group's row shows the main group before corrections, the main group's row the sum
        // with them: lines of 200 and corrections of 31 give 200.00 and 231.00.
        if (const int row = FindGridRow(*Fgrid, this); row >= 0) {
            if (fGroupParent) {
                Fgrid->SetCell(4, row, S_Ukupno + ":");
                Fgrid->SetCell(5, row, KalkAmountText(fGroupParent->Suma()));
            } else {
                Fgrid->SetCell(5, row, S_Iznos + ":");
                Fgrid->SetCell(6, row, KalkAmountText(SumaUkupno()));
            }
        }
    }
    // When the cost data itself asked for the painting, going back up would loop for ever.
    if (fKalkParent && sender != fKalkParent)
        fKalkParent->FillGrid(this);
}

// --- TProjectOpisRec ---

const std::array<const char*, TProjectOpisRec::kFieldCount> TProjectOpisRec::Keys = {
    "OPPR", "OPCP", "OPDP", "OPNA", "OPAA", "OPAA1", "OPEA", "OPWA", "OPNN", "OPAN", "OPAN1", "OPAN2", "OPOPR"};

std::string& TProjectOpisRec::Field(int index)
{
    // The order must match Keys, as index 3 is both NazivA and "OPNA". The index is not checked
    // and must be 0 to 12.
    std::string* fields[kFieldCount] = {&PuniNazivP, &CopyrightP, &DatumP,  &NazivA,   &AdresaA,
                                        &Adresa1A,   &emailA,     &WebA,    &NazivN,   &AdresaN,
                                        &Adresa1N,   &Adresa2N,   &OpisP};
    return *fields[index];
}

const std::string& TProjectOpisRec::Field(int index) const
{
    return const_cast<TProjectOpisRec*>(this)->Field(index);
}

// --- TKalkDataClass ---

TKalkDataClass::TKalkDataClass() : FEXGR(std::make_unique<Tgrupa>(this))
{
    FEXGR->SetOpisGrupe(TranslateText("Ostali troškovi"));
    // This kind makes the group's sum take in the cost groups, which Ukupno relies on.
    FEXGR->SetTipIzr(TGUkupno);
    FEXGR->SetTipGrupe(4);
    FEXGR->Grupa()->SetOpisGrupe(S_Ukupno);
    FEXGR->Grupa()->SetTipIzr(TGPrevious);
    FEXGR->Grupa()->SetTipGrupe(5);
}

TKalkDataClass::~TKalkDataClass() = default;

Tgrupa* TKalkDataClass::getGrupa(int index) const
{
    return index >= 0 && index < Count() ? fGroups[index].get() : nullptr;
}

Tgrupa& TKalkDataClass::AddGrupa()
{
    fGroups.push_back(std::make_unique<Tgrupa>(this));
    return *fGroups.back();
}

bool TKalkDataClass::RemoveGrupa(const Tgrupa* group)
{
    const auto found =
        std::find_if(fGroups.begin(), fGroups.end(), [group](const auto& own) { return own.get() == group; });
    if (found == fGroups.end())
        return false;
    fGroups.erase(found);
    return true;
}

void TKalkDataClass::Kopiraj(const TKalkDataClass& source)
{
    // The source must be another object. The extra group is filled in place, so pointers from
    // ExGrupa stay good; currency, grid, pictures and title are not taken over.
    fGroups.clear();
    for (const auto& group : source.fGroups)
        AddGrupa().Kopiraj(*group);
    FEXGR->Kopiraj(*source.FEXGR);
    OpisProjekta = source.OpisProjekta;
}

void TKalkDataClass::SetValuta(Tvaluta* value)
{
    Fvaluta = value;
    for (const auto& group : fGroups)
        group->SetValuta(value);
}

double TKalkDataClass::SumaSvihGrupa() const
{
    double sum = 0;
    for (const auto& group : fGroups)
        if (group->TipIzr() != TGUkupno)
            sum += group->SumaUkupno();
    return sum;
}

void TKalkDataClass::FillGrid(const TKalkRowObject* sender) const
{
    // The sender has painted itself already. The extra group is painted in each case, because its
    // total depends on the others.
    for (const auto& group : fGroups)
        if (group.get() != sender)
            group->FillGrid(this);
    FEXGR->FillGrid(this);
    if (!Fgrid)
        return;
    if (const int row = FindGridRow(*Fgrid, this, true); row >= 0) {
        Fgrid->SetCell(5, row, S_Iznos + ":");
        Fgrid->SetCell(6, row, KalkAmountText(Ukupno()));
    }
}

} // namespace kastro
