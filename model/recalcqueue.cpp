#include "model/recalcqueue.h"

#include "model/kastroobject.h"

#include <algorithm>

namespace kastro {

bool RecalcEnabled = true;
TRecalcList RecalcList;

void TRecalcList::AddToList(TKastroObject* aObject)
{
    if (aObject && std::find(fItems.begin(), fItems.end(), aObject) == fItems.end())
        fItems.push_back(aObject);
}

void TRecalcList::Remove(TKastroObject* aObject)
{
    fItems.erase(std::remove(fItems.begin(), fItems.end(), aObject), fItems.end());
}

void TRecalcList::SetBusy(bool value)
{
    fBusy = value;
    if (fBusy)
        return;
    // Freeing may queue further objects (a freed element's own parts); take them all.
    while (!fPendingFree.empty()) {
        TKastroObject* object = fPendingFree.back();
        fPendingFree.pop_back();
        delete object;
    }
}

void TRecalcList::FreeWhenIdle(TKastroObject* aObject)
{
    if (!fBusy)
        delete aObject;
    else if (aObject && std::find(fPendingFree.begin(), fPendingFree.end(), aObject) == fPendingFree.end())
        fPendingFree.push_back(aObject);
}

} // namespace kastro
