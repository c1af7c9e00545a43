/*
 * Holds one printable object for cut, copy and paste; each paste builds a fresh copy, so the held
 * one can be pasted again.
 */
#include "plugins/plotnik/ui/copywork.h"

#include "plugins/plotnik/pagedata.h"

namespace kastro {

void TcopyWork::Copy(const TplotPrintableObject& object)
{
    Kill();
    FCopyObj = object.CreateSelf(nullptr);
}

void TcopyWork::CUt(TplotPrintableObject& object)
{
    Kill();
    FCopyObj = object.RemoveSelf();
    // RemoveSelf may give nothing back, which leaves the clipboard empty.
    if (FCopyObj)
        FCopyObj->SetParent(nullptr);
}

void TcopyWork::Paste(TPlotNode* target)
{
    if (!FCopyObj || !target)
        return;
    if (auto* page = dynamic_cast<TpageData*>(target))
        page->Add(FCopyObj->CreateSelf(page));
    else if (auto* band = dynamic_cast<TPlotPrintableHeader*>(target))
        band->Add(FCopyObj->CreateSelf(band));
}

} // namespace kastro
