#pragma once
// The camera path of a project: control points of a smooth curve in scene metres
// (Tpath) and the settings of the timed fly-through along it (TAnimatedPath), as the
// project stores them.

#include "model/projectservices.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TPathFlight;
namespace CameraUnit {
class Tcamera;
}

// One control point: its position, the handles before and after it, its line style
// (0 line, 1 curve, 2 arc), tangent mode (0 free, 1 unequal, 2 equal, 3 radius),
// segment count, arc settings and the formulas of its coordinates, as the project
// stores them. Stored point coordinates x, z and depth are Position[1], Position[0]
// and Position[2], the order board curve points use.
struct TCameraPathPoint {
    std::array<float, 3> Position{};
    std::array<float, 3> PrevControlpoint{};
    std::array<float, 3> NextControlpoint{};
    int AStyle = 1;
    int TangentMode = 1;
    int Segments = 0;
    bool CalcLength = false;
    int s = 0;
    int ArcStyle = 0;
    float ArcRadius = 0.1f;
    bool ArcCentar = false;
    std::array<std::string, 4> Formulas;  // XF, YF, ZF, FiF
    bool operator==(const TCameraPathPoint&) const = default;
};

class Tpath : public IProjectCameraPath {
public:

    // Removes every point and the output points.
    void Clear()
    {
        Points.clear();
        OutList.clear();
    }
    // Four curve points on the circle of radius 1 about the centre in the horizontal
    // plane, their handles 0.56 along the tangents.
    void MakeCircle(const std::array<float, 3>& centre);
    // Appends a curve point at a place (scene metres) with the path's segment count and
    // unequal tangents, builds the flown points again and tells FRmCntChange.
    TCameraPathPoint& AddPoint(const std::array<float, 3>& at);
    // The flown points from the control points, through the board-curve expansion.
    void BuildOutList();

    std::vector<TCameraPathPoint> Points;
    // The flown points in scene metres, expanded from the control points by the
    // project files after a path was read (the board-curve expansion does the work).
    std::vector<std::array<float, 3>> OutList;
    int Asegmenata = 300;  // segments per control point
    bool Visible = false;
    // The control point the view has selected; -1 for none.
    int SelectedPoint = -1;
    // Deletes the selected control point; false when none is selected.
    bool DeleteSelectedPoint();

    // Told the index of the last flown point (count - 1) whenever the flown points change.
    std::function<void(int lastFrame)> FRmCntChange;
    // Tells FRmCntChange the current count.
    void FramesChanged() const;
};

enum TcameraFlag { CFKeepSmjer, CFKeepHeight, CFNormal, CFMinusNormal, CFCicle };
enum TspeedMark { SMNone, SMUP, SMdown };

class TAnimatedPath : public Tpath {
public:
    // The video goes to "test.avi" in the program folder until the user names one.
    TAnimatedPath();

    // Flies the camera along the path from its first point, redrawing through Arenderer
    // after every step; with SaveMovie the frames of the window AHandle go to AviName.
    // Without a camera or a redraw routine the path only stops.
    void Start(CameraUnit::Tcamera* ACamera, std::function<void()> Arenderer, bool SaveMovie, void* AHandle);
    // Stops and shows flown point Aframe once; never starts the timer.
    void ShowFrame(int Aframe, CameraUnit::Tcamera* ACamera, std::function<void()> Arenderer);
    // Stops the flight and completes a recording.
    void Stop();
    TPathFlight& Flight();

    // Copies the points and the flight settings of another path.
    void Assign(const TAnimatedPath& source);

    int GetInterval() const { return FInterval; }
    void SetInterval(int milliseconds) { FInterval = milliseconds; }
    // A value above the current maximum starts accelerating, one below it braking.
    void SetMaxSpeed(double value);
    double MaxSpeed() const { return FmaxSpeed; }

    bool HasFlag(int flag) const { return flag >= 0 && flag < 8 && (FCameraFlag >> flag) & 1u; }
    // Flags 0 to 7; other numbers change nothing.
    void AddFlag(int flag);

    void SetFlag(TcameraFlag flag, bool on);

    std::uint8_t FCameraFlag = 0;  // the set of camera flags 0 to 7
    double Fspeedup = 50;
    double Fspeed = 1;
    TspeedMark SpeedMark = SMNone;

    // Video of a flight: file, frame size in pixels and frames per second.
    std::string AviName;
    int Aviwidth = 640;
    int Aviheight = 480;
    int AviFps = 30;
    // Told the number of frames recorded so far after each one, -1 when recording failed.
    std::function<void(int frame)> FOnCaptureFrame;

private:
    int FInterval = 10;
    double FmaxSpeed = 10;
    // Copies of a path take its points and settings; each path object flies on its own.
    struct TOwnFlight {
        TOwnFlight();
        TOwnFlight(const TOwnFlight&);
        TOwnFlight& operator=(const TOwnFlight&) { return *this; }
        ~TOwnFlight();
        std::unique_ptr<TPathFlight> flight;
    } fFlight;
};

// Makes the scene's flown path the project's camera path, a circle round (1, 1, 1).
void RegisterCameraPath();

} // namespace kastro
