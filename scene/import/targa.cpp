/*
 * Converts between TGA streams and a pair of in-memory bitmaps, one for colour and one for alpha.
 * Loading reads the header into the spec fields, then the optional colour map, then the pixels,
 * which pass through StorePixel row by row. Saving takes its size from the colour bitmap and its
 * format from FTargaType and FColorDepth, which a load also sets. The file, component-data and
 * clipboard methods wrap these two paths. A load that throws may already have replaced the header
 * fields.
 */
#include "scene/import/targa.h"

#include "render/picturereaders.h"
#include "render/tgarunlength.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

namespace kastro {
namespace {

// Pictures whose pixels are not stored (type 0, unsupported depths) still get
// bitmaps of their size; beyond this many pixels such a header is refused.
constexpr std::size_t kTargaMaxEmptyPixels = std::size_t(4) << 20;

// Low byte first, whatever the machine's own order: 0x34 0x12 gives 0x1234.
std::uint16_t TargaWord(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

void TargaPutWord(std::string& out, std::uint32_t v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

void TargaReadExactly(std::istream& stream, void* to, std::size_t count)
{
    // A count of zero must not touch the stream, since read would fail on one that has already hit
    // its end.
    if (count && !stream.read(static_cast<char*>(to), std::streamsize(count)))
        throw ETargaError("TGA stream ends early");
}

// The bytes left in the stream; a stream that cannot tell gives its bytes read ahead.
std::uint64_t TargaRemaining(std::istream& stream)
{
    const std::streampos here = stream.tellg();
    if (here < 0)
        return 0;
    // Measures by seeking to the end and back, so the caller's read position is unchanged.
    stream.seekg(0, std::ios::end);
    const std::streampos end = stream.tellg();
    stream.seekg(here);
    return end > here ? std::uint64_t(end - here) : 0;
}

std::uint32_t TargaBgr(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return std::uint32_t(b) | std::uint32_t(g) << 8 | std::uint32_t(r) << 16; }

// The five-bit fields of a 15- or 16-bit value, each times 8.
std::uint32_t TargaFrom16(std::uint16_t w)
{
    // The top bit is ignored. The brightest field, 31, becomes 248 and not 255, so 0x7FFF gives
    // 0xF8F8F8.
    return TargaBgr(std::uint8_t(((w >> 10) & 31) * 8), std::uint8_t(((w >> 5) & 31) * 8), std::uint8_t((w & 31) * 8));
}

bool EndsWithBmp(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string ext = name.substr(name.size() - 4);
    // The lambda takes an unsigned char because toupper is undefined for negative values, which
    // non-ASCII name bytes could otherwise be.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return ext == ".BMP";
}

} // namespace

void TTargaBitmap::SetSize(int width, int height)
{
    fWidth = std::max(width, 0);
    fHeight = std::max(height, 0);
    // Rewrites every pixel even when the size is unchanged, so nothing of the former picture shows
    // through where a loader stores no pixel.
    fPixels.assign(std::size_t(fWidth) * std::size_t(fHeight), 0);
}

void TTarga::Changed()
{
    if (OnChange)
        OnChange();
}

void TTarga::SetBitmap(const TTargaBitmap& value)
{
    // Setting the bitmap to itself copies nothing and raises no OnChange.
    if (&value == &FBitmap)
        return;
    FBitmap = value;
    Changed();
}

void TTarga::SetAlphaChannel(const TTargaBitmap& value)
{
    if (&value == &FAlphaChannel)
        return;
    FAlphaChannel = value;
    Changed();
}

void TTarga::ReadColorMap(std::istream& stream)
{
    // Rounds bits up to whole bytes, so a 15-bit entry takes 2.
    const int entryBytes = (FColorMapSpec.ColorMapEntrySize + 7) / 8;
    const std::size_t total = std::size_t(FColorMapSpec.ColorMapLength) * std::size_t(entryBytes);
    // Checked before the buffer is allocated, so the size claimed by the header must be backed by
    // the stream.
    if (total > TargaRemaining(stream))
        throw ETargaError("TGA colour map ends early");
    std::vector<std::uint8_t> raw(total);
    // Reads the whole map, including entries that will be dropped, so that the stream then stands
    // at the pixel data.
    TargaReadExactly(stream, raw.data(), total);
    // Entries past the map's capacity are dropped.
    const int kept = std::min<int>(FColorMapSpec.ColorMapLength, kColorMapSize);
    for (int k = 0; k < kept; ++k) {
        const std::uint8_t* p = raw.data() + std::size_t(k) * std::size_t(entryBytes);
        TRGBA& e = FColorMap[std::size_t(k)];
        switch (entryBytes) {
        case 2: {
            const std::uint32_t c = TargaFrom16(TargaWord(p));
            e = {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 0};
            break;
        }
        case 3: e = {p[2], p[1], p[0], 0}; break;
        case 4: e = {p[2], p[1], p[0], p[3]}; break;
        default: break;
        }
    }
}

// Takes one pixel's bytes, already unpacked, so a run-length type shares the case of its plain
// twin. Both bitmaps must have been sized by ReadPixels first.
void TTarga::StorePixel(int x, int y, const std::uint8_t* p)
{
    switch (FImageType) {
    case 1:
    case 9:
        // The same limit ReadColorMap used for filling the map, so entries left from an earlier,
        // longer map are not picked up.
        if (p[0] < std::min<int>(FColorMapSpec.ColorMapLength, kColorMapSize)) {
            const TRGBA& e = FColorMap[p[0]];
            FBitmap.SetPixel(x, y, TargaBgr(e.Red, e.Green, e.Blue));
        } // an index past the map stays black
        break;
    case 3:
    // Only the first byte counts, even when the depth gives more bytes per pixel.
    case 11: FBitmap.SetPixel(x, y, TargaBgr(p[0], p[0], p[0])); break;
    default:
        switch (FImageSpec.PixelDepth) {
        case 15:
        case 16: FBitmap.SetPixel(x, y, TargaFrom16(TargaWord(p))); break;
        case 24: FBitmap.SetPixel(x, y, TargaBgr(p[2], p[1], p[0])); break;
        case 32:
            FBitmap.SetPixel(x, y, TargaBgr(p[2], p[1], p[0]));
            // Alpha is kept as a grey in the second bitmap; SaveToStream takes it back from the
            // low byte.
            FAlphaChannel.SetPixel(x, y, TargaBgr(p[3], p[3], p[3]));
            break;
        }
    }
}

void TTarga::ReadPixels(std::istream& stream, int bytesPerPixel, bool runLength)
{
    const int width = FImageSpec.Width, height = FImageSpec.Height;
    const std::size_t rowBytes = std::size_t(width) * std::size_t(bytesPerPixel);
    const std::uint64_t remaining = TargaRemaining(stream);
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    // Checked before the bitmaps are sized: a packet of at least two bytes gives at most 128 pixels.
    if (runLength ? remaining * 64 < pixels : remaining < rowBytes * std::uint64_t(height))
        throw ETargaError("TGA stream holds fewer pixels than its header claims");
    // Takes everything up to the end of the stream, because the length of run-length data is known
    // only after decoding. What was not needed is handed back at the end.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(remaining));
    if (!stream.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size())))
        throw ETargaError("TGA stream ends early");

