/*
 * Converts the picture to packed RGB, describes it to libtiff through tags and then writes it row
 * by row from the top. The unique_ptr closes the file on every return after a successful open.
 */
#include "reports/engine/frxtiff.h"

#include <QFile>
#include <QImage>

#include <tiffio.h>

#include <memory>

namespace kastro {

bool WriteTiffPicture(const QImage& image, const QString& fileName, QString& error)
{
    // Three bytes per pixel in R, G, B order match the sample tags below, whatever format the
    // image came in.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const std::unique_ptr<TIFF, void (*)(TIFF*)> tiff(TIFFOpen(QFile::encodeName(fileName).constData(), "w"),
                                                       TIFFClose);
    if (!tiff) {
        error = QStringLiteral("cannot open the file for writing");
        return false;
    }
    TIFF* t = tiff.get();
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(rgb.width()));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(rgb.height()));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(t, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_ADOBE_DEFLATE));
    // The strip size is worked out from the row size, so the width, bits, samples and compression
    // must be set before this.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH));
    // Dots per metre to dots per inch: 11811 * 0.0254 is about 300.
    TIFFSetField(t, TIFFTAG_XRESOLUTION, float(rgb.dotsPerMeterX() * 0.0254));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, float(rgb.dotsPerMeterY() * 0.0254));
    for (int y = 0; y < rgb.height(); ++y) {
        // libtiff takes a non-const row but only reads it
        if (TIFFWriteScanline(t, const_cast<uchar*>(rgb.constScanLine(y)), uint32_t(y), 0) < 0) {
            error = QStringLiteral("cannot write row %1").arg(y);
            return false;
        }
    }
    return true;
}

} // namespace kastro
