#pragma once
// The fields of a curve-system line in order, each as its key and value: the line
// is split into items as the quoted-item reader splits it, and each item at its
// first "=".

#include "foundation/texthelpers.h"
#include "model/curvetextkeys.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace kastro {

class CurveLineFields {
public:
    explicit CurveLineFields(std::string_view line) : fLine(line.substr(0, line.find('\0'))) {}

    // False past the last item; key is None for an item without "=" or with a name
    // that is no key. The value lives as long as the line and this reader, up to
    // the next call.
    bool Next(TCurveTextKey& key, std::string_view& value)
    {
        if (!fGeneral) {
            if (ReadPlainField(key, value))
                return true;
            fGeneral.emplace(fLine.substr(fPos), ',');
        }
        return ReadGeneralField(key, value);
    }

private:
    // The common item: quoted, its "=" or closing quote in its first 16 bytes, no
    // doubled quote, and followed at once by the comma and then by no blank. It is
    // read a word at a time, trying first the key the writer writes after the last
    // one; false (nothing read) for any other item.
    bool ReadPlainField(TCurveTextKey& key, std::string_view& value)
    {
        using textwords::Load;
        using textwords::Matches;
        const std::size_t size = fLine.size();
        // Room for two words after the opening quote, so that no check is made before each load.
        if (size - fPos < 17 || fLine[fPos] != '"')
            return false;
        const char* const name = fLine.data() + fPos + 1;
        const char* const end = fLine.data() + size;
        const std::uint64_t first = Load<std::uint64_t>(name);
        const TCurveTextKey expected = KeyWrittenAfter(fLastKey);
        std::size_t sign = 0;
        const char* close = nullptr;
        if (expected != TCurveTextKey::None && StartsWithKey(name, first, expected)) {
            key = expected;
            sign = curvekeys::kTable.entries[int(key)].size;
            close = textwords::Find(name + sign + 1, end, '"');
        } else {
            const std::uint64_t second = Load<std::uint64_t>(name + 8);
            const std::uint64_t signs1 = Matches(first, '='), signs2 = Matches(second, '=');
            const std::uint64_t quotes1 = Matches(first, '"'), quotes2 = Matches(second, '"');
            // The first "=" and the first quote, as byte offsets (16 for none).
            sign = signs1 ? std::countr_zero(signs1) / 8 : signs2 ? 8 + std::countr_zero(signs2) / 8 : 16;
            const std::size_t quote =
                quotes1 ? std::countr_zero(quotes1) / 8 : quotes2 ? 8 + std::countr_zero(quotes2) / 8 : 16;
            if (sign == 16 && quote == 16)
                return false;
            close = quote < 16 ? name + quote : textwords::Find(name + 16, end, '"');
            if (sign > quote) {  // no "="
                key = TCurveTextKey::None;
                sign = std::size_t(close - name);
            } else {
                const std::uint64_t head = sign >= 8 ? first : first & ((std::uint64_t(1) << (8 * sign)) - 1);
                key = sign >= curvekeys::kShortest && sign <= curvekeys::kLongest ? FindCurveTextKey(name, sign, head)
                                                                                 : TCurveTextKey::None;
            }
        }
        // The closing quote, then the comma and no blank.
        if (end - close < 2 || close[1] != ',' || (end - close > 2 && static_cast<unsigned char>(close[2]) <= 32))
            return false;
        fPos = std::size_t(close - fLine.data()) + 2;
        value = sign < std::size_t(close - name) ? std::string_view(name + sign + 1, std::size_t(close - name) - sign - 1)
                                                 : std::string_view();
        fLastKey = key;
        return true;
    }
    bool ReadGeneralField(TCurveTextKey& key, std::string_view& value);

    std::string_view fLine;
    std::size_t fPos = 0;
    TCurveTextKey fLastKey = TCurveTextKey::None;
    // From the first other item on, the general reader takes the rest of the line.
    std::optional<QuotedItemReader> fGeneral;
};

} // namespace kastro
