#pragma once
// The prepared report: pages with their objects placed and their texts filled,
// ready for the preview, printing and the exports. Lengths are millimetres from
// the page's top left corner.

#include "reports/engine/frxtemplate.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <vector>

namespace kastro {

struct TfrxPreparedObject {
    TfrxObjectKind Kind = TfrxObjectKind::Text;
    TfrxBandKind Band = TfrxBandKind::MasterData;  // the band that placed it
    QRectF Bounds;
    QString Text;
    QByteArray Picture;  // the picture file's bytes (JPEG, PNG, BMP, SVG); empty for none
};

struct TfrxPreparedPage {
    double Width = 210;
    double Height = 297;
    std::vector<TfrxPreparedObject> Objects;
};

using TfrxPreparedPages = std::vector<TfrxPreparedPage>;

} // namespace kastro
