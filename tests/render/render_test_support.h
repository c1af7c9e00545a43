#pragma once
// Shared fixtures of the rendering tests: a log file to read back and a context
// on a small window of the test display.

#include "foundation/log.h"
#include "render/contextbuffer.h"

#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace kastro::test {

// Sends the program log to a fresh file for the life of the object.
class LogCapture {
public:
    LogCapture()
    {
        path_ = (std::filesystem::temp_directory_path()
                 / ("kastro_render_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++) + ".log"))
                    .string();
        LogSession::Instance().Open(path_);
    }
    ~LogCapture()
    {
        LogSession::Instance().Close();
        std::filesystem::remove(path_);
    }
    std::string Text() const
    {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Contains(const std::string& text) const { return Text().find(text) != std::string::npos; }

private:
    static inline int counter_ = 0;
    std::string path_;
};

// A context on a hidden window of the given size, with no antialiasing (exact pixels).
class WindowContext {
public:
    explicit WindowContext(int width = 64, int height = 64, TGLAntiAliasing aa = aaNone)
    {
        window.resize(width, height);
        buffer.SetAntiAliasing(aa);
        buffer.CreateContext(&window);
    }
    TGLMyQtContext& Context() { return *buffer.Context(); }

    QObject viewer;
    QWindow window;
    TContextBuffer buffer{&viewer};
};

} // namespace kastro::test
