// The TGA picture class: the header's kinds and row orders, run-length packets,
// damaged streams, and round trips through an outside reader and writer (Pillow,
// from Debian's python3-pil).
#include "scene/import/targa.h"

#include "modelfiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace kastro {
namespace {

// Checks the TGA class on streams built byte by byte and against Pillow in both directions.
// TgaBytes and TgaBgr make the input, TgaRead and TgaWritten pass it through a TTarga in memory,
// and the tests compare pixels, alpha, packet headers or the expected ETargaError. Colours are
// 0xRRGGBB numbers throughout, while the file bytes run blue, green, red. The Pillow tests go
// through files in a temporary folder and a Python process, and skip when Pillow is not installed.
constexpr std::uint32_t kTgaRed = 0xFF0000, kTgaGreen = 0x00FF00, kTgaBlue = 0x0000FF, kTgaWhite = 0xFFFFFF;

// An 18-byte header, then the given bytes.
std::string TgaBytes(int type, int width, int height, int depth, int descriptor, const std::string& body,
                     int mapType = 0, int mapFirst = 0, int mapLength = 0, int mapEntryBits = 0)
{
    std::string h(18, '\0');
    h[1] = char(mapType);
    h[2] = char(type);
    // A single byte is written for the first entry, so mapFirst must stay below 256. The length
    // gets two, low byte first: 1200 becomes 0xB0, 0x04.
    h[3] = char(mapFirst);
    h[5] = char(mapLength & 0xFF);
    h[6] = char(mapLength >> 8);
    h[7] = char(mapEntryBits);
    // char() keeps the low eight bits, and the next byte takes the high ones: 65535 becomes 0xFF,
    // 0xFF.
    h[12] = char(width);
    h[13] = char(width >> 8);
    h[14] = char(height);
    h[15] = char(height >> 8);
    h[16] = char(depth);
    h[17] = char(descriptor);
    return h + body;
}

// Blue goes first, as TGA stores it: 0x112233 becomes 33 22 11.
std::string TgaBgr(std::uint32_t c) { return {char(c & 0xFF), char((c >> 8) & 0xFF), char((c >> 16) & 0xFF)}; }

TTarga TgaRead(const std::string& bytes)
{
    TTarga t;
    std::istringstream in(bytes);
    t.LoadFromStream(in);
    return t;
}

std::string TgaWritten(TTarga& t)
{
    std::ostringstream out;
    t.SaveToStream(out);
    return out.str();
}

TTargaBitmap TgaPattern(int width, int height)
{
    TTargaBitmap b;
    b.SetSize(width, height);
    // The factor gives each channel its own step, so swapped channels or shifted rows show up: (1,
    // 0) is 37 * 0x010307 = 0x257003.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, std::uint32_t(x * 37 + y * 91) * 0x010307u);
    return b;
}

TEST(Targa, RowOrderFollowsTheDescriptor)
{
    // Blue and green are the file's first row, red and white its second. With descriptor 0 the
    // first row is the bottom one, so red ends up top left; with 0x20 blue does.
    const std::string rows = TgaBgr(kTgaBlue) + TgaBgr(kTgaGreen) + TgaBgr(kTgaRed) + TgaBgr(kTgaWhite);
    const struct {
        int descriptor;
        std::uint32_t topLeft, topRight, bottomLeft;
    } cases[] = {
        {0x00, kTgaRed, kTgaWhite, kTgaBlue},
        {0x20, kTgaBlue, kTgaGreen, kTgaRed},
        {0x10, kTgaBlue, kTgaGreen, kTgaRed},  // right-to-left also counts as top row first
    };
    for (const auto& c : cases) {
        const TTarga t = TgaRead(TgaBytes(2, 2, 2, 24, c.descriptor, rows));
        EXPECT_EQ(t.Bitmap().Pixel(0, 0), c.topLeft) << c.descriptor;
        EXPECT_EQ(t.Bitmap().Pixel(1, 0), c.topRight) << c.descriptor;
        EXPECT_EQ(t.Bitmap().Pixel(0, 1), c.bottomLeft) << c.descriptor;
        EXPECT_EQ(t.TargaType(), TTargaType::ttTrueColorImage);
        EXPECT_EQ(t.GetWidth(), 2);
    }
}

TEST(Targa, PixelKinds)
{
    // A 5-bit channel is multiplied by 8: 31 gives 248, so the bytes FF 7F read as 0xF8F8F8 and
    // the map entry 00 7C as 0xF80000. Alpha is kept as a grey, 128 becoming 0x808080. Bodies with
    // a zero byte are given an explicit length, because a plain literal would end there.
    const struct {
        const char* what;
        std::string file;
        std::uint32_t colour, alpha;
        TTargaType type;
    } cases[] = {
        {"32 bits with alpha", TgaBytes(2, 1, 1, 32, 8, TgaBgr(0x102030) + char(128)), 0x102030, 0x808080, TTargaType::ttTrueColorImage},
        {"16 bits", TgaBytes(2, 1, 1, 16, 0, "\xFF\x7F"), 0xF8F8F8, 0, TTargaType::ttTrueColorImage},
        {"15 bits", TgaBytes(2, 1, 1, 15, 0, std::string("\x1F\x00", 2)), 0x0000F8, 0, TTargaType::ttTrueColorImage},
        {"greyscale", TgaBytes(3, 1, 1, 8, 0, "\x40"), 0x404040, 0, TTargaType::ttBlackAndWhiteImage},
        {"run-length greyscale", TgaBytes(11, 1, 1, 8, 0, std::string("\x80\x41", 2)), 0x414141, 0, TTargaType::ttRLEBlackAndWhiteImage},
        // the map starts at entry 5, yet value 0 takes the first entry read
        {"colour map", TgaBytes(1, 1, 1, 8, 0, TgaBgr(0x112233) + TgaBgr(0x445566) + std::string(1, '\0'), 1, 5, 2, 24), 0x112233, 0, TTargaType::ttColorMapedImage},
        {"index past the map", TgaBytes(1, 1, 1, 8, 0, TgaBgr(0x112233) + "\x07", 1, 0, 1, 24), 0, 0, TTargaType::ttColorMapedImage},
        {"16-bit map entries", TgaBytes(9, 1, 1, 8, 0, std::string("\x00\x7C\x80\x00", 4), 1, 0, 1, 16), 0xF80000, 0, TTargaType::ttRLEColorMapedImage},
        {"unsupported depth is black", TgaBytes(2, 1, 1, 8, 0, "\x55"), 0, 0, TTargaType::ttTrueColorImage},
    };
    for (const auto& c : cases) {
        const TTarga t = TgaRead(c.file);
        ASSERT_EQ(t.Bitmap().Width(), 1) << c.what;
        EXPECT_EQ(t.Bitmap().Pixel(0, 0), c.colour) << c.what;
        EXPECT_EQ(t.AlphaChannel().Pixel(0, 0), c.alpha) << c.what;
        EXPECT_EQ(t.TargaType(), c.type) << c.what;
    }
}

TEST(Targa, RunLengthPacketsStayInTheirRow)
{
    // Row 1: a run of three; row 2: a raw packet of two and one more pixel.
    const std::string body = "\x82" + TgaBgr(kTgaRed) + "\x01" + TgaBgr(kTgaGreen) + TgaBgr(kTgaBlue) + std::string(1, '\0') + TgaBgr(kTgaWhite);
    TTarga t = TgaRead(TgaBytes(10, 3, 2, 24, 0x20, body));
    EXPECT_EQ(t.Bitmap().Pixel(2, 0), kTgaRed);
    EXPECT_EQ(t.Bitmap().Pixel(0, 1), kTgaGreen);
    EXPECT_EQ(t.Bitmap().Pixel(2, 1), kTgaWhite);

    // A run of five in rows of three ends at the row's end; the next row reads its own packets.
    t = TgaRead(TgaBytes(10, 3, 2, 24, 0x20, "\x84" + TgaBgr(kTgaRed) + "\x82" + TgaBgr(kTgaBlue)));
    EXPECT_EQ(t.Bitmap().Pixel(2, 0), kTgaRed);
    EXPECT_EQ(t.Bitmap().Pixel(0, 1), kTgaBlue);
}

TEST(Targa, DamagedStreamsFailWithoutReadingPastThem)
{
    // 65535 by 65535 pixels at four bytes each come to about 17 GB, so a header's size cannot be
    // believed before the data behind it is seen to exist.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"short header", std::string(10, '\0')},
        {"pixels missing", TgaBytes(2, 2, 2, 24, 0, TgaBgr(kTgaRed))},
        {"huge size, no data", TgaBytes(2, 65535, 65535, 32, 0, "")},
        {"run-length data ends", TgaBytes(10, 4, 1, 24, 0, "\x83")},
        {"huge run-length size", TgaBytes(10, 65535, 65535, 24, 0, "\xFF\x00\x00\x00")},
        {"colour map ends", TgaBytes(1, 1, 1, 8, 0, "\x01\x02", 1, 0, 500, 24)},
    };
    // Another exception type, such as std::bad_alloc, fails the case too.
    for (const auto& c : cases)
        EXPECT_THROW(TgaRead(c.file), ETargaError) << c.what;
}

