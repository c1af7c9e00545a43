// The camera's flight along a path: acceleration, the end of an open path and of a
// looping one, where the camera looks, single frames and recording.
#include "scene/animatedpath.h"
#include "foundation/folders.h"
#include "foundation/log.h"
#include "scene/camera.h"
#include "scene/pathflight.h"
#include "scene/scenetools.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kastro {
namespace {

using testing::ElementsAre;

// A straight path of n points one metre apart along x, one metre up.
TAnimatedPath StraightPath(int n)
{
    // Fills OutList directly, the list the flight runs along, without setting control points or
    // computing a curve. Point i therefore lies at x = i, which lets the tests work out positions
    // by hand.
    TAnimatedPath path;
    for (int i = 0; i < n; ++i)
        path.OutList.push_back({float(i), 1, 0});
    return path;
}

// What a recorder was asked; the recorder itself goes with the flight.
struct RecordLog {
    std::string started;
    // good is how many snaps succeed before one fails. The default of 1000 is more than these
    // tests ask for, so only a test that lowers it sees a failure.
    int snaps = 0, good = 1000, ended = 0;
};

struct Recorder : IVideoRecorder {
    explicit Recorder(RecordLog& log) : log(log) {}
    void StartCapture(const std::string& name, void*, int w, int h, int fps) override
    {
        log.started = name + " " + std::to_string(w) + "x" + std::to_string(h) + "@" + std::to_string(fps);
    }
    // The failed call is counted too: with good = 2 the third snap returns false and snaps stands
    // at 3.
    bool Snap() override { return ++log.snaps <= log.good; }
    void EndCapture() override { ++log.ended; }
    // A reference, so the results can be read after the flight has destroyed the recorder. The
    // recording has to end before the log goes out of scope, because EndCapture writes to it.
    RecordLog& log;
};

class PathFlight : public ::testing::Test {
protected:
    TPathFlight flight;
    CameraUnit::Tcamera camera;
    int redraws = 0;
    std::function<void()> redraw = [this] { ++redraws; };
};

// The start already takes one step, to 1.2, and each tick adds 0.2, so 44 ticks reach 1.2 + 44 x
// 0.2 = 10. That is why steps counts from 1 and ends at 45, while redraws is 44: the start itself
// draws nothing. The 2000 points keep the end of the path far away.
TEST_F(PathFlight, AcceleratesByTheMaximumOverTheSpeedUpToFullSpeed)
{
    TAnimatedPath path = StraightPath(2000);
    flight.Start(path, camera, redraw);
    ASSERT_TRUE(flight.Flying());
    EXPECT_DOUBLE_EQ(path.Fspeed, 1.2) << "the start places the camera once";
    int steps = 1;
    while (path.SpeedMark == SMUP) {
        flight.Tick();
        ++steps;
    }
    EXPECT_EQ(steps, 45);
    EXPECT_DOUBLE_EQ(path.Fspeed, 10);
    EXPECT_EQ(redraws, 44);
    flight.Stop();
    EXPECT_FALSE(flight.Flying());
}

TEST_F(PathFlight, AnOpenPathEndsAtItsLastPointAndALoopingOneStartsAgain)
{
    TAnimatedPath path = StraightPath(30);
    flight.Start(path, camera, redraw);
    // The limit of 100 ticks keeps a flight that fails to end from hanging the test.
    for (int i = 0; i < 100 && flight.Flying(); ++i)
        flight.Tick();
    EXPECT_FALSE(flight.Flying());

    path.SetFlag(CFCicle, true);
    flight.Start(path, camera, redraw);
    int wrapped = 0;
    // last is the position before each tick, so a tick after which the position is smaller means
    // the flight went back to the start of the loop.
    for (int i = 0, last = 0; i < 100; ++i, last = flight.Position()) {
        flight.Tick();
        wrapped += flight.Position() < last;
    }
    EXPECT_TRUE(flight.Flying());
    EXPECT_GT(wrapped, 0);
    EXPECT_GE(path.Fspeed, 1) << "braking never leaves the speed at 0 or below";
}

// The point looked at is five further on, here point 7 at (7, 3, 0) seen from (2, 1, 0). The
// centre lies 2 from the eye in that direction (5, 2), whose length is about 5.385, so it comes to
// about (3.86, 1.74). Keeping the height leaves cy at the eye's 1.
TEST_F(PathFlight, TheCameraLooksAheadOrAcrossAsTheFlagsSay)
{
    TAnimatedPath path = StraightPath(20);
    path.OutList[7][1] = 3;  // the point looked at from point 2 is higher
    struct Case {
        std::vector<TcameraFlag> flags;
        float cx, cy, cz;
    } cases[] = {
        {{}, 2 + 2 * 5 / std::hypot(5.f, 2.f), 1 + 2 * 2 / std::hypot(5.f, 2.f), 0},
        {{CFKeepHeight}, 2 + 2 * 5 / std::hypot(5.f, 2.f), 1, 0},
        {{CFNormal, CFKeepHeight}, 2, -7, 1},  // across, the centre's height kept
        {{CFMinusNormal}, 2, 1, -1},
    };
    for (const Case& c : cases) {
        // The cases share one path, so the flags of the previous case have to be cleared.
        path.FCameraFlag = 0;
        for (TcameraFlag flag : c.flags)
            path.SetFlag(flag, true);
        // A height that no calculation here gives. It survives only when the view goes across the
        // path and the height is kept, which is how that case is told from the others.
        camera.cy = -7;
        flight.ShowFrame(path, 2, camera, redraw);
        EXPECT_FLOAT_EQ(camera.ex, 2);
        EXPECT_FLOAT_EQ(camera.ey, 1);
        EXPECT_NEAR(camera.cx, c.cx, 1e-5) << path.FCameraFlag;
        EXPECT_NEAR(camera.cy, c.cy, 1e-5) << path.FCameraFlag;
        // Compared without the sign, so the test fixes the distance across the path but not the
        // side.
        EXPECT_NEAR(std::abs(camera.cz), std::abs(c.cz), 1e-5) << path.FCameraFlag;
    }
    EXPECT_EQ(camera.CamType, 0);
    EXPECT_FALSE(flight.Flying()) << "a single frame never starts the flight";
    EXPECT_EQ(redraws, 4);
}

TEST_F(PathFlight, RecordsEveryDrawnFrameAndStopsWhenAFrameFails)
{
    TAnimatedPath path = StraightPath(500);
    path.AviName = "let.avi";
    std::vector<int> captured;
    path.FOnCaptureFrame = [&](int frame) { captured.push_back(frame); };
    RecordLog log;
    // Two frames succeed and the third fails. The callback gets 1 and 2, then -1 for the end
    // instead of a 3, and the recording is closed exactly once.
    log.good = 2;
    flight.Start(path, camera, redraw, std::make_unique<Recorder>(log));
    EXPECT_EQ(log.started, "let.avi 640x480@30");
    for (int i = 0; i < 5 && flight.Flying(); ++i)
        flight.Tick();
    EXPECT_THAT(captured, ElementsAre(1, 2, -1));
    EXPECT_FALSE(flight.Flying());
    EXPECT_FALSE(flight.Recording());
    EXPECT_EQ(log.snaps, 3);
    EXPECT_EQ(log.ended, 1);
}

TEST_F(PathFlight, ShortPathsLookAheadAroundTheirStartAndNoSpeedUpStepsByTheMaximum)
{
    // Four points: the look-ahead of point 3 is point (3 + 5) mod 4 = 0.
    TAnimatedPath square;
    // A unit square in x and z at height 1, shorter than the look-ahead of five points, so the
    // index has to wrap.
    for (const std::array<float, 3>& p : {std::array<float, 3>{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}})
        square.OutList.push_back(p);
    flight.ShowFrame(square, 3, camera, redraw);
    EXPECT_FLOAT_EQ(camera.ex, 0);
    EXPECT_FLOAT_EQ(camera.ez, 1);
    EXPECT_NEAR(camera.cx, 0, 1e-5) << "towards point 0";
    // From (0, 1, 1) towards (0, 1, 0) the view goes along -z, and the centre lies 2 away, at z =
    // -1.
    EXPECT_NEAR(camera.cz, 1 - 2, 1e-5);

    TAnimatedPath path = StraightPath(200);
    // The step is the maximum divided by this value; at 0 the whole maximum of 10 is taken as the
    // step instead.
    path.Fspeedup = 0;
    flight.Start(path, camera, redraw);
    EXPECT_DOUBLE_EQ(path.Fspeed, 10) << "one step of the maximum reaches it at once";
    flight.Stop();
}

TEST_F(PathFlight, TheVideoGoesToTestAviInTheProgramFolderByDefault)
{
    const std::string saved = ProgramFolder;
    // The default name is built when a path is constructed, so the folder is changed before the
    // temporary is made and put back afterwards for the other tests.
    ProgramFolder = "/opt/kastro/";
    EXPECT_EQ(TAnimatedPath().AviName, "/opt/kastro/test.avi");
    ProgramFolder = saved;
}

TEST_F(PathFlight, APathFliesItselfRecordsThroughTheRegisteredRecorderAndCopiesStayOnTheGround)
{
    TAnimatedPath path = StraightPath(300);
    RecordLog log;
    // The tool hooks are global. They are saved here and put back at the end, also because the
    // factory below holds a reference to the local log.
    const TSceneToolWindows saved = SceneToolWindows();
    SceneToolWindows().NewVideoRecorder = [&log] { return std::make_unique<Recorder>(log); };
    path.AviName = "/tmp/flight.avi";
    path.Start(&camera, redraw, true, nullptr);
    EXPECT_TRUE(path.Flight().Flying());
    EXPECT_EQ(log.started, "/tmp/flight.avi 640x480@30");
    // Copied while path is flying: the points come along, but the flight does not.
    const TAnimatedPath copy = path;
    EXPECT_EQ(copy.OutList.size(), 300u);
    EXPECT_FALSE(const_cast<TAnimatedPath&>(copy).Flight().Flying()) << "a copy has a flight of its own";
    path.Stop();
    EXPECT_FALSE(path.Flight().Flying());
    EXPECT_EQ(log.ended, 1) << "stopping completes the video";

    // Without a camera or a redraw routine a start only stops; a single frame never flies.
    path.Start(&camera, redraw, false, nullptr);
    // The line before has started a flight, so this call shows that a start without a camera still
    // stops it.
    path.Start(nullptr, redraw, false, nullptr);
    EXPECT_FALSE(path.Flight().Flying());
    // The earlier starts used the same counter, so it is reset to count only the single frame.
    redraws = 0;
    path.ShowFrame(3, &camera, redraw);
    EXPECT_FALSE(path.Flight().Flying());
    EXPECT_EQ(redraws, 1);
    EXPECT_FLOAT_EQ(camera.ex, 3);
    SceneToolWindows() = saved;
}

TEST_F(PathFlight, AddedPointsAndTheCircleAreFlownAndCounted)
{
    TAnimatedPath path;
    std::vector<int> counts;
    // The callback gets the index of the last point in OutList, not the number of points.
    path.FRmCntChange = [&counts](int last) { counts.push_back(last); };
    // The log session is shared with other tests, so the count is compared with the one from
    // before, not with zero.
    const int warnings = LogSession::Instance().Count(LogLevel::Warning);
    path.MakeCircle({1, 1, 1});
    EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning), warnings) << "a path is a curve without a board";
    // The circle is reported once, when it is complete, and not once for each of its points.
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts.back(), int(path.OutList.size()) - 1);
    EXPECT_GT(path.OutList.size(), 4u);
    // Has to be set before AddPoint, since the new point takes its number of segments from here.
    path.Asegmenata = 20;
    const TCameraPathPoint& added = path.AddPoint({3, 1, 1});
    EXPECT_EQ(added.Segments, 20);
    EXPECT_EQ(added.TangentMode, 1) << "unequal tangents";
    EXPECT_EQ(added.AStyle, 1) << "a curve point";
    // The four points of the circle and the added one.
    ASSERT_EQ(path.Points.size(), 5u);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts.back(), int(path.OutList.size()) - 1);
    // The closed curve now runs through the new point.
    EXPECT_TRUE(std::any_of(path.OutList.begin(), path.OutList.end(), [](const std::array<float, 3>& p) {
        // Compared with a tolerance of 0.001 on each axis, as the curve's points are computed
        // floats.
        return std::fabs(p[0] - 3) < 1e-3f && std::fabs(p[1] - 1) < 1e-3f && std::fabs(p[2] - 1) < 1e-3f;
    }));
}

// Neither a start nor a single frame does anything on an empty path. Frame 3 does not exist here,
// and the count of 0 shows that the call returns without drawing.
TEST_F(PathFlight, APathWithoutPointsDoesNotFly)
{
    TAnimatedPath path;
    flight.Start(path, camera, redraw);
    EXPECT_FALSE(flight.Flying());
    flight.ShowFrame(path, 3, camera, redraw);
    EXPECT_EQ(redraws, 0);
}

} // namespace
} // namespace kastro
