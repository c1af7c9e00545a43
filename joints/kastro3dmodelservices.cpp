#include "joints/kastro3dmodelservices.h"

#include "foundation/folders.h"
#include "joints/kastro3dmodel.h"
#include "joints/macropath.h"
#include "model/element.h"
#include "model/modelservices.h"

namespace kastro {
namespace {

// A file of the Modeli folder; none for a name that leaves it.
std::optional<std::string> ModelFile(const std::string& name)
{
    return PathInsideFolder(ProgramFolder + "Modeli/", name);
}

TKastro3DModel* ModelOf(const TElement& element)
{
    TChildrenList& children = const_cast<TElement&>(element).Children();
    for (std::size_t i = 0; i < children.Count(); ++i)
        if (auto* model = dynamic_cast<TKastro3DModel*>(children.getChild(i)))
            return model;
    return nullptr;
}

// The element's model of the file its import name gives.
void AddImportedModel(TElement& element)
{
    auto* model = new TKastro3DModel(&element);
    element.AddChild(model);
    if (const std::optional<std::string> file = ModelFile(element.ImportName))
        model->LoadFromFile(*file);
}

} // namespace

std::unique_ptr<TElement> CreateImportElement(TElement* parent, const std::string& importName, double x, double y,
                                              double z)
{
    auto element = std::make_unique<TElement>(parent);
    element->TipElementa = Import;
    element->ImportName = importName;
    element->SetXPos(x);
    element->SetYPos(y);
    element->SetZPos(z);
    AddImportedModel(*element);
    return element;
}

void RegisterElementModels()
{
    TModelServices& services = ModelServices();
    services.CopyImportedModel = [](const TElement& source, TElement& copy) {
        if (TKastro3DModel* own = ModelOf(copy)) {
            copy.Children().RemoveChild(own);
            delete own;
        }
        if (copy.TipElementa != Import)
            return;
        copy.ImportName = source.ImportName;
        AddImportedModel(copy);
    };
    services.LoadFittingModel = [](const std::string& modelFile,
                                   const std::string& name) -> std::unique_ptr<TSideRenderingObject> {
        const std::optional<std::string> file = ModelFile(modelFile);
        if (!file)
            return nullptr;
        auto wrapper = std::make_unique<TSidedKastro3DModel>();
        wrapper->SetName(name);
        // The piece keeps the model only when something was loaded.
        if (!wrapper->LoadModel(*file))
            return nullptr;
        return wrapper;
    };
    services.DrawImportedModel = [](TElement& element, TbaseRender* rci) {
        TKastro3DModel* model = ModelOf(element);
        if (!model || !model->Model())
            return false;
        model->Render(rci);
        return true;
    };
}

} // namespace kastro
