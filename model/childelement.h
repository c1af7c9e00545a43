#pragma once
// The ordered board list or child-element list of an element. The scene tree owns
// the children; the list only keeps their order and forgets a child that is freed.

#include "foundation/persistent.h"

#include <vector>

namespace kastro {

class TKastroObject;
class TElement;
class Tdaska;

class TChildNameIndex;

class Tchildelement : public TCFreeNotification {
public:
    explicit Tchildelement(TKastroObject* aowner) : fOwner(aowner) {}
    ~Tchildelement() override;
    const char* ClassName() const override { return "Tchildelement"; }

    int Count() const { return int(fItems.size()); }
    TKastroObject* Item(int index) const;
    // The child at that index when it is a board (an element); none otherwise.
    Tdaska* GetDaska(int index) const;
    TElement* GetElement(int index) const;
    // Appends the child and makes the owner its scene parent.
    void AddNew(TKastroObject* child);
    // Takes the child out of the list (not out of the scene).
    void Remove(TKastroObject* child);
    int IndexOf(const TKastroObject* child) const;
    // Frees every child (each leaves its owner first).
    void DeleteAll();
    // Frees the child at that index; nothing for an index outside the list.
    void Obrisi(int index);
    // Puts the child in place of the one at that index, which only leaves the list;
    // nothing for an index outside the list.
    void SetItem(int index, TKastroObject* child);
    // The object new children become scene children of; none for a free list.
    TKastroObject* OwnerObject() const { return fOwner; }
    void SetOwnerObject(TKastroObject* owner) { fOwner = owner; }
    // The index that knows the children by name, kept as children come and go; none
    // by default.
    void SetNameIndex(TChildNameIndex* index) { fNames = index; }

    void FreeNotify(TCFreeNotification* object) override;

private:
    TKastroObject* fOwner;
    TChildNameIndex* fNames = nullptr;
    std::vector<TKastroObject*> fItems;
};

} // namespace kastro
