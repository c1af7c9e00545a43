/*
 * Writes and reads values in a tagged binary form: one byte names the kind of value and its
 * payload follows, multi-byte integers in little-endian order. TcWriter gathers bytes in a buffer
 * and picks a compact tag for integers and texts, while TcReader fills a buffer from the stream
 * and decides by the tag what to decode, refuse or skip. Because the reader takes bytes ahead of
 * need, the stream's own position can be ahead of the reader's until the reader is destroyed.
 * Helpers at the end turn whole streams into hexadecimal text and back, and move vectors without
 * tags.
 */
#include "foundation/propertystream.h"

#include "foundation/codepage.h"
#include "foundation/extended80.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/utf8.h"
#include "foundation/vectormath.h"

#include <cstring>

namespace kastro {

namespace {

// Text in the single-byte code page as UTF-8; ASCII, the usual case, as it is.
std::string SingleByteText(std::string bytes)
{
    return IsAscii(bytes) ? bytes : Cp1250ToUtf8(bytes);
}

template <class T>
T FromLittleEndian(const std::uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);  // the program runs on little-endian machines only
    return v;
}

constexpr int kMaxSkipDepth = 1000;

} // namespace

// ---------------------------------------------------------------- writer

TcWriter::~TcWriter()
{
    // A destructor must not raise: a writer whose bytes matter is flushed by its
    // owner first (as SaveTostream does), so that a refusing stream reaches the caller.
    try {
        FlushBuffer();
    } catch (const std::exception& e) {
        LogError(e.what());
    }
}

void TcWriter::FlushBuffer()
{
    if (fill_ > 0) {
        const std::size_t n = fill_;
        // Cleared before the write: if the stream raises, the destructor's flush finds nothing
        // left and does not send the same bytes again.
        fill_ = 0;
        aStream.Write(buffer_.data(), n);
    }
}

void TcWriter::Write(const void* buffer, std::size_t count)
{
    if (count <= kBufferSize - fill_) {
        std::memcpy(buffer_.data() + fill_, buffer, count);
        fill_ += count;
        return;
    }
    // What is already buffered goes out first, which keeps the stream in call order; a block of at
    // least kBufferSize then bypasses the buffer.
    FlushBuffer();
    if (count >= kBufferSize) {
        aStream.Write(buffer, count);
    } else {
        std::memcpy(buffer_.data(), buffer, count);
        fill_ = count;
    }
}

void TcWriter::WriteObjectStart(std::string_view aName)
{
    static constexpr std::pair<std::string_view, TValueType> bare[] = {
        {"False", TValueType::vaFalse}, {"True", TValueType::vaTrue},
        {"Null", TValueType::vaNull}, {"nil", TValueType::vaNil}};
    bool written = false;
    for (const auto& [word, tag] : bare)
        if (SameTextAscii(aName, word)) {
            WriteTag(tag);
            written = true;
        }
    if (!written) {
        // The length goes into one byte, so a longer name is cut to its first 255 bytes.
        const std::size_t n = std::min<std::size_t>(aName.size(), 255);
        WriteTag(TValueType::vaIdent);
        WriteByte(static_cast<std::uint8_t>(n));
        Write(aName.data(), n);
    }
    WriteListBegin();
}

void TcWriter::WriteString(std::string_view aStr)
{
    // Short ASCII texts stay one byte per character; other texts take whichever of
    // UTF-8 and UTF-16 is shorter.
    const bool ascii = IsAscii(aStr);
    const std::size_t units = ascii ? aStr.size() : Utf8ToUtf16(aStr).size();
    // Compares UTF-8 bytes with UTF-16 bytes. A lone two-byte letter gives 2 < 2 and goes out as
    // UTF-16; with an ASCII letter beside it, 3 < 4 keeps UTF-8. Empty text gives 0 < 0 and so
    // becomes a vaWString of length 0.
    if (aStr.size() < 2 * units) {
        if (ascii && aStr.size() <= 255) {
            WriteTag(TValueType::vaString);
            WriteByte(static_cast<std::uint8_t>(aStr.size()));
        } else {
            WriteTag(ascii ? TValueType::vaLString : TValueType::vaUTF8String);
            WriteLength32(static_cast<std::uint32_t>(aStr.size()));
        }
        Write(aStr.data(), aStr.size());
        return;
    }
    const std::u16string wide = Utf8ToUtf16(aStr);
    WriteTag(TValueType::vaWString);
    WriteLength32(static_cast<std::uint32_t>(wide.size()));
    for (char16_t u : wide) {
        WriteByte(static_cast<std::uint8_t>(u & 0xFF));
        WriteByte(static_cast<std::uint8_t>(u >> 8));
    }
}

