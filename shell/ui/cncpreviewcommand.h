#pragma once
// Opening the CNC preview from the project window and the element editor: on the
// element, with the machine of CncSetup.ini chosen, and on the board when one is
// given.

class QWidget;

namespace kastro {

class TElement;
class TElementHolder;
class Tdaska;
class TCnCPreview;

TCnCPreview* OpenCncPreview(TElement& element, Tdaska* board, QWidget* parent);
// The open preview closes when its element is no longer in the project (deleted,
// taken back or taken out, and so kept only by the undo list or a script).
void CloseCncPreviewOutside(TElementHolder& project);
// The element editor's entries open the preview through this (start-up).
void RegisterEditorCncPreview();

} // namespace kastro
