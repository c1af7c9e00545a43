#pragma once
// The catalogue and costing windows the main window and the program-defaults dialog
// open: the materials window, the final window, the project description, the hardware
// change, the services editor and the costing template editor.

#include <functional>

class QWidget;

namespace kastro {

// Fills the main window's entries of these windows; start-up calls it once.
void RegisterCatalogueAndCostingWindows();

// What the program-defaults dialog reaches: the materials window (made on first use),
// its picking mode with the receiver of a picked default material, and the two
// editors, modal over the owner.
QWidget* MaterialsWindowWidget();
void SetMaterialsWindowMode(int mode, std::function<void(int materialIndex)> defaultsReceiver = {});
void EditServicesWindow(QWidget* owner);
void EditCalcTemplatesWindow(QWidget* owner);

} // namespace kastro
