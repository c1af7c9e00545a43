#pragma once
// The camera of a project scene: kind 0 steers an eye that walks and turns in the
// room, kind 1 turns and tilts the room in front of a fixed eye. It turns mouse and
// key input into camera changes and gives the view transform of every frame.
// Positions are metres in scene coordinates (origin at the middle of the floor),
// angles degrees.

#include "foundation/vectormath.h"

#include <cstdint>

namespace kastro {

// The kind new cameras take; the view manager changes it.
extern std::uint8_t DefaultCameraType;

// Its own namespace: the viewport panel has a simpler camera of the same name.
namespace CameraUnit {

// What a mouse drag does to the camera.
enum TcamFunc : std::uint8_t { Strafe, Zoom, rotate, None };

class Tcamera {
public:
    // Kind DefaultCameraType, at the start position.
    Tcamera();

    // The start position, then a turn by nothing to place the centre.
    void DoNulPos();
    // Turns the view; kind 0 moves the centre, kind 1 turns and tilts the room.
    void CamRotate(double valuexz, double valueyz);
    // Moves sideways (xx, positive to the right of the view) and along the view line
    // (zz, positive away from the centre); yy is not used.
    void CamStrafe(double xx, double yy, double zz);
    // Changes the eye-to-centre distance of kind 0.
    void CamZoom(double value);
    // Raises or lowers the eye (kind 0 also the centre).
    void CamUpDn(double valuey);
    // A mouse drag, by CaMFunc; nothing unless CanMove, and None switches CanMove off.
    void CameraMove(double valuexz, double valueyz);
    // The view transform, loaded onto the current model-view matrix; kind 1 also
    // keeps its rotations in matx and maty.
    void Gledaj();
    // The same transform as a row-vector matrix, without touching GL or matx/maty.
    Mat4f ViewMatrix() const;
    // Turns the current matrix so that a label at (x, y, z) faces the viewer.
    void BillBoard(float x, float y, float z) const;
    // The eye depth that scales auto-snap: kind 0 ez, kind 1 az, at least 1.
    double GetCamPos() const;
    Vec3f CamPosVec() const;
    // The view direction, not normalised.
    Vec3f CamDirVec() const;
    Vec3f CamTargetVec() const;

    float ex = 0, ey = 0, ez = 0;  // eye of kind 0
    float cx = 0, cy = 0, cz = 0;  // centre of kind 0
    float ux = 0, uy = 0, uz = 0;  // stored with the project
    float alin = 0;                // x of the up vector
    float a1x = 0, a1z = 0;        // target of kind 1 (its height is ay)
    float ax = 0, ay = 0, az = 0;  // eye of kind 1
    float aa = 0;                  // turn of the room about y (kind 1)
    float aax = 0;                 // tilt of the room about x (kind 1)
    float upy = 10, upz = 0;
    float udaljenost = 0;          // eye to centre (kind 0)
    float Kutxz = 0;               // horizontal view angle (kind 0)
    float Kutyz = 0;               // height of the centre (kind 0)
    float OkoY = 0;                // eye height (kind 0)
    bool CanMove = false;
    TcamFunc CaMFunc = rotate;
    std::uint8_t CamType = 1;
    // The rotations of the last kind-1 Gledaj: by aax about x and by aa about y.
    Mat4f matx{}, maty{};

private:
    // Kind 1 points seen through the room's turn and tilt.
    Vec3f RoomTurned(const Vec3f& p) const;
};

} // namespace CameraUnit
} // namespace kastro
