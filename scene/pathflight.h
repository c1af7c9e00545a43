#pragma once
// The flight of the camera along a project's camera path: on every timer tick the
// camera moves on by the current speed (accelerating after the start and braking
// before the end), looks ahead along the path as the path's camera flags say, the
// view redraws and, while recording, the frame goes to the video recorder.

#include <functional>
#include <memory>

namespace kastro {

class IVideoRecorder;
class TAnimatedPath;
class TAsyncTimer;
namespace CameraUnit {
class Tcamera;
}

class TPathFlight {
public:
    TPathFlight();
    ~TPathFlight();
    TPathFlight(const TPathFlight&) = delete;
    TPathFlight& operator=(const TPathFlight&) = delete;

    // Starts from the first flown point. With a recorder, the frames of the window go
    // to the path's video file at its video size and rate.
    void Start(TAnimatedPath& path, CameraUnit::Tcamera& camera, std::function<void()> redraw,
               std::unique_ptr<IVideoRecorder> recorder = nullptr, void* window = nullptr);
    // Stops the flight and completes a recording.
    void Stop();
    // Stops the flight and shows one flown point, redrawing once.
    void ShowFrame(TAnimatedPath& path, int frame, CameraUnit::Tcamera& camera, std::function<void()> redraw);
    bool Flying() const;
    bool Recording() const { return recorder_ != nullptr; }
    // One step of the flight, as the timer runs it.
    void Tick();
    int Position() const { return fpos_; }

private:
    // Takes the path, camera and redraw routine at the start speed; false without a redraw routine.
    bool Attach(TAnimatedPath& path, CameraUnit::Tcamera& camera, std::function<void()> redraw);
    // Puts the camera on the current point; false when the flight ended there.
    bool PlaceCamera();
    void UpdateSpeed();
    void EndRecording();

    TAnimatedPath* path_ = nullptr;
    CameraUnit::Tcamera* camera_ = nullptr;
    std::function<void()> redraw_;
    std::unique_ptr<IVideoRecorder> recorder_;
    std::unique_ptr<TAsyncTimer> timer_;
    int fpos_ = 0;
    int maxSpeedMark_ = 0;
    int frames_ = 0;
    bool canGo_ = false;
};

} // namespace kastro
