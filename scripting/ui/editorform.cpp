/*
 * Wraps a QScintilla control as a script editor that can sit in a host widget, in a tab or in its
 * own window. The factory makes a form and an editor object as a pair: the factory shares
 * ownership of the editor, Qt's parents or a deferred delete free the form, and each holds a plain
 * pointer to the other that is cleared when one of them goes. Commands run from the editor to the
 * form's control, while focus and close events run from the form back to the editor. Closing is
 * asynchronous: the form's destructor finally takes the editor out of the factory's list.
 */
#include "scripting/ui/editorform.h"

#include "foundation/codepage.h"
#include "foundation/codeedit/ui/editorsearch.h"
#include "foundation/useralerts.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace kastro {

namespace {

constexpr int ActiveLineMarker = 1;
constexpr int ActiveLineIndicator = 8;

// Climbs all the ancestors because QTabWidget keeps its pages in an inner stack, so the tab widget
// is never a page's direct parent. Null when the widget is in no tab.
QTabWidget* TabsOf(QWidget* sheet)
{
    for (QWidget* w = sheet ? sheet->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            return tabs;
    return nullptr;
}

} // namespace

// ---- the commands module's defaults ----

void TEditorCommands::AddRecentFile(const QString& fileName)
{
    // Runs from the back so that a removal does not shift entries still to be checked. With a, b,
    // c, d, e in the list, adding C drops c and gives C, a, b, d, e.
    for (int i = RecentFiles.size() - 1; i >= 0; --i)
        if (RecentFiles[i].compare(fileName, Qt::CaseInsensitive) == 0)
            RecentFiles.removeAt(i);
    RecentFiles.prepend(fileName);
    while (RecentFiles.size() > 5)
        RecentFiles.removeLast();
}

// Slot k stands for number k + 1. With 1 and 3 taken the slots are true, false, true, so the
// answer is 2; with no gap the list grows by one.
int TEditorCommands::GetUntitledNumber()
{
    for (std::size_t k = 0; k < usedNumbers.size(); ++k)
        if (!usedNumbers[k]) {
            usedNumbers[k] = true;
            return int(k) + 1;
        }
    usedNumbers.push_back(true);
    return int(usedNumbers.size());
}

void TEditorCommands::ReleaseUntitledNumber(int number)
{
    // The range check also lets through the -1 of an editor that never took a number, without
    // effect.
    if (number >= 1 && number <= int(usedNumbers.size()))
        usedNumbers[std::size_t(number - 1)] = false;
}

TEditorCommands& EditorCommands()
{
    // Built once, at the first call. Both dialogs are replaceable function fields, so a host can
    // put its own in their place; an empty file name from SaveDialog means cancelled.
    static TEditorCommands commands = [] {
        TEditorCommands c;
        c.SaveDialog = [](const QString& start) {
            return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), start);
        };
        c.AskYesNoCancel = [](const QString& caption, const QString& text) {
            return int(QMessageBox::question(QApplication::activeWindow(), caption, text,
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
        };
        return c;
    }();
    return commands;
}

TActiveEditor& ActiveEditor()
{
    static TActiveEditor active;
    return active;
}

// ---- TEditor ----

TEditor::TEditor(TEditorFactory& factory, TEditorForm* form) : factory_(factory), fForm(form) {}

// A form that outlives its editor must not call back into it, so its pointer is cleared here.
TEditor::~TEditor()
{
    if (fForm)
        fForm->fEditor = nullptr;
}

void TEditor::Activate()
{
    if (!fForm)
        return;
    if (fForm->fKind == TEditorKind::ekInTabsheet) {
        if (QTabWidget* tabs = TabsOf(fForm)) {
            // The page of the tab widget is the sheet, the form's parent, not the form itself.
            tabs->setCurrentWidget(fForm->parentWidget());
            SetHighlight(false);
        }
    } else {
        fForm->window()->raise();
        fForm->window()->activateWindow();
    }
}

void TEditor::SetActiveLine(int line)
{
    if (fForm)
        fForm->SetActiveLine(line);
}

void TEditor::SetHighlight(bool on)
{
    if (!fForm || fForm->fKind != TEditorKind::ekInTabsheet)
        return;
    if (QTabWidget* tabs = TabsOf(fForm)) {
        const int index = tabs->indexOf(fForm->parentWidget());
        // An invalid QColor gives the tab its default text colour back.
        tabs->tabBar()->setTabTextColor(index, on ? Qt::red : QColor());
    }
}

// True means that closing may go on. Yes passes on the result of the save, so a cancelled file
// dialog or a failed write keeps the editor open, as does any answer other than Yes or No.
bool TEditor::AskSaveChanges()
{
    if (!fForm || !GetModified())
        return true;
    Activate();
    QApplication::beep();
    const QString text = QString("The text in the \"%1\" file has changed.\r\n\r\nDo you want to save the modifications?")
                             .arg(GetFileTitle());
    switch (EditorCommands().AskYesNoCancel(QApplication::applicationDisplayName(), text)) {
    case QMessageBox::Yes: return ExecSave();
    case QMessageBox::No: return true;
    default: return false;
    }
}

// Only asks the form to close; closeEvent may still refuse, and the form is freed later from the
// event loop.
void TEditor::Close()
{
    if (!fForm)
        return;
    if (!fFileName.isEmpty())
        EditorCommands().AddRecentFile(fFileName);
    ReleaseUntitledNumber();
    fForm->close();
}

// QScintilla counts lines and columns from 0 and gives the line first; callers get the column
// first and both from 1. The start of the text is (1, 1), and SetCaret converts back.
std::pair<int, int> TEditor::GetCaretPos() const
{
    if (!fForm)
        return {-1, -1};
    int line = 0, index = 0;
    fForm->SynEditor->getCursorPosition(&line, &index);
    return {index + 1, line + 1};
}

void TEditor::SetCaret(int column, int line)
{
    if (fForm)
        fForm->SynEditor->setCursorPosition(line - 1, column - 1);
}

void TEditor::SetSelStart(int position)
{
    // Anchor and caret get the same position, so nothing is selected. Scintilla positions count
    // bytes of the UTF-8 text, not letters.
    if (fForm)
        fForm->SynEditor->SendScintilla(QsciScintillaBase::SCI_SETSEL, position, position);
}

QString TEditor::GetEditorState() const
{
    if (!fForm)
        return {};
    if (fForm->SynEditor->isReadOnly())
        return "Read Only";
    return fForm->SynEditor->SendScintilla(QsciScintillaBase::SCI_GETOVERTYPE) ? "Overwrite" : "Insert";
}

// An untitled editor takes its number at the first request for a title and keeps it until
// ReleaseUntitledNumber, so this getter changes state.
QString TEditor::GetFileTitle()
{
    if (!fFileName.isEmpty())
        return QFileInfo(fFileName).fileName();
    if (fUntitledNumber == -1)
        fUntitledNumber = EditorCommands().GetUntitledNumber();
    return "Untitled" + QString::number(fUntitledNumber);
}

bool TEditor::GetModified() const { return fForm && fForm->SynEditor->isModified(); }

// The pattern tries \r\n first, so a Windows line end does not count as two: "a\r\nb" gives two
// lines. A line end at the very end of the text adds an empty last line.
QStringList TEditor::GetLines() const
{
    return fForm ? fForm->SynEditor->text().split(QRegularExpression("\r\n|\n|\r")) : QStringList();
}

void TEditor::OpenFile(const QString& fileName)
{
    if (!fForm)
        return;
    fFileName = fileName;
    QFile file(fileName);
    // Cleared first so that a file that can't be opened leaves no bytes of the previous one. The
    // null array then tells SaveTo to encode the control's text.
    fLoaded.clear();
    fEncoding = TextEncoding::Utf8;
    std::string text;
    if (file.open(QIODevice::ReadOnly)) {
        fLoaded = file.readAll();
        // Read as the script runner reads it: older scripts are Windows-1250.
        text = DecodeText(std::string_view(fLoaded.constData(), std::size_t(fLoaded.size())), &fEncoding);
    }
    fForm->SynEditor->setText(QString::fromStdString(text));
    // setText counts as a change, so the flag is reset after it; otherwise a file just opened
    // would ask to be saved.
    fForm->SynEditor->setModified(false);
    UpdateCaption();
}

// A borderless editor has no caption of its own and is left alone. A tab must already be in its
// tab widget, or there is no text to set.
void TEditor::UpdateCaption()
{
    if (!fForm)
        return;
    if (fForm->fKind == TEditorKind::ekInTabsheet) {
        if (QTabWidget* tabs = TabsOf(fForm))
            tabs->setTabText(tabs->indexOf(fForm->parentWidget()), GetFileTitle());
    } else if (fForm->fKind == TEditorKind::ekMDIChild) {
        fForm->setWindowTitle(GetFileTitle() + " - Editor");
    }
}

void TEditor::ReleaseUntitledNumber()
{
    EditorCommands().ReleaseUntitledNumber(fUntitledNumber);
    fUntitledNumber = -1;
}

bool TEditor::CanCopy() const { return fForm && fForm->SynEditor->hasSelectedText(); }
// CanCopy has already checked the form, so the second half may use it without another test.
bool TEditor::CanCut() const { return CanCopy() && !fForm->SynEditor->isReadOnly(); }
bool TEditor::CanDelete() const { return CanCut(); }
bool TEditor::CanPaste() const { return fForm && fForm->SynEditor->SendScintilla(QsciScintillaBase::SCI_CANPASTE); }
bool TEditor::CanRedo() const { return fForm && fForm->SynEditor->isRedoAvailable(); }
bool TEditor::CanUndo() const { return fForm && fForm->SynEditor->isUndoAvailable(); }

void TEditor::ExecCopy() { if (fForm) fForm->SynEditor->copy(); }
void TEditor::ExecCut() { if (fForm) fForm->SynEditor->cut(); }
void TEditor::ExecDelete() { if (fForm) fForm->SynEditor->removeSelectedText(); }
void TEditor::ExecPaste() { if (fForm) fForm->SynEditor->paste(); }
void TEditor::ExecRedo() { if (fForm) fForm->SynEditor->redo(); }
void TEditor::ExecSelectAll() { if (fForm) fForm->SynEditor->selectAll(); }
void TEditor::ExecUndo() { if (fForm) fForm->SynEditor->undo(); }

// An untitled editor can be saved even without changes, as it has no file yet.
bool TEditor::CanSave() const { return fForm && (GetModified() || fFileName.isEmpty()); }

// Both callers have checked the form, which is used here without a test.
bool TEditor::SaveTo(const QString& fileName)
{
    // An unchanged text goes back as the bytes it came from; a changed one in the
    // file's encoding, or as UTF-8 when Windows-1250 cannot hold all its letters.
    QByteArray bytes = fLoaded;
    if (GetModified() || fLoaded.isNull()) {
        const std::string text = fForm->SynEditor->text().toStdString();
        // Encodes the text to Windows-1250 and back and compares: a Cyrillic letter, for instance,
        // does not survive the trip. The switch to UTF-8 is kept, so later saves of this editor
        // use it too.
        if (fEncoding == TextEncoding::Ansi && Cp1250ToUtf8(Utf8ToCp1250(text)) != text)
            fEncoding = TextEncoding::Utf8;
        const std::string encoded = EncodeText(text, fEncoding);
        bytes = QByteArray(encoded.data(), qsizetype(encoded.size()));
    }
    QFile file(fileName);
    // A full disk refuses the bytes only when they are written out of the buffer.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        ShowMessage("Cannot create file \"" + fileName.toStdString() + "\". " + file.errorString().toStdString());
        return false;
    }
    // What was written becomes the loaded state, so saving again without a change writes the same
    // bytes.
    fLoaded = bytes;
    fForm->SynEditor->setModified(false);
    return true;
}

