/*
 * Flies a camera along the points of a path, driven by a timer that is switched off during each
 * step and on again only if the flight goes on. Start and ShowFrame both attach the path and
 * camera first, then place the camera; placing it also updates the speed used by the next step.
 * The flag canGo_ carries the outcome back to Tick, which redraws, records a frame if a recorder
 * is held, and then continues or completes the recording.
 */
#include "scene/pathflight.h"

#include "foundation/vectormath.h"
#include "render/asynctimer.h"
#include "scene/animatedpath.h"
#include "scene/camera.h"
#include "scene/scenetools.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

// The camera looks at the point this many flown points ahead.
constexpr int kLookAhead = 5;

// The index is not checked; callers keep it within the list.
Vec3f PointAt(const TAnimatedPath& path, int index)
{
    const auto& p = path.OutList[std::size_t(index)];
    return {p[0], p[1], p[2]};
}

} // namespace

TPathFlight::TPathFlight() : timer_(std::make_unique<TAsyncTimer>())
{
    timer_->OnTimer = [this](TAsyncTimer&) { Tick(); };
}

TPathFlight::~TPathFlight()
{
    timer_->SetEnabled(false);
    EndRecording();
}

bool TPathFlight::Flying() const
{
    return timer_->Enabled();
}

void TPathFlight::Start(TAnimatedPath& path, CameraUnit::Tcamera& camera, std::function<void()> redraw,
                        std::unique_ptr<IVideoRecorder> recorder, void* window)
{
    timer_->SetEnabled(false);
    EndRecording();
    // By now the previous flight is stopped and its recording completed, even if the new one is
    // refused for want of a redraw routine.
    if (!Attach(path, camera, std::move(redraw)))
        return;
    fpos_ = 0;
    if (recorder) {
        recorder_ = std::move(recorder);
        frames_ = 0;
        recorder_->StartCapture(path.AviName, window, path.Aviwidth, path.Aviheight, path.AviFps);
    }
    if (path.OutList.empty()) {
        // The capture has already been started above, so it must be completed here too.
        EndRecording();
        return;
    }
    // The interval is cut to 1..65535 before the cast, so that it is not zero and does not wrap in
    // 16 bits.
    timer_->SetInterval(std::uint16_t(std::clamp(path.GetInterval(), 1, 65535)));
    // Set before PlaceCamera, whose call of UpdateSpeed already takes the first accelerating step.
    path.SpeedMark = SMUP;
    if (PlaceCamera())
        timer_->SetEnabled(true);
}

bool TPathFlight::Attach(TAnimatedPath& path, CameraUnit::Tcamera& camera, std::function<void()> redraw)
{
    if (!redraw)
        return false;
    path_ = &path;
    camera_ = &camera;
    // The flight steers the walking camera.
    camera.CamType = 0;
    redraw_ = std::move(redraw);
    path.Fspeed = 1;
    maxSpeedMark_ = 0;
    return true;
}

void TPathFlight::Stop()
{
    timer_->SetEnabled(false);
    // Stop may be called from the redraw or capture handler inside Tick; clearing the flag keeps
    // Tick from switching the timer on again.
    canGo_ = false;
    EndRecording();
}

void TPathFlight::ShowFrame(TAnimatedPath& path, int frame, CameraUnit::Tcamera& camera, std::function<void()> redraw)
{
    timer_->SetEnabled(false);
    if (!Attach(path, camera, std::move(redraw)) || path.OutList.empty())
        return;
    fpos_ = std::clamp(frame, 0, int(path.OutList.size()) - 1);
    PlaceCamera();
    redraw_();
}

void TPathFlight::Tick()
{
    if (!path_)
        return;
    timer_->SetEnabled(false);
    // Positions are whole points and the fraction is not carried over: from 10 at speed 2.6 the
    // flight goes to 13.
    fpos_ = int(std::lround(fpos_ + path_->Fspeed));
    PlaceCamera();
    redraw_();
    if (recorder_ && canGo_) {
        // A frame that cannot be written ends the flight, and the capture handler gets -1 instead
        // of the frame count.
        const bool written = recorder_->Snap();
        if (written)
            ++frames_;
        else
            canGo_ = false;
        if (path_->FOnCaptureFrame)
            path_->FOnCaptureFrame(written ? frames_ : -1);
    }
    if (canGo_)
        timer_->SetEnabled(true);
    else
        EndRecording();
}