TEST(Targa, ColourMapsBeyondTheirCapacityDropTheExtraEntries)
{
    std::string map;
    // Entry k has the colour k, so a pixel shows the index it was looked up by.
    for (int k = 0; k < 1200; ++k)
        map += TgaBgr(std::uint32_t(k));
    // The two pixel bytes follow all 1200 entries. The reader has to move past the entries it
    // drops, or it would take map bytes for pixels.
    const TTarga t = TgaRead(TgaBytes(1, 2, 1, 8, 0, map + "\x03\xFF", 1, 0, 1200, 24));
    EXPECT_EQ(t.Bitmap().Pixel(0, 0), 3u);
    EXPECT_EQ(t.Bitmap().Pixel(1, 0), 255u);
}

TEST(Targa, WritingKeepsTheDepthAndTheAlpha)
{
    // 0x28 joins 0x20, top row first, with 8 alpha bits.
    TTarga t = TgaRead(TgaBytes(2, 1, 1, 32, 0x28, TgaBgr(0x102030) + char(77)));
    const std::string out = TgaWritten(t);
    ASSERT_EQ(out.size(), 18u + 4u);
    EXPECT_EQ(out[16], 32);
    // The written descriptor is 0, yet the alpha byte 77 still follows the colour.
    EXPECT_EQ(out[17], 0);
    EXPECT_EQ(out.substr(18), TgaBgr(0x102030) + char(77));
}

