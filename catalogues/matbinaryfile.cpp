// The older binary group file "MatDat.Q9X": a 37-byte header with the signature
// "Zuna Lumbra" and a version, then fixed-size little-endian records whose layout
// follows the version (4: 1120 bytes, 3: 849, 2: 429, any other: 645). Prices are
// 6-byte reals; texts are length-prefixed single-byte Windows-1250 strings.

#include "catalogues/matcatalogue.h"
#include "catalogues/matoldrecord.h"
#include "foundation/codepage.h"
#include "foundation/log.h"
#include "foundation/paths.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kastro {

namespace {

constexpr const char* kQ9xSignature = "Zuna Lumbra";
// One length byte, 20 bytes of signature text and four 32-bit integers: 1 + 20 + 16 = 37.
constexpr std::size_t kQ9xHeaderSize = 37;
constexpr std::size_t kQ9xNameCapacity = 60, kQ9xCodeCapacity = 10, kQ9xNormalCapacity = 46, kQ9xUserCapacity = 50;
constexpr std::size_t kQ9xSlotCount = 20;
constexpr std::int32_t kQ9xNewestVersion = 4;

// These sizes must equal what Q9xReadRecord consumes. Up to the colours a record takes 225 bytes;
// AlfaMode and the old slots add 4 + 200 (429), the coded slots 420 (849), and the version 4 tail
// 271 (1120). The default layout has the coded slots without the old ones: 225 + 420 = 645.
std::size_t Q9xRecordSize(std::int32_t version)
{
    switch (version) {
    case 4: return 1120;
    case 3: return 849;
    case 2: return 429;
    default: return 645;
    }
}

// The 6-byte real: exponent biased by 129 (0 is the value 0), a 39-bit mantissa with
// an implied leading 1, least significant byte first, the sign in the top bit.
double Q9xRealToDouble(const std::uint8_t* b)
{
    if (b[0] == 0)
        return 0;
    std::uint64_t mantissa = 0;
    // The loop starts at the most significant byte, whose top bit is masked off because it is the
    // sign. For bytes 84 00 00 00 00 20 (hex) the mantissa is 2^37, a fraction of 0.25, and the
    // exponent 132 - 129 = 3, so the value is 1.25 * 8 = 10.
    for (int i = 5; i >= 1; --i)
        mantissa = (mantissa << 8) | (i == 5 ? b[i] & 0x7F : b[i]);
    const double value = std::ldexp(1.0 + std::ldexp(double(mantissa), -39), int(b[0]) - 129);
    return (b[5] & 0x80) ? -value : value;
}

void DoubleToQ9xReal(double value, std::uint8_t* b)
{
    std::memset(b, 0, 6);
    // Infinities and NaN have no form in this format and are stored as zero.
    if (value == 0 || !std::isfinite(value))
        return;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // 0.5 <= fraction < 1
    auto mantissa = std::uint64_t(std::llround((fraction * 2 - 1) * std::ldexp(1.0, 39)));
    // frexp gives a fraction below 1, while the format wants 1.x, so the exponent drops by one
    // before the bias of 129 is added. For 10 that is 0.625 with exponent 4: the mantissa is 0.25
    // * 2^39 and the biased exponent 132.
    int biased = exponent + 128;
    // Rounding can lift the mantissa to 2^39, one bit too many; the value is then exactly the next
    // power of two.
    if (mantissa >> 39) {
        mantissa = 0;
        ++biased;
    }
    // Too small for the format: the six bytes stay zero.
    if (biased <= 0)
        return;
    // Too large values are clamped to the greatest magnitude the format holds, with the sign still
    // added below.
    if (biased > 255) {
        biased = 255;
        mantissa = (std::uint64_t(1) << 39) - 1;
    }
    b[0] = std::uint8_t(biased);
    // The mantissa is below 2^39, so it leaves the top bit of b[5] free for the sign.
    for (int i = 1; i <= 5; ++i)
        b[i] = std::uint8_t(mantissa >> (8 * (i - 1)));
    if (value < 0)
        b[5] |= 0x80;
}

// Reads the fields of a record one after another.
class TQ9xCursor {
public:
    // The cursor does no bounds checking; the caller must supply a whole record of the version
    // being read.
    explicit TQ9xCursor(const std::uint8_t* data) : p_(data) {}
    std::int32_t Int()
    {
        std::int32_t v;
        // Fields are packed without padding, so an integer may stand at an odd offset; memcpy
        // reads it without needing alignment.
        std::memcpy(&v, Take(4), 4);
        return v;
    }
    float Float()
    {
        float v;
        std::memcpy(&v, Take(4), 4);
        return v;
    }
    std::uint8_t Byte() { return *Take(1); }
    double Real() { return Q9xRealToDouble(Take(6)); }
    std::string Text(std::size_t capacity)
    {
        // The field takes its full capacity plus the length byte whatever the text's length, which
        // keeps the following fields in place.
        const std::uint8_t* s = Take(capacity + 1);
        // A length byte above the capacity is cut to it, so the text never runs into the next
        // field.
        const std::size_t length = std::min<std::size_t>(s[0], capacity);
        return Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(s + 1), length));
    }
    void Colour(std::array<float, 4>& c)
    {
        for (float& x : c)
            x = Float();
    }
    void Skip(std::size_t n) { Take(n); }

