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
class TVarHandAbstract;
class Tdaska;
class TFileWorker;
class IKastroMark;
class IKotaSystem;
class TKastroObject;
class TKomadni;
class TOriginRenderingObject;
class TPositonObject;
class TSideRenderingObject;
class TbaseRender;
class Tpotrosni;
struct Vec3f;

// A joint an element is asked to hold between two objects: each side's macro is a
// macro file to load when it exists (or, with FromText, the macro itself), its
// variables may be overwritten by position from comma text, or the user may enter
// them.
struct TJointRequest {
    TKastroObject* R1 = nullptr;
    TKastroObject* R2 = nullptr;
    std::string Macro1, Macro2;
    bool FromText = false;
    std::string Vars1{}, Vars2{};
    bool Edit1 = false, Edit2 = false;
};

// What codes and machining texts read of a board material in the catalogue.
struct TMaterialFacts {
    std::string Naziv;
    int Tip = 0;  // the material kind
    int KategorijaCijene = 0, KategorijaStrojneObrade = 0, KategorijaPovrsinskeObrade = 0;
    bool God = false;  // has grain
};
// The board material catalogue's answers: the material of an index (none outside the
// list) and the order code of the row that fits a board, millimetres.
std::optional<TMaterialFacts> CatalogueMaterialFacts(int index);
std::string CatalogueMaterialCode(int index, double thickness, double length, double width);
// The categories of an edge band's price row.
struct TBandPriceRow {
    int KategorijaTrake = 0, KategorijaCijeneTrake = 0;
};
class TDuzni;
class TKomadni;
class Tpotrosni;
// The hardware catalogue's answers (see TModelServices).
void CatalogueFitAccessory(TKomadni& piece, const Vec3f& space);
void CatalogueHardwareVarChange(Tpotrosni& list, const std::string& name, double value);
std::string CatalogueBandCode(const TDuzni& band, double thickness);
std::optional<TBandPriceRow> CatalogueBandPriceRow(const TDuzni& band, double thickness);
std::optional<unsigned> CatalogueBandColour(const TDuzni& band);

// Event numbers of an element's event manager.
enum TElementEvent : int { EonChangeEvent = 0, EonInsertEvent, EonLoadEvent, EonSelectEvent, EonGetPriceEvent };

// Runs the event through the element's own event manager.
void RunEventOfElement(TElement& element, TElementEvent event);
// The copy takes the source's event lines.
void CopyEventsOfElement(const TElement& source, TElement& copy);

struct TModelServices {
    // Joint macros before and after the formulas of a recalculation.
    std::function<void(TElement&)> RunJointPreMacros;
    std::function<void(TElement&)> RunJointMacros;
    // Runs the element's event script of that number ("OnChange=" for EonChangeEvent).
    std::function<void(TElement&, TElementEvent)> RunEvent = RunEventOfElement;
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
    std::function<void(TKomadni&, const Vec3f& space)> FitAccessory = CatalogueFitAccessory;
    // A new free-drilling collection of the object (not yet its child), and a new
    // label of the object.
    std::function<std::unique_ptr<TOriginRenderingObject>(TKastroObject&)> NewDrillListCollection;
    std::function<std::unique_ptr<IKastroMark>(TKastroObject&)> NewMark;
    // A new dimension system of an element or board.
    std::function<std::unique_ptr<IKotaSystem>(TKastroObject&)> NewKotaSystem;
    // A new light of a lamp element (not yet its child).
    std::function<std::unique_ptr<TPositonObject>(TElement&)> NewLampLight;
    // After a top-level copy: re-points the copy's single drills and joints from the
    // source's hole groups to the copy's groups at the same place in the tree.
    std::function<void(const TElement& source, TElement& copy)> RelinkCopiedReferences;
    // The collision check of an element's objects.
    std::function<void(TElement&)> CollisionCheck;

