#pragma once
// What subsystems below the main window offer its commands: the element
// browser its library and appliance inserts, the order client its order window, the
// automatic adders and panels their work surfaces, and the editors, costing, report
// and export windows theirs. Each registers its entry at start-up; a command whose
// entry is empty stays disabled.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kastro {

class IRenderCommandInterface;
class TElement;
class TElementHolder;
class TKastroObject;
class TscenaGL;

// A submenu of the element's "Dodatno" menu: its caption and its choices.
struct TExtraSubmenu {
    std::string Caption;
    std::vector<std::pair<std::string, std::function<void()>>> Choices;
};

// What the order service window calls back with.
struct TOrderCallbacks {
    // The project went out under that work-order id: stored and saved.
    std::function<void(const std::string& workOrderId)> Sent;
    // A project came back: its file name, its lines and its work-order id.
    std::function<void(const std::string& name, const std::vector<std::string>& lines, const std::string& workOrderId)>
        Received;
};

struct TMainWindowServices {
    // "Ucitaj element ...": the element browser; it inserts what is chosen.
    std::function<void(TElementHolder& holder)> LoadElement;
    // "Ucitaj  aparat": the browser on appliance models.
    std::function<void(TElementHolder& holder)> LoadAppliance;
    // "Trell": the order service window for the project.
    std::function<void(TElementHolder& holder, const TOrderCallbacks& callbacks)> OrderService;
    // "Radna ploha" to "Zidna lajsna" (tags 0 to 6) over the project or the selection.
    std::function<void(TElementHolder& holder, int tag)> WorkSurface;

    // "Završni prozor": the project's final window, modal (the queue is idle by then).
    std::function<void(TElementHolder& holder)> FinalWindow;
    // "Opis projekta": the project description dialog on the holder's description, modal.
    std::function<void(TElementHolder& holder)> ProjectDescription;
    // "Uredi element": the element editor on the element, modal.
    std::function<void(TElement& element)> EditElement;
    // "Ispiši ...": report printing of the project.
    std::function<void(TElementHolder& holder)> PrintProject;
    // "Postavke grafike": the graphics set-up window on the scene's rendering buffer,
    // made once and shown without waiting.
    std::function<void(TscenaGL& scene)> GraphicsSetup;
    // "Poravnavanje": the align tool window, and hiding it while a window with a
    // selection of its own (the element editor) is open.
    std::function<void()> AlignTool;
    std::function<void()> HideAlignTool;
    // "Promjena uzoraka": the materials window in a mode (0 normal) under a caption;
    // RefreshMaterialList refills its material list for the current selection.
    std::function<void(int mode, const std::string& caption)> MaterialsWindow;
    std::function<void()> RefreshMaterialList;
    // The materials window arranged for the element editor (1) or the project (0), and
    // hidden while the editor opens.
    std::function<void(int mode)> ArrangeMaterialsWindow;
    std::function<void()> HideMaterialsWindow;
    // "Potrošni materijal elementa": the hardware editor of one element, and the
    // hardware change dialog over a list of objects, modal.
    std::function<void(TElement& element)> ElementHardware;
    std::function<void(const std::vector<TKastroObject*>& objects)> ChangeHardware;
    // Offer documents: the cost data of the objects by a generator (0 project,
    // 1 elements, 2 element variables, 3 material) handed to the offer module with a
    // template index.
    std::function<void(const std::vector<TKastroObject*>& objects, int generator, int templateIndex)> Offer;
    // Page layout: started without a picture (view none), or on the view's picture.
    std::function<void(IRenderCommandInterface* view)> PageLayout;
    // Exports: an empty one, and the material take-off of the project's top elements.
    std::function<void()> EmptyExport;
    std::function<void(TElementHolder& holder)> MaterialExport;
    // "Otvaranje": the openings the fronts in the element allow (bit 0 left, 1 right,
    // 2 up, 3 down), and giving every front that allows it one of them (0 to 3).
    std::function<unsigned(TElement& element)> FrontOpenings;
    std::function<void(TElement& element, int opening)> SetFrontOpening;
    // The print window's save-picture and page-layout routines.
    std::function<void()> SavePicture;
    std::function<void()> PrintToPlotnik;
    // The element's joint-macro choices for the "Dodatno" menu, built anew each time.
    std::function<std::vector<TExtraSubmenu>(TElement& element)> JointMacroMenu;
};

TMainWindowServices& MainWindowServices();

} // namespace kastro
