#pragma once
// The main window's start option, command-line file and link hand-over, apart from
// the window so that they run headless. The window owns one and forwards to it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kastro {

class TBusReceiver;
class TElement;
class TElementHolder;

class IProjectCommands;
class IProjectWindow;

// Start options of the start question and the command line.
enum TStartOption : int { StartNothing = 0, StartNewProject = 1, StartLoadProject = 2, StartCommandLineFile = 5 };

// The data number a link hand-over carries.
constexpr std::uint32_t kLinkDataNumber = 32;
// The follow-up message a hand-over posts to the main routines' own receiver.
constexpr std::uint32_t kWmLinkPending = 1025;

class TMainRoutines {
public:
    // Registers the receiver of the hand-over's follow-up on the message bus.
    TMainRoutines();
    ~TMainRoutines();

    // The project side, installed by the main window's commands; without it the
    // routines that need a project do nothing.
    void SetProjectCommands(IProjectCommands* commands) { commands_ = commands; }

    void ObradiStart(int startOption);
    // Redraws the project window when one is open.
    void RefreshView();
    // Opens the command-line file (see CommandLine) in a new project window.
    void OpenCommandLineFile();

    // Reads the file into the window, which then shows what was read; false, with the
    // reason shown, when the file could not be read whole. An element file (.E3D)
    // becomes the project's one element.
    static bool ReadIntoWindow(IProjectWindow& window, const std::string& fileName);
    // Whether a window that read the file keeps its name, so that saving writes back to
    // it: a project read whole, not an element file, which holds one element.
    static bool KeepsFileName(const std::string& fileName, bool readWhole);

    // A handed-over frame of cbData announced bytes: 1 when its UTF-16LE text was
    // taken and the follow-up (kWmLinkPending) posted, so the sender has its answer
    // before any download; 0, with the message shown, for a wrong data
    // number, an odd size, a size over the limit or fewer bytes than announced.
    int WMCopyData(std::uint32_t dwData, std::uint64_t cbData, std::string_view utf16leText);
    // Whether a frame of that size is refused before any of it is read.
    static bool FrameSizeRefused(std::uint64_t cbData);
    void WMLinkPending();
    void ProcessLink(const std::string& link);
    // Inserts a copy of the element into the open project: a part of a replaceable
    // kind replaces the matching parts of the selected (or all) elements, anything
    // else joins the project on the chosen wall and runs its "OnLoad=" event. The
    // caller keeps the element.
    void InsertLoaded(TElement* element, bool dragged = false);

    const std::string& PendingLink() const { return pendingLink_; }

private:
    // Throws std::exception with the reason when no element could be read.
    static void ReadElementIntoWindow(IProjectWindow& window, const std::string& fileName);
    void ReplaceParts(TElementHolder& holder, std::unique_ptr<TElement> copy, int type);
    IProjectWindow* ActiveProject() const;

    IProjectCommands* commands_ = nullptr;
    std::unique_ptr<TBusReceiver> linkReceiver_;
    std::string pendingLink_;
};

} // namespace kastro
