/*
 * Holds the settings that an alert reads when it is placed and painted. Both classes are plain
 * value holders on QObject, which lets owners listen for changes; the position enum is shared with
 * the stack and is used in arithmetic, so its numbering matters.
 */
#pragma once
// The colours and the place of a desktop alert; each raises `changed` when set.

#include <QColor>
#include <QObject>

namespace kastro {

// Keep the order: values up to dapBottomRight (3) are the stacked screen corners, and from
// dapMainFormTopLeft (9) each form has a block of four in the same corner order, which the alert
// resolves with a remainder by 4.
enum TDesktopAlertPosition {
    dapTopLeft, dapTopRight, dapBottomLeft, dapBottomRight, dapCustom, dapDesktopCenter,
    dapMainFormCenter, dapOwnerFormCenter, dapActiveFormCenter,
    dapMainFormTopLeft, dapMainFormTopRight, dapMainFormBottomLeft, dapMainFormBottomRight,
    dapOwnerFormTopLeft, dapOwnerFormTopRight, dapOwnerFormBottomLeft, dapOwnerFormBottomRight,
    dapActiveFormTopLeft, dapActiveFormTopRight, dapActiveFormBottomLeft, dapActiveFormBottomRight,
};

class TDesktopAlertColors : public QObject {
    Q_OBJECT
public:
    explicit TDesktopAlertColors(QObject* parent = nullptr);

    QColor FrameColor() const { return frame_; }
    QColor WindowColorFrom() const { return windowFrom_; }
    QColor WindowColorTo() const { return windowTo_; }
    QColor CaptionColorFrom() const { return captionFrom_; }
    QColor CaptionColorTo() const { return captionTo_; }
    void SetFrameColor(const QColor& c) { Set(frame_, c); }
    void SetWindowColorFrom(const QColor& c) { Set(windowFrom_, c); }
    void SetWindowColorTo(const QColor& c) { Set(windowTo_, c); }
    void SetCaptionColorFrom(const QColor& c) { Set(captionFrom_, c); }
    void SetCaptionColorTo(const QColor& c) { Set(captionTo_, c); }

    // 0 blue, 1 grey; other values change nothing.
    void Preset(int Value);
    // Takes over the values only; the source's parent and connections stay its own.
    void Assign(const TDesktopAlertColors& source);

signals:
    void changed();

private:
    void Set(QColor& field, const QColor& value);

    QColor frame_{0x003094};
    QColor windowFrom_{0xF8F8F8};
    QColor windowTo_{0xC7C7C7};
    QColor captionFrom_{0x5286D6};
    QColor captionTo_{0x104194};
};

class TDesktopAlertLocation : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    TDesktopAlertPosition Position() const { return position_; }
    // Always raises `changed`, even when the position stays.
    void SetPosition(TDesktopAlertPosition position);
    // Top and Left count only for dapCustom. These are plain fields, so writing them raises no
    // signal and takes effect at the next placing.
    int Top = 0;
    int Left = 0;
    int Width = 0;  // 0: the alert's default size
    int Height = 0;
    bool AlwaysResetPosition = true;

signals:
    void changed();

private:
    // The same start value as the stack's, so a new alert and a new stack agree.
    TDesktopAlertPosition position_ = dapBottomRight;
};

} // namespace kastro
