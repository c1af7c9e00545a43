#pragma once
// The typed vector lists scripts see (TAffineVectorList of points, TSingleList of
// singles) over the program's plain vectors. A list a script makes, or one an
// operation hands over new, belongs to the script; a list inside a model record
// stays the model's and is watched through its owner.

#include "scripting/bindings/bindingkit.h"

#include <memory>
#include <vector>

namespace kastro {
class TCFreeNotification;
}

namespace kastro::bindings {

struct TScriptVectorList {
    TScriptVectorList() = default;
    TScriptVectorList(const TScriptVectorList&) = delete;
    TScriptVectorList& operator=(const TScriptVectorList&) = delete;
    ~TScriptVectorList();
    std::vector<Vec3f>* affine = nullptr;
    std::vector<float>* singles = nullptr;
    std::unique_ptr<std::vector<Vec3f>> ownAffine;
    std::unique_ptr<std::vector<float>> ownSingles;
};

// A new list the script owns.
Value NewAffineListValue(const NativeCall& c, std::vector<Vec3f> points);
Value NewSingleListValue(const NativeCall& c, std::vector<float> values);
// A list that stays its owner's; nil for none.
Value AffineListValue(const NativeCall& c, std::vector<Vec3f>* list, TCFreeNotification* watched);
// The model frees a list it lent: the script objects of it raise "Access violation"
// from now on.
void BorrowedListFreed(const std::vector<Vec3f>* list);
// The points of a list argument (none for nil).
std::vector<Vec3f>* AffineListOf(const Value& v);

void DeclareVectorLists(script::Registry& r);
void BindVectorLists(script::Registry& r);

} // namespace kastro::bindings
