#pragma once
// The script routines that answer windows (CreateFreeForm, CreateEditorForm,
// CreateParentedForm, GetPreviewImage, GetRenderImage), the image control TMImage
// that loads a picture file and the edge-banding editor form TKantiranjeEdit, filled
// into the bindings and the host's steps.

#include <QImage>

#include <functional>
#include <vector>

class QWidget;

namespace kastro {

class TKastroObject;

// What the routines need of the main window, filled by the shell; an empty entry
// means none (the routine answers nil).
struct TScriptWindowServices {
    std::function<QWidget*()> MainWindow;
    // The current render view's buffer picture, and a rendered picture of a size; a
    // null image when there is no render view.
    std::function<QImage()> PreviewImage;
    std::function<QImage(int width, int height)> RenderImage;
    // The edge-banding editor inside a script's form, and the boards it edits.
    std::function<QWidget*(QWidget* form)> NewEdgeBandingEditor;
    std::function<void(QWidget* editor, const std::vector<TKastroObject*>& boards)> SetEdgeBandingList;
};
TScriptWindowServices& ScriptWindowServices();

void RegisterScriptFormRoutines();

} // namespace kastro
