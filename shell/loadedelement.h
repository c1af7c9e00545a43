#pragma once
// What the shell needs of an element read from a file or a link, and of the readers
// that make one. The cabinet model and the element readers fill these in; until they
// are there nothing is read and nothing is inserted.

#include <memory>
#include <string>
#include <string_view>

namespace kastro {

class ILoadedElement {
public:
    virtual ~ILoadedElement() = default;
    // The element kind (0 to 24 of the element kinds list).
    virtual int ElementType() const = 0;
    // A copy for the project; the original stays with its owner.
    virtual std::unique_ptr<ILoadedElement> NapraviDuplikat() const = 0;
    virtual void SetZidIndex(int wallCode) = 0;
    // Runs the element's "OnLoad=" script event.
    virtual void RunOnLoadEvent() = 0;
};

// The element readers: files of the library (mode 0 an element file, mode 1 a 3D
// model of the folder imported as a new element) and the bytes fetched for a link.
class IElementReader {
public:
    virtual ~IElementReader() = default;
    virtual std::unique_ptr<ILoadedElement> LoadElementFile(const std::string& fileName, const std::string& folder,
                                                            int mode) = 0;
    virtual std::unique_ptr<ILoadedElement> LoadElementFromStream(std::string_view bytes) = 0;
};

// The installed readers; nullptr until the readers register themselves.
IElementReader* ElementReader();
void SetElementReader(IElementReader* reader);

} // namespace kastro
