/*
 * Builds a toolbar and a floating drop-down panel whose buttons stand for numbered commands, and
 * turns each command into camera motion. A button's code goes to Execute, which reads the two step
 * boxes, moves the project camera and then passes the same code to CurrentRenderSurface; either
 * receiver may be absent. The two switch functions share one set of codes, so a new code needs a
 * case for each receiver that should react to it. Pictures take their own path: a chosen file name
 * is split into folder, stem and extension, and SavePicture combines these with a running number.
 */
#include "scene/ui/viewmanager.h"

#include "foundation/ui/bitmaphelpers.h"
#include "foundation/ui/formtranslator.h"
#include "scene/camera.h"
#include "model/activeproject.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <filesystem>

namespace kastro {

namespace {

std::string LowerAscii(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // non-ASCII bytes become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The project camera's part of a command; N degrees and M millimetres are the steps.
void TurnProjectCamera(CameraUnit::Tcamera& camera, int code, double N, double M)
{
    // The steps are scaled per command: with N at 5, codes 1 and 2 turn by 2.5 while 9 and 10 pass
    // 0.5 as the second angle, and with M at 250 the shifts are 0.25. Codes 0 and 3 ignore N.
    // Codes without a case, such as 7 and 8, do nothing.
    switch (code) {
    case 0: camera.CamRotate(-45, 0); break;
    case 1: camera.CamRotate(-N / 2, 0); break;
    case 2: camera.CamRotate(N / 2, 0); break;
    case 3: camera.CamRotate(45, 0); break;
    case 4: camera.DoNulPos(); break;
    case 5: camera.CamStrafe(0, 0, -M / 1000); break;
    case 6: camera.CamStrafe(0, 0, M / 1000); break;
    case 9: camera.CamRotate(0, N / 10); break;
    case 10: camera.CamRotate(0, -N / 10); break;
    case 11: camera.CamUpDn(-M / 1000); break;
    case 12: camera.CamUpDn(M / 1000); break;
    case 13: camera.CamStrafe(M / 1000, 0, 0); break;
    case 14: camera.CamStrafe(-M / 1000, 0, 0); break;
    default: break;
    }
}

// The view command interface's part of the same command.
void SendToSurface(IRenderCommandInterface& surface, int code, float N, float M)
{
    // N and M go through unscaled here, apart from the zoom, and the fixed turn of codes 0 and 3
    // is 90 instead of 45.
    switch (code) {
    case 0: surface.Rotate(0, -90); break;
    case 1: surface.Rotate(0, -N); break;
    case 2: surface.Rotate(0, N); break;
    case 3: surface.Rotate(0, 90); break;
    case 4: surface.CameraNullPos(); break;
    // The sign gives the direction and the size is a factor above 1, because the step box does not
    // go below 1: M at 250 gives -1.25 here and 1.25 for code 6.
    case 5: surface.Zoom(-(M / 1000 + 1)); break;
    case 6: surface.Zoom(M / 1000 + 1); break;
    case 9: surface.Rotate(N, 0); break;
    case 10: surface.Rotate(-N, 0); break;
    case 11: surface.Move(0, M); break;
    case 12: surface.Move(0, -M); break;
    case 13: surface.Move(M, 0); break;
    case 14: surface.Move(-M, 0); break;
    default: break;
    }
}

} // namespace

TViewManager::TViewManager(QWidget* parent) : QWidget(parent)
{
    setObjectName("ViewManager");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(AddButton(this, "ZidLijevo", "⟲", "zid lijevo", 0));
    row->addWidget(AddButton(this, "ULijevo", "↶", "u lijevo", 1));
    row->addWidget(AddButton(this, "UDesno", "↷", "u desno", 2));
    row->addWidget(AddButton(this, "ZidDesno", "⟳", "zid desno", 3));
    row->addWidget(AddButton(this, "Osnovni", "⌂", "osnovni", 4));
    row->addWidget(AddButton(this, "Priblizi", "+", "približi", 5));
    row->addWidget(AddButton(this, "Udalji", "−", "udalji", 6));
    Prostor = AddButton(this, "Prostor", "prostor", "upravljanje prostorom", -1);
    Kamera = AddButton(this, "Kamera", "kamera", "upravljanje kamerom", -1);
    // A QButtonGroup is exclusive by default, so checking one of the two buttons releases the
    // other.
    auto* steering = new QButtonGroup(this);
    for (QToolButton* button : {Prostor, Kamera}) {
        button->setCheckable(true);
        steering->addButton(button);
        row->addWidget(button);
    }
    // setChecked does not emit clicked, so this sets only the button's state; SetCameraType does
    // not run and no camera is touched during construction.
    Prostor->setChecked(true);
    connect(Prostor, &QToolButton::clicked, this, [this] { SetCameraType(1); });
    connect(Kamera, &QToolButton::clicked, this, [this] { SetCameraType(0); });
    Expand = AddButton(this, "ViseMogucnosti", "", "više mogućnosti...", -1);
    Expand->setArrowType(Qt::DownArrow);
    connect(Expand, &QToolButton::clicked, this, [this] { SetExpanded(!expanded_); });
    row->addWidget(Expand);
    BuildDropDown();
    TranslateForm(this, "ViewMan");
}

// The panel is created without a parent so that it can be a window of its own. Qt's parent-child
// cleanup therefore does not reach it, and it has to be deleted here.
TViewManager::~TViewManager() { delete DropDown; }

// Creates a button and wires it to Execute when its code is 0 or more. With -1 the button comes
// back unconnected, and the caller attaches its own handler. The parent owns the button.
QToolButton* TViewManager::AddButton(QWidget* parent, const char* name, const char* caption, const char* hint,
                                     int code)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(hint));
    button->setAutoRaise(true);
    if (code == 5 || code == 6)
        // The zoom buttons act as soon as they go down.
        connect(button, &QToolButton::pressed, this, [this, code] { Execute(code); });
    else if (code >= 0)
        connect(button, &QToolButton::clicked, this, [this, code] { Execute(code); });
    return button;
}

