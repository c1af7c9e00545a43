/*
 * Runs the modal window in which a joint macro's text is written, tried out, saved and applied.
 * The editor's text is the working state: Lines() reads it, SetLines() replaces it, and section
 * templates are appended through these two. Each text change rebuilds the section list by
 * ShowSegments. The caller's macro is handed in by SetMakro and gets the text on apply, save or a
 * debugger run; unless edState says it was applied, the destructor loads the original text back.
 * Colours, font and window placement come from the settings file when the window is made and
 * return to it at the end.
 */
#include "joints/ui/makroeditor4form.h"

#include "joints/macrodebugger.h"
#include "joints/macroeditorsettings.h"
#include "joints/macroeditortext.h"
#include "joints/macrohighlightsettings.h"
#include "joints/macrotokenizer.h"
#include "joints/makro.h"
#include "joints/ui/debugsupportplugin.h"
#include "joints/ui/macrohighlightsetup.h"
#include "joints/ui/macrolexer.h"
#include "joints/ui/makroeditorprinter.h"
#include "foundation/codeedit/ui/editorsearch.h"
#include "joints/ui/makroparamviewform.h"
#include "joints/ui/potrosnisearchform.h"
#include "joints/ui/qcolorvalue.h"

#include "catalogues/potrosnidata.h"

#include "foundation/codepage.h"
#include "foundation/folders.h"
#include "foundation/inifile.h"
#include "foundation/stringlist.h"
#include "foundation/textfile.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/ui/integeredit.h"
#include "foundation/useralerts.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace kastro {
namespace {

// The object name matters: BuildActions finds the bars by it, so a renamed bar would come back as
// null there.
QToolBar* ToolBar(QWidget* parent, QLayout* layout, const char* name)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(bar);
    return bar;
}

// The file's lines; the .KMK text is the single-byte code page unless it is marked
// as or reads as UTF-8.
std::vector<std::string> ReadMacroFile(const std::string& path)
{
    std::string text;
    if (!ReadTextFile(path, text))
        return {};
    std::vector<std::string> lines = SplitLines(text);
    // A closing line break leaves an empty last line; only that one is dropped, so blank lines
    // before it are kept.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// Written in the single-byte code page like every macro file; a text that code page
// cannot hold is written as UTF-8 with a byte-order mark so that nothing is lost.
bool WriteMacroFile(const std::string& path, const std::vector<std::string>& lines)
{
    const std::string text = JoinLines(lines);
    // The text is converted there and back; it fits only if nothing was altered. A "š" survives
    // the round trip, a Greek "Ω" does not, as the code page lacks it.
    const bool fits = Cp1250ToUtf8(Utf8ToCp1250(text)) == text;
    return WriteTextFile(path, text, fits ? TextEncoding::Ansi : TextEncoding::Utf8Bom);
}

} // namespace

// The window is destroyed on return, and that is when an edit that was not applied is undone and
// the settings are written.
void TMakroEditor4Form::EditMakro(TMakro& makro, TAplayMakro apply)
{
    TMakroEditor4Form form;
    form.SetApplyMakro(std::move(apply));
    form.RunEditMakro(makro);
}

TMakroEditor4Form::TMakroEditor4Form(QWidget* parent)
    : QDialog(parent), highlighter_(std::make_unique<TSynKMacroSyn>()),
      settings_(std::make_unique<TMacroEditorSettings>())
{
    setObjectName("MakroEditor4Form");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    ConfigureForMacroEditor(*highlighter_);
    SetupFile = SystemFolder + "Kmakro.ini";
    fileFolder_ = QString::fromStdString(ProgramFolder + "Makro");
    // The order of these steps is fixed: actions need the toolbars, settings need the lexer, and
    // translation needs all the captions. The debugger must exist before SetDebugging and before
    // the first text is set, because ShowSegments uses it.
    BuildControls();
    BuildActions();
    SetupEditor();
    ReadSettings();
    TranslateForm(this, "EDM4");
    // The debugger gets a function rather than a copy, so it reads the text as it stands at the
    // moment it asks.
    fDebugger = std::make_unique<TMacroDebugger>([this] { return Lines(); });
    fDebugger->SetOnBreakpointChange([this](int line) { DebuggerBreakpointChange(line); });
    fDebugger->SetOnCurrentLineChange([this] { DebuggerCurrentLineChange(); });
    fDebugger->SetOnExceptionEvent([this](const std::string& m, int line, int) { AddMessage(m, line); });
    plugin_ = new TDebugSupportPlugin(*this);
    SetDebugging(false);
    UpdateSearchActions();
}

