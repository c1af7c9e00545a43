/*
 * Moves a camera directly, without a panel, and checks where its eye and centre end up. A table
 * gives one move per row, and each row starts with a new camera, so rows do not influence one
 * another. The second test covers the conditions under which a move is ignored.
 */
#include "render/ui/glpanel12.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kastro {
namespace {

// Holds the input (function, starting heading, two drag values) and then the expected state.
// Strafing sideways by 2 at 30 degrees moves the eye by (-2 cos 30, 2 sin 30) = (-1.732, 1) in x
// and z.
struct Move {
    const char* name;
    TcamFunc func;
    float heading;
    float valuexz, valueyz;
    float ex, ey, ez, camFar, kutxz, kutyz;
};

// From the eye (0, 1, 0) with the centre 5 ahead at height 0.
const Move kMoves[] = {
    {"sideways, right of a view at 30 degrees", Strafe, 30, 2, 0, -1.7320508f, 1, 1, 5, 30, 0},
    {"forwards, away from the centre", Strafe, 30, 0, 2, -1, 1, -1.7320508f, 5, 30, 0},
    {"sideways, view along z", Strafe, 0, 1, 0, -1, 1, 0, 5, 0, 0},
    {"forwards, view along z", Strafe, 0, 0, 1, 0, 1, -1, 5, 0, 0},
    {"sideways, view along x", Strafe, 90, 1, 0, 0, 1, 1, 5, 90, 0},
    {"zoom", Zoom, 30, 9, 2, 0, 1, 0, 7, 30, 0},
    {"rotate past a full turn", Rotate, 350, 1, 0.5f, 0, 1, 0, 5, 10, 0.5f},
    {"up and down", UpDn, 30, 9, 0.5f, 0, 1.5f, 0, 5, 30, 0.5f},
};

TEST(PanelCamera, MovesByItsFunctionAndRecomputesTheCentre)
{
    for (const Move& m : kMoves) {
        SCOPED_TRACE(m.name);
        Tcamera camera;
        camera.Kutxz = m.heading;
        // Brings the centre in line with the heading just written, so the move starts from a
        // consistent view.
        camera.UpdateCentre();
        camera.CanMove = true;
        camera.CaMFunc = m.func;
        camera.CameraMove(m.valuexz, m.valueyz);
        EXPECT_NEAR(camera.ex, m.ex, 1e-4);
        EXPECT_NEAR(camera.ey, m.ey, 1e-4);
        EXPECT_NEAR(camera.ez, m.ez, 1e-4);
        EXPECT_FLOAT_EQ(camera.FcamFar, m.camFar);
        EXPECT_FLOAT_EQ(camera.Kutxz, m.kutxz);
        // The centre lies FcamFar ahead along the heading in degrees, at the centre height.
        const float rad = m.kutxz * 3.14159265f / 180;
        EXPECT_NEAR(camera.cx, m.ex + m.camFar * std::sin(rad), 1e-4);
        EXPECT_NEAR(camera.cz, m.ez + m.camFar * std::cos(rad), 1e-4);
        // The expected kutyz doubles as the centre height.
        EXPECT_FLOAT_EQ(camera.cy, m.kutyz);
    }
}

TEST(PanelCamera, MovesOnlyWhileAllowed)
{
    Tcamera fixed;
    fixed.CameraMove(1, 1);
    EXPECT_EQ(fixed.ex, 0) << "CanMove is off at creation";

    Tcamera disabled;
    disabled.CanMove = true;
    disabled.Enabled = false;
    disabled.CameraMove(1, 1);
    EXPECT_EQ(disabled.ex, 0);

    Tcamera stopping;
    stopping.CanMove = true;
    stopping.CaMFunc = None;
    const float cx = stopping.cx;
    stopping.CameraMove(1, 1);
    // A move with function None ends the movement: it clears CanMove and leaves the centre alone.
    EXPECT_FALSE(stopping.CanMove);
    EXPECT_EQ(stopping.cx, cx);
}

} // namespace
} // namespace kastro
