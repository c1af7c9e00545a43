/*
 * Implements the hardware catalogue's items: choosing a price row by decor and width, working out
 * prices and names, filtering, and the links between items. An item owns its record and its set
 * entries, while equivalents, variable replacements and set members refer to other items by raw
 * pointer. The list therefore has to clear those pointers before it lets an item go. After
 * loading, the links are still GUID texts until FixEqAfterLoad turns them into pointers. The list
 * also keeps each item's position and a lazily built GUID index, which additions, removals and
 * GUID changes must keep valid.
 */
#include "catalogues/potdataobj.h"

#include "catalogues/dodatnaprodaja.h"
#include "catalogues/potrosnidata.h"
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/texthelpers.h"
#include "foundation/textcase.h"
#include "render/picturereaders.h"
#include "render/texture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace kastro {

namespace fs = std::filesystem;

// Choose compares with "less than", hence the 1: with TrakaMaxSira at 3 the tolerance is 4, so a
// row 3 wider than asked still passes and one 4 wider does not.
int BandWidthTolerance()
{
    return ProgramDefaults.TrakaMaxSira + 1;
}

// ---------------------------------------------------------------- catalogue data

TKatalogObj::TKatalogObj() = default;
TKatalogObj::~TKatalogObj() = default;

void TKatalogObj::Kopiraj(const TKatalogObj& s)
{
    // Goes through the setter so that a picture already read for another file name is dropped.
    SetMainPic(s.fMainPic);
    fPdfFile = s.fPdfFile;
    KatalogPage = s.KatalogPage;
    TipDuznog = s.TipDuznog;
    fNazivGrupe = s.fNazivGrupe;
}

// Setting the same name again keeps the loaded picture. Another name discards it and clears the
// flag, so the next Bmp call reads the new file; pointers handed out by Bmp before that are no
// longer valid.
void TKatalogObj::SetMainPic(std::string value)
{
    if (value == fMainPic)
        return;
    fMainPic = std::move(value);
    fBmp.reset();
    fBmpRead = false;
}

std::string TKatalogObj::FullPath(const std::string& name) const
{
    if (name.empty())
        return {};
    // With the error code overload a path that cannot be examined counts as no file instead of
    // throwing.
    std::error_code ec;
    for (const std::string& folder : {std::string("Katalog/"), "Katalog/" + fNazivGrupe + "/", std::string("Potrosni/"),
                                      "Potrosni/" + fNazivGrupe + "/"}) {
        const std::string path = FindPathNoCase(ProgramFolder, folder + name);
        if (fs::is_regular_file(path, ec))
            return path;
    }
    return {};
}

const TPicture* TKatalogObj::Bmp()
{
    if (!fBmpRead && !fMainPic.empty()) {
        // Marked before the attempt, so a missing or unreadable file is tried once and not on
        // every call; SetMainPic with another name allows a new attempt.
        fBmpRead = true;
        const std::string file = FindPathNoCase(ProgramFolder, "Katalog/" + fMainPic);
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) {
            TTexture read = TTexture::Load(0, file);
            if (read.HasPixels())
                fBmp = std::make_unique<TPicture>(TPicture{read.width, read.height, std::move(read.pixels)});
        }
    }
    return fBmp.get();
}

// ---------------------------------------------------------------- record

TPotDatarecObj::TPotDatarecObj(TTipPotrosnog tip) : Tip(tip), fGUID(NewGuidText())
{
    // A new record starts with one price row, the one Kopiraj fills and UserCijena reads.
    NewItem();
}

TPotDatarecObj::~TPotDatarecObj() = default;

