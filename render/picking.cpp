/*
 * Gives pickable objects colour numbers and turns a number read back from the screen into the
 * object. For the technique the order is Start, LoadObject before drawing each object, then
 * FillPickingList, which decodes the centre pixel and adds a hit to the list. The simple list
 * pairs AddPickObject with GetHit and leaves reading the pixel to its caller. Both keep bare
 * pointers, so registered objects must outlive the pass.
 */
#include "render/picking.h"

#include "foundation/paths.h"
#include "render/renderingobject.h"

#include <algorithm>

namespace kastro {

namespace {
TPickSortType gSortOrder = psDefault;

// Colour numbers of white and the six colours just below it mean no hit.
constexpr int kWhitishLimit = 255 * 65536 + 255 * 256 + 250;
} // namespace

void SetPickColor(int n)
{
    const Vec3f c = ColorToVector(n);
    glEnable(GL_COLOR_MATERIAL);
    glColor3f(c.x, c.y, c.z);
}

bool IsNoHitColor(int n) { return n <= 0 || n >= kWhitishLimit; }

TPickSortType PickSortOrder() { return gSortOrder; }

TGLPickList::TGLPickList(TPickSortType sortType) { gSortOrder = sortType; }

void TGLPickList::AddHit(TPickTarget* obj, std::vector<int> subObj, float zMin, float zMax, int aName)
{
    records_.push_back(std::make_unique<TPickRecord>(TPickRecord{obj, std::move(subObj), zMin, zMax, aName}));
    if (gSortOrder == psDefault)
        return;
    // The sort is stable, so equal keys keep their order of arrival. By name, a hit without an
    // object compares as an empty name.
    std::stable_sort(records_.begin(), records_.end(), [](const auto& a, const auto& b) {
        switch (gSortOrder) {
        case psName: {
            const std::string na = a->AObject ? UpperAscii(a->AObject->PickName()) : std::string();
            const std::string nb = b->AObject ? UpperAscii(b->AObject->PickName()) : std::string();
            return na < nb;
        }
        case psMinDepth: return a->ZMin < b->ZMin;
        case psMaxDepth: return a->ZMax < b->ZMax;
        case psDefault: break;
        }
        return false;
    });
}

int TGLPickList::FindObject(const TPickTarget* object) const
{
    if (!object)
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (records_[i]->AObject == object)
            return i;
    return -1;
}

void TGLSelectColorModeTechnique::Start()
{
    FCurrentName = 1;
}

void TGLSelectColorModeTechnique::LoadObject(TPickTarget* object)
{
    // The stack has room for kStackSize - 1 objects a pass; later ones share the last colour.
    if (FCurrentName >= kStackSize)
        FCurrentName = kStackSize - 1;
    FObjectStack[FCurrentName] = object;
    SetPickColor(Offset + FCurrentName);
    ++FCurrentName;
}

bool TGLSelectColorModeTechnique::DecodeHit(int n, TPickTarget*& object, int& name) const
{
    object = nullptr;
    // With Offset 100 and three objects loaded, FCurrentName is 4 and numbers 101 to 103 find
    // them. The upper bound also hides pointers left from earlier passes, since Start resets only
    // the counter.
    if (n >= Offset && n - Offset < FCurrentName) {
        object = FObjectStack[n - Offset];
        name = n - Offset;
        return true;
    }
    // Any other colour that is not a no-hit colour still counts as a hit, with no object and the
    // colour number as its name.
    if (!IsNoHitColor(n)) {
        name = n;
        return true;
    }
    return false;
}

void TGLSelectColorModeTechnique::FillPickingList(TGLPickList& list, const std::array<int, 4>& rect)
{
    const int x = rect[0] + rect[2] / 2;
    const int y = rect[1] + rect[3] / 2;
    glReadBuffer(GL_BACK);
    // Starts white, so a read that fails decodes as no hit.
    uint8_t pixel[3] = {255, 255, 255};
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
    TPickTarget* object = nullptr;
    int name = 0;
    if (DecodeHit(PickColorNumber(pixel[0], pixel[1], pixel[2]), object, name))
        list.AddHit(object, {}, 0, 0, name);
}

void TsimplePickList::AddPickObject(TPickTarget* object)
{
    objects_.push_back(object);
    SetPickColor(int(objects_.size()) - 1 + Offset);
}

TPickTarget* TsimplePickList::GetHit(int aHit)
{
    const int i = aHit - Offset;
    // Looked up before the list is emptied; a second call for the same pass finds nothing.
    TPickTarget* object = i >= 0 && i < Count() ? objects_[i] : nullptr;
    objects_.clear();
    return object;
}

} // namespace kastro
