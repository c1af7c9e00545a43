/*
 * Joins an imported mesh and its drill lists under one marker, so that both are mirrored together.
 * LoadFromFile replaces them: the mesh comes from the model file, the drills from the companion
 * beside it, and either may be absent. Placement, scale and mirror flags take effect only on a
 * mesh that is already there, so loading has to come before copying the flags or reading the
 * stored ones. The sided wrapper forwards to the model attached to it and remembers the drill
 * switch for a model loaded later.
 */
#include "joints/kastro3dmodel.h"

#include "foundation/log.h"
#include "foundation/propertystream.h"
#include "joints/drilllists.h"
#include "render/gl3dfile.h"
#include "render/vboobject.h"

#include <exception>
#include <filesystem>

namespace kastro {
namespace {

// The vector's value as a placement vector of the mesh (W kept as the mesh has it).
void ApplyTo(TXYZObject& meshVector, const TXYZObject& stored)
{
    const Vec3f v = stored.Vektor();
    meshVector.SetAsVector({v.x, v.y, v.z, meshVector.W()});
}

} // namespace

// ---------------------------------------------------------------- TKastro3DModel

TKastro3DModel::TKastro3DModel(TFileWorker* aowner)
    : ToriginBoxobject(aowner),
      fDrilCollection(new TDrillListCollection()),
      fModeloffset(std::make_unique<TXYZObject>()),
      fmodelDirrection(std::make_unique<TXYZObject>()),
      fmodelUp(std::make_unique<TXYZObject>()),
      fModelScale(std::make_unique<TXYZObject>())
{
    SetMyObjectName("K3DMD");
    SetRevision(0);
    fDrilCollection->SetPickable(false);
    AddChild(fDrilCollection);
}

// The mesh and the drill collection are position children: the scene tree frees them.
TKastro3DModel::~TKastro3DModel() = default;

void TKastro3DModel::FreeMesh()
{
    delete std::exchange(fModel, nullptr);  // leaves the child list by itself
}

std::string TKastro3DModel::CompanionFile(const std::string& fn)
{
    // Only the file name is searched for a dot: "v1.2/hinge" gives "v1.2/hinge.mdrl" and "a.b.3ds"
    // gives "a.b.mdrl".
    std::filesystem::path path(fn);
    const std::string name = path.filename().string();
    const std::size_t dot = name.rfind('.');
    path.replace_filename((dot == std::string::npos ? name : name.substr(0, dot)) + ".mdrl");
    return path.string();
}

void TKastro3DModel::LoadFromFile(const std::string& fn)
{
    FreeMesh();
    fDrilCollection->FreeChildren();
    // A fresh mesh and fresh drill lists are not mirrored.
    fMirror = {};
    // A file that yields no mesh leaves fModel null and the companion is still read, so a model
    // may hold drills alone.
    if (std::unique_ptr<TGl3DFile> mesh = Load3DFile(fn)) {
        mesh->SetPickable(false);
        fModel = mesh.release();
        AddChild(fModel);
    }
    const std::string companion = CompanionFile(fn);
    std::error_code error;
    if (!std::filesystem::is_regular_file(companion, error))
        return;
    // The mesh is attached before this point, because reading a stored placement changes the mesh
    // directly. A companion that cannot be read is logged and the mesh stays.
    try {
        ToriginBoxobject::LoadFromFile(companion);
    } catch (const std::exception& failure) {
        LogWarning("Drills of " + fn + " not read from " + companion + ": " + failure.what());
    }
}

TMaterialProxyMesh* TKastro3DModel::getMesh()
{
    return fModel ? fModel->getMesh() : nullptr;
}

void TKastro3DModel::GetConnectivity(std::unique_ptr<TConnectivity>& connectivity) const
{
    if (fModel)
        fModel->GetConnectivity(connectivity);
}

Vec3f TKastro3DModel::GetMaxPos()
{
    return fModel ? fModel->getMaxPos() : ToriginBoxobject::GetMaxPos();
}

Vec3f TKastro3DModel::GetMinPos()
{
    return fModel ? fModel->getMinPos() : ToriginBoxobject::GetMinPos();
}

void TKastro3DModel::setIsMirror(int index, bool Value)
{
    auto* vbo = dynamic_cast<TGl3DVBO*>(fModel);
    // The flag guards a toggle: DoMirror runs for switching off as well as on, relying on a second
    // mirroring undoing the first, so setting the same value again must not reach it. The range
    // test has to stand before the array access it protects.
    if (!vbo || !vbo->Vbo() || index < 0 || index > 2 || fMirror[std::size_t(index)] == Value)
        return;
    fMirror[std::size_t(index)] = Value;
    vbo->Vbo()->DoMirror(index);
    fDrilCollection->DoMirror(TAxis(index));
}

void TKastro3DModel::CollectSingleDrill(std::vector<TSingleDrill*>* aList)
{
    fDrilCollection->CollectSingleDrill(aList);
}

void TKastro3DModel::Kopiraj(const TFileWorker& aSource)
{
    ToriginBoxobject::Kopiraj(aSource);
    // Passes false as well as true, so an axis mirrored here but not in the source is turned back.
    // Without a vertex-buffer mesh the flags stay as they are.
    if (const auto* source = dynamic_cast<const TKastro3DModel*>(&aSource))
        for (int axis = 0; axis < 3; ++axis)
            setIsMirror(axis, source->fMirror[std::size_t(axis)]);
}

void TKastro3DModel::StoreMeshPlacement()
{
    if (!fModel)
        return;
    fModeloffset->SetDirectVector(fModel->Position().AsVector());
    fmodelUp->SetDirectVector(fModel->Up().AsVector());
    fmodelDirrection->SetDirectVector(fModel->Direction().AsVector());
    fModelScale->SetDirectVector(fModel->Scale().AsVector());
}

void TKastro3DModel::WriteMyProperties(TcWriter& writer)
{
    // Comes first, since the mesh may have been moved after the vectors were last filled. Without
    // a mesh they keep the values last read.
    StoreMeshPlacement();
    writer.WritePropertyName("k3dm");
    writer.WriteListBegin();
    // The reader takes these four by position, not by name: flag, offset, direction, up. Both
    // sides must change together.
    writer.WriteBoolean(fautoRotate180);
    fModeloffset->WriteMyObject(writer);
    fmodelDirrection->WriteMyObject(writer);
    fmodelUp->WriteMyObject(writer);
    writer.WriteListEnd();
    if (fModel) {
        const Vec3f scale = fModelScale->Vektor();
        // A scale of 1 on all three axes is left out; on reading, a missing entry leaves the
        // mesh's scale untouched.
        if (scale.x != 1 || scale.y != 1 || scale.z != 1) {
            writer.WritePropertyName("mdscl");
            fModelScale->WriteMyObject(writer);
        }
    }
    writer.WritePropertyName("drll");
    fDrilCollection->WriteMyObject(writer);
    ToriginBoxobject::WriteMyProperties(writer);
}

void TKastro3DModel::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "k3dm") {
        reader.ReadListBegin();
        fautoRotate180 = reader.ReadBoolean();
        fModeloffset->ReadMyObject(reader);
        fmodelDirrection->ReadMyObject(reader);
        fmodelUp->ReadMyObject(reader);
        reader.ReadListEnd();
        // The values are kept in any case, but moved onto the mesh only if one is loaded at this
        // moment.
        if (fModel) {
            ApplyTo(fModel->Position(), *fModeloffset);
            ApplyTo(fModel->Up(), *fmodelUp);
            ApplyTo(fModel->Direction(), *fmodelDirrection);
            fModel->TransformationChanged();
        }
    } else if (name == "mdscl") {
        fModelScale->ReadMyObject(reader);
        if (fModel) {
            ApplyTo(fModel->Scale(), *fModelScale);
            fModel->TransformationChanged();
        }
    } else if (name == "drll") {
        fDrilCollection->ReadMyObject(reader);
        // The constructor makes only the collection unpickable; the lists just read need it
        // themselves.
        fDrilCollection->SetPickableChildren(false);
    } else {
        ToriginBoxobject::ReadMyProperty(name, reader);
    }
}