private:
    const std::uint8_t* Take(std::size_t n)
    {
        const std::uint8_t* at = p_;
        p_ += n;
        return at;
    }
    const std::uint8_t* p_;
};

// Writes the fields of a record one after another.
class TQ9xWriter {
public:
    // Keeps a reference to the string, which must outlive the writer.
    explicit TQ9xWriter(std::string& out) : out_(out) {}
    void Int(std::int32_t v) { Raw(&v, 4); }
    void Float(float v) { Raw(&v, 4); }
    void Byte(std::uint8_t v) { Raw(&v, 1); }
    void Real(double v)
    {
        std::uint8_t b[6];
        DoubleToQ9xReal(v, b);
        Raw(b, 6);
    }
    void Text(const std::string& utf8, std::size_t capacity)
    {
        // The cut is made after conversion, when each character is one byte, so it cannot split a
        // character as a cut in UTF-8 could.
        std::string bytes = Utf8ToCp1250(utf8).substr(0, capacity);
        Byte(std::uint8_t(bytes.size()));
        // Zero padding gives the field its fixed width, so records keep their constant size.
        bytes.resize(capacity, '\0');
        out_ += bytes;
    }
    void Colour(const std::array<float, 4>& c)
    {
        for (float x : c)
            Float(x);
    }

private:
    void Raw(const void* data, std::size_t n) { out_.append(static_cast<const char*>(data), n); }
    std::string& out_;
};

void Q9xReadColours(TQ9xCursor& in, TMatPropObj& p, bool withAlfaMode)
{
    in.Colour(p.Ambient);
    in.Colour(p.Diffuse);
    in.Colour(p.Specular);
    in.Colour(p.Emission);
    p.Shininess = in.Int();
    p.TwoSided = in.Byte() != 0;
    p.MinFilter = std::uint32_t(in.Int());
    p.MagFilter = std::uint32_t(in.Int());
    p.Mode = std::uint32_t(in.Int());
    // The oldest layout has no such field; reading it there would shift everything after it by
    // four bytes.
    p.AlfaMode = withAlfaMode ? in.Int() : 0;
}

