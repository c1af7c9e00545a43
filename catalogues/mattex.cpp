/*
 * Holds the part of a material entry that needs hardly any OpenGL: locating its files, resetting
 * its record, choosing a normal map for a board size and matching search filters. File names from
 * the record go through FindMaterialFile, which searches the group folder and then the program's
 * img folder. The choice of normal map runs from DoIHaveBumpMap to GetNormalMapName, both relying
 * on NormalMapRow for maps tied to one size. Replace and ReplaceBump only raise Refresh; the
 * reload happens when the entry is next drawn.
 */
#include "catalogues/mattex.h"

#include "catalogues/matcatalogue.h"
#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "render/picturereaders.h"
#include "render/texturebumpmode.h"

#include <GL/gl.h>

#include <algorithm>
#include <filesystem>

namespace kastro {

std::string MaterialPictureStem(const std::string& picFile)
{
    const std::string name = FileNamePart(picFile);
    // Without a dot, find returns npos and substr keeps the whole name.
    return name.substr(0, name.find('.'));
}

std::string MaterialRootFolder()
{
    const Tmaterijal* catalogue = ProgramMaterijal();
    return catalogue ? catalogue->MasterFolder : ElmTexFolder;
}

std::string FindMaterialFile(const std::string& groupFolder, const std::string& fileName)
{
    if (fileName.empty())
        return {};
    const std::string root = MaterialRootFolder();
    // Catalogues travel between workshops: a name that climbs out of its folders is
    // not followed.
    const std::string candidates[] = {
        root.empty() ? std::string() : FindPathInside(root, groupFolder + "\\" + fileName),
        ProgramFolder.empty() ? std::string() : FindPathInside(ProgramFolder, "img\\" + fileName),
    };
    // The order matters: a picture in the group folder hides one of the same name in img. An empty
    // candidate means that its root is unset or the path was refused.
    for (const std::string& candidate : candidates) {
        // With the error code, a path that cannot be examined counts as not found instead of
        // throwing.
        std::error_code ec;
        if (!candidate.empty() && std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return {};
}

void LogPicturesOutsideCatalogue(const TMaterijalObj& material)
{
    const auto check = [&](const std::string& name) {
        if (!name.empty() && !StaysInside(name))
            LogWarning("Material " + material.Naziv + ": the picture " + name +
                       " lies outside the catalogue; the material is used without it");
    };
    check(material.PicFile);
    check(material.AddonData.refpic);
    const TCjDimDataList& rows = material.CijeneIDimenzije();
    // The loop ends at the first null row, so it relies on getCjDimData giving null past the last
    // one.
    for (std::size_t i = 0; const TCjDimData* row = rows.getCjDimData(i); ++i)
        check(row->BumpImage);
}

// The record receives `this` while the entry is still being built. Reset runs in the body because
// it needs the record to exist.
TMatTex::TMatTex(const std::string& value) : Folder(value), Fmaterijal(std::make_unique<TMaterijalObj>(this))
{
    Reset();
}

TMatTex::~TMatTex()
{
    // An entry that never loaded a picture makes no OpenGL call here; otherwise a context that
    // knows the texture must be current.
    if (FHandle != 0) {
        const GLuint name = GLuint(FHandle);
        glDeleteTextures(1, &name);
    }
}

std::string TMatTex::Key() const
{
    return GetUID().empty() ? MaterialPictureStem(Fmaterijal->PicFile) : GetUID();
}

int TMatTex::GetParentIndex() const
{
    // A negative result from the group also becomes 0, so 0 does not prove that the entry is first
    // in its group.
    return fowner ? std::max(0, fowner->IndexOfEntry(this)) : 0;
}

void TMatTex::SetSmallBitmap(std::unique_ptr<TPicture> picture)
{
    fSmallBitmap = std::move(picture);
}

// The loaded texture and Refresh are left alone. After a new PicFile is filled in, the old picture
// stays bound until Refresh is set.
void TMatTex::Reset()
{
    TMaterijalObj& m = *Fmaterijal;
    m.Naziv.clear();
    m.PicFile.clear();
    m.TexX = m.TexY = m.TexZ = 2000;
    m.Tip = Iveral;
    m.Mv = 2820;
    m.Ms = 2070;
    m.Koristi_MV_MS = true;
    m.God = m.HorizontalniGod = m.VertikalniGod = false;
    m.TipIzracuna = tiKvadratniMetri;
    m.KategorijaCijene = m.KategorijaStrojneObrade = m.KategorijaPovrsinskeObrade = 0;
    for (std::string* text : {&m.PuniNazvMaterijala, &m.Proizvodjac, &m.Dobavljac, &m.EANBarCode, &m.KorisnickaSifra,
                              &m.dodatnopolje1, &m.dodatnopolje2})
        text->clear();
    m.MatProp = TMatPropObj{};
    m.AddonData.Refleksija = false;
    m.AddonData.Tiprefleksije = 0;
    m.AddonData.refpic.clear();
    m.Potrosni.Clear();
    m.priceArray = TpriceArray{0, kDefaultMarginMark, kDefaultMarginMark, kDefaultMarginMark, kDefaultMarginMark,
                               kDefaultMarginMark};
}

std::string TMatTex::TextureFile() const
{
    return FindMaterialFile(Folder, Fmaterijal->PicFile);
}

TCjDimData* TMatTex::NormalMapRow(float ax, float ay) const
{
    // Written as a negation so that NaN sizes are refused along with zero and negative ones.
    if (!(ax > 0 && ay > 0))
        return nullptr;
    const TCjDimDataList& rows = Fmaterijal->CijeneIDimenzije();
    for (std::size_t i = 0; i < rows.Count(); ++i) {
        TCjDimData* row = rows.getCjDimData(i);
        // Sizes are compared exactly and in order: a 600 x 400 row serves neither a 400 x 600
        // board nor one of 600.01 x 400. The first matching row with a map wins.
        if (row->sirina == ax && row->duzina == ay && !row->BumpImage.empty())
            return row;
    }
    return nullptr;
}

bool TMatTex::DoIHaveBumpMap(float ax, float ay) const
{
    if (BoardTextureBumpMode < 0)
        return false;
    // A size of -1 means that no material-wide map is wanted, while 0 x 0 still gets it. Row maps
    // need positive sizes, so -1 x -1 yields no bump mapping at all.
    const bool materialWide = !Fmaterijal->AddonData.refpic.empty() && ax > -1 && ay > -1;
    return materialWide || NormalMapRow(ax, ay) != nullptr;
}

std::string TMatTex::GetNormalMapName(float ax, float ay) const
{
    if (!DoIHaveBumpMap(ax, ay))
        return {};
    // The row's own map takes precedence over the material-wide one. When there is no row, the
    // check above has ensured that refpic is filled.
    const TCjDimData* row = NormalMapRow(ax, ay);
    return FindMaterialFile(Folder, row ? row->BumpImage : Fmaterijal->AddonData.refpic);
}

void TMatTex::GetTexRepeatFactor(float ax, float ay, float& tX, float& tY, bool& aHaveBump) const
{
    // For glass and fronts ax and ay must not be zero: a 500 mm side gives 1000 / 500 = 2.
    // Elsewhere the board size has no influence, and TexX 2000 also gives 2.
    if (Fmaterijal->Tip == Staklo || Fmaterijal->Tip == Fronte) {
        tX = 1000 / ax;
        tY = 1000 / ay;
    } else {
        tX = float(Fmaterijal->TexX) / 1000;
        tY = float(Fmaterijal->TexY) / 1000;
    }
    aHaveBump = DoIHaveBumpMap(ax, ay);
}

void TMatTex::Replace(const std::string& Newname)
{
    if (!Newname.empty())
        Fmaterijal->PicFile = Newname;
    // Raised even for an empty name, which makes this a way to reload the same file after its
    // content changed.
    Refresh = true;
}

void TMatTex::ReplaceBump(const std::string& Newname, bool acjdm)
{
    // With acjdm set, the material-wide name stays untouched and only the reload is requested.
    if (!acjdm && !Newname.empty())
        Fmaterijal->AddonData.refpic = Newname;
    Refresh = true;
}

void TMatTex::WriteOptimizationSetup(StringList& ts) const
{
    const TOptimizationSetup* setup = Fmaterijal->GetOptimizationSetup();
    if (setup->Active)
        setup->WriteToStringList(ts);
}

void TMatTex::ReadOptimizationSetup(const StringList* ts)
{
    if (ts)
        Fmaterijal->GetOptimizationSetup()->ReadFromStringList(*ts);
}

namespace {

// The search texts of a material in the order they are tried.
bool MatTexFilterWordMatches(const TMaterijalObj& m, const std::string& word, TFilterInfo& info)
{
    // `word` must already be upper case, as MatTexFilterWord delivers it, since only the fields
    // are converted here.
    for (const std::string* field : {&m.Naziv, &m.PuniNazvMaterijala, &m.KorisnickaSifra, &m.Proizvodjac,
                                     &m.EANBarCode, &m.Dobavljac, &m.dodatnopolje1, &m.dodatnopolje2})
        if (UpperUtf8(*field).find(word) != std::string::npos)
            return true;
    const TCjDimDataList& rows = m.CijeneIDimenzije();
    for (std::size_t i = 0; i < rows.Count(); ++i) {
        TCjDimData* row = rows.getCjDimData(i);
        if (UpperUtf8(row->sifra).find(word) != std::string::npos) {
            // Only the first hit is kept across several words. The codes are reached only when no
            // text field matched, so a material found by its name reports no row for that word.
            if (!info.returnValue)
                info.returnValue = row;
            return true;
        }
    }
    return false;
}

std::string MatTexFilterWord(std::string_view text)
{
    return UpperUtf8(TrimBlanks(text));
}

} // namespace

// Every include word must match and no exclude word may. Including "hrast" and "mat" while
// excluding "bijeli" keeps only materials that contain both of the first and not the last.
bool TMatTex::FilterCompare(TFilterInfo& FilterInfo)
{
    FilterInfo.returnValue = nullptr;
    bool result = true;
    const auto* include = FilterInfo.IncludeTextList;
    const auto* exclude = FilterInfo.ExcludeTextList;
    // As soon as either list has an element, even a blank one, Text is ignored. Blank words
    // neither match nor reject.
    if ((include && !include->empty()) || (exclude && !exclude->empty())) {
        for (std::size_t i = 0; result && include && i < include->size(); ++i) {
            const std::string word = MatTexFilterWord((*include)[i]);
            result = word.empty() || MatTexFilterWordMatches(*Fmaterijal, word, FilterInfo);
        }
        for (std::size_t i = 0; result && exclude && i < exclude->size(); ++i) {
            const std::string word = MatTexFilterWord((*exclude)[i]);
            result = word.empty() || !MatTexFilterWordMatches(*Fmaterijal, word, FilterInfo);
        }
    } else if (const std::string word = MatTexFilterWord(FilterInfo.Text); !word.empty()) {
        result = MatTexFilterWordMatches(*Fmaterijal, word, FilterInfo);
    }
    // Thickness narrows the text result further; 0 or less switches this test off.
    if (result && FilterInfo.Debljina > 0)
        result = Fmaterijal->GetImaDebljina(FilterInfo.Debljina);
    return result;
}

} // namespace kastro
