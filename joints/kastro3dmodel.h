#pragma once
// An imported 3D model with the drillings it brings: an appliance of the project or
// the model of a fitting (hinge, handle, connector). TKastro3DModel holds the mesh
// and its drill lists, read from a ".mdrl" file beside the model file;
// TSidedKastro3DModel puts such a model on a chosen side of a board or element and
// switches its drilling on or off.

#include "joints/drills.h"
#include "render/originmarkers.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TConnectivity;
class TDrillListCollection;
class TGl3DFile;
class TSingleDrill;

class TKastro3DModel : public ToriginBoxobject {
public:
    explicit TKastro3DModel(TFileWorker* aowner = nullptr);
    ~TKastro3DModel() override;
    const char* ClassName() const override { return "TKastro3DModel"; }

    // Frees the mesh and the drill lists, builds the mesh by the model import and
    // reads the drills of the companion ".mdrl" file when it exists.
    void LoadFromFile(const std::string& fn) override;
    // The file name up to the last dot of its name (not of a folder), plus ".mdrl".
    static std::string CompanionFile(const std::string& fn);

    TGl3DFile* Model() const { return fModel; }
    TDrillListCollection& Drill() const { return *fDrilCollection; }
    TMaterialProxyMesh* getMesh() override;
    // Adds the mesh's triangles; the connectivity is made when none is given.
    void GetConnectivity(std::unique_ptr<TConnectivity>& connectivity) const;
    // The mesh's extents when one is loaded, else the marker's position.
    Vec3f GetMaxPos() override;
    Vec3f GetMinPos() override;

    bool AutoRotate180() const { return fautoRotate180; }
    bool getIsMirror(int index) const { return fMirror[std::size_t(index)]; }
    // Only on a vertex-buffer mesh: mirrors the mesh and every drill list on the axis.
    void setIsMirror(int index, bool Value);

    void CollectSingleDrill(std::vector<TSingleDrill*>* aList);
    // The marker and the mirror flags; mesh, drills and placement come from loading
    // the same file.
    void Kopiraj(const TFileWorker& aSource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    void FreeMesh();
    // Copies the mesh's placement into the stored vectors before writing.
    void StoreMeshPlacement();

    TGl3DFile* fModel = nullptr;                  // a position child
    TDrillListCollection* fDrilCollection;        // a position child
    std::unique_ptr<TXYZObject> fModeloffset, fmodelDirrection, fmodelUp, fModelScale;
    bool fautoRotate180 = false;
    std::array<bool, 3> fMirror{};
};

class TSidedKastro3DModel : public TSideRenderingObject {
public:
    explicit TSidedKastro3DModel(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TSidedKastro3DModel"; }

    // Loads a new model object from the file and attaches it; true when a mesh or a
    // drill list was loaded.
    bool LoadModel(const std::string& fn);
    TKastro3DModel* GetKastro3DModel() const;
    // True when something is loaded (despite the name): an attached model with a
    // mesh or at least one drill list.
    bool GetisEmpty() const;
    bool DrillActive() const { return fDrillActive; }
    void SetDrillActive(bool Value);

    void CollectSingleDrill(std::vector<TSingleDrill*>* aList);
    // The marker and the drill switch; the model's mirror flags only when both
    // wrappers hold a model.
    void Kopiraj(const TFileWorker& aSource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    bool fDrillActive = true;
};

} // namespace kastro
