/*
 * Builds the library tree from the top down, each parent owning its children, and derives a node's
 * names from the entry text and the chain of parents above it.
 */
#include "projectfiles/ui/libraryfolder.h"

#include "foundation/translator.h"

namespace kastro {

Tfld* Tfld::AddChild(TfldType type, const std::string& fileName, const void* data)
{
    children_.push_back(std::make_unique<Tfld>(this, type, data));
    Tfld* child = children_.back().get();
    child->FFileName = fileName;
    child->SetName(fileName);
    return child;
}

Tfld* Tfld::FindChild(const std::string& name) const
{
    for (const auto& child : children_)
        if (child->Fname == name)
            return child.get();
    return nullptr;
}

void Tfld::SetName(const std::string& value)
{
    Fname = value;
    if (IsFile()) {
        // The last dot decides the extension, but its first occurrence is removed: "door.kps"
        // becomes "door", and "a.x.b.x" becomes "a.b.x".
        const size_t dot = value.rfind('.');
        if (dot != std::string::npos) {
            const std::string extension = value.substr(dot);
            Fname.erase(value.find(extension), extension.size());
        }
    }
    fShowName = TranslatePartName(Fname);
}

std::string Tfld::Path(bool supportPath) const
{
    std::string path = Fname;
    if (!supportPath)
        return path;
    // Stops at the first parent that is not a folder, so model and kind names stay out of the
    // path.
    for (const Tfld* p = parent; p && p->Datatype == flFolder; p = p->parent)
        path = p->Fname + "\\" + path;
    return path;
}

std::string Tfld::InfoFileName() const
{
    std::string name = Fname;
    for (const Tfld* p = parent; p; p = p->parent)
        name = p->Fname + "_" + name;
    return name;
}

} // namespace kastro
