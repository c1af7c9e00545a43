#include "model/recalcqueue.h"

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

} // namespace kastro
