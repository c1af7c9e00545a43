#pragma once
// The 3D mouse: one program-wide object connected to the device daemon (spacenavd)
// whose events the active view claims and clears. Device motion reaches On3DSensor as
// a translation and a rotation vector (the rotation axis scaled by its angle), device
// buttons OnKeyDown and OnKeyUp. A reader thread listens to the daemon and hands every
// event to the main thread through the program's dispatcher. Without the daemon or a
// device the object exists and never raises an event.

#include "foundation/vectormath.h"

#include <atomic>
#include <functional>
#include <thread>

namespace kastro {

class T3DMis {
public:
    // Connects to the daemon; a missing daemon leaves the object idle.
    T3DMis();
    // Clears the events before it disconnects.
    ~T3DMis();
    T3DMis(const T3DMis&) = delete;
    T3DMis& operator=(const T3DMis&) = delete;

    // The daemon could be reached.
    bool IsInstalled() const { return fIsInstalled; }
    // The daemon reports a device.
    bool IsConnected() const { return fIsConnected; }
    // The device type the daemon reports when installed and connected, else 0.
    int TipUredjaja() const;
    // Drops the connection and connects again; only with a connected device.
    void Reconnect();

    // From any thread: queue device input for the main thread.
    void PostSensor(const Vec3f& translation, const Vec3f& axis, float angle);
    void PostKey(int keyCode, bool down);
    // On the main thread: hand device input to the view that claimed it.
    void SensorInput(const Vec3f& translation, const Vec3f& axis, float angle);
    void KeyInput(int keyCode, bool down);

    std::function<void(const Vec3f& translation, const Vec3f& rotation)> fOn3DSensor;
    std::function<void(int keyCode)> fOnKeyUp;
    std::function<void(int keyCode)> fOnKeyDown;

private:
    void Connect();
    void Disconnect();
    void ReadEvents();

    bool fIsInstalled = false;
    bool fIsConnected = false;
    int fDeviceType = 0;
    std::atomic<bool> fStop{false};
    std::thread fReader;
};

// Made at start-up, lives to the end of the program.
T3DMis& Mis3D();

} // namespace kastro
