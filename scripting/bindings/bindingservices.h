#pragma once
// What the bindings need of the windows and the shell above them, filled at
// start-up. An empty entry means the program has none: the routine does nothing or
// answers none.

#include <functional>
#include <string>

namespace kastro::script {
struct NativeCall;
}

namespace kastro {

class TEditableVarList;
class TElement;
class TPotDataObj;
struct TFilterSetup;

struct TScriptBindingServices {
    // The value-entry window for a whole variable list or one category (modal).
    std::function<void(TEditableVarList& list)> EditVarList;
    std::function<void(TEditableVarList& list, const std::string& category)> EditVarCategory;
    // Opens the element editor on the element.
    std::function<void(TElement& element)> StartEditor;
    // Width and length of the room of the current project window's scene.
    std::function<double()> RoomWidth;
    std::function<double()> RoomLength;
    // Routines that answer window objects (forms, pictures): each sets the call's
    // result itself; empty ones answer nil.
    std::function<void(script::NativeCall&)> CreateFreeForm;
    std::function<void(script::NativeCall&)> CreateEditorForm;
    std::function<void(script::NativeCall&)> CreateParentedForm;
    std::function<void(script::NativeCall&)> GetPreviewImage;
    std::function<void(script::NativeCall&)> GetRenderImage;
    // The hardware filter window over the catalogue's piece items (script view mode):
    // the item the user chose, or none.
    std::function<TPotDataObj*(const TFilterSetup& filter)> GetPotrosniFiltered;
};

TScriptBindingServices& ScriptBindingServices();

} // namespace kastro
