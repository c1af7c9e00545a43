#pragma once
// The prepared report: pages with their objects placed and their texts filled,
// ready for the preview, printing and the exports. Lengths are millimetres from
// the page's top left corner.

#include "reports/engine/frxtemplate.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace kastro {

struct TfrxPreparedObject {
    TfrxObjectKind Kind = TfrxObjectKind::Text;
    QRectF Bounds;
    QString Text;
};

struct TfrxPreparedPage {
    double Width = 210;
    double Height = 297;
    std::vector<TfrxPreparedObject> Objects;
};

using TfrxPreparedPages = std::vector<TfrxPreparedPage>;

} // namespace kastro
