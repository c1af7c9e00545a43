/*
 * Checks the cameras, the room, the scene messages and the camera path as plain objects, without a
 * drawing surface. Room sizes travel both ways through the message manager: the room keeps metres
 * and its setters send millimetres, while a size sent by someone else ends up in the room's
 * fields. Tests that change program-wide defaults or service hooks save them first and put them
 * back themselves, as no fixture does it for them.
 */
#include "scene/animatedpath.h"
#include "scene/messagemanager.h"
#include "scene/scene.h"

#include "foundation/defaultdata.h"
#include "model/holder.h"
#include "model/walllist.h"

#include <gmock/gmock.h>

#include <vector>

namespace kastro {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

TEST(SceneCamera, StartPositionOfTheWalkingCameraLooksSlightlyDownAlongMinusZ)
{
    const std::uint8_t kind = DefaultCameraType;
    DefaultCameraType = 0;
    CameraUnit::Tcamera camera;
    // The constructor has already read the default, so it is put back before any check runs.
    DefaultCameraType = kind;
    EXPECT_EQ(camera.CamType, 0);
    EXPECT_THAT(camera.cx, FloatNear(-0.0087f, 0.0005f));
    EXPECT_FLOAT_EQ(camera.cy, -1);
    EXPECT_THAT(camera.cz, FloatNear(-2.5f, 0.0005f));

    // A turn of 10 takes 710 to 720, which must come back as 360, neither 720 nor 0.
    camera.Kutxz = 710;
    camera.CamRotate(10, 0);
    EXPECT_FLOAT_EQ(camera.Kutxz, 360);
}

TEST(SceneCamera, TheRoomCameraTurnsAndTiltsTheRoom)
{
    CameraUnit::Tcamera camera;
    // The camera type comes from the program default here, and the values below hold only for type
    // 1.
    ASSERT_EQ(camera.CamType, 1);
    camera.CamRotate(1, 0.5);
    EXPECT_FLOAT_EQ(camera.aa, -2);
    EXPECT_FLOAT_EQ(camera.aax, 10);
}

// Records the room sizes that others send. Messages sent in its own name are skipped, so a test
// can send through it and then count only the answers. The handler captures this, so the
// destructor must unsubscribe it, and the manager has to outlive the listener.
struct SentSizes {
    explicit SentSizes(TMessageManager& m) : manager(m)
    {
        id = m.Subscribe(TSceneMessageKind::RoomSizeChanged, [this](const void* sender, const TSceneMessage& msg) {
            if (sender != this)
                sent.push_back({msg.RoomSize.valueType, msg.RoomSize.Value});
        });
    }
    ~SentSizes() { manager.Unsubscribe(TSceneMessageKind::RoomSizeChanged, id); }
    TMessageManager& manager;
    int id;
    std::vector<std::pair<int, float>> sent;
};

TEST(SceneRoom, StartsFromTheProgramDefaultsAndSendsEachSizeChangeInMillimetres)
{
    const Tdefaultdata saved = ProgramDefaults;
    // The four values are lower height, upper height, duzina and width in millimetres; 4000
    // becomes an FWidth of 4.
    ProgramDefaults.defSobaDim = {1000, 1500, 3000, 4000};
    ProgramDefaults.DefWalTex[3] = 7;
    TMessageManager manager;
    TscenaGL scene(manager);
    // Restoring the defaults before the checks also shows that the room took its values during
    // construction.
    ProgramDefaults = saved;
    Tsoba& room = scene.Soba;
    EXPECT_FLOAT_EQ(room.FWidth, 4);
    EXPECT_FLOAT_EQ(room.Fduzina, 3);
    EXPECT_FLOAT_EQ(room.FHeight, 1.5f);
    EXPECT_FLOAT_EQ(room.FHLow, 1);
    EXPECT_EQ(room.FpodTex, 7);
    EXPECT_EQ(room.owner, &scene);

    SentSizes listener(manager);
    int changes = 0;
    room.fOnSizeChange = [&](Tsoba&) { ++changes; };
    room.SetWidth(2.5f);
    room.SetDuzina(3.2f);
    room.SetHeight(1.2f);
    room.SetVIsinaLow(0.9f);
    EXPECT_EQ(changes, 4);
    // The names cross over: SetWidth sends rcduzina and SetDuzina sends rcsirina. Both height
    // setters send the total, so the upper 1.2 with the lower 1 gives 2200, and lowering the
    // latter to 0.9 gives 2100.
    EXPECT_THAT(listener.sent, ElementsAre(std::pair{int(rcduzina), 2500.f}, std::pair{int(rcsirina), 3200.f},
                                           std::pair{int(rcVisina), 2200.f}, std::pair{int(rcVisina), 2100.f}));
}

TEST(SceneRoom, ItsLengthAndWidthSizeTheProjectsWallRows)
{
    TMessageManager manager;
    TscenaGL scene(manager);
    TElementHolder holder(nullptr);
    scene.Holder = &holder;
    scene.Soba.SetDuzina(3.2f);
    scene.Soba.SetWidth(2.5f);
    // The room's duzina becomes the RoomWidth of the wall rows and its width their RoomDepth, in
    // millimetres: 3.2 becomes 3200.
    EXPECT_FLOAT_EQ(holder.ListaZidova().RoomWidth(), 3200);
    EXPECT_FLOAT_EQ(holder.ListaZidova().PrD().Fduzina, 3200);
    EXPECT_FLOAT_EQ(holder.ListaZidova().RoomDepth(), 2500);
    EXPECT_FLOAT_EQ(holder.ListaZidova().LID().Fduzina, 2500);
    // The holder is declared after the scene and so is destroyed first; clearing the pointer keeps
    // the scene from outliving what it points to.
    scene.Holder = nullptr;
}

TEST(SceneRoom, FollowsSizesOthersSendAndIgnoresItsOwn)
{
    TMessageManager manager;
    TscenaGL scene(manager);
    Tsoba& room = scene.Soba;
    room.SetVIsinaLow(1);
    SentSizes editor(manager);
    struct Case {
        TRvalueType type;
        float millimetres;
        float Tsoba::*field;
        float metres;
    };
    // The order of the cases matters. rcVisina carries the total height, and the upper part is
    // what remains above the lower height set by the case before it: 2.5 - 0.9 = 1.6.
    for (const Case& c : {Case{rcsirina, 5000, &Tsoba::Fduzina, 5}, Case{rcduzina, 3500, &Tsoba::FWidth, 3.5f},
                          Case{rcVisinaG, 1800, &Tsoba::FHeight, 1.8f}, Case{rcVisinaD, 900, &Tsoba::FHLow, 0.9f},
                          Case{rcVisina, 2500, &Tsoba::FHeight, 1.6f}}) {
        editor.sent.clear();
        // Sending as the editor makes the room see a foreign sender, while the editor's own
        // handler skips the message.
        manager.Send(&editor, TSceneMessage{TSceneMessageKind::RoomSizeChanged, {c.type, c.millimetres}});
        EXPECT_FLOAT_EQ(room.*c.field, c.metres) << int(c.type);
        // The room answers with its own message once, and does not take that one again.
        EXPECT_EQ(editor.sent.size(), 1u) << int(c.type);
    }
}

TEST(SceneMessages, AHandlerUnsubscribedDuringASendIsNotCalledAndOneAddedWaitsForTheNext)
{
    TMessageManager manager;
    std::vector<int> calls;
    int second = 0;
    // The handler captures second by reference, because its id is known only after the next
    // Subscribe. By the time of the first Send it is filled in.
    manager.Subscribe(TSceneMessageKind::RedrawAll, [&](const void*, const TSceneMessage&) {
        calls.push_back(1);
        manager.Unsubscribe(TSceneMessageKind::RedrawAll, second);
        manager.Subscribe(TSceneMessageKind::RedrawAll, [&](const void*, const TSceneMessage&) { calls.push_back(3); });
    });
    second = manager.Subscribe(TSceneMessageKind::RedrawAll, [&](const void*, const TSceneMessage&) { calls.push_back(2); });
    manager.Send(nullptr, TSceneMessage{TSceneMessageKind::RedrawAll, {}});
    EXPECT_THAT(calls, ElementsAre(1));
    // The handler added during the first send listens for RedrawAll, so a message of another kind
    // leaves the calls as they were.
    manager.Send(nullptr, TSceneMessage{TSceneMessageKind::QuadView, {}});
    EXPECT_THAT(calls, ElementsAre(1));
}

TEST(CameraPath, DefaultCircleHasFourCurvePointsWithHandlesAlongTheTangents)
{
    TAnimatedPath path;
    path.MakeCircle({1, 1, 1});
    ASSERT_EQ(path.Points.size(), 4u);
    using V = std::array<float, 3>;
    // Quarter points of a circle of radius 1 round (1, 1, 1) at constant height. The handles lie
    // 0.56 to either side along the tangent: point 0 has x = 1, so they stand at 1.56 and 0.44.
    const V positions[] = {{1, 1, 0}, {0, 1, 1}, {1, 1, 2}, {2, 1, 1}};
    const V previous[] = {{1.56f, 1, 0}, {0, 1, 0.44f}, {0.44f, 1, 2}, {2, 1, 1.56f}};
    const V next[] = {{0.44f, 1, 0}, {0, 1, 1.56f}, {1.56f, 1, 2}, {2, 1, 0.44f}};
    for (int i = 0; i < 4; ++i) {
        const TCameraPathPoint& p = path.Points[i];
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ(p.Position[axis], positions[i][axis]) << i;
            EXPECT_FLOAT_EQ(p.PrevControlpoint[axis], previous[i][axis]) << i;
            EXPECT_FLOAT_EQ(p.NextControlpoint[axis], next[i][axis]) << i;
        }
        EXPECT_EQ(p.AStyle, 1);
        EXPECT_EQ(p.Segments, 300);
        EXPECT_EQ(p.TangentMode, 1);
    }
    path.Clear();
    EXPECT_TRUE(path.Points.empty());
}

