#pragma once
// Imported models in the cabinet model: an element that wraps a model file of the
// Modeli folder, and the fitting models of hardware pieces, each with its drills.

#include <memory>
#include <string>

namespace kastro {

class TElement;

// A new import element at (x, y, z) millimetres holding the model of the file named
// by importName (relative to the Modeli folder; a name leaving the folder loads
// nothing), sized to the model's box. Under a parent, the parent owns it (release the
// pointer) and its boards below the model take the model's cut-out.
std::unique_ptr<TElement> CreateImportElement(TElement* parent, const std::string& importName, double x, double y,
                                              double z);

// Fills the cabinet model's entries for fitting models and import elements.
void RegisterElementModels();

} // namespace kastro
