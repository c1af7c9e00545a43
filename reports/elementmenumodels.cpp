/*
 * Copies the catalogue's work models, kinds and item names into plain menu records. The function
 * itself is registered, not its result, so the catalogue is read each time the source is called.
 */
#include "reports/elementmenumodels.h"

#include "projectfiles/modelcatalogue.h"

namespace kastro {

std::vector<TMenuWorkModel> LibraryMenuWorkModels()
{
    std::vector<TMenuWorkModel> models;
    const TmodelList* catalogue = ModelCatalogue();
    if (!catalogue || catalogue->Count() == 0 || !catalogue->SistemActive)
        return models;
    for (const TModelChoice& choice : catalogue->FillWorkModelTab(0, 0)) {
        TMenuWorkModel model{choice.Text, {}};
        const TVrstaList& kinds = choice.Model->ElementFolderList();
        // Unused kinds are dropped, but a model left with no kinds is still listed.
        for (int k = 0; k < kinds.Count(); ++k) {
            const TVrsta* kind = kinds.GetVrsta(k);
            if (!kind || !kind->Used)
                continue;
            TMenuModelKind entry{kind->Naziv(), {}};
            for (int i = 0; i < kind->Count(); ++i)
                entry.Items.push_back(kind->getVrstaitem(i)->Name);
            model.Kinds.push_back(std::move(entry));
        }
        models.push_back(std::move(model));
    }
    return models;
}

void RegisterLibraryMenuModels()
{
    ElementMenuModelSource() = LibraryMenuWorkModels;
}

} // namespace kastro