void TViewManager::BuildDropDown()
{
    DropDown = new QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    DropDown->setObjectName("DropDown");
    DropDown->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(DropDown);

    // Fills one titled box with four direction buttons around a spin box. The buttons must come in
    // the order up, down, left, right, because their index picks the place, and there are only
    // four places. The new spin box is handed back through step, a reference to the member
    // pointer.
    auto group = [&](const char* name, const char* title, std::initializer_list<std::tuple<const char*, const char*, const char*, int>> buttons,
                     QSpinBox*& step, int minimum, int maximum, int value, const char* stepName) {
        auto* box = new QGroupBox(QString::fromUtf8(title), DropDown);
        box->setObjectName(name);
        auto* grid = new QGridLayout(box);
        // Rows and columns of gore, dolje, lijevo and desno around the step.
        const QPoint places[] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}};
        int i = 0;
        for (const auto& [buttonName, caption, hint, code] : buttons) {
            QToolButton* b = AddButton(box, buttonName, caption, hint, code);
            // In places, x holds the row and y the column: the second button, at {2, 1}, lands in
            // the bottom row and the middle column.
            grid->addWidget(b, places[i].x(), places[i].y());
            ++i;
        }
        step = new QSpinBox(box);
        step->setObjectName(stepName);
        // The range has to come before the value: a new QSpinBox ends at 99, so the move step of
        // 250 would be cut to 99.
        step->setRange(minimum, maximum);
        step->setValue(value);
        grid->addWidget(step, 1, 1);
        layout->addWidget(box);
    };
    group("Rotacija", "rotacija",
          {{"RotGore", "▲", "gore", 9}, {"RotDolje", "▼", "dolje", 10}, {"RotLijevo", "◀", "lijevo", 1},
           {"RotDesno", "▶", "desno", 2}},
          RotStep, 1, 90, 5, "RotStep");
    group("Pomak", "pomak",
          {{"PomakGore", "▲", "gore", 11}, {"PomakDolje", "▼", "dolje", 12}, {"PomakLijevo", "◀", "lijevo", 13},
           {"PomakDesno", "▶", "desno", 14}},
          PomakStep, 1, 100000, 250, "PomakStep");
    // The views' arrow keys step by the same values.
    ViewSteps = {RotStep->value(), PomakStep->value()};
    // The boxes received their first values before these connections existed, which is why
    // ViewSteps is also filled once directly.
    connect(RotStep, &QSpinBox::valueChanged, this, [](int value) { ViewSteps.Rotation = value; });
    connect(PomakStep, &QSpinBox::valueChanged, this, [](int value) { ViewSteps.Move = value; });
    auto* pictures = new QVBoxLayout;
    Stalno = AddButton(DropDown, "Stalno", "stalno", "spremi sliku nakon svake naredbe", -1);
    Stalno->setCheckable(true);
    QToolButton* now = AddButton(DropDown, "Sada", "sada!", "spremi sliku projekta na disk", -1);
    connect(now, &QToolButton::clicked, this, [this] { SavePicture(); });
    QToolButton* name = AddButton(DropDown, "Ime", "ime...", "odredi mjesto i naziv slika", -1);
    connect(name, &QToolButton::clicked, this, [this] { ChoosePictureFile(); });
    QToolButton* close = AddButton(DropDown, "Zatvori", "zatvori", "zatvori", -1);
    connect(close, &QToolButton::clicked, this, [this] { SetExpanded(false); });
    for (QToolButton* b : {Stalno, now, name, close})
        pictures->addWidget(b);
    layout->addLayout(pictures);
    // The panel lies outside the toolbar's child tree, so it gets a translation call of its own.
    TranslateForm(DropDown, "ViewMan");
}

