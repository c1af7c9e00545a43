#pragma once
// The element readers as the library and the link hand-over need them: files of the
// library and the bytes fetched for a link. The project files subsystem reads elements
// and sits above the model, so the main window installs its readers here at start-up;
// until then nothing is read.

#include <memory>
#include <string>
#include <string_view>

namespace kastro {

class TElement;

class IElementReader {
public:
    virtual ~IElementReader() = default;
    // Mode 0 an element file, mode 1 a 3D model of the folder imported as a new element.
    virtual std::unique_ptr<TElement> LoadElementFile(const std::string& fileName, const std::string& folder,
                                                      int mode) = 0;
    virtual std::unique_ptr<TElement> LoadElementFromStream(std::string_view bytes) = 0;
};

// The installed readers; nullptr until the readers register themselves.
IElementReader* ElementReader();
void SetElementReader(IElementReader* reader);

} // namespace kastro