bool TEditor::ExecSave()
{
    if (!fForm)
        return false;
    return fFileName.isEmpty() ? ExecSaveAs() : SaveTo(fFileName);
}

bool TEditor::ExecSaveAs()
{
    if (!fForm)
        return false;
    const QString chosen = EditorCommands().SaveDialog(fFileName);
    if (chosen.isEmpty())
        return false;
    // Done only after a name was chosen: a cancelled dialog leaves the editor its number and
    // title. From here on the title comes from the file name.
    ReleaseUntitledNumber();
    fFileName = chosen;
    UpdateCaption();
    return SaveTo(fFileName);
}

bool TEditor::CanFind() const
{
    // Only empty lines count as no text.
    return fForm && !fForm->SynEditor->text().remove('\r').remove('\n').isEmpty();
}
bool TEditor::CanFindNext() const { return CanFind() && !EditorSearchOptions().SearchText.isEmpty(); }
bool TEditor::CanFindPrev() const { return CanFindNext(); }
bool TEditor::CanReplace() const { return CanFind() && !fForm->SynEditor->isReadOnly(); }
void TEditor::ExecFind() { if (fForm) fForm->ShowSearchDialog(false); }
void TEditor::ExecFindNext() { if (fForm) fForm->DoSearch(false, false); }
void TEditor::ExecFindPrev() { if (fForm) fForm->DoSearch(false, true); }
void TEditor::ExecReplace() { if (fForm) fForm->ShowSearchDialog(true); }

