#pragma once
// The element editor's saved pictures: by the file's extension a JPEG of quality 95
// (".jpg", ".jpeg", any case) or a bitmap (".bmp"); any other extension writes
// nothing.

#include <QString>

class QImage;

namespace kastro {

enum class TPictureSave { Written, Failed, UnknownExtension };

TPictureSave SaveEditorPicture(const QImage& picture, const QString& fileName);

} // namespace kastro
