#pragma once
// The script routines that answer windows (CreateFreeForm, CreateEditorForm,
// CreateParentedForm, GetPreviewImage, GetRenderImage) and the image control TMImage
// that loads a picture file, filled into the bindings and the host's steps.

#include <QImage>

#include <functional>

class QWidget;

namespace kastro {

// What the routines need of the main window, filled by the shell; an empty entry
// means none (the routine answers nil).
struct TScriptWindowServices {
    std::function<QWidget*()> MainWindow;
    // The current render view's buffer picture, and a rendered picture of a size; a
    // null image when there is no render view.
    std::function<QImage()> PreviewImage;
    std::function<QImage(int width, int height)> RenderImage;
};
TScriptWindowServices& ScriptWindowServices();

void RegisterScriptFormRoutines();

} // namespace kastro
