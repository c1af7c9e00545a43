#pragma once
// What the report tables ask of the windows above them. Filled at start-up; an empty
// entry means the window is not there.

#include <QImage>

#include <functional>

class QString;

namespace kastro {

class TMetafile;

struct TReportServices {
    // The last frame the active 3D view drew; a null image without a view.
    std::function<QImage()> ActiveViewPicture;
    // Writes a CNC or cutting picture as a vector drawing (".svg"); false when the
    // file cannot be written.
    std::function<bool(const TMetafile& picture, const QString& fileName)> SaveCncPicture;
};

TReportServices& ReportServices();

} // namespace kastro