// Called from the form's destructor. The form pointer goes first, so that nothing below reaches
// into a half-destroyed form, and the active entry is cleared because it holds plain pointers to
// this object.
void TEditor::FormDestroyed()
{
    fForm = nullptr;
    TActiveEditor& active = ActiveEditor();
    if (active.Editor == this)
        active = {};
    // Must stay the last statement: the factory may hold the last reference, and then this call
    // deletes the editor.
    factory_.RemoveEditor(this);
}

// ---- TEditorForm ----

TEditorForm::TEditorForm(TEditorKind kind, QWidget* parent) : QWidget(parent), fKind(kind)
{
    setObjectName("EditorForm");
    setWindowTitle("Editor");
    SynEditor = new QsciScintilla(this);
    SynEditor->setObjectName("SynEditor");
    // Makes Scintilla's positions UTF-8 byte offsets; SetActiveLine relies on this when it
    // measures a line.
    SynEditor->setUtf8(true);
    // The marker can only colour the line's background, so an indicator of the text-colour style
    // turns its letters white.
    SynEditor->markerDefine(QsciScintilla::Background, ActiveLineMarker);
    SynEditor->setMarkerBackgroundColor(Qt::blue, ActiveLineMarker);
    SynEditor->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, ActiveLineIndicator, QsciScintillaBase::INDIC_TEXTFORE);
    SynEditor->SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, ActiveLineIndicator, QColor(Qt::white));
    // The mouse must rest for 500 milliseconds before the hint signal comes.
    SynEditor->SendScintilla(QsciScintillaBase::SCI_SETMOUSEDWELLTIME, 500);
    connect(SynEditor, &QsciScintilla::SCN_DWELLSTART, this, [this](int position, int x, int y) {
        const QString hint = HintAt(position);
        if (!hint.isEmpty())
            QToolTip::showText(SynEditor->viewport()->mapToGlobal(QPoint(x, y)), hint, SynEditor);
    });
    pmnuEditor = new QMenu(this);
    pmnuEditor->setObjectName("pmnuEditor");
    const std::pair<const char*, void (QsciScintilla::*)()> items[] = {
        {"Undo", &QsciScintilla::undo}, {"Redo", &QsciScintilla::redo}, {"Cut", &QsciScintilla::cut},
        {"Copy", &QsciScintilla::copy}, {"Paste", &QsciScintilla::paste},
        {"Delete", &QsciScintilla::removeSelectedText}, {"Select All", nullptr}};
    for (const auto& [caption, slot] : items) {
        QAction* action = pmnuEditor->addAction(caption);
        if (slot)
            connect(action, &QAction::triggered, SynEditor, slot);
        else
            connect(action, &QAction::triggered, SynEditor, [this] { SynEditor->selectAll(); });
    }
    // Replaces the control's built-in context menu with the one built above.
    SynEditor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SynEditor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmnuEditor->popup(SynEditor->mapToGlobal(at)); });
    SynEditor->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SynEditor);
}