void TcWriter::WriteInteger(std::int32_t aInt)
{
    // The narrowest signed form that holds the value is chosen: 127 takes two bytes with its tag,
    // 128 takes three.
    if (aInt >= -128 && aInt <= 127) {
        WriteTag(TValueType::vaInt8);
        WriteByte(static_cast<std::uint8_t>(aInt));
    } else if (aInt >= -32768 && aInt <= 32767) {
        WriteTag(TValueType::vaInt16);
        const auto v = static_cast<std::int16_t>(aInt);
        Write(&v, 2);
    } else {
        WriteTag(TValueType::vaInt32);
        Write(&aInt, 4);
    }
}

void TcWriter::WriteInteger(std::int64_t aInt)
{
    if (aInt >= INT32_MIN && aInt <= INT32_MAX) {
        // Reuses the 32-bit overload, so vaInt64 is written only for values outside that range.
        WriteInteger(static_cast<std::int32_t>(aInt));
        return;
    }
    WriteTag(TValueType::vaInt64);
    Write(&aInt, 8);
}

void TcWriter::WriteFloat(double aExt)
{
    WriteTag(TValueType::vaExtended);
    const Extended80 bytes = EncodeExtended(aExt);
    Write(bytes.data(), bytes.size());
}

void TcWriter::WriteSingle(float aSing)
{
    WriteTag(TValueType::vaSingle);
    Write(&aSing, 4);
}

void TcWriter::WriteDate(double aDat)
{
    WriteTag(TValueType::vaDate);
    Write(&aDat, 8);
}

// ---------------------------------------------------------------- reader

TcReader::~TcReader()
{
    // Gives back the bytes read ahead, so that whoever uses the stream next starts right after the
    // last byte consumed here. With 100 bytes buffered and 30 used, the stream moves back by 70.
    if (end_ > pos_)
        aStream.Seek(aStream.Position() - static_cast<std::int64_t>(end_ - pos_));
}

void TcReader::Refill()
{
    // Drops whatever the buffer holds, so this may be called only when pos_ equals end_.
    pos_ = 0;
    end_ = aStream.Read(buffer_.data(), kBufferSize);
    if (end_ == 0)
        throw ReadError("Stream read error");
}

void TcReader::InvalidValue()
{
    throw ReadError("Invalid property value");
}

// Checks a length taken from the data before anything is allocated or skipped for it, so a damaged
// 4-byte length raises here instead of asking for gigabytes of memory.
void TcReader::RequireAvailable(std::uint64_t n)
{
    const std::uint64_t buffered = end_ - pos_;
    if (n <= buffered)
        return;
    const std::int64_t rest = aStream.Size() - aStream.Position();
    if (rest < 0 || n - buffered > static_cast<std::uint64_t>(rest))
        throw ReadError("Stream read error");
}

void TcReader::Read(void* buffer, std::size_t count)
{
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (count > 0) {
        if (pos_ == end_) {
            // Direct reading is possible only here, with the buffer used up; otherwise buffered
            // bytes would be passed over.
            if (count >= kBufferSize) {
                // Large blocks go straight from the stream.
                const std::size_t n = aStream.Read(out, count);
                if (n != count)
                    throw ReadError("Stream read error");
                return;
            }
            Refill();
        }
        const std::size_t n = std::min(count, end_ - pos_);
        std::memcpy(out, buffer_.data() + pos_, n);
        pos_ += n;
        out += n;
        count -= n;
    }
}

std::string TcReader::ReadBytes(std::size_t n)
{
    RequireAvailable(n);
    std::string s(n, '\0');
    Read(s.data(), n);
    return s;
}

void TcReader::SkipBytes(std::uint64_t n)
{
    RequireAvailable(n);
    while (n > 0) {
        if (pos_ == end_)
            Refill();
        const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n, end_ - pos_));
        pos_ += k;
        n -= k;
    }
}

// Looks at the next tag without consuming it. The buffer holds at least that byte afterwards,
// which lets callers step over it with a plain ++pos_.
TValueType TcReader::NextValue()
{
    if (pos_ == end_)
        Refill();
    return static_cast<TValueType>(buffer_[pos_]);
}

void TcReader::ReadExpected(TValueType tag)
{
    if (NextValue() == tag) {
        ++pos_;
        return;
    }
    // The unexpected value is passed over whole before the error, so a caller that catches it can
    // go on with the value behind it.
    SkipValue();
    InvalidValue();
}

