#pragma once
// The drawing and editing tools of a sketch plane: each a modal mouse tool of the
// shape toolbar's list, fed the surface's mouse moves and clicks while active, working
// on the plane's shapes and markers and asking for a redraw after every event.

#include "drafting/tools/mouseactions.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TBasePlane;
class TBaseKota;
class TOjectKota;
class TPositonObject;
class TFileWorker;
class TSimpleShape;
class TShapePathPoint;
class TDirectedSegment;

using TGetMousePos = std::function<Vec3f(int x, int y, float& aScale)>;
using TCActionActivate =
    std::function<void(TToolMouseEvent onMouseDown, TToolMouseMoveEvent onMouseMove, TToolMouseEvent onMouseUp)>;

class TCMouseActionList : public TScreenMouseActionList {
public:
    TGetMousePos GetMousePos;
    TToolNotify OnDisableAction;
    TCActionActivate OnCActionActivate;
    std::function<void()> OnRender;

    // The absolute point on the plane under the window point; the origin without a source.
    Vec3f MousePos(int x, int y, float& aScale) const;
    void ActionDoActivate(TToolMouseMoveEvent onMove, TToolMouseEvent onUp);
    void ActionDoDeactivate(TBaseScreenMouseAction* tool);
    void Render();
    class TCMAction* getCMAction(int index) const;
};

class TCMAction : public TBaseScreenMouseAction {
public:
    explicit TCMAction(TScreenMouseActionList* aOwner);
    TCMouseActionList* List() const { return static_cast<TCMouseActionList*>(Owner()); }
    TBasePlane* BasePlane() const { return fBasePlane; }
    void SetBasePlane(TBasePlane* plane) { fBasePlane = plane; }

    void SetActive(bool value) override;
    void Activate(IToolActivator* aActivatorObject) override;
    void Deactivate() override;
    // The surface's mouse events while the tool is active.
    virtual void MouseMove(TShiftState shift, int x, int y) = 0;
    virtual void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) = 0;

    Vec3f MousePos{};

protected:
    void GetMouse(int x, int y);
    void Render();
    // The object under the mouse and its snapped position (PickPos).
    TFileWorker* Pick(bool allHits, bool pts, bool midpoint);
    // The deletable path of a picked point or segment, or none.
    TSimpleShape* PathOf(TFileWorker* object) const;
    // Hovering highlights the pickable path under the mouse.
    void HighlightPath(TShiftState shift, bool pts, bool midpoint);
    // The first and last points of deletable open paths within the plane's selection rectangle.
    std::vector<TShapePathPoint*> EndPointsInRectangle() const;

    float fSceneScale = 1;
    Vec3f PickPos{};
    // The plane's selection rectangle is being dragged (box delete, join, zoom). It
    // ends with the tool, whose deactivation hides the rectangle.
    bool fBoxStarted = false;

private:
    TBasePlane* fBasePlane = nullptr;
};

// Deletes a picked path, or every open path with an end in a dragged rectangle.
class TMouseActionDeleteShape : public TCMAction {
public:
    using TCMAction::TCMAction;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void DoExecute() override;
};

// A line from the first click to the second.
class TMouseActionAddLine : public TCMAction {
public:
    using TCMAction::TCMAction;
    void Deactivate() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) override;

private:
    TSimpleShape* ShapePath = nullptr;
    TShapePathPoint* ShapePathPoint = nullptr;
};

// Tag 5 a rectangle, tag 6 a circle, sized by the mouse and then typed.
class TMouseActionAddCircle_Square : public TCMAction {
public:
    using TCMAction::TCMAction;
    void Deactivate() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void DoExecute() override;

private:
    TSimpleShape* NewShape = nullptr;
    Vec3f PlacePoint{};
};

// Copies of a picked path follow the mouse; each click leaves one.
class TMouseActionCopyShape : public TCMAction {
public:
    using TCMAction::TCMAction;
    void Deactivate() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void DoExecute() override;

private:
    TSimpleShape* Source = nullptr;
    TSimpleShape* NewShape = nullptr;
    Vec3f SelectedPoint{};
};

// Tag 0 a segment made a path of its own, tag 1 a copy of a path, offset towards a point.
class TShapeOffsetAction : public TCMAction {
public:
    using TCMAction::TCMAction;
    void Deactivate() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) override;
    float Disttance = 100;

protected:
    void DoExecute() override;

private:
    TFileWorker* fSelectedObject = nullptr;
    Vec3f Point{};
};

// Tag 1 rotates a path about the picked point; tag 2 rotates copies (a polar array).
class TMouseActionRotateAroundPoint : public TCMAction {
public:
    using TCMAction::TCMAction;
    void Activate(IToolActivator* aActivatorObject) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) override;
    float KutRotacije = 0;
    int Ponovi = 1;

protected:
    void DoExecute() override;

private:
    TSimpleShape* SelectedObject = nullptr;
    Vec3f RotationPoint{};
};

