#include "scene/ui/dotvideorecorder.h"

#include "render/ui/glpanel12.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace kastro {

namespace {

// The part of the widget that its window shows, in its own coordinates: within each of
// its parents and not under a widget stacked above it or above one of its parents.
QRegion UncoveredRegion(const QWidget& widget)
{
    QRegion region(widget.rect());
    for (const QWidget* w = &widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        const QPoint origin = widget.mapTo(parent, QPoint(0, 0));
        region &= parent->rect().translated(-origin);
        // Children are listed bottom first: those after w lie over it.
        const QObjectList& children = parent->children();
        for (auto it = std::find(children.begin(), children.end(), w); it != children.end(); ++it) {
            const auto* sibling = qobject_cast<const QWidget*>(*it);
            if (sibling && sibling != w && !sibling->isWindow() && sibling->isVisible())
                region -= sibling->geometry().translated(-origin);
        }
    }
    return region;
}

// What the widget shows on the screen, from its top-left corner, at most width x
// height. The widget's own picture leaves out the native window a 3D view draws into
// (and of a panel that paints nothing itself holds no picture at all), so a shown
// widget is read from the screen. Where other widgets cover it (a view grown past its
// place), the screen holds their pixels, not the widget's: those stay black.
QImage ShownPicture(QWidget& widget, int width, int height)
{
    QScreen* screen = widget.isVisible() ? widget.screen() : nullptr;
    if (screen) {
        QWidget* top = widget.window();
        const QPoint at = widget.mapTo(top, QPoint(0, 0));
        const QPixmap shot = screen->grabWindow(top->winId(), at.x(), at.y(), std::min(width, widget.width()),
                                                std::min(height, widget.height()));
        if (!shot.isNull()) {
            QImage shown(shot.size(), QImage::Format_RGB32);
            shown.fill(Qt::black);
            QPainter painter(&shown);
            painter.setClipRegion(UncoveredRegion(widget));
            painter.drawPixmap(0, 0, shot);
            painter.end();
            return shown;
        }
    }
    return widget.grab().toImage();
}

} // namespace

TDotVideoRecorder::TDotVideoRecorder() : ChooseCompression(&TDotVideoRecorder::AskCompression) {}

TDotVideoRecorder::~TDotVideoRecorder() { fWriter.Close(); }

void TDotVideoRecorder::StartCapture(const std::string& fileName, void* window, int width, int height, int fps)
{
    FName = fileName;
    FParentWin = static_cast<QWidget*>(window);
    FWidth = width;
    FHeight = height;
    FFrameRate = fps;
}

QImage TDotVideoRecorder::Capture() const
{
    QImage shot;
    if (auto* panel = dynamic_cast<TGLPanel12*>(FParentWin))
        shot = panel->GetBufferBitmap();
    else if (FParentWin)
        shot = ShownPicture(*FParentWin, FWidth, FHeight);
    // The frame is the window's top-left width x height; what lies outside is black.
    QImage frame(FWidth, FHeight, QImage::Format_RGB32);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    painter.drawImage(0, 0, shot);
    return frame;
}

bool TDotVideoRecorder::Fail()
{
    FOK = false;
    return false;
}

bool TDotVideoRecorder::Snap()
{
    if (!FOK)
        return false;
    if (FWidth <= 0 || FHeight <= 0 || FFrameRate <= 0)
        return Fail();
    const QImage frame = Capture().mirrored(false, true); // rows bottom-up
    if (FNumFrames == 0 && !fWriter.IsOpen()) {
        if (!fWriter.Open(FName))
            return Fail();
        const std::optional<TAviCompression> choice = ChooseCompression ? ChooseCompression(FParentWin)
                                                                        : std::optional(TAviCompression::None);
        if (!choice) {
            fWriter.Close();
            return Fail();
        }
        if (!fWriter.Begin(FWidth, FHeight, FFrameRate, *choice))
            return Fail();
    }
    if (!fWriter.WriteFrame(frame.constBits()))
        return Fail();
    ++FNumFrames;
    return true;
}

void TDotVideoRecorder::EndCapture()
{
    fWriter.Close();
    FName.clear();
    FWidth = FHeight = -1;
    FOK = true;
    FNumFrames = 0;
    FParentWin = nullptr;
    FFrameRate = 0;
}

std::optional<TAviCompression> TDotVideoRecorder::AskCompression(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName("VideoCompression");
    dialog.setWindowTitle("Video Compression");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("Compressor:", &dialog));
    auto* choice = new QComboBox(&dialog);
    choice->setObjectName("Compressor");
    choice->addItem("Full Frames (Uncompressed)");
    choice->addItem("Motion JPEG");
    layout->addWidget(choice);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return choice->currentIndex() == 1 ? TAviCompression::MotionJpeg : TAviCompression::None;
}

void RegisterVideoRecorder()
{
    SceneToolWindows().NewVideoRecorder = [] { return std::make_unique<TDotVideoRecorder>(); };
}

} // namespace kastro