void TPotDatarecObj::Kopiraj(const TPotDatarecObj& s)
{
    TKatalogObj::Kopiraj(s);
    // Just the first row is copied. A source without rows leaves the present rows alone, and a
    // target without rows gets one to copy into.
    if (!s.FCijene.empty()) {
        if (FCijene.empty())
            NewItem();
        FCijene[0]->Kopiraj(*s.FCijene[0]);
    }
    priceArray = s.priceArray;
    FminSpace = s.FminSpace;
    FmaxSpace = s.FmaxSpace;
    FOnAddScript = s.FOnAddScript;
    FOnDeleteScript = s.FOnDeleteScript;
    FTopBottomMacro = s.FTopBottomMacro;
    Fjmj = s.Fjmj;
    FFormula = s.FFormula;
    FCalcSide = s.FCalcSide;
    Fdummy = s.Fdummy;
    FpotrosniTip = s.FpotrosniTip;
    UserSifra1 = s.UserSifra1;
    UserSifra2 = s.UserSifra2;
    UserSifra3 = s.UserSifra3;
    FpodKategorija = s.FpodKategorija;
    fDPKSExtraData.Kopiraj(s.fDPKSExtraData);
    fnaziv = s.fnaziv;
    SetNazivTranslate(s.NazivTranslate());
    oznakaP = s.oznakaP;
    Acessories = s.Acessories;
    IsSetP = s.IsSetP;
    debljina = s.debljina;
    Boja = s.Boja;
    Tip = s.Tip;
    FParameterList.Kopiraj(s.FParameterList);
}

// Gives none outside the range, so callers can ask for row 0 of an empty record and test the
// result.
TCjPotobj* TPotDatarecObj::GetSirdata(int index) const
{
    return index >= 0 && index < Count() ? FCijene[size_t(index)].get() : nullptr;
}

TCjPotobj* TPotDatarecObj::NewItem()
{
    // Rows are held by pointer, so a row handed out earlier stays where it is when the vector
    // grows.
    FCijene.push_back(std::make_unique<TCjPotobj>());
    return FCijene.back().get();
}

// Finds the row by address and frees it, so the caller's pointer must not be used afterwards. A
// null or foreign pointer removes nothing.
void TPotDatarecObj::Delete(TCjPotobj* row)
{
    std::erase_if(FCijene, [row](const auto& r) { return r.get() == row; });
}

// Piece items ignore decor and width: a lookup by name takes row 0 and one by material index takes
// row 1. With a single row the lookup by index therefore gives none.
const TCjPotobj* TPotDatarecObj::PieceRow(bool byIndex) const
{
    return GetSirdata(byIndex ? 1 : 0);
}

// Collects candidate rows first and then picks the narrowest suitable one. The first pass wants a
// match, enough width and the ima flag. If it collects nothing and fallback is set, rows without a
// decor are taken by width alone, whatever their ima flag says.
template <class Match>
const TCjPotobj* TPotDatarecObj::Choose(Match match, float sirina, bool fallback) const
{
    std::vector<const TCjPotobj*> rows;
    for (const auto& r : FCijene)
        if (match(*r) && r->sirina >= sirina && r->ima)
            rows.push_back(r.get());
    // What counts is whether rows were collected, not whether one wins later: a matching row of
    // exactly the asked width keeps the fallback from running, although its excess of 0 cannot
    // win.
    if (rows.empty() && fallback)
        for (const auto& r : FCijene)
            if (r->sirina >= sirina && r->Dekor.empty())
                rows.push_back(r.get());
    // Only rows strictly wider win, the least excess below the tolerance first.
    const TCjPotobj* chosen = nullptr;
    // The limit shrinks with each better row. With a tolerance of 4 and 18 asked for, rows of 18,
    // 21, 19 and 22 have excesses 0, 3, 1 and 4: 21 is taken, 19 replaces it, the others fail. Of
    // equal excesses the first row stays.
    double least = BandWidthTolerance();
    for (const TCjPotobj* r : rows) {
        const double excess = r->sirina - sirina;
        if (excess > 0 && excess < least) {
            least = excess;
            chosen = r;
        }
    }
    return chosen;
}

const TCjPotobj* TPotDatarecObj::GetCjPot(const std::string& adekor, float sirina) const
{
    if (Tip == Komadni)
        return PieceRow(false);
    return Choose([&](const TCjPotobj& r) { return r.Dekor == adekor; }, sirina, true);
}

const TCjPotobj* TPotDatarecObj::GetCjPot(int materialIndex, float sirina) const
{
    if (Tip == Komadni)
        return PieceRow(true);
    return Choose([&](const TCjPotobj& r) { return r.Matind == materialIndex; }, sirina, true);
}

// The row pointer turns into the answer: found or not. Passing false for the fallback is the
// difference from GetCjPot, so a decor-less row does not count as a hit for another decor.
bool TPotDatarecObj::ExistSifra(const std::string& adekor, float sirina) const
{
    if (Tip == Komadni)
        return PieceRow(false);
    return Choose([&](const TCjPotobj& r) { return r.Dekor == adekor; }, sirina, false);
}

