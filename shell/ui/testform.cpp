/*
 * Builds a diagnostics window that stays on top and connects its controls to the callbacks in
 * Links. The handlers check that a callback is set before using it, since calling an empty
 * std::function throws. Project is the common gate for whatever touches the scene, and
 * ShadersReady and ShadowsReady add their own conditions to it. Results go to the Memo1 log, and
 * usedMem is shared by the memory probes, so one measurement overwrites another.
 */
#include "shell/ui/testform.h"

#include "foundation/folders.h"
#include "foundation/inifile.h"
#include "foundation/settings.h"
#include "shell/ui/colorslider.h"
#include "shell/ui/picprev.h"
#include "foundation/stopwatch.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace kastro {

std::optional<int64_t> WorkingSetBytes(std::string& error, const std::string& statmFile)
{
    std::ifstream in(statmFile);
    int64_t size = 0, resident = 0;
    if (!in) {
        error = statmFile + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // The first two numbers of statm are the total and the resident size, both in pages; the total
    // is read only to get past it.
    if (!(in >> size >> resident)) {
        error = statmFile + ": no page counts";
        return std::nullopt;
    }
    // Pages become bytes: 2000 resident pages of 4096 bytes give 8192000.
    return resident * static_cast<int64_t>(::sysconf(_SC_PAGESIZE));
}

namespace {

// The button sits at fixed pixel bounds, as no layout manages the panel, and the parent owns and
// deletes it.
QPushButton* AddTestButton(QWidget* parent, const char* name, const char* caption, const QRect& bounds)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(bounds);
    return button;
}

QCheckBox* AddCheck(QWidget* parent, const char* name, const char* caption, const QRect& bounds)
{
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    check->setGeometry(bounds);
    return check;
}

} // namespace