TMakroEditor4Form::~TMakroEditor4Form()
{
    SetDebugging(false);
    // Saving and debugger runs load the edited text into the caller's macro, so a window closed
    // without applying puts the original lines back. The macro therefore has to outlive the
    // window.
    if (edState == edRestore && FMakro)
        FMakro->LoadMakro(FOrigString);
    WriteSettings();
    // The editor's lexer lets go of the highlighter when it goes; the highlighter is a
    // member, and members go before the dialog's child widgets do.
    delete lexer_;
}

void TMakroEditor4Form::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ControlBar1 = new QWidget(this);
    ControlBar1->setObjectName("ControlBar1");
    // The filter lets this window see presses on the bar; eventFilter turns a press with Ctrl into
    // a pocket section.
    ControlBar1->installEventFilter(this);
    // Rows, so that every toolbar shows whole at the window's usual widths; the
    // connections, with the two board names as long as the cabinet makes them, get
    // a row of their own while debugging.
    auto* rows = new QVBoxLayout(ControlBar1);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(0);
    auto row = [rows] {
        auto* layout = new QHBoxLayout;
        rows->addLayout(layout);
        return layout;
    };
    QHBoxLayout* top = row();
    ToolBar(ControlBar1, top, "ToolBarSearch");
    ToolBar(ControlBar1, top, "ToolBarSections");
    top->addStretch();
    QHBoxLayout* middle = row();
    ToolBar(ControlBar1, middle, "ToolBarFile");
    ToolBar(ControlBar1, middle, "ToolBarDebug");
    middle->addStretch();
    QHBoxLayout* bottom = row();
    ToolBarConnections = ToolBar(ControlBar1, bottom, "ToolBarConnections");
    bottom->addStretch();
    layout->addWidget(ControlBar1);

    auto* messagesSplit = new QSplitter(Qt::Vertical, this);
    messagesSplit->setObjectName("Splitter2");
    HelpSplitter = new QSplitter(Qt::Horizontal, messagesSplit);
    HelpSplitter->setObjectName("Splitter1");
    ListBox1 = new QListWidget(HelpSplitter);
    ListBox1->setObjectName("ListBox1");
    SynEdit1 = new QsciScintilla(HelpSplitter);
    SynEdit1->setObjectName("SynEdit1");
    HelpPanel = new QWidget(HelpSplitter);
    HelpPanel->setObjectName("HelpPanel");
    auto* helpLayout = new QVBoxLayout(HelpPanel);
    helpLayout->setContentsMargins(0, 0, 0, 0);
    auto* helpSplit = new QSplitter(Qt::Vertical, HelpPanel);
    helpSplit->setObjectName("HelpImageSplitter");
    HelpMemo = new QPlainTextEdit(helpSplit);
    HelpMemo->setObjectName("HelpMemo");
    HelpMemo->setReadOnly(true);
    HelpImage = new QLabel(helpSplit);
    HelpImage->setObjectName("HelpImage");
    HelpImage->setAlignment(Qt::AlignCenter);
    // Without an explicit minimum the label would not shrink below its picture, and the splitter
    // could not make the help narrower.
    HelpImage->setMinimumSize(1, 1);
    helpLayout->addWidget(helpSplit);
    HelpPanel->hide();
    // Extra width goes to the editor, the middle one of the three parts; the section list and the
    // help keep theirs.
    HelpSplitter->setStretchFactor(1, 1);
    HelpSplitter->setSizes({140, 600, 260});
    ListBox2 = new QListWidget(messagesSplit);
    ListBox2->setObjectName("ListBox2");
    messagesSplit->setStretchFactor(0, 1);
    messagesSplit->setSizes({500, 90});
    layout->addWidget(messagesSplit, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    layout->addWidget(StatusBar1);

    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Sections store their line counted from 0, which is what GoToLine takes; the messages
        // below store it counted from 1.
        GoToLine(item->data(Qt::UserRole).toInt());
    });
    connect(ListBox2, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        GoToLine(item->data(Qt::UserRole).toInt() - 1);
    });
}

