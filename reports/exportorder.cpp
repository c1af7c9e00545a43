/*
 * Reads a saved order in one pass over the file's bytes: version, note length, note, rows length,
 * rows. ReadInt32 moves a shared position forward, and the text is decoded only once the lengths
 * have been accepted.
 */
#include "reports/exportorder.h"

#include "foundation/textfile.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace kastro {

namespace {

bool ReadInt32(const std::string& bytes, std::size_t& pos, std::int32_t& value)
{
    // The position never passes the end, so the unsigned subtraction cannot wrap. On failure
    // neither pos nor value changes.
    if (bytes.size() - pos < 4)
        return false;
    std::uint32_t v = 0;
    // Lowest byte first: 2C 01 00 00 gives 44 + 256 = 300.
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(static_cast<unsigned char>(bytes[pos + std::size_t(i)])) << (8 * i);
    value = static_cast<std::int32_t>(v);
    pos += 4;
    return true;
}

} // namespace

bool ReadExportOrder(const std::string& path, TExportOrder& order, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open file " + path;
        return false;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::size_t pos = 0;
    std::int32_t version = 0, noteLength = 0, rowsLength = 0;
    if (!ReadInt32(bytes, pos, version)) {
        error = "Neispravna datoteka !!!";
        return false;
    }
    if (version != 1 && version != 2) {
        error = "Nepoznata verzija !!!";
        return false;
    }
    // Lengths are checked against what the file holds before anything is taken.
    if (!ReadInt32(bytes, pos, noteLength) || noteLength < 0 || std::size_t(noteLength) > bytes.size() - pos) {
        error = "Neispravna datoteka !!!";
        return false;
    }
    const std::string note = bytes.substr(pos, std::size_t(noteLength));
    pos += std::size_t(noteLength);
    std::string rows;
    // A file that ends after the note is accepted and gives an order without row text.
    if (ReadInt32(bytes, pos, rowsLength)) {
        if (rowsLength < 0) {
            error = "Neispravna datoteka !!!";
            return false;
        }
        // substr cuts a length that is too large down to what is left.
        rows = bytes.substr(pos, std::size_t(rowsLength));
    }
    // The caller's order is written only here, after the last check that can fail.
    order.note = DecodeText(note);
    order.rows = SplitLines(DecodeText(rows));
    return true;
}

} // namespace kastro
