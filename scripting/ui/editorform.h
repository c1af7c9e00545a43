#pragma once
// The script editor: a form around a QScintilla control with the debugger's active
// line (white on blue) and value hints under the mouse, the editor object that offers
// its commands through the four interfaces, the tab sheet that holds a tabbed editor,
// and the factory.

#include "foundation/textfile.h"
#include "scripting/ui/editappintfs.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <vector>

class QMenu;
class QsciScintilla;
class QTabWidget;

namespace kastro {

class TEditorForm;
class TEditorFactory;

class TEditor : public IEditor, public IEditCommands, public IFileCommands, public ISearchCommands {
public:
    TEditor(TEditorFactory& factory, TEditorForm* form);
    ~TEditor() override;
    TEditor(const TEditor&) = delete;
    TEditor& operator=(const TEditor&) = delete;

    // IEditor
    void Activate() override;
    void SetActiveLine(int line) override;
    void SetHighlight(bool on) override;
    bool AskSaveChanges() override;
    bool HasForm() const override { return fForm != nullptr; }
    void Close() override;
    std::pair<int, int> GetCaretPos() const override;
    void SetCaret(int column, int line) override;
    void SetSelStart(int position) override;
    QString GetEditorState() const override;
    QString GetFileName() const override { return fFileName; }
    QString GetFileTitle() override;
    bool GetModified() const override;
    QStringList GetLines() const override;
    void OpenFile(const QString& fileName) override;
    // IEditCommands
    bool CanCopy() const override;
    bool CanCut() const override;
    bool CanDelete() const override;
    bool CanPaste() const override;
    bool CanRedo() const override;
    bool CanSelectAll() const override { return HasForm(); }
    bool CanUndo() const override;
    void ExecCopy() override;
    void ExecCut() override;
    void ExecDelete() override;
    void ExecPaste() override;
    void ExecRedo() override;
    void ExecSelectAll() override;
    void ExecUndo() override;
    // IFileCommands
    bool CanClose() const override { return HasForm(); }
    bool CanPrint() const override { return false; }
    bool CanSave() const override;
    bool CanSaveAs() const override { return HasForm(); }
    void ExecClose() override { Close(); }
    void ExecPrint() override {}
    bool ExecSave() override;
    bool ExecSaveAs() override;
    // ISearchCommands
    bool CanFind() const override;
    bool CanFindNext() const override;
    bool CanFindPrev() const override;
    bool CanReplace() const override;
    void ExecFind() override;
    void ExecFindNext() override;
    void ExecFindPrev() override;
    void ExecReplace() override;

    // The form is gone: every operation does nothing from now on.
    void FormDestroyed();
    TEditorForm* Form() const { return fForm; }
    void UpdateCaption();
    void ReleaseUntitledNumber();

private:
    bool SaveTo(const QString& fileName);

    TEditorFactory& factory_;
    QString fFileName;
    TEditorForm* fForm;
    int fUntitledNumber = -1;
    // The file as it was read: an unchanged text saves these bytes again.
    QByteArray fLoaded;
    // How the file's text is written: changed text goes back the same way.
    TextEncoding fEncoding = TextEncoding::Utf8;
};

class TEditorForm : public QWidget {
    Q_OBJECT

public:
    TEditorForm(TEditorKind kind, QWidget* parent);
    ~TEditorForm() override;

    QsciScintilla* SynEditor = nullptr;
    QMenu* pmnuEditor = nullptr;
    TEditor* fEditor = nullptr;
    TEditorKind fKind;
    bool fSearchFromCaret = false;
    int FActiveLine = 0;

    void SetActiveLine(int line);
    // The hint for the word at a text position: the word, " := " and its value; empty
    // without a value hook or when the value is empty or "Unknown Identifier".
    QString HintAt(int position) const;
    // Searches with the last options (after the dialog: from the caret as it said).
    void DoSearch(bool replace, bool backwards);
    void ShowSearchDialog(bool replace);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BecomeActive();
    void StopBeingActive();
};

class TEditorTabSheet : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Message 1066: the sheet frees itself, and its form with it.
    void customEvent(QEvent* event) override;
};
// The message a tabbed editor's form posts to its sheet when it closes.
constexpr int EditorSheetCloseMessage = 1066;

class TEditorFactory : public IEditorFactory {
public:
    bool CanCloseAll() override;
    void CloseAll() override;
    std::shared_ptr<IEditor> CreateBorderless(QWidget* owner) override;
    std::shared_ptr<IEditor> CreateMDIChild(QWidget* parent) override;
    std::shared_ptr<IEditor> CreateTabSheet(QTabWidget* pages) override;
    int GetEditorCount() const override { return int(fEditors.size()); }
    std::shared_ptr<IEditor> GetEditor(int index) const override;
    void RemoveEditor(IEditor* editor) override;
    TGetScriptVarValue GetScriptVarValue() const override { return FGetScriptVarValue; }
    void SetScriptVarValue(TGetScriptVarValue hook) override { FGetScriptVarValue = std::move(hook); }

private:
    std::shared_ptr<IEditor> Make(TEditorKind kind, QWidget* parent);

    std::vector<std::shared_ptr<TEditor>> fEditors;
    TGetScriptVarValue FGetScriptVarValue;
};

} // namespace kastro
