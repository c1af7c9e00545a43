#pragma once
// The board pictures of the edge-band windows: a 45 x 45 picture with one 40 x 40
// image of a board lying (0), standing sideways (1) or facing front (2); none (-1)
// gives an empty picture.

#include <QPixmap>

namespace kastro {

QPixmap BoardPicture(int image);

} // namespace kastro
