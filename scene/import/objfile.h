#pragma once
// The Wavefront OBJ reader: an OBJ file and its MTL material library become one
// vertex-buffer object with a face group per OBJ group or object. Coordinates are
// millimetres; the mesh comes out in metres. A file read once is kept in the
// program-wide load buffer under its lower-case name, and later loads share it.

#include "scene/import/meshmodel.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kastro {

class TVBOFace;
class TVBOObject;

class TOBJFile : public TCustomModel {
public:
    // The mesh, or none for a missing file ("Missing file: " logged). Throws
    // ModelConversionError for a number that is not one.
    static std::unique_ptr<TVBOObject> LoadObj(const std::string& fileName);

    std::unique_ptr<TVBOObject> Load(const std::string& fileName);
    // The mesh of an existing file, read without the load buffer (neither looked up
    // nor filled); once per reader.
    std::unique_ptr<TVBOObject> ReadFile(const std::string& fileName);
    // The reader is entered through Load.
    void LoadFromFile(const std::string&) override {}

private:
    void ReadObjText(std::string_view text);
    void ReadFace(std::string_view line);
    void AddCorner(TVBOFace& group, const TGEVertexID& corner);
    TVBOFace& Group(std::string_view name);
    TVBOFace& CurrentOrDefault();
    void ReadMtl(const std::string& mtlFile);
    void ApplyMaterials();

    std::unique_ptr<TVBOObject> mesh;
    TGEMaterials FMaterials;
    TGEVertexSource VertexSource;
    std::string CurrentFileName;
    std::string APath;
    std::string fMtlName;
    TVBOFace* fCurrent = nullptr;
    std::unordered_map<std::string, TVBOFace*> fGroups;  // by upper-case name
};

} // namespace kastro
