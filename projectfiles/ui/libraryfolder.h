#pragma once
// One node of the element browser's library tree: the root, a model of the model
// catalogue, an element kind of a model, a library folder or a library file. A node
// owns its children; the object behind it (a model, a kind, the library's folder
// object) is not owned.

#include <memory>
#include <string>
#include <vector>

namespace kastro {

// Also the image index of the node's row in the lists.
enum TfldType { flHome = 0, flModel = 1, flVrsta = 2, flFolder = 3, flFile = 4 };

class Tfld {
public:
    Tfld(Tfld* parent, TfldType type, const void* data) : parent(parent), Datatype(type), data(data) {}
    Tfld(const Tfld&) = delete;
    Tfld& operator=(const Tfld&) = delete;

    // A new child named by the library's entry text (a file loses its extension).
    Tfld* AddChild(TfldType type, const std::string& fileName, const void* data);
    int Count() const { return int(children_.size()); }
    Tfld* Child(int index) const { return children_[size_t(index)].get(); }
    // The first child of that name, or none.
    Tfld* FindChild(const std::string& name) const;

    const std::string& Name() const { return Fname; }
    // A file loses the first occurrence of its extension, dot included.
    void SetName(const std::string& value);
    const std::string& ShowName() const { return fShowName; }
    const std::string& FileName() const { return FFileName; }
    bool IsFile() const { return Datatype == flFile; }
    // The name after the names of the folder nodes above it, joined by "\"; only the
    // name when the library does not build paths.
    std::string Path(bool supportPath) const;
    // "_" + each name from the root's children down to this node, joined by "_".
    std::string InfoFileName() const;

    Tfld* const parent;
    const TfldType Datatype;
    const void* const data;

private:
    std::string Fname, fShowName, FFileName;
    std::vector<std::unique_ptr<Tfld>> children_;
};

} // namespace kastro
