#pragma once
// Replacing one catalogue article of piece hardware by another in a list of elements,
// keeping each item's quantity: the hardware change window's work.

#include "model/potrosni.h"

#include <functional>
#include <vector>

namespace kastro {

class TElement;

// In each hardware list of the elements (their own, their boards', what is fixed to
// the boards, their child elements'), the first piece item of the old article takes
// the new one; a list that already holds the new article gets the old item's quantity
// added to it instead and loses the old item. `recalc` runs for each element without
// parent after its visit. Nothing happens when both articles are the same.
void ReplaceHardwareArticle(const std::vector<TElement*>& elements, const TPotDataObj* oldArticle,
                            const TPotDataRef& newArticle, const std::function<void(TElement&)>& recalc = {});

} // namespace kastro
