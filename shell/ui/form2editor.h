#pragma once
// The element editor as the project window opens it on an element: it waits for
// pending recalculation, tests the element's edit lock, records an undo step, edits
// the element modally and puts the current editing context back. The element editor
// registers itself; until then the window's edit commands do nothing.

#include <functional>

namespace kastro {

class TElement;

using TElementEditor = std::function<void(TElement& element)>;

TElementEditor& ElementEditor();

} // namespace kastro