TEST(Targa, RunLengthPacketsHoldAtMost128Pixels)
{
    // 200 different pixels split into 128 + 72, headers 127 and 71. 300 equal ones split into 128
    // + 128 + 44, the last header being 0x80 | 43.
    const struct {
        int width;
        bool equal;
        std::vector<unsigned char> headers;
    } cases[] = {
        {200, false, {127, 71}},
        {300, true, {0xFF, 0xFF, 0x80 | 43}},
    };
    for (const auto& c : cases) {
        TTargaBitmap row;
        row.SetSize(c.width, 1);
        for (int x = 0; x < c.width; ++x)
            row.SetPixel(x, 0, c.equal ? 0x123456 : std::uint32_t(x) * 0x010101);
        TTarga t;
        t.SetBitmap(row);
        t.SetTargaType(TTargaType::ttRLETrueColorImage);
        const std::string out = TgaWritten(t);
        std::vector<unsigned char> headers;
        // Steps from packet to packet after the 18-byte header: a run takes 1 + 3 bytes, a raw
        // packet 1 + 3 per pixel. For the 200 pixels that is 385 and 217 bytes, ending at 620.
        // Bytes after the last packet would be counted as more headers.
        for (std::size_t pos = 18; pos < out.size();) {
            const unsigned char h = static_cast<unsigned char>(out[pos]);
            headers.push_back(h);
            pos += 1 + ((h & 128) ? 3 : 3 * std::size_t((h & 127) + 1));
        }
        EXPECT_EQ(headers, c.headers) << c.width;
        EXPECT_EQ(TgaRead(out).Bitmap(), row) << c.width;
    }
}

