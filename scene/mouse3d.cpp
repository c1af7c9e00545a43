/*
 * Passes input from the spnav daemon to whichever handlers are set on the main thread. A reader
 * thread waits for events and posts them to the main dispatcher, and the posted calls look up the
 * handler only when they run. Connecting starts that thread only if a device is present, and
 * disconnecting ends it before the connection closes.
 */
#include "scene/mouse3d.h"

#include "foundation/dispatcher.h"

#include <spnav.h>

#include <poll.h>

#include <cmath>

namespace kastro {

namespace {

// Reader turns between looks at the stop flag.
constexpr int kPollMilliseconds = 100;

} // namespace

T3DMis::T3DMis() { Connect(); }

T3DMis::~T3DMis()
{
    fOn3DSensor = nullptr;
    fOnKeyUp = nullptr;
    fOnKeyDown = nullptr;
    Disconnect();
}

void T3DMis::Connect()
{
    fIsInstalled = spnav_open() != -1;
    if (!fIsInstalled)
        return;
    // Daemons that speak the newer protocol tell whether a device is plugged in;
    // the older ones only run with one.
    if (spnav_protocol() >= 1) {
        fDeviceType = spnav_dev_type();
        fIsConnected = fDeviceType > 0;
    } else {
        fIsConnected = true;
        fDeviceType = SPNAV_DEV_UNKNOWN;
    }
    if (!fIsConnected)
        return;
    // Disconnect leaves the flag set, so without this a reader started by Reconnect would end at
    // once.
    fStop = false;
    fReader = std::thread([this] { ReadEvents(); });
}

void T3DMis::Disconnect()
{
    fStop = true;
    // The reader uses the connection's descriptor, so it has to end before spnav_close. It sees
    // the flag after at most one poll timeout when no input arrives.
    if (fReader.joinable())
        fReader.join();
    if (fIsInstalled)
        spnav_close();
    fIsInstalled = fIsConnected = false;
    fDeviceType = 0;
}

void T3DMis::Reconnect()
{
    if (!fIsInstalled || !fIsConnected)
        return;
    Disconnect();
    Connect();
}

int T3DMis::TipUredjaja() const { return fIsInstalled && fIsConnected ? fDeviceType : 0; }

void T3DMis::ReadEvents()
{
    pollfd descriptor{spnav_fd(), POLLIN, 0};
    while (!fStop) {
        if (poll(&descriptor, 1, kPollMilliseconds) <= 0)
            continue;
        spnav_event event;
        // One wake-up can stand for several events, so the queue is emptied before the next poll.
        while (spnav_poll_event(&event) > 0) {
            if (event.type == SPNAV_EVENT_MOTION) {
                const spnav_event_motion& m = event.motion;
                const Vec3f rotation{float(m.rx), float(m.ry), float(m.rz)};
                const float angle = Length(rotation);
                // A rotation of (0, 3, 4) is posted as axis (0, 0.6, 0.8) and angle 5, which
                // SensorInput multiplies back together. A zero rotation gets a zero axis instead
                // of a division by zero.
                PostSensor({float(m.x), float(m.y), float(m.z)}, angle > 0 ? rotation * (1 / angle) : Vec3f{}, angle);
            } else if (event.type == SPNAV_EVENT_BUTTON) {
                PostKey(event.button.bnum, event.button.press != 0);
            }
        }
    }
}

void T3DMis::PostSensor(const Vec3f& translation, const Vec3f& axis, float angle)
{
    MainDispatcher().Post([this, translation, axis, angle] { SensorInput(translation, axis, angle); });
}

void T3DMis::PostKey(int keyCode, bool down)
{
    MainDispatcher().Post([this, keyCode, down] { KeyInput(keyCode, down); });
}

void T3DMis::SensorInput(const Vec3f& translation, const Vec3f& axis, float angle)
{
    if (fOn3DSensor)
        fOn3DSensor(translation, axis * angle);
}

void T3DMis::KeyInput(int keyCode, bool down)
{
    const auto& handler = down ? fOnKeyDown : fOnKeyUp;
    if (handler)
        handler(keyCode);
}

T3DMis& Mis3D()
{
    static T3DMis mouse;
    return mouse;
}

} // namespace kastro
