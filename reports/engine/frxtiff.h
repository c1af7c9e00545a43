#pragma once
// TIFF pictures of prepared pages, written through libtiff: 8-bit RGB, deflated,
// with the picture's resolution in dots per inch.

#include <QString>

class QImage;

namespace kastro {

// False with the reason in error when the file cannot be written.
bool WriteTiffPicture(const QImage& image, const QString& fileName, QString& error);

} // namespace kastro
