#pragma once
// What the scene's tool windows offer the main window's light and camera-path panels:
// the sun window, the light editor, the lamp list editor and the video recorder of a
// camera-path flight. Each registers its entry at start-up; a control whose entry is
// empty stays disabled. Also the program-wide click command of the views and editors
// and the path-edit switch.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TGLLightSource;
class TSunPosition;

// Writes the frames of one window into a video file.
class IVideoRecorder {
public:
    virtual ~IVideoRecorder() = default;
    // Remembers what to record; nothing is opened yet.
    virtual void StartCapture(const std::string& fileName, void* window, int width, int height, int fps) = 0;
    // Captures and appends one frame; false when it could not be written (every later
    // call fails too).
    virtual bool Snap() = 0;
    // Completes the file.
    virtual void EndCapture() = 0;
};

struct TSceneToolWindows {
    // Shows the sun window on the scene's sun; change runs after each edit.
    std::function<void(TSunPosition& sun, std::function<void()> change)> ShowSunPosition;
    // The light editor on a light, modal; change runs after each edit.
    std::function<void(TGLLightSource& light, std::function<void()> change)> EditLight;
    // The lamp list editor on the lamps of the elements, modal; change runs after each edit.
    std::function<void(const std::vector<TElement*>& elements, std::function<void()> change)> EditLamps;
    // A new recorder for a recorded flight.
    std::function<std::unique_ptr<IVideoRecorder>()> NewVideoRecorder;
};

TSceneToolWindows& SceneToolWindows();

// The pending click command of the views and editors: 0 none; 30 adds a camera-path point.
extern int EditCommandState;
constexpr int kAddPathPointCommand = 30;
// The camera path's points are being edited in the view.
extern bool PathEditing;

} // namespace kastro