// Expects the tag to be consumed already. The signed types extend the sign: byte FF under vaInt8
// comes back as -1. ReadFloat, ReadSingle and ReadDate fall back to this, so they accept whole
// numbers too, and a tag that is not an integer raises.
std::int64_t TcReader::ReadIntegerPayload(TValueType tag)
{
    std::uint8_t b[8];
    switch (tag) {
    case TValueType::vaInt8: return static_cast<std::int8_t>(ReadByte());
    case TValueType::vaInt16: Read(b, 2); return FromLittleEndian<std::int16_t>(b);
    case TValueType::vaInt32: Read(b, 4); return FromLittleEndian<std::int32_t>(b);
    case TValueType::vaInt64: Read(b, 8); return FromLittleEndian<std::int64_t>(b);
    default: InvalidValue();
    }
}

std::int32_t TcReader::ReadInteger()
{
    const TValueType tag = ReadTag();
    if (tag == TValueType::vaInt64)
        InvalidValue();
    return static_cast<std::int32_t>(ReadIntegerPayload(tag));
}

std::int64_t TcReader::ReadInt64()
{
    return ReadIntegerPayload(ReadTag());
}

bool TcReader::ReadBoolean()
{
    const TValueType tag = ReadTag();
    if (tag != TValueType::vaFalse && tag != TValueType::vaTrue)
        InvalidValue();
    return tag == TValueType::vaTrue;
}

double TcReader::ReadFloat()
{
    const TValueType tag = ReadTag();
    std::uint8_t b[10];
    switch (tag) {
    case TValueType::vaExtended: Read(b, 10); return DecodeExtended(b);
    case TValueType::vaDouble: Read(b, 8); return FromLittleEndian<double>(b);
    default: return static_cast<double>(ReadIntegerPayload(tag));
    }
}

float TcReader::ReadSingle()
{
    const TValueType tag = ReadTag();
    if (tag != TValueType::vaSingle)
        return static_cast<float>(ReadIntegerPayload(tag));
    std::uint8_t b[4];
    Read(b, 4);
    return FromLittleEndian<float>(b);
}

double TcReader::ReadDate()
{
    const TValueType tag = ReadTag();
    if (tag != TValueType::vaDate)
        return static_cast<double>(ReadIntegerPayload(tag));
    std::uint8_t b[8];
    Read(b, 8);
    return FromLittleEndian<double>(b);
}

std::string TcReader::ReadString()
{
    std::uint8_t b[4];
    switch (ReadTag()) {
    case TValueType::vaString:
        // WriteString puts only ASCII under this tag and vaLString, but code-page text is accepted
        // too and converted.
        return SingleByteText(ReadBytes(ReadByte()));
    case TValueType::vaLString:
        Read(b, 4);
        return SingleByteText(ReadBytes(FromLittleEndian<std::uint32_t>(b)));
    case TValueType::vaUTF8String:
        Read(b, 4);
        return ReadBytes(FromLittleEndian<std::uint32_t>(b));
    case TValueType::vaWString:
        Read(b, 4);
        return Utf16ToUtf8(BytesToUtf16(ReadBytes(std::size_t{2} * FromLittleEndian<std::uint32_t>(b)), false));
    default:
        InvalidValue();
    }
}

// On success the reader is left inside the object's list, at its first entry. Anything other than
// an identifier is skipped and gives an empty name; if something other than a list follows the
// name, that value is skipped too.
std::string TcReader::ReadObjectName()
{
    if (NextValue() != TValueType::vaIdent) {
        SkipValue();
        return {};
    }
    ++pos_;
    std::string name = ReadBytes(ReadByte());
    if (NextValue() == TValueType::vaList)
        ++pos_;
    else
        SkipValue();
    return name;
}

std::string TcReader::ReadPropertyName()
{
    // Only the short string form counts as a name; any other value is skipped whole.
    if (NextValue() != TValueType::vaString) {
        SkipValue();
        return {};
    }
    return ReadString();
}

PropValue TcReader::GetPropValue()
{
    std::uint8_t b[8];
    // The tag is only peeked at, because the typed readers consume it themselves; vaCurrency has
    // no such reader and steps over it here.
    switch (NextValue()) {
    case TValueType::vaInt8:
    case TValueType::vaInt16:
    case TValueType::vaInt32: return ReadInteger();
    case TValueType::vaExtended: return ReadFloat();
    case TValueType::vaString:
    case TValueType::vaLString:
    case TValueType::vaWString:
    case TValueType::vaUTF8String: return ReadString();
    case TValueType::vaFalse:
    case TValueType::vaTrue: return ReadBoolean();
    case TValueType::vaSingle: return ReadSingle();
    case TValueType::vaCurrency:
        ++pos_;
        Read(b, 8);
        return CurrencyValue{FromLittleEndian<std::int64_t>(b)};
    case TValueType::vaDate: return DateValue{ReadDate()};
    case TValueType::vaInt64: return ReadInt64();
    default:
        // Kinds not listed above are passed over, which leaves the reader at the next value.
        SkipValue();
        return {};
    }
}

