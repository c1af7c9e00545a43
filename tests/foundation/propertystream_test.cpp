/*
 * Fixes the byte format that TcWriter produces and TcReader accepts, mostly by comparing written
 * bytes with literal ones and reading them back through a MemoryStream. A value starts with a tag
 * byte that names its kind, followed by a little-endian payload if the kind has one. Values carry
 * no position or index, so reads must follow the order of the writes. The tests also cover damaged
 * data, skipping of values, the stream position a reader leaves behind, and the hex text helpers.
 */
#include "foundation/propertystream.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kastro;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes Written(const std::function<void(TcWriter&)>& write)
{
    MemoryStream stream;
    {
        // The inner scope destroys the writer before the stream is looked at, so bytes it holds
        // back until then are included in the result.
        TcWriter writer(stream);
        write(writer);
    }
    return stream.Bytes();
}

MemoryStream StreamOf(Bytes bytes)
{
    // Callers keep the result in a named variable declared before the reader: the reader works on
    // that stream and still adjusts its position when it is destroyed, so the stream must outlive
    // it.
    return MemoryStream(std::move(bytes));
}

} // namespace

TEST(PropertyStream, IntegersTakeTheSmallestKind)
{
    // Tags 2, 3, 4 and 19 carry signed values of 1, 2, 4 and 8 bytes. The cases sit on the
    // borders: 127 fits one byte, but 128 needs two, since a lone 0x80 reads back as -128.
    const struct {
        std::int64_t value;
        Bytes bytes;
    } cases[] = {
        {-128, {2, 0x80}},
        {127, {2, 0x7F}},
        {128, {3, 0x80, 0x00}},
        {-32768, {3, 0x00, 0x80}},
        {32768, {4, 0x00, 0x80, 0x00, 0x00}},
        {2147483648LL, {19, 0, 0, 0, 0x80, 0, 0, 0, 0}},
        {-2147483648LL, {4, 0, 0, 0, 0x80}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Written([&](TcWriter& w) { w.WriteInteger(c.value); }), c.bytes) << c.value;
        MemoryStream s = StreamOf(c.bytes);
        TcReader r(s);
        EXPECT_EQ(r.ReadInt64(), c.value);
    }
}

TEST(PropertyStream, TextsPickTheirKind)
{
    const std::string ascii300(300, 'x');
    // ASCII text takes tag 6 while its length fits one byte, then tag 12. For other text the
    // shorter encoding wins: seven letters with one non-ASCII take 8 bytes as UTF-8 against 14 as
    // UTF-16, so tag 20; the two-letter text takes 4 bytes either way and stays with UTF-16, tag
    // 18.
    const struct {
        std::string text;
        std::uint8_t tag;
    } cases[] = {
        {"", 18},
        {"abc", 6},
        {ascii300, 12},
        {"\xC4\x8D\xC4\x87", 18},            // two letters of two UTF-8 bytes each
        {"kuhinj\xC5\xA0", 20},              // six ASCII letters and one non-ASCII letter
        {"\xF0\x9F\x98\x80", 18},            // one character outside the basic plane
    };
    for (const auto& c : cases) {
        const Bytes b = Written([&](TcWriter& w) { w.WriteString(c.text); });
        EXPECT_EQ(b[0], c.tag) << c.text;
        MemoryStream s = StreamOf(b);
        TcReader r(s);
        EXPECT_EQ(r.ReadString(), c.text);
    }
    EXPECT_EQ(Written([](TcWriter& w) { w.WriteString("abc"); }), (Bytes{6, 3, 'a', 'b', 'c'}));
    EXPECT_EQ(Written([](TcWriter& w) { w.WriteString(""); }), (Bytes{18, 0, 0, 0, 0}));
    // The length of a tag 18 text counts UTF-16 units, not bytes: one unit, 0x010D, low byte
    // first.
    EXPECT_EQ(Written([](TcWriter& w) { w.WriteString("\xC4\x8D"); }), (Bytes{18, 1, 0, 0, 0, 0x0D, 0x01}));
}

