#pragma once
// The pictures of the shape toolbar's actions: each shows what its tool does (a
// line, a rectangle, a dimension, a mirror ...), drawn by the program in two lists,
// the normal one in colour and the disabled one in grey.

#include <QIcon>
#include <QString>

namespace kastro {

// The picture of the action of that object name; an action without a drawing of its
// own shows the first letters of its caption in a frame.
QIcon ShapeToolPicture(const QString& actionName, const QString& caption);

} // namespace kastro
