/*
 * Moves the selected elements step by step through the room, refusing steps that collide and
 * offering a corner snap. StartMove fixes the move list, the snap radius and the boards that stand
 * still; each Move then shifts, clips to the room, tests for collisions and looks for a snap;
 * EndMove applies the snap, tests once more and drops the drag state. The collision tests share
 * one runner, which leaves its verdict in FinCollision and remembers the boxes it made visible.
 */
#include "drafting/walls/moveandsnap.h"

#include "foundation/defaultdata.h"
#include "foundation/plangeometry.h"
#include "foundation/settings.h"
#include "foundation/treegeometry.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/selection.h"
#include "model/treegeometry.h"
#include "model/walllist.h"
#include "render/boxobjects.h"
#include "scene/collision/collisionmanager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kastro {

namespace {

float RoundCentimm(double v)
{
    return float(std::round(v * 100) / 100);
}

bool BlockCollision()
{
    return !WConfig || WConfig->BlockCollision;
}

bool ShowCollisionBoxProject()
{
    return !WConfig || WConfig->ShowCollisionBoxProject;
}

// The element's placement in the room: its position and its angles, the Y angle with
// its wall's.
TTreeLevel RoomLevelOf(const TElement& e)
{
    return {{float(e.XPos()), float(e.YPos()), float(e.ZPos())}, float(e.XKut()),
            float(e.Kut() + GetKutZida(e)), float(e.ZKut())};
}

// The index bits choose the corner: bit 0 the width, bit 1 the height, bit 2 the depth, which runs
// towards minus z. Corner 5 is therefore (s, 0, -d).
std::array<Vec3f, 8> LocalBoxCorners(const TElement& e)
{
    const float s = float(e.Sirina()), v = float(e.Visina()), d = float(e.Dubina());
    std::array<Vec3f, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[std::size_t(i)] = {i & 1 ? s : 0, i & 2 ? v : 0, i & 4 ? -d : 0};
    return corners;
}

} // namespace

int SnapRadiusFor(double cameraDistance, bool automatic, int setting)
{
    if (!automatic || !std::isfinite(cameraDistance) || cameraDistance <= 0)
        return setting;
    // Distance 10 gives log2(100000) x 10 = 166.1, rounded to 166, and so a radius of 498.
    const double distance = std::fabs(cameraDistance);
    // Rounded half to even, as the current rounding mode does.
    const double radius = 3 * std::nearbyint(std::log2(distance * 10000) * distance);
    if (!std::isfinite(radius) || std::fabs(radius) > std::numeric_limits<int>::max())
        return setting;
    return int(radius);
}

TKastroObject* TMoveAndSnapBasic::SnappedObject() const
{
    return Fesnap;
}

TMoveAndSnap::TMoveAndSnap(TElementHolder& aparent) : Fparent(aparent) {}

TMoveAndSnap::~TMoveAndSnap()
{
    // The open list names boards of this project, which go with it.
    const TCollisionListHooks& list = CollisionListHooks();
    if (list.Clear)
        list.Clear();
    if (list.Refresh)
        list.Refresh();
}

void TMoveAndSnap::StartMove()
{
    // Taken once for the whole drag, so a camera distance set after this point counts only at the
    // next start.
    FSnapDistance = SnapRadiusFor(fAutoSnapPos, WConfig && WConfig->AutoSnapDistance,
                                  WConfig ? WConfig->SnapDistance : 50);
    fMoveList.clear();
    if (Tselection* selection = Fparent.Selekcija())
        for (TKastroObject* object : selection->Items())
            if (auto* e = dynamic_cast<TElement*>(object))
                fMoveList.push_back(e);
    FinMove = true;
    Snapx = Snapy = Snapz = true;
    Accx = Accy = Accz = 0;
    standingValid_ = false;
    standing_.clear();
    // The pointers can go without hiding the boxes: collecting the standing elements here and the
    // moved ones in CollisionTest hides them.
    shownBoxes_.clear();
    for (TElement* e : Fparent.Elements())
        if (std::find(fMoveList.begin(), fMoveList.end(), e) == fMoveList.end())
            CollectCollisionBoards(*e, standing_);
    standingValid_ = true;
    // standingValid_ is set by now, so this test already uses the collected boards. It notes a
    // drag that begins inside another element, for DoCheckCollision.
    FStartIntersect = CollisionTest(fMoveList);
}

