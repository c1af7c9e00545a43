/*
 * Opens the handle windows for front and handle elements and plugs the edge-banding panel, the
 * sided-object editor and the collision pop-up into the shared hook table. The three Edit
 * functions check the element's real type and do nothing for other kinds. RegisterEditorDialogs
 * has to run before the editor uses these hooks; running it again simply replaces the same
 * entries.
 */
#include "editor/ui/editordialogs.h"

#include "editor/ui/dozvoljenipolozajiform.h"
#include "editor/ui/editorhooks.h"
#include "editor/ui/frontapolozajruckicaform.h"
#include "editor/ui/kantiranjeedit.h"
#include "editor/ui/orjentacijeruckiceform.h"
#include "editor/ui/sidedobjectedit.h"

#include "construction/carcass/fronts.h"
#include "scene/ui/collisionsetup.h"

#include <QCursor>

namespace kastro {

void EditAllowedHandlePositions(TElement& element)
{
    auto* front = dynamic_cast<TfrontaElement*>(&element);
    if (!front)
        return;
    TDozvoljeniPolozajiRuckiceEditForm form;
    form.SetPolozajIOrjentacija(&front->RuckicaNaFronti());
    // exec blocks until the dialog closes, so the form can live on the stack while it holds a
    // pointer into the front.
    form.exec();
}

void EditHandlePosition(TElement& element)
{
    if (auto* front = dynamic_cast<TfrontaElement*>(&element))
        TFrontaPolozajRuckicaForm::Open(&front->RuckicaNaFronti(), front, QCursor::pos());
}

void EditHandleOrientations(TElement& element)
{
    if (auto* handle = dynamic_cast<TRuckicaElement*>(&element))
        TOrjentacijeRuckiceEditForm::Open(&handle->RuckicaSetup(), QCursor::pos());
}

void RegisterEditorDialogs()
{
    TElementEditorHooks& hooks = ElementEditorHooks();
    hooks.NewEdgeBandPanel = [](QWidget* parent, std::function<void()> before,
                                std::function<void()> changed) -> QWidget* {
        auto* panel = new TKantiranjeEdit(parent);
        // The callbacks are moved into the panel and live as long as it does. Each is tested
        // first, since calling an empty std::function throws.
        panel->BeforeChange = [before = std::move(before)](TKantiranjeEdit&) {
            if (before)
                before();
        };
        panel->OnChange = [changed = std::move(changed)](TKantiranjeEdit&) {
            if (changed)
                changed();
        };
        return panel;
    };
    hooks.EdgeBandSelection = [](QWidget* panel, const std::vector<TKastroObject*>& selection) {
        // A null panel or a widget of another class is ignored.
        if (auto* bands = qobject_cast<TKantiranjeEdit*>(panel))
            bands->SetList(selection);
    };
    hooks.NewSidedObjectEditor = [](QWidget* parent, std::function<void()> changed) -> QWidget* {
        auto* editor = new TSidedObjectEdit(parent);
        editor->fOnchange = [changed = std::move(changed)](TSidedObjectEdit&) {
            if (changed)
                changed();
        };
        return editor;
    };
    hooks.CollisionSetup = [](QWidget* owner, int x, int y, int colour, float transparency,
                              std::function<void(int, float)> changed) {
        // One pop-up per use; it frees itself when it loses the focus.
        auto* popup = new TCollisionSetupForm(owner);
        popup->setObjectName("CollisionSetupForm");
        // Red sits in the lowest byte: 0x804020 gives red 0x20, green 0x40 and blue 0x80. The
        // callback below packs the colour in the same order.
        popup->SetBoja(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
        popup->SetProzirnost(transparency);
        // The raw popup pointer is enough here because the popup itself is handed the callback.
        popup->PopUp(QPoint(x, y), [popup, changed = std::move(changed)] {
            const QColor c = popup->Boja();
            if (changed)
                changed(c.red() | (c.green() << 8) | (c.blue() << 16), popup->Prozirnost());
        });
    };
    hooks.EditSidedObject = [](QWidget* editor, TSideRenderingObject& object) {
        if (auto* sided = qobject_cast<TSidedObjectEdit*>(editor))
            sided->SetSideRenderingObject(&object);
    };
}

} // namespace kastro