QAction* TMakroEditor4Form::Action(const char* name, const char* caption, void (TMakroEditor4Form::*slot)(),
                                   const QKeySequence& shortcut)
{
    auto* action = new QAction(QString::fromUtf8(caption), this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
    // Adding the action to the window itself makes its shortcut work even when no toolbar holds
    // it, as with the pocket action.
    addAction(action);
    return action;
}

void TMakroEditor4Form::BuildActions()
{
    using F = TMakroEditor4Form;
    auto* search = findChild<QToolBar*>("ToolBarSearch");
    search->addAction(Action("actFind", "&Find...", &F::FindExecute, QKeySequence("Ctrl+F")));
    actFindNext = Action("actFindNext", "Find &next", &F::FindNextExecute, QKeySequence(Qt::Key_F3));
    actFindPrev = Action("actFindPrevious", "Find &previous", &F::FindPreviousExecute, QKeySequence("Shift+F3"));
    search->addAction(actFindNext);
    search->addAction(actFindPrev);
    search->addAction(Action("actReplace", "&Replace...", &F::ReplaceExecute, QKeySequence("Ctrl+H")));

    auto* sections = findChild<QToolBar*>("ToolBarSections");
    sections->addAction(Action("actJoint", "Joint", &F::JointExecute));
    sections->addAction(Action("actRaster", "Raster", &F::RasterExecute));
    // The count is used by the group and macro templates. It starts at 1 and can be set from 0 to
    // 1000, so the templates can be asked for zero.
    CountEdit = new TIntegerEdit(sections);
    CountEdit->setObjectName("CountEdit");
    CountEdit->setToolTip("1");
    CountEdit->SetMin(0);
    CountEdit->SetMax(1000);
    CountEdit->SetValue(1);
    CountEdit->setFixedWidth(40);
    sections->addWidget(CountEdit);
    sections->addAction(Action("actGrupa", "Grupa", &F::GroupExecute));
    sections->addAction(Action("actPila", "Pila", &F::SawExecute));
    sections->addAction(Action("actMakro", "Makro", &F::MacroExecute));
    QAction* hardware = Action("actPotrosni", "", &F::HardwareExecute);
    hardware->setToolTip("Potrošni");
    // The caption is empty, so the text-only toolbar shows this icon text on the button.
    hardware->setIconText("P");
    sections->addAction(hardware);
    sections->addAction(Action("actPrimjeni", "Primjeni", &F::ApplyExecute));
    sections->addAction(Action("actApplyToProject", "ApplyToProject", &F::ApplyToProjectExecute));
    QAction* help = Action("actHelp", "", &F::HelpExecute);
    help->setIconText("?");
    sections->addAction(help);

    auto* file = findChild<QToolBar*>("ToolBarFile");
    file->addAction(Action("actNovi", "Novi", &F::NewExecute));
    file->addAction(Action("actUcitaj", "Ucitaj", &F::LoadExecute));
    QAction* save = Action("actSpremi", "Spremi", &F::SaveExecute);
    save->setToolTip("Spermi");
    file->addAction(save);
    QAction* print = Action("actPrint", "&Print", &F::PrintExecute, QKeySequence("Ctrl+P"));
    print->setToolTip("Print");
    file->addAction(print);
    QAction* setup = Action("actPrinterSetup", "Printer &Setup", &F::PrinterSetupExecute);
    setup->setToolTip("Printer setup");
    file->addAction(setup);
    file->addAction(Action("actSetup", "actSetup", &F::ColoursExecute));
    QAction* params = Action("actParameters", "", &F::ParametersExecute);
    params->setIconText("Par");
    file->addAction(params);

    auto* debug = findChild<QToolBar*>("ToolBarDebug");
    actDebug = Action("actDebug", "actDebug", &F::DebugExecute);
    actDebug->setCheckable(true);
    debug->addAction(actDebug);
    ActDebugRun = Action("ActDebugRun", "ActDebugRun", &F::DebugRunExecute, QKeySequence(Qt::Key_F9));
    debug->addAction(ActDebugRun);

    // This action is on no toolbar; it is reached by its shortcut or by a Ctrl press on the bar.
    Action("acPocket", "acPocket", &F::PocketExecute, QKeySequence("Alt+P"));
}

void TMakroEditor4Form::SetupEditor()
{
    lexer_ = new TMacroLexer(*highlighter_, SynEdit1);
    SynEdit1->setLexer(lexer_);
    // Text passes between editor and macro as UTF-8, and the lexer counts its styling in bytes of
    // that same encoding.
    SynEdit1->setUtf8(true);
    SynEdit1->setTabWidth(8);
    SynEdit1->setMarginsFont(QFont("Courier New", 10));
    // This fires for changes made by code as well as for typing, so SetLines refreshes the section
    // list too.
    connect(SynEdit1, &QsciScintilla::textChanged, this, &TMakroEditor4Form::ShowSegments);
}

void TMakroEditor4Form::ReadSettings()
{
    const IniFile ini(SetupFile);
    ReadHighlightAttributes(ini, *highlighter_);
    ReadMacroEditorSettings(ini, *settings_);
    // The highlight attributes are read before this because both setters end in ApplyAttributes,
    // which then shows them together with the background and font.
    lexer_->SetEditorBackground(ToQColor(settings_->Background, Qt::white));
    lexer_->SetEditorFont(QFont(QString::fromStdString(settings_->FontName), settings_->FontSize));
    resize(settings_->Width, settings_->Height);
}

void TMakroEditor4Form::WriteSettings() const
{
    IniFile ini(SetupFile);
    WriteHighlightAttributes(ini, *highlighter_);
    // Starting from the settings that were read keeps the fields this window does not set itself.
    TMacroEditorSettings s = *settings_;
    s.Background = FromQColor(lexer_->EditorBackground());
    s.FontName = lexer_->EditorFont().family().toStdString();
    s.FontSize = lexer_->EditorFont().pointSize();
    s.Top = y();
    s.Left = x();
    s.Width = width();
    s.Height = height();
    WriteMacroEditorSettings(ini, s);
    ini.UpdateFile();
}

// The position is applied on showing rather than in ReadSettings, because only now is the window's
// screen known. Without a screen a desktop of 1600 x 1200 is assumed.
void TMakroEditor4Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QRect desktop = screen() ? screen()->availableGeometry() : QRect(0, 0, 1600, 1200);
    move(PlaceOnAxis(settings_->Left, width(), desktop.width()), PlaceOnAxis(settings_->Top, height(), desktop.height()));
}

