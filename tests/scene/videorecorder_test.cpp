// Recorded flights as AVI files, read back by an outside reader (ffprobe, ffmpeg):
// frame size, rate and count, both compressions, a cancelled compression choice, the
// file size limit and what a frame of a 3D view holds, also where other widgets cover it.
#include "scene/animatedpath.h"
#include "scene/camera.h"
#include "scene/pathflight.h"
#include "scene/ui/dotvideorecorder.h"

#include "render/contextbuffer.h"
#include "render/glcontext.h"
#include "render/ui/glnativewindow.h"

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace kastro {
namespace {

// ffprobe's width, height, rate and frame count of the first video stream, as
// "640,480,30/1,12"; empty when it cannot read the file.
std::string ProbeVideo(const std::string& file)
{
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                            "stream=width,height,r_frame_rate,nb_read_frames", "-of", "csv=p=0",
                            QString::fromStdString(file)});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return {};
    return probe.readAllStandardOutput().trimmed().toStdString();
}

// The first frame of the file as packed RGB rows, top first; empty when unreadable.
QByteArray FirstFrameRgb(const std::string& file)
{
    QProcess decode;
    decode.start("ffmpeg", {"-v", "error", "-i", QString::fromStdString(file), "-frames:v", "1", "-f", "rawvideo",
                            "-pix_fmt", "rgb24", "-"});
    if (!decode.waitForFinished(30000))
        return {};
    return decode.readAllStandardOutput();
}

// Waits until the window system shows the widget's window.
void WaitExposed(QWidget& widget)
{
    QElapsedTimer waited;
    waited.start();
    while (!(widget.windowHandle() && widget.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}

std::string TempVideo(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string("kastro_") + name + ".avi")).string();
}

class RecordedFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QProcess::execute("ffprobe", {"-version"}) != 0)
            GTEST_FAIL() << "ffprobe (Debian ffmpeg) is missing: scripts/setup-deps.sh installs it";
        view.resize(700, 500);
        view.setStyleSheet("background: #3070c0");
        for (int i = 0; i < 40; ++i)
            path.OutList.push_back({float(i) * 0.1f, 1, 0});
        path.FOnCaptureFrame = [this](int frame) { reported.push_back(frame); };
    }

    // Flies the whole path with a recorder that answers the compression choice.
    void Fly(const std::string& file, std::optional<TAviCompression> choice)
    {
        path.AviName = file;
        auto recorder = std::make_unique<TDotVideoRecorder>();
        recorder->ChooseCompression = [choice](QWidget*) { return choice; };
        flight.Start(path, camera, [this] { view.update(); }, std::move(recorder), &view);
        for (int i = 0; i < 100 && flight.Flying(); ++i)
            flight.Tick();
    }

    QWidget view;
    TAnimatedPath path;
    TPathFlight flight;
    CameraUnit::Tcamera camera;
    std::vector<int> reported;
};

TEST_F(RecordedFlight, OutsideReaderSeesTheFramesInBothCompressions)
{
    for (auto compression : {TAviCompression::None, TAviCompression::MotionJpeg}) {
        reported.clear();
        const std::string file = TempVideo(compression == TAviCompression::None ? "raw" : "mjpg");
        Fly(file, compression);
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.front(), 1) << "the first frame reports 1";
        const int frames = reported.back();
        EXPECT_GT(frames, 3);
        EXPECT_EQ(ProbeVideo(file), "640,480,30/1," + std::to_string(frames));
        std::filesystem::remove(file);
    }
}

// The project window's 3D view draws into a native GL window inside a panel that
// paints nothing itself: a frame holds what the panel shows.
TEST_F(RecordedFlight, AFrameHoldsWhatTheGlViewInsideThePanelShows)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "a GL view needs a window system";
    QWidget panel;
    panel.setAttribute(Qt::WA_OpaquePaintEvent);
    panel.setAttribute(Qt::WA_NoSystemBackground);
    panel.resize(64, 48);
    // Other tests' windows share the screen from its top-left corner: the frame is
    // read from the screen, so the panel keeps out of their way.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        panel.move(screen->geometry().bottomRight() - QPoint(120, 100));
    TContextBuffer buffer(&panel);
    TGLNativeWindow native(panel, buffer, {});
    panel.show();
    native.Create();
    QElapsedTimer waited;
    waited.start();
    while (!native.Window()->isExposed() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(buffer.Context() && buffer.Context()->IsValid());
    buffer.Context()->Activate();
    glClearColor(0.1f, 0.6f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    buffer.Context()->SwapBuffers();
    glFinish();
    buffer.Context()->Deactivate();
    panel.raise();

    const std::string file = TempVideo("glview");
    TDotVideoRecorder recorder;
    recorder.ChooseCompression = [](QWidget*) { return TAviCompression::None; };
    recorder.StartCapture(file, &panel, 64, 48, 25);
    ASSERT_TRUE(recorder.Snap());
    recorder.EndCapture();
    const QByteArray rgb = FirstFrameRgb(file);
    ASSERT_EQ(rgb.size(), 64 * 48 * 3);
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{32, 24}, std::pair{61, 45}}) {
        const auto* pixel = reinterpret_cast<const unsigned char*>(rgb.constData()) + (y * 64 + x) * 3;
        EXPECT_NEAR(pixel[0], 26, 2) << x << ", " << y;
        EXPECT_NEAR(pixel[1], 153, 2) << x << ", " << y;
        EXPECT_NEAR(pixel[2], 77, 2) << x << ", " << y;
    }
    native.Destroy();
    std::filesystem::remove(file);
}

