#pragma once
// The COLLADA importer: a document becomes one vertex-buffer object in the
// program's frame (metres, y up), with a face group per placed submesh. Finished
// face lists are kept in the program-wide load buffer under the path as given.

#include "foundation/vectormath.h"

#include <memory>
#include <set>
#include <string>

namespace kastro {

class TDAEModel;
struct TDAEVisualNode;
class TVBOObject;

class TDAEModelImporter {
public:
    // The mesh, or none for a missing file (not logged). Throws the document
    // reader's errors, and EDAEError for a document without a visual scene.
    static std::unique_ptr<TVBOObject> LoadDAE(const std::string& fileName);
    std::unique_ptr<TVBOObject> Load(const std::string& fileName);
    // The mesh of an existing file, read without the load buffer (neither looked up
    // nor filled); once per importer.
    std::unique_ptr<TVBOObject> ReadFile(const std::string& fileName);

private:
    void Build();
    void Place(const TDAEVisualNode& node, const Mat4f& parent, int depth);

    std::unique_ptr<TVBOObject> Mesh;
    std::string CurrentFileName;
    std::string APath;
    std::set<const TDAEVisualNode*> fPlacing;  // the nodes on the current placement path
    std::size_t fPlacedCorners = 0;
};

} // namespace kastro