    // Runs a script file (relative to the scripts folder) with the element as the
    // script's element.
    std::function<void(TElement&, const std::string& scriptName)> RunScript;
    // Touching boards: how far the context reaches in a direction 0..5 (XP, XM, YP,
    // YM, ZP, ZM) to the nearest (or, farthest, the farthest) board met there, in its
    // own frame or its parent's when it is the work object; its extent when nothing
    // is met.
    std::function<double(TKastroObject& context, TKastroObject* work, int direction, bool farthest)> TouchDistance;
    // The nearest of them and the board met there (none when nothing is met), for
    // the shelf and partition layouts.
    std::function<double(TKastroObject& object, TKastroObject* work, int direction, TKastroObject*& touching)>
        TouchDistanceAndObject;
    // Material categories of a board's material: 0 price, 1 machining, 2 surface.
    std::function<double(const Tdaska&, int category)> MaterialCategory;
    // The costing engine: the edge-band take-off of an element for a band type
    // (metres, or price when asked), a built-in measure by its index (6 to 16, 31 to
    // 36, 40 to 47), the price of the element's take-off and its area.
    std::function<double(TElement&, int bandType, bool price)> EdgeBandTakeOff;
    std::function<double(TElement&, int index)> GlobalVarsValue;
    std::function<double(TElement&, int kind)> ElementPrice;
    std::function<double(TElement&)> ElementArea;
    // The open project's prices of an element: by code from the price list (kind 3)
    // or from the price table files (kind 4); 0 for other kinds.
    std::function<double(TElement&, int kind)> ProjectPrice;
    // The number of holes of a board.
    std::function<int(const Tdaska&)> HoleCount;
    // A hardware list reacts to a variable the user changed on its object.
    std::function<void(Tpotrosni&, const std::string& name, double value)> HardwareVarChange =
        CatalogueHardwareVarChange;
    // Material catalogue: the material of an index (none for an unknown one) and its
    // code for a thickness and two face sizes, millimetres.
    std::function<std::optional<TMaterialFacts>(int index)> MaterialFacts = CatalogueMaterialFacts;
    std::function<std::string(int index, double thickness, double length, double width)> MaterialCode =
        CatalogueMaterialCode;
    // Edge bands: the catalogue code of a band at a board thickness, and its price
    // row there (none without one).
    std::function<std::string(const TDuzni& band, double thickness)> BandCode = CatalogueBandCode;
    std::function<std::optional<TBandPriceRow>(const TDuzni& band, double thickness)> BandPriceRow =
        CatalogueBandPriceRow;
    // Reports: the first front element of an element, or none.
    std::function<TElement*(const TElement&)> FirstFrontElement;
    // Takes a freed or cleared object (a hole group or hole) out of the selection.
    std::function<void(TFileWorker&)> LeaveSelection;
    // Copies the source board's hole groups into the copy (after its own copy).
    std::function<void(const Tdaska& source, Tdaska& copy)> CopyHoleGroups;
    // Whether two boards' hole groups are equal (part grouping); boards without
    // any are equal.
    std::function<bool(const Tdaska&, const Tdaska&)> SameHoleGroups;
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
    // Deletes every link that names the object or anything in its tree: a deleted
    // board or element takes its joints with it, and what they made on the other
    // boards is gone after the next joint run.
    std::function<void(TKastroObject&)> KillNamingLinks;
    // The parts of an element copy that other subsystems own: events, dimensions,
    // links, hardware groups, material replacement tables.
    std::function<void(const TElement& source, TElement& copy)> CopyEvents = CopyEventsOfElement;
    std::function<void(const TElement& source, TElement& copy)> CopyDimensions;
    std::function<void(const TElement& source, TElement& copy)> CopyLinks;
    std::function<void(const TElement& source, TElement& copy)> CopyHardwareGroups;
    std::function<void(const TElement& source, TElement& copy)> CopyReplacementTables;
    // The copy's own imported model goes; an imported element's copy loads the source's.
    std::function<void(const TElement& source, TElement& copy)> CopyImportedModel;
    // The cut-out of an element's imported model read from a 3DS file (points in
    // metres in the horizontal plane); none without one.
    std::function<std::optional<std::vector<Vec3f>>(const TElement&)> ImportedCutOut;
    // Drops the textures of the element's imported model read from a 3DS file.
    std::function<void(TElement&)> ClearImportedTextures;
    // Whether the board lies within the element (a model over an opening); empty:
    // the model's own test (BoardFitsInOpening, model/elementhelpers.h).
    std::function<bool(const Tdaska&, const TElement&)> BoardFitsInOpening;
    // The automatic joint makers: every maker registered for the role (0..16) whose
    // partner side (0 left, 1 right, 2 top, 3 bottom, 4 solo) is the given one joins
    // the new board or element to the partner; a missing board makes nothing. Empty
    // while no automatic joint set is loaded: builders then make no joints.
    std::function<void(int role, TKastroObject* board, TKastroObject* partner, TElement* owner, int side)>
        DINASpoji;
    // Gives the object (none: the owner element itself) the default hardware of its
    // role (TNazPotTip, model/hardwareroles.h). Empty: no default hardware.
    std::function<void(TElement* owner, TKastroObject* object, int role)> DodajPotrosni;
    // Fittings: a new model object named after the piece holding the model file (a
    // file of the Modeli folder); none when the file cannot be loaded.
    std::function<std::unique_ptr<TSideRenderingObject>(const std::string& modelFile, const std::string& name)>
        LoadFittingModel;
    // The standard cost-row template a new element's cost rows start from; none
    // while no template manager is loaded.
    std::function<const TVarHandAbstract*()> StandardCostRows;
    // The colour (0x00BBGGRR) an edge band's edge is drawn in: its catalogue entry's;
    // none (the default colour) for a band without an entry.
    std::function<std::optional<unsigned>(const TDuzni& band)> BandColour = CatalogueBandColour;
    // The 3D model of an imported element, in the element's frame (metres): drawn
    // (false without a model), its lowest Z, and its triangles for shadow outlines.
    std::function<bool(TElement&, TbaseRender* rci)> DrawImportedModel;
    std::function<std::optional<double>(const TElement&)> ImportedModelMinZ;
    std::function<void(const TElement&, std::vector<Vec3f>& triangles)> ImportedModelTriangles;
};

// The program-wide entries.
TModelServices& ModelServices();

} // namespace kastro