void TcReader::SkipValue()
{
    SkipValue(0);
}

void TcReader::SkipValue(int depth)
{
    // Damaged data must not nest deep enough to exhaust the stack.
    if (depth > kMaxSkipDepth)
        InvalidValue();
    std::uint8_t b[4];
    const TValueType tag = ReadTag();
    switch (tag) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil: return;
    case TValueType::vaList:
        while (!EndOfList())
            SkipValue(depth + 1);
        ++pos_;
        return;
    case TValueType::vaInt8: SkipBytes(1); return;
    case TValueType::vaInt16: SkipBytes(2); return;
    case TValueType::vaInt32:
    case TValueType::vaSingle: SkipBytes(4); return;
    case TValueType::vaExtended: SkipBytes(10); return;
    case TValueType::vaString:
    case TValueType::vaIdent: SkipBytes(ReadByte()); return;
    case TValueType::vaBinary:
    case TValueType::vaLString:
    case TValueType::vaUTF8String:
        Read(b, 4);
        SkipBytes(FromLittleEndian<std::uint32_t>(b));
        return;
    case TValueType::vaWString:
        Read(b, 4);
        // Widened to 64 bits before doubling: 2147483648 units would wrap to 0 in 32-bit
        // arithmetic and nothing would be skipped.
        SkipBytes(std::uint64_t{2} * FromLittleEndian<std::uint32_t>(b));
        return;
    case TValueType::vaSet:
        // Short strings follow until an empty one: the bytes 2, a, b, 0 skip two characters and
        // then end the set.
        for (std::uint8_t n = ReadByte(); n != 0; n = ReadByte())
            SkipBytes(n);
        return;
    case TValueType::vaCollection:
        // Items: an optional integer, a list start, (short name, value) pairs, a 0.
        while (!EndOfList()) {
            const TValueType t = NextValue();
            if (t == TValueType::vaInt8 || t == TValueType::vaInt16 || t == TValueType::vaInt32)
                SkipValue(depth + 1);
            SkipBytes(1);
            while (!EndOfList()) {
                // Names here have a length byte but no tag, so SkipValue cannot be used for them.
                SkipBytes(ReadByte());
                SkipValue(depth + 1);
            }
            ++pos_;
        }
        ++pos_;
        return;
    case TValueType::vaCurrency:
    case TValueType::vaDate:
    case TValueType::vaInt64:
    case TValueType::vaDouble: SkipBytes(8); return;
    }
    InvalidValue();  // a tag beyond the 22 kinds
}

// ---------------------------------------------------------------- hexadecimal text

std::string StreamToHex(Stream* stream)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    if (!stream)
        return out;
    // Takes the whole stream from its start, wherever it stood, and leaves it at the end.
    stream->Seek(0);
    std::uint8_t chunk[4096];
    for (std::size_t n; (n = stream->Read(chunk, sizeof chunk)) > 0;)
        for (std::size_t i = 0; i < n; ++i) {
            out += digits[chunk[i] >> 4];
            out += digits[chunk[i] & 15];
        }
    return out;
}

// Empty text gives no stream at all, so an empty stream sent through StreamToHex comes back as
// nullptr.
std::unique_ptr<MemoryStream> HexToStream(std::string_view text)
{
    if (text.empty())
        return nullptr;
    auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    // Takes whole pairs and stops at the first one that is not hexadecimal, keeping the bytes
    // before it. A single trailing digit is dropped: 4A6 gives the one byte 4A.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0)
            break;
        bytes.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    return std::make_unique<MemoryStream>(std::move(bytes));
}

// Twelve bytes with no tag, so neither NextValue nor SkipValue can recognise them; the reading
// code must call ReadRawVector at exactly the matching place.
void WriteRawVector(TcWriter& writer, const Vec3f& v)
{
    const float raw[3] = {v.x, v.y, v.z};
    writer.Write(raw, sizeof raw);
}

Vec3f ReadRawVector(TcReader& reader)
{
    float raw[3] = {};
    reader.Read(raw, sizeof raw);
    return {raw[0], raw[1], raw[2]};
}

} // namespace kastro
