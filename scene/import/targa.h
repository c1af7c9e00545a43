#pragma once
// Truevision TGA pictures: read colour-mapped, true-colour and greyscale images,
// plain or run-length encoded; write true-colour images. The colour image and the
// alpha channel are kept as two 32-bit bitmaps of the same size.

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kastro {

// A 32-bit picture, top row first; a pixel is 0x00RRGGBB (the fourth byte unset).
class TTargaBitmap {
public:
    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    bool Empty() const { return fWidth == 0 || fHeight == 0; }
    // Resizes to black.
    void SetSize(int width, int height);
    std::uint32_t Pixel(int x, int y) const { return fPixels[std::size_t(y) * std::size_t(fWidth) + std::size_t(x)]; }
    void SetPixel(int x, int y, std::uint32_t bgr) { fPixels[std::size_t(y) * std::size_t(fWidth) + std::size_t(x)] = bgr & 0xFFFFFF; }
    bool operator==(const TTargaBitmap&) const = default;

private:
    int fWidth = 0, fHeight = 0;
    std::vector<std::uint32_t> fPixels;
};

// A TGA stream that is damaged: it ends early or claims more than it holds.
class ETargaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TRGBA {
    std::uint8_t Red = 0, Green = 0, Blue = 0, Alpha = 0;
};

struct TTargaID {
    std::uint8_t Length = 0;
    std::string Text;
};
struct TTargaColorMapSpec {
    std::uint16_t FirstEntryIndex = 0, ColorMapLength = 0;
    std::uint8_t ColorMapEntrySize = 0;
};
struct TTargaImageDescriptor {
    std::uint8_t AlphaChannelBits = 0;
    bool Top = false, Left = false;
};
struct TTargaImageSpec {
    std::uint16_t X = 0, Y = 0, Width = 0, Height = 0;
    std::uint8_t PixelDepth = 0;
    TTargaImageDescriptor ImageDescriptor;
};

enum class TTargaType {
    ttNoImageData,
    ttColorMapedImage,
    ttTrueColorImage,
    ttBlackAndWhiteImage,
    ttRLEColorMapedImage,
    ttRLETrueColorImage,
    ttRLEBlackAndWhiteImage
};
enum class TTargaColorDepthType { cd8bit, cd16bit, cd24bit, cd32bit };
enum class TTargaClipboardType { ctTarga, ctBitmap, ctAlphaChannel };

// The clipboard's MIME type for a TGA block (a 32-bit little-endian length, then the file).
inline constexpr const char* kTargaMimeType = "application/x-kastro-targa";

class TTarga {
public:
    static constexpr int kColorMapSize = 1000;

    // Throws ETargaError for a damaged stream; unsupported kinds give black bitmaps.
    void LoadFromStream(std::istream& stream);
    void LoadFromFile(const std::string& fileName);
    void SaveToStream(std::ostream& stream);
    // A name ending in ".BMP" (any case) saves the colour bitmap as a Windows bitmap.
    void SaveToFile(const std::string& fileName);

    // The picture stored as a component's "Data" property: a short text naming the
    // stream's class, then an uncompressed 32-bit TGA. Reading takes a Windows
    // bitmap after the text too.
    void WriteData(std::ostream& stream, const std::string& streamClassName = "TMemoryStream");
    void ReadData(std::istream& stream);
    // The clipboard block of kTargaMimeType.
    std::string SaveToClipboardFormat();
    void LoadFromClipboardFormat(const std::string& block);

    int GetWidth() const { return FImageSpec.Width; }
    int GetHeight() const { return FImageSpec.Height; }
    bool GetEmpty() const { return FBitmap.Empty(); }

    const TTargaBitmap& Bitmap() const { return FBitmap; }
    const TTargaBitmap& AlphaChannel() const { return FAlphaChannel; }
    void SetBitmap(const TTargaBitmap& value);
    void SetAlphaChannel(const TTargaBitmap& value);

    const TTargaID& ID() const { return FID; }
    std::uint8_t ColorMapType() const { return FColorMapType; }
    std::uint8_t ImageType() const { return FImageType; }
    const TTargaColorMapSpec& ColorMapSpec() const { return FColorMapSpec; }
    const TTargaImageSpec& ImageSpec() const { return FImageSpec; }
    TTargaType TargaType() const { return FTargaType; }
    void SetTargaType(TTargaType value) { FTargaType = value; }
    TTargaColorDepthType ColorDepth() const { return FColorDepth; }
    void SetColorDepth(TTargaColorDepthType value) { FColorDepth = value; }
    bool IncludeAlphaChannel() const { return FIncludeAlphaChannel; }

    std::function<void()> OnChange;

private:
    void Changed();
    void ReadColorMap(std::istream& stream);
    void ReadPixels(std::istream& stream, int bytesPerPixel, bool runLength);
    void StorePixel(int x, int y, const std::uint8_t* p);
    void WriteRunLengthRow(std::ostream& stream, int y) const;

    TTargaBitmap FBitmap, FAlphaChannel;
    TTargaID FID;
    std::uint8_t FColorMapType = 0, FImageType = 0;
    TTargaColorMapSpec FColorMapSpec;
    TTargaImageSpec FImageSpec;
    std::array<TRGBA, kColorMapSize> FColorMap{};
    TTargaType FTargaType = TTargaType::ttNoImageData;
    TTargaColorDepthType FColorDepth = TTargaColorDepthType::cd24bit;
    bool FIncludeAlphaChannel = false;
};

// A 32-bit uncompressed Windows bitmap of the picture, bottom row first.
std::string EncodeTargaBitmapAsBmp(const TTargaBitmap& bitmap);

} // namespace kastro
