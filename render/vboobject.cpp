/*
 * Manages which face list a mesh object shows: its embedded own list, a separate heap list, or one
 * that belongs to the load buffer. FaceArr points at the current list, and the list's Buffered
 * flag decides whether clearing, freeing and mirroring may act on it directly. Faces made here
 * point back at the object through Parent, OutlineInfo and a callback, so a shared list has to be
 * unhooked before the object lets go of it.
 */
#include "render/vboobject.h"

#include "foundation/outlineinfo.h"
#include "foundation/propertystream.h"

#include <algorithm>
#include <limits>

namespace kastro {

TVBOObject::TVBOObject(TFileWorker* aowner) : TrenderingObject(aowner)
{
    SetPickable(true);
}

TVBOObject::~TVBOObject() { ReleaseMeshList(); }

void TVBOObject::ReleaseMeshList()
{
    // The embedded list is only emptied, while a heap list is deleted. FaceArr keeps the old
    // address, so a caller that goes on using the object must set it next.
    if (!FaceArr->Buffered()) {
        if (FaceArr == &fOwnFaces)
            fOwnFaces.Clear();
        else
            delete FaceArr;
        return;
    }
    // The shared faces outlive this object: they must not call back into it.
    for (int i = 0; i < FaceArr->Count(); ++i) {
        TVBOFace& face = *(*FaceArr)[i];
        if (face.Parent == this) {
            face.Parent = nullptr;
            face.OnMatChange = nullptr;
        }
        // Checked apart from Parent, because SetOutlineInfo points every face of the list at this
        // object's settings, including faces another object made.
        if (face.OutlineInfo && face.OutlineInfo == fOutlineInfo.get())
            face.OutlineInfo = nullptr;
    }
}

void TVBOObject::SetMeshList(TfaceListObject* value)
{
    if (!value || value == FaceArr)
        return;
    ReleaseMeshList();
    FaceArr = value;
}

void TVBOObject::ShareMeshList(const std::string& key)
{
    if (FaceArr->Buffered())
        return;
    // The buffer owns what it keeps: the object's own faces move into a list of their
    // own (each face stays at its address).
    std::unique_ptr<TfaceListObject> list(FaceArr == &fOwnFaces ? new TfaceListObject(std::move(fOwnFaces)) : FaceArr);
    // FaceArr is set while the pointer is still held here; the buffer then keeps the same list
    // object, so the address stays good.
    FaceArr = list.get();
    VBOLoadBuffer().AddToBuffer(key, std::move(list));
}

TVBOFace* TVBOObject::NewFace()
{
    auto face = std::make_unique<TVBOFace>();
    face->Parent = this;
    face->OutlineInfo = fOutlineInfo.get();
    // The object's handler is looked up when the change happens, so one assigned after the face
    // was made still fires.
    face->OnMatChange = [this](TVBOFace* sender) {
        if (OnMatChange)
            OnMatChange(sender);
    };
    return FaceArr->Add(std::move(face));
}

void TVBOObject::AddFace(std::unique_ptr<TVBOFace> value)
{
    if (value)
        FaceArr->Add(std::move(value));
}

TVBOFace* TVBOObject::getFaceByName(const std::string& value) const
{
    for (int i = 0; i < FaceArr->Count(); ++i)
        if ((*FaceArr)[i]->Name() == value)
            return (*FaceArr)[i];
    return nullptr;
}

void TVBOObject::Clear()
{
    if (!FaceArr->Buffered())
        FaceArr->Clear();
}

void TVBOObject::Doscale(float value)
{
    // 1 and -1 change places under a negative factor; 0, for a mesh not known to be closed, stays
    // 0.
    if (value < 0)
        fSolidWinding = -fSolidWinding;
    for (int i = 0; i < FaceArr->Count(); ++i)
        (*FaceArr)[i]->Doscale(value);
}

void TVBOObject::DoMirror(int axe)
{
    if (axe < 0 || axe > 2)
        return;
    // Toggling makes a second mirror on the same axis drop its suffix. With the name A, X gives
    // the key AMIRX, then Z gives AMIRXMIRZ, then X again gives AMIRZ.
    fMirror[size_t(axe)] = !fMirror[size_t(axe)];
    if (FaceArr->Buffered()) {
        static const char* const kKeys[3] = {"MIRX", "MIRY", "MIRZ"};
        std::string key = Name();
        for (int a = 0; a < 3; ++a)
            if (fMirror[size_t(a)])
                key += kKeys[a];
        ReleaseMeshList();
        if (TfaceListObject* shared = VBOLoadBuffer().getFaceList(key)) {
            FaceArr = shared;
            return;
        }
        // The buffer owns the source list, so it is still there after the release. NewFace adds to
        // FaceArr, which is why FaceArr is switched to the copy before the loop.
        TfaceListObject* source = FaceArr;
        auto copy = std::make_unique<TfaceListObject>();
        FaceArr = copy.get();
        for (int i = 0; i < source->Count(); ++i)
            NewFace()->Kopiraj(*(*source)[i]);
        // The new variant goes on to the mirroring below, which changes its faces once. A variant
        // found in the buffer returned earlier because its faces are already mirrored.
        VBOLoadBuffer().AddToBuffer(key, std::move(copy));
    }
    for (int i = 0; i < FaceArr->Count(); ++i)
        (*FaceArr)[i]->DoMirror(axe);
}

std::uint64_t TVBOObject::ShapeStamp()
{
    // The shift binds tighter than the xor, so the count alone moves into the top 16 bits.
    std::uint64_t stamp = reinterpret_cast<std::uintptr_t>(FaceArr) ^ std::uint64_t(FaceArr->Count()) << 48;
    // Each face adds twice its Revision, plus one while it is changed: revision 5 gives 10, or 11
    // with an edit pending. The multiplication makes the order of the faces count.
    for (int i = 0; i < FaceArr->Count(); ++i) {
        const TVBOFace& face = *(*FaceArr)[i];
        // An edit not yet drawn counts as well: the face is drawn after the shadows
        // when its object is not drawn in the frame.
        stamp = stamp * 1099511628211ull + (std::uint64_t(face.Revision) << 1 | (face.changed ? 1 : 0));
    }
    return stamp;
}

Vec3f TVBOObject::getMaxPos()
{
    // Returned as it is only for an object without faces; the first face replaces it, so negative
    // maxima come out right.
    const float tiny = std::numeric_limits<float>::min();
    Vec3f m{tiny, tiny, tiny};
    for (int i = 0; i < FaceArr->Count(); ++i) {
        const Vec3f f = (*FaceArr)[i]->MaxPos();
        for (int k = 0; k < 3; ++k)
            m[k] = i == 0 ? f[k] : std::max(m[k], f[k]);
    }
    return m;
}

Vec3f TVBOObject::getMinPos()
{
    Vec3f m{3.402804e38f, 3.402804e38f, 3.402804e38f};
    for (int i = 0; i < FaceArr->Count(); ++i) {
        const Vec3f f = (*FaceArr)[i]->MinPos();
        for (int k = 0; k < 3; ++k)
            m[k] = i == 0 ? f[k] : std::min(m[k], f[k]);
    }
    return m;
}

void TVBOObject::Kopiraj(const TFileWorker& asource)
{
    TrenderingObject::Kopiraj(asource);
    // The base settings are taken from a source of whatever type. Copying an object onto itself
    // must stop before Clear, which would free the faces about to be copied.
    const auto* from = dynamic_cast<const TVBOObject*>(&asource);
    if (!from || from == this)
        return;
    const TVBOObject& source = *from;
    Clear();
    SetName(source.Name());
    OwnerPick = source.OwnerPick;
    PickableFaces = source.PickableFaces;
    if (FLocalMaterial && source.FLocalMaterial)
        FLocalMaterial->Assign(*source.FLocalMaterial);
    // Clear left a shared list untouched, and adding faces to it would change every object that
    // shows it.
    if (FaceArr->Buffered())
        return;
    for (int i = 0; i < source.FaceCount(); ++i)
        NewFace()->Kopiraj(*source.getFace(i));
}

void TVBOObject::SetUseLocalMaterial(bool value)
{
    // Switching off keeps the material, so switching on again finds its earlier settings.
    FuseLocalMaterial = value;
    if (value && !FLocalMaterial) {
        FLocalMaterial = std::make_unique<TGL_Material>(this);
        LocalMaterialMade(*FLocalMaterial);
    }
}

TGL_Material& TVBOObject::LocalMaterial()
{
    if (!FLocalMaterial)
        SetUseLocalMaterial(true);
    return *FLocalMaterial;
}

void TVBOObject::SetOutlineInfo(const TOutlineInfo& value)
{
    if (!fOutlineInfo)
        fOutlineInfo = std::make_unique<TOutlineInfo>();
    // The settings object is reused, so pointers the faces already hold stay valid; the loop
    // reaches faces that came in through AddFace or SetMeshList.
    fOutlineInfo->Assign(value);
    for (int i = 0; i < FaceArr->Count(); ++i)
        (*FaceArr)[i]->OutlineInfo = fOutlineInfo.get();
}

void TVBOObject::Prepare()
{
    for (int i = 0; i < FaceArr->Count(); ++i)
        (*FaceArr)[i]->Prepare();
}

void TVBOObject::UnPrepare()
{
    for (int i = 0; i < FaceArr->Count(); ++i)
        (*FaceArr)[i]->UnPrepare();
}

void TVBOObject::WriteMyProperties(TcWriter& writer)
{
    TrenderingObject::WriteMyProperties(writer);
    writer.WritePropertyName("faces");
    writer.WriteListBegin();
    for (int i = 0; i < FaceArr->Count(); ++i) {
        const TVBOFace& face = *(*FaceArr)[i];
        // ReadMyProperty reads integer, boolean, integer for each face, so the order and types
        // here must match it.
        writer.WriteInteger(std::int32_t(face.getMaterialProjectIndex()));
        writer.WriteBoolean(face.UseLocalMaterial());
        writer.WriteInteger(std::int32_t(face.UseLocalMaterial() && face.LocalMaterial() ? face.LocalMaterial()->LibraryIndex : -1));
    }
    writer.WriteListEnd();
}

void TVBOObject::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name != "faces") {
        TrenderingObject::ReadMyProperty(name, reader);
        return;
    }
    // Of each entry only the own-material flag is applied, to the face at that place;
    // a damaged list ends the reading and keeps what was read.
    try {
        reader.ReadListBegin();
        for (int i = 0; !reader.EndOfList(); ++i) {
            // Both integers are read just to move the stream on. Entries beyond the face count are
            // consumed too, so that the end of the list is reached.
            reader.ReadInteger();
            const bool useLocal = reader.ReadBoolean();
            reader.ReadInteger();
            if (i < FaceArr->Count())
                (*FaceArr)[i]->SetUseLocalMaterial(useLocal);
        }
        reader.ReadListEnd();
    } catch (const std::exception&) {
    }
}

} // namespace kastro