bool TPotDatarecObj::ExistSifra(int materialIndex, float sirina) const
{
    if (Tip == Komadni)
        return PieceRow(true);
    return Choose([&](const TCjPotobj& r) { return r.Matind == materialIndex; }, sirina, false);
}

std::string TPotDatarecObj::Getsifra(const std::string& adekor, float sirina) const
{
    const TCjPotobj* row = GetCjPot(adekor, sirina);
    return row ? row->Sifra : "?????";
}

std::string TPotDatarecObj::Getsifra(int materialIndex, float sirina) const
{
    const TCjPotobj* row = GetCjPot(materialIndex, sirina);
    return row ? row->Sifra : "????";
}

namespace {
// A kind without margin defaults leaves the price as it is.
double WithMargin(double price, TpriceDefType kind, const TpriceArray& margins)
{
    const TPriceMarginDefault* defaults = PriceMarginDefaults(kind);
    return defaults ? defaults->CalculatePrice(price, margins) : price;
}
} // namespace

double TPotDatarecObj::GetCijena(const std::string& adekor, float sirina) const
{
    const TCjPotobj* row = GetCjPot(adekor, sirina);
    // With no row chosen, 0 goes through the same margin calculation.
    return WithMargin(row ? row->cijena : 0, pdtRubneTrake, priceArray);
}

double TPotDatarecObj::GetCijena(int materialIndex, float sirina) const
{
    const TCjPotobj* row = GetCjPot(materialIndex, sirina);
    return WithMargin(row ? row->cijena : 0, pdtRubneTrake, priceArray);
}

// Finds the position by comparing addresses with the chosen row. The result 0 can mean the first
// row or no choice at all, so callers that must tell them apart need GetCjPot.
int TPotDatarecObj::GetIndexSifre(int materialIndex, float sirina) const
{
    const TCjPotobj* row = GetCjPot(materialIndex, sirina);
    for (size_t i = 0; row && i < FCijene.size(); ++i)
        if (FCijene[i].get() == row)
            return int(i);
    return 0;
}

double TPotDatarecObj::GetSirinaTrake(int materialIndex, float sirina) const
{
    // Because GetIndexSifre gives 0 when nothing is chosen, the width of the first row comes back
    // in that case; 0 is returned for a record without rows.
    const TCjPotobj* row = GetSirdata(GetIndexSifre(materialIndex, sirina));
    return row ? row->sirina : 0;
}

double TPotDatarecObj::PotParam(int index) const
{
    return index >= 0 && size_t(index) < FParameterList.Count() ? FParameterList.getParametar(size_t(index))->Value()
                                                                : 0;
}

double TPotDatarecObj::PotParam(const std::string& name) const
{
    // An empty name skips the lookup and counts as unknown.
    const TParametar* p = name.empty() ? nullptr : FParameterList.ParametarByName(name);
    return p ? p->Value() : 0;
}

long double TPotDatarecObj::ConvertKolicinaUkomad(long double kolicina) const
{
    // The length must be positive, which also keeps the division from meeting zero. A quantity of
    // 2500 with a length of 1000 gives 2.5 and is rounded up to 3 pieces; if one of the conditions
    // fails, the quantity passes through unchanged.
    if (FCalcSide != pcsNone && fRacunajUKomadimaZadaneDuzine && fZadanaDuzinaZaRound > 0)
        return std::ceil(kolicina / fZadanaDuzinaZaRound);
    return kolicina;
}

std::string TPotDatarecObj::NazivTranslate() const
{
    return fNazivTranslated.Get();
}

void TPotDatarecObj::SetNazivTranslate(std::string value)
{
    fNazivTranslated.Set(std::move(value));
}

std::string TPotDatarecObj::GetNaziv() const
{
    // Read once into a local copy, so the test and the returned text agree even if the other
    // thread sets a new translation in between.
    std::string translated = fNazivTranslated.Get();
    return translated.empty() ? fnaziv : translated;
}

// ---------------------------------------------------------------- sets

TpColItem* TPotCollection::Add()
{
    fItems.push_back(std::make_unique<TpColItem>());
    return fItems.back().get();
}

