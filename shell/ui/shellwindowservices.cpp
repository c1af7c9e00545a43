#include "shell/ui/shellwindowservices.h"

#include "foundation/failactionlist.h"
#include "foundation/ui/passwordquery.h"
#include "joints/ui/generalfiltereditorform.h"
#include "model/ui/getmatdebform.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/ui/elmloader.h"
#include "shell/hardwareitems.h"
#include "shell/ui/failactionform.h"
#include "shell/ui/picprev.h"
#include "shell/ui/racunamporuka.h"

#include <QImage>

namespace kastro {

void RegisterShellWindowServices()
{
    ProjectGenerationReaders().ReadProgress = RacunamProgress;
    TElmLoader::SetCalculatingNotice([](bool show) {
        if (show)
            ShowRacunamPoruka(false);
        else
            HideRacunamPoruka();
    });
    TGeneralFilterEditorForm::SetPicturePreview([](const QImage& picture) { TPicprevForm::ShowPicture(picture); });
    // Locked elements ask their password; the material checks ask which of a
    // material's thicknesses a board takes; unknown hardware met while reading asks
    // what to do, offering the catalogue's items.
    InstallPasswordPrompt();
    static TGetMatDebChooser thicknessChooser;
    SetThicknessChooser(&thicknessChooser);
    SetHardwareItems(&CatalogueHardwareItems());
    if (!FailActionList)
        FailActionList = std::make_unique<TMyActionList>();
    InstallWhatToDoQuestion(*FailActionList);
}

} // namespace kastro
