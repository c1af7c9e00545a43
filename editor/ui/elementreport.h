#pragma once
// The report window on the element templates, which the reports subsystem fills: the
// element editor hands it the edited element with a picture of it (a raster picture,
// or a vector picture in the wire model). Until it registers, printing saves nothing
// and tells the user so.

class QImage;
class QPicture;
class QWidget;

namespace kastro {

class TElement;
class TElementHolder;

class IElementReport {
public:
    virtual ~IElementReport() = default;
    virtual void ElementPrint(QWidget* window, TElement& element, TElementHolder* project, const QImage* picture,
                              const QPicture* vectorPicture) = 0;
};

// nullptr until the reports register theirs.
IElementReport* ElementReport();
void SetElementReport(IElementReport* report);

} // namespace kastro
