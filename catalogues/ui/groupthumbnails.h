#pragma once
// The 64 x 64 thumbnails of a material group for the materials window: the tiles of
// the group's "KImage.bmp" when it has one for every position, otherwise thumbnails
// made from the pictures, which are then saved as the group's new strip.

#include <QImage>

#include <vector>

namespace kastro {

class Tmatdata;
class TMatTex;
struct TPicture;

QImage PictureToImage(const TPicture& picture);
// One thumbnail per position of the group, in group order.
std::vector<QImage> GroupThumbnails(const Tmatdata& group);
// The material's own thumbnail, made from its group's strip or its picture on first
// use; none for a material in no group.
const TPicture* MaterialThumbnail(TMatTex& material);

} // namespace kastro
