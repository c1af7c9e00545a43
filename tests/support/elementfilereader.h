#pragma once
// The element reader the program installs, for tests that open library elements: each
// element is read through the project files' element reader.

#include "model/elementreader.h"
#include "projectfiles/elementfile.h"

#include <memory>
#include <string>
#include <string_view>

namespace kastro {

class TElementFileReader : public IElementReader {
public:
    std::unique_ptr<TElement> LoadElementFile(const std::string& fileName, const std::string& folder,
                                              int mode) override
    {
        return kastro::LoadElementFile(fileName, folder, mode);
    }
    std::unique_ptr<TElement> LoadElementFromStream(std::string_view bytes) override
    {
        return kastro::LoadElementFromStream(bytes);
    }
};

} // namespace kastro
