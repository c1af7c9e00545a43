/*
 * Decides which hardware entries a filter lets through and hands out the texts, group ids and
 * picture to show for them. An item wraps one catalogue entry, and its test passes only when the
 * text, kind, group and size checks all agree. The list is a cursor over such items: call start,
 * then next before each current. Items survive a restart while their entry keeps its place, and
 * with them the picture already read.
 */
#include "joints/potrosnifilteritems.h"

#include "catalogues/hardwareclassification.h"
#include "model/catalogues.h"
#include "render/texture.h"

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/textcase.h"

#include <filesystem>

namespace kastro {
namespace {

// A word matches when it occurs in the upper-cased name or one of the three codes.
bool Matches(const TPotDataObj& item, const std::string& word)
{
    // A blank word would match every entry, because an empty search text is found at position 0;
    // PassesText therefore sorts out blanks before it calls this.
    const std::string wanted = UpperAscii(TrimBlanks(word));
    for (const std::string* text : {&item.Naziv, &item.Sifra, &item.SifraProizvodjaca, &item.SifraDobavljaca})
        if (UpperAscii(*text).find(wanted) != std::string::npos)
            return true;
    return false;
}

bool PassesText(const TPotDataObj& item, const TFilterInfo& info)
{
    // One non-empty list is enough to put info.Text out of use. Each non-blank include word must
    // match, though different words may match in different fields, while a single matching exclude
    // word rejects the entry.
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

// An entry that is both a set and an accessory passes with either flag; with all three flags off
// nothing passes.
bool PassesKind(const TPotDataObj& item, const TFilterInfo& info)
{
    return (item.IsSetP && info.UseSet) || (item.Acessories && info.UseAccessories) ||
           (info.UseRest && !item.Acessories && !item.IsSetP);
}

bool PassesGroups(const TPotDataObj& item, const TFilterInfo& info)
{
    // A wanted value of -1 accepts any group; other values must be equal.
    auto fits = [](std::int32_t wanted, int own) { return wanted == -1 || wanted == own; };
    return fits(info.Dobavljac, item.Dobavljac) && fits(info.Proizvodjac, item.Proizvodjac) &&
           fits(info.Kategorija, item.Category) && fits(info.PodKategorija, item.Subcategory);
}

// An entry without an upper space limit on an axis fits any limit there.
bool PassesSize(const TPotDataObj& item, const TFilterInfo& info)
{
    for (size_t axis = 0; axis < 3; ++axis) {
        const float limit = info.MaxDim[axis];
        if (limit == -1 || item.MaxSpace[axis] == 0)
            continue;
        // The upper space limit must fit too: with a limit of 500, an entry for 300 to 600 is
        // rejected.
        if (item.MinSpace[axis] > limit || item.MaxSpace[axis] > limit)
            return false;
    }
    return true;
}

} // namespace

TPotrosniFilterItem::TPotrosniFilterItem(TPotDataRef data) : data_(std::move(data)) {}

TPotrosniFilterItem::~TPotrosniFilterItem() = default;

bool TPotrosniFilterItem::test(TFilterInfo& info)
{
    return data_ && PassesText(*data_, info) && PassesKind(*data_, info) && PassesGroups(*data_, info) &&
           PassesSize(*data_, info);
}

void TPotrosniFilterItem::ProvideData(TProviderData& data)
{
    // Without an entry the caller's data stays as it was.
    if (!data_)
        return;
    data.Naziv = data_->Naziv;
    data.Col1.clear();
    data.col2 = data_->Sifra + "\n " + data_->SifraProizvodjaca + "\n " + data_->SifraDobavljaca;
    data.col3.clear();
    data.Dob = data_->Dobavljac;
    data.Proiz = data_->Proizvodjac;
    data.Cat = data_->Category;
    data.SubCat = data_->Subcategory;
    // Picture returns a pointer to an image that this item owns, or null when there is none.
    data.Image = Picture();
}

void TPotrosniFilterItem::ProvideParamData(int, TProviderData& data)
{
    if (!data_)
        return;
    data.Naziv = data_->Naziv;
    data.Col1 = data_->Ozni;
    data.col2 = data_->Sifra;
    data.col3 = data_->SifraProizvodjaca;
    data.col4 = data_->SifraDobavljaca;
}

std::string TPotrosniFilterItem::getName()
{
    return data_ ? data_->Naziv : std::string();
}

const TPicture* TPotrosniFilterItem::Picture()
{
    if (!pictureRead_ && data_ && !data_->MainPic.empty()) {
        // Set before the file is tried, so a missing or unreadable picture is not looked for again
        // on later calls.
        pictureRead_ = true;
        const std::string file = FindPathNoCase(ProgramFolder, "Katalog/" + data_->MainPic);
        std::error_code ec;
        // The error_code form gives false on a file system error instead of throwing.
        if (std::filesystem::is_regular_file(file, ec)) {
            TTexture read = TTexture::Load(0, file);
            if (read.HasPixels())
                picture_ = std::make_unique<TPicture>(TPicture{read.width, read.height, std::move(read.pixels)});
        }
    }
    return picture_.get();
}

TPotrosniFilterList::~TPotrosniFilterList() = default;

void TPotrosniFilterList::start()
{
    const TPotrosniData& catalogue = PotrosniData();
    const int count = catalogue.GetCount(kind_);
    // Shrinking frees the items past the new end; growing adds null slots that the loop fills.
    items_.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        TPotDataRef entry = catalogue.GetData(kind_, i);
        auto& item = items_[size_t(i)];
        // Replacing the item frees the old one, so a pointer that current gave out for this place
        // ends here.
        if (!item || item->Data() != entry)
            item = std::make_unique<TPotrosniFilterItem>(std::move(entry));
    }
    // Stands before the first entry, so current gives null until next has run.
    at_ = -1;
}

bool TPotrosniFilterList::next()
{
    return ++at_ < int(items_.size());
}

TFileWorker* TPotrosniFilterList::current()
{
    return at_ >= 0 && at_ < int(items_.size()) ? items_[size_t(at_)].get() : nullptr;
}

TPotrosniFilterSource& PotrosniFilterSource()
{
    static TPotrosniFilterSource source;
    return source;
}

IIterable* PotrosniKomadniFilterItems()
{
    // Callers that get this list share its one cursor, so a walk must finish before another one
    // starts.
    static TPotrosniFilterList catalogue(Komadni);
    IIterable* given = PotrosniFilterSource().KomadniLista;
    return given ? given : &catalogue;
}

} // namespace kastro
