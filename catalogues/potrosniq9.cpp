// Conversion of the older single binary catalogue Q9.pot into the group files.
#include "catalogues/potrosnidata.h"

#include "foundation/codepage.h"
#include "foundation/log.h"
#include "foundation/useralerts.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace kastro {

namespace fs = std::filesystem;

namespace {

// The version number fills the last four bytes of the header, at offset 256, and the first record
// follows directly.
constexpr std::size_t kHeaderSize = 260;

// Bytes per record, or 0 for an unknown version, which the caller must rule out before dividing by
// it. Versions 4 to 6 share one size and differ in which fields are read.
std::size_t RecordSize(std::int32_t version)
{
    switch (version) {
    case 1: return 726;
    case 2: return 982;
    case 3: return 1753;
    case 4:
    case 5:
    case 6: return 2781;
    default: return 0;
    }
}

// Copied with memcpy because the offsets need not be aligned for T. A field reaching past the
// record reads as zero.
template <class T>
T At(const std::vector<char>& record, std::size_t offset)
{
    T value{};
    if (offset + sizeof(T) <= record.size())
        std::memcpy(&value, record.data() + offset, sizeof(T));
    return value;
}

// A length-prefixed single-byte string of up to 255 characters in 256 bytes.
std::string ShortString(const std::vector<char>& record, std::size_t offset)
{
    if (offset + 256 > record.size())
        return {};
    // Read as unsigned, so the length is 0..255 and the text stays within the 256 bytes checked
    // above.
    const std::size_t length = static_cast<unsigned char>(record[offset]);
    return Cp1250ToUtf8(std::string_view(record.data() + offset + 1, length));
}

// The bound itself is excluded: 9999 gives 0..9998. It must be at least 1.
int RandomBelow(int bound)
{
    static thread_local std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, bound - 1)(random);
}

} // namespace

double Real48ToDouble(const unsigned char* b)
{
    if (b[0] == 0)
        return 0;
    // Bytes 1..5 hold the 39-bit fraction below an implied 1, least significant first.
    std::uint64_t mantissa = 0;
    // Goes from the highest byte down; the top bit of byte 5 is the sign and is masked out.
    for (int i = 5; i >= 1; --i)
        mantissa = (mantissa << 8) | (i == 5 ? (b[i] & 0x7F) : b[i]);
    const double fraction = 1.0 + double(mantissa) / double(std::uint64_t(1) << 39);
    // Byte 0 is the exponent, biased by 129. With bytes 84 00 00 00 00 20 (hex) the fraction is
    // 1.25 and the exponent 132 - 129 = 3, which gives 10.
    const double value = std::ldexp(fraction, int(b[0]) - 129);
    return (b[5] & 0x80) ? -value : value;
}

// Adds the records of the old file, if there is one, to the catalogue and then saves everything.
// The save also runs when the file is absent or its version unknown.
void TPotrosniData::ConvertOldCatalogue()
{
    std::error_code ec;
    if (fs::is_regular_file(FName, ec)) {
        std::ifstream in(FName, std::ios::binary);
        std::vector<char> header(kHeaderSize);
        in.read(header.data(), std::streamsize(kHeaderSize));
        const std::int32_t version = in.gcount() == std::streamsize(kHeaderSize) ? At<std::int32_t>(header, 256) : 0;
        const std::size_t size = RecordSize(version);
        if (size == 0) {
            ShowMessage("Nepoznata verzija potrošnog materijala !!!\nVer: " + std::to_string(version));
        } else {
            const auto fileSize = std::size_t(fs::file_size(FName, ec));
            // A known version implies a complete header, so the subtraction cannot wrap. A version
            // 1 file of 1722 bytes holds (1722 - 260) / 726 = 2 records, with 10 bytes left over.
            const std::size_t count = (fileSize - kHeaderSize) / size;
            if ((fileSize - kHeaderSize) % size != 0)
                LogWarning(FName + ": " + std::to_string((fileSize - kHeaderSize) % size) +
                           " bytes after the last whole record ignored");
            std::set<std::string> guids;
            bool changed = false;
            std::vector<char> record(size);
            for (std::size_t n = 0; n < count && in.read(record.data(), std::streamsize(size)); ++n) {
                TPotOldRecord r;
                r.Naziv = ShortString(record, 0);
                r.Oznaka = ShortString(record, 256);
                for (int i = 0; i < 20; ++i) {
                    // Twenty pairs of ten bytes, a 4-byte float and a 6-byte real, fill offsets
                    // 512 to 711; the next field starts at 712.
                    const std::size_t at = 512 + std::size_t(i) * 10;
                    r.Cijene.emplace_back(At<float>(record, at),
                                          Real48ToDouble(reinterpret_cast<const unsigned char*>(record.data() + at + 4)));
                }
                r.Debljina = At<float>(record, 712);
                r.Tip = record[716] == 0 ? Duzni : Komadni;
                if (version >= 4) {
                    r.MainPic = ShortString(record, 1753);
                    r.GUID = ShortString(record, 2525);
                    r.TipDuznog = At<std::int32_t>(record, 2777);
                }
                if (version >= 5) {
                    r.PdfFile = ShortString(record, 2009);
                    r.KatalogPage = At<std::int32_t>(record, 2521);
                }
                // Records below version 4 have no GUID and so get one here. Oznaka "ABCDEFG" gives
                // "OABCDE" plus a random number, drawn again while an earlier record of this file
                // has the same.
                if (version < 6 && r.GUID.rfind("O", 0) != 0) {
                    const std::string stem = r.Oznaka.empty() ? std::to_string(n) : r.Oznaka.substr(0, 5);
                    do
                        r.GUID = "O" + stem + std::to_string(RandomBelow(9999));
                    while (guids.count(r.GUID));
                    changed = true;
                }
                guids.insert(r.GUID);
                Add(NoviFromData(r));
            }
            // Closed before the rename, which some platforms refuse for an open file.
            in.close();
            // Moved aside because the new GUIDs are random: converting the same file again would
            // give its items other identities.
            if (changed && version < 6)
                fs::rename(FName, fProgramFolder + "KOld" + std::to_string(RandomBelow(9999)) + ".pot", ec);
        }
    }
    PisiPot();
}

} // namespace kastro
