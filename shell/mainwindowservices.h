#pragma once
// What subsystems above the shell offer the main window's commands: the element
// browser its library and appliance inserts, the order client its order window, the
// automatic adders and panels their work surfaces. Each registers its entry at
// start-up; a command whose entry is empty stays disabled.

#include <functional>
#include <string>
#include <vector>

namespace kastro {

class TElementHolder;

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
};

TMainWindowServices& MainWindowServices();

} // namespace kastro