// Reads the common start and then as many further sections as the version has, returning early for
// shorter layouts. Fields that a version lacks keep the defaults of TMatOldData. The order of the
// reads is the file layout and must match Q9xRecordBytes.
TMatOldData Q9xReadRecord(const std::uint8_t* data, std::int32_t version)
{
    TQ9xCursor in(data);
    TMatOldData r;
    r.Naziv = in.Text(kQ9xNameCapacity);
    r.PicFile = in.Text(kQ9xNameCapacity);
    r.TexX = in.Int();
    r.TexY = in.Int();
    r.TexZ = in.Int();
    r.Tip = in.Byte();
    r.Mv = in.Int();
    r.Ms = in.Int();
    r.God = in.Byte() != 0;
    // Versions below 2 or above 4 count as the oldest layout, the same ones that fall to the
    // default size in Q9xRecordSize; the two choices must stay in step.
    const bool oldest = version < 2 || version > kQ9xNewestVersion;
    Q9xReadColours(in, r.MatProp, !oldest);
    if (!oldest) {
        // The old slots: thickness and price only.
        for (auto& slot : r.Slots) {
            slot.debljina = in.Float();
            slot.cijena = in.Real();
        }
        if (version == 2)
            return r;
    }
    // In versions 3 and 4 this second table overwrites the thickness and price just read and adds
    // the code.
    for (auto& slot : r.Slots) {
        slot.debljina = in.Float();
        slot.cijena = in.Real();
        slot.sifra = in.Text(kQ9xCodeCapacity);
    }
    if (version != kQ9xNewestVersion)
        return r;
    for (auto& slot : r.Slots) {
        slot.sirina = in.Float();
        slot.duzina = in.Float();
    }
    // This text is stepped over and not kept; its length byte makes it 51 bytes.
    in.Skip(kQ9xUserCapacity + 1);
    r.TipIzracuna = in.Int();
    r.Refleksija = in.Byte() != 0;
    r.Tiprefleksije = in.Int();
    r.TipBlendanja = in.Int();
    r.NormalMap = in.Text(kQ9xNormalCapacity);
    return r;
}

// Produces one record in the version 4 layout, 1120 bytes, in the order in which Q9xReadRecord
// takes it.
std::string Q9xRecordBytes(const TMatTex& entry)
{
    const TMaterijalObj& m = entry.Materijal();
    const TCjDimDataList& rows = m.CijeneIDimenzije();
    // Gives null past the last row, which the code below writes as zeros and empty text. Rows
    // after the twentieth have no slot and are left out.
    auto row = [&rows](std::size_t k) { return k < rows.Count() ? rows.getCjDimData(k) : nullptr; };
    std::string out;
    TQ9xWriter w(out);
    w.Text(m.Naziv, kQ9xNameCapacity);
    w.Text(m.PicFile, kQ9xNameCapacity);
    w.Int(m.TexX);
    w.Int(m.TexY);
    w.Int(m.TexZ);
    w.Byte(m.Tip);
    w.Int(m.Mv);
    w.Int(m.Ms);
    w.Byte(m.God ? 1 : 0);
    const TMatPropObj& p = m.MatProp;
    w.Colour(p.Ambient);
    w.Colour(p.Diffuse);
    w.Colour(p.Specular);
    w.Colour(p.Emission);
    w.Int(p.Shininess);
    w.Byte(p.TwoSided ? 1 : 0);
    w.Int(std::int32_t(p.MinFilter));
    w.Int(std::int32_t(p.MagFilter));
    w.Int(std::int32_t(p.Mode));
    w.Int(p.AlfaMode);
    auto thicknessAndPrice = [&](std::size_t k) {
        w.Float(row(k) ? row(k)->debljina : 0);
        w.Real(row(k) ? row(k)->cijena() : 0);
    };
    for (std::size_t k = 0; k < kQ9xSlotCount; ++k)
        thicknessAndPrice(k);  // the old slots
    for (std::size_t k = 0; k < kQ9xSlotCount; ++k) {
        thicknessAndPrice(k);
        w.Text(row(k) ? row(k)->sifra : std::string(), kQ9xCodeCapacity);
    }
    for (std::size_t k = 0; k < kQ9xSlotCount; ++k) {
        w.Float(row(k) ? row(k)->sirina : 0);
        w.Float(row(k) ? row(k)->duzina : 0);
    }
    // Fills the field that Q9xReadRecord skips, so that the fields after it keep their offsets.
    w.Text("", kQ9xUserCapacity);
    w.Int(std::int32_t(m.TipIzracuna));
    w.Byte(m.AddonData.Refleksija ? 1 : 0);
    w.Int(m.AddonData.Tiprefleksije);
    w.Int(m.AddonData.TipBlendanja);
    w.Text(m.AddonData.refpic, kQ9xNormalCapacity);
    return out;
}

} // namespace

