#pragma once
// Cell values the collectors share: a picture as the bytes of a blob cell, the text
// of an object's mark and a material's place in its group.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kastro {

class TKastroObject;
class TMatTex;

// The picture as PNG bytes.
QByteArray PictureBlob(const QImage& image);
// The text of the object's mark; empty without an object or a mark.
QString MarkTextOf(const TKastroObject* object);
// The material's index in its material group; -1 without a material or a group.
int MaterialGroupIndex(const TMatTex* material);

} // namespace kastro
