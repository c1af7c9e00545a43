/*
 * Keeps an owning list of drawing planes and carries it through messages, copying, streams and
 * text. Planes enter through AddPlane, which also registers the collection for their free notice,
 * so a plane deleted elsewhere drops out through FreeNotify. Reading a planes property replaces
 * the list, and saving to text gives back the loaded text while the content still serialises the
 * same.
 */
#include "drafting/sketch/plane.h"

#include "drafting/sketch/kotalist.h"

#include "foundation/log.h"
#include "foundation/streams.h"
#include "scene/messagemanager.h"

#include <algorithm>

namespace kastro {

TPlaneCollection::TPlaneCollection(TFileWorker* aOwner) : TrenderingObject(aOwner)
{
    fVisibleMessageID = GetMessageManager().Subscribe(TSceneMessageKind::Visible,
                                                      [this](const void*, const TSceneMessage& message) {
        const TVisibleRecord& record = message.Visible;
        for (TBasePlane* plane : fList)
            switch (record.ID) {
            case 1: plane->ShapeCollection().SetVisible(record.isVisible); break;
            case 2: plane->KotaList().SetVisible(record.isVisible); break;
            case 3: TCShapeCollection::SetCornerPointsVisible(record.isVisible); break;
            default: break;
            }
    });
}

TPlaneCollection::~TPlaneCollection()
{
    // The handler captures this and walks fList, so it is unsubscribed before the planes go.
    GetMessageManager().Unsubscribe(TSceneMessageKind::Visible, fVisibleMessageID);
    Clear();
}

TBasePlane* TPlaneCollection::MakeNewPlane()
{
    auto* plane = new TBasePlane(this);
    AddPlane(plane);
    return plane;
}

int TPlaneCollection::AddPlane(TBasePlane* aPlane)
{
    fList.push_back(aPlane);
    aPlane->AddNotification(this);
    return int(fList.size()) - 1;
}

void TPlaneCollection::Clear()
{
    // Each plane is taken off the list and its notice withdrawn before the delete, so fList holds
    // no freed pointer and FreeNotify has nothing to do here. Planes with another owner are
    // deleted too.
    while (!fList.empty()) {
        TBasePlane* plane = fList.back();
        fList.pop_back();
        plane->RemoveNotification(this);
        if (plane->Owner() == this)
            plane->SetOwner(nullptr);
        delete plane;
    }
}

void TPlaneCollection::UnSelectAll()
{
    for (TBasePlane* plane : fList) {
        plane->UnSelectAll();
        plane->ActivepostavaPolozaja = nullptr;
    }
}

void TPlaneCollection::kopiraj(TPlaneCollection& source)
{
    MemoryStream stream;
    source.SaveTostream(stream);
    // Writing leaves the position at the end, so it goes back to the start before reading.
    stream.Seek(0);
    LoadFromStream(stream);
}

void TPlaneCollection::FreeNotify(TCFreeNotification* object)
{
    std::erase(fList, object);
    TrenderingObject::FreeNotify(object);
}

void TPlaneCollection::WriteMyProperties(TcWriter& writer)
{
    TrenderingObject::WriteMyProperties(writer);
    writer.WritePropertyName("planes");
    writer.WriteInteger(std::int32_t(fList.size()));
    writer.WriteListBegin();
    for (TBasePlane* plane : fList)
        plane->WriteMyObject(writer);
    writer.WriteListEnd();
}

void TPlaneCollection::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name != "planes") {
        TrenderingObject::ReadMyProperty(name, reader);
        return;
    }
    Clear();
    // The stored count is read only to move past it; the list end stops the loop.
    reader.ReadInteger();
    reader.ReadListBegin();
    while (!reader.EndOfList())
        MakeNewPlane()->ReadMyObject(reader);
    reader.ReadListEnd();
}

void TPlaneCollection::LoadFromStream(Stream& stream)
{
    try {
        TrenderingObject::LoadFromStream(stream);
    } catch (const std::exception& error) {
        // A damaged record keeps the planes read before the damage.
        LogWarning(std::string("Drawing planes read in part: ") + error.what());
    }
}

void TPlaneCollection::LoadFromString(std::string_view text)
{
    fLoadedText.clear();
    fLoadedSave.clear();
    if (text.empty())
        return;
    TrenderingObject::LoadFromString(text);
    fLoadedText = text;
    // Saved again straight after loading, this is the yardstick for SaveToString: if a later save
    // equals it, the caller gets fLoadedText back byte for byte, even where the writer would
    // format it differently.
    fLoadedSave = TrenderingObject::SaveToString();
}

std::string TPlaneCollection::SaveToString()
{
    if (fList.empty() && fLoadedText.empty())
        return {};
    std::string current = TrenderingObject::SaveToString();
    return !fLoadedText.empty() && current == fLoadedSave ? fLoadedText : current;
}

} // namespace kastro