bool TMakroEditor4Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ControlBar1 && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier)
        PocketExecute();
    // The press is not used up here: it goes on to the base class, so the bar still gets its
    // normal handling.
    return QDialog::eventFilter(watched, event);
}

void TMakroEditor4Form::SetMakro(TMakro& makro)
{
    FMakro = &makro;
    // The debugger has to know the macro before FillMemo sets the text, as that change already
    // runs ShowSegments and with it the debugger's SetSegmentList.
    fDebugger->SetMakro(&makro);
    MakroName_ = makro.Naziv();
    setWindowTitle(QString::fromStdString(MakroName_));
    FillMemo();
    ShowSegments();
}

void TMakroEditor4Form::RunEditMakro(TMakro& makro)
{
    SetMakro(makro);
    exec();
}

std::vector<std::string> TMakroEditor4Form::Lines() const
{
    std::vector<std::string> lines = SplitLines(SynEdit1->text().toStdString());
    // Both conditions are needed: only an empty line that follows a closing line break is dropped.
    if (!lines.empty() && lines.back().empty() && SynEdit1->text().endsWith('\n'))
        lines.pop_back();
    return lines;
}

void TMakroEditor4Form::SetLines(const std::vector<std::string>& lines)
{
    std::string text;
    // Breaks go between lines and not after the last: "a" and "b" become "a\nb", and an empty list
    // gives an empty text. Together with Lines() this keeps the line count stable over repeated
    // appends.
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    SynEdit1->setText(QString::fromStdString(text));
}

void TMakroEditor4Form::FillMemo()
{
    SynEdit1->clear();
    // The namespace is spelled out because the member of the same name hides the free function.
    SetLines(kastro::FillMemo(*FMakro));
    // The original is read back from the editor, so it has the same form as every later Lines()
    // and does not depend on how the macro delivered it.
    FOrigString = Lines();
}

void TMakroEditor4Form::ShowSegments()
{
    fDebugger->SetSegmentList();
    // The selection is kept by row number, not by caption. With row 3 selected and only three
    // sections left, rows 0 to 2, nothing is selected. Setting the row does not count as a click,
    // so the caret stays where the user is typing.
    const int selected = ListBox1->currentRow();
    ListBox1->clear();
    for (const MacroSectionHeader& header : SectionHeaders(Lines())) {
        auto* item = new QListWidgetItem(QString::fromStdString(header.caption), ListBox1);
        item->setData(Qt::UserRole, header.line);
    }
    if (selected >= 0 && selected < ListBox1->count())
        ListBox1->setCurrentRow(selected);
}

