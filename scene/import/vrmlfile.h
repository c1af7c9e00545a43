#pragma once
// The VRML model reader: a .wrl file (VRML 1.0 or VRML97) becomes one vertex-buffer
// object with a face group per shape or separator. Coordinates are millimetres; the
// mesh comes out in metres. A file read once is kept in the program-wide load
// buffer under its lower-case name, and later loads share it.

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TIndexedFaceSet;
class TVBOFace;
class TVBOObject;
class TVRMLMaterial;
class TVRMLNode;
class TVRMLParser;

class TVRMLFile {
public:
    // The mesh, or none for a missing file ("Missing file: " logged). Throws the
    // parser's errors.
    static std::unique_ptr<TVBOObject> LoadVrml(const std::string& fileName);
    std::unique_ptr<TVBOObject> Load(const std::string& fileName);
    // The mesh of an existing file, read without the load buffer (neither looked up
    // nor filled); once per reader.
    std::unique_ptr<TVBOObject> ReadFile(const std::string& fileName);

private:
    void Build(TVRMLNode& root);
    void ReadGroup(TVRMLNode& group);
    void ReadShape(TVRMLNode& shape);
    void ReadFaceSet(TVBOFace& face, TIndexedFaceSet& set);

    std::unique_ptr<TVBOObject> mesh;
    bool fneadNormals = false;
    std::vector<float> CurColor;
    const TVRMLMaterial* CurMatnode = nullptr;
    std::vector<float> CurrPoints;
    bool fHasCurrPoints = false;
    std::string CurrentFileName;
};

} // namespace kastro
