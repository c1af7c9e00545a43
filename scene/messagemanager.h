#pragma once
// The program-wide scene message manager: a publisher sends a message and every
// handler subscribed to its kind is called at once, in subscription order, with the
// sender and the message. Windows and scene objects that do not know each other keep
// in step through it (the room and the floor-plan editor follow each other's sizes).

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
};

struct TSceneMessage {
    TSceneMessageKind Kind;
    TRoomSizeChange RoomSize;  // for RoomSizeChanged
    unsigned Filling = 0;      // for FillingSet: the renderer's fill-mode bits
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