// The pointer is null when the editor went first; then there is nobody to tell.
TEditorForm::~TEditorForm()
{
    if (fEditor)
        fEditor->FormDestroyed();
}

void TEditorForm::SetActiveLine(int line)
{
    FActiveLine = line;
    const int top = int(SynEditor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE)) + 1;
    const int shown = int(SynEditor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
    if (line < top + 2 || line > top + shown - 2)
        SynEditor->setFirstVisibleLine(std::max(0, line - shown / 2 - 1));
    SynEditor->setCursorPosition(line - 1, 0);
    SynEditor->markerDeleteAll(ActiveLineMarker);
    const long length = SynEditor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    SynEditor->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, ActiveLineIndicator);
    // The old line's colours are removed over the whole text before the new ones are set. A line
    // of 0 or below therefore leaves no line marked.
    SynEditor->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0, length);
    if (line > 0) {
        SynEditor->markerAdd(line - 1, ActiveLineMarker);
        const long from = SynEditor->positionFromLineIndex(line - 1, 0);
        // The length is in UTF-8 bytes, as the indicator range is: a letter such as č counts as
        // two. The line end is included.
        SynEditor->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, from, SynEditor->text(line - 1).toUtf8().size());
    }
    SynEditor->viewport()->update();
}

QString TEditorForm::HintAt(int position) const
{
    // Fetched anew for each hint, so a hook set or removed later also works for forms already
    // open.
    const TGetScriptVarValue hook = GI_EditorFactory().GetScriptVarValue();
    if (!hook)
        return {};
    const long start = SynEditor->SendScintilla(QsciScintillaBase::SCI_WORDSTARTPOSITION, position, true);
    const long end = SynEditor->SendScintilla(QsciScintillaBase::SCI_WORDENDPOSITION, position, true);
    // With the word-characters-only flag both ends fall together when the position touches no
    // word, for instance between two spaces.
    if (end <= start)
        return {};
    const QString word = SynEditor->text(int(start), int(end));
    const std::string value = hook(word.toStdString());
    if (value.empty() || value == "Unknown Identifier")
        return {};
    return word + " := " + QString::fromStdString(value);
}

