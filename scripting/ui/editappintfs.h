#pragma once
// What a script editor offers its host, as four interfaces whose members keep the
// order of the host's command slots, and the factory that makes editors.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTabWidget;
class QWidget;

namespace kastro {

enum class TEditorKind { ekBorderless = 0, ekInTabsheet = 1, ekMDIChild = 2 };

// The value text of the script variable of that name (a debugging host's hook).
using TGetScriptVarValue = std::function<std::string(const std::string& name)>;

class IEditor {
public:
    virtual ~IEditor() = default;
    virtual void Activate() = 0;
    virtual void SetActiveLine(int line) = 0;
    virtual void SetHighlight(bool on) = 0;
    virtual bool AskSaveChanges() = 0;
    virtual bool HasForm() const = 0;
    virtual void Close() = 0;
    // (column, line); (-1, -1) without form.
    virtual std::pair<int, int> GetCaretPos() const = 0;
    virtual void SetCaret(int column, int line) = 0;
    virtual void SetSelStart(int position) = 0;
    virtual QString GetEditorState() const = 0;
    virtual QString GetFileName() const = 0;
    virtual QString GetFileTitle() = 0;
    virtual bool GetModified() const = 0;
    virtual QStringList GetLines() const = 0;
    virtual void OpenFile(const QString& fileName) = 0;
};

class IEditCommands {
public:
    virtual ~IEditCommands() = default;
    virtual bool CanCopy() const = 0;
    virtual bool CanCut() const = 0;
    virtual bool CanDelete() const = 0;
    virtual bool CanPaste() const = 0;
    virtual bool CanRedo() const = 0;
    virtual bool CanSelectAll() const = 0;
    virtual bool CanUndo() const = 0;
    virtual void ExecCopy() = 0;
    virtual void ExecCut() = 0;
    virtual void ExecDelete() = 0;
    virtual void ExecPaste() = 0;
    virtual void ExecRedo() = 0;
    virtual void ExecSelectAll() = 0;
    virtual void ExecUndo() = 0;
};

class IFileCommands {
public:
    virtual ~IFileCommands() = default;
    virtual bool CanClose() const = 0;
    virtual bool CanPrint() const = 0;
    virtual bool CanSave() const = 0;
    virtual bool CanSaveAs() const = 0;
    virtual void ExecClose() = 0;
    virtual void ExecPrint() = 0;
    virtual bool ExecSave() = 0;
    virtual bool ExecSaveAs() = 0;
};

class ISearchCommands {
public:
    virtual ~ISearchCommands() = default;
    virtual bool CanFind() const = 0;
    virtual bool CanFindNext() const = 0;
    virtual bool CanFindPrev() const = 0;
    virtual bool CanReplace() const = 0;
    virtual void ExecFind() = 0;
    virtual void ExecFindNext() = 0;
    virtual void ExecFindPrev() = 0;
    virtual void ExecReplace() = 0;
};

class IEditorFactory {
public:
    virtual ~IEditorFactory() = default;
    virtual bool CanCloseAll() = 0;
    virtual void CloseAll() = 0;
    virtual std::shared_ptr<IEditor> CreateBorderless(QWidget* owner) = 0;
    virtual std::shared_ptr<IEditor> CreateMDIChild(QWidget* parent) = 0;
    virtual std::shared_ptr<IEditor> CreateTabSheet(QTabWidget* pages) = 0;
    virtual int GetEditorCount() const = 0;
    virtual std::shared_ptr<IEditor> GetEditor(int index) const = 0;
    virtual void RemoveEditor(IEditor* editor) = 0;
    virtual TGetScriptVarValue GetScriptVarValue() const = 0;
    virtual void SetScriptVarValue(TGetScriptVarValue hook) = 0;
};

// What editors need of their host's commands module: the recent files, the save
// dialog and the numbers of untitled editors. The defaults keep the recent files and
// the numbers here and ask with the program's dialogs.
struct TEditorCommands {
    QStringList RecentFiles;  // the newest first, at most 5, no name twice
    void AddRecentFile(const QString& fileName);
    std::function<QString(const QString& startFile)> SaveDialog;
    // The lowest free number from 1 up, and its release.
    int GetUntitledNumber();
    void ReleaseUntitledNumber(int number);
    // Yes, No or Cancel to "save the changes?" (QMessageBox answers).
    std::function<int(const QString& caption, const QString& text)> AskYesNoCancel;
    std::vector<bool> usedNumbers;
};
TEditorCommands& EditorCommands();

// The editor that last had the focus, through its four interfaces; cleared when it
// loses the focus.
struct TActiveEditor {
    IEditor* Editor = nullptr;
    IEditCommands* EditCommands = nullptr;
    IFileCommands* FileCommands = nullptr;
    ISearchCommands* SearchCommands = nullptr;
};
TActiveEditor& ActiveEditor();

// The program-wide factory, made at start-up and released at shutdown.
IEditorFactory& GI_EditorFactory();
void ReleaseEditorFactory();

} // namespace kastro
