#pragma once
// What the report tables ask of the windows above them. Filled at start-up; an empty
// entry means the window is not there.

#include <QImage>

#include <functional>
#include <memory>

class QString;

namespace kastro {

class TCoCut;
class TMetafile;
class TOptimizacija;
class TUtrosak;

struct TReportServices {
    // The last frame the active 3D view drew; a null image without a view.
    std::function<QImage()> ActiveViewPicture;
    // Writes a CNC or cutting picture as a vector drawing (".svg"); false when the
    // file cannot be written.
    std::function<bool(const TMetafile& picture, const QString& fileName)> SaveCncPicture;
    // The cutting optimisation of a whole take-off with its progress window; without
    // the entry it runs without one.
    std::function<std::shared_ptr<TOptimizacija>(const TUtrosak& takeoff)> RunOptimisation;
    // A sheet's printed layout, and its small picture of size x size pixels with one
    // placed board or free cell marked, written as ".svg"; false when not written.
    std::function<bool(const TCoCut& sheet, const QString& fileName)> SaveSheetPicture;
    std::function<bool(const TCoCut& sheet, const void* marked, int size, const QString& fileName)>
        SaveSheetThumbnail;
};

TReportServices& ReportServices();

} // namespace kastro
