/*
 * Holds piece items and edge bands in two lists, beside the groups, classification and user
 * overrides, and gives access to one program-wide instance. Lookups taking an integer kind check
 * it before choosing a list, while methods taking an item go by the kind stored in it.
 * Construction from a folder loads the items first, because the later steps work on what was
 * loaded. Edge-band prices go out as text lines and come back matched by row code.
 */
#include "catalogues/potrosnidata.h"

#include "catalogues/potrosnitranslator.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/stringlist.h"
#include "foundation/texthelpers.h"
#include "foundation/folderlisting.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace kastro {

namespace fs = std::filesystem;

namespace {
std::unique_ptr<TPotrosniData>& ProgramCatalogue()
{
    // A function-local static is constructed on the first call, so the accessors do not depend on
    // the initialisation order of other globals.
    static std::unique_ptr<TPotrosniData> catalogue;
    return catalogue;
}
} // namespace

TPotrosniData& PotrosniData()
{
    auto& catalogue = ProgramCatalogue();
    if (!catalogue)
        catalogue = std::make_unique<TPotrosniData>();
    return *catalogue;
}

TPotrosniData* PotrosniDataIfAny()
{
    return ProgramCatalogue().get();
}

void SetPotrosniData(std::unique_ptr<TPotrosniData> catalogue)
{
    // The assignment destroys the previous catalogue, so references obtained earlier from
    // PotrosniData must not be used afterwards.
    ProgramCatalogue() = std::move(catalogue);
}

TPotrosniData::TPotrosniData()
    : fDPKS(std::make_unique<TDPKS>()), fUserEditRedItemList(std::make_unique<TUserEditRedItemList>(this)),
      FListaGrupaPotrosnog(std::make_unique<TListaGrupaPotrosnog>(this))
{
}

TPotrosniData::TPotrosniData(const std::string& programFolder) : TPotrosniData()
{
    fProgramFolder = programFolder;
    fFolder = FindPathNoCase(programFolder, "Potrosni") + "/";
    FName = FindPathNoCase(programFolder, "Q9.pot");
    // Items must exist before the steps below: LinkRows finds them by GUID, and DoTranslate
    // collects handles only to the piece items present when it runs.
    LoadPotrosni();
    KomadniLista.FixEqAfterLoad();
    // Saved overrides count from the start.
    fUserEditRedItemList->DoLoad();
    DoTranslate();
}

TPotrosniData::~TPotrosniData()
{
    // Members are destroyed in reverse order of declaration, which would take the item lists
    // before the groups. Resetting here lets the groups go while the items are still there.
    FListaGrupaPotrosnog.reset();
}

void TPotrosniData::LoadPotrosni()
{
    std::error_code ec;
    // With no folder, only the conversion runs. A folder without kmx files also gets the
    // conversion, but then goes on to load the groups and classification. The error code overload
    // keeps a failed check from throwing.
    if (!fs::is_directory(fFolder, ec)) {
        ConvertOldCatalogue();
        return;
    }
    const std::vector<std::string> files = GetFilesOfFolder(fFolder, "kmx");
    if (files.empty())
        ConvertOldCatalogue();
    else
        for (const std::string& file : files)
            ReadGroupFile(file);
    FListaGrupaPotrosnog->LoadGrupe();
    const std::string classification = FilePath("TDPKS.dkps");
    if (fs::is_regular_file(classification, ec))
        fDPKS->LoadFromFile(classification);
}

std::string TPotrosniData::FilePath(const std::string& name) const
{
    return FindPathNoCase(fFolder, name);
}

int TPotrosniData::GetCount(int tip) const
{
    // Lista takes every kind except Duzni as Komadni, so without this check an unknown kind would
    // return the number of piece items.
    return tip == Duzni || tip == Komadni ? Lista(TTipPotrosnog(tip)).GetCount() : 0;
}

TPotDataObj* TPotrosniData::GetData(int tip, int index) const
{
    return tip == Duzni || tip == Komadni ? Lista(TTipPotrosnog(tip)).Getdata(index) : nullptr;
}

TPotDataObj* TPotrosniData::GetDataByGUID(const std::string& guid, int tip, int& index) const
{
    // Set before the kind is checked, so an unknown kind also leaves -1 in index.
    index = -1;
    return tip == Duzni || tip == Komadni ? Lista(TTipPotrosnog(tip)).GetByGUID(guid, index) : nullptr;
}

TPotDataObj* TPotrosniData::GetDataByGUID(const std::string& guid, int tip) const
{
    int index = -1;
    return GetDataByGUID(guid, tip, index);
}