int TViewManager::RotationStep() const { return RotStep->value(); }

int TViewManager::MoveStep() const { return PomakStep->value(); }

// Runs one command on both receivers with the steps the boxes show now. The picture comes last,
// after both have moved, and only when there is a project camera.
void TViewManager::Execute(int code)
{
    dotag = code;
    const double N = RotationStep(), M = MoveStep();
    CameraUnit::Tcamera* camera = ProjectCamera ? ProjectCamera() : nullptr;
    if (camera) {
        // CanMove is raised only for the length of this command.
        camera->CanMove = true;
        TurnProjectCamera(*camera, code, N, M);
        camera->CanMove = false;
        RedrawCurrent();
    }
    if (CurrentRenderSurface)
        SendToSurface(*CurrentRenderSurface, code, float(N), float(M));
    // While no file name has been chosen, SavePicture opens the dialog, so cancelling it means
    // being asked again after the next command.
    if (camera && Stalno->isChecked())
        SavePicture();
}

void TViewManager::SetCameraType(int type)
{
    (type == 1 ? Prostor : Kamera)->setChecked(true);
    // The choice is stored even when there is no project camera to receive it.
    DefaultCameraType = std::uint8_t(type);
    if (CameraUnit::Tcamera* camera = ProjectCamera ? ProjectCamera() : nullptr)
        camera->CamType = std::uint8_t(type);
    RedrawCurrent();
}

// The arrow, the hint and expanded_ change together here, so the toolbar button and the panel's
// own close button both go through this method.
void TViewManager::SetExpanded(bool on)
{
    expanded_ = on;
    Expand->setArrowType(on ? Qt::UpArrow : Qt::DownArrow);
    Expand->setToolTip(QString::fromUtf8(on ? "zatvori" : "više mogućnosti..."));
    if (!on) {
        DropDown->hide();
        return;
    }
    // Below the docked row, a little to the left of it.
    DropDown->adjustSize();
    // The panel is a top-level window and needs screen coordinates, hence mapToGlobal.
    DropDown->move(mapToGlobal(QPoint(-13, height())));
    DropDown->show();
}

void TViewManager::ChoosePictureFile()
{
    QFileDialog dialog(this, "Spremi sliku");
    dialog.setObjectName("SavePictureDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({"Bitmaps (*.bmp)", "JPEG Image File (*.jpg)"});
    dialog.setDefaultSuffix("bmp");
    // Cancelling leaves the earlier file name and the running number as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SetPictureFile(dialog.selectedFiles().front().toStdString());
}

// For example, "slike/soba.jpg" gives the folder "slike/", the stem "soba" and the extension
// ".jpg". A bare file name leaves the folder empty, with no slash added, so it stays relative.
void TViewManager::SetPictureFile(const std::string& fileName)
{
    const std::filesystem::path path(fileName);
    folder = path.parent_path().string();
    if (!folder.empty())
        folder += "/";
    stem = path.stem().string();
    ext = path.extension().string();
    piccount = 1000;
}

void TViewManager::SavePicture()
{
    if (stem.empty())
        ChoosePictureFile();
    // Still empty means the dialog was cancelled: nothing is saved and the number does not
    // advance.
    if (stem.empty())
        return;
    // Override cursors stack in Qt, so this call must be matched by the restore at the end; a
    // return added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QImage picture = ProjectSnapshot ? ProjectSnapshot() : QImage();
    // Lowering the case lets an extension typed as ".JPG" pass the check below, while the file
    // name itself keeps its spelling.
    const std::string kind = LowerAscii(ext);
    // Only the two kinds the dialog offers are written; the number advances anyway.
    if (!picture.isNull() && (kind == ".bmp" || kind == ".jpg"))
        SaveBitmapAsImage(folder + stem + ext, picture.convertToFormat(QImage::Format_RGB888), piccount, 90);
    ++piccount;
    QApplication::restoreOverrideCursor();
}

} // namespace kastro