TEST(CameraPath, TheHolderMakesTheScenesPathACircleRoundOneOneOne)
{
    const auto saved = ProjectServices().NewCameraPath;
    // With the hook cleared, a holder has no way to make a path and must return null;
    // RegisterCameraPath then fills the hook for the second holder.
    ProjectServices().NewCameraPath = nullptr;
    EXPECT_EQ(TElementHolder(nullptr).APath(), nullptr) << "no path without the scene";
    RegisterCameraPath();
    TElementHolder holder(nullptr);
    auto* path = dynamic_cast<TAnimatedPath*>(holder.APath());
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->Points.size(), 4u);
    EXPECT_FLOAT_EQ(path->Points[0].Position[1], 1);
    // Nothing here asks for the flight points, so they must already be computed when the holder
    // hands out the path.
    EXPECT_FALSE(path->OutList.empty()) << "ready to fly";
    ProjectServices().NewCameraPath = saved;
}

TEST(CameraPath, FlagsSpeedsAndCopies)
{
    TAnimatedPath path;
    // 9 is not accepted as a flag and leaves the field at 0.
    path.AddFlag(9);
    EXPECT_EQ(path.FCameraFlag, 0);
    path.AddFlag(CFCicle);
    EXPECT_TRUE(path.HasFlag(CFCicle));
    EXPECT_FALSE(path.HasFlag(CFNormal));

    // SpeedMark compares each new speed with the one before. The first has nothing to compare
    // with, then 10 to 20 marks up and 20 to 5 marks down.
    path.SetMaxSpeed(10);
    EXPECT_EQ(path.SpeedMark, SMNone);
    path.SetMaxSpeed(20);
    EXPECT_EQ(path.SpeedMark, SMUP);
    path.SetMaxSpeed(5);
    EXPECT_EQ(path.SpeedMark, SMdown);
    EXPECT_EQ(path.MaxSpeed(), 5);

    path.SetInterval(25);
    path.MakeCircle({0, 0, 0});
    TAnimatedPath copy;
    copy.Assign(path);
    EXPECT_EQ(copy.Points, path.Points);
    EXPECT_EQ(copy.GetInterval(), 25);
    EXPECT_EQ(copy.MaxSpeed(), 5);
    EXPECT_EQ(copy.FCameraFlag, path.FCameraFlag);
}

} // namespace
} // namespace kastro