void TMoveAndSnap::RunCollisions(TCollisionManager& manager)
{
    // Outside a drag every collected element had its boxes hidden already; during one
    // the standing elements were collected at its start.
    if (standingValid_)
        for (TGlCube* box : shownBoxes_)
            box->SetVisible(false);
    shownBoxes_.clear();
    FinCollision = false;
    const bool show = ShowCollisionBoxProject();
    const bool parts = WConfig && WConfig->CollisionShowParts;
    // The open list shows the pairs of this test alone.
    const TCollisionListHooks& list = CollisionListHooks();
    if (list.Clear)
        list.Clear();
    // The callback holds references to locals of this function, so CheckCollisions must run on
    // this manager only before it returns.
    manager.FOnCollision = [&](TCollisionManager&, TbaseObject& object1, TbaseObject& object2) {
        // Every client is a board.
        auto& a = dynamic_cast<Tdaska&>(object1);
        auto& b = dynamic_cast<Tdaska&>(object2);
        if (list.Add)
            list.Add(&a, &b);
        // Such a pair has been listed above, but neither counts as a collision nor shows a box.
        if (a.IgnoreCollision() || b.IgnoreCollision())
            return;
        FinCollision = true;
        if (!show)
            return;
        for (Tdaska* board : {&a, &b}) {
            TGlCube& box = parts ? board->Box() : board->TopParent()->Box();
            box.SetVisible(true);
            shownBoxes_.push_back(&box);
        }
    };
    manager.CheckCollisions();
    if (list.Refresh)
        list.Refresh();
}

bool TMoveAndSnap::CollisionTest(const std::vector<TElement*>& moved)
{
    // The moved elements' boards in group 1 against the others' in group 2.
    TCollisionManager manager;
    std::vector<Tdaska*> boards;
    for (TElement* e : moved)
        CollectCollisionBoards(*e, boards);
    for (Tdaska* board : boards)
        manager.NewClient(board, 1);
    boards.clear();
    // The stored boards fit only the drag's own list; for another set of moved elements the others
    // are collected afresh.
    if (standingValid_ && moved == fMoveList)
        boards = standing_;
    else
        for (TElement* e : Fparent.Elements())
            if (std::find(moved.begin(), moved.end(), e) == moved.end())
                CollectCollisionBoards(*e, boards);
    for (Tdaska* board : boards)
        manager.NewClient(board, 2);
    RunCollisions(manager);
    return FinCollision;
}

// The result is left in FinCollision, for callers to read through InCollision.
void TMoveAndSnap::RedoCollisionTest(TElement* AObj)
{
    if (AObj) {
        CollisionTest({AObj});
        return;
    }
    // Each visible element's boards in a group of their own, so that they never collide
    // with each other.
    TCollisionManager manager;
    int group = 1;
    for (TElement* e : Fparent.Elements()) {
        if (!e->Visible())
            continue;
        std::vector<Tdaska*> boards;
        CollectCollisionBoards(*e, boards);
        for (Tdaska* board : boards)
            manager.NewClient(board, group);
        ++group;
    }
    RunCollisions(manager);
}

// Elements that already overlapped at the start would otherwise be stuck, as each step would be
// taken back. Hits are therefore reported as false until one step is free; from the next step on
// they count.
bool TMoveAndSnap::DoCheckCollision()
{
    const bool hit = CollisionTest(fMoveList);
    if (!FStartIntersect)
        return hit;
    if (!hit)
        FStartIntersect = false;
    return false;
}

void TMoveAndSnap::RememberPositions()
{
    OldPos.clear();
    for (TElement* e : fMoveList)
        OldPos.push_back({float(e->XPos()), float(e->YPos()), float(e->ZPos())});
}

void TMoveAndSnap::RestorePositions()
{
    // Positions and elements are paired by index, so fMoveList must not change after
    // RememberPositions.
    for (std::size_t i = 0; i < fMoveList.size() && i < OldPos.size(); ++i) {
        TElement* e = fMoveList[i];
        e->MoveDelta(OldPos[i] - Vec3f{float(e->XPos()), float(e->YPos()), float(e->ZPos())});
    }
}

void TMoveAndSnap::ShiftAll(const Vec3f& step)
{
    if (step.x == 0 && step.y == 0 && step.z == 0)
        return;
    for (TElement* e : fMoveList)
        e->MoveDelta(step);
}

void TMoveAndSnap::KeepInRoom()
{
    const TListaZidova& walls = Fparent.ListaZidova();
    TClipLimits limits;
    limits.RoomXMax = walls.DeD().Fx;
    limits.RoomZMax = walls.NaD().Fz;
    for (TElement* e : fMoveList) {
        TPlanBox box;
        GetPlacedBoxCorners(box, float(e->Kut() + GetKutZida(*e)), float(e->Dubina()), float(e->Visina()),
                            float(e->Sirina()), float(e->ZPos()), float(e->YPos()), float(e->XPos()));
        limits.BoxXMin = box.MinX;
        limits.BoxXMax = box.MaxX;
        limits.BoxZMin = box.MinZ;
        limits.BoxZMax = box.MaxZ;
        float x = float(e->XPos()), y = float(e->YPos()), z = float(e->ZPos());
        if (!ClipBoxToLimits(x, y, z, limits))
            continue;
        // The first element that needs clipping sets one shift for the whole group, which keeps
        // the spacing between the elements.
        ShiftAll({RoundCentimm(x - e->XPos()), RoundCentimm(y - e->YPos()), RoundCentimm(z - e->ZPos())});
        return;
    }
}

