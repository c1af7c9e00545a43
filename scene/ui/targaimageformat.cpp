// The plugin is linked in, not loaded from a folder: moc's code below makes its
// static entry point.
#define QT_STATICPLUGIN
#include "scene/ui/targaimageformat.h"

#include "scene/import/targa.h"

#include <QtPlugin>

#include <sstream>

namespace kastro {

QImage TargaToQImage(const TTarga& targa)
{
    const TTargaBitmap& colour = targa.Bitmap();
    const TTargaBitmap& alpha = targa.AlphaChannel();
    // A separate alpha picture is used only if it matches the colour picture's size, since both
    // are read at the same x and y. Otherwise the image is opaque.
    const bool withAlpha = targa.IncludeAlphaChannel() && alpha.Width() == colour.Width() && alpha.Height() == colour.Height();
    QImage image(colour.Width(), colour.Height(), withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < colour.Height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The low byte of the alpha pixel becomes the top byte of the result: 0x80 turns into
        // 0x80000000. Without alpha the top byte is 0xFF.
        for (int x = 0; x < colour.Width(); ++x)
            line[x] = colour.Pixel(x, y) | (withAlpha ? (alpha.Pixel(x, y) & 0xFF) << 24 : 0xFF000000u);
    }
    return image;
}

bool TTargaImageHandler::CanRead(QIODevice* device)
{
    if (!device)
        return false;
    // Peeking leaves the device position alone, so a following read still starts at the header.
    const QByteArray h = device->peek(18);
    if (h.size() < 18)
        return false;
    const auto byte = [&](int i) { return static_cast<unsigned char>(h[i]); };
    const int mapType = byte(1), type = byte(2), depth = byte(16);
    const bool knownType = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
    const bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    // The colour-mapped kinds 1 and 9 need a map; the others may carry one or not.
    const bool mapMatches = (type == 1 || type == 9) ? mapType == 1 : mapType <= 1;
    // Width and height are two bytes each, and OR-ing a pair tests it for non-zero: a width of 256
    // is bytes 0 and 1, which gives 1.
    return knownType && knownDepth && mapMatches && (byte(12) | byte(13)) && (byte(14) | byte(15));
}

bool TTargaImageHandler::canRead() const
{
    if (!CanRead(device()))
        return false;
    setFormat("tga");
    return true;
}

bool TTargaImageHandler::read(QImage* image)
{
    // Takes everything left in the device, so nothing after the picture remains to be read. On
    // ETargaError the caller's image is left untouched.
    const QByteArray bytes = device()->readAll();
    std::istringstream in(std::string(bytes.constData(), std::size_t(bytes.size())));
    TTarga targa;
    try {
        targa.LoadFromStream(in);
    } catch (const ETargaError&) {
        return false;
    }
    *image = TargaToQImage(targa);
    return !image->isNull();
}

bool TTargaImageHandler::write(const QImage& image)
{
    // Gives the loop below one pixel layout, whatever format the caller's image has.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    TTargaBitmap colour, alpha;
    colour.SetSize(argb.width(), argb.height());
    alpha.SetSize(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            colour.SetPixel(x, y, line[x]);
            // Spreads alpha over three bytes as a grey: 0x80 becomes 0x808080. TargaToQImage takes
            // the low byte back.
            alpha.SetPixel(x, y, std::uint32_t(qAlpha(line[x])) * 0x010101u);
        }
    }
    TTarga targa;
    targa.SetBitmap(colour);
    targa.SetAlphaChannel(alpha);
    targa.SetTargaType(TTargaType::ttTrueColorImage);
    targa.SetColorDepth(TTargaColorDepthType::cd32bit);
    std::ostringstream out;
    targa.SaveToStream(out);
    const std::string bytes = out.str();
    // A short or failed write counts as failure.
    return device()->write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

QImageIOPlugin::Capabilities TTargaImagePlugin::capabilities(QIODevice* device, const QByteArray& format) const
{
    // A request by name is answered without looking at the device. Only an empty name leads to
    // probing the header, and any other name gets no capabilities.
    if (format.toLower() == "tga")
        return CanRead | CanWrite;
    if (!format.isEmpty())
        return {};
    Capabilities result;
    if (device && device->isReadable() && TTargaImageHandler::CanRead(device))
        result |= CanRead;
    if (device && device->isWritable())
        result |= CanWrite;
    return result;
}

QImageIOHandler* TTargaImagePlugin::create(QIODevice* device, const QByteArray& format) const
{
    // Ownership passes to the caller, while the device stays the caller's own.
    auto* handler = new TTargaImageHandler;
    handler->setDevice(device);
    handler->setFormat(format.isEmpty() ? QByteArray("tga") : format);
    return handler;
}

} // namespace kastro

#include "moc_targaimageformat.cpp"

// Made by moc for the plugin class.
extern const QStaticPlugin qt_static_plugin_TTargaImagePlugin();

namespace kastro {

void RegisterTargaImageFormat()
{
    // The static's initializer runs once, so repeated calls do not register the plugin again.
    static const bool registered = [] {
        qRegisterStaticPluginFunction(qt_static_plugin_TTargaImagePlugin());
        return true;
    }();
    (void)registered;
}

} // namespace kastro
