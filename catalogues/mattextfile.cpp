// The key=value text of the material group files (".mxc" and "MatDat.MXC"): a
// version line, then one "<MAT>" .. "<ENDMAT>" block per material with its price
// rows in "<DATA>" .. "<ENDDATA>" blocks. Single-byte Windows-1250, CR LF; numbers are
// read with "," or "." and written with ".".

#include "catalogues/matcatalogue.h"
#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/stringlist.h"
#include "foundation/textfile.h"
#include "foundation/textnumbers.h"
#include "foundation/useralerts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <variant>

namespace kastro {

namespace {

// Written as VER and also the highest version accepted on reading.
constexpr int kMxcNewestVersion = 12;
// In files below this version the lines inside "<DATA>" blocks are skipped, though each block
// still adds a row to its material.
constexpr int kMxcFirstRowBlockVersion = 7;
// For this version alone, material keys missing from the key table are tried as numbered row keys.
constexpr int kMxcNumberedRowVersion = 6;
constexpr int kMxcNumberedRows = 20;

// A field of a material record as its key reads and writes it.
struct TMxcMargin {
    // The wrapper gives these doubles a type of their own in the variant, so that std::visit picks
    // the fixed three-decimal text for them.
    double* value;
};
using TMxcField = std::variant<std::int32_t*, std::uint32_t*, TTipmaterijala*, float*, bool*, std::string*,
                               StringList*, TMxcMargin>;

// One entry serves both directions: the reader stores through the pointer that field returns, and
// the writer formats what it points to.
struct TMxcKey {
    // Must be upper case, because the reader upper-cases a key before looking it up.
    std::string key;
    // The result points into the record passed in and is valid only while that record lives.
    std::function<TMxcField(TMaterijalObj&)> field;
};

// The material keys after NAZIV, MUID and PICFILE, in the order they are written.
const std::vector<TMxcKey>& MxcMaterialKeys()
{
    // Built once, on first use. The order here sets the order of the written lines; reading finds
    // keys by name and does not depend on it.
    static const std::vector<TMxcKey> keys = [] {
        std::vector<TMxcKey> k;
        auto add = [&k](std::string key, std::function<TMxcField(TMaterijalObj&)> field) {
            k.push_back({std::move(key), std::move(field)});
        };
        add("TEXX", [](TMaterijalObj& m) { return TMxcField(&m.TexX); });
        add("TEXY", [](TMaterijalObj& m) { return TMxcField(&m.TexY); });
        add("TEXZ", [](TMaterijalObj& m) { return TMxcField(&m.TexZ); });
        add("TIPMAT", [](TMaterijalObj& m) { return TMxcField(&m.Tip); });
        add("MV", [](TMaterijalObj& m) { return TMxcField(&m.Mv); });
        add("MS", [](TMaterijalObj& m) { return TMxcField(&m.Ms); });
        add("USE_MV_MS", [](TMaterijalObj& m) { return TMxcField(&m.Koristi_MV_MS); });
        add("GOD", [](TMaterijalObj& m) { return TMxcField(&m.God); });
        add("ROTGOD", [](TMaterijalObj& m) { return TMxcField(&m.HorizontalniGod); });
        add("ROT0GOD", [](TMaterijalObj& m) { return TMxcField(&m.VertikalniGod); });
        // Pointers to members let one loop make all sixteen colour keys: "DIFU2", for example, is
        // Diffuse[2].
        const std::pair<const char*, std::array<float, 4> TMatPropObj::*> colours[] = {
            {"AMB", &TMatPropObj::Ambient},
            {"DIFU", &TMatPropObj::Diffuse},
            {"SPC", &TMatPropObj::Specular},
            {"EMI", &TMatPropObj::Emission}};
        for (const auto& named : colours)
            for (std::size_t i = 0; i < 4; ++i)
                add(named.first + std::to_string(i),
                    [colour = named.second, i](TMaterijalObj& m) { return TMxcField(&(m.MatProp.*colour)[i]); });
        add("EMPOT", [](TMaterijalObj& m) { return TMxcField(&m.Potrosni); });
        // EMPRMA1 to EMPRMA5 map to priceArray[1] to priceArray[5]; element 0 has no key.
        for (std::size_t i = 1; i <= 5; ++i)
            add("EMPRMA" + std::to_string(i), [i](TMaterijalObj& m) { return TMxcField(TMxcMargin{&m.priceArray[i]}); });
        add("SHININESS", [](TMaterijalObj& m) { return TMxcField(&m.MatProp.Shininess); });
        add("TWOSIDE", [](TMaterijalObj& m) { return TMxcField(&m.MatProp.TwoSided); });
        add("MINFILTER", [](TMaterijalObj& m) { return TMxcField(&m.MatProp.MinFilter); });
        add("MAGFILTER", [](TMaterijalObj& m) { return TMxcField(&m.MatProp.MagFilter); });
        add("MODE", [](TMaterijalObj& m) { return TMxcField(&m.MatProp.Mode); });
        add("ALFAMODE", [](TMaterijalObj& m) { return TMxcField(&m.MatProp.AlfaMode); });
        add("TIPIZRACUNA", [](TMaterijalObj& m) { return TMxcField(&m.TipIzracuna); });
        add("KATEGORIJA", [](TMaterijalObj& m) { return TMxcField(&m.KategorijaCijene); });
        add("KATOBR", [](TMaterijalObj& m) { return TMxcField(&m.KategorijaStrojneObrade); });
        add("KATPOOBR", [](TMaterijalObj& m) { return TMxcField(&m.KategorijaPovrsinskeObrade); });
        add("FULLNAME", [](TMaterijalObj& m) { return TMxcField(&m.PuniNazvMaterijala); });
        add("PRODUCER", [](TMaterijalObj& m) { return TMxcField(&m.Proizvodjac); });
        add("DOBAVLJAC", [](TMaterijalObj& m) { return TMxcField(&m.Dobavljac); });
        add("EAN", [](TMaterijalObj& m) { return TMxcField(&m.EANBarCode); });
        add("KORISIF", [](TMaterijalObj& m) { return TMxcField(&m.KorisnickaSifra); });
        add("DODATNO1", [](TMaterijalObj& m) { return TMxcField(&m.dodatnopolje1); });
        add("DODATNO2", [](TMaterijalObj& m) { return TMxcField(&m.dodatnopolje2); });
        add("REFLEXIJA", [](TMaterijalObj& m) { return TMxcField(&m.AddonData.Refleksija); });
        add("TIPREF", [](TMaterijalObj& m) { return TMxcField(&m.AddonData.Tiprefleksije); });
        add("TIPBLEND", [](TMaterijalObj& m) { return TMxcField(&m.AddonData.TipBlendanja); });
        add("REFPIC", [](TMaterijalObj& m) { return TMxcField(&m.AddonData.refpic); });
        add("LUXMAT", [](TMaterijalObj& m) { return TMxcField(&m.FLuxMatName); });
        return k;
    }();
    return keys;
}

// Maps a key to its position in the table above. The positions stay valid because that table never
// changes once built.
const std::unordered_map<std::string, std::size_t>& MxcMaterialKeyIndex()
{
    static const std::unordered_map<std::string, std::size_t> index = [] {
        std::unordered_map<std::string, std::size_t> map;
        for (std::size_t i = 0; i < MxcMaterialKeys().size(); ++i)
            map.emplace(MxcMaterialKeys()[i].key, i);
        return map;
    }();
    return index;
}

std::string MxcFloatText(float value)
{
    char buf[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float,
    // with "." in any locale: 0.1f becomes "0.1". The 32 characters are more than such a text can
    // need.
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::string MxcBoolText(bool value)
{
    // ReadBool takes any number but 0 as true, so "-1" reads back correctly.
    return value ? "-1" : "0";
}

// "%5.3f" with "." whatever the locale.
std::string MxcMarginText(double value)
{
    std::string text = FloatToFixed(value, 3);
    return text.size() < 5 ? std::string(5 - text.size(), ' ') + text : text;
}

// Reads one file into the catalogue's current group.
class TMxcTextReader {
public:
    // Holds the catalogue by reference, so the catalogue must outlive the reader. The path is used
    // for messages, while the folder goes to every new entry.
    TMxcTextReader(Tmaterijal& catalogue, std::string path, std::string folder)
        : catalogue_(catalogue), path_(std::move(path)), folder_(std::move(folder))
    {
    }
    // Covers a file that ends, or is given up, inside a "<MAT>" block: the half-read entry must
    // leave the catalogue before its memory goes.
    ~TMxcTextReader() { DropUnfinishedMaterial(); }

    void Read(const std::vector<std::string>& lines)
    {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Log messages count lines from 1.
            lineNumber_ = int(i) + 1;
            if (!ReadLine(lines[i]))
                return;
        }
    }

private:
    // False when the rest of the file must not be read.
    bool ReadLine(const std::string& line)
    {
        // Tags are compared in their exact letter case, while keys are upper-cased further down.
        const std::string tag = TrimmedTag(line);
        // Checked before all other tags, so everything up to "<OPTSET/>" belongs to the setup,
        // even a line that looks like another tag.
        if (inSetup_) {
            if (tag == "<OPTSET/>") {
                // A setup block outside a material is collected but then dropped.
                if (entry_)
                    entry_->ReadOptimizationSetup(&setup_);
                inSetup_ = false;
            } else {
                // The line is kept with its own spacing; the trimmed form serves only to find the
                // end tag.
                setup_.Add(line);
            }
            return true;
        }
        if (tag == "<MAT>") {
            // A "<MAT>" that follows an unclosed one discards the earlier material instead of
            // mixing the two.
            DropUnfinishedMaterial();
            entry_ = std::make_unique<TMatTex>(folder_);
            catalogue_.WorkMat = entry_.get();
            // The old pointer led into the previous material's rows and must not survive into this
            // one.
            row_ = nullptr;
            lastDebNumber_ = 0;
            uidStored_ = false;
        } else if (tag == "<ENDMAT>") {
            if (entry_) {
                TCjDimDataList& rows = entry_->Materijal().CijeneIDimenzije();
                // A finished material has at least one row: when the file gave none, an empty one
                // is added.
                if (rows.Count() == 0)
                    NewRow();
                // release() leaves entry_ null, so later cleanup cannot free the handed-over
                // entry, and key lines before the next "<MAT>" reach no material.
                catalogue_.AddReadMaterial(entry_.release(), uidStored_);
            }
            row_ = nullptr;
        } else if (tag == "<DATA>") {
            if (entry_)
                NewRow();
            // Set even outside a material, so that the block's lines are passed over and not taken
            // for file keys.
            rowMode_ = true;
        } else if (tag == "<ENDDATA>") {
            rowMode_ = false;
        } else if (tag == "<OPTSET>") {
            inSetup_ = true;
            setup_.Clear();
        } else {
            // Splits at the first "=", so "SIFRA=A=1" gives the key SIFRA and the value "A=1". A
            // line without "=" becomes a key with an empty value.
            const auto equals = line.find('=');
            const std::string key = UpperAscii(TrimmedTag(line.substr(0, equals)));
            const std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
            if (rowMode_) {
                if (version_ >= kMxcFirstRowBlockVersion && row_)
                    ReadRowKey(*row_, key, value);
            } else if (!ReadFileKey(key, value)) {
                // Only a version that is too new gives false. For any other key line reading goes
                // on, and an open material sees the key too.
                return false;
            } else if (entry_) {
                ReadMaterialKey(key, value);
            }
        }
        return true;
    }

    static std::string TrimmedTag(const std::string& line)
    {
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
            return {};
        return line.substr(first, line.find_last_not_of(" \t") - first + 1);
    }

    // Needs an open entry. The returned row belongs to that entry's row list, and row_ merely
    // points at it.
    TCjDimData* NewRow()
    {
        row_ = entry_->Materijal().CijeneIDimenzije().AddNewCjDimData();
        row_->FbumpHandle = 0;
        row_->FBumpIndex = -1;
        return row_;
    }

    // An entry whose "<ENDMAT>" never came is freed and leaves its group.
    void DropUnfinishedMaterial()
    {
        if (!entry_)
            return;
        // PICFILE puts an entry into the working group while it is still being read, so it has to
        // be taken out before reset() or the group would keep a dangling pointer.
        if (Tmatdata* group = entry_->Owner())
            group->Remove(entry_.get());
        if (catalogue_.WorkMat == entry_.get())
            catalogue_.WorkMat = nullptr;
        entry_.reset();
    }

    // Gives messages such as "TEXX=abc is not a number; the value is kept". Callers leave the
    // field untouched after it.
    void LogBadNumber(const std::string& key, const std::string& value, const char* what = "a number") const
    {
        LogWarning(path_ + ", line " + std::to_string(lineNumber_) + ": " + key + "=" + value + " is not " + what +
                   "; the value is kept");
    }

    // Sizes of textures, sheets and rows: below 0 they mean nothing.
    static bool IsSizeKey(const std::string& key)
    {
        static const char* const keys[] = {"TEXX", "TEXY", "TEXZ", "MV", "MS", "DEB", "SIRINA", "DUZINA", "TEZINA"};
        return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
    }

    bool RefusedSize(const std::string& key, const std::string& value, double number) const
    {
        // Zero is accepted. Negative numbers are refused for the size keys alone, so other fields
        // may hold them.
        if (number >= 0 || !IsSizeKey(key))
            return false;
        LogBadNumber(key, value, "a size");
        return true;
    }

    bool ReadInt(const std::string& key, const std::string& value, long long& out) const
    {
        if (TextToInt(value, out))
            return true;
        LogBadNumber(key, value);
        return false;
    }

    // A number beyond the single floats of the fields is as unreadable as text.
    bool ReadFloat(const std::string& key, const std::string& value, double& out) const
    {
        try {
            const double x = StrToFloatAnySeparator(value);
            // 1e39 is a finite double but lies above the largest float, about 3.4e38. Throwing
            // sends it through the same handler as unreadable text.
            if (std::isfinite(x) && std::fabs(x) > std::numeric_limits<float>::max())
                throw std::out_of_range(value);
            // Assigned only after the check, so a failed read leaves the caller's variable as it
            // was.
            out = x;
            return true;
        } catch (const std::exception&) {
            LogBadNumber(key, value);
            return false;
        }
    }

    void ReadBool(const std::string& key, const std::string& value, bool& out) const
    {
        // Accepts TRUE and FALSE in any letter case as well as numbers; anything else is logged
        // and leaves the flag unchanged.
        const std::string upper = UpperAscii(TrimmedTag(value));
        long long n = 0;
        if (upper == "TRUE" || upper == "FALSE")
            out = upper == "TRUE";
        else if (ReadInt(key, value, n))
            out = n != 0;
    }

    // The pointer type held by the variant selects how the text is parsed. Strings take the value
    // as it stands, and a number that cannot be read leaves its field alone.
    void ReadField(const std::string& key, const std::string& value, const TMxcField& field) const
    {
        long long n = 0;
        double x = 0;
        std::visit(
            [&](auto target) {
                using T = decltype(target);
                if constexpr (std::is_same_v<T, std::string*>)
                    *target = value;
                else if constexpr (std::is_same_v<T, StringList*>)
                    target->SetCommaText(value);
                else if constexpr (std::is_same_v<T, bool*>)
                    ReadBool(key, value, *target);
                else if constexpr (std::is_same_v<T, float*>) {
                    if (ReadFloat(key, value, x))
                        *target = float(x);
                } else if constexpr (std::is_same_v<T, TMxcMargin>) {
                    if (ReadFloat(key, value, x))
                        *target.value = x;
                } else if (ReadInt(key, value, n) && !RefusedSize(key, value, double(n))) {
                    // Wrapped into the field, a number out of its range would come back
                    // as another one.
                    using Field = std::remove_pointer_t<T>;
                    // For an unsigned 32-bit field, -1 is logged here instead of being stored as
                    // 4294967295.
                    if (FitsInteger<Field>(n))
                        *target = static_cast<Field>(n);
                    else
                        LogBadNumber(key, value, "in the range of its field");
                }
            },
            field);
    }

    // VER, ORDER and MATCOUNT; false for a version this program cannot read.
    bool ReadFileKey(const std::string& key, const std::string& value)
    {
        long long n = 0;
        if (key == "VER") {
            // An unreadable VER does not stop the file; the version stays what it was, 0 at the
            // start.
            if (!ReadInt(key, value, n))
                return true;
            // Clamped before narrowing to int, so a huge number cannot wrap into an accepted
            // version: 99999999999 becomes 13 and is refused below, while -5 becomes 0.
            version_ = int(std::clamp<long long>(n, 0, kMxcNewestVersion + 1));
            if (version_ > kMxcNewestVersion) {
                ShowMessage(path_ + "\nVerzija materijala " + value + " potrebna verzija " +
                            std::to_string(kMxcNewestVersion) +
                            "\nNabavite noviju verziju programa da bi mogli koristiti ove materijale !!!");
                // Ends the reading of this file. Materials completed before this line stay in the
                // catalogue.
                return false;
            }
        } else if (key == "ORDER") {
            if (catalogue_.FWorkMatData && ReadInt(key, value, n)) {
                if (FitsInteger<std::int32_t>(n))
                    catalogue_.FWorkMatData->Redosljed = std::int32_t(n);
                else
                    LogBadNumber(key, value, "in the range of its field");
            }
        }
        // MATCOUNT ends up here without effect, since the materials are found by their tags, and
        // so do the keys of materials.
        return true;
    }

    void ReadMaterialKey(const std::string& key, const std::string& value)
    {
        TMaterijalObj& m = entry_->Materijal();
        if (key == "NAZIV") {
            m.Naziv = value;
        } else if (key == "MUID") {
            m.SetUID(value);
            // Once a non-empty MUID was seen, a later empty one does not reset this; "<MAT>" does.
            uidStored_ = uidStored_ || !value.empty();
        } else if (key == "PICFILE") {
            m.PicFile = value;
            // The group receives a plain pointer while entry_ still holds the entry, so a material
            // that is never completed has to be removed again by DropUnfinishedMaterial.
            if (catalogue_.FWorkMatData)
                catalogue_.FWorkMatData->Add(value, entry_.get());
        } else if (const auto it = MxcMaterialKeyIndex().find(key); it != MxcMaterialKeyIndex().end()) {
            ReadField(key, value, MxcMaterialKeys()[it->second].field(m));
        } else if (version_ == kMxcNumberedRowVersion) {
            // Tried last, so a key found in the table is never taken for a numbered row key.
            ReadNumberedRowKey(key, value);
        }
    }

    void ReadRowKey(TCjDimData& row, const std::string& key, const std::string& value)
    {
        double x = 0;
        if (key == "SIFRA")
            row.sifra = value;
        else if (key == "NORMAL")
            row.BumpImage = value;
        else if (key == "AKTIVAN")
            ReadBool(key, value, row.Aktivan);
        else if (key == "CIJENA") {
            // Not among the size keys, so a price below 0 is accepted here, unlike a thickness or
            // width.
            if (ReadFloat(key, value, x))
                row.SetCijena(float(x));
        } else if (float* target = key == "DEB"      ? &row.debljina
                                   : key == "SIRINA" ? &row.sirina
                                   : key == "DUZINA" ? &row.duzina
                                   : key == "TEZINA" ? &row.Tezina
                                                     : nullptr) {
            // Keys that match no field left the pointer null and do not get this far.
            if (ReadFloat(key, value, x) && !RefusedSize(key, value, x))
                *target = float(x);
        }
    }

    // DEBn, CIJENAn, SIFRAn, SIRINAn and DUZINAn of version 6, n = 1 to 20.
    void ReadNumberedRowKey(const std::string& key, const std::string& value)
    {
        // "CIJENA12" splits into CIJENA and 12. Keys without a digit, or starting with one, are
        // not row keys.
        const auto digits = key.find_first_of("0123456789");
        if (digits == std::string::npos || digits == 0)
            return;
        const std::string name = key.substr(0, digits);
        long long n = 0;
        if (!TextToInt(key.substr(digits), n) || n < 1 || n > kMxcNumberedRows)
            return;
        // Checked before a row is made, so that an unknown key such as "FOO3" adds no empty row.
        if (name != "DEB" && name != "CIJENA" && name != "SIFRA" && name != "SIRINA" && name != "DUZINA")
            return;
        // DEBn has to lead its group, as no other key records the number: DEB1, CIJENA1 and SIFRA1
        // fill one row, then DEB2 opens the next.
        if (!row_ || n != lastDebNumber_)
            NewRow();
        if (name == "DEB")
            lastDebNumber_ = int(n);
        // With the number removed, the names are those of the "<DATA>" blocks, so both forms share
        // one parser.
        ReadRowKey(*row_, name, value);
    }

    Tmaterijal& catalogue_;
    std::string path_, folder_;
    int lineNumber_ = 0;
    // Stays 0 until VER is read, so VER has to come before the first "<DATA>" for the rows to be
    // filled.
    int version_ = 0;
    // Owns the material between "<MAT>" and "<ENDMAT>"; WorkMat, and after PICFILE the group,
    // point at it meanwhile.
    std::unique_ptr<TMatTex> entry_;
    // Borrowed from entry_'s row list; null when no row is open for writing.
    TCjDimData* row_ = nullptr;
    // 0 means no DEBn yet, as the row numbers start at 1.
    int lastDebNumber_ = 0;
    bool uidStored_ = false;
    bool rowMode_ = false;
    bool inSetup_ = false;
    StringList setup_;
};

// The counterpart of ReadField: both switch on the same variant types, so a new type in TMxcField
// needs a branch in each.
void MxcWriteField(std::vector<std::string>& lines, const std::string& key, const TMxcField& field)
{
    const std::string value = std::visit(
        [](auto target) -> std::string {
            using T = decltype(target);
            if constexpr (std::is_same_v<T, std::string*>)
                return *target;
            else if constexpr (std::is_same_v<T, StringList*>)
                return target->CommaText();
            else if constexpr (std::is_same_v<T, bool*>)
                return MxcBoolText(*target);
            else if constexpr (std::is_same_v<T, float*>)
                return MxcFloatText(*target);
            else if constexpr (std::is_same_v<T, TMxcMargin>)
                return MxcMarginText(*target.value);
            else
                return std::to_string(static_cast<long long>(*target));
        },
        field);
    // The value is not escaped. The reader splits at the first "=" only, so a value may contain
    // that sign, but a line break would cut it in two.
    lines.push_back(key + "=" + value);
}

void MxcWriteMaterial(std::vector<std::string>& lines, TMatTex& entry)
{
    TMaterijalObj& m = entry.Materijal();
    lines.push_back("<MAT>");
    lines.push_back("NAZIV=" + m.Naziv);
    // NAZIV and MUID come before PICFILE, so on reading the entry already has its name and UID
    // when PICFILE adds it to the group.
    lines.push_back("MUID=" + m.UID());
    lines.push_back("PICFILE=" + m.PicFile);
    for (const TMxcKey& key : MxcMaterialKeys())
        MxcWriteField(lines, key.key, key.field(m));
    StringList setup;
    entry.WriteOptimizationSetup(setup);
    // The setup lines go in as delivered; no tags are added around them here.
    for (int i = 0; i < setup.Count(); ++i)
        lines.push_back(setup[i]);
    const TCjDimDataList& rows = m.CijeneIDimenzije();
    for (std::size_t i = 0; i < rows.Count(); ++i) {
        const TCjDimData& row = *rows.getCjDimData(i);
        lines.push_back("<DATA>");
        // Numbers not above 0 and empty texts are left out, and on reading such a field keeps what
        // a new row starts with. AKTIVAN is written for every row.
        if (row.debljina > 0)
            lines.push_back("DEB=" + MxcFloatText(row.debljina));
        if (row.cijena() > 0)
            lines.push_back("CIJENA=" + MxcFloatText(row.cijena()));
        if (!row.sifra.empty())
            lines.push_back("SIFRA=" + row.sifra);
        if (row.sirina > 0)
            lines.push_back("SIRINA=" + MxcFloatText(row.sirina));
        if (row.duzina > 0)
            lines.push_back("DUZINA=" + MxcFloatText(row.duzina));
        if (!row.BumpImage.empty())
            lines.push_back("NORMAL=" + row.BumpImage);
        if (row.Tezina > 0)
            lines.push_back("TEZINA=" + MxcFloatText(row.Tezina));
        lines.push_back("AKTIVAN=" + MxcBoolText(row.Aktivan));
        lines.push_back("<ENDDATA>");
    }
    lines.push_back("<ENDMAT>");
}

} // namespace

// Reads into the group that FWorkMatData points to, so the caller sets that first; without one,
// ORDER is ignored and PICFILE adds the entry to no group.
void Tmaterijal::ReadTextGroupFile(const std::string& path, const std::string& folder)
{
    std::string text;
    std::error_code ec;
    // A missing or unreadable file is passed over silently, and the error-code form keeps the file
    // check from throwing.
    if (!std::filesystem::is_regular_file(path, ec) || !ReadTextFile(path, text))
        return;
    // Its destructor runs on leaving this method and clears away a material left open at the end
    // of the text.
    TMxcTextReader reader(*this, path, folder);
    reader.Read(SplitLines(text));
}

// Writes one file per group, each into that group's own folder under MasterFolder.
void Tmaterijal::SaveXmlMat() const
{
    for (int g = 0; g < GroupCount(); ++g) {
        const Tmatdata& group = *GetFolderMat(g);
        // ORDER takes the group's current position, not its stored Redosljed, so saved groups are
        // numbered 0, 1, 2 without gaps.
        std::vector<std::string> lines = {"VER=" + std::to_string(kMxcNewestVersion),
                                          "MATCOUNT=" + std::to_string(group.Count()), "ORDER=" + std::to_string(g)};
        for (int i = 0; i < group.Count(); ++i)
            MxcWriteMaterial(lines, *group.GetMatTex(i));
        const std::string folder = FindPathNoCase(MasterFolder, group.Folder);
        std::error_code ec;
        // An existing folder is no error, and a failure does not throw: the write below is
        // attempted either way.
        std::filesystem::create_directories(folder, ec);
        WriteTextFile(FindPathNoCase(folder, MatFileName3), JoinLines(lines), TextEncoding::Ansi);
    }
}

} // namespace kastro
