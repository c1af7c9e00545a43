/*
 * Turns the material catalogue into plain lists, captions and pixel positions for a materials
 * window, without drawing anything. A group is read in two steps: its active rows give the
 * thickness texts, and a whole-millimetre thickness then filters its materials. The search walks
 * the groups the caller passes, and its hit count decides how the search field looks. No state is
 * kept between calls, and returned pointers refer to the catalogue's own entries and rows, so they
 * must not outlive them.
 */
#include "catalogues/materiallisting.h"

#include "catalogues/matcatalogue.h"
#include "foundation/filterobject.h"
#include "foundation/paths.h"
#include "foundation/translator.h"
#include "render/picturereaders.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kastro {

namespace {

constexpr int kStripTile = 64;

bool MaterialShown(const TMaterijalObj& m, const TMaterialShowRule& show)
{
    // Calling an empty std::function would throw, so the missing rule is tested first and counts
    // as "shown".
    return !show || show(m);
}

// Zero padding makes text order equal number order up to 999: 8 becomes "008" and sorts before
// "018". The sign is put back after padding, so -5 gives "-005".
std::string ThreeDigits(int v)
{
    std::string text = std::to_string(std::abs(v));
    if (text.size() < 3)
        text.insert(0, 3 - text.size(), '0');
    return v < 0 ? "-" + text : text;
}

} // namespace

std::string MaterialHintText(const TMatTex& material)
{
    const TMaterijalObj& m = material.Materijal();
    std::string hint = m.Naziv;
    for (const std::string* extra :
         {&m.PuniNazvMaterijala, &m.KorisnickaSifra, &m.Proizvodjac, &m.EANBarCode, &m.dodatnopolje1, &m.dodatnopolje2})
        if (!extra->empty())
            hint += "\n" + *extra;
    // The closing line break and the one that starts the row header make the empty line between
    // them. An entry without an owner leaves the folder line blank.
    hint += "\n" + (material.Owner() ? material.Owner()->Folder : std::string()) + "\n";
    const TCjDimDataList& rows = m.CijeneIDimenzije();
    for (std::size_t i = 0; i < rows.Count(); ++i) {
        const TCjDimData* row = rows.getCjDimData(i);
        if (i == 0)
            hint += "\n" + TranslateText("Šifra") + ", " + TranslateText("Debljina") + ":";
        // lround takes halves away from zero, so a row of 18.5 reads 19 here, while the thickness
        // texts, rounded half to even, say 018.
        hint += "\n    " + row->sifra + " " + std::to_string(std::lround(row->debljina));
    }
    return hint;
}

std::vector<std::string> MaterialGroupTabNames(const Tmaterijal& catalogue)
{
    std::vector<std::string> names;
    // rfind with position 0 looks at the first character only. Skipped groups leave no gap, so a
    // tab's position is not a group index; getFolderIndex finds the group by name.
    for (int i = 0; i < catalogue.GroupCount(); ++i)
        if (const Tmatdata* group = catalogue.GetFolderMat(i); group && group->Folder.rfind('$', 0) != 0)
            names.push_back(group->Folder);
    return names;
}

std::vector<std::string> GroupThicknessTexts(const Tmatdata& group, const TMaterialShowRule& show,
                                             const std::function<bool(int)>& acceptsThickness)
{
    std::vector<std::string> texts;
    for (int i = 0; i < group.Count(); ++i) {
        const TMatTex* entry = group.GetMatTex(i);
        if (!entry || !MaterialShown(entry->Materijal(), show))
            continue;
        const TCjDimDataList& rows = entry->Materijal().CijeneIDimenzije();
        for (std::size_t r = 0; r < rows.Count(); ++r) {
            const TCjDimData* row = rows.getCjDimData(r);
            const int thickness = int(std::nearbyint(row->debljina));
            // The extra rule receives the rounded thickness, not the row's own value: a row of
            // 17.6 is offered to it as 18.
            if (row->Aktivan && (!acceptsThickness || acceptsThickness(thickness)))
                texts.push_back(ThreeDigits(thickness));
        }
    }
    // unique drops only neighbouring repeats, so the sort has to come first.
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
}

