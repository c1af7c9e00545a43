/*
 * Turns a COLLADA document into one mesh object, or returns a shared mesh when the load buffer
 * already has that file. Load reads through ReadFile and Build, and Place walks the node tree,
 * multiplying matrices on the way down and adding a face group for each submesh it meets. A
 * missing file gives null, while a document that breaks the limits or has no scene throws
 * EDAEError.
 */
#include "scene/import/daeimporter.h"

#include "render/vboobject.h"
#include "scene/import/daemodel.h"

#include <filesystem>

namespace kastro {
namespace {

// Node instances can multiply a small document into an endless mesh; beyond this
// many placed corners, a face group counting as kDaeFaceGroupWeight, the document
// is refused.
constexpr std::size_t kDaeMaxPlacedCorners = std::size_t(30) << 20;
// Makes tiny groups count as well: a group of 36 corners weighs 548, so even empty ones reach the
// limit after 61440.
constexpr std::size_t kDaeFaceGroupWeight = 512;

} // namespace

std::unique_ptr<TVBOObject> TDAEModelImporter::LoadDAE(const std::string& fileName)
{
    TDAEModelImporter importer;
    return importer.Load(fileName);
}

std::unique_ptr<TVBOObject> TDAEModelImporter::Load(const std::string& fileName)
{
    CurrentFileName = fileName;
    APath = std::filesystem::path(fileName).parent_path().string();
    if (std::unique_ptr<TVBOObject> shared = MeshFromLoadBuffer(CurrentFileName))
        return shared;
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error))
        return nullptr;
    std::unique_ptr<TVBOObject> read = ReadFile(fileName);
    // Shared only after a complete read, so a document that throws never gets into the buffer.
    read->ShareMeshList(CurrentFileName);
    return read;
}

std::unique_ptr<TVBOObject> TDAEModelImporter::ReadFile(const std::string& fileName)
{
    CurrentFileName = fileName;
    Mesh = std::make_unique<TVBOObject>();
    Mesh->SetUseLocalMaterial(true);
    Build();
    Mesh->Change();
    return std::move(Mesh);
}

void TDAEModelImporter::Build()
{
    TDAEModel model;
    model.LoadFromFile(CurrentFileName);
    if (model.SceneList().empty())
        throw EDAEError("No visual scene in the document.");
    Mat4f base = Mat4f::Identity();
    // Scales the document's units to metres.
    if (model.fmeter != 1)
        base = base * Mat4f::Scaling({float(model.fmeter), float(model.fmeter), float(model.fmeter)});
    if (model.fUpAxis == TDAEUp_Axis::Z_UP) {
        Mat4f up = Mat4f::Identity();
        // Row vectors are used, so these rows send y to -z and z to y: the point (0, 0, 1) becomes
        // (0, 1, 0).
        up[1] = {0, 0, -1, 0};
        up[2] = {0, 1, 0, 0};
        base = base * up;
    }
    for (const TDAEVisualNode* node : model.SceneList().front()->FNodes)
        Place(*node, base, 0);
}

void TDAEModelImporter::Place(const TDAEVisualNode& node, const Mat4f& parent, int depth)
{
    if (depth >= kDAEMaxNodeDepth)
        throw EDAEError("Nodes nested too deep. File is corrupt.");
    // A node met again on its own path would place itself without end.
    if (!fPlacing.insert(&node).second)
        return;
    // The node's own transformation applies first, then its parents'.
    const Mat4f matrix = node.FTransformation * parent;
    std::vector<const TDAEMesh*> meshes(node.FMesh.begin(), node.FMesh.end());
    for (const TDAEController* controller : node.FControllers)
        if (controller->FMesh)
            meshes.push_back(controller->FMesh);
    for (const TDAEMesh* mesh : meshes)
        for (const auto& sub : mesh->FSubMeshes) {
            // Counted before the face is created, so the limit stops the growth instead of
            // noticing it afterwards.
            fPlacedCorners += sub->Triangles().size() + kDaeFaceGroupWeight;
            if (fPlacedCorners > kDaeMaxPlacedCorners)
                throw EDAEError("Too many placed meshes. File is corrupt.");
            TVBOFace* face = sub->CreateFace(*Mesh, matrix, node.FOwner->Materials());
            bool normalsGiven = true;
            // One corner without a normal is enough to have the normals of the whole group
            // calculated again.
            for (const TGEVertex& v : sub->Triangles())
                normalsGiven = normalsGiven && !v.GenerateNormal;
            if (normalsGiven) {
                face->NormalizeNormals();
            } else {
                face->Normals().clear();
                face->CalcNormals(false);
            }
        }
    for (const TDAEVisualNode* child : node.FChildren)
        Place(*child, matrix, depth + 1);
    // Only the current path is guarded, so a node may still be placed again from another branch.
    fPlacing.erase(&node);
}

} // namespace kastro