// ---------------------------------------------------------------- TSidedKastro3DModel

TSidedKastro3DModel::TSidedKastro3DModel(TFileWorker* aowner) : TSideRenderingObject(aowner) {}

bool TSidedKastro3DModel::LoadModel(const std::string& fn)
{
    auto* model = new TKastro3DModel();
    model->LoadFromFile(fn);
    model->SetPickable(false);
    // Follows the load, so that the drills just read get the wrapper's switch.
    model->Drill().SetDrillActive(fDrillActive);
    SetModel(model);
    // Taken after loading, because the model's flag is read together with its stored placement.
    AutoRotate180 = model->AutoRotate180();
    return GetisEmpty();
}

TKastro3DModel* TSidedKastro3DModel::GetKastro3DModel() const
{
    return dynamic_cast<TKastro3DModel*>(Model());
}

bool TSidedKastro3DModel::GetisEmpty() const
{
    const TKastro3DModel* model = GetKastro3DModel();
    return model && (model->Model() || model->Drill().GetCount() > 0);
}

void TSidedKastro3DModel::SetDrillActive(bool Value)
{
    fDrillActive = Value;
    if (TKastro3DModel* model = GetKastro3DModel())
        model->Drill().SetDrillActive(Value);
}

void TSidedKastro3DModel::CollectSingleDrill(std::vector<TSingleDrill*>* aList)
{
    if (TKastro3DModel* model = GetKastro3DModel())
        model->CollectSingleDrill(aList);
}