// Cuts a picked segment out between its neighbouring crossings.
class TMouseActionTrim : public TCMAction {
public:
    using TCMAction::TCMAction;
    void Activate(IToolActivator* aActivatorObject) override;
    void Deactivate() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) override;
};

// Splits a path at an inner point, or at any point of a closed path.
class TMouseActionSplit : public TCMAction {
public:
    using TCMAction::TCMAction;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) override;
};

// Joins the open paths whose ends meet within a dragged rectangle.
class TMouseActionJoin : public TCMAction {
public:
    using TCMAction::TCMAction;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void DoExecute() override;
};

// Zooms the orthographic views to a dragged rectangle.
class TMouseActionZoomToQuad : public TCMAction {
public:
    using TCMAction::TCMAction;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) override;

private:
    Vec3f aMin{}, aMax{};
};

// Tag 0 "XY", 1 "Paralelna", 2 "Radius", 3 "Text": a plane dimension over picked
// points or segments.
class TMouseActionAddKota : public TCMAction {
public:
    using TCMAction::TCMAction;
    void Deactivate() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) override;
    TOjectKota* Building() const { return OjectKota; }

private:
    TOjectKota* OjectKota = nullptr;
};

// An angle between two points from a vertex, or between two consecutive segments.
class TMouseActionAddKotaKuta : public TCMAction {
public:
    using TCMAction::TCMAction;
    void Deactivate() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) override;

private:
    void ResetPicks();
    TOjectKota* OjectKota = nullptr;
    bool kotiramSegment = false;
    TFileWorker* Obj1 = nullptr;
    TFileWorker* Obj2 = nullptr;
};

// Moves a picked path (or element) so that its picked point lands on a second point.
class TMouseActionSnapTopoint : public TCMAction {
public:
    using TCMAction::TCMAction;
    void Deactivate() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) override;

private:
    TFileWorker* SelectedObject = nullptr;
    Vec3f PlacePoint{}, SelectedPoint{};
};

// A polyline whose segments take typed lengths: each click adds a length dimension
// that the value editor opens on.
class TMouseActionAddShape : public TCMAction {
public:
    using TCMAction::TCMAction;
    void Deactivate() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) override;
    // The typed length was entered in the value editor (its Enter).
    void ValueEntered();
    // Opens the value editor on the new segment's dimension; its Enter calls ValueEntered.
    std::function<void(TBaseKota* kota)> OpenValueEditor;
    TSimpleShape* Path() const { return ShapePath; }

private:
    void NextSegment();
    TBaseKota* Kota = nullptr;
    TSimpleShape* ShapePath = nullptr;
    TShapePathPoint* ShapePathPoint = nullptr;
};

// The mirror tool's floating panel.
class IFlipPanel {
public:
    virtual ~IFlipPanel() = default;
    // 0 minimum, 1 centre, 2 maximum.
    virtual int ItemIndex() const = 0;
    virtual bool NapraviKopiju() const = 0;
    virtual void SetMessage(const std::string& text) = 0;
    virtual void ResteMessages() = 0;
    virtual void SetFirstPoint(float x, float y) = 0;
    virtual void SetSecondPoint(float x, float y) = 0;
};
// Makes the panel at a screen point: the line panel (true) or the one with the
// minimum, centre and maximum choice. The toolbar installs it; without it the tool
// mirrors about the centre and makes no copy.
using TFlipPanelFactory = std::function<std::unique_ptr<IFlipPanel>(bool line, int x, int y)>;
TFlipPanelFactory& FlipPanelFactory();

// Tag 1 mirrors across a vertical line, 2 across a horizontal one, 3 across two points.
class TMouseActionFlip : public TCMAction {
public:
    using TCMAction::TCMAction;
    void Activate(IToolActivator* aActivatorObject) override;
    void Deactivate() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) override;
    int FormPointX = 0, FormPointY = 0;
    IFlipPanel* Panel() const { return FlipForm.get(); }

protected:
    void DoExecute() override;

private:
    // A point of the mirror axis: the picked one, or typed when nothing was picked.
    bool AxisPoint(TFileWorker* picked, const std::string& question, Vec3f& point);
    std::unique_ptr<IFlipPanel> FlipForm;
    TSimpleShape* SelectedObject = nullptr;
    int fClickCount = 0;
    Vec3f fFirstPoint{}, fSecondPoint{};
};

// Extends the end segment of an open path to a crossing or to the mouse's projection.
class TMouseActionExtend : public TCMAction {
public:
    using TCMAction::TCMAction;
    void Deactivate() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TToolMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void DoExecute() override;

private:
    // The point the end would move to, none when the target segment is missed.
    bool Target(TDirectedSegment* extendTo, Vec3f& point);
    TSimpleShape* SelectedObject = nullptr;
    TShapePathPoint* selectepoint = nullptr;
    TDirectedSegment* segmentToExtend = nullptr;
    TDirectedSegment* extendTo = nullptr;
};

} // namespace kastro
