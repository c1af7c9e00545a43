#pragma once
// The one-object clipboard of the page editor; it keeps its object after a paste.
#include "plugins/plotnik/printable.h"

#include <memory>

namespace kastro {

class TpageEditor;

class TcopyWork {
public:
    explicit TcopyWork(TpageEditor* Parent) : FParent(Parent) {}
    TpageEditor* Parent() const { return FParent; }
    TplotPrintableObject* CopyObj() const { return FCopyObj.get(); }
    void Kill() { FCopyObj.reset(); }
    // Keeps a copy of the object.
    void Copy(const TplotPrintableObject& object);
    // Keeps the object itself, taken out of its parent; nothing when the parent keeps it.
    void CUt(TplotPrintableObject& object);
    // A copy into a page or a band; other targets take nothing.
    void Paste(TPlotNode* target);

private:
    TpageEditor* FParent;
    std::unique_ptr<TplotPrintableObject> FCopyObj;
};

} // namespace kastro
