#include "shell/ui/shellwindowservices.h"

#include "joints/ui/generalfiltereditorform.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/ui/elmloader.h"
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
}

} // namespace kastro
