#pragma once
// The shell's view of elements read from files and links: a read element handed
// over whole, and the readers behind the shell's element reader interface.

#include "shell/loadedelement.h"

#include <memory>

namespace kastro {

class TElement;

class TLoadedElement : public ILoadedElement {
public:
    explicit TLoadedElement(std::unique_ptr<TElement> element);
    ~TLoadedElement() override;

    int ElementType() const override;
    std::unique_ptr<ILoadedElement> NapraviDuplikat() const override;
    void SetZidIndex(int wallCode) override;
    void RunOnLoadEvent() override;

    TElement& Element() const { return *element_; }
    // Hands the element to a new owner (the project that inserts it).
    std::unique_ptr<TElement> Release();

private:
    std::unique_ptr<TElement> element_;
};

// Element files and link data through LoadElementFile and LoadElementFromStream; a
// file or data that cannot be read is shown and gives none, as the shell expects.
class TProjectFileElementReader : public IElementReader {
public:
    std::unique_ptr<ILoadedElement> LoadElementFile(const std::string& fileName, const std::string& folder,
                                                    int mode) override;
    std::unique_ptr<ILoadedElement> LoadElementFromStream(std::string_view bytes) override;
};

} // namespace kastro