std::string TMakroEditor4Form::GetMakroName(const std::string& fileName)
{
    // Only the last suffix is cut off: "Makro/Hinge.v2.KMK" gives "Hinge.v2".
    return QFileInfo(QString::fromStdString(fileName)).completeBaseName().toStdString();
}

void TMakroEditor4Form::SetMakroName(const std::string& fileName)
{
    MakroName_ = GetMakroName(fileName);
    setWindowTitle(QString::fromStdString(MakroName_));
}

void TMakroEditor4Form::GoToLine(int line)
{
    if (line < 0)
        return;
    SynEdit1->setCursorPosition(line, 0);
    SynEdit1->setFirstVisibleLine(TopLineToShow(line, SynEdit1->firstVisibleLine(),
                                                int(SynEdit1->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN))));
    SynEdit1->setFocus();
}

// Sets the whole text again with the new lines at its end; every template command goes through
// here, so sections are never inserted at the caret.
void TMakroEditor4Form::AppendLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> text = Lines();
    text.insert(text.end(), lines.begin(), lines.end());
    SetLines(text);
}

// Search and replace.

void TMakroEditor4Form::FindExecute() { SearchDialog(false); }
void TMakroEditor4Form::ReplaceExecute() { SearchDialog(true); }
// Repeating a search always finds and never replaces, and its direction comes from the key, not
// from the dialog's option.
void TMakroEditor4Form::FindNextExecute() { DoSearch(false, false); }
void TMakroEditor4Form::FindPreviousExecute() { DoSearch(false, true); }

void TMakroEditor4Form::SearchDialog(bool replace)
{
    if (!AskEditorSearch(replace, this))
        return;
    // The dialog's choice counts only for the search started from it. Afterwards the flag is true,
    // because a repeat that began at the start of the text again would find the same place each
    // time.
    fSearchFromCaret = EditorSearchOptions().FromCaret;
    UpdateSearchActions();
    if (!EditorSearchOptions().SearchText.isEmpty()) {
        DoSearch(replace, EditorSearchOptions().Backwards);
        fSearchFromCaret = true;
    }
}

void TMakroEditor4Form::DoSearch(bool replace, bool backwards)
{
    StatusBar1->clearMessage();
    if (!RunEditorSearch(*SynEdit1, replace, fSearchFromCaret, backwards, DefaultSearchPrompts()))
        StatusBar1->showMessage("Text not found");
}

// Also called by the constructor, since the search options live outside the window and may already
// hold a text when it opens.
void TMakroEditor4Form::UpdateSearchActions()
{
    const bool any = !EditorSearchOptions().SearchText.isEmpty();
    actFindNext->setEnabled(any);
    actFindPrev->setEnabled(any);
}

// Templates.

void TMakroEditor4Form::JointExecute() { AppendLines(JointTemplate()); }
void TMakroEditor4Form::RasterExecute() { AppendLines(RasterTemplate(Lines())); }
void TMakroEditor4Form::GroupExecute() { AppendLines(GroupTemplate(Lines(), CountEdit->Value())); }
void TMakroEditor4Form::SawExecute() { AppendLines(SawTemplate(Lines())); }
void TMakroEditor4Form::PocketExecute() { AppendLines(PocketTemplate(Lines())); }

// An empty result means that the user cancelled. On saving, a name typed without a suffix gets
// one: "Hinge" becomes "Hinge.KMK".
std::string TMakroEditor4Form::ChooseMacroFile(bool save)
{
    QFileDialog dialog(this, {}, fileFolder_, "Kastro(*.KMK)");
    dialog.setObjectName(save ? "SaveDialog1" : "OpenDialog1");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix("KMK");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front().toStdString();
}

void TMakroEditor4Form::MacroExecute()
{
    const std::string file = ChooseMacroFile(false);
    if (file.empty())
        return;
    // The chosen macro is loaded into a temporary object just to learn the names of its variables;
    // a macro without variables gives an empty list. The names are copies and remain valid after
    // it is gone.
    TMakro nested(nullptr);
    nested.LoadMakro(file);
    std::vector<std::string> names;
    if (const Tvarijable* vars = nested.Varijable())
        for (const std::string& line : vars->Lines)
            names.push_back(NameOfLine(line));
    AppendLines(MacroTemplate(Lines(), CountEdit->Value(), GetMakroName(file), names));
}

