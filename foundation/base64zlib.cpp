/*
 * Turns stream content into compressed Base64 text and back. Compressing reads the whole stream,
 * packs it with zlib in one call and encodes the result. The way back decodes the text first and
 * then inflates it block by block under a size limit, and either half can also be used alone on a
 * stream. Failures are thrown as CompressedTextError, so a caller gets a complete result or none.
 */
#include "foundation/base64zlib.h"

#include "foundation/streams.h"
#include "foundation/translator.h"

#include <array>
#include <cstdint>
#include <vector>
#include <zlib.h>

namespace kastro {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kInflateBlock = 61440;

} // namespace

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int shift : {18, 12, 6, 0})
            text += kAlphabet[v >> shift & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, and the missing low bits count as zero. A single byte 0x4D
        // gives v = 0x4D0000, whose top two six-bit groups are 19 and 16, so the text is "TQ==".
        const std::uint32_t v = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
        text += kAlphabet[v >> 18 & 63];
        text += kAlphabet[v >> 12 & 63];
        text += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

std::vector<std::uint8_t> DecodeBase64(std::string_view text)
{
    // Reverse table indexed by character code; -1 marks characters outside the alphabet, "=" among
    // them.
    std::array<int, 256> value;
    value.fill(-1);
    for (int i = 0; i < 64; ++i)
        value[static_cast<unsigned char>(kAlphabet[i])] = i;
    std::string clean;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            clean += c;
    // Checked after blanks are dropped, so line breaks do not count. Unpadded text such as "TQ" is
    // refused here.
    if (clean.size() % 4 != 0)
        throw CompressedTextError("Base64 text is truncated");
    std::vector<std::uint8_t> bytes;
    bytes.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int padding = 0;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = clean[i + k];
            int d = value[static_cast<unsigned char>(c)];
            // Padding is accepted only as the third or fourth character of the last group. Once
            // one "=" was seen, another character in that group is an error, so "TQ=A" and "T=Q="
            // both throw.
            if (c == '=' && last && k >= 2) {
                ++padding;
                d = 0;
            } else if (d < 0 || padding > 0) {
                throw CompressedTextError("Base64 text holds an invalid character");
            }
            v = v << 6 | static_cast<std::uint32_t>(d);
        }
        // Each "=" drops one byte from the end of the group: "TQ==" has padding 2 and yields only
        // 0x4D.
        bytes.push_back(static_cast<std::uint8_t>(v >> 16));
        if (padding < 2)
            bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        if (padding < 1)
            bytes.push_back(static_cast<std::uint8_t>(v));
    }
    return bytes;
}

namespace {

std::vector<std::uint8_t> ReadWholeStream(Stream& stream)
{
    stream.Seek(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.Size()));
    // Cut to the count Read reports, so a short read leaves no zero bytes at the end.
    bytes.resize(stream.Read(bytes.data(), bytes.size()));
    return bytes;
}

} // namespace

void CompressToBase64(Stream* stream, int& length, std::string& text)
{
    if (!stream) {
        text.clear();
        return;
    }
    const std::vector<std::uint8_t> source = ReadWholeStream(*stream);
    // The worst-case packed size, so the buffer is large enough whatever the content. compress2
    // takes size as the capacity and returns the bytes written in it, hence the resize below.
    uLongf size = compressBound(static_cast<uLong>(source.size()));
    std::vector<std::uint8_t> packed(size);
    const int rc = compress2(packed.data(), &size, source.data(), static_cast<uLong>(source.size()),
                             Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK)
        throw CompressedTextError(std::string("zlib compression failed: ") + zError(rc));
    packed.resize(size);
    text = EncodeBase64(packed);
    length = static_cast<int>(text.size());
}

namespace {

// "256 MiB" for whole mebibytes, else "1000 bajtova".
std::string SizeText(std::size_t bytes)
{
    constexpr std::size_t MiB = std::size_t(1) << 20;
    return bytes % MiB == 0 ? std::to_string(bytes / MiB) + " MiB" : std::to_string(bytes) + " " + TranslateText("bajtova");
}

// Inflates into one reused block and appends each filled part to the result. The loop runs while
// zlib reports Z_OK; only Z_STREAM_END counts as success, so data cut off before its end marker is
// refused even if some output was produced. Bytes after the end marker are ignored.
std::unique_ptr<MemoryStream> Inflate(const std::uint8_t* data, std::size_t size, std::size_t maxOutput)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw CompressedTextError("zlib could not start inflating");
    z.next_in = const_cast<std::uint8_t*>(data);
    z.avail_in = static_cast<uInt>(size);
    auto result = std::make_unique<MemoryStream>();
    std::vector<std::uint8_t> block(kInflateBlock);
    std::size_t total = 0;
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = block.data();
        z.avail_out = static_cast<uInt>(block.size());
        rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = block.size() - z.avail_out;
        // Tested before writing, so the result never outgrows the limit. total never exceeds
        // maxOutput, so the unsigned subtraction cannot wrap. With a limit of 100000, a first full
        // block of 61440 leaves 38560, and a second full block throws.
        if (produced > maxOutput - total) {
            inflateEnd(&z);
            throw CompressedTextError(TranslateText("Raspakirani podaci veći su od") + " " + SizeText(maxOutput));
        }
        total += produced;
        if (produced > 0)
            result->Write(block.data(), produced);
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
            break; // input ended before the stream did
    }
    // The message is copied before inflateEnd releases the zlib state.
    const char* reason = z.msg;
    const std::string detail = reason ? std::string(": ") + reason : std::string();
    inflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw CompressedTextError(size == 0 ? std::string("compressed data is empty")
                                            : "compressed data is damaged or incomplete" + detail);
    result->Seek(0);
    return result;
}

} // namespace

std::unique_ptr<MemoryStream> DecodeBase64Stream(Stream& source)
{
    const std::vector<std::uint8_t> text = ReadWholeStream(source);
    // Only the Base64 layer is removed here; compressed content stays compressed and can go on to
    // InflateZlib.
    return std::make_unique<MemoryStream>(
        DecodeBase64(std::string_view(reinterpret_cast<const char*>(text.data()), text.size())));
}

std::unique_ptr<MemoryStream> InflateZlib(Stream& source, std::size_t maxOutput)
{
    const std::vector<std::uint8_t> packed = ReadWholeStream(source);
    return Inflate(packed.data(), packed.size(), maxOutput);
}

std::unique_ptr<MemoryStream> DecodeBase64Text(const std::string& text, std::size_t maxOutput)
{
    const std::vector<std::uint8_t> packed = DecodeBase64(text);
    return Inflate(packed.data(), packed.size(), maxOutput);
}

} // namespace kastro
