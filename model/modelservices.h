#pragma once
// What the cabinet model asks of subsystems above it (joints and drilling, element
// events, the model catalogue, collision checks). Each subsystem fills its entries at
// start-up; an empty entry means the subsystem is not there and the call does nothing.

#include "foundation/vectormath.h"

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

// A joint an element is asked to hold between two objects: each side's macro is a
// macro file to load when it exists (or, with FromText, the macro itself), its
// variables may be overwritten by position from comma text, or the user may enter
// them.
struct TJointRequest {
    TKastroObject* R1 = nullptr;
    TKastroObject* R2 = nullptr;
    std::string Macro1, Macro2;
    bool FromText = false;
    std::string Vars1, Vars2;
    bool Edit1 = false, Edit2 = false;
};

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

    // The joints and links an element holds (its link holder).
    std::function<void(TElement&, const TJointRequest&)> MakeJoint;
    // Deletes the element's joints, last to first, whose macro on either side has
    // that name (letter case ignored) and that join `touching` when it is given.
    std::function<void(TElement&, const std::string& macro, TKastroObject* touching)> DeleteJointsByMacro;
    // Appends the element's own joints; whether it holds any link; deletes all its
    // links.
    std::function<void(TElement&, std::vector<TFileWorker*>&)> AppendJoints;
    std::function<bool(const TElement&)> HasLinks;
    std::function<void(TElement&)> KillLinks;
    // The parts of an element copy that other subsystems own: events, dimensions,
    // links, hardware groups.
    std::function<void(const TElement& source, TElement& copy)> CopyEvents;
    std::function<void(const TElement& source, TElement& copy)> CopyDimensions;
    std::function<void(const TElement& source, TElement& copy)> CopyLinks;
    std::function<void(const TElement& source, TElement& copy)> CopyHardwareGroups;
    // The cut-out of an element's imported model read from a 3DS file (points in
    // metres in the horizontal plane); none without one.
    std::function<std::optional<std::vector<Vec3f>>(const TElement&)> ImportedCutOut;
    // Whether the board lies within the element (a model over an opening).
    std::function<bool(const Tdaska&, const TElement&)> BoardFitsInOpening;
};

// The program-wide entries.
TModelServices& ModelServices();

} // namespace kastro
