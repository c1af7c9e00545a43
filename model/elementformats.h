#pragma once
// The registry of element classes by the class name they report, so that readers
// can make an element of the class a file names. It starts holding TElement.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace kastro {

class TElement;
class TFileWorker;

// A class of elements: its own class name, its constructor under an owner and the
// test whether an element is of it (or of a class derived from it).
struct TElementClass {
    std::string ClassName;
    std::function<TElement*(TFileWorker* aowner)> Create;
    std::function<bool(const TElement&)> IsInstance;
};

template <class T>
TElementClass ElementClassOf()
{
    return {T().ClassName(), [](TFileWorker* aowner) -> TElement* { return new T(aowner); },
            [](const TElement& e) {
                if constexpr (std::is_same_v<T, TElement>)
                    return true;  // every element is one
                else
                    return dynamic_cast<const T*>(&e) != nullptr;
            }};
}

struct TElementFormat {
    TElementClass ElementClass;
    std::string Name;  // lower case
};

class TElementFormatsList {
public:
    TElementFormatsList();
    // Appends; duplicates are kept and the later one wins.
    void Add(const std::string& aname, TElementClass aclass);
    // By the exact (case-sensitive) class name, latest registration first; none when
    // no class of that name is registered.
    const TElementClass* FindClassName(const std::string& className) const;
    // Drops every entry of that class or of a class derived from it.
    void Remove(const TElementClass& aclass);
    int Count() const { return int(fFormats.size()); }

private:
    std::vector<TElementFormat> fFormats;
};

// The program-wide registry, made on first use.
TElementFormatsList& ElementFormats();

} // namespace kastro
