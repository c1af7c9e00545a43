#include "foundation/vectordrawing.h"

#include "foundation/utf8.h"

namespace kastro {

TVMDrawingStyle VMDrawingStyle;

void TVMFace::SetText(const std::string& utf8)
{
    size_t end = 0;
    for (int characters = 0; end < utf8.size() && characters < 255; ++characters) {
        char32_t cp = 0;
        DecodeUtf8(utf8, end, cp);
    }
    text = utf8.substr(0, end);
}

TVMFace& TVMFFaceList::NewFace(int vertexCount)
{
    auto face = std::make_unique<TVMFace>();
    face->Vertices.resize(vertexCount > 0 ? vertexCount : 0);
    face->Style = VMDrawingStyle;
    faces_.push_back(std::move(face));
    return *faces_.back();
}

TVMFFaceList& TVMObjects::NewFaceObject()
{
    objects_.push_back(std::make_unique<TVMFFaceList>());
    return *objects_.back();
}

} // namespace kastro