// Compares the eight corners of each moved element with those of the other elements. A corner must
// lie strictly within the radius, and of equal distances the first found stays.
void TMoveAndSnap::FindSnap()
{
    float best = float(FSnapDistance);
    bool found = false;
    Vec3f from{}, to{};
    for (TElement* m : fMoveList) {
        const TTreeLevel mLevel = RoomLevelOf(*m);
        std::array<Vec3f, 8> mCorners = LocalBoxCorners(*m);
        for (Vec3f& c : mCorners)
            PlaceInParent(c, mLevel);
        for (TElement* o : Fparent.Elements()) {
            if (o == m)
                continue;
            const TTreeLevel oLevel = RoomLevelOf(*o);
            const std::array<Vec3f, 8> oCorners = LocalBoxCorners(*o);
            for (const Vec3f& absolute : mCorners) {
                Vec3f p = absolute;
                // Measured in the other element's own axes; turning and shifting leave the
                // distance as it is, and only a better corner has to be placed back in the room.
                TakeFromParent(p, oLevel);
                for (const Vec3f& c : oCorners) {
                    const float d = Length(p - c);
                    if (d < best) {
                        best = d;
                        found = true;
                        from = absolute;
                        to = c;
                        PlaceInParent(to, oLevel);
                    }
                }
            }
        }
    }
    if (!found)
        return;
    fsnapdelta = to - from;
    Snapcoord = {std::round(to.x), std::round(to.y), std::round(to.z)};
    Snapside = Snapcoord;
    // Axes still held by the start threshold get no snap, so EndMove will not shift along them.
    FHaveSnap = {!Snapx, !Snapy, !Snapz};
}

bool TMoveAndSnap::Move(const std::vector<TKastroObject*>& objects, Vec3f& mouse, TShiftState shift,
                        const Vec3f& delta)
{
    if (fMoveList.empty())
        return true;
    FinMove = true;
    Snapcoord = {};
    // Without this an fsnapdelta from an earlier step could still be applied by EndMove.
    FHaveSnap = {};
    Fesnap = nullptr;
    // Sums signed steps, so moving back and forth cancels out. With minmove 50, steps of 20, 20
    // and 15 reach 55: the third frees the axis and is applied, the first 40 are lost. A freed
    // axis stays free until the next StartMove.
    const auto hold = [this](float& acc, bool& held, float step) {
        acc += step;
        if (std::fabs(acc) >= float(minmove))
            held = false;
    };
    hold(Accx, Snapx, delta.x);
    hold(Accy, Snapy, delta.y);
    hold(Accz, Snapz, delta.z);
    if (objects.empty() || !objects.front())
        return true;
    Fesnap = fMoveList.front();
    RememberPositions();
    ShiftAll({Snapx ? 0 : RoundCentimm(delta.x), Snapy ? 0 : RoundCentimm(delta.y), Snapz ? 0 : RoundCentimm(delta.z)});
    KeepInRoom();
    const bool block = !(shift & ssAlt) && BlockCollision();
    bool result = true;
    const bool hit = DoCheckCollision();
    // With blocking off but boxes shown, a hit still makes the result false while the elements
    // stay where the step put them.
    if (block || ShowCollisionBoxProject()) {
        result = !hit;
        if (hit && block)
            RestorePositions();
    }
    // Comes after a possible restore, so the snap is measured from where the elements really
    // stand. Ctrl turns it off for this step.
    if (ProgramDefaults.DefProjekt.UkljucenSnap && !(shift & ssCtrl))
        FindSnap();
    return result;
}

void TMoveAndSnap::EndMove()
{
    if (FinMove && !fMoveList.empty()) {
        // Stores the positions after the last step, so a collision below takes back the snap
        // alone, not the drag.
        RememberPositions();
        ShiftAll({FHaveSnap[0] ? fsnapdelta.x : 0, FHaveSnap[1] ? fsnapdelta.y : 0, FHaveSnap[2] ? fsnapdelta.z : 0});
        if (CollisionTest(fMoveList) && BlockCollision())
            RestorePositions();
        RedoCollisionTest(nullptr);
    }
    fMoveList.clear();
    standing_.clear();
    standingValid_ = false;
    // Only forgotten, not hidden: boxes the last test showed stay visible.
    shownBoxes_.clear();
    Fesnap = nullptr;
    FinMove = false;
}

} // namespace kastro
