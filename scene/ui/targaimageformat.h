#pragma once
// TGA pictures for Qt's image readers and writers: once registered, QImage, the
// picture previews and every filter built from the supported formats read "tga"
// files ("Targa image") through the program's TGA picture class.

#include <QImage>
#include <QImageIOHandler>
#include <QImageIOPlugin>

namespace kastro {

class TTarga;

// The picture as a QImage: ARGB when the file had an alpha byte per pixel.
QImage TargaToQImage(const TTarga& targa);

class TTargaImageHandler : public QImageIOHandler {
public:
    bool canRead() const override;
    bool read(QImage* image) override;
    // An uncompressed 32-bit file with the picture's alpha.
    bool write(const QImage& image) override;
    // TGA has no signature: a header whose kind, depth and colour map are plausible.
    static bool CanRead(QIODevice* device);
};

class TTargaImagePlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "targaimageformat.json")
public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override;
    QImageIOHandler* create(QIODevice* device, const QByteArray& format = QByteArray()) const override;
};

// Adds the plugin to Qt's image formats; called once at start-up.
void RegisterTargaImageFormat();

// The description under which pictures of the format are offered.
inline constexpr const char* kTargaImageDescription = "Targa image";

} // namespace kastro
