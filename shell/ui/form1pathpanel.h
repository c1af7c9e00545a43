#pragma once
// The side panel's camera-path panel "Putanja kamere": editing the path's points, its
// camera flags and speeds, the video settings of a recorded flight, starting and
// stopping the flight and showing single frames. Every control acts on the open
// project's camera path and scene camera.

#include <QWidget>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace kastro {

class TAnimatedPath;
class TForm1;
class TIntegerEdit;
class TPathFlight;

class TCameraPathPanel : public QWidget {
    Q_OBJECT
public:
    explicit TCameraPathPanel(TForm1& form);
    ~TCameraPathPanel() override;

    // On: the edits and the frame count from the project's path, whose events the panel
    // follows. Off: the flight stops and the panel lets go of the path.
    void SetProjectOpen(bool open);
    // The video edits and the frame count from the project's path (after a load).
    void UpdateFromPath();
    // The frame bar's maximum and the frame-count label.
    void SetFrameCount(int count);
    // The last captured frame, -1 when recording failed.
    void ShowCurFrame(int frame);
    // The flight of the project's path (an idle one without a project).
    TPathFlight& Flight();

    QToolButton* PathEditButton;
    QToolButton* PointAddButton;
    QToolButton* PointDeleteButton;
    TIntegerEdit* IntervalEdit;
    QCheckBox* ZadrziSmjer;
    QCheckBox* ZadrziVisinu;
    QCheckBox* NormalBox;
    QCheckBox* NegNormalBox;
    QCheckBox* PonavljajBox;
    TIntegerEdit* MaxBrzinaEdit;
    TIntegerEdit* UbrzanjeEdit;
    QCheckBox* Snimanje;
    QGroupBox* VideoGroup;
    TIntegerEdit* VideoWidth;
    TIntegerEdit* VideoHeight;
    TIntegerEdit* VideoFps;
    QPushButton* VideoSizeButton;
    QPushButton* StartButton;
    QPushButton* StopButton;
    QSlider* FrameBar;
    QToolButton* FrameMinus;
    QToolButton* FramePlus;
    QLabel* FrameCountLabel;
    QLabel* ShownFrameLabel;
    QLabel* CapturedFrameLabel;

private:
    QWidget* BuildPointRow();
    QWidget* BuildFlightEdits();
    QWidget* BuildVideoGroup();
    QWidget* BuildPlayRow();
    // The open project's path; none without a project.
    TAnimatedPath* Path() const;
    void PathEditToggled(bool on);
    void DeletePoint();
    void FlagTicked(QCheckBox* box, int flag, bool on);
    void StartClick();
    void StopClick();
    void FrameChanged(int frame);

    TForm1& form_;
    std::unique_ptr<TPathFlight> idle_;
};

} // namespace kastro
