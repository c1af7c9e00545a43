#include "joints/ui/potrosnisearchform.h"

#include "catalogues/hardwareclassification.h"
#include "catalogues/potrosnidata.h"
#include "joints/ui/generalfiltereditorform.h"

namespace kastro {

bool TPotrosniSearchForm::OdaberiPotrosniPoSifri(std::string& code, double& quantity)
{
    code.clear();
    quantity = 0;
    auto* form = new TGeneralFilterEditorForm;
    form->setWindowFlag(Qt::WindowStaysOnTopHint);
    form->AddIterableList(&PotrosniData().Lista(Komadni));
    form->SetDPKS(&PotrosniData().DPKS());
    auto* chosen = dynamic_cast<IDataProvider*>(form->GetSelected(VPPanel(vpBottom)));
    if (!chosen)
        return false;
    TProviderData data;
    chosen->ProvideParamData(0, data);
    code = data.col2;
    quantity = 1;
    return true;
}

} // namespace kastro