TpColItem* TPotCollection::GetPot(int index) const
{
    return index >= 0 && index < Count() ? fItems[size_t(index)].get() : nullptr;
}

// An index outside the collection is ignored. Assign takes over the item and the quantity but
// leaves the entry's Fuid as it was.
void TPotCollection::SetPot(int index, const TpColItem& value)
{
    if (TpColItem* item = GetPot(index))
        item->Assign(value);
}

void TPotCollection::Delete(int index)
{
    if (index >= 0 && index < Count())
        fItems.erase(fItems.begin() + index);
}

// Compares addresses, so entries are found once FixEqAfterLoad has resolved them.
TpColItem* TPotCollection::Exists(const TPotDataObj* item) const
{
    for (const auto& member : fItems)
        if (member->FPot == item)
            return member.get();
    return nullptr;
}

// ---------------------------------------------------------------- variable equivalents

void TVarEKvivalenti::SetVarijabla(const std::string& value)
{
    // Appends a counter to the wanted name until the list has no such variable, letter case
    // ignored: if "Sirina" is taken, "Sirina0" is tried, then "Sirina1". Without a parent the name
    // is used as given.
    std::string unique = value;
    for (int n = 0; Fparent && Fparent->GetVarEq(unique); ++n)
        unique = value + std::to_string(n);
    // Kept because the replacement items' tables are still found under the old name further down.
    const std::string old = FVar;
    // The name is stored twice, as the key in the parent and in FVar. Both must change together,
    // since VarInuse reads the key and GetVarEq reads FVar.
    if (Fparent)
        for (auto& [name, list] : Fparent->fLists)
            if (list.get() == this)
                name = unique;
    // SetLocalVar is used here so the other items take exactly the same name, without a suffix of
    // their own and without passing the rename on to their replacements.
    for (const auto& [text, item] : fEntries)
        if (item)
            if (TVarEKvivalenti* own = item->TVEQL.GetVarEq(old))
                own->SetLocalVar(unique);
    FVar = unique;
}

void TVarEKvivalenti::SetLocalVar(const std::string& value)
{
    if (value == FVar)
        return;
    // Keeps the parent's key equal to FVar. A table not yet in the parent's list, as in NewEQL,
    // finds no key to change.
    if (Fparent)
        for (auto& [name, list] : Fparent->fLists)
            if (list.get() == this)
                name = value;
    FVar = value;
}

void TVarEKvivalenti::AddEq(TPotDataObj* item)
{
    if (!item)
        return;
    for (const auto& entry : fEntries)
        if (entry.second == item)
            return;
    AddEntry("0", item);
}

void TVarEKvivalenti::RemoveEq(const TPotDataObj* item)
{
    std::erase_if(fEntries, [item](const TEntry& e) { return e.second == item; });
}

TPotDataObj* TVarEKvivalenti::GetEkvivalent(int index) const
{
    return index >= 0 && index < Count() ? fEntries[size_t(index)].second : nullptr;
}

// The first entry with the value wins, and the comparison is case-sensitive, unlike the lookup of
// the variable's name.
TPotDataObj* TVarEKvivalenti::GetZamjenski(const std::string& value) const
{
    for (const auto& [text, item] : fEntries)
        if (text == value)
            return item;
    return nullptr;
}

TVarEKvivalenti* TVarEqLista::NewEQL(const std::string& name)
{
    // The name is not checked for duplicates here; with two tables of one name GetVarEq finds the
    // earlier one. The returned pointer survives further additions, because the list holds its
    // tables by pointer.
    auto list = std::make_unique<TVarEKvivalenti>(this);
    const std::string varName = name.empty() ? std::string("Var") : name;
    list->SetLocalVar(varName);
    fLists.emplace_back(varName, std::move(list));
    return fLists.back().second.get();
}

TVarEKvivalenti* TVarEqLista::GetVarEKvivalenti(int index) const
{
    return index >= 0 && index < Count() ? fLists[size_t(index)].second.get() : nullptr;
}

TVarEKvivalenti* TVarEqLista::GetVarEq(const std::string& name) const
{
    const std::string wanted = UpperUtf8(name);
    for (const auto& [text, list] : fLists)
        if (UpperUtf8(list->Varijabla()) == wanted)
            return list.get();
    return nullptr;
}

