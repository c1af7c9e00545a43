#include "catalogues/ui/materialcatalogueowner.h"

#include "catalogues/matcatalogue.h"
#include "foundation/paths.h"
#include "render/glcontext.h"

#include <memory>
#include <optional>

namespace kastro {

namespace {

std::unique_ptr<Tmaterijal>& OwnedMaterialCatalogue()
{
    static std::unique_ptr<Tmaterijal> catalogue;
    return catalogue;
}

} // namespace

void OpenProgramMaterialCatalogue(const std::string& programFolder)
{
    FreeProgramMaterialCatalogue();
    OwnedMaterialCatalogue() = std::make_unique<Tmaterijal>(FindPathNoCase(programFolder, "ElmTex") + "/");
    SetProgramMaterijal(OwnedMaterialCatalogue().get());
}

void FreeProgramMaterialCatalogue()
{
    std::unique_ptr<Tmaterijal>& catalogue = OwnedMaterialCatalogue();
    if (!catalogue)
        return;
    std::optional<TContextActivation> current;
    if (TMyGLContext* resources = ResourceContext(); resources && resources->IsValid())
        current.emplace(*resources);
    catalogue.reset();
}

} // namespace kastro
