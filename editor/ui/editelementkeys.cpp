// The element editor's keyboard: the view and display letters that the window sees
// before its 3D panel, the editing keys of the panel and the tree (Delete, Ctrl+C,
// Ctrl+V) and the panel's arrows, grid, ruler, snap and zoom keys; Esc only ends the
// choice of a print area.

#include "editor/ui/editelement.h"

#include "editor/editorview.h"
#include "foundation/settings.h"
#include "render/glhelpers.h"
#include "foundation/undo.h"
#include "model/element.h"
#include "model/selection.h"
#include "render/ruler.h"
#include "render/ui/glpanel12.h"
#include "scene/viewactions.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

namespace kastro {

namespace {

constexpr float kArrowStep = 10;
constexpr float kKeyZoom = 1.05f;

// Display-mode tags of the display buttons.
constexpr int kWireModel = 1, kTextured = 3;

} // namespace

void Teditelement::keyPressEvent(QKeyEvent* event)
{
    // Escape, wherever the focus is, only ends the choice of a print area: the editor
    // closes by its buttons and the window's close, so no edit is lost to a stray key.
    if (event->key() == Qt::Key_Escape) {
        FormKeyDown(event->key(), event->modifiers());
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if ((!focus || focus == this || focus == GLPanel121) && FormKeyDown(event->key(), event->modifiers()))
        return;
    QDialog::keyPressEvent(event);
}

bool Teditelement::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Escape) {
        fprintSelection = false;
        return true;
    }
    static const std::string keys = "ABFMNOPTWZ";
    if (key < Qt::Key_A || key > Qt::Key_Z || keys.find(char(key)) == std::string::npos)
        return false;
    if (shift & Qt::ControlModifier)
        ox = oy = 0;
    for (QToolButton* button : ViewButtons) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    auto toggle = [](bool& setting) { setting = !setting; };
    switch (key) {
    case Qt::Key_A:
        cbXYZkordinate->setCurrentIndex((cbXYZkordinate->currentIndex() + 1) % cbXYZkordinate->count());
        ApplyAxisState(cbXYZkordinate->currentIndex());
        break;
    case Qt::Key_P: SetEditorView(0, true); break;
    case Qt::Key_T: SetEditorView(1, true); break;
    case Qt::Key_N: SetEditorView(2, true); break;
    case Qt::Key_B: SetEditorView(3, true); break;
    case Qt::Key_F:
        if (WConfig)
            toggle(WConfig->DrilFill);
        break;
    case Qt::Key_O:
        if (WConfig)
            toggle(WConfig->ShowDrilCenter);
        break;
    case Qt::Key_W: ToolButton53Click(DrawFilled ? kWireModel : kTextured); break;
    case Qt::Key_Z:
        if (WConfig)
            toggle(WConfig->ShowDrilDir);
        if (DrawFilled) {
            ToolButton53Click(kWireModel);
            if (WConfig)
                WConfig->ShowDrilDir = true;
        }
        break;
    default: break;
    }
    Redraw();
    return true;
}

bool Teditelement::GLPanel121KeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift)
{
    const bool ctrl = (shift & Qt::ControlModifier) != 0;
    bool taken = false;
    if (eedit && !eedit->Locked) {
        if (key == Qt::Key_Space) {
            ShowBoundingBox = !ShowBoundingBox;
            ToolButton41->setChecked(ShowBoundingBox);
            taken = true;
        }
        // While the formula strip is open, the objects it names stay as they are.
        if (fKlikFormula && (key == Qt::Key_Delete || key == Qt::Key_V)) {
            taken = true;
        } else if (key == Qt::Key_Delete) {
            ToolButton49Click();
            taken = true;
        } else if (key == Qt::Key_V) {
            // V, with Ctrl or without, keeps the element as it was first.
            AddUndoStep();
            if (ctrl) {
                selekcija->PasteProc(*eedit, this);
                settree(eedit);
                RefreshOtherWindows();
                taken = true;
            }
            Redraw();
        } else if (ctrl && key == Qt::Key_C) {
            selekcija->CopyProc();
            taken = true;
        }
    }
    if (sender != GLPanel121 || !fMouseAction)
        return taken;
    const bool ctrlAlone = (shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
    TRuler& ruler = GLPanel121->Ruler();
    switch (key) {
    case Qt::Key_Left: ctrlAlone ? fMouseAction->Rotate(0, kArrowStep) : fMouseAction->Move(kArrowStep, 0); break;
    case Qt::Key_Right: ctrlAlone ? fMouseAction->Rotate(0, -kArrowStep) : fMouseAction->Move(-kArrowStep, 0); break;
    case Qt::Key_Up: ctrlAlone ? fMouseAction->Rotate(kArrowStep, 0) : fMouseAction->Move(0, kArrowStep); break;
    case Qt::Key_Down: ctrlAlone ? fMouseAction->Rotate(-kArrowStep, 0) : fMouseAction->Move(0, -kArrowStep); break;
    case Qt::Key_G:
        ruler.GridEnabled = !ruler.GridEnabled;
        CanSnap = ruler.GridEnabled && ruler.RulerEnabled;
        break;
    case Qt::Key_R:
        ruler.RulerEnabled = !ruler.RulerEnabled;
        RulerEnabled = ruler.RulerEnabled;
        CanSnap = ruler.GridEnabled && ruler.RulerEnabled;
        break;
    case Qt::Key_S: SnapCheCk = !SnapCheCk; break;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        if (!(shift & Qt::KeypadModifier))
            return taken;
        fMouseAction->Zoom(GLPanel121->width() / 2, GLPanel121->height() / 2, key == Qt::Key_Plus ? -kKeyZoom : kKeyZoom);
        break;
    default: return taken;
    }
    Redraw();
    return true;
}

} // namespace kastro
