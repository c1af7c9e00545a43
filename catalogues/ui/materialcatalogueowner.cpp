#include "catalogues/ui/materialcatalogueowner.h"

#include "catalogues/matcatalogue.h"
#include "foundation/paths.h"
#include "render/glcontext.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QWindow>

#include <memory>
#include <optional>

namespace kastro {

namespace {

std::unique_ptr<Tmaterijal>& OwnedMaterialCatalogue()
{
    static std::unique_ptr<Tmaterijal> catalogue;
    return catalogue;
}

// The program-wide resource context on a window of its own that is never shown.
struct TProgramResources {
    QWindow window;
    TGLMyQtContext context;
};

std::unique_ptr<TProgramResources>& OwnedResources()
{
    static std::unique_ptr<TProgramResources> resources;
    return resources;
}

// Every view shares its lists with this context, so the material textures made in one
// view are valid in all. Without a window system (or OpenGL) there is none, and each
// view keeps its own.
void OpenResourceContext()
{
    if (OwnedResources() || ResourceContext() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    auto resources = std::make_unique<TProgramResources>();
    try {
        resources->context.CreateContext(&resources->window);
    } catch (const EGLContext&) {
        return;
    }
    if (!resources->context.IsValid())
        return;
    resources->context.NativeContext()->doneCurrent();
    SetResourceContext(&resources->context);
    OwnedResources() = std::move(resources);
}

void FreeResourceContext()
{
    if (!OwnedResources())
        return;
    SetResourceContext(nullptr);
    OwnedResources().reset();
}

} // namespace

void OpenProgramMaterialCatalogue(const std::string& programFolder)
{
    FreeProgramMaterialCatalogue();
    OpenResourceContext();
    OwnedMaterialCatalogue() = std::make_unique<Tmaterijal>(FindPathNoCase(programFolder, "ElmTex") + "/");
    SetProgramMaterijal(OwnedMaterialCatalogue().get());
}

void FreeProgramMaterialCatalogue()
{
    std::unique_ptr<Tmaterijal>& catalogue = OwnedMaterialCatalogue();
    if (!catalogue)
        return;
    {
        std::optional<TContextActivation> current;
        if (TMyGLContext* resources = ResourceContext(); resources && resources->IsValid())
            current.emplace(*resources);
        catalogue.reset();
    }
    FreeResourceContext();
}

} // namespace kastro
