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

class TEditableVarList;
class TElement;
class TGLLightSource;
class TMyGLContext;
class TSunPosition;
struct TSceneBitmap;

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

// The drawing target of a fixed pixel size that pictures of a view are drawn through,
// tile by tile: the off-screen picture window of the user interface.
class IPictureTarget {
public:
    virtual ~IPictureTarget() = default;
    // The target is current and can be drawn into.
    virtual bool Ready() const = 0;
    // Drawing goes to the target.
    virtual void Bind() = 0;
    // Ends a drawn frame.
    virtual void FilpPage() = 0;
    // Copies the drawn frame into tile (x, y) of bmp, tile (0, 0) at its bottom left;
    // false, with nothing written, for a tile that does not lie wholly inside.
    virtual bool ReadBitmap(int x, int y, TSceneBitmap& bmp) = 0;
    virtual void ShowProgress(int acurrent, int aMax) = 0;
};

// Pictures of one cabinet alone, centred on white, for reports: one printer per report
// run, the cabinet set before each picture.
class IElementImagePrinter {
public:
    virtual ~IElementImagePrinter() = default;
    // Not owned; drawn by the next Print.
    virtual void SetElement(TElement* element) = 0;
    // bmp becomes the printer's size holding view aPogled (0 = 3D, 1 = plan, 2 = front,
    // 3 = side) of the cabinet.
    virtual void Print(TSceneBitmap& bmp, int aPogled) = 0;
    virtual void ShowProgress(int acurrent, int aMax) = 0;
};

struct TSceneToolWindows {
    // Shows the sun window on the scene's sun; change runs after each edit.
    std::function<void(TSunPosition& sun, std::function<void()> change)> ShowSunPosition;
    // The scene that owns the sun goes: a sun window showing it goes with it.
    std::function<void(TSunPosition& sun)> SunGone;
    // The light editor on a light, modal; change runs after each edit.
    std::function<void(TGLLightSource& light, std::function<void()> change)> EditLight;
    // The lamp list editor on the lamps of the elements, modal; change runs after each edit.
    std::function<void(const std::vector<TElement*>& elements, std::function<void()> change)> EditLamps;
    // The value entry of a category of editable variables, modal (the element editor's).
    std::function<void(TEditableVarList& list, const std::string& category)> EditVarCategory;
    // A new recorder for a recorded flight.
    std::function<std::unique_ptr<IVideoRecorder>()> NewVideoRecorder;
    // A picture target of w x h pixels whose context shares the objects of share (the
    // view's own context), unless the program keeps one shared context for all.
    std::function<std::unique_ptr<IPictureTarget>(int w, int h, TMyGLContext* share)> NewPictureTarget;
    // The reports' cabinet picture printer of w x h pixels.
    std::function<std::unique_ptr<IElementImagePrinter>(int w, int h)> NewImagePrinter;
};

TSceneToolWindows& SceneToolWindows();

// The pending click command of the views and editors: 0 none; 30 adds a camera-path point.
extern int EditCommandState;
constexpr int kAddPathPointCommand = 30;
// The camera path's points are being edited in the view.
extern bool PathEditing;

} // namespace kastro
