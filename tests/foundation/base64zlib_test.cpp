#include "foundation/base64zlib.h"
#include "foundation/streams.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

using namespace kastro;

namespace {
std::vector<std::uint8_t> Contents(Stream& stream)
{
    std::vector<std::uint8_t> bytes(static_cast<size_t>(stream.Size()));
    stream.Seek(0);
    stream.Read(bytes.data(), bytes.size());
    return bytes;
}

std::string Compressed(const std::vector<std::uint8_t>& bytes)
{
    MemoryStream source(bytes);
    int length = -1;
    std::string text;
    CompressToBase64(&source, length, text);
    EXPECT_EQ(length, static_cast<int>(text.size()));
    return text;
}
} // namespace

TEST(Base64Zlib, OneMegabyteRoundTrip)
{
    std::vector<std::uint8_t> bytes(1 << 20);
    std::mt19937 random(7);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = i % 3 == 0 ? static_cast<std::uint8_t>(random()) : static_cast<std::uint8_t>(i / 1000);
    MemoryStream source(bytes);
    source.Seek(12345); // the whole stream counts, not only what follows the position
    int length = 0;
    std::string text;
    CompressToBase64(&source, length, text);
    ASSERT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    const auto decoded = DecodeBase64Text(text);
    EXPECT_EQ(decoded->Position(), 0);
    EXPECT_EQ(Contents(*decoded), bytes);
}

TEST(Base64Zlib, KnownTextAndEmptyStreams)
{
    // zlib's default-level stream of "hello" as any RFC 1950 reader writes it.
    const auto hello = DecodeBase64Text("eJzLSM3JyQcABiwCFQ==");
    EXPECT_EQ(Contents(*hello), (std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(Compressed({'h', 'e', 'l', 'l', 'o'}), "eJzLSM3JyQcABiwCFQ==");
    EXPECT_EQ(DecodeBase64Text(Compressed({}))->Size(), 0);
    // Line breaks of a wrapped text are skipped.
    EXPECT_EQ(Contents(*DecodeBase64Text("eJzLSM3J\r\nyQcABiwCFQ==\n")).size(), 5u);

    int length = 99;
    std::string text = "old";
    CompressToBase64(nullptr, length, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(length, 99);
}

TEST(Base64Zlib, DamagedTextNeverDecodesPartly)
{
    std::vector<std::uint8_t> bytes(5000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    const std::string good = Compressed(bytes);
    std::string flipped = good;
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    const std::string bad[] = {
        "",
        good.substr(0, good.size() - 4),       // truncated on a Base64 boundary
        good.substr(0, good.size() - 3),       // truncated inside a group
        good.substr(0, good.size() / 2) + "!" + good.substr(good.size() / 2 + 1),
        "eJzLSM3JyQcABiwCFQ=A",                // padding inside the text
        flipped,
        "AAAA",
    };
    for (const std::string& text : bad)
        EXPECT_THROW(DecodeBase64Text(text), CompressedTextError) << text.size();
}

TEST(Base64Zlib, InflatingStopsAtTheOutputCap)
{
    // A megabyte of zeros packs into about a kilobyte: the cap, not the input size, bounds memory.
    const std::string text = Compressed(std::vector<std::uint8_t>(1 << 20));
    EXPECT_EQ(DecodeBase64Text(text, 1 << 20)->Size(), 1 << 20);
    try {
        DecodeBase64Text(text, (1 << 20) - 1);
        FAIL() << "inflated past the cap";
    } catch (const CompressedTextError& e) {
        EXPECT_NE(std::string(e.what()).find("veći su od 1048575 bajtova"), std::string::npos) << e.what();
    }
    // Whole mebibytes are told as such, as the workspace limit of 256 MiB is.
    EXPECT_THAT([&] { DecodeBase64Text(Compressed(std::vector<std::uint8_t>(2 << 20)), 1 << 20); },
                ::testing::ThrowsMessage<CompressedTextError>(::testing::HasSubstr("veći su od 1 MiB")));
    MemoryStream empty;
    EXPECT_THROW(InflateZlib(empty), CompressedTextError);
}
