#include "joints/kastro3dmodelservices.h"

#include "foundation/folders.h"
#include "joints/kastro3dmodel.h"
#include "joints/macropath.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "render/connectivity.h"
#include "render/gl3dfile.h"
#include "scene/import/modelobjects.h"
#include "scene/import/object3d1.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// The .3d1 object of the element's model; none for a model of another format.
T3DObject* Object3d1Of(const TElement& element)
{
    const TKastro3DModel* model = ModelOf(element);
    const auto* file = model ? dynamic_cast<const TGL3Ds*>(model->Model()) : nullptr;
    return file ? file->import() : nullptr;
}

// The mesh of the element's model; none without a model or a mesh.
TGl3DFile* MeshOf(const TElement& element)
{
    const TKastro3DModel* model = ModelOf(element);
    return model ? model->Model() : nullptr;
}

// From the mesh's own frame, with the model's placement under the element, into the
// element's frame (metres): where the model is drawn.
Mat4f MeshToElement(const TElement& element, TGl3DFile& mesh)
{
    return mesh.AbsoluteMatrixAsAddress() * const_cast<TElement&>(element).InvAbsoluteMatrixAsAddress();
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
    // The element is as large as its model's box, to the millimetre.
    if (TKastro3DModel* model = ModelOf(*element); model && model->Model()) {
        const Vec3f size = (model->GetMaxPos() - model->GetMinPos()) * 1000.0f;
        element->SetSirina(std::round(size.x));
        element->SetVisina(std::round(size.y));
        element->SetDubina(std::round(size.z));
    }
    // An appliance placed into an element cuts its hole into the boards below it.
    if (parent)
        parent->GetRupaFromImp(element.get());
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
    services.ImportedCutOut = [](const TElement& element) -> std::optional<std::vector<Vec3f>> {
        const T3DObject* object = Object3d1Of(element);
        if (!object)
            return std::nullopt;
        return object->CopyRupadata();
    };
    services.ClearImportedTextures = [](TElement& element) {
        if (T3DObject* object = Object3d1Of(element))
            object->KillMaps();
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
    services.ImportedModelMinZ = [](const TElement& element) -> std::optional<double> {
        TGl3DFile* mesh = MeshOf(element);
        if (!mesh)
            return std::nullopt;
        const Mat4f toElement = MeshToElement(element, *mesh);
        const Vec3f low = mesh->getMinPos(), high = mesh->getMaxPos();
        float lowest = std::numeric_limits<float>::max();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3f p{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z};
            lowest = std::min(lowest, TransformPoint(p, toElement).z);
        }
        return lowest;
    };
    services.ImportedModelTriangles = [](const TElement& element, std::vector<Vec3f>& triangles) {
        TGl3DFile* mesh = MeshOf(element);
        if (!mesh)
            return;
        std::unique_ptr<TConnectivity> faces;
        mesh->GetConnectivity(faces);
        if (!faces)
            return;
        const Mat4f toElement = MeshToElement(element, *mesh);
        for (int face = 0; face < faces->FaceCount(); ++face)
            for (int corner = 0; corner < 3; ++corner)
                triangles.push_back(TransformPoint(faces->FaceCorner(face, corner), toElement));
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