TEST(Targa, DataPropertyClipboardBlockAndBitmapFile)
{
    TTarga t;
    t.SetBitmap(TgaPattern(5, 3));
    std::stringstream data;
    t.WriteData(data);
    // 0x0D is 13, the length of the class text written ahead of the picture.
    EXPECT_EQ(data.str().substr(0, 14), "\x0DTMemoryStream");
    TTarga back;
    back.ReadData(data);
    EXPECT_EQ(back.Bitmap(), t.Bitmap());
    EXPECT_EQ(back.ImageSpec().PixelDepth, 32);

    TTarga clip;
    clip.LoadFromClipboardFormat(t.SaveToClipboardFormat());
    EXPECT_EQ(clip.Bitmap(), t.Bitmap());
    // The first four bytes claim 255 bytes, but only three follow.
    EXPECT_THROW(clip.LoadFromClipboardFormat(std::string("\xFF\x00\x00\x00", 4) + "abc"), ETargaError);

    // "Data" that holds a Windows bitmap after the text.
    std::stringstream bmpData;
    // The text need not be TMemoryStream: here its length is 3 and it reads "abc".
    bmpData << char(3) << "abc" << EncodeTargaBitmapAsBmp(t.Bitmap());
    TTarga fromBmp;
    fromBmp.ReadData(bmpData);
    EXPECT_EQ(fromBmp.Bitmap(), t.Bitmap());
}

// Pillow's view (Debian's Python, not one first on the path) of a picture file: width, height, then R G B A per pixel, top row first.
std::vector<int> TgaPillowPixels(const std::string& file)
{
    // Python's errors are discarded, so a failed run gives an empty list; the callers notice by
    // checking its size before they index it.
    const std::string command = "/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]).convert('RGBA'); "
                                "print(im.width, im.height, *[v for p in im.getdata() for v in p])\" '" + file + "' 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::vector<int> values;
    if (!pipe)
        return values;
    int v = 0;
    while (std::fscanf(pipe, "%d", &v) == 1)
        values.push_back(v);
    ::pclose(pipe);
    return values;
}

bool TgaPillowThere() { return std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0; }