void TEditorForm::DoSearch(bool replace, bool backwards)
{
    RunEditorSearch(*SynEditor, replace, fSearchFromCaret, backwards, DefaultSearchPrompts());
}

// The dialog's "from caret" choice holds for the first search only. Afterwards the flag is true,
// so that find next goes on from the last match instead of starting over.
void TEditorForm::ShowSearchDialog(bool replace)
{
    if (!AskEditorSearch(replace, this))
        return;
    fSearchFromCaret = EditorSearchOptions().FromCaret;
    if (!EditorSearchOptions().SearchText.isEmpty()) {
        DoSearch(replace, EditorSearchOptions().Backwards);
        fSearchFromCaret = true;
    }
}

// Both ways out are deferred, since the form is still handling its own event here. A tabbed form
// leaves the work to its sheet, which owns it and must also take its tab away; other forms delete
// themselves.
void TEditorForm::closeEvent(QCloseEvent* event)
{
    if (fEditor && !fEditor->AskSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    if (fKind == TEditorKind::ekInTabsheet && parentWidget())
        QCoreApplication::postEvent(parentWidget(), new QEvent(QEvent::Type(EditorSheetCloseMessage)));
    else
        deleteLater();
}

bool TEditorForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SynEditor && event->type() == QEvent::FocusIn)
        BecomeActive();
    else if (watched == SynEditor && event->type() == QEvent::FocusOut)
        StopBeingActive();
    // The focus events are only observed: the base filter returns false, so the control still gets
    // them.
    return QWidget::eventFilter(watched, event);
}

void TEditorForm::BecomeActive()
{
    if (!fEditor)
        return;
    // One object fills all four fields, each converted to its own interface. The tab's highlight
    // goes out, as the user has now reached the editor.
    ActiveEditor() = {fEditor, fEditor, fEditor, fEditor};
    fEditor->SetHighlight(false);
}

void TEditorForm::StopBeingActive()
{
    TActiveEditor& active = ActiveEditor();
    // Clears only its own entry, since another editor may have taken the place already.
    if (active.Editor == fEditor)
        active = {};
}

void TEditorTabSheet::customEvent(QEvent* event)
{
    // 1066 lies in Qt's range for user events, which starts at 1000, so QObject delivers it
    // through customEvent.
    if (event->type() == QEvent::Type(EditorSheetCloseMessage)) {
        if (QTabWidget* tabs = TabsOf(this))
            tabs->removeTab(tabs->indexOf(this));
        // removeTab only takes the page out and does not delete it. Deleting the sheet also
        // deletes its form, whose destructor removes the editor from the factory.
        deleteLater();
    }
}

