#pragma once
// Plays a CNC picture onto a painter, into a bitmap, or into a PNG or SVG file.

#include <QColor>
#include <QImage>
#include <QString>

class QPainter;

namespace kastro {

class TMetafile;

void PlayMetafile(const TMetafile& picture, QPainter& painter);
// The picture drawn at (0, 0) into a bitmap of the given size on the background.
QImage MetafileImage(const TMetafile& picture, QSize size, QColor background = Qt::white);
// By the file's extension: ".svg" as a vector drawing, anything else as a bitmap of
// the picture's size (PNG for ".png"). False when the file cannot be written.
bool SaveMetafile(const TMetafile& picture, const QString& fileName);

} // namespace kastro