TPotDataObj* TVarEqLista::GetZamjenski(const std::string& name, const std::string& value) const
{
    const TVarEKvivalenti* list = GetVarEq(name);
    return list ? list->GetZamjenski(value) : nullptr;
}

void TVarEqLista::DeleteFromAll(const TPotDataObj* item)
{
    // Runs from the end because Delete shifts the later tables down. A table that was already
    // empty goes as well.
    for (int i = Count() - 1; i >= 0; --i) {
        TVarEKvivalenti& list = *fLists[size_t(i)].second;
        list.RemoveEq(item);
        if (list.Count() == 0)
            Delete(i);
    }
}

// Compares the stored keys exactly, so names that differ in letter case count as different here,
// though GetVarEq would treat them as one. With a null caller each table is considered.
bool TVarEqLista::VarInuse(const std::string& name, const TVarEKvivalenti* caller) const
{
    for (const auto& [text, list] : fLists)
        if (list.get() != caller && text == name)
            return true;
    return false;
}

// ---------------------------------------------------------------- item

TPotDataObj::TPotDataObj(TTipPotrosnog tip) : data(std::make_unique<TPotDatarecObj>(tip)) {}

TPotDataObj::~TPotDataObj() = default;

void TPotDataObj::Kopiraj(const TPotDataObj& source)
{
    data->Kopiraj(*source.data);
    SetNazivGrupe(source.NazivGrupe());
    // The old members are dropped before the source's are read, so the source must be another
    // item. The new entries point to the same member items; equivalents and variable replacements
    // stay as they were.
    FSetList.Clear();
    for (int i = 0; i < source.FSetList.Count(); ++i)
        FSetList.Add()->Assign(*source.FSetList.GetPot(i));
}

int TPotDataObj::Index() const
{
    // The parent decides, because an item taken out of its list keeps its old fListIndex.
    return fParentList ? fListIndex : -1;
}

// The list's GUID index would still hold the old text, so it is marked stale and rebuilt at the
// next GetByGUID.
void TPotDataObj::SetGUID(std::string value)
{
    data->fGUID = std::move(value);
    if (fParentList)
        fParentList->GuidChanged();
}

TPotDataObj* TPotDataObj::GetEQItem(int index) const
{
    return index >= 0 && index < EQCount() ? EQList[size_t(index)].second : nullptr;
}

// The link goes one way: the other item does not get this one as its equivalent. The stored name
// is the one valid at this moment and does not follow a later rename.
void TPotDataObj::AddToEQ(TPotDataObj* item)
{
    if (!item || item == this)
        return;
    for (const auto& entry : EQList)
        if (entry.second == item)
            return;
    EQList.emplace_back(item->GetNaziv(), item);
}

void TPotDataObj::RemoveFromEQ(const TPotDataObj* item)
{
    std::erase_if(EQList, [item](const auto& e) { return e.second == item; });
}

void TPotDataObj::RemoveFromEQ(int index)
{
    if (index >= 0 && index < EQCount())
        EQList.erase(EQList.begin() + index);
}

// Reaches the other items through the parent list, so it must run while the item still belongs to
// it. The item's own tables of variable replacements are kept, apart from entries that point to
// itself.
void TPotDataObj::KillSelfEq()
{
    EQList.clear();
    if (fParentList)
        fParentList->RemoveFromEqList(this);
}

// A bound of 0 means no limit on that side, and the bounds themselves are accepted: with 300 and
// 600 on an axis, 300 and 600 fit while 601 does not.
bool TPotDataObj::IsAccepableEq(const TSpace& space) const
{
    for (size_t axis = 0; axis < 3; ++axis) {
        const float low = data->FminSpace[axis], high = data->FmaxSpace[axis];
        if ((low != 0 && space[axis] < low) || (high != 0 && space[axis] > high))
            return false;
    }
    return true;
}

TPotDataObj* TPotDataObj::FindAccepableEq(const TSpace& space)
{
    if (IsAccepableEq(space))
        return this;
    // Looks one level deep, in list order; the equivalents of an equivalent are not searched.
    for (const auto& [name, item] : EQList)
        if (item && item->IsAccepableEq(space))
            return item;
    return nullptr;
}

// Each overridden value falls back by itself, so a user row with just a code still shows the
// catalogue's name and unit.
std::string TPotDataObj::UserNaziv() const
{
    const TredDodatneProdaje* row = UserDataRed();
    return row && !row->Opis.empty() ? row->Opis : GetNaziv();
}

