#pragma once
// The general mesh object: a list of face groups, owned or shared through the
// program-wide load buffer, with mirroring that keeps shared variants shared.

#include "render/vboloadbuffer.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace kastro {

class TVBOObject {
public:
    TVBOObject();
    TVBOObject(const TVBOObject&) = delete;
    TVBOObject& operator=(const TVBOObject&) = delete;
    virtual ~TVBOObject();

    TfaceListObject* MeshList() const { return FaceArr; }
    // Takes the list: an unbuffered list becomes the object's own, a buffered one is
    // shared. The previous list is freed unless it is buffered.
    void SetMeshList(TfaceListObject* value);
    // Hands the object's own list to the load buffer under the key and keeps showing it.
    void ShareMeshList(const std::string& key);
    int FaceCount() const { return FaceArr->Count(); }

    // A new face owned by the current list whose material changes fire OnMatChange.
    TVBOFace* NewFace();
    void AddFace(std::unique_ptr<TVBOFace> value);
    TVBOFace* getFace(int index) const { return (*FaceArr)[index]; }
    TVBOFace* getFaceByName(const std::string& value) const;
    // Frees every face unless the list is shared.
    void Clear();

    void Doscale(float value);
    // Mirrors along 0 = X, 1 = Y, 2 = Z. A shared list is not changed: the mirrored
    // variant is looked up under Name + "MIRX"/"MIRY"/"MIRZ" or built once and shared.
    void DoMirror(int axe);
    bool Mirrored(int axis) const { return fMirror[size_t(axis)]; }

    Vec3f getMaxPos() const;
    Vec3f getMinPos() const;

    // Name and flags, and copies of the source's faces unless this list is shared.
    virtual void Kopiraj(const TVBOObject& source);

    const std::string& Name() const { return Fname; }
    void SetName(const std::string& value) { Fname = value; }
    bool PickableFaces = false;
    bool OwnerPick = false;
    bool UseLocalMaterial = false;
    std::function<void(TVBOFace*)> OnMatChange;

private:
    TfaceListObject* FaceArr;
    std::string Fname;
    std::array<bool, 3> fMirror{};
};

} // namespace kastro
