#pragma once
// The small pictures of the text and dimension set-up buttons, drawn by the program.

#include "drafting/sketch/dimensions.h"

#include <QIcon>

namespace kastro {

// Three lines set left, right or centred.
QIcon AlignmentPicture(TAlignment alignment);
// A line at the top, middle or bottom of a box.
QIcon LayoutPicture(TTextLayout layout);
// A dimension line with the end symbol at both ends.
QIcon KotaEndPicture(TkotaEndType endType);

} // namespace kastro