std::string TPotDataObj::UserSifra() const
{
    const TredDodatneProdaje* row = UserDataRed();
    return row && !row->Sifra.empty() ? row->Sifra : data->oznakaP;
}

std::string TPotDataObj::UserJmj() const
{
    const TredDodatneProdaje* row = UserDataRed();
    return row && !row->jmj.empty() ? row->jmj : data->Fjmj;
}

double TPotDataObj::UserCijena() const
{
    const TredDodatneProdaje* row = UserDataRed();
    // A price of 0 in the user's row counts as not set. A set price is returned as it stands; the
    // margins apply to the catalogue's price from the first row.
    if (row && row->cijena != 0)
        return row->cijena;
    const TCjPotobj* first = data->GetSirdata(0);
    return WithMargin(first ? first->cijena : 0, pdtOkov, data->priceArray);
}

namespace {
// Gives none when there is no program-wide catalogue, which the name lookups below turn into empty
// texts.
const TDPKS* Classification()
{
    const TPotrosniData* catalogue = PotrosniDataIfAny();
    return catalogue ? &catalogue->DPKS() : nullptr;
}
} // namespace

std::string TPotDataObj::DobavljacAsString() const
{
    const TDPKS* d = Classification();
    return d ? d->Dobavljaci().GetNameFromId(Dobavljac()) : std::string();
}

std::string TPotDataObj::ProizvodjacAsString() const
{
    const TDPKS* d = Classification();
    return d ? d->Proizvodjaci().GetNameFromId(Proizvodjac()) : std::string();
}

std::string TPotDataObj::CategoryAsString() const
{
    const TDPKS* d = Classification();
    return d ? d->Categoryes().GetNameFromId(Category()) : std::string();
}

std::string TPotDataObj::SubcategoryAsString() const
{
    const TDPKS* d = Classification();
    // Subcategory numbers are looked up within their category, so an unknown category leaves the
    // name empty too.
    const TPotCategory* category = d ? d->Categoryes().CategoryOfId(Category()) : nullptr;
    return category ? category->SubCategoryList().GetNameFromId(Subcategory()) : std::string();
}

// ---------------------------------------------------------------- filter

namespace {

// A word matches when it occurs in the upper-cased name or one of the three codes.
bool Matches(const TPotDataObj& item, const std::string& word)
{
    // A blank word becomes an empty text, which is found in everything; PassesText therefore skips
    // blank words before calling.
    const std::string wanted = UpperAscii(TrimBlanks(word));
    for (const std::string& text : {item.GetNaziv(), item.data->oznakaP, item.DPKSExtra().SifraProizvodjaca,
                                    item.DPKSExtra().SifraDobavljaca})
        if (UpperAscii(text).find(wanted) != std::string::npos)
            return true;
    return false;
}

// If either word list has entries, the lists decide and Text is ignored. An item must match every
// non-blank include word and no non-blank exclude word: including "hinge" and "110" wants both,
// though they may occur in different texts. Without lists, Text is searched as one phrase, and a
// blank one lets the item pass.
bool PassesText(const TPotDataObj& item, const TFilterInfo& info)
{
    const bool hasLists = (info.IncludeTextList && !info.IncludeTextList->empty()) ||
                          (info.ExcludeTextList && !info.ExcludeTextList->empty());
    if (!hasLists)
        return TrimBlanks(info.Text).empty() || Matches(item, info.Text);
    if (info.IncludeTextList)
        for (const std::string& word : *info.IncludeTextList)
            if (!TrimBlanks(word).empty() && !Matches(item, word))
                return false;
    if (info.ExcludeTextList)
        for (const std::string& word : *info.ExcludeTextList)
            if (!TrimBlanks(word).empty() && Matches(item, word))
                return false;
    return true;
}

// An item that is both a set and an accessory passes if either of the two flags is on; UseRest
// covers items that are neither.
bool PassesKind(const TPotDatarecObj& r, const TFilterInfo& info)
{
    return (r.IsSetP && info.UseSet) || (r.Acessories && info.UseAccessories) ||
           (info.UseRest && !r.Acessories && !r.IsSetP);
}

// A wanted number of -1 stands for no restriction; the four tests must hold together.
bool PassesGroups(const TPotDataObj& item, const TFilterInfo& info)
{
    auto fits = [](std::int32_t wanted, std::int32_t own) { return wanted == -1 || wanted == own; };
    return fits(info.Dobavljac, item.Dobavljac()) && fits(info.Proizvodjac, item.Proizvodjac()) &&
           fits(info.Kategorija, item.Category()) && fits(info.PodKategorija, item.Subcategory());
}

// An item without an upper space limit on an axis fits any limit there.
bool PassesSize(const TPotDatarecObj& r, const TFilterInfo& info)
{
    for (size_t axis = 0; axis < 3; ++axis) {
        const float limit = info.MaxDim[axis];
        if (limit == -1 || r.FmaxSpace[axis] == 0)
            continue;
        // The item's whole range must lie within the limit: at 500, a range of 300 to 450 passes
        // and one of 300 to 600 is refused. A limit of -1 skips the axis.
        if (r.FminSpace[axis] > limit || r.FmaxSpace[axis] > limit)
            return false;
    }
    return true;
}

} // namespace