    FBitmap.SetSize(width, height);
    FAlphaChannel.SetSize(width, height);
    const bool topFirst = FImageSpec.ImageDescriptor.Top || FImageSpec.ImageDescriptor.Left;
    std::vector<std::uint8_t> row(rowBytes);
    std::size_t pos = 0;
    for (int r = 0; r < height; ++r) {
        if (runLength) {
            // Decodes one row into the reused row buffer and returns the bytes it consumed, or
            // SIZE_MAX on failure. That value has to be tested before it is added to pos.
            const std::size_t used = DecodeTgaRunLength(data.data() + pos, data.size() - pos, std::size_t(bytesPerPixel), row.data(), std::size_t(width));
            if (used == SIZE_MAX)
                throw ETargaError("TGA run-length data ends early");
            pos += used;
        } else {
            std::copy_n(data.data() + pos, rowBytes, row.data());
            pos += rowBytes;
        }
        // The bitmaps hold the top row first. Without either flag the file starts at the bottom,
        // so in a picture 3 high its first row goes to y = 2.
        const int y = topFirst ? r : height - 1 - r;
        for (int x = 0; x < width; ++x)
            StorePixel(x, y, row.data() + std::size_t(x) * std::size_t(bytesPerPixel));
    }
    // The stream is left just after the bytes the picture used.
    stream.clear();
    // The offset is zero or negative: with 1000 bytes read and 900 used it steps back 100. Data
    // following the picture in the same stream can then be read.
    stream.seekg(std::streamoff(pos) - std::streamoff(data.size()), std::ios::cur);
}

void TTarga::LoadFromStream(std::istream& stream)
{
    std::uint8_t h[18];
    TargaReadExactly(stream, h, sizeof h);
    FID.Length = h[0];
    FColorMapType = h[1];
    FImageType = h[2];
    FColorMapSpec = {TargaWord(h + 3), TargaWord(h + 5), h[7]};
    FImageSpec.X = TargaWord(h + 8);
    FImageSpec.Y = TargaWord(h + 10);
    FImageSpec.Width = TargaWord(h + 12);
    FImageSpec.Height = TargaWord(h + 14);
    FImageSpec.PixelDepth = h[16];
    // The low four bits are the alpha bit count and the next two the origin flags: 0x28 gives 8
    // alpha bits, Top set and Left clear.
    FImageSpec.ImageDescriptor = {std::uint8_t(h[17] & 15), (h[17] & 0x20) != 0, (h[17] & 0x10) != 0};
    // Sized first because the text is read straight into it. It comes before the colour map in the
    // stream, so it must be consumed even if nobody wants it.
    FID.Text.assign(FID.Length, '\0');
    TargaReadExactly(stream, FID.Text.data(), FID.Length);
    if (FColorMapType == 1)
        ReadColorMap(stream);

    const int depth = FImageSpec.PixelDepth;
    int bytesPerPixel = 0;  // 0: the kind delivers no pixels
    switch (FImageType) {
    case 0: FTargaType = TTargaType::ttNoImageData; break;
    case 1:
    case 9:
        FTargaType = FImageType == 1 ? TTargaType::ttColorMapedImage : TTargaType::ttRLEColorMapedImage;
        FColorDepth = TTargaColorDepthType::cd8bit;
        FIncludeAlphaChannel = false;
        // Indexes of any other width count as unsupported and lead to the black bitmaps below.
        bytesPerPixel = depth == 8 ? 1 : 0;
        break;
    case 2:
    case 10:
        FTargaType = FImageType == 2 ? TTargaType::ttTrueColorImage : TTargaType::ttRLETrueColorImage;
        FIncludeAlphaChannel = depth == 32;
        if (depth == 15 || depth == 16) {
            FColorDepth = TTargaColorDepthType::cd16bit;
            bytesPerPixel = 2;
        } else if (depth == 24 || depth == 32) {
            FColorDepth = depth == 24 ? TTargaColorDepthType::cd24bit : TTargaColorDepthType::cd32bit;
            bytesPerPixel = depth / 8;
        }
        break;
    case 3:
    case 11:
        FTargaType = FImageType == 3 ? TTargaType::ttBlackAndWhiteImage : TTargaType::ttRLEBlackAndWhiteImage;
        FColorDepth = TTargaColorDepthType::cd8bit;
        FIncludeAlphaChannel = false;
        // A depth of 0 yields 0 here and so takes the path without pixels.
        bytesPerPixel = (depth + 7) / 8;
        break;
    default: break;  // an unknown type keeps the former kind
    }
    if (bytesPerPixel > 0) {
        // Only the types handled above can have a pixel size, so 9 and up means exactly 9, 10 and
        // 11, the run-length kinds.
        ReadPixels(stream, bytesPerPixel, FImageType >= 9);
    } else {
        // No pixel data backs the claimed size on this path, so 18 bytes could otherwise ask for
        // 65535 by 65535 pixels. The limit is 4194304, which 2048 by 2048 just meets.
        if (std::size_t(FImageSpec.Width) * FImageSpec.Height > kTargaMaxEmptyPixels)
            throw ETargaError("TGA picture too large");
        FBitmap.SetSize(FImageSpec.Width, FImageSpec.Height);
        FAlphaChannel.SetSize(FImageSpec.Width, FImageSpec.Height);
    }
    // Raised last, so a listener sees both bitmaps complete; a load that throws raises nothing.
    Changed();
}

void TTarga::LoadFromFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw ETargaError("Cannot open file " + fileName);
    LoadFromStream(in);
}

