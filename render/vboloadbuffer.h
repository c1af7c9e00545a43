#pragma once
// Face lists of mesh objects and the program-wide buffer that shares them by name,
// so that a model file, each mirrored variant of it and every generated solid is
// built once.

#include "render/vboface.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kastro {

// The faces of one mesh object; a buffered list belongs to the load buffer and is
// shared by every object that shows it.
class TfaceListObject {
public:
    int Count() const { return int(items_.size()); }
    TVBOFace* operator[](int index) const { return items_[size_t(index)].get(); }
    TVBOFace* Add(std::unique_ptr<TVBOFace> face);
    // Frees every face, then empties the list.
    void Clear() { items_.clear(); }
    bool Buffered() const { return fbuffered; }
    void SetBuffered(bool value) { fbuffered = value; }

private:
    std::vector<std::unique_ptr<TVBOFace>> items_;
    bool fbuffered = false;
};

class TVBOLoadBuffer {
public:
    // Takes the list over, marks it buffered and appends it under the name. A name
    // already present gets a second entry; lookups find the first.
    void AddToBuffer(const std::string& aname, std::unique_ptr<TfaceListObject> afaceList);
    // The list stored under the name (letter case ignored), or null.
    TfaceListObject* getFaceList(const std::string& aname) const;
    int Count() const { return int(entries_.size()); }

private:
    struct Entry {
        std::string key;  // upper-cased name
        std::unique_ptr<TfaceListObject> faceList;
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::string, TfaceListObject*> first_;
};

// The program-wide load buffer; entries are never removed and live until the end.
TVBOLoadBuffer& VBOLoadBuffer();

} // namespace kastro
