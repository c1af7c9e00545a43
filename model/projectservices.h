#pragma once
// What the project level of the model asks of subsystems above it: scripts, the
// project description, the model catalogue, price files and board areas, element
// copies with their joints, smart placing, the move-and-snap tool and the project
// tree. Each subsystem fills its entries at start-up; an empty entry means it is not
// there and the holder does the least its caller needs.

#include "foundation/shiftstate.h"
#include "foundation/vectormath.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TElementHolder;
class Tefekt;
class TKastroObject;
class TbaseObject;
class IWallDimensions;
class TFileWorker;

// The project's camera path (the scene's flown path); the holder owns it and knows no more.
class IProjectCameraPath {
public:
    virtual ~IProjectCameraPath() = default;
};

// The project description as the holder uses it; the project files subsystem wraps
// its record in it. Texts by their property names ("KupacNaziv", "TrgovacKontakt", ...,
// and "BrojPonude", "BrojRadnogNaloga", "Opis", "DatumIzrade" in the short date form).
class IProjectDescription {
public:
    virtual ~IProjectDescription() = default;
    virtual void LoadCustomFile(const std::string& fileName) = 0;
    virtual void CopyFrom(const IProjectDescription& source) = 0;
    virtual void SetText(const std::string& property, const std::string& value) = 0;
    virtual std::string GetText(const std::string& property) const = 0;
    virtual std::string GetBrojRadnogNaloga() const = 0;
};

// The project tree beside the 3D view (implemented on a tree control in model/ui).
class IProjectTree {
public:
    virtual ~IProjectTree() = default;
    virtual void Clear() = 0;
    // The root node "Projekt", expanded.
    virtual void AddRoot(const std::string& caption) = 0;
    // A node of the object under the parent's node (the root for none).
    virtual void AddNode(TKastroObject* parent, TKastroObject* object, const std::string& caption, bool visible) = 0;
    virtual void RemoveNode(TKastroObject* object) = 0;
    // Highlights the object's node; none clears the highlight and the tree's selection.
    virtual void Highlight(TKastroObject* object) = 0;
    // The edge effect of the chosen node, in a tree that lists boards' edge effects.
    virtual Tefekt* ChosenEffect() const { return nullptr; }
    // Deletes the node of an edge effect about to be freed.
    virtual void RemoveEffectNode(const Tefekt*) {}
};

// The move-and-snap tool of a project.
class IMoveAndSnap {
public:
    virtual ~IMoveAndSnap() = default;
    virtual void StartMove() = 0;
    virtual void EndMove() = 0;
    // True when the move is accepted.
    virtual bool Move(const std::vector<TKastroObject*>& objects, Vec3f& mouse, TShiftState shift,
                      const Vec3f& delta) = 0;
    virtual void SetAutoSnapPos(double distance) = 0;
    // Collision test of every element, or of one.
    virtual void RedoCollisionTest(TElement* element) = 0;
    virtual bool InCollision() const = 0;
    // The snap state the view shows as guide lines while a move runs: the object that
    // snapped, the axes it snapped on, where it snaps to and by how much it was pulled
    // (millimetres). A tool without snapping is never in a move.
    virtual bool InMove() const { return false; }
    virtual TKastroObject* SnappedObject() const { return nullptr; }
    virtual bool SnappedX() const { return false; }
    virtual bool SnappedY() const { return false; }
    virtual bool SnappedZ() const { return false; }
    virtual Vec3f GetSnapPos() const { return {}; }
    virtual Vec3f SnapDelta() const { return {}; }
};

struct TProjectServices {
    // Runs a script file of the Skripte folder on an element.
    std::function<void(TElement&, const std::string& file)> RunScript;
    std::function<std::unique_ptr<IProjectDescription>()> NewProjectDescription;
    std::function<std::unique_ptr<IMoveAndSnap>(TElementHolder&)> NewMoveAndSnap;
    // The dimension lines each wall row keeps; rows have none without it.
    std::function<std::unique_ptr<IWallDimensions>()> NewWallDimensions;
    // The project's drawing planes, stored as the record text of the PLANES node;
    // a project has none without it and keeps that node as the file held it.
    std::function<std::unique_ptr<TFileWorker>(TElementHolder&)> NewPlaneCollection;
    // The project's camera path, made with the holder; a project has none without it.
    std::function<std::unique_ptr<IProjectCameraPath>()> NewCameraPath;
    // Places a new element beside the selected one or on a wall when no placement
    // direction is picked.
    std::function<void(TElementHolder&, TElement&)> SmartPlace;
    // A copy of a child element under its parent (the carcass factory's copy).
    std::function<TElement*(TElement& source, TKastroObject& parent)> GetKopija;
    // Copies the joints of the source that have only a first object to the copy.
    std::function<void(TKastroObject& source, TKastroObject& copy)> CopySingleSideJoints;
    // Joints when objects are grouped or a group dissolves: the joints of an element
    // that touch an object are deleted; all joints of an element move to another;
    // the joints of `from` between the moved objects go to `to`, the others are deleted.
    std::function<void(TElement& element, TKastroObject& object)> DeleteJointsWith;
    std::function<void(TElement& from, TElement& to)> MoveAllJoints;
    std::function<void(TElement& from, TElement& to, const std::vector<TKastroObject*>& moved)> RegroupJoints;
    // Model catalogue: names of the models used (GUIDs in, names out, each once) and
    // setting the project model of a kind.
    std::function<std::vector<std::string>(const std::vector<std::string>& modelIds)> ModelNames;
    std::function<void(const std::string& modelName, int kind)> SetModel;
    // Spreadsheet price files: initialised from GridPr.dat, price by code.
    std::function<void(const std::string& fileName)> InitPriceFiles;
    std::function<double(const std::string& code)> GetPriceValue;
    // The board area of an element's material take-off.
    std::function<double(TElement&)> ElementAreaFunc;
};

TProjectServices& ProjectServices();

} // namespace kastro