bool TPotDataObj::test(TFilterInfo& info)
{
    return PassesText(*this, info) && PassesKind(*data, info) && PassesGroups(*this, info) && PassesSize(*data, info);
}

void TPotDataObj::ProvideData(TProviderData& d)
{
    d.Naziv = UserNaziv();
    // Cleared so that a record reused for several items does not show the previous item's text.
    d.Col1.clear();
    d.col2 = UserSifra() + "\n " + DPKSExtra().SifraProizvodjaca + "\n " + DPKSExtra().SifraDobavljaca;
    d.col3.clear();
    d.Dob = Dobavljac();
    d.Proiz = Proizvodjac();
    d.Cat = Category();
    d.SubCat = Subcategory();
    // The first call may read the picture file. The record keeps ownership of the picture, and Bmp
    // gives none when it cannot be read.
    d.Image = data->Bmp();
}

// The parameter number is not used: the same identifying texts are filled in for each value of it.
void TPotDataObj::ProvideParamData(int, TProviderData& d)
{
    d.Naziv = GetNaziv();
    d.Col1 = GUID();
    d.col2 = data->oznakaP;
    d.col3 = DPKSExtra().SifraProizvodjaca;
    d.col4 = DPKSExtra().SifraDobavljaca;
}

// ---------------------------------------------------------------- list

TpotrosniDataList::~TpotrosniDataList()
{
    // Items may outlive the list through handles held by boards, so their parent pointers have to
    // be cleared.
    ClearAll();
}

// Takes the position from the count before the item is appended. The handle must not be empty, and
// the item should not be in another list, since its parent and position are overwritten.
TPotDataObj* TpotrosniDataList::Add(TPotDataHandle item)
{
    item->fParentList = this;
    item->fListIndex = GetCount();
    DataList.push_back(std::move(item));
    // A GUID already listed keeps its first item.
    if (fGuidIndexValid)
        fGuidIndex.try_emplace(DataList.back()->GUID(), GetCount() - 1);
    return DataList.back().get();
}

TPotDataObj* TpotrosniDataList::Getdata(int index) const
{
    return index >= 0 && index < GetCount() ? DataList[size_t(index)].get() : nullptr;
}

// Answers from the stored position without a search, so it relies on Renumber after removals. An
// item of another list, or none, gives -1.
int TpotrosniDataList::GetIndex(const TPotDataObj* item) const
{
    return item && item->fParentList == this ? item->fListIndex : -1;
}

void TpotrosniDataList::ClearAll()
{
    // Done before the handles are released, while the items are sure to exist.
    for (const auto& item : DataList)
        item->fParentList = nullptr;
    DataList.clear();
    fGuidIndexValid = false;
}

TPotDataObj* TpotrosniDataList::GetByGUID(const std::string& guid, int& index) const
{
    // The index is built at the first lookup after a change, so a run of changes costs one
    // rebuild. It is mutable, which means that even this const method may write to the list.
    if (!fGuidIndexValid) {
        fGuidIndex.clear();
        for (int i = 0; i < GetCount(); ++i)
            fGuidIndex.emplace(DataList[size_t(i)]->GUID(), i); // the first of equal GUIDs stays
        fGuidIndexValid = true;
    }
    const auto found = fGuidIndex.find(guid);
    // An unknown GUID sets index to -1, which Getdata turns into none.
    index = found == fGuidIndex.end() ? -1 : found->second;
    return Getdata(index);
}

