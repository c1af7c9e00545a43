/*
 * Fills the scene's table of tool windows with functions that open the light, sun and lamp list
 * windows, so the scene can show them without knowing their classes. The light and lamp windows
 * are modal and last for one call; the sun window stays open and is shared through the pointer
 * SunPositionForm returns.
 */
#include "scene/ui/lightwindows.h"

#include "render/meshobjects.h"
#include "scene/renderablelightsources.h"
#include "scene/scenetools.h"
#include "scene/ui/lightlisteditor.h"
#include "scene/ui/simplelighteditform.h"
#include "scene/ui/sunpositionform.h"

#include <QApplication>

namespace kastro {

void RegisterLightWindows()
{
    RegisterLampLights();
    TSceneToolWindows& tools = SceneToolWindows();
    tools.EditLight = [](TGLLightSource& light, std::function<void()> change) {
        TSimpleLightEditForm::EditLight(light, [change](TGLLightSource&) { if (change) change(); },
                                        QApplication::activeWindow());
    };
    tools.ShowSunPosition = [](TSunPosition& sun, std::function<void()> change) {
        // A reference to the shared pointer, so the assignment below registers the new window.
        TSunPositionForm*& form = SunPositionForm();
        if (!form) {
            form = new TSunPositionForm(QApplication::activeWindow());
            form->setAttribute(Qt::WA_DeleteOnClose);
        }
        form->SetSunPosition(&sun);
        // The window outlives this call, so it keeps its own copy of change; each command replaces
        // the previous one.
        form->SetOnChange([change](TSunPosition&) { if (change) change(); });
        form->show();
        form->raise();
    };
    tools.SunGone = [](TSunPosition& sun) {
        TSunPositionForm* form = SunPositionForm();
        // A window showing another sun is left alone.
        if (!form || form->SunPosition() != &sun)
            return;
        // Closed, it frees itself; the next sun command makes a new one.
        form->SetSunPosition(nullptr);
        // Cleared before closing, so that no later command picks up a window about to be freed.
        SunPositionForm() = nullptr;
        form->close();
    };
    tools.EditLamps = [](const std::vector<TElement*>& elements, std::function<void()> change) {
        TLIghtListEditor::EditLamps(elements, std::move(change), QApplication::activeWindow());
    };
}

} // namespace kastro
