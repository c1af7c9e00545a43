/*
 * Holds the element classes in one append-only vector with a removal pass, searched from the back
 * so that a later registration overrides an earlier one. Lookup compares the reported class name
 * exactly; the lower-cased name is only stored beside it.
 */
#include "model/elementformats.h"

#include "model/element.h"

#include <algorithm>
#include <cctype>

namespace kastro {

TElementFormatsList::TElementFormatsList()
{
    Add("telement", ElementClassOf<TElement>());
}

void TElementFormatsList::Add(const std::string& aname, TElementClass aclass)
{
    std::string name = aname;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    fFormats.push_back({std::move(aclass), std::move(name)});
}

const TElementClass* TElementFormatsList::FindClassName(const std::string& className) const
{
    // The result points into the vector, so it holds only until the next Add or Remove.
    for (auto it = fFormats.rbegin(); it != fFormats.rend(); ++it)
        if (it->ElementClass.ClassName == className)
            return &it->ElementClass;
    return nullptr;
}

void TElementFormatsList::Remove(const TElementClass& aclass)
{
    std::erase_if(fFormats, [&aclass](const TElementFormat& format) {
        // IsInstance needs a live object, so each entry builds a sample without an owner; passing
        // TElement's own class empties the list.
        const std::unique_ptr<TElement> sample(format.ElementClass.Create(nullptr));
        return aclass.IsInstance(*sample);
    });
}

TElementFormatsList& ElementFormats()
{
    static TElementFormatsList formats;
    return formats;
}

} // namespace kastro