// Searches from the start and compares exactly with the displayed name, so an item that has a
// translation is not found by its stored name.
TPotDataObj* TpotrosniDataList::GetByNaziv(const std::string& naziv, int& index) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (DataList[size_t(i)]->GetNaziv() == naziv) {
            index = i;
            return DataList[size_t(i)].get();
        }
    index = -1;
    return nullptr;
}

void TpotrosniDataList::Renumber(int from)
{
    for (int i = from; i < GetCount(); ++i)
        DataList[size_t(i)]->fListIndex = i;
}

// An item that is not in this list is left alone, and so is the caller's pointer.
void TpotrosniDataList::Obrisi(TPotDataObj*& item)
{
    const int index = GetIndex(item);
    if (index < 0)
        return;
    // The other items hold raw pointers, so sets and equivalents are cleaned first, while the
    // parent link that KillSelfEq needs is intact. Erasing the handle may free the item, so
    // nothing may use it after that.
    RemoveFromSet(item);
    item->KillSelfEq();
    item->fParentList = nullptr;
    DataList.erase(DataList.begin() + index);
    // Items behind the gap moved down by one: after removing position 2, the item that was at 3
    // gets index 2.
    Renumber(index);
    fGuidIndexValid = false;
    item = nullptr;
}

// Covers both kinds of link, the equivalents by space and the replacements by variable value, in
// each item of the list.
void TpotrosniDataList::RemoveFromEqList(const TPotDataObj* item)
{
    for (const auto& other : DataList) {
        other->RemoveFromEQ(item);
        other->TVEQL.DeleteFromAll(item);
    }
}

void TpotrosniDataList::RemoveFromSet(const TPotDataObj* item)
{
    for (const auto& other : DataList)
        for (int i = 0; i < other->FSetList.Count(); ++i)
            if (other->FSetList.GetPot(i)->FPot == item) {
                // The loop ends after the first hit, so one entry per set is removed; this relies
                // on an item being entered once in a set.
                other->FSetList.Delete(i);
                break;
            }
}

// Must run when the items are loaded with their final GUIDs, since a link whose GUID is not found
// is dropped. It is meant for one pass: the GUID texts of equivalents are overwritten with names,
// and a second run would look those names up as GUIDs. The loops over entries run backwards
// because entries are deleted on the way.
void TpotrosniDataList::FixEqAfterLoad()
{
    int unused = 0;
    for (const auto& item : DataList) {
        for (int i = item->EQCount() - 1; i >= 0; --i) {
            auto& entry = item->EQList[size_t(i)];
            if (TPotDataObj* found = GetByGUID(entry.first, unused))
                entry = {found->GetNaziv(), found};
            else
                item->RemoveFromEQ(i);
        }
        for (int i = item->FSetList.Count() - 1; i >= 0; --i) {
            TpColItem* member = item->FSetList.GetPot(i);
            // Fuid keeps its text here, so a set member, unlike an equivalent, still carries the
            // GUID afterwards.
            if (TPotDataObj* found = GetByGUID(member->Fuid, unused))
                member->FPot = found;
            else
                item->FSetList.Delete(i);
        }
        for (int l = 0; l < item->TVEQL.Count(); ++l) {
            TVarEKvivalenti& list = *item->TVEQL.GetVarEKvivalenti(l);
            for (int i = list.Count() - 1; i >= 0; --i) {
                auto& [text, replacement] = list.Entry(i);
                // The text holds the GUID, then '=' and the variable's value: "G1=600" links item
                // G1 and leaves "600" for GetZamjenski to find. The split is at the first '=', so
                // later ones belong to the value; without one the whole text is the GUID and the
                // value becomes empty.
                const std::size_t eq = text.find('=');
                TPotDataObj* found = GetByGUID(text.substr(0, eq), unused);
                if (!found) {
                    list.Delete(i);
                    // Needed because text and replacement refer to the entry just deleted.
                    continue;
                }
                replacement = found;
                text = eq == std::string::npos ? std::string() : text.substr(eq + 1);
            }
        }
    }
}

} // namespace kastro
