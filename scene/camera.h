#pragma once
// The camera of a project scene as the project stores it: kind 0 steers an eye that
// walks and turns in the room, kind 1 turns and tilts the room in front of a fixed eye.
// Positions are metres in scene coordinates, angles degrees.

#include "foundation/vectormath.h"

#include <cstdint>

namespace kastro {

// The kind new cameras take; the view manager changes it.
extern std::uint8_t DefaultCameraType;

class Tcamera {
public:
    // Kind DefaultCameraType, at the start position.
    Tcamera();

    // The start position, then a turn by nothing to place the centre.
    void DoNulPos();
    // Turns the view; kind 0 moves the centre, kind 1 turns and tilts the room.
    void CamRotate(double valuexz, double valueyz);
    // Raises the eye and what it looks at.
    void CamUpDn(double dy);
    // Moves across (x), up (y) and forward (z, negative is forward), in the view's frame;
    // kind 1 comes nearer or goes farther for z.
    void CamStrafe(double x, double y, double z);
    // The current camera function (CaMFunc) when the camera may move: 0 strafe, 1 zoom
    // by valueyz / 5, 2 rotate, 3 nothing.
    void CameraMove(double valueyz, double valuexz);
    // Kind 0 the eye's z, kind 1 the orbit distance; never below 1.
    double GetCamPos() const;
    // Where the eye is and what it looks at, metres; kind 1 around the given centre.
    Vec3f Eye(const Vec3f& roomCentre) const;
    Vec3f Target(const Vec3f& roomCentre) const;

    float ex = 0, ey = 0, ez = 0;  // eye of kind 0
    float cx = 0, cy = 0, cz = 0;  // centre of kind 0
    float ux = 0, uy = 0, uz = 0;  // stored with the project
    float alin = 0;                // x of the up vector
    float a1x = 0, a1z = 0;        // target of kind 1
    float ax = 0, ay = 0, az = 0;  // eye of kind 1
    float aa = 0;                  // turn of the room about y (kind 1)
    float aax = 0;                 // tilt of the room about x (kind 1)
    float upy = 10, upz = 0;
    float udaljenost = 0;          // eye to centre (kind 0)
    float Kutxz = 0;               // horizontal view angle (kind 0)
    float Kutyz = 0;               // height of the centre (kind 0)
    float OkoY = 0;                // eye height (kind 0)
    bool CanMove = false;
    int CaMFunc = 2;
    std::uint8_t CamType = 1;
};

} // namespace kastro
