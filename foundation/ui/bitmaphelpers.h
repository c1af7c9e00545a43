#pragma once
// Pictures saved, loaded and turned into thumbnails for the program's windows.

#include <QImage>
#include <QPixmap>
#include <string>

namespace kastro {

// Saves by the name's extension: ".jpg" or ".jpeg" (any case) as JPEG of that quality
// (0 to 100), ".bmp" as it is; any other name saves nothing. A number other than 0 is
// put before the extension ("plan.jpg", 3 -> "plan3.jpg"). True when a file was written.
bool SaveBitmapAsImage(const std::string& fileName, const QImage& bitmap, int number, int quality);

// The picture with its bottom-left pixel's colour transparent; a null pixmap when
// the file does not exist or cannot be read.
QPixmap LoadTransparentBitmap(const std::string& fileName);

// A 64 x 64 square of F2F2F2 with the picture scaled to fit and centred; the plain
// square when the file is missing or unreadable.
QImage MakeThumbnail(const std::string& fileName);

// 24 bits per pixel, each pixel grey at the rounded 0.21 red + 0.72 green + 0.07 blue.
void MakeGrayscale(QImage& bitmap);

} // namespace kastro