TTestForm::TTestForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName("TestForm");
    setWindowTitle("TestForm");
    resize(519, 710);

    // Created without a parent, like Memo1 below; the splitter takes ownership of both when they
    // are added to it.
    auto* Panel1 = new QWidget;
    Panel1->setObjectName("Panel1");
    Panel1->setMinimumHeight(273);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName("Image1");
    Image1->setGeometry(8, 8, 64, 64);
    // QLabel has no double-click signal, so eventFilter watches for the event instead.
    Image1->installEventFilter(this);
    Button1 = AddTestButton(Panel1, "Button1", "MakeRupa test", QRect(80, 8, 110, 25));

    auto* bump = new QGroupBox("Bump tip", Panel1);
    bump->setObjectName("RadioGroup1");
    bump->setGeometry(200, 4, 100, 60);
    RadioGroup1 = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(QString::number(i), bump);
        item->setObjectName(QString("RadioGroup1Item%1").arg(i));
        item->setGeometry(8 + 45 * i, 26, 40, 20);
        // The explicit ids 0 and 1 are what idClicked later hands to SetBumpMode as the mode.
        RadioGroup1->addButton(item, i);
    }
    RadioGroup1->button(0)->setChecked(true);
    CheckBox1 = AddCheck(Panel1, "CheckBox1", "ON / OFF", QRect(310, 8, 90, 20));
    CheckBox1->setChecked(true);
    Button2 = AddTestButton(Panel1, "Button2", "reset", QRect(410, 8, 100, 25));
    BitBtn1 = AddTestButton(Panel1, "BitBtn1", "BitBtn1", QRect(80, 40, 110, 25));
    Button3 = AddTestButton(Panel1, "Button3", "Load all SH", QRect(310, 40, 90, 25));
    SHList = new QListWidget(Panel1);
    SHList->setObjectName("SHList");
    SHList->setGeometry(410, 40, 100, 120);
    CheckBox2 = AddCheck(Panel1, "CheckBox2", "CheckBox2", QRect(8, 80, 100, 20));
    Button4 = AddTestButton(Panel1, "Button4", "WW test", QRect(110, 78, 90, 25));
    Button4->setEnabled(false);
    Button5 = AddTestButton(Panel1, "Button5", "elm destroy test", QRect(205, 78, 120, 25));
    Button6 = AddTestButton(Panel1, "Button6", "editor run", QRect(8, 110, 100, 25));
    Button6->setEnabled(false);
    CheckBox3 = AddCheck(Panel1, "CheckBox3", "Run", QRect(110, 112, 90, 20));
    Button7 = AddTestButton(Panel1, "Button7", "daska", QRect(205, 110, 120, 25));
    Button8 = AddTestButton(Panel1, "Button8", "recalc test", QRect(8, 142, 100, 25));
    Button9 = AddTestButton(Panel1, "Button9", "getmemory", QRect(110, 142, 90, 25));
    Button10 = AddTestButton(Panel1, "Button10", "Pot UserEdit", QRect(205, 142, 120, 25));

    auto* shadows = new QGroupBox("ShadowVolume", Panel1);
    shadows->setObjectName("ShadowVolume");
    shadows->setGeometry(8, 176, 502, 90);
    CheckBox4 = AddCheck(shadows, "CheckBox4", "Show ShadowVolume", QRect(8, 22, 200, 20));
    ColorSlider1 = new TColorSlider(shadows);
    ColorSlider1->setObjectName("ColorSlider1");
    ColorSlider1->setGeometry(8, 48, 486, 34);
    ColorSlider1->SetMaxValue(1.0);
    ColorSlider1->SetValue(0.2);
    ColorSlider1->SetStep(0.01);
    ColorSlider1->SetGripWidth(30);
    ColorSlider1->SetBorderVisible(true);
    ColorSlider1->SetBorderOffset(1);
    // This QColor constructor ignores the alpha bits, so a six-digit value gives an opaque colour.
    ColorSlider1->SetBarColor(QColor(0xF2F2F2));
    ColorSlider1->SetGripColor(QColor(0x808080));
    ColorSlider1->SetTextBorder(false);
    ColorSlider1->SetGradient(0.7);
    ColorSlider1->SetTextVisible(true);

    Memo1 = new QPlainTextEdit("Memo1");
    Memo1->setObjectName("Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Replaces the standard edit menu: the widget now only emits a signal, and PopupMenu1 is
    // opened from it.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu1->addAction("clear", Memo1, &QPlainTextEdit::clear)->setObjectName("clear1");
    PopupMenu1->addSeparator();
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this, PopupMenu1](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });

    auto* Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName("Splitter1");
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(Memo1);
    // The two heights add up to 710, the starting height of the window.
    Splitter1->setSizes({273, 437});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter1);

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName("OpenDialog1");
    OpenDialog1->setNameFilter("element (*.e3d)");
    OpenDialog1->setDefaultSuffix("e3d");
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);

    // Signals are connected after the controls have their starting values, so setting the slider
    // to 0.2 or checking a button above runs none of these handlers.
    connect(Button1, &QPushButton::clicked, this, &TTestForm::MakeRupaTest);
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int mode) {
        if (Links.SetBumpMode)
            Links.SetBumpMode(mode);
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        if (ShadersReady() && Links.ResetShader)
            Links.ResetShader();
    });
    // Clearing the log does not reset cnt, so the numbering goes on from where it was.
    connect(BitBtn1, &QPushButton::clicked, Memo1, &QPlainTextEdit::clear);
    connect(Button3, &QPushButton::clicked, this, &TTestForm::LoadAllShaders);
    connect(SHList, &QListWidget::itemClicked, this, &TTestForm::ChooseShader);
    // Changes the live setting only; the scene is not redrawn here.
    connect(CheckBox2, &QCheckBox::toggled, this, [](bool on) {
        if (WConfig)
            WConfig->PokaziCanBeUsedULinijama = on;
    });
    // Links is read at the click and not at construction, so the program can fill it in after
    // creating the window.
    connect(Button5, &QPushButton::clicked, this, [this] { RunLoop(Links.ElementDestroyPass, false); });
    connect(Button7, &QPushButton::clicked, this, [this] { RunLoop(Links.BoardPass, false); });
    connect(Button8, &QPushButton::clicked, this, [this] { RunLoop(Links.RecalcPass, true); });
    connect(Button9, &QPushButton::clicked, this, &TTestForm::GetMemory);
    connect(Button10, &QPushButton::clicked, this, &TTestForm::PotUserEdit);
    connect(CheckBox4, &QCheckBox::toggled, this, [this](bool on) {
        if (!ShadowsReady() || !Links.ShowShadowVolumes)
            return;
        Links.ShowShadowVolumes(on);
        Links.RedrawAll();
    });
    connect(ColorSlider1, &TColorSlider::OnChange, this, [this] {
        if (!ShadowsReady() || !Links.SetShadowAlpha)
            return;
        Links.SetShadowAlpha(static_cast<float>(ColorSlider1->Value()));
        Links.RedrawAll();
    });
}

// Requires RedrawAll to be set as well, which is why handlers that pass this gate call it without
// a test of their own.
bool TTestForm::Project() const
{
    return Links.HasProject && Links.HasProject() && Links.RedrawAll;
}

// A filled list stands for loaded programs, so LoadAllShaders has to run before reset or a choice
// does anything.
bool TTestForm::ShadersReady() const
{
    // The shaders live in the project's scene.
    return SHList->count() > 0 && Project();
}

