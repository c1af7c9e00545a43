#pragma once
// The dialogs the element editor and its basic editor open on fronts, handles and
// boards: the handle set-up windows of a front or handle element, and the entries of
// the editor's hooks for the edge-banding panel and the sided-object editor.

namespace kastro {

class TElement;

// The allowed handle positions and openings of a front, modally.
void EditAllowedHandlePositions(TElement& element);
// The opening and handle position of a front, as a pop-up at the mouse.
void EditHandlePosition(TElement& element);
// The turned handles of a handle element, as a pop-up at the mouse.
void EditHandleOrientations(TElement& element);

// Fills the editor's hooks with the edge-banding panel and the sided-object editor.
void RegisterEditorDialogs();

} // namespace kastro