// A view grown past its place in the window lies partly under other widgets: the
// frame holds the view where it shows and black where they cover it, never their pixels.
TEST_F(RecordedFlight, WhereOtherWidgetsCoverTheViewTheFrameIsBlack)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "the frame is read from a window system's screen";
    QWidget window;
    window.resize(120, 40);
    const auto filled = [](QWidget* parent, const char* colour, QRect place) {
        auto* widget = new QWidget(parent);
        widget->setStyleSheet(QString("background: %1").arg(colour));
        widget->setAttribute(Qt::WA_StyledBackground);
        widget->setGeometry(place);
        return widget;
    };
    // The view's place ends at x 70, the view itself at 100; the side panel lies from
    // 70 on and a small widget over the view's middle.
    auto* place = new QWidget(&window);
    place->setGeometry(0, 0, 70, 40);
    QWidget* view = filled(place, "#00ff00", {0, 0, 100, 40});
    filled(place, "#0000ff", {30, 0, 10, 40})->raise();
    filled(&window, "#ff0000", {70, 0, 50, 40});
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->geometry().bottomRight() - QPoint(180, 240));
    window.show();
    WaitExposed(window);

    const std::string file = TempVideo("covered");
    TDotVideoRecorder recorder;
    recorder.ChooseCompression = [](QWidget*) { return TAviCompression::None; };
    recorder.StartCapture(file, view, 100, 40, 25);
    ASSERT_TRUE(recorder.Snap());
    recorder.EndCapture();
    const QByteArray rgb = FirstFrameRgb(file);
    ASSERT_EQ(rgb.size(), 100 * 40 * 3);
    const struct {
        int x;
        QRgb colour;
    } cases[] = {{10, qRgb(0, 255, 0)}, {35, qRgb(0, 0, 0)}, {60, qRgb(0, 255, 0)}, {75, qRgb(0, 0, 0)},
                 {95, qRgb(0, 0, 0)}};
    for (const auto& c : cases) {
        const auto* pixel = reinterpret_cast<const unsigned char*>(rgb.constData()) + (20 * 100 + c.x) * 3;
        EXPECT_EQ(qRgb(pixel[0], pixel[1], pixel[2]), c.colour) << "x " << c.x;
    }
    std::filesystem::remove(file);
}

TEST_F(RecordedFlight, CancellingTheCompressionChoiceStopsTheFlightAndLeavesAnEmptyFile)
{
    const std::string file = TempVideo("cancelled");
    Fly(file, std::nullopt);
    EXPECT_FALSE(flight.Flying());
    EXPECT_EQ(reported, std::vector<int>{-1});
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);
}

TEST_F(RecordedFlight, FramesThatWouldPassTheSizeLimitAreRefusedAndTheFileStaysReadable)
{
    const std::string file = TempVideo("limited");
    TDotVideoRecorder recorder;
    recorder.ChooseCompression = [](QWidget*) { return TAviCompression::None; };
    // Room for two uncompressed 64 x 48 frames and the index, not for three.
    recorder.Writer().SizeLimit = 260 + 2 * (8 + 64 * 48 * 4) + 8 + 3 * 16;
    recorder.StartCapture(file, &view, 64, 48, 25);
    EXPECT_TRUE(recorder.Snap());
    EXPECT_TRUE(recorder.Snap());
    EXPECT_FALSE(recorder.Snap());
    EXPECT_FALSE(recorder.Snap()) << "a failed recorder stays failed";
    EXPECT_FALSE(recorder.OK());
    recorder.EndCapture();
    EXPECT_LE(std::filesystem::file_size(file), 260 + 2 * (8 + 64 * 48 * 4) + 8 + 3 * 16u);
    EXPECT_EQ(ProbeVideo(file), "64,48,25/1,2");
    std::filesystem::remove(file);
}

} // namespace
} // namespace kastro
