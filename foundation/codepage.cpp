/*
 * Converts text byte by byte through one table for the upper half of the code page, while values
 * below 0x80 pass unchanged. The way back uses a map built from the same table, so the two
 * directions cannot drift apart. The length-prefixed forms only add or strip the length byte
 * around these conversions.
 */
#include "foundation/codepage.h"

#include "foundation/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

namespace kastro {
namespace {

// Unicode code points of bytes 0x80..0xFF in Windows-1250 (0 = unassigned).
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

} // namespace

std::string Cp1250ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out += ch;
        else
            AppendUtf8(out, kHigh[c - 0x80] ? kHigh[c - 0x80] : char32_t(c));
    }
    return out;
}

std::string Utf8ToCp1250(std::string_view utf8)
{
    // Built once, on the first call. Unassigned entries are left out, so they never become a
    // target.
    static const auto reverse = [] {
        std::unordered_map<char32_t, char> map;
        for (int i = 0; i < 128; ++i)
            if (kHigh[i])
                map[kHigh[i]] = static_cast<char>(0x80 + i);
        return map;
    }();
    std::string out;
    out.reserve(utf8.size());
    // The loop has no step of its own: DecodeUtf8 has to advance i, on failure too, or the loop
    // would not end.
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        if (!DecodeUtf8(utf8, i, cp)) {
            out += '?';
            continue;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else {
            auto it = reverse.find(cp);
            out += it != reverse.end() ? it->second : '?';
        }
    }
    return out;
}

std::string ShortStringToUtf8(const unsigned char* shortString)
{
    if (!shortString)
        return {};
    // The length byte is unsigned, so 200 stays 200, and no terminating zero is needed or looked
    // for.
    return Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(shortString + 1), shortString[0]));
}

void Utf8ToShortString(std::string_view utf8, unsigned char (&record)[256])
{
    const std::string bytes = Utf8ToCp1250(utf8);
    // The cut comes after the conversion, so it counts single-byte characters and cannot split a
    // UTF-8 sequence. Bytes of the record past the length keep their old content.
    const std::size_t length = std::min<std::size_t>(bytes.size(), 255);
    record[0] = static_cast<unsigned char>(length);
    std::copy_n(bytes.begin(), length, record + 1);
}

} // namespace kastro