TEST(PropertyStream, SingleByteTextsReadInTheCodePage)
{
    // 0x8A is the capital S with caron in the program's single-byte code page.
    MemoryStream s = StreamOf({6, 2, 'a', 0x8A, 12, 1, 0, 0, 0, 0x8A, 20, 2, 0, 0, 0, 0xC5, 0xA0});
    TcReader r(s);
    // Tags 6 and 12 go through the code page, which turns the single byte 0x8A into the two UTF-8
    // bytes C5 A0; the text under tag 20 is UTF-8 already and comes back unchanged.
    EXPECT_EQ(r.ReadString(), "a\xC5\xA0");
    EXPECT_EQ(r.ReadString(), "\xC5\xA0");
    EXPECT_EQ(r.ReadString(), "\xC5\xA0");
}

TEST(PropertyStream, IdentifiersAndBareWords)
{
    // The closing 1 in each row is the list start that follows the name. The bare words shrink to
    // a lone tag, whatever their case, and so lose their spelling.
    const struct {
        std::string name;
        Bytes bytes;
    } cases[] = {
        {"XYZ", {7, 3, 'X', 'Y', 'Z', 1}},
        {"true", {9, 1}},
        {"FALSE", {8, 1}},
        {"null", {0, 1}},
        {"Nil", {13, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Written([&](TcWriter& w) { w.WriteObjectStart(c.name); }), c.bytes) << c.name;

    const Bytes longName = Written([](TcWriter& w) { w.WriteObjectStart(std::string(300, 'n')); });
    // The name length is a single byte, so 300 letters are cut to 255: tag and length, the
    // letters, then the list start.
    ASSERT_EQ(longName.size(), 2u + 255u + 1u);
    EXPECT_EQ(longName[1], 255);
}

TEST(PropertyStream, FloatsDatesAndBooleans)
{
    // WriteFloat stores the 80-bit extended format: eight mantissa bytes with the leading 1 bit
    // written out, then the exponent 0x3FFF. A date is a plain 8-byte double, and a boolean is its
    // tag alone.
    EXPECT_EQ(Written([](TcWriter& w) { w.WriteFloat(1.0); }), (Bytes{5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
    EXPECT_EQ(Written([](TcWriter& w) { w.WriteSingle(1.0f); }), (Bytes{15, 0, 0, 0x80, 0x3F}));
    EXPECT_EQ(Written([](TcWriter& w) { w.WriteDate(2.5); }), (Bytes{17, 0, 0, 0, 0, 0, 0, 0x04, 0x40}));
    EXPECT_EQ(Written([](TcWriter& w) { w.WriteBoolean(true); w.WriteBoolean(false); }), (Bytes{9, 8}));

    MemoryStream s = StreamOf(Written([](TcWriter& w) {
        w.WriteFloat(-820.125);
        w.WriteInteger(std::int32_t{-7});  // read as a float
        w.WriteSingle(0.25f);
        w.WriteInteger(std::int32_t{300});  // read as a single
        w.WriteDate(45000.75);
        w.WriteBoolean(true);
    }));
    TcReader r(s);
    EXPECT_EQ(r.ReadFloat(), -820.125);
    EXPECT_EQ(r.ReadFloat(), -7.0);
    EXPECT_EQ(r.ReadSingle(), 0.25f);
    EXPECT_EQ(r.ReadSingle(), 300.0f);
    EXPECT_EQ(r.ReadDate(), 45000.75);
    EXPECT_TRUE(r.ReadBoolean());
}

TEST(PropertyStream, ValuesInTheirOwnKind)
{
    // Every kind the reader knows, including the currency and double the writer never makes.
    Bytes b = Written([](TcWriter& w) {
        w.WriteInteger(std::int32_t{-5});
        w.WriteFloat(2.5);
        w.WriteString("ab");
        w.WriteBoolean(false);
        w.WriteSingle(1.5f);
        w.WriteDate(3.0);
        w.WriteInteger(std::int64_t{1} << 40);
        w.WriteListBegin();  // a kind without a value: skipped
        w.WriteInteger(std::int32_t{1});
        w.WriteListEnd();
    });
    // Currency is a 64-bit integer scaled by 10000: 0x2710 = 10000 stands for 1.0000.
    const Bytes currency = {16, 0x10, 0x27, 0, 0, 0, 0, 0, 0};  // 1.0000
    b.insert(b.end(), currency.begin(), currency.end());
    MemoryStream s = StreamOf(b);
    TcReader r(s);
    EXPECT_EQ(r.GetPropValue(), PropValue(std::int32_t{-5}));
    EXPECT_EQ(r.GetPropValue(), PropValue(2.5));
    EXPECT_EQ(r.GetPropValue(), PropValue(std::string("ab")));
    EXPECT_EQ(r.GetPropValue(), PropValue(false));
    EXPECT_EQ(r.GetPropValue(), PropValue(1.5f));
    EXPECT_EQ(r.GetPropValue(), PropValue(DateValue{3.0}));
    EXPECT_EQ(r.GetPropValue(), PropValue(std::int64_t{1} << 40));
    EXPECT_EQ(r.GetPropValue(), PropValue());
    CurrencyValue money;
    r.ReadPropValue(money);
    EXPECT_EQ(money.scaled, 10000);

    // A value of another kind than the variable is consumed and leaves the variable alone.
    MemoryStream s2 = StreamOf(Written([](TcWriter& w) { w.WriteString("x"); w.WriteInteger(std::int32_t{9}); }));
    TcReader r2(s2);
    std::int32_t n = 42;
    r2.ReadPropValue(n);
    EXPECT_EQ(n, 42);
    r2.ReadPropValue(n);
    EXPECT_EQ(n, 9);
}

TEST(PropertyStream, SkipsEveryKind)
{
    // One sample for each tag from 0 to 21. The sample for tag 1 holds a list inside a list, so
    // the skip must run to the outer end and not stop at the first 0.
    const Bytes values[] = {
        {0}, {1, 2, 5, 1, 6, 1, 'a', 0, 0}, {2, 1}, {3, 1, 2}, {4, 1, 2, 3, 4},
        {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, {6, 2, 'a', 'b'}, {7, 1, 'X'}, {8}, {9},
        {10, 3, 0, 0, 0, 1, 2, 3}, {11, 1, 'a', 2, 'b', 'c', 0}, {12, 1, 0, 0, 0, 'z'}, {13},
        {14, 2, 5, 1, 1, 'p', 2, 7, 0, 1, 1, 'q', 6, 1, 'v', 0, 0}, {15, 0, 0, 0, 0},
        {16, 1, 2, 3, 4, 5, 6, 7, 8}, {17, 1, 2, 3, 4, 5, 6, 7, 8}, {18, 1, 0, 0, 0, 'a', 0},
        {19, 1, 2, 3, 4, 5, 6, 7, 8}, {20, 1, 0, 0, 0, 'u'}, {21, 1, 2, 3, 4, 5, 6, 7, 8},
    };
    for (const Bytes& v : values) {
        Bytes b = v;
        b.push_back(2);
        b.push_back(77);  // a marker after the skipped value
        MemoryStream s = StreamOf(b);
        TcReader r(s);
        r.SkipValue();
        // The marker reads as 77 only if the skip took exactly the bytes of the value. The tag is
        // cast to int because a uint8_t would print as a character.
        EXPECT_EQ(r.ReadInteger(), 77) << "tag " << int(v[0]);
    }
}

TEST(PropertyStream, ReadErrors)
{
    // Each case gets its own stream and reader. The message is compared too, since it separates a
    // value of the wrong kind from data that ends too early.
    auto expectError = [](Bytes b, const std::function<void(TcReader&)>& read, const char* message) {
        MemoryStream s = StreamOf(std::move(b));
        TcReader r(s);
        try {
            read(r);
            ADD_FAILURE() << "no error for " << message;
        } catch (const ReadError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    };
    expectError({6, 1, 'a'}, [](TcReader& r) { r.ReadInteger(); }, "Invalid property value");
    expectError({2, 1}, [](TcReader& r) { r.ReadString(); }, "Invalid property value");
    expectError({9}, [](TcReader& r) { r.ReadListEnd(); }, "Invalid property value");
    expectError({}, [](TcReader& r) { r.ReadInteger(); }, "Stream read error");
    expectError({4, 1, 2}, [](TcReader& r) { r.ReadInteger(); }, "Stream read error");
    // A huge length in damaged data is refused before anything is allocated.
    expectError({12, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, [](TcReader& r) { r.ReadString(); }, "Stream read error");
    // The length counts two-byte units, so 0x7FFFFFFF units mean nearly 4 GB; skipping has to
    // check the size against the data just as reading does.
    expectError({18, 0xFF, 0xFF, 0xFF, 0x7F}, [](TcReader& r) { r.SkipValue(); }, "Stream read error");
    // Deep nesting in damaged data ends in an error, not in a stack overflow.
    expectError(Bytes(200000, 1), [](TcReader& r) { r.SkipValue(); }, "Invalid property value");

    // ReadListBegin steps over the unexpected value before it reports it.
    MemoryStream s = StreamOf({6, 1, 'a', 2, 5});
    TcReader r(s);
    EXPECT_THROW(r.ReadListBegin(), ReadError);
    EXPECT_EQ(r.ReadInteger(), 5);
}

TEST(PropertyStream, ObjectNamesAndPropertyNames)
{
    // Reading a name also consumes whatever follows it: the list start after A, and the integer 3
    // after B. After the bare word 9 nothing more is consumed, so the 1 behind it is left for
    // ReadListBegin.
    MemoryStream s = StreamOf({7, 1, 'A', 1, 7, 1, 'B', 2, 3, 9, 1, 2, 4, 6, 2, 'U', 'Q', 20, 1, 0, 0, 0, 'n', 2, 8});
    TcReader r(s);
    EXPECT_EQ(r.ReadObjectName(), "A");  // with its list start
    EXPECT_EQ(r.ReadObjectName(), "B");  // the value after it is skipped
    EXPECT_EQ(r.ReadObjectName(), "");   // a bare word is no identifier
    r.ReadListBegin();                   // the list start after it is still there
    EXPECT_EQ(r.ReadInteger(), 4);
    EXPECT_EQ(r.ReadPropertyName(), "UQ");
    EXPECT_EQ(r.ReadPropertyName(), "");  // only a tag-6 string is a name
    EXPECT_EQ(r.ReadInteger(), 8);
}

TEST(PropertyStream, LargeBlocksAndBufferBoundaries)
{
    Bytes block(5000);
    // The pattern repeats only every 256 bytes, so a lost or doubled byte at a buffer border
    // shifts it and shows up in the comparison.
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(i * 7);
    MemoryStream s = StreamOf(Written([&](TcWriter& w) {
        for (int i = 0; i < 700; ++i)
            w.WriteInteger(std::int32_t{i});
        // The block has no tag or length of its own, so the reader must ask for exactly as many
        // bytes. The integers before it take 128 * 2 + 572 * 3 = 1972 bytes, which puts its start
        // at an uneven place.
        w.Write(block.data(), block.size());
        w.WriteString(std::string(1000, 'q'));
    }));
    TcReader r(s);
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(r.ReadInteger(), i);
    Bytes back(block.size());
    r.Read(back.data(), back.size());
    EXPECT_EQ(back, block);
    EXPECT_EQ(r.ReadString(), std::string(1000, 'q'));
}

TEST(PropertyStream, ReaderGivesBackUnconsumedBytes)
{
    MemoryStream s = StreamOf(Written([](TcWriter& w) {
        w.WriteInteger(std::int32_t{1});
        w.WriteInteger(std::int32_t{2});
    }));
    {
        TcReader r(s);
        EXPECT_EQ(r.ReadInteger(), 1);
    }
    // The first integer takes two bytes, tag and value. Once the reader is gone the stream must
    // stand right behind them, however far it had read ahead, so that the next reader finds the
    // second integer.
    EXPECT_EQ(s.Position(), 2);
    TcReader r(s);
    EXPECT_EQ(r.ReadInteger(), 2);
}

TEST(PropertyStream, HexText)
{
    MemoryStream s = StreamOf({0x00, 0xAB, 0x7F});
    EXPECT_EQ(StreamToHex(&s), "00AB7F");
    EXPECT_EQ(StreamToHex(nullptr), "");
    MemoryStream empty;
    EXPECT_EQ(StreamToHex(&empty), "");

    EXPECT_EQ(HexToStream(""), nullptr);
    // Decoding works on pairs of digits and ends at the first pair that is not complete and valid:
    // "0A1" drops the lone 1, and "0A1G22" stops at "1G" without reaching the 22.
    const struct {
        const char* text;
        Bytes bytes;
    } cases[] = {{"00ab7F", {0x00, 0xAB, 0x7F}}, {"0A1", {0x0A}}, {"0A1G22", {0x0A}}, {"zz", {}}};
    for (const auto& c : cases) {
        const auto decoded = HexToStream(c.text);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->Bytes(), c.bytes) << c.text;
        // The decoded stream is handed over at its start, so a caller can read it without seeking
        // first.
        EXPECT_EQ(decoded->Position(), 0);
    }
}
