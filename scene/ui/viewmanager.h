#pragma once
// The view manager: a toolbar that turns, moves and resets the current view's camera
// in fixed steps, chooses between steering the room and steering the camera, and
// saves numbered pictures of the project view. Each command goes to the current
// project window's camera and, independently, to the view command interface the
// active view registered.

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>

class QFileDialog;
class QFrame;
class QSpinBox;
class QToolButton;

namespace kastro {

namespace CameraUnit {
class Tcamera;
}

class TViewManager : public QWidget {
public:
    explicit TViewManager(QWidget* parent = nullptr);
    ~TViewManager() override;

    // Codes 0 to 6 and 9 to 14 of the buttons.
    void Execute(int code);
    // "prostor" (1, room steering) or "kamera" (0, camera steering).
    void SetCameraType(int type);
    // "više mogućnosti..." and "zatvori".
    void SetExpanded(bool on);
    bool Expanded() const { return expanded_; }
    // "ime...": the save-picture dialog; on OK the chosen file as SetPictureFile.
    void ChoosePictureFile();
    // Folder, stem and extension of the pictures; numbering starts again at 1000.
    void SetPictureFile(const std::string& fileName);
    // "sada!": a picture of the project view under the next number (asks for a file
    // first when none was chosen).
    void SavePicture();

    int RotationStep() const;
    int MoveStep() const;
    int dotag = 0;
    int piccount = 1000;
    std::string folder, stem, ext;

    // The current project window's camera, none without one; its view's picture.
    std::function<CameraUnit::Tcamera*()> ProjectCamera;
    std::function<QImage()> ProjectSnapshot;

private:
    QToolButton* AddButton(QWidget* parent, const char* name, const char* caption, const char* hint, int code);
    void BuildDropDown();

    bool expanded_ = false;
    QFrame* DropDown = nullptr;
    QToolButton* Expand = nullptr;
    QToolButton* Prostor = nullptr;
    QToolButton* Kamera = nullptr;
    QToolButton* Stalno = nullptr;
    QSpinBox* RotStep = nullptr;
    QSpinBox* PomakStep = nullptr;
};

} // namespace kastro