// ---- TEditorFactory ----

bool TEditorFactory::CanCloseAll()
{
    // Asks the newest editor first and stops at the first refusal; files saved up to then stay
    // saved.
    for (auto it = fEditors.rbegin(); it != fEditors.rend(); ++it)
        if (!(*it)->AskSaveChanges())
            return false;
    return true;
}

void TEditorFactory::CloseAll()
{
    // The copy keeps the editors alive and the loop valid even if fEditors changes while they
    // close.
    const std::vector<std::shared_ptr<TEditor>> editors = fEditors;
    for (auto it = editors.rbegin(); it != editors.rend(); ++it)
        (*it)->Close();
}

// The editor is shared between the factory's list and the caller, while the form points to it
// without owning it. The form needs the editor's address before it can report focus or closing.
std::shared_ptr<IEditor> TEditorFactory::Make(TEditorKind kind, QWidget* parent)
{
    auto* form = new TEditorForm(kind, parent);
    auto editor = std::make_shared<TEditor>(*this, form);
    form->fEditor = editor.get();
    fEditors.push_back(editor);
    return editor;
}

std::shared_ptr<IEditor> TEditorFactory::CreateBorderless(QWidget* owner)
{
    std::shared_ptr<IEditor> editor = Make(TEditorKind::ekBorderless, owner);
    TEditorForm* form = static_cast<TEditor&>(*editor).Form();
    if (owner) {
        // An owner that already has a layout keeps it, and the form is added to that one.
        if (!owner->layout()) {
            auto* layout = new QVBoxLayout(owner);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        owner->layout()->addWidget(form);
    }
    form->show();
    return editor;
}

std::shared_ptr<IEditor> TEditorFactory::CreateMDIChild(QWidget* parent)
{
    std::shared_ptr<IEditor> editor = Make(TEditorKind::ekMDIChild, nullptr);
    TEditorForm* form = static_cast<TEditor&>(*editor).Form();
    // The Window flag makes the form a top-level window although it has a parent, which still
    // frees it. Changing the parent hides a widget, so show comes after it.
    form->setParent(parent, Qt::Window);
    static_cast<TEditor&>(*editor).UpdateCaption();
    form->show();
    return editor;
}

// Order matters: the sheet must be in the tab widget before UpdateCaption can find its tab and
// replace the empty text. Focus comes last and makes this the active editor through the event
// filter.
std::shared_ptr<IEditor> TEditorFactory::CreateTabSheet(QTabWidget* pages)
{
    auto* sheet = new TEditorTabSheet;
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    std::shared_ptr<IEditor> editor = Make(TEditorKind::ekInTabsheet, sheet);
    TEditor& made = static_cast<TEditor&>(*editor);
    layout->addWidget(made.Form());
    pages->addTab(sheet, QString());
    pages->setCurrentWidget(sheet);
    made.UpdateCaption();
    made.Form()->SynEditor->setFocus();
    return editor;
}

std::shared_ptr<IEditor> TEditorFactory::GetEditor(int index) const
{
    // Indexes follow the order of creation and shift down when an earlier editor is removed; one
    // out of range gives null.
    return index >= 0 && index < GetEditorCount() ? fEditors[std::size_t(index)] : nullptr;
}

void TEditorFactory::RemoveEditor(IEditor* editor)
{
    // Compares addresses only. Dropping the list's reference deletes the editor unless a caller
    // still holds one.
    std::erase_if(fEditors, [editor](const std::shared_ptr<TEditor>& e) { return e.get() == editor; });
}

namespace {
std::unique_ptr<TEditorFactory>& FactorySlot()
{
    static std::unique_ptr<TEditorFactory> factory;
    return factory;
}
} // namespace

IEditorFactory& GI_EditorFactory()
{
    // Made on first use, so a call after ReleaseEditorFactory starts a new factory with no editors
    // and no value hook.
    if (!FactorySlot())
        FactorySlot() = std::make_unique<TEditorFactory>();
    return *FactorySlot();
}

void ReleaseEditorFactory()
{
    // Editors held only by the list die here, and their destructors detach any forms still open.
    FactorySlot().reset();
    EditorSearchOptions() = {};
}

} // namespace kastro
