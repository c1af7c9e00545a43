#pragma once
// The registry of element classes by class name, so that readers can make an element
// of the class a file names. It starts holding "telement".

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TFileWorker;

class TElementFormatsList {
public:
    using Factory = std::function<std::unique_ptr<TElement>(TFileWorker* parent)>;

    TElementFormatsList();
    // Replaces a class of the same name (letter case ignored).
    void Register(const std::string& className, Factory factory);
    // None for an unknown class name.
    std::unique_ptr<TElement> Create(const std::string& className, TFileWorker* parent) const;
    bool Has(const std::string& className) const;

private:
    std::vector<std::pair<std::string, Factory>> fClasses;
};

// The program-wide registry, made on first use.
TElementFormatsList& ElementFormats();

} // namespace kastro
