#pragma once
// The video recorder of camera flights: each Snap grabs the view's panel and appends
// it to an AVI file of our own writing. The file is created on the first frame, when
// the user also picks the compression (uncompressed or Motion JPEG); cancelling that
// choice fails the recording, and so does a frame that would take the file past the
// AVI size limit. After a failure every Snap fails until the recorder is freed.

#include "scene/aviwriter.h"
#include "scene/scenetools.h"

#include <QImage>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kastro {

class TDotVideoRecorder : public IVideoRecorder {
public:
    using TChooseCompression = std::function<std::optional<TAviCompression>(QWidget* parent)>;

    TDotVideoRecorder();
    ~TDotVideoRecorder() override;

    // window is the QWidget to capture (a GL panel's back buffer, else what the widget
    // shows on the screen).
    void StartCapture(const std::string& fileName, void* window, int width, int height, int fps) override;
    bool Snap() override;
    void EndCapture() override;

    bool OK() const { return FOK; }
    int NumFrames() const { return FNumFrames; }
    TAviWriter& Writer() { return fWriter; }

    // Asks for the compression on the first frame; none means cancelled. The default
    // shows the compression window.
    TChooseCompression ChooseCompression;
    // The dialog the default choice shows, modal; none when cancelled.
    static std::optional<TAviCompression> AskCompression(QWidget* parent);

private:
    QImage Capture() const;
    bool Fail();

    std::string FName;
    int FWidth = -1, FHeight = -1;
    int FNumFrames = 0;
    bool FOK = true;
    QWidget* FParentWin = nullptr;
    int FFrameRate = 0;
    TAviWriter fWriter;
};

// The recorder maker the flights use; registered at start-up.
void RegisterVideoRecorder();

} // namespace kastro