TEST(Targa, PillowReadsEveryKindWritten)
{
    if (!TgaPillowThere())
        GTEST_SKIP() << "python3-pil not installed (scripts/setup-deps.sh)";
    test::ModelFolder folder;
    const TTargaBitmap pattern = TgaPattern(7, 4);
    const struct {
        const char* name;
        TTargaType type;
        TTargaColorDepthType depth;
        int shift;  // bits Pillow and we agree on
    } cases[] = {
        {"d16.tga", TTargaType::ttTrueColorImage, TTargaColorDepthType::cd16bit, 3},
        {"d24.tga", TTargaType::ttTrueColorImage, TTargaColorDepthType::cd24bit, 0},
        {"d32.tga", TTargaType::ttTrueColorImage, TTargaColorDepthType::cd32bit, 0},
        {"rle.tga", TTargaType::ttRLETrueColorImage, TTargaColorDepthType::cd24bit, 0},
        {"plain.bmp", TTargaType::ttTrueColorImage, TTargaColorDepthType::cd24bit, 0},
    };
    for (const auto& c : cases) {
        TTarga t;
        t.SetBitmap(pattern);
        TTargaBitmap alpha;
        alpha.SetSize(7, 4);
        // The one pixel with alpha, number 2 * 7 + 3 = 17 in row order. The others stay 0.
        alpha.SetPixel(3, 2, 0x999999);
        t.SetAlphaChannel(alpha);
        t.SetTargaType(c.type);
        t.SetColorDepth(c.depth);
        t.SaveToFile(folder.Path(c.name));
        const std::vector<int> px = TgaPillowPixels(folder.Path(c.name));
        ASSERT_EQ(px.size(), 2u + 7 * 4 * 4) << c.name;
        EXPECT_EQ(px[0], 7);
        EXPECT_EQ(px[1], 4);
        for (int i = 0; i < 7 * 4; ++i) {
            const std::uint32_t ours = pattern.Pixel(i % 7, i / 7);
            const int* p = px.data() + 2 + 4 * i;
            // 5-bit channels: Pillow spreads them to 0..255, we keep them times 8.
            auto channel = [&](int v) { return c.shift ? (v * 31 + 127) / 255 : v; };
            EXPECT_EQ(channel(p[0]), int((ours >> 16) & 0xFF) >> c.shift) << c.name << " pixel " << i;
            EXPECT_EQ(channel(p[1]), int((ours >> 8) & 0xFF) >> c.shift) << c.name << " pixel " << i;
            EXPECT_EQ(channel(p[2]), int(ours & 0xFF) >> c.shift) << c.name << " pixel " << i;
            // Alpha is compared just for the uncompressed 32-bit file, the one case here saved at
            // that depth.
            if (c.depth == TTargaColorDepthType::cd32bit && c.type == TTargaType::ttTrueColorImage) {
                EXPECT_EQ(p[3], i == 2 * 7 + 3 ? 0x99 : 0) << c.name << " alpha " << i;
            }
        }
    }
}

TEST(Targa, ReadsWhatPillowWrites)
{
    if (!TgaPillowThere())
        GTEST_SKIP() << "python3-pil not installed (scripts/setup-deps.sh)";
    test::ModelFolder folder;
    const std::string script = "from PIL import Image; import sys\n"
                               "im = Image.new('RGBA', (9, 5))\n"
                               "im.putdata([((x * 29) % 256, (y * 53) % 256, 200 if x < 4 else 7, 40 * y) for y in range(5) for x in range(9)])\n"
                               "im.convert('RGB').save(sys.argv[1] + '/plain.tga')\n"
                               "im.convert('RGB').save(sys.argv[1] + '/rle.tga', compression='tga_rle')\n"
                               "im.save(sys.argv[1] + '/alpha.tga', compression='tga_rle')\n";
    const std::string py = folder.Write("make.py", script);
    // Stops if the script fails, since there would be no pictures to read.
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + py + "' '" + folder.Folder() + "'").c_str()), 0);
    for (const char* name : {"plain.tga", "rle.tga", "alpha.tga"}) {
        TTarga t;
        t.LoadFromFile(folder.Path(name));
        // The expected values are Pillow's own reading of the same file, not the script's formulas
        // worked out again.
        const std::vector<int> px = TgaPillowPixels(folder.Path(name));
        ASSERT_EQ(px.size(), 2u + 9 * 5 * 4) << name;
        ASSERT_EQ(t.Bitmap().Width(), 9);
        for (int i = 0; i < 9 * 5; ++i) {
            const int* p = px.data() + 2 + 4 * i;
            EXPECT_EQ(t.Bitmap().Pixel(i % 9, i / 9), std::uint32_t(p[0] << 16 | p[1] << 8 | p[2])) << name << " pixel " << i;
            // For a picture without alpha Pillow's RGBA conversion reports 255, so there is
            // nothing to compare.
            if (t.IncludeAlphaChannel()) {
                // The alpha is stored as a grey, so the lowest byte holds its whole value.
                EXPECT_EQ(t.AlphaChannel().Pixel(i % 9, i / 9) & 0xFF, std::uint32_t(p[3])) << name << " alpha " << i;
            }
        }
    }
}

} // namespace
} // namespace kastro
