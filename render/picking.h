#pragma once
// Colour picking: every pickable object is drawn in a colour of its own and one
// pixel is read back. Colour number n = R | G * 256 | B * 65536.

#include "foundation/colorvectors.h"
#include "foundation/vectormath.h"
#include "render/glentrypoints.h"
#include "render/picktarget.h"

#include <array>
#include <memory>
#include <vector>

namespace kastro {

// The colour number of three 8-bit channels.
inline int PickColorNumber(uint8_t r, uint8_t g, uint8_t b) { return r | g << 8 | b << 16; }
// Makes the colour current for the objects that follow (colour material on).
void SetPickColor(int n);
// Black, white and the six colours just below white mean no hit.
bool IsNoHitColor(int n);

enum TPickSortType { psDefault, psName, psMinDepth, psMaxDepth };

struct TPickRecord {
    TPickTarget* AObject = nullptr;
    std::vector<int> SubObjects;
    float ZMin = 0, ZMax = 0;
    int Aname = 0;
};

// Hits of one pick pass. The sort order is one program-wide value, set by every creation.
class TGLPickList {
public:
    explicit TGLPickList(TPickSortType sortType);
    void AddHit(TPickTarget* obj, std::vector<int> subObj, float zMin, float zMax, int aName);
    void Clear() { records_.clear(); }
    int Count() const { return int(records_.size()); }
    int FindObject(const TPickTarget* object) const;
    TPickTarget* GetHit(int i) const { return records_[i]->AObject; }
    float GetNear(int i) const { return records_[i]->ZMin; }
    float GetFar(int i) const { return records_[i]->ZMax; }
    int GetHitName(int i) const { return records_[i]->Aname; }
    std::vector<int> GetSubObjects(int i) const { return records_[i]->SubObjects; }

private:
    std::vector<std::unique_ptr<TPickRecord>> records_;
};

TPickSortType PickSortOrder();

// The colour selection technique: the k-th object registered in a pass (k from 1)
// is drawn in colour number Offset + k.
class TGLSelectColorModeTechnique {
public:
    static constexpr int kStackSize = 8192;

    void Start();
    bool Stop() const { return true; } // one pass is enough
    // Registers the object for the geometry that follows and sets its colour.
    void LoadObject(TPickTarget* object);
    TPickTarget* CurrentObject() const { return FObjectStack[FCurrentName]; }
    // Reads the centre pixel of the rectangle (left, top, width, height) and records the hit.
    void FillPickingList(TGLPickList& list, const std::array<int, 4>& rect);
    // Turns a colour number into a hit; false for no hit.
    bool DecodeHit(int n, TPickTarget*& object, int& name) const;

    int Hits() const { return FHits; }
    void SetHits(int v) { FHits = v; }
    int ObjectCountGuess() const { return FObjectCountGuess; }
    void SetObjectCountGuess(int v) { FObjectCountGuess = v < 8 ? 8 : v; }
    int Offset = 100;

private:
    std::array<TPickTarget*, kStackSize> FObjectStack{};
    int FCurrentName = 1;
    int FObjectCountGuess = 8;
    int FHits = 0;
};

// The simple pick list of a renderer: entry i is drawn in colour number Offset + i.
class TsimplePickList {
public:
    void AddPickObject(TPickTarget* object);
    // The object of a colour number, or none; the list is emptied in either case.
    TPickTarget* GetHit(int aHit);
    void Clear() { objects_.clear(); }
    int Count() const { return int(objects_.size()); }
    int Offset = 1000;

private:
    std::vector<TPickTarget*> objects_;
};

} // namespace kastro