void TMatTex::FillFromOldData(const TMatOldData& fd)
{
    // The entry is reset first, and the record's values are then laid over it.
    Reset();
    TMaterijalObj& m = *Fmaterijal;
    m.Naziv = fd.Naziv;
    m.PicFile = fd.PicFile;
    m.TexX = fd.TexX;
    m.TexY = fd.TexY;
    m.TexZ = fd.TexZ;
    m.Tip = TTipmaterijala(fd.Tip);
    m.Mv = fd.Mv;
    m.Ms = fd.Ms;
    m.God = fd.God;
    m.MatProp = fd.MatProp;
    m.TipIzracuna = std::uint32_t(fd.TipIzracuna);
    m.AddonData.Refleksija = fd.Refleksija;
    m.AddonData.Tiprefleksije = fd.Tiprefleksije;
    m.AddonData.TipBlendanja = fd.TipBlendanja;
    for (const TMatOldData::TPriceSlot& slot : fd.Slots) {
        // A slot without thickness, price and code counts as unused, whatever its width and
        // length. Used slots close up: if only slots 0 and 3 are filled, they become rows 0 and 1.
        if (slot.debljina == 0 && slot.cijena == 0 && slot.sifra.empty())
            continue;
        TCjDimData* row = m.CijeneIDimenzije().AddNewCjDimData();
        row->debljina = slot.debljina;
        row->SetCijena(float(slot.cijena));
        row->sifra = slot.sifra;
        row->sirina = slot.sirina;
        row->duzina = slot.duzina;
    }
}

// Expects FWorkMatData to be the group being loaded, as LOADXmlMat arranges; without one the
// entries reach only the material list. A file that cannot be opened is passed over silently.
void Tmaterijal::ReadBinaryGroupFile(const std::string& path, const std::string& folder)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t signatureLength = std::strlen(kQ9xSignature);
    // The size test comes first, so the signature and version below are read only from a complete
    // header.
    if (bytes.size() < kQ9xHeaderSize || data[0] != signatureLength ||
        std::memcmp(data + 1, kQ9xSignature, signatureLength) != 0) {
        LogWarning(path + " is not a material file (wrong signature); it is not read");
        return;
    }
    std::int32_t version = 0;
    // The version follows the length byte and the 20-byte signature field, hence offset 21.
    std::memcpy(&version, data + 21, 4);
    const std::size_t recordSize = Q9xRecordSize(version);
    std::size_t at = kQ9xHeaderSize;
    // The length of the file sets the number of records; the count in the header is not consulted.
    // A version 4 file of 2300 bytes gives two records ending at 2277, and the 23 bytes left over
    // cause the warning.
    for (; at + recordSize <= bytes.size(); at += recordSize) {
        const TMatOldData record = Q9xReadRecord(data + at, version);
        auto* entry = new TMatTex(folder);
        entry->FillFromOldData(record);
        // The format stores no UID, so false lets AddReadMaterial derive one from the picture
        // name.
        AddReadMaterial(entry, false);
        if (FWorkMatData)
            FWorkMatData->Add(entry->Materijal().PicFile, entry);
        WorkMat = entry;
    }
    if (at < bytes.size())
        LogWarning(path + ": the last material record is cut short; the records before it are kept");
}

// Writes each group to its own folder in the version 4 layout, replacing an earlier file. A
// failure is logged and the remaining groups are still written. LOADXmlMat reads these files back
// only where a folder has no MatFileName3 file.
void Tmaterijal::PisiMatOldV2() const
{
    for (int g = 0; g < GroupCount(); ++g) {
        const Tmatdata& group = *GetFolderMat(g);
        std::string out;
        TQ9xWriter header(out);
        // A capacity of 20 puts the version at offset 21, where ReadBinaryGroupFile looks for it.
        header.Text(kQ9xSignature, 20);
        header.Int(kQ9xNewestVersion);
        header.Int(group.Count());
        header.Int(0);
        header.Int(0);
        for (int i = 0; i < group.Count(); ++i)
            out += Q9xRecordBytes(*group.GetMatTex(i));
        const std::string folder = FindPathNoCase(MasterFolder, group.Folder);
        std::error_code ec;
        // An error here is not examined; if the folder is missing, the stream fails to open and
        // the check below reports it.
        std::filesystem::create_directories(folder, ec);
        std::ofstream file(FindPathNoCase(folder, MatFileName), std::ios::binary | std::ios::trunc);
        file.write(out.data(), std::streamsize(out.size()));
        if (!file)
            LogError("The material file of group " + group.Folder + " could not be written");
    }
}

} // namespace kastro
