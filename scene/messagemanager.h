#pragma once
// The program-wide scene message manager: a publisher sends a message and every
// handler subscribed to its kind is called at once, in subscription order, with the
// sender and the message. Windows and scene objects that do not know each other keep
// in step through it (the room and the floor-plan editor follow each other's sizes).

#include "foundation/vectormath.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <vector>

namespace kastro {

enum class TSceneMessageKind { RoomSizeChanged, RedrawAll, Activate, QuadView, FillingSet, Visible, DisableAction, ZoomQuad };

// Which size of the room changed, in millimetres.
enum TRvalueType : std::uint8_t { rcsirina = 0, rcduzina = 1, rcVisinaG = 2, rcVisinaD = 3, rcVisina = 4 };

struct TRoomSizeChange {
    TRvalueType valueType = rcsirina;
    float Value = 0;
    static TRoomSizeChange Create(TRvalueType aType, float avalue) { return {aType, avalue}; }
    static TRoomSizeChange CreateSirina(float avalue) { return {rcsirina, avalue}; }
    static TRoomSizeChange CreateDuzina(float avalue) { return {rcduzina, avalue}; }
    static TRoomSizeChange CreateVisinaG(float avalue) { return {rcVisinaG, avalue}; }
    static TRoomSizeChange CreateVisinaD(float avalue) { return {rcVisinaD, avalue}; }
    static TRoomSizeChange CreateVisina(float avalue) { return {rcVisina, avalue}; }
};

// Shows or hides one kind of drawing-plane content: 1 shapes, 2 dimensions, 3 corner points.
struct TVisibleRecord {
    std::int32_t ID = 0;
    bool isVisible = false;
    static TVisibleRecord Create(std::int32_t id, bool fVisible) { return {id, fVisible}; }
};

// A zoom of the orthographic views to a rectangle, or (DoZoom false) back to the last zoom.
struct TZoomQuadRecord {
    bool DoZoom = false;
    Vec3f fCenter{}, fMin{}, fMax{};
    static TZoomQuadRecord CreateZoom(const Vec3f& aMin, const Vec3f& aMax, const Vec3f& aCenter)
    {
        return {true, aCenter, aMin, aMax};
    }
    // Only DoZoom is written: a reset's receivers read nothing else.
    void CreateReset() { DoZoom = false; }
};

// A set of byte values 0..255; the filling set uses the renderer's modes fmUsetex 0,
// fmFill 1 and fmLines 2 as members.
using TbyteSet = std::bitset<256>;

struct TSceneMessage {
    explicit TSceneMessage(TSceneMessageKind kind, TRoomSizeChange roomSize = {}) : Kind(kind), RoomSize(roomSize) {}
    TSceneMessageKind Kind;
    TRoomSizeChange RoomSize;  // for RoomSizeChanged
    TbyteSet Filling;          // for FillingSet
    TVisibleRecord Visible;    // for Visible
    TZoomQuadRecord ZoomQuad;  // for ZoomQuad
};

using TSceneMessageHandler = std::function<void(const void* sender, const TSceneMessage& message)>;

class TMessageManager {
public:
    int Subscribe(TSceneMessageKind kind, TSceneMessageHandler handler);
    void Unsubscribe(TSceneMessageKind kind, int id);
    // Handlers subscribed while a send runs are not called by it; one unsubscribed
    // meanwhile is not called any more.
    void Send(const void* sender, const TSceneMessage& message);

private:
    struct Listener {
        TSceneMessageKind kind;
        int id;
        TSceneMessageHandler handler;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

// Made on first use; lives to the end of the program.
TMessageManager& GetMessageManager();

} // namespace kastro