TPotDataObj* TPotrosniData::GetDataByNaziv(const std::string& naziv, int tip, int& index) const
{
    index = -1;
    return tip == Duzni || tip == Komadni ? Lista(TTipPotrosnog(tip)).GetByNaziv(naziv, index) : nullptr;
}

TPotDataObj* TPotrosniData::GetDataByNaziv(const std::string& naziv, int tip) const
{
    int index = -1;
    return GetDataByNaziv(naziv, tip, index);
}

TPotDataObj* TPotrosniData::GetDataBySifra(const std::string& sifra, int tip) const
{
    if (tip != Duzni && tip != Komadni)
        return nullptr;
    // Codes are compared exactly, including letter case, and the first match in list order wins.
    const TpotrosniDataList& list = Lista(TTipPotrosnog(tip));
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.Getdata(i)->data->oznakaP == sifra)
            return list.Getdata(i);
    return nullptr;
}

int TPotrosniData::Getindex(const TPotDataObj* item) const
{
    if (!item)
        return 0;
    const int index = Lista(item->data->Tip).GetIndex(item);
    // 0 is also the position of the first item, so the result alone does not show that the item is
    // in the list.
    return index < 0 ? 0 : index;
}

void TPotrosniData::GetVrstaList(std::vector<std::string>& list) const
{
    std::set<std::string> names;
    for (int i = 0; i < KomadniLista.GetCount(); ++i)
        names.insert(KomadniLista.Getdata(i)->NazivGrupe());
    list.assign(names.begin(), names.end());
}

bool TPotrosniData::CheckOznaka(const std::string& oznaka, const TPotDataObj* item) const
{
    // The item itself is passed over, so keeping its own code is no clash; a null item excludes
    // nothing.
    for (const TpotrosniDataList* list : {&KomadniLista, &DuzniLista})
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->Getdata(i) != item && list->Getdata(i)->data->oznakaP == oznaka)
                return true;
    return false;
}

TPotDataObj* TPotrosniData::Add(TPotDataHandle item)
{
    return Lista(item->data->Tip).Add(std::move(item));
}

TPotDataHandle TPotrosniData::NoviPotrosni(TTipPotrosnog tip)
{
    return std::make_shared<TPotDataObj>(tip);
}

TPotDataHandle TPotrosniData::NoviFromData(const TPotOldRecord& record)
{
    TPotDataHandle item = NoviPotrosni(record.Tip);
    TPotDatarecObj& r = *item->data;
    r.fnaziv = record.Naziv;
    r.oznakaP = record.Oznaka;
    r.debljina = record.Debljina;
    r.SetMainPic(record.MainPic);
    r.SetPdfFile(record.PdfFile);
    r.KatalogPage = record.KatalogPage;
    r.TipDuznog = record.TipDuznog;
    if (!record.GUID.empty())
        item->SetGUID(record.GUID);
    // Starting rows are cleared only when the first usable price turns up, so a record without one
    // keeps them. Prices (0, 0), (22, 1.5), (45, 2) skip the first pair, clear once at 22 and
    // leave two rows. A pair is skipped only if both numbers are zero or less.
    bool priced = false;
    for (const auto& [width, price] : record.Cijene) {
        if (width <= 0 && price <= 0)
            continue;
        if (!priced)
            r.Clear();
        priced = true;
        TCjPotobj& row = *r.NewItem();
        row.sirina = width;
        row.cijena = price;
        row.ima = true;
    }
    // The old record has no group field, so its kind alone picks one of two fixed groups.
    item->SetNazivGrupe(record.Tip == Komadni ? "Potrosni" : "Trake");
    return item;
}

TPotDataObj* TPotrosniData::MakeNewFromName(TTipPotrosnog tip, const std::string& guid, int tipDuznog,
                                            const std::string& naziv)
{
    TPotDataHandle item = NoviPotrosni(tip);
    item->data->fnaziv = naziv;
    item->data->TipDuznog = tipDuznog;
    item->SetGUID(guid);
    return Add(std::move(item));
}

void TPotrosniData::Obrisi(TPotDataObj*& item)
{
    if (!item)
        return;
    // Groups come first, while item still points to the object they have to drop; its kind is then
    // needed to choose the list.
    FListaGrupaPotrosnog->ObrisiPotrosni(item);
    Lista(item->data->Tip).Obrisi(item);
}

void TPotrosniData::ClearAll()
{
    DuzniLista.ClearAll();
    KomadniLista.ClearAll();
}

