#pragma once
// The tagged property stream: every stored object is one record of tagged values
// (an identifier, a list start, the revision, the link id "UQ", named properties and
// a list end). TcWriter and TcReader move the values through a 1024-byte buffer.

#include "foundation/linkregistry.h"
#include "foundation/streams.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace kastro {

struct Vec3f;

// The value kinds; the number is the tag byte in the stream.
enum class TValueType : std::uint8_t {
    vaNull = 0, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue,
    vaBinary, vaSet, vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString,
    vaInt64, vaUTF8String, vaDouble
};

// A value the stream cannot deliver: "Invalid property value" for a kind the read
// does not accept, "Stream read error" for a read beyond the end.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A currency amount as stored: the amount times 10000.
struct CurrencyValue {
    std::int64_t scaled = 0;
    bool operator==(const CurrencyValue&) const = default;
};
// An OLE Automation date: whole days since 30 December 1899, the fraction is the time.
struct DateValue {
    double days = 0;
    bool operator==(const DateValue&) const = default;
};

// One value read in its own kind; monostate when the kind carries no value.
using PropValue = std::variant<std::monostate, std::int32_t, double, std::string, bool, float,
                               CurrencyValue, DateValue, std::int64_t>;

// The common base of reader and writer: the stream they work on (not owned) and the
// link ids of the objects of this one save or load.
class TKastroFiler {
public:
    TKastroFiler(Stream& stream, bool saving) : aStream(stream), links_(saving) {}
    TKastroFiler(const TKastroFiler&) = delete;
    TKastroFiler& operator=(const TKastroFiler&) = delete;
    Stream& GetStream() { return aStream; }

protected:
    static constexpr std::size_t kBufferSize = 1024;
    Stream& aStream;
    std::array<std::uint8_t, kBufferSize> buffer_{};

private:
    LinkSession links_;
};

class TcWriter : public TKastroFiler {
public:
    explicit TcWriter(Stream& stream) : TKastroFiler(stream, true) {}
    // Flushes the buffer into the stream; an error there is only logged.
    ~TcWriter();

    void WriteObjectStart(std::string_view aName);
    void WriteObjectEnd() { WriteTag(TValueType::vaNull); }
    void WriteListEnd() { WriteTag(TValueType::vaNull); }
    void WriteListBegin() { WriteTag(TValueType::vaList); }
    void WritePropertyName(std::string_view aName) { WriteString(aName); }
    void WriteString(std::string_view aStr);
    // The smallest integer kind that holds the value.
    void WriteInteger(std::int32_t aInt);
    void WriteInteger(std::int64_t aInt);
    void WriteBoolean(bool aBool) { WriteTag(aBool ? TValueType::vaTrue : TValueType::vaFalse); }
    // An 80-bit extended float.
    void WriteFloat(double aExt);
    void WriteSingle(float aSing);
    void WriteDate(double aDat);
    // A raw block without a tag.
    void Write(const void* buffer, std::size_t count);
    void FlushBuffer();

private:
    void WriteTag(TValueType tag) { WriteByte(static_cast<std::uint8_t>(tag)); }
    void WriteByte(std::uint8_t b)
    {
        if (fill_ == kBufferSize)
            FlushBuffer();
        buffer_[fill_++] = b;
    }
    void WriteLength32(std::uint32_t n) { Write(&n, 4); }

    std::size_t fill_ = 0;
};

class TcReader : public TKastroFiler {
public:
    explicit TcReader(Stream& stream) : TKastroFiler(stream, false) {}
    // Gives the buffered but unconsumed bytes back to the stream, so that the stream
    // stands right after the last value read.
    ~TcReader();

    // The identifier of a record header and its list start; empty when the next
    // value is no identifier (that value is skipped).
    std::string ReadObjectName();
    // A tag-6 name; any other value is skipped and the name is empty.
    std::string ReadPropertyName();
    bool EndOfList() { return NextValue() == TValueType::vaNull; }
    void ReadListBegin() { ReadExpected(TValueType::vaList); }
    void ReadListEnd() { ReadExpected(TValueType::vaNull); }
    std::int32_t ReadInteger();
    // Any integer kind, 64-bit ones included.
    std::int64_t ReadInt64();
    bool ReadBoolean();
    double ReadFloat();
    float ReadSingle();
    double ReadDate();
    std::string ReadString();
    // The next value in its own kind, stored only when it is of the variable's kind;
    // a value of another kind is consumed and the variable left as it was.
    template <class T>
    void ReadPropValue(T& aValue)
    {
        PropValue v = GetPropValue();
        if (T* p = std::get_if<T>(&v))
            aValue = std::move(*p);
    }
    // The next value in its own kind; kinds without a value are skipped (monostate).
    PropValue GetPropValue();
    double ReadFloatPropValue() { return ReadFloat(); }
    void SkipValue();
    // A raw block of count bytes.
    void Read(void* buffer, std::size_t count);

    // The kind of the next value, not consumed. Throws at the end of the stream.
    TValueType NextValue();

private:
    std::uint8_t ReadByte()
    {
        if (pos_ == end_)
            Refill();
        return buffer_[pos_++];
    }
    TValueType ReadTag() { return static_cast<TValueType>(ReadByte()); }
    void Refill();
    void ReadExpected(TValueType tag);
    std::int64_t ReadIntegerPayload(TValueType tag);
    std::string ReadBytes(std::size_t n);
    // Throws "Stream read error" when fewer than n bytes are left.
    void RequireAvailable(std::uint64_t n);
    void SkipBytes(std::uint64_t n);
    void SkipValue(int depth);
    [[noreturn]] static void InvalidValue();

    std::size_t pos_ = 0;
    std::size_t end_ = 0;
};

// The whole stream from its start as upper-case hexadecimal, two digits per byte.
std::string StreamToHex(Stream* stream);
// Decodes pairs of hexadecimal digits (either case) up to the first pair that is
// not one; an odd last digit is ignored. Null for an empty text.
std::unique_ptr<MemoryStream> HexToStream(std::string_view text);

// A vector as three raw singles (12 bytes, no tag), as shape and label records keep it.
void WriteRawVector(TcWriter& writer, const Vec3f& v);
Vec3f ReadRawVector(TcReader& reader);

} // namespace kastro
