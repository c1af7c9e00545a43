/*
 * Loads model files into scene objects and keeps a display box fitted round the mesh. Load3DFile
 * looks up a creator by extension, makes an empty model and calls its load, which for
 * vertex-buffer models reads the mesh, attaches it as a child and then refreshes the bounds. The
 * box and the mesh are both children of the model, and the box takes its size and centre from the
 * bounds, so these must be computed first.
 */
#include "render/gl3dfile.h"

#include "foundation/log.h"
#include "foundation/paths.h"
#include "render/connectivity.h"
#include "render/primitives.h"
#include "render/vboobject.h"

#include <algorithm>
#include <exception>
#include <map>

namespace kastro {
namespace {

std::map<std::string, T3DFileClass>& ModelClassesByExtension()
{
    // A function-local static is built on first use, so classes can be registered during static
    // initialisation of other files.
    static std::map<std::string, T3DFileClass> classes;
    return classes;
}

} // namespace

// ---------------------------------------------------------------- TGl3DFile

TGl3DFile::TGl3DFile(TFileWorker* aowner) : ToriginBoxobject(aowner), fBox(new TGlCube(nullptr, Vec3f{}, true, 0))
{
    fBox->LocalMaterial().FaceProperties().Diffuse().SetDirectColor({0, 1, 0, 0.4f});
    fBox->SetVisible(false);
    fBox->SetPickable(false);
    fBox->PickableFaces = false;
    AddChild(fBox);
}

TGl3DFile::~TGl3DFile() = default;  // the box is a position child

void TGl3DFile::UpdateBounds()
{
    // A mesh from (0,0,0) to (2,1,0.5) gets a box of (2.001,1.001,0.501) centred at (1,0.5,0.25).
    // The small margin keeps the box faces off the mesh's outermost faces.
    fBox->SetSize(fDimension + Vec3f{0.001f, 0.001f, 0.001f});
    fBox->Position().SetVektor(fMinPoint + fDimension * 0.5f);
}

Vec3f TGl3DFile::GetMaxPos()
{
    const Mat4f& m = AbsoluteMatrixAsAddress();
    const Vec3f a = TransformPoint(fMinPoint, m), b = TransformPoint(fMaxPoint, m);
    // The extremes are taken again per axis because a rotation can swap the corners: a half turn
    // about Z sends (0,0,0) and (2,1,1) to (0,0,0) and (-2,-1,1), which gives a maximum of
    // (0,0,1).
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vec3f TGl3DFile::GetMinPos()
{
    const Mat4f& m = AbsoluteMatrixAsAddress();
    const Vec3f a = TransformPoint(fMinPoint, m), b = TransformPoint(fMaxPoint, m);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

bool TGl3DFile::ShowBox() const
{
    return fBox->Visible();
}

void TGl3DFile::SetShowBox(bool value)
{
    fBox->SetVisible(value);
}

void TGl3DFile::setBoxColor(const Vec4f& color)
{
    fBox->LocalMaterial().FaceProperties().Diffuse().SetDirectColor(color);
}

// ---------------------------------------------------------------- TGl3DVBO

void TGl3DVBO::load(const std::string& fileName)
{
    // The member is cleared before the old mesh is destroyed, so it never points at a dying
    // object.
    delete std::exchange(fVbo, nullptr);  // leaves the child list by itself
    ffilename.clear();
    try {
        if (std::unique_ptr<TVBOObject> mesh = ReadVbo(fileName)) {
            fVbo = mesh.release();
            fVbo->SetPickable(false);
            fVbo->PickableFaces = false;
            AddChild(fVbo);
            // The see-through box is drawn after the mesh.
            RemoveChild(&Box());
            AddChild(&Box());
        }
        UpdateBounds();
        ffilename = fileName;
    } catch (const std::exception& error) {
        LogLoadError(error.what(), fileName);
        // The mesh may already be attached when a later step throws, so it is deleted here as
        // well.
        delete std::exchange(fVbo, nullptr);
    }
}

void TGl3DVBO::RenderOld(bool refresh, TbaseRender* rci)
{
    if (fVbo)
        fVbo->Render(rci);
}

void TGl3DVBO::UpdateBounds()
{
    if (fVbo) {
        Aabb box;
        for (int i = 0; i < fVbo->FaceCount(); ++i)
            for (const Vec3f& p : std::as_const(*fVbo->getFace(i)).Points())
                box.Include(p);
        fMinPoint = box.empty ? Vec3f{} : box.min;
        fMaxPoint = box.empty ? Vec3f{} : box.max;
        fDimension = fMaxPoint - fMinPoint;
    }
    // Runs last because the base class sizes the box from the bounds set above.
    TGl3DFile::UpdateBounds();
}

// ---------------------------------------------------------------- the factory

void Register3DFileClass(const std::string& extension, T3DFileClass create)
{
    const std::string key = LowerAscii(extension);
    if (create)
        ModelClassesByExtension()[key] = std::move(create);
    else
        ModelClassesByExtension().erase(key);
}

std::unique_ptr<TGl3DFile> Load3DFile(const std::string& fileName)
{
    std::string name = FileNamePart(fileName);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return nullptr;
    const std::string ext = name.substr(dot);
    name.erase(name.find(ext), ext.size());
    // The leading dot is dropped and the case folded to match the registered keys: "Part.3D1" is
    // looked up as "3d1".
    const auto it = ModelClassesByExtension().find(LowerAscii(ext.substr(1)));
    if (it == ModelClassesByExtension().end())
        return nullptr;
    std::unique_ptr<TGl3DFile> model = it->second();
    model->load(fileName);
    if (auto* vbo = dynamic_cast<TGl3DVBO*>(model.get())) {
        if (!vbo->Vbo())
            return nullptr;
        vbo->Vbo()->SetName(name);
    }
    return model;
}

void LogLoadError(const std::string& message, const std::string& fileName)
{
    LogError("Load error " + message + "\r\n" + fileName);
}

} // namespace kastro
