/*
 * Reacts to the editor's change and paint notifications by rerunning the macro debugger and
 * redrawing the gutter.
 */
#include "joints/ui/debugsupportplugin.h"

#include "joints/ui/makroeditor4form.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace kastro {

TDebugSupportPlugin::TDebugSupportPlugin(TMakroEditor4Form& form) : QObject(&form), fForm(form)
{
    QsciScintilla* editor = form.Editor();
    connect(editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int, const char*, int, int linesAdded, int, int, int, int, int) {
                // Edits within a line add and remove no lines, so they start no run.
                if (linesAdded != 0)
                    LinesChanged();
            });
    connect(editor, &QsciScintillaBase::SCN_PAINTED, this, &TDebugSupportPlugin::AfterPaint);
}

void TDebugSupportPlugin::LinesChanged()
{
    // Several changes before the event loop returns share one queued run.
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before the run, so line changes made during it can queue another.
        pending_ = false;
        fForm.ReparseAndRun();
    }, Qt::QueuedConnection);
}

void TDebugSupportPlugin::AfterPaint()
{
    QsciScintilla* editor = fForm.Editor();
    const int first = editor->firstVisibleLine();
    const int count = int(editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
    // The last line number is lines() - 1, which caps the range in short texts.
    fForm.PaintGutterGlyphs(first, std::min(editor->lines() - 1, first + count));
}

} // namespace kastro
