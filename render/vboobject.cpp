#include "render/vboobject.h"

#include <algorithm>
#include <limits>

namespace kastro {

TVBOObject::TVBOObject() : FaceArr(new TfaceListObject) {}

TVBOObject::~TVBOObject()
{
    if (!FaceArr->Buffered())
        delete FaceArr;
}

void TVBOObject::SetMeshList(TfaceListObject* value)
{
    if (!value || value == FaceArr)
        return;
    if (!FaceArr->Buffered())
        delete FaceArr;
    FaceArr = value;
}

void TVBOObject::ShareMeshList(const std::string& key)
{
    if (!FaceArr->Buffered())
        VBOLoadBuffer().AddToBuffer(key, std::unique_ptr<TfaceListObject>(FaceArr));
}

TVBOFace* TVBOObject::NewFace()
{
    auto face = std::make_unique<TVBOFace>();
    face->Parent = this;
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
    for (int i = 0; i < FaceArr->Count(); ++i)
        (*FaceArr)[i]->Doscale(value);
}

void TVBOObject::DoMirror(int axe)
{
    if (axe < 0 || axe > 2)
        return;
    fMirror[size_t(axe)] = !fMirror[size_t(axe)];
    if (FaceArr->Buffered()) {
        static const char* const kKeys[3] = {"MIRX", "MIRY", "MIRZ"};
        std::string key = Fname;
        for (int a = 0; a < 3; ++a)
            if (fMirror[size_t(a)])
                key += kKeys[a];
        if (TfaceListObject* shared = VBOLoadBuffer().getFaceList(key)) {
            FaceArr = shared;
            return;
        }
        TfaceListObject* source = FaceArr;
        auto copy = std::make_unique<TfaceListObject>();
        FaceArr = copy.get();
        for (int i = 0; i < source->Count(); ++i)
            NewFace()->Kopiraj(*(*source)[i]);
        VBOLoadBuffer().AddToBuffer(key, std::move(copy));
    }
    for (int i = 0; i < FaceArr->Count(); ++i)
        (*FaceArr)[i]->DoMirror(axe);
}

Vec3f TVBOObject::getMaxPos() const
{
    const float tiny = std::numeric_limits<float>::min();
    Vec3f m{tiny, tiny, tiny};
    for (int i = 0; i < FaceArr->Count(); ++i) {
        const Vec3f f = (*FaceArr)[i]->MaxPos();
        for (int k = 0; k < 3; ++k)
            m[k] = i == 0 ? f[k] : std::max(m[k], f[k]);
    }
    return m;
}

Vec3f TVBOObject::getMinPos() const
{
    Vec3f m{3.402804e38f, 3.402804e38f, 3.402804e38f};
    for (int i = 0; i < FaceArr->Count(); ++i) {
        const Vec3f f = (*FaceArr)[i]->MinPos();
        for (int k = 0; k < 3; ++k)
            m[k] = i == 0 ? f[k] : std::min(m[k], f[k]);
    }
    return m;
}

void TVBOObject::Kopiraj(const TVBOObject& source)
{
    if (&source == this)
        return;
    Clear();
    Fname = source.Fname;
    OwnerPick = source.OwnerPick;
    PickableFaces = source.PickableFaces;
    if (FaceArr->Buffered())
        return;
    for (int i = 0; i < source.FaceCount(); ++i)
        NewFace()->Kopiraj(*source.getFace(i));
}

} // namespace kastro
