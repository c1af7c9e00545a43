#pragma once
// The links of an element copy: the copy holds copies of the source's links on the
// boards at the same places, and after a top-level copy the copied joint macros know
// the copy's hole groups as the ones they made.
namespace kastro {

class TElement;

// Any links the copy held go; copies of the source's links take their place. The
// copy's boards and child elements must be copied already.
void CopyElementLinks(const TElement& source, TElement& copy);
// Each copied joint macro's made hole groups become the copy's groups at the same
// places; source and copy are walked together, depth first.
void RelinkCopiedElementMakros(const TElement& source, TElement& copy);

} // namespace kastro