void TSidedKastro3DModel::Kopiraj(const TFileWorker& aSource)
{
    TSideRenderingObject::Kopiraj(aSource);
    const auto* source = dynamic_cast<const TSidedKastro3DModel*>(&aSource);
    if (!source)
        return;
    fDrillActive = source->fDrillActive;
    TKastro3DModel* model = GetKastro3DModel();
    const TKastro3DModel* from = source->GetKastro3DModel();
    if (model && from)
        model->Kopiraj(*from);
}

void TSidedKastro3DModel::WriteMyProperties(TcWriter& writer)
{
    TSideRenderingObject::WriteMyProperties(writer);
    writer.WritePropertyName("drlact");
    writer.WriteBoolean(fDrillActive);
    if (const TKastro3DModel* model = GetKastro3DModel()) {
        writer.WritePropertyName("mirr");
        writer.WriteListBegin();
        // Three bytes in axis order, one per flag: a model mirrored on axes 0 and 2 gives 1, 0, 1.
        // Without a model the entry is left out.
        const std::uint8_t flags[3] = {model->getIsMirror(0), model->getIsMirror(1), model->getIsMirror(2)};
        writer.Write(flags, sizeof flags);
        writer.WriteListEnd();
    }
}

void TSidedKastro3DModel::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "drlact") {
        SetDrillActive(reader.ReadBoolean());
    } else if (name == "mirr") {
        reader.ReadListBegin();
        std::uint8_t flags[3] = {};
        reader.Read(flags, sizeof flags);
        reader.ReadListEnd();
        // The model has to be attached by now, or the flags are read and dropped. Zero leaves an
        // axis alone, which fits a freshly loaded model, whose flags are all false.
        if (TKastro3DModel* model = GetKastro3DModel())
            for (int axis = 0; axis < 3; ++axis)
                if (flags[axis] != 0)
                    model->setIsMirror(axis, true);
    } else {
        TSideRenderingObject::ReadMyProperty(name, reader);
    }
}

} // namespace kastro