void TPotrosniData::ExportCjene(int tip, StringList& list) const
{
    if (tip != Duzni)
        return;
    list.Add("#Šifra;NovaŠifra;Cijena;Naziv;Debljina;Širina;Opis;Ima;");
    for (int i = 0; i < DuzniLista.GetCount(); ++i) {
        const TPotDataObj& item = *DuzniLista.Getdata(i);
        for (int k = 0; k < item.data->Count(); ++k) {
            const TCjPotobj& row = *item.data->GetSirdata(k);
            if (row.Sifra.empty())
                continue;
            // The code is written twice: the first column finds the row again in UpdateCjene, and
            // the second can be edited to give it a new code.
            list.Add(row.Sifra + ";" + row.Sifra + ";" + FloatToText(row.cijena, 5) + ";" + item.GetNaziv() + ";" +
                     FloatToText(item.data->debljina, 5) + ";" + FloatToText(row.sirina, 5) + ";" + row.dobavljac +
                     ";" + (row.ima ? "1" : "0"));
        }
    }
}

namespace {
// "," is a thousands separator here; a field that is no number keeps the old value.
void UpdateNumber(const std::string& text, double& value)
{
    std::string plain = text;
    // "1,250.5" is read as 1250.5, and "12,5" becomes 125, so a comma never acts as a decimal
    // sign.
    std::erase(plain, ',');
    double read = 0;
    if (TextToFloat(plain, read))
        value = read;
}
} // namespace

void TPotrosniData::UpdateCjene(int tip, StringList& list)
{
    if (tip != Duzni)
        return;
    for (int i = 0; i < DuzniLista.GetCount(); ++i) {
        TPotDataObj& item = *DuzniLista.Getdata(i);
        for (int k = 0; k < item.data->Count(); ++k) {
            TCjPotobj& row = *item.data->GetSirdata(k);
            if (row.Sifra.empty())
                continue;
            // Exported lines match only if the list separates name from value at the first
            // semicolon; the fields then start at the new code.
            const int line = list.IndexOfName(row.Sifra);
            if (line < 0)
                continue;
            std::vector<std::string> fields;
            SplitByChar(';', list.ValueFromIndex(line), fields);
            // Each line is used once, so a second row with the same code takes the next line
            // bearing it.
            list.Delete(line);
            // A line with fewer fields leaves the remaining values as they were.
            const auto has = [&](size_t n) { return fields.size() > n; };
            if (has(0)) row.Sifra = fields[0];
            if (has(1)) UpdateNumber(fields[1], row.cijena);
            // Name and thickness belong to the item, not the row, so among several matched rows
            // the last one to supply a value decides.
            if (has(2)) item.data->fnaziv = fields[2];
            if (has(3)) UpdateNumber(fields[3], item.data->debljina);
            if (has(4)) UpdateNumber(fields[4], row.sirina);
            if (has(5)) row.dobavljac = fields[5];
            // Any other text, an empty field included, sets the flag to false.
            if (has(6)) row.ima = fields[6] == "1" || fields[6] == "-1" || fields[6] == "True" || fields[6] == "true";
        }
    }
}

void TPotrosniData::ExportZaPrjevod(StringList& itemList, StringList& groupList) const
{
    std::vector<std::string> lines;
    for (int i = 0; i < KomadniLista.GetCount(); ++i)
        lines.push_back(KomadniLista.Getdata(i)->data->oznakaP + "=" + KomadniLista.Getdata(i)->data->fnaziv);
    // Whole lines are compared, "=" included, so "A1=x" comes before "A=x" because "1" sorts below
    // "=".
    std::sort(lines.begin(), lines.end());
    for (std::string& line : lines)
        itemList.Add(std::move(line));
    for (int i = 0; i < FListaGrupaPotrosnog->Count(); ++i) {
        const TGrupaPostrosnog* group = FListaGrupaPotrosnog->GetGrupa(i);
        groupList.Add(group->GUID() + "=" + group->NazivGrupe());
    }
}

void TPotrosniData::DoTranslate()
{
    const TTranslationPass pass = NewTranslationPass(fAlive);
    // The translator gets shared handles, so an item removed from the list meanwhile stays alive
    // as long as the translator holds its handle.
    std::vector<TPotDataHandle> items;
    items.reserve(size_t(KomadniLista.GetCount()));
    for (int i = 0; i < KomadniLista.GetCount(); ++i)
        items.push_back(KomadniLista.Handle(i));
    (new TPotrosniTranslator(FListaGrupaPotrosnog.get(), std::move(items), pass))->Run();
    (new TGrupeTranslator(FListaGrupaPotrosnog.get(), pass))->Run();
}

void TUserEditRedItemList::LinkRows()
{
    if (!fOwner)
        return;
    // Only piece items are searched; a row whose GUID matches none of them is passed over.
    for (int i = 0; i < GetCount(); ++i)
        if (TPotDataObj* item = fOwner->GetDataByGUID(GetRed(i)->GUID, Komadni))
            item->SetUserDataRed(GetRed(i));
}

} // namespace kastro
