#pragma once
// A built program started in a process of its own on the test's X display, and its
// windows found, photographed and asked to close as a window manager does.

#include "support/screenshot.h"

#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace x11program {

using namespace std::chrono_literals;

// The program under test, killed if the test leaves it running.
class ProgramProcess {
public:
    explicit ProgramProcess(const char* path, std::vector<std::string> arguments = {})
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0)
                env.emplace_back(*e);
        env.emplace_back("QT_QPA_PLATFORM=xcb");
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<char*> argv{const_cast<char*>(path)};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, path, nullptr, nullptr, argv.data(), envp.data()) != 0)
            pid_ = 0;
    }
    ~ProgramProcess()
    {
        if (pid_ > 0 && !Exited()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t Pid() const { return pid_; }
    // The exit status once the process ended, waiting up to `limit`.
    std::optional<int> WaitExit(std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!Exited() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(50ms);
        return status_;
    }
    bool Exited()
    {
        int status = 0;
        if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_)
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_.has_value();
    }

private:
    pid_t pid_ = 0;
    std::optional<int> status_;
};

inline long WindowPid(Display* display, Window window)
{
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

inline std::string WindowName(Display* display, Window window)
{
    char* name = nullptr;
    std::string text;
    if (XFetchName(display, window, &name) && name)
        text = name;
    if (name)
        XFree(name);
    return text;
}

// The shown window of that process whose title starts with `title` (or, with `other`,
// does not), looked for among the root's children and, under a window manager's frames,
// their children.
inline Window FindShownWindow(Display* display, Window parent, pid_t pid, const std::string& title, bool other = false,
                       int depth = 0)
{
    Window root = 0, up = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (WindowPid(display, children[i]) == pid &&
            (WindowName(display, children[i]).rfind(title, 0) == 0) != other &&
            XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            found = children[i];
        else if (depth < 2)
            found = FindShownWindow(display, children[i], pid, title, other, depth + 1);
    }
    if (children)
        XFree(children);
    return found;
}

inline QImage Screenshot(Display* display, Window window, int width, int height)
{
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage shot(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            shot.setPixel(x, y, qRgb((p & image->red_mask) >> 16, (p & image->green_mask) >> 8, p & image->blue_mask));
        }
    XDestroyImage(image);
    return shot;
}

// Asks the window to close as a window manager's close button does.
inline void RequestClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// The program's window, once shown, and how many messages came before it.
struct StartedWindow {
    Window window = 0;
    int messages = 0;
};

// Waits up to 30 s for the program's window named by the title. A message that shows
// before it is photographed as "<name>-message.png", closed as a user closes it, and
// counted (three at the most).
inline StartedWindow WaitForWindow(Display* display, ProgramProcess& program, const std::string& title,
                                   const std::string& name)
{
    StartedWindow started;
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!started.window && !program.Exited() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(100ms);
        started.window = FindShownWindow(display, DefaultRootWindow(display), program.Pid(), title);
        if (started.window || started.messages >= 3)
            continue;
        if (Window message = FindShownWindow(display, DefaultRootWindow(display), program.Pid(), title, true)) {
            XWindowAttributes box;
            if (XGetWindowAttributes(display, message, &box))
                SaveScreenshot(Screenshot(display, message, box.width, box.height), QString::fromStdString(name + "-message.png"));
            RequestClose(display, message);
            ++started.messages;
            std::this_thread::sleep_for(300ms);
        }
    }
    return started;
}

// The program started on `document` shows its window titled `title` with no message
// before it, and ends with 0 when the window is closed; started on `missing`, a name of
// no file, it ends with 2 and shows nothing.
inline void ExpectOpensDocumentNamedOnItsCommandLine(const char* path, const std::string& document,
                                                     const std::string& title, const std::string& name,
                                                     const std::string& missing)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    ProgramProcess program(path, {document});
    const auto [window, messages] = WaitForWindow(display, program, title, name);
    ASSERT_NE(window, 0u) << "no window named by the document";
    EXPECT_EQ(messages, 0);
    RequestClose(display, window);
    EXPECT_EQ(program.WaitExit(20s), std::optional<int>(0));
    XCloseDisplay(display);

    ProgramProcess absent(path, {missing});
    EXPECT_EQ(absent.WaitExit(20s), std::optional<int>(2));
}

} // namespace x11program
