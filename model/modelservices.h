#pragma once
// What the cabinet model asks of subsystems above it (joints and drilling, element
// events, the model catalogue, collision checks). Each subsystem fills its entries at
// start-up; an empty entry means the subsystem is not there and the call does nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class Tdaska;
class TFileWorker;
class IKastroMark;
class TKastroObject;
class TKomadni;
class TOriginRenderingObject;
class TPositonObject;
struct Vec3f;

// Event numbers of an element's event manager.
enum TElementEvent : int { EonChangeEvent = 0 };

struct TModelServices {
    // Joint macros before and after the formulas of a recalculation.
    std::function<void(TElement&)> RunJointPreMacros;
    std::function<void(TElement&)> RunJointMacros;
    // Runs the element's event script of that number ("OnChange=" for EonChangeEvent).
    std::function<void(TElement&, TElementEvent)> RunEvent;
    // Re-lays out the hole groups of a board after its size changed.
    std::function<void(Tdaska&)> RelayoutHoleGroups;
    // Appends the board's hole groups that no joint made (the flat index list), or
    // all of them but those of legs (collecting for drilling).
    std::function<void(Tdaska&, std::vector<TFileWorker*>&)> AppendOwnHoleGroups;
    std::function<void(Tdaska&, std::vector<TFileWorker*>&)> AppendHoleGroups;
    // True for a child the element editor draws by other means (hole group lists).
    std::function<bool(const TFileWorker&)> IsHoleGroupList;
    // Model catalogue: name and label of a model by identifier, identifier by name.
    std::function<std::optional<std::string>(const std::string& id)> ModelName;
    std::function<std::optional<std::string>(const std::string& id)> ModelLabel;
    std::function<std::optional<std::string>(const std::string& name)> ModelIdByName;
    // Hardware catalogue: the equivalent of a piece that fits the space (width,
    // height, depth) becomes its entry; the piece is inactive when none fits.
    std::function<void(TKomadni&, const Vec3f& space)> FitAccessory;
    // A new free-drilling collection of the object (not yet its child), and a new
    // label of the object.
    std::function<std::unique_ptr<TOriginRenderingObject>(TKastroObject&)> NewDrillListCollection;
    std::function<std::unique_ptr<IKastroMark>(TKastroObject&)> NewMark;
    // A new light of a lamp element (not yet its child).
    std::function<std::unique_ptr<TPositonObject>(TElement&)> NewLampLight;
    // After a top-level copy: re-points the copy's single drills and joints from the
    // source's hole groups to the copy's groups at the same place in the tree.
    std::function<void(const TElement& source, TElement& copy)> RelinkCopiedReferences;
    // The collision check of an element's objects.
    std::function<void(TElement&)> CollisionCheck;
    // The angle (degrees) of the wall a top element stands on.
    std::function<double(const TElement&)> WallAngle;
};

// The program-wide entries.
TModelServices& ModelServices();

} // namespace kastro