// Packs one row on its own, so no packet crosses into the next row. The pixels A B C C C become
// 0x01 A B, a raw packet of two, and 0x82 C, a run of three.
void TTarga::WriteRunLengthRow(std::ostream& stream, int y) const
{
    const int width = FBitmap.Width();
    std::string out;
    auto pixel = [&](std::uint32_t c) {
        out += char(c & 0xFF);
        out += char((c >> 8) & 0xFF);
        out += char((c >> 16) & 0xFF);
    };
    int x = 0;
    while (x < width) {
        int run = 1;
        // A packet holds at most 128 pixels because its header keeps the count less one in seven
        // bits.
        while (x + run < width && run < 128 && FBitmap.Pixel(x + run, y) == FBitmap.Pixel(x, y))
            ++run;
        if (run >= 2) {
            out += char(0x80 | (run - 1));
            pixel(FBitmap.Pixel(x, y));
            x += run;
            continue;
        }
        // A raw packet ends where two equal neighbours start a run.
        int raw = 1;
        // Starts at 1 because the run test has just shown that this pixel differs from its right
        // neighbour, or has none.
        while (x + raw < width && raw < 128 && !(x + raw + 1 < width && FBitmap.Pixel(x + raw, y) == FBitmap.Pixel(x + raw + 1, y)))
            ++raw;
        out += char(raw - 1);
        for (int i = 0; i < raw; ++i)
            pixel(FBitmap.Pixel(x + i, y));
        x += raw;
    }
    stream.write(out.data(), std::streamsize(out.size()));
}

