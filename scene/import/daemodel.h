#pragma once
// A COLLADA document read into memory: unit and up axis, images, common-profile
// effects, materials, triangle meshes of the geometries, skin controllers (as the
// mesh they skin), library nodes and visual scenes, with their references
// resolved, also into other documents. Animations, cameras, lights, physics and
// other profiles are not read.

#include "foundation/vectormath.h"
#include "scene/import/meshmodel.h"

#include <array>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace kastro {

// A reference in a document that names nothing.
class EDAEError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Node trees nested deeper than this, in a document or through node instances,
// are refused as damaged.
inline constexpr int kDAEMaxNodeDepth = 256;

enum class TDAEUp_Axis { X_UP, Y_UP, Z_UP };

enum class TGEPhongMapMode { Emission, Ambient, Diffuse, Specular, Shininess, Reflective, Reflectivity, Transparent, Transparency };

struct TGEEffectMap {
    const TGEImage* Image = nullptr;
    Vec4f Color{1, 1, 1, 1};
};

struct TGEEffect {
    std::string FId;  // "#" + the effect's id
    std::array<TGEEffectMap, 9> FMaps;
    TGEEffectMap& Map(TGEPhongMapMode mode) { return FMaps[std::size_t(mode)]; }
    const TGEEffectMap& Map(TGEPhongMapMode mode) const { return FMaps[std::size_t(mode)]; }
};

struct TDAEMesh {
    std::string FId;
    std::vector<std::unique_ptr<TGEMesh>> FSubMeshes;
};

struct TDAEController {
    std::string FId;
    TDAEMesh* FMesh = nullptr;  // not owned
};

class TDAEModel;

struct TDAEVisualNode {
    Mat4f FTransformation = Mat4f::Identity();
    std::vector<TDAEMesh*> FMesh;
    std::vector<TDAEController*> FControllers;
    std::vector<TDAEVisualNode*> FChildren;  // child nodes, then instanced nodes
    std::string FId;
    std::vector<std::string> FNodeUrls;
    TDAEModel* FOwner = nullptr;
};

struct TDAEVisualScene {
    std::vector<TDAEVisualNode*> FNodes;
};

class TDAEModel : public TCustomModel {
public:
    TDAEModel();
    ~TDAEModel() override;

    // Throws EDAEError for a reference that names nothing or a file that is no
    // COLLADA document, ModelConversionError for a number that is not one.
    void LoadFromFile(const std::string& fileName) override;

    double fmeter = 1;
    TDAEUp_Axis fUpAxis = TDAEUp_Axis::Y_UP;

    const std::string& FileName() const { return FFileName; }
    const std::vector<std::unique_ptr<TGEImage>>& Images() const { return FImageList; }
    const std::vector<std::unique_ptr<TGEEffect>>& Effects() const { return FEffects; }
    TGEMaterials& Materials() { return FMaterials; }
    const std::vector<std::unique_ptr<TDAEMesh>>& Meshes() const { return FMeshes; }
    const std::vector<std::unique_ptr<TDAEVisualScene>>& SceneList() const { return FSceneList; }
    const std::vector<std::unique_ptr<TDAEVisualNode>>& AllNodes() const { return FAllNodes; }

private:
    struct Reader;
    friend struct Reader;

    std::string FFileName;
    std::vector<std::unique_ptr<TGEImage>> FImageList;
    std::vector<std::unique_ptr<TGEEffect>> FEffects;
    TGEMaterials FMaterials;
    std::vector<std::unique_ptr<TGEVertexSource>> FSources;  // the vertex sources the submeshes were built on
    std::vector<std::unique_ptr<TDAEMesh>> FMeshes;
    std::vector<std::unique_ptr<TDAEController>> FControllers;
    std::vector<std::unique_ptr<TDAEVisualNode>> FAllNodes;
    std::vector<std::unique_ptr<TDAEVisualScene>> FSceneList;
    std::vector<std::unique_ptr<TDAEModel>> FModels;
    // The documents being read up this chain of node references, this one included.
    std::set<std::string> fOpenDocuments;
};

} // namespace kastro