bool TPathFlight::PlaceCamera()
{
    TAnimatedPath& path = *path_;
    const int n = int(path.OutList.size());
    canGo_ = false;
    if (n == 0)
        return false;
    const bool cycle = path.HasFlag(CFCicle);
    if (fpos_ > n - 1) {
        if (!cycle) {
            Stop();
            return false;
        }
        // A cycling path restarts at its first point whatever the overshoot: with 100 points,
        // position 102 becomes 0, not 2.
        fpos_ = 0;
    }
    // Braking takes as long as accelerating took.
    if (!cycle && n - maxSpeedMark_ < fpos_)
        path.SpeedMark = SMdown;
    const Vec3f e = PointAt(path, fpos_);
    const Vec3f ahead = PointAt(path, (fpos_ + kLookAhead) % n) - e;
    const float distance = Length(ahead);
    // The target lies 2 units from the eye however far apart the points are. If both points
    // coincide, the divisor 1 leaves the target on the eye.
    Vec3f t = e + ahead * (2 / (distance > 0 ? distance : 1));
    CameraUnit::Tcamera& c = *camera_;
    c.ex = e.x, c.ey = e.y, c.ez = e.z;
    const bool keepHeight = path.HasFlag(CFKeepHeight);
    if (path.HasFlag(CFKeepSmjer)) {
        if (keepHeight)
            c.cy = e.y;
    } else {
        bool keepCentreY = false;
        if (path.HasFlag(CFNormal) || path.HasFlag(CFMinusNormal)) {
            // Across the direction of travel, level.
            Vec3f u = Cross(t - e, Vec3f{0, -1, 0});
            const float across = Length(u);
            // Travel along +x gives u = (0, 0, -1), which CFMinusNormal turns to (0, 0, 1).
            // Vertical travel has no level normal, so u stays zero.
            u = across > 0 ? u * (1 / across) : Vec3f{};
            if (path.HasFlag(CFMinusNormal))
                u = u * -1.0f;
            t = e + u;
            keepCentreY = keepHeight;
        } else if (keepHeight) {
            t.y = e.y;
        }
        c.cx = t.x, c.cz = t.z;
        if (!keepCentreY)
            c.cy = t.y;
    }
    canGo_ = true;
    UpdateSpeed();
    return true;
}

void TPathFlight::UpdateSpeed()
{
    TAnimatedPath& path = *path_;
    const double maxSpeed = path.MaxSpeed();
    // With a maximum of 5 and Fspeedup 10 the step is 0.5, so a start at speed 1 reaches the
    // maximum after 8 updates.
    const double step = path.Fspeedup != 0 ? maxSpeed / path.Fspeedup : maxSpeed;
    if (path.SpeedMark == SMUP) {
        path.Fspeed += step;
        // Sums of steps like 0.2 fall a hair short of the maximum they should reach.
        if (path.Fspeed >= maxSpeed - 1e-9 * maxSpeed) {
            path.Fspeed = maxSpeed;
            path.SpeedMark = SMNone;
            // Remembered for the braking test in PlaceCamera: with 100 points and the maximum
            // reached at point 12, an open path brakes from point 89 on.
            maxSpeedMark_ = fpos_;
        }
    } else if (path.SpeedMark == SMdown) {
        const bool aboveMax = path.Fspeed > maxSpeed;
        path.Fspeed -= step;
        // Braking from above a lowered maximum ends on reaching it.
        if (aboveMax && path.Fspeed <= maxSpeed)
            path.SpeedMark = SMNone;
        if (path.Fspeed <= 0)
            path.Fspeed = 1;
    }
}

void TPathFlight::EndRecording()
{
    if (!recorder_)
        return;
    // The member is emptied before the capture ends, so Recording() is already false during
    // EndCapture and a nested call does nothing.
    std::unique_ptr<IVideoRecorder> recorder = std::move(recorder_);
    recorder->EndCapture();
}

} // namespace kastro
