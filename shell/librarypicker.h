#pragma once
// Choosing one element from the element library, for the commands that install or
// replace a part of a kind (sinks, appliances). The element browser registers the
// chooser; until then those commands stay disabled.

#include <functional>
#include <memory>
#include <string>

namespace kastro {

class TElement;

struct TLibraryPickRequest {
    int ElementKind = 0;       // the kind the chosen element must have
    std::string Folder;        // the library folder to start in
    std::string AllowedModels; // comma list of model numbers; empty: any
};

// The chosen element (the caller owns it), or none when the user cancels.
using TLibraryElementPicker = std::function<std::unique_ptr<TElement>(const TLibraryPickRequest& request)>;

// Empty until the element browser registers itself.
TLibraryElementPicker& LibraryElementPicker();

} // namespace kastro
