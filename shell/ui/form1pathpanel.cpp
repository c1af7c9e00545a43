/*
 * Builds the camera path panel and ties its widgets to the project's TAnimatedPath. Data runs both
 * ways: edits and tick boxes write into the path from their signal handlers, while the path
 * reports back through two callbacks that fill the frame slider's range and the labels. Handlers
 * look the path up afresh through Path() and leave it alone when there is none, so the panel keeps
 * no path pointer. SetProjectOpen connects and disconnects the callbacks and has to run on both
 * opening and closing a project.
 */
#include "shell/ui/form1pathpanel.h"

#include "foundation/ui/integeredit.h"
#include "projectfiles/xmlprojectdocument.h"
#include "scene/animatedpath.h"
#include "scene/pathflight.h"
#include "scene/scenetools.h"
#include "shell/ui/form1.h"
#include "shell/ui/form1sidepanel.h"
#include "shell/ui/form2.h"
#include "shell/ui/opanel.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace kastro {

namespace {

QToolButton* ToolButton(const char* name, const char* text, const char* hint)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

QLabel* NumberLabel(const char* name, const char* hint)
{
    auto* label = new QLabel("0");
    label->setObjectName(name);
    label->setToolTip(hint);
    label->setMinimumWidth(40);
    return label;
}

// A part of the panel laid out by the layout, without margins.
template <class Layout>
Layout* Section(QWidget*& box)
{
    // The reference parameter hands the new widget back to the caller. It has no parent yet; the
    // constructor's column layout adopts it when the finished row is added.
    box = new QWidget;
    auto* layout = new Layout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// The video file, or nothing when the dialog was cancelled.
QString AskVideoFile(QWidget* parent)
{
    QFileDialog dialog(parent, "", "", "Film (*.avi)");
    dialog.setObjectName("SaveDialogAvi");
    // Qt's own dialog is used on every platform, so the object name set above belongs to the
    // dialog actually shown.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets one: "let" comes back as "let.avi".
    dialog.setDefaultSuffix("avi");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace

TCameraPathPanel::TCameraPathPanel(TForm1& form) : form_(form), idle_(std::make_unique<TPathFlight>())
{
    setObjectName("PutanjaKamereBody");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(BuildPointRow());
    column->addWidget(BuildFlightEdits());
    column->addWidget(BuildVideoGroup());
    column->addWidget(BuildPlayRow());
    // Must follow the build calls, because it unchecks PathEditButton, which BuildPointRow
    // creates.
    SetProjectOpen(false);
}

// Defined here, where TPathFlight is a complete type, as the unique_ptr needs that to delete
// idle_.
TCameraPathPanel::~TCameraPathPanel() = default;

QWidget* TCameraPathPanel::BuildPointRow()
{
    QWidget* row;
    auto* layout = Section<QHBoxLayout>(row);
    PathEditButton = ToolButton("PathEditButton", "Uredi", "Uređivanje putanje");
    PathEditButton->setCheckable(true);
    PointAddButton = ToolButton("PointAddButton", "+", "Dodaj točku");
    PointDeleteButton = ToolButton("PointDeleteButton", "-", "Obriši točku");
    for (QToolButton* button : {PathEditButton, PointAddButton, PointDeleteButton})
        layout->addWidget(button);
    layout->addStretch();
    // The toggled signal also fires for setChecked, so SetProjectOpen can end path editing through
    // the same handler as a click.
    connect(PathEditButton, &QToolButton::toggled, this, [this](bool on) { PathEditToggled(on); });
    // Only sets the shared command state; no point is added to the path by this click itself.
    connect(PointAddButton, &QToolButton::clicked, this, [] { EditCommandState = kAddPathPointCommand; });
    connect(PointDeleteButton, &QToolButton::clicked, this, [this] { DeletePoint(); });
    PointAddButton->setEnabled(false);
    PointDeleteButton->setEnabled(false);
    return row;
}

QWidget* TCameraPathPanel::BuildFlightEdits()
{
    QWidget* box;
    auto* form = Section<QFormLayout>(box);
    IntervalEdit = RangeEdit(form, "IntervalEdit", "Interval", 1, 1000, 1, 10);
    // Interval is applied on Enter only, whereas the speed edits below use editingFinished, which
    // also fires when the focus leaves them.
    connect(IntervalEdit, &QLineEdit::returnPressed, this, [this] {
        IntervalEdit->Validate();
        if (TAnimatedPath* path = Path())
            path->SetInterval(IntervalEdit->Value());
    });
    // The box member is a reference to the panel's own pointer, so the loop below both creates
    // each check box and stores it in the right field.
    const struct {
        QCheckBox*& box;
        const char *name, *caption;
        TcameraFlag flag;
    } flags[] = {{ZadrziSmjer, "ZadrziSmjer", "Zadrži smjer", CFKeepSmjer},
                 {ZadrziVisinu, "ZadrziVisinu", "zadrži visinu", CFKeepHeight},
                 {NormalBox, "NormalBox", "Normal", CFNormal},
                 {NegNormalBox, "NegNormalBox", "Neg. Normal", CFMinusNormal},
                 {PonavljajBox, "PonavljajBox", "Ponavljaj", CFCicle}};
    for (const auto& f : flags) {
        f.box = new QCheckBox(f.caption);
        f.box->setObjectName(f.name);
        form->addRow(f.box);
        // Box and flag are captured by value because the table is local and gone by the time a box
        // is ticked.
        connect(f.box, &QCheckBox::toggled, this, [this, box = f.box, flag = f.flag](bool on) { FlagTicked(box, flag, on); });
    }
    MaxBrzinaEdit = RangeEdit(form, "MaxBrzinaEdit", "Max.Brzina", 1, 1000, 1, 10);
    UbrzanjeEdit = RangeEdit(form, "UbrzanjeEdit", "Ubrzanje", 1, 1000, 1, 50);
    connect(MaxBrzinaEdit, &QLineEdit::editingFinished, this, [this] {
        MaxBrzinaEdit->Validate();
        if (TAnimatedPath* path = Path())
            path->SetMaxSpeed(MaxBrzinaEdit->Value());
    });
    connect(UbrzanjeEdit, &QLineEdit::editingFinished, this, [this] {
        UbrzanjeEdit->Validate();
        if (TAnimatedPath* path = Path())
            path->Fspeedup = UbrzanjeEdit->Value();
    });
    return box;
}

QWidget* TCameraPathPanel::BuildVideoGroup()
{
    QWidget* box;
    auto* column = Section<QVBoxLayout>(box);
    Snimanje = new QCheckBox("Snimanje");
    Snimanje->setObjectName("Snimanje");
    column->addWidget(Snimanje);
    VideoGroup = new QGroupBox("Video");
    VideoGroup->setObjectName("VideoGroup");
    VideoGroup->setEnabled(false);
    auto* form = new QFormLayout(VideoGroup);
    VideoWidth = RangeEdit(form, "VideoWidth", "Width", 100, 2048, 10, 640);
    VideoHeight = RangeEdit(form, "VideoHeight", "Height", 100, 2048, 10, 480);
    VideoFps = RangeEdit(form, "VideoFps", "FPS", 1, 120, 1, 30);
    // Pairs each edit with the path field it writes, so one handler serves all three. The edits
    // must already exist, since the table copies their pointers.
    const std::pair<TIntegerEdit*, int TAnimatedPath::*> edits[] = {
        {VideoWidth, &TAnimatedPath::Aviwidth}, {VideoHeight, &TAnimatedPath::Aviheight}, {VideoFps, &TAnimatedPath::AviFps}};
    for (const auto& [edit, field] : edits)
        connect(edit, &QLineEdit::editingFinished, this, [this, edit = edit, field = field] {
            edit->Validate();
            if (TAnimatedPath* path = Path())
                path->*field = edit->Value();
        });
    VideoSizeButton = new QPushButton("Veličina prozora");
    VideoSizeButton->setObjectName("VideoSizeButton");
    form->addRow(VideoSizeButton);
    // Resizes the whole form to the numbers in the edits, unlike StartClick, which resizes the
    // project window so that its Panel1 gets the video size.
    connect(VideoSizeButton, &QPushButton::clicked, this,
            [this] { form_.resize(VideoWidth->Value(), VideoHeight->Value()); });
    // VideoGroup follows the tick box, including when SetProjectOpen unticks it.
    connect(Snimanje, &QCheckBox::toggled, VideoGroup, &QWidget::setEnabled);
    column->addWidget(VideoGroup);
    return box;
}

QWidget* TCameraPathPanel::BuildPlayRow()
{
    QWidget* box;
    auto* column = Section<QVBoxLayout>(box);
    auto* buttons = new QHBoxLayout;
    StartButton = new QPushButton("start");
    StartButton->setObjectName("StartButton");
    StopButton = new QPushButton("stop");
    StopButton->setObjectName("StopButton");
    buttons->addWidget(StartButton);
    buttons->addWidget(StopButton);
    column->addLayout(buttons);
    connect(StartButton, &QPushButton::clicked, this, [this] { StartClick(); });
    connect(StopButton, &QPushButton::clicked, this, [this] { StopClick(); });

    auto* bar = new QHBoxLayout;
    FrameMinus = ToolButton("FrameMinus", "-", "");
    FrameBar = new QSlider(Qt::Horizontal);
    FrameBar->setObjectName("FrameBar");
    // A starting range only; SetFrameCount replaces the maximum.
    FrameBar->setRange(0, 360);
    FrameBar->setTickInterval(18);
    FrameBar->setTickPosition(QSlider::TicksBelow);
    FramePlus = ToolButton("FramePlus", "+", "");
    bar->addWidget(FrameMinus);
    bar->addWidget(FrameBar, 1);
    bar->addWidget(FramePlus);
    column->addLayout(bar);
    connect(FrameBar, &QSlider::valueChanged, this, [this](int frame) { FrameChanged(frame); });
    // The slider clamps to its range, so stepping below 0 changes nothing and FrameChanged isn't
    // called. The plus button relies on the same at the maximum.
    connect(FrameMinus, &QToolButton::clicked, this, [this] { FrameBar->setValue(FrameBar->value() - 1); });
    connect(FramePlus, &QToolButton::clicked, this, [this] { FrameBar->setValue(FrameBar->value() + 1); });

    auto* labels = new QHBoxLayout;
    FrameCountLabel = NumberLabel("FrameCountLabel", "Broj slika");
    ShownFrameLabel = NumberLabel("ShownFrameLabel", "Prikazana slika");
    CapturedFrameLabel = NumberLabel("CapturedFrameLabel", "Snimljena slika");
    for (QLabel* label : {FrameCountLabel, ShownFrameLabel, CapturedFrameLabel})
        labels->addWidget(label);
    column->addLayout(labels);
    return box;
}

// Gives null without a project window, even if a camera path exists. Callers must check the
// result.
TAnimatedPath* TCameraPathPanel::Path() const
{
    return form_.ProjectWindow() ? ProjectCameraPath() : nullptr;
}

// Falls back to the panel's own idle flight, so callers always get a valid reference. Opening or
// closing a project can change which object that is, so ask again rather than keep it.
TPathFlight& TCameraPathPanel::Flight()
{
    TAnimatedPath* path = Path();
    return path ? path->Flight() : *idle_;
}

void TCameraPathPanel::SetProjectOpen(bool open)
{
    // When closing, the path is fetched directly, since Path() would give null if the window were
    // already gone and the callbacks would then stay set.
    TAnimatedPath* path = open ? Path() : ProjectCameraPath();
    if (path)
        path->Stop();
    if (!open) {
        // The callbacks capture this panel, so they are dropped along with the project.
        if (path)
            path->FRmCntChange = path->FOnCaptureFrame = nullptr;
        // If editing was on, this runs PathEditToggled(false), which also disables the add and
        // delete buttons.
        PathEditButton->setChecked(false);
        setEnabled(false);
        return;
    }
    setEnabled(true);
    // Recording is offered only when a recorder factory is set; otherwise the tick is removed too,
    // so StartClick just plays.
    Snimanje->setEnabled(bool(SceneToolWindows().NewVideoRecorder));
    if (!Snimanje->isEnabled())
        Snimanje->setChecked(false);
    if (!path)
        return;
    // Set before UpdateFromPath, so that a count reported during its FramesChanged call reaches
    // the slider.
    path->FRmCntChange = [this](int count) { SetFrameCount(count); };
    path->FOnCaptureFrame = [this](int frame) { ShowCurFrame(frame); };
    UpdateFromPath();
}

void TCameraPathPanel::UpdateFromPath()
{
    TAnimatedPath* path = Path();
    if (!path)
        return;
    VideoWidth->SetValue(path->Aviwidth);
    VideoHeight->SetValue(path->Aviheight);
    VideoFps->SetValue(path->AviFps);
    path->FramesChanged();
}

void TCameraPathPanel::SetFrameCount(int count)
{
    count = std::max(count, 0);
    // Lowering the maximum can move the slider: at 300, a new count of 120 pulls it to 120, and
    // valueChanged then shows frame 120 through FrameChanged.
    FrameBar->setMaximum(count);
    FrameCountLabel->setText(QString::number(count));
}

// Touches the label only. The slider stays put, so captured frames don't trigger FrameChanged.
void TCameraPathPanel::ShowCurFrame(int frame)
{
    CapturedFrameLabel->setText(QString::number(frame));
}

void TCameraPathPanel::PathEditToggled(bool on)
{
    PathEditing = on;
    PointAddButton->setEnabled(on);
    PointDeleteButton->setEnabled(on);
    // Comes last, so the refresh sees the new PathEditing value.
    form_.RefreshView();
}

void TCameraPathPanel::DeletePoint()
{
    TAnimatedPath* path = Path();
    // With no path or nothing deleted, the rebuild and redraw are skipped.
    if (!path || !path->DeleteSelectedPoint())
        return;
    path->BuildOutList();
    path->FramesChanged();
    form_.RedrawIzVanjskeForme();
}

void TCameraPathPanel::FlagTicked(QCheckBox* box, int flag, bool on)
{
    // Keeping the direction and the two normals exclude one another.
    QCheckBox* const directions[] = {ZadrziSmjer, NormalBox, NegNormalBox};
    if (on && std::find(std::begin(directions), std::end(directions), box) != std::end(directions))
        for (QCheckBox* other : directions)
            if (other != box)
                other->setChecked(false);
    if (TAnimatedPath* path = Path())
        path->SetFlag(TcameraFlag(flag), on);
}

void TCameraPathPanel::StartClick()
{
    TForm2* window = form_.ProjectWindow();
    TAnimatedPath* path = Path();
    if (!window || !path)
        return;
    const bool record = Snimanje->isChecked() && SceneToolWindows().NewVideoRecorder;
    if (record) {
        const QString file = AskVideoFile(this);
        // Cancelling the dialog cancels the start altogether; it doesn't play without recording.
        if (file.isEmpty())
            return;
        window->StaticText2->hide();
        window->ShowPogled(3);
        path->AviName = file.toStdString();
        // The view takes the video's size.
        const QSize grow = QSize(path->Aviwidth, path->Aviheight) - window->Panel1->size();
        window->resize(window->size() + grow);
    }
    // The camera pointer and the redraw lambda both depend on the window, so they are good only
    // while it exists.
    path->Start(&window->Scene().Camera, [window] { window->RedrawAll(); }, record, window->Panel1);
}

void TCameraPathPanel::StopClick()
{
    if (TAnimatedPath* path = Path())
        path->Stop();
    // Checked apart from the path, so the text hidden for recording returns even when there is no
    // path.
    if (TForm2* window = form_.ProjectWindow())
        window->StaticText2->show();
}

// Runs for every slider change, whether dragged, stepped by the buttons or clamped by
// SetFrameCount. The label follows even without a project.
void TCameraPathPanel::FrameChanged(int frame)
{
    ShownFrameLabel->setText(QString::number(frame));
    TForm2* window = form_.ProjectWindow();
    TAnimatedPath* path = Path();
    if (window && path)
        path->ShowFrame(frame, &window->Scene().Camera, [window] { window->RedrawAll(); });
}

} // namespace kastro