// ShadowsOn is asked only once a project is known to be open, because the shadows belong to its
// scene.
bool TTestForm::ShadowsReady() const
{
    return Project() && Links.ShadowsOn && Links.ShadowsOn();
}

void TTestForm::PutText1(const QString& text)
{
    // The number is the value of cnt before the increment, so the first line of a new window
    // starts with 0.
    Memo1->appendPlainText(QString::number(cnt) + "  " + text);
    ++cnt;
}

std::optional<int64_t> TTestForm::WorkingSet()
{
    // A failed query is reported here, in the log, and the probe is skipped.
    std::string error;
    const auto bytes = WorkingSetBytes(error);
    if (!bytes)
        PutText1("working set: " + QString::fromStdString(error));
    return bytes;
}

// Pairs with MemEndTest: usedMem holds the starting size here and the growth after the end call.
// 50000000 bytes followed by 50400000 logs 400000. Each end needs a fresh start, otherwise the
// previous difference is taken as the starting size.
void TTestForm::MemstartTest()
{
    if (const auto bytes = WorkingSet())
        usedMem = *bytes;
}

void TTestForm::MemEndTest()
{
    // A failed reading logs its reason in WorkingSet and leaves usedMem as it was.
    if (const auto bytes = WorkingSet()) {
        usedMem = *bytes - usedMem;
        Memo1->appendPlainText(QString::number(usedMem));
    }
}

void TTestForm::MakeRupaTest()
{
    if (!Links.MakeRupaTest)
        return;
    // The first reading comes before the test, and without it the test is not run, since there
    // would be nothing to compare with. The logged line is the growth in bytes, then the number of
    // holes; the growth is negative when the process shrank meanwhile.
    const auto before = WorkingSet();
    if (!before)
        return;
    usedMem = *before;
    const long holes = Links.MakeRupaTest();
    if (const auto after = WorkingSet())
        PutText1(QString::number(*after - usedMem) + "  / " + QString::number(holes));
}

void TTestForm::LoadAllShaders()
{
    if (!Project() || !Links.MakeShaderProgram)
        return;
    const std::string folder = SystemFolder + "SH/";
    const IniFile list(folder + "SH.dat");
    StringList sections;
    list.ReadSections(sections);
    SHList->clear();
    // Each section adds one row and asks for one program, in the same order, so that a row number
    // can serve as the program's index in ChooseShader.
    for (const std::string& section : sections.Lines()) {
        SHList->addItem(QString::fromStdString(section));
        Links.MakeShaderProgram(folder + list.ReadString(section, "VERT", ""), folder + list.ReadString(section, "FRAG", ""));
    }
}

void TTestForm::ChooseShader()
{
    // currentRow is -1 when no row is current, which is no valid program index.
    if (!ShadersReady() || !Links.ActivateShader || SHList->currentRow() < 0)
        return;
    Links.ActivateShader(SHList->currentRow());
    Links.RedrawAll();
}

void TTestForm::GetMemory()
{
    if (const auto bytes = WorkingSet())
        PutText1(QString::number(*bytes) + " My mem bytes");
}

void TTestForm::PotUserEdit()
{
    if (!Links.UserEditedRows)
        return;
    for (const std::string& row : Links.UserEditedRows())
        PutText1(QString::fromStdString(row));
}

// The pass is held by reference to a member of Links, so that callback must not be replaced while
// the loop runs. A missing callback or project ends the call before the user is asked for a file.
void TTestForm::RunLoop(const std::function<void()>& pass, bool timed)
{
    if (!pass || !Links.LoadTemplate || !Project())
        return;
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
        return;
    // The template is loaded once, outside the loop, so the measured passes do not include reading
    // the file.
    if (!Links.LoadTemplate(OpenDialog1->selectedFiles().first().toStdString()))
        return;
    // Counting starts again for every run. If "Run" is not checked when the file has been chosen,
    // no pass is made at all.
    int passes = 0;
    // Every pass checks again: clearing "Run" or closing the project ends the loop.
    while (CheckBox3->isChecked() && Project()) {
        // The clock covers the pass alone; logging, the caption and event handling come after the
        // elapsed time is taken.
        const int64_t start = StartPerfTimer();
        pass();
        if (timed)
            PutText1("T " + QString::number(ElapsedMicroseconds(start)));
        // The running count replaces the check box's caption and stays there after the loop ends.
        CheckBox3->setText(QString::number(++passes));
        // Without this the window would freeze and a click on "Run" would never arrive to end the
        // loop. Other handlers can run here too, between two passes.
        QApplication::processEvents();
    }
}

bool TTestForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        TPicprevForm::ShowPicture(Image1->pixmap().toImage());
        // Returning true stops the double-click from reaching the label; other events take the
        // normal path below.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kastro