void TTarga::SaveToStream(std::ostream& stream)
{
    const bool runLength = FTargaType == TTargaType::ttRLETrueColorImage;
    // Run-length output is 24 bits and so carries no alpha. An 8-bit depth, left by a
    // colour-mapped or greyscale load, is also written as 24.
    const int depth = runLength ? 24
                      : FColorDepth == TTargaColorDepthType::cd16bit ? 16
                      : FColorDepth == TTargaColorDepthType::cd32bit ? 32
                                                                     : 24;
    // The alpha bitmap is read with the colour bitmap's coordinates below, so a differing size
    // would run outside it. Its contents are replaced by zeros, which is why saving is not const.
    if (!runLength && (FAlphaChannel.Width() != FBitmap.Width() || FAlphaChannel.Height() != FBitmap.Height()))
        FAlphaChannel.SetSize(FBitmap.Width(), FBitmap.Height());
    // The bytes left at zero mean no ID text, no colour map and a bottom-left origin. The last of
    // these requires the rows to be written from the bottom up, as the loop does.
    std::string out(18, '\0');
    out[2] = char(runLength ? 10 : 2);
    out[12] = char(FBitmap.Width() & 0xFF);
    out[13] = char(FBitmap.Width() >> 8);
    out[14] = char(FBitmap.Height() & 0xFF);
    out[15] = char(FBitmap.Height() >> 8);
    out[16] = char(depth);
    stream.write(out.data(), std::streamsize(out.size()));
    for (int y = FBitmap.Height() - 1; y >= 0; --y) {
        if (runLength) {
            WriteRunLengthRow(stream, y);
            continue;
        }
        std::string row;
        for (int x = 0; x < FBitmap.Width(); ++x) {
            const std::uint32_t c = FBitmap.Pixel(x, y);
            const std::uint8_t b = c & 0xFF, g = (c >> 8) & 0xFF, r = (c >> 16) & 0xFF;
            if (depth == 16) {
                // Drops the low three bits of each channel and packs five-bit fields. White gives
                // 31 + 31 * 32 + 31 * 1024 = 32767 and loads back as 248 per channel.
                TargaPutWord(row, std::uint32_t(b / 8) + std::uint32_t(g / 8) * 32 + std::uint32_t(r / 8) * 1024);
                continue;
            }
            row += char(b);
            row += char(g);
            row += char(r);
            if (depth == 32)
                row += char(FAlphaChannel.Pixel(x, y) & 0xFF);
        }
        stream.write(row.data(), std::streamsize(row.size()));
    }
}

void TTarga::SaveToFile(const std::string& fileName)
{
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out)
        throw ETargaError("Cannot create file " + fileName);
    if (EndsWithBmp(fileName)) {
        const std::string bmp = EncodeTargaBitmapAsBmp(FBitmap);
        out.write(bmp.data(), std::streamsize(bmp.size()));
    } else {
        SaveToStream(out);
    }
    // Buffered bytes may reach the disk only now, so a full disk can first show here. The
    // destructor would swallow such a failure.
    if (!out.flush())
        throw ETargaError("Cannot write file " + fileName);
}

