#include "model/elementformats.h"

#include "foundation/textcase.h"
#include "model/element.h"

#include <algorithm>

namespace kastro {

TElementFormatsList::TElementFormatsList()
{
    Register("telement", [](TFileWorker* parent) { return std::make_unique<TElement>(parent); });
}

void TElementFormatsList::Register(const std::string& className, Factory factory)
{
    const std::string key = UpperUtf8(className);
    const auto it = std::find_if(fClasses.begin(), fClasses.end(), [&key](const auto& c) { return c.first == key; });
    if (it != fClasses.end())
        it->second = std::move(factory);
    else
        fClasses.emplace_back(key, std::move(factory));
}

std::unique_ptr<TElement> TElementFormatsList::Create(const std::string& className, TFileWorker* parent) const
{
    const std::string key = UpperUtf8(className);
    for (const auto& [name, factory] : fClasses)
        if (name == key)
            return factory(parent);
    return nullptr;
}

bool TElementFormatsList::Has(const std::string& className) const
{
    const std::string key = UpperUtf8(className);
    return std::any_of(fClasses.begin(), fClasses.end(), [&key](const auto& c) { return c.first == key; });
}

TElementFormatsList& ElementFormats()
{
    static TElementFormatsList formats;
    return formats;
}

} // namespace kastro
