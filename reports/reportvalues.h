#pragma once
// Cell values the collectors share: a picture as the bytes of a blob cell and the
// text of an object's mark.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kastro {

class TKastroObject;

// The picture as PNG bytes.
QByteArray PictureBlob(const QImage& image);
// The text of the object's mark; empty without an object or a mark.
QString MarkTextOf(const TKastroObject* object);

} // namespace kastro