void TMakroEditor4Form::HardwareExecute()
{
    std::string code;
    double quantity = 0;
    if (!TPotrosniSearchForm::OdaberiPotrosniPoSifri(code, quantity))
        return;
    const TPotDataRef item = RefOf(PotrosniData().GetDataBySifra(code, Komadni));
    // If the catalogue has no such item, the section is still added with the code and quantity,
    // only with an empty name.
    AppendLines(HardwareTemplate(Lines(), item ? item->GetNaziv() : std::string(), code, quantity));
}

// Apply and files.

void TMakroEditor4Form::ApplyExecute()
{
    // This is what keeps the destructor from loading the original text back over the applied one.
    edState = edApplyed;
    FMakro->LoadMakro(Lines());
    // The name is set separately because loading or saving a file in this window may have changed
    // MakroName_.
    FMakro->SetNaziv(MakroName_);
    accept();
}

void TMakroEditor4Form::ApplyToProjectExecute()
{
    edState = edApplyed;
    // The name and text go to the caller's function instead of into FMakro; without such a
    // function the window just closes.
    if (ApplyMakro)
        ApplyMakro(MakroName_, Lines());
    accept();
}

void TMakroEditor4Form::NewExecute() { SetLines(NewMacroText()); }

void TMakroEditor4Form::LoadExecute()
{
    const std::string file = ChooseMacroFile(false);
    if (file.empty())
        return;
    // Debugging ends before the text is replaced, since values and marks belong to the lines of
    // the old text.
    SetDebugging(false);
    SetLines(ReadMacroFile(file));
    SetMakroName(file);
    ShowSegments();
}

void TMakroEditor4Form::SaveExecute()
{
    const std::string file = ChooseMacroFile(true);
    if (file.empty())
        return;
    // Nothing was written: the macro keeps its name and text, so that applying does
    // not name it after a file that does not exist.
    if (!WriteMacroFile(file, Lines())) {
        ShowMessage("Datoteka " + file + " nije spremljena.");
        return;
    }
    SetMakroName(file);
    FMakro->LoadMakro(Lines());
    FMakro->SetNaziv(MakroName_);
}

void TMakroEditor4Form::HelpExecute()
{
    // The same command opens and closes the help. If the help text cannot be read, the panel stays
    // hidden and no message appears.
    if (HelpPanel->isVisible()) {
        HelpPanel->hide();
        return;
    }
    const std::string helpFile = LanguageFile("MakroHlp.txt");
    std::string text;
    if (!ReadTextFile(helpFile, text))
        return;
    HelpMemo->setPlainText(QString::fromStdString(text));
    HelpPanel->show();
    const QPixmap sides(QString::fromStdString(SystemFolder + "sides.png"));
    // A missing picture hides only the label, not the text. Otherwise it is scaled into 240 x 240
    // with its proportions kept, so 480 x 320 is shown as 240 x 160.
    HelpImage->setVisible(!sides.isNull());
    if (!sides.isNull())
        HelpImage->setPixmap(sides.scaled(240, 240, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TMakroEditor4Form::PrintExecute()
{
    // The title is the macro's own name; MakroName_ stands in while no macro is set.
    TMakroEditorPrinter printer(QString::fromStdString(FMakro ? FMakro->Naziv() : MakroName_));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintMacroText(printer, *SynEdit1);
}

// The same output as PrintExecute without a dialog, and the result of printing goes back to the
// caller.
bool TMakroEditor4Form::PrintToPdf(const QString& fileName)
{
    TMakroEditorPrinter printer(QString::fromStdString(FMakro ? FMakro->Naziv() : MakroName_));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    return PrintMacroText(printer, *SynEdit1);
}

void TMakroEditor4Form::PrinterSetupExecute()
{
    QPrinter printer;
    QPageSetupDialog(&printer, this).exec();
}

// Changes made there live in highlighter_ and lexer_, and WriteSettings stores them from these two
// when the editor window is destroyed.
void TMakroEditor4Form::ColoursExecute() { ShowMacroHighlightSetup(*highlighter_, SynEdit1, this); }

void TMakroEditor4Form::ParametersExecute() { ShowMakroParamView(this); }

} // namespace kastro
