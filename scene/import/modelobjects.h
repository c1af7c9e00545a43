#pragma once
// The model objects of the model files read here: OBJ, COLLADA, VRML and ASCII scene exports on
// vertex buffers, and .3d1 models drawn by their own code.

#include "render/gl3dfile.h"
#include "scene/import/object3d1.h"

#include <memory>

namespace kastro {

class TGL3DOBJ : public TGl3DVBO {
public:
    using TGl3DVBO::TGl3DVBO;
    const char* ClassName() const override { return "TGL3DOBJ"; }

protected:
    std::unique_ptr<TVBOObject> ReadVbo(const std::string& fileName) override;
};

class TGL3DDAE : public TGl3DVBO {
public:
    using TGl3DVBO::TGl3DVBO;
    const char* ClassName() const override { return "TGL3DDAE"; }

protected:
    std::unique_ptr<TVBOObject> ReadVbo(const std::string& fileName) override;
};

class TGL3DVRML : public TGl3DVBO {
public:
    using TGl3DVBO::TGl3DVBO;
    const char* ClassName() const override { return "TGL3DVRML"; }

protected:
    std::unique_ptr<TVBOObject> ReadVbo(const std::string& fileName) override;
};

// ASCII scene exports are recognised and give no model.
class TGL3DASE : public TGl3DVBO {
public:
    using TGl3DVBO::TGl3DVBO;
    const char* ClassName() const override { return "TGL3DASE"; }

protected:
    std::unique_ptr<TVBOObject> ReadVbo(const std::string&) override { return nullptr; }
};

// A .3d1 model. Loaded with or without a mesh: a file that fails to load is
// logged and leaves an object that draws only its marker and has zero bounds.
class TGL3Ds : public TGl3DFile {
public:
    explicit TGL3Ds(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TGL3Ds"; }

    T3DObject* import() const { return fImport.get(); }
    void load(const std::string& fileName) override;
    // The marker, then the mesh, then the box.
    void Render(TbaseRender* rci) override;
    void RenderOld(bool refresh, TbaseRender* rci) override;
    void GetConnectivity(std::unique_ptr<TConnectivity>& connectivity) override;
    void UpdateBounds() override;

private:
    std::unique_ptr<T3DObject> fImport;
};

// Registers the model classes by extension: "3d1", "obj", "dae", "wrl" and "ase".
void RegisterModelImporters();

} // namespace kastro
