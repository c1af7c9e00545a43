/*
 * Keeps finished face lists alive for the rest of the run and finds them again by upper-cased
 * name.
 */
#include "render/vboloadbuffer.h"

#include "foundation/paths.h"

namespace kastro {

TVBOFace* TfaceListObject::Add(std::unique_ptr<TVBOFace> face)
{
    items_.push_back(std::move(face));
    return items_.back().get();
}

void TVBOLoadBuffer::AddToBuffer(const std::string& aname, std::unique_ptr<TfaceListObject> afaceList)
{
    if (!afaceList)
        return;
    afaceList->SetBuffered(true);
    entries_.push_back({UpperAscii(aname), std::move(afaceList)});
    // An existing key is left alone, so the first list under a name stays the one found. The list
    // sits on the heap, so its address survives growth of entries_.
    first_.try_emplace(entries_.back().key, entries_.back().faceList.get());
}

TfaceListObject* TVBOLoadBuffer::getFaceList(const std::string& aname) const
{
    const auto it = first_.find(UpperAscii(aname));
    return it == first_.end() ? nullptr : it->second;
}

TVBOLoadBuffer& VBOLoadBuffer()
{
    static TVBOLoadBuffer buffer;
    return buffer;
}

} // namespace kastro
