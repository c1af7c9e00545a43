#pragma once
// A reader of the VRML 1.0 and VRML97 text formats for the subset that mesh files
// use: separators, groups, transforms, shapes, appearances, materials,
// coordinates, normals, texture coordinates, colours, indexed face sets, shape
// hints, DEF and USE. Every other node is skipped by its brackets; names are read
// without regard to letter case.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kastro {

// A VRML text the parser cannot walk safely (nested too deep).
class EVRMLError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TVRMLNode {
public:
    TVRMLNode() = default;
    explicit TVRMLNode(std::string name) : FName(std::move(name)) {}
    virtual ~TVRMLNode() = default;
    TVRMLNode(const TVRMLNode&) = delete;
    TVRMLNode& operator=(const TVRMLNode&) = delete;

    // A new node of the class appended to the parent.
    template <class Node, class... Args>
    static Node& CreateOwned(TVRMLNode& parent, Args&&... args)
    {
        return static_cast<Node&>(parent.Add(std::make_unique<Node>(std::forward<Args>(args)...)));
    }

    int Count() const { return int(FNodes.size()); }
    TVRMLNode& GetNode(int index) const { return *FNodes.at(std::size_t(index)); }
    TVRMLNode* Parent() const { return FParent; }
    const std::string& Name() const { return FName; }
    const std::string& DefName() const { return FDefName; }
    void SetDefName(const std::string& value) { FDefName = value; }

    TVRMLNode& Add(std::unique_ptr<TVRMLNode> node);
    // Takes a node of another parent into this one's list.
    void Adopt(TVRMLNode& node);
    // Frees the child.
    void Remove(TVRMLNode& node);
    // Frees the child at the index; an index out of range does nothing.
    void Delete(int index);
    void Clear();

private:
    std::unique_ptr<TVRMLNode> Release(TVRMLNode& node);

    std::vector<std::unique_ptr<TVRMLNode>> FNodes;
    TVRMLNode* FParent = nullptr;
    std::string FName;
    std::string FDefName;
};

class TVRMLSingleArray : public TVRMLNode {
public:
    using TVRMLNode::TVRMLNode;
    std::vector<float> FValues;
};

class TVRMLIntegerArray : public TVRMLNode {
public:
    using TVRMLNode::TVRMLNode;
    std::vector<int> FValues;
};

class TIndexedFaceSet : public TVRMLNode {
public:
    TIndexedFaceSet() : TVRMLNode("IndexedFaceSet") {}
    bool fccw = false;
    bool fNormalPerVertex = false;
};

class TVRMLMaterial : public TVRMLNode {
public:
    TVRMLMaterial() : TVRMLNode("Material") {}
    float FDiffuseColor[3] = {}, FAmbientColor[3] = {}, FSpecularColor[3] = {}, FEmissiveColor[3] = {};
    float FTransparency = 0, FShininess = 0;
    bool FHasDiffuse = false, FHasAmbient = false, FHasSpecular = false, FHasEmissive = false;
    bool FHasTransparency = false, FHasShininess = false;
};

class TVRMLUse : public TVRMLNode {
public:
    TVRMLUse() : TVRMLNode("Use") {}
    std::string FValue;
};

class TVRMLShapeHints : public TVRMLNode {
public:
    TVRMLShapeHints() : TVRMLNode("ShapeHints") {}
    float FCreaseAngle = 0;
};

class TVRMLShape : public TVRMLNode {
public:
    TVRMLShape() : TVRMLNode("Shape") {}
};

class TVRMLGroup : public TVRMLNode {
public:
    TVRMLGroup() : TVRMLNode("Group") {}
};

class TVRMLTransform : public TVRMLNode {
public:
    TVRMLTransform() : TVRMLNode("Transform") {}
    float FCenter[3] = {}, FRotation[4] = {}, FScaleFactor[3] = {1, 1, 1}, FTranslation[3] = {};
};

// The lower-cased tokens of a VRML text: comments dropped, quoted texts kept
// whole, brackets ({ } [ ]) split off as tokens of their own.
std::vector<std::string> SplitTokens(const std::string& text);

class TVRMLParser {
public:
    TVRMLParser();
    ~TVRMLParser();

    // Reads the text into the tree under RootNode. Throws ModelConversionError for
    // an index that is not an integer and EVRMLError for nesting deeper than the
    // parser follows.
    void Parse(const std::string& text);

    TVRMLNode& RootNode() { return *FRootNode; }
    bool AllowUnknownNodes() const { return FAllowUnknownNodes; }
    void SetAllowUnknownNodes(bool value) { FAllowUnknownNodes = value; }

    // Deeper nesting of nodes, lists and skipped blocks ends the parse.
    static constexpr int kMaxDepth = 200;

private:
    struct Reader;

    std::unique_ptr<TVRMLNode> FRootNode;
    bool FAllowUnknownNodes = false;
};

} // namespace kastro
