#pragma once
// The editor of one joint macro: its text in the highlighting code editor with the
// section list on the left, section templates, search and replace, printing, .KMK
// files, a help panel and the debugger, which shows beside every value line what it
// evaluates to on a chosen connection of the macro's joint. Closing without applying
// gives the macro back the text it had when the window opened.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QSplitter;
class QStatusBar;
class QToolBar;
class QToolButton;
class QsciScintilla;
class QActionGroup;

namespace kastro {

class TIntegerEdit;
class TMacroDebugger;
class TMacroLexer;
class TMakro;
class TDebugSupportPlugin;
class TSynKMacroSyn;
struct TMacroEditorSettings;

// The apply-to-project callback: the macro's name and text.
using TAplayMakro = std::function<void(const std::string& name, const std::vector<std::string>& text)>;

class TMakroEditor4Form : public QDialog {
    Q_OBJECT

public:
    enum TedState { edApplyed, edRestore };

    // Opens the editor modally on the macro.
    static void EditMakro(TMakro& makro, TAplayMakro apply);

    explicit TMakroEditor4Form(QWidget* parent = nullptr);
    ~TMakroEditor4Form() override;

    // Fills the window from the macro; RunEditMakro then shows it modally.
    void SetMakro(TMakro& makro);
    void RunEditMakro(TMakro& makro);
    void SetApplyMakro(TAplayMakro apply) { ApplyMakro = std::move(apply); }

    void FillMemo();
    void ShowSegments();
    static std::string GetMakroName(const std::string& fileName);
    void SetMakroName(const std::string& fileName);
    const std::string& MakroName() const { return MakroName_; }
    TedState State() const { return edState; }

    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    QsciScintilla* Editor() const { return SynEdit1; }
    TMacroDebugger& Debugger() const { return *fDebugger; }
    TSynKMacroSyn& Highlighter() const { return *highlighter_; }

    // The text in the value margin of a line (from 1) while the debugger is on.
    QString GutterText(int line) const;
    // Prints the text into a PDF file; false when it could not be written.
    bool PrintToPdf(const QString& fileName);

    // Debugger display.
    void SetCurrentLine(int line);
    void PaintGutterGlyphs(int firstLine, int lastLine);
    void DebuggerBreakpointChange(int line);
    void DebuggerCurrentLineChange();
    // Parses the text into the macro and runs the debugger (the plug-in, F9, a connection).
    void ReparseAndRun();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildActions();
    QAction* Action(const char* name, const char* caption, void (TMakroEditor4Form::*slot)(),
                    const QKeySequence& shortcut = {});
    void SetupEditor();
    void ReadSettings();
    void WriteSettings() const;
    void AppendLines(const std::vector<std::string>& lines);
    void GoToLine(int line);
    // The chosen .KMK file in the macro folder; empty when cancelled.
    std::string ChooseMacroFile(bool save);

    // Commands.
    void FindExecute();
    void FindNextExecute();
    void FindPreviousExecute();
    void ReplaceExecute();
    void SearchDialog(bool replace);
    void DoSearch(bool replace, bool backwards);
    void JointExecute();
    void RasterExecute();
    void GroupExecute();
    void SawExecute();
    void PocketExecute();
    void MacroExecute();
    void HardwareExecute();
    void ApplyExecute();
    void ApplyToProjectExecute();
    void HelpExecute();
    void NewExecute();
    void LoadExecute();
    void SaveExecute();
    void PrintExecute();
    void PrinterSetupExecute();
    void ColoursExecute();
    void ParametersExecute();
    void DebugExecute();
    void DebugRunExecute();

    // Debugger display.
    void SetDebugging(bool on);
    void RebuildConnectionButtons();
    void ShowConnectionNames();
    void AddMessage(const std::string& message, int line);
    void UpdateSearchActions();

    std::vector<QToolButton*> fButtons;
    std::string SetupFile;
    std::vector<std::string> FOrigString;
    TedState edState = edRestore;
    TMakro* FMakro = nullptr;
    std::string MakroName_;
    int fCurrentLine = -1;
    std::unique_ptr<TSynKMacroSyn> highlighter_;
    std::unique_ptr<TMacroDebugger> fDebugger;
    bool fSearchFromCaret = false;
    TAplayMakro ApplyMakro;
    std::unique_ptr<TMacroEditorSettings> settings_;
    QString fileFolder_;

    QsciScintilla* SynEdit1 = nullptr;
    TMacroLexer* lexer_ = nullptr;
    TDebugSupportPlugin* plugin_ = nullptr;
    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QWidget* HelpPanel = nullptr;
    QPlainTextEdit* HelpMemo = nullptr;
    QLabel* HelpImage = nullptr;
    QSplitter* HelpSplitter = nullptr;
    QWidget* ControlBar1 = nullptr;
    QToolBar* ToolBarConnections = nullptr;
    QActionGroup* connectionGroup_ = nullptr;
    QLabel* PanelObj1 = nullptr;
    QLabel* PanelObj2 = nullptr;
    TIntegerEdit* CountEdit = nullptr;
    QAction* actFindNext = nullptr;
    QAction* actFindPrev = nullptr;
    QAction* actDebug = nullptr;
    QAction* ActDebugRun = nullptr;
};

} // namespace kastro
