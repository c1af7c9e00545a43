#pragma once
// An imported 3D model in the scene (a model object): the mesh read from a file, its
// bounds in metres and a box that can be shown round it. Load3DFile picks the model
// class by the file's extension; the model readers register their classes at start-up.

#include "render/originmarkers.h"

#include <functional>
#include <memory>
#include <string>

namespace kastro {

class TConnectivity;
class TGlCube;
class TVBOObject;

class TGl3DFile : public ToriginBoxobject {
public:
    // Makes the box: green at alpha 0.4, hidden, centred on its position, not pickable.
    explicit TGl3DFile(TFileWorker* aowner = nullptr);
    ~TGl3DFile() override;
    const char* ClassName() const override { return "TGl3DFile"; }

    // Reads the file into the object; called once, right after construction.
    virtual void load(const std::string& fileName) = 0;
    // The second drawing entry: the mesh alone; refresh asks it to rebuild its textures.
    virtual void RenderOld(bool refresh, TbaseRender* rci) = 0;
    // Adds the mesh's triangles to the connectivity, made when none is given.
    virtual void GetConnectivity(std::unique_ptr<TConnectivity>& connectivity) {}
    // Sizes the box 1 mm larger than the mesh and centres it on the mesh.
    virtual void UpdateBounds();

    // The loaded file; empty until a load succeeds.
    const std::string& FileName() const { return ffilename; }
    Vec3f Dimension() const { return fDimension; }
    Vec3f MinPoint() const { return fMinPoint; }
    Vec3f MaxPoint() const { return fMaxPoint; }
    Vec3f getMaxPos() override { return fMaxPoint; }
    Vec3f getMinPos() override { return fMinPoint; }
    // World-space extremes from the two corners only (not all eight), so a turned
    // model reports a box that need not hold it.
    Vec3f GetMaxPos() override;
    Vec3f GetMinPos() override;

    TGlCube& Box() const { return *fBox; }
    bool ShowBox() const;
    void SetShowBox(bool value);
    void setBoxColor(const Vec4f& color);

protected:
    std::string ffilename;
    Vec3f fDimension{}, fMinPoint{}, fMaxPoint{};

private:
    TGlCube* fBox;  // a position child
};

// A model whose mesh is a vertex-buffer object, read by the reader of the subclass.
class TGl3DVBO : public TGl3DFile {
public:
    using TGl3DFile::TGl3DFile;
    const char* ClassName() const override { return "TGl3DVBO"; }

    // None until a reader gave a mesh; a position child.
    TVBOObject* Vbo() const { return fVbo; }
    // Reads the mesh, hangs it and the box under the object and takes its bounds; a
    // failure is logged ("Load error ") and leaves no mesh.
    void load(const std::string& fileName) override;
    void RenderOld(bool refresh, TbaseRender* rci) override;
    // The mesh's bounds first; a mesh without faces has zero bounds.
    void UpdateBounds() override;

protected:
    // The mesh read from the file, or none.
    virtual std::unique_ptr<TVBOObject> ReadVbo(const std::string& fileName) = 0;

private:
    TVBOObject* fVbo = nullptr;
};

// Makes an empty model object of one class.
using T3DFileClass = std::function<std::unique_ptr<TGl3DFile>()>;

// The model class for an extension written without its dot ("3d1"); letter case is
// ignored. An empty class removes the entry.
void Register3DFileClass(const std::string& extension, T3DFileClass create);

// A loaded model object for the file, or none: none for an extension without a
// class, and for a vertex-buffer model that read no mesh. Any other model is
// returned even without a mesh. The mesh is named after the file name with the
// first occurrence of its extension (dot included) removed.
std::unique_ptr<TGl3DFile> Load3DFile(const std::string& fileName);

// "Load error " + message + CR LF + path at error level, as every model reader logs a failed load.
void LogLoadError(const std::string& message, const std::string& fileName);

} // namespace kastro