std::string ThicknessButtonCaption(int thickness)
{
    return " " + std::to_string(thickness) + " ";
}

std::vector<TMatTex*> ListedGroupMaterials(const Tmatdata& group, int thicknessFilter, const TMaterialShowRule& show)
{
    std::vector<TMatTex*> listed;
    for (int i = 0; i < group.Count(); ++i) {
        TMatTex* entry = group.GetMatTex(i);
        if (!entry)
            continue;
        const TMaterijalObj& m = entry->Materijal();
        // The thickness test does not look at a row's Aktivan: a material with an inactive 18 mm
        // row and an active 25 mm row is still listed under 18.
        if ((thicknessFilter == 0 || m.GetImaDebljina(thicknessFilter)) && MaterialShown(m, show) && m.GetAktivan())
            listed.push_back(entry);
    }
    return listed;
}

bool MaterialSearchActive(const std::string& text)
{
    return text.size() >= kMaterialSearchMinChars;
}

std::vector<TMaterialSearchHit> SearchMaterials(const std::vector<const Tmatdata*>& groups, const std::string& text)
{
    std::vector<TMaterialSearchHit> hits;
    if (!MaterialSearchActive(text))
        return hits;
    TFilterParams params;
    // The filter info only points at the lists inside params, so params must live until the last
    // FilterCompare.
    params.BuildFiltertext(text);
    TFilterInfo info;
    info.Text = text;
    info.IncludeTextList = &params.IncludeTextList();
    info.ExcludeTextList = &params.ExcludeTextList();
    for (const Tmatdata* group : groups)
        for (int i = 0; group && i < group->Count(); ++i) {
            TMatTex* entry = group->GetMatTex(i);
            if (!entry || !entry->FilterCompare(info))
                continue;
            // The cast yields null when the filter returned nothing or something other than a
            // price row; the hit then stands for the material and its caption stays the bare name.
            TMaterialSearchHit hit{entry, dynamic_cast<TCjDimData*>(info.returnValue), entry->Materijal().Naziv};
            if (hit.Row)
                hit.Caption += "/" + hit.Row->sifra + "/" + std::to_string(int(std::nearbyint(hit.Row->debljina)));
            hits.push_back(std::move(hit));
        }
    return hits;
}

TMaterialSearchLook MaterialSearchLook(const std::string& text, std::size_t hitCount)
{
    if (!MaterialSearchActive(text))
        return TMaterialSearchLook::Inactive;
    return hitCount ? TMaterialSearchLook::Hits : TMaterialSearchLook::NoHits;
}

bool MaterialItemPosition(int index, int count, int clientWidth, int clientHeight, int& x, int& y)
{
    // On false x and y are left as they were. The index is not checked against count; that is up
    // to the caller.
    if (clientWidth < 101 || clientHeight < 111 || count <= 0)
        return false;
    // Cells are 110 wide and 100 high after a margin of 15. A width of 350 gives 3 columns, so
    // index 4 lands in column 1, row 1, at x 125, y 115.
    const int columns = std::max(1, int(std::nearbyint(clientWidth / 110.0)));
    x = 15 + 110 * (index % columns);
    y = 15 + 100 * (index / columns);
    return true;
}

int ThumbnailStripTiles(const std::string& stripFile)
{
    std::ifstream in(stripFile, std::ios::binary);
    if (!in)
        return 0;
    const TBytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TPicture strip;
    if (!ReadBmp(bytes, strip) || strip.height < kStripTile)
        return 0;
    // A remainder narrower than a tile is dropped: a strip 200 wide has 3 tiles.
    return strip.width / kStripTile;
}

std::string ThumbnailStripFile(const Tmatdata& group)
{
    // The group folder is looked up first, then the strip inside it, so letter case may differ in
    // either part.
    return FindPathNoCase(FindPathNoCase(group.Master, group.Folder), "KImage.bmp");
}

bool ThumbnailStripCoversGroup(const Tmatdata& group)
{
    // Only the counts are compared, not the pictures: five tiles cover a group of five, but not
    // one of six.
    return ThumbnailStripTiles(ThumbnailStripFile(group)) >= group.Count();
}

} // namespace kastro
