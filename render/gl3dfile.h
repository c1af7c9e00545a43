#pragma once
// An imported 3D model in the scene, as the model readers build it, and the registry
// that picks a reader by the file's lower-case extension. The readers of the model
// formats register themselves at start-up; without one a file gives no model.

#include "render/renderingobject.h"

#include <functional>
#include <memory>
#include <string>

namespace kastro {

class TConnectivity;
class TVBOObject;

// An imported mesh: its geometry, its edge connectivity (for silhouettes) and its
// extents in its own frame, metres.
class TGl3DFile : public TrenderingObject {
public:
    explicit TGl3DFile(TFileWorker* aowner = nullptr);
    ~TGl3DFile() override;
    const char* ClassName() const override { return "TGl3DFile"; }

    // None until the reader fills it.
    TConnectivity* Connectivity() const { return fConnectivity.get(); }
    void SetConnectivity(std::unique_ptr<TConnectivity> value);
    void SetExtents(const Vec3f& minimum, const Vec3f& maximum);
    Vec3f getMaxPos() override { return fMax; }
    Vec3f getMinPos() override { return fMin; }

private:
    std::unique_ptr<TConnectivity> fConnectivity;
    Vec3f fMin{}, fMax{};
};

// The vertex-buffer kind: its faces live in a vertex-buffer object, which can be
// mirrored.
class TGl3DVBO : public TGl3DFile {
public:
    explicit TGl3DVBO(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TGl3DVBO"; }

    TVBOObject& VBO() const { return *fVBO; }
    Vec3f getMaxPos() override;
    Vec3f getMinPos() override;

private:
    TVBOObject* fVBO;  // a position child, freed with the model
};

// Builds a model from a file; none (or an exception) when no mesh was built.
using T3DFileReader = std::function<std::unique_ptr<TGl3DFile>(const std::string& fileName)>;

// The reader for an extension written with its dot (".3d1"); letter case is ignored.
// An empty reader removes the entry.
void Register3DFileReader(const std::string& extension, T3DFileReader reader);

// A new model for the file by the reader of its extension (from the last dot of the
// file name); none when no reader is registered, the reader fails or builds nothing.
std::unique_ptr<TGl3DFile> Load3DFile(const std::string& fileName);

} // namespace kastro
