#pragma once
// The view tools of the main window: the visibility tool under the tree, the view
// manager and the camera toolbar in the control bar, and the align tool palette.
namespace kastro {

// Fills the main window's tool and service entries with the scene's view tools.
void RegisterViewTools();

} // namespace kastro