void TTarga::WriteData(std::ostream& stream, const std::string& streamClassName)
{
    // Cut to 63 characters, so the length always fits the single byte ahead of the name.
    const std::string name = streamClassName.substr(0, 63);
    stream.put(char(name.size()));
    stream.write(name.data(), std::streamsize(name.size()));
    // These two settings make SaveToStream write plain 32-bit data. They stay in force afterwards
    // and so affect later saves as well.
    FTargaType = TTargaType::ttTrueColorImage;
    FColorDepth = TTargaColorDepthType::cd32bit;
    SaveToStream(stream);
}

void TTarga::ReadData(std::istream& stream)
{
    std::uint8_t length = 0;
    TargaReadExactly(stream, &length, 1);
    // The class name is skipped without being compared with anything.
    stream.ignore(length);
    char magic[2] = {};
    const std::streampos start = stream.tellg();
    // Peeks at two bytes to tell the formats apart, then goes back. Read as a TGA header, "BM"
    // would mean a 66-character ID and colour map type 77. The clear is needed because a stream
    // with fewer than two bytes left would otherwise refuse the seek.
    stream.read(magic, 2);
    stream.clear();
    stream.seekg(start);
    if (magic[0] != 'B' || magic[1] != 'M') {
        LoadFromStream(stream);
        return;
    }
    // Consumes the rest of the stream, unlike the TGA path, which stops after the picture.
    const TBytes bytes{std::istreambuf_iterator<char>(stream), {}};
    TPicture picture;
    if (!ReadBmp(bytes, picture) || picture.pixels.empty())
        throw ETargaError("Bitmap in picture data not read");
    FBitmap.SetSize(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // The decoded picture is indexed bottom row first, so y = 0 of a 3-row picture takes
            // row 2. Only colour is taken over; the alpha channel stays as it was.
            const TColorRGBA& p = picture.pixels[std::size_t(picture.height - 1 - y) * std::size_t(picture.width) + std::size_t(x)];
            FBitmap.SetPixel(x, y, TargaBgr(p.r, p.g, p.b));
        }
    Changed();
}

std::string TTarga::SaveToClipboardFormat()
{
    std::ostringstream tga;
    SaveToStream(tga);
    const std::string bytes = tga.str();
    std::string block;
    // The length goes out low word first: 70000, or 0x11170, becomes the bytes 70 11 01 00 in
    // hexadecimal.
    TargaPutWord(block, std::uint32_t(bytes.size()) & 0xFFFF);
    TargaPutWord(block, std::uint32_t(bytes.size()) >> 16);
    return block + bytes;
}

void TTarga::LoadFromClipboardFormat(const std::string& block)
{
    if (block.size() < 4)
        throw ETargaError("TGA clipboard block too short");
    const auto* p = reinterpret_cast<const std::uint8_t*>(block.data());
    const std::uint32_t length = std::uint32_t(TargaWord(p)) | std::uint32_t(TargaWord(p + 2)) << 16;
    // The subtraction cannot wrap, since at least 4 bytes were checked for above. Bytes beyond the
    // stated length are ignored.
    if (length > block.size() - 4)
        throw ETargaError("TGA clipboard block too short");
    std::istringstream in(block.substr(4, length));
    LoadFromStream(in);
}

std::string EncodeTargaBitmapAsBmp(const TTargaBitmap& bitmap)
{
    // Four bytes per pixel make each row a multiple of four, as the format demands, so no padding
    // is needed.
    const std::uint32_t pixelBytes = std::uint32_t(bitmap.Width()) * std::uint32_t(bitmap.Height()) * 4;
    std::string out = "BM";
    auto dword = [&](std::uint32_t v) {
        TargaPutWord(out, v & 0xFFFF);
        TargaPutWord(out, v >> 16);
    };
    // 54 is the 14-byte file header plus the 40-byte info header. A 2 by 2 picture has 16 pixel
    // bytes and makes a file of 70.
    dword(54 + pixelBytes);
    dword(0);
    dword(54);
    dword(40);
    dword(std::uint32_t(bitmap.Width()));
    dword(std::uint32_t(bitmap.Height()));
    TargaPutWord(out, 1);
    TargaPutWord(out, 32);
    dword(0);
    dword(pixelBytes);
    dword(2835);
    dword(2835);
    dword(0);
    dword(0);
    // A positive height in the header means bottom row first, so the loop has to run from the last
    // row up.
    for (int y = bitmap.Height() - 1; y >= 0; --y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const std::uint32_t c = bitmap.Pixel(x, y);
            out += char(c & 0xFF);
            out += char((c >> 8) & 0xFF);
            out += char((c >> 16) & 0xFF);
            out += char(0);
        }
    return out;
}

} // namespace kastro
