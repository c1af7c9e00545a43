#pragma once
// Cell values the collectors share: a picture as the bytes of a blob cell, the text
// of an object's mark, a material's place in its group and the board types.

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

// The board types (TipDaske) the lists and replacements tell apart.
constexpr int kBoardKorpus = 0, kBoardFronta = 1, kBoardCokla = 3, kBoardRadnaPloca = 4, kBoardNogica = 5,
              kBoardSudoper = 6, kBoardOkvir = 13, kBoardBok = 15, kBoardZl = 16, kBoardStropna = 17,
              kBoardPodna = 18;

} // namespace kastro
