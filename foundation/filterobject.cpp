/*
 * Collects the objects that pass a filter and sorts them by name. DoFilter stores the criteria,
 * splits the text into wanted and unwanted words, runs the directly added objects and then the
 * containers through Test, and finally sorts the result. Sources stay registered between runs
 * while the result is rebuilt, so the same sources can be filtered again with other criteria.
 */
#include "foundation/filterobject.h"

#include "foundation/paths.h"
#include "foundation/persistent.h"
#include "foundation/textcase.h"

#include <algorithm>

namespace kastro {

void TFilterParams::BuildFiltertext(const std::string& atext)
{
    fIncludeTextList.clear();
    fExcludeTextList.clear();
    size_t start = 0;
    // For hinge;-grey the parts start at 0 and 6; then start becomes 12, past the size of 11, and
    // the loop ends.
    while (start <= atext.size()) {
        size_t end = atext.find(';', start);
        // Without this, end + 1 would wrap npos to 0 and the loop would begin again without end.
        if (end == std::string::npos)
            end = atext.size();
        const std::string part = TrimBlanks(std::string_view(atext).substr(start, end - start));
        if (!part.empty()) {
            if (part.front() == '-')
                fExcludeTextList.push_back(part.substr(1));
            else
                fIncludeTextList.push_back(part);
        }
        start = end + 1;
    }
}

TFilterObject::TFilterObject(const TFilterInfo& aFilterInfo) : fActive(!aFilterInfo.Text.empty()), fFilterInfo(aFilterInfo)
{
}

void TFilterObject::AddObject(TFileWorker* aValue)
{
    fPrivateList.push_back(aValue);
}

void TFilterObject::AddIterableList(IIterable* aList)
{
    fIterableObjects.emplace_back(aList);
}

void TFilterObject::AddIterableList(const TObjectList* aList)
{
    fIterableObjects.emplace_back(aList);
}

void TFilterObject::AddIterableList(const TTextList* aList)
{
    fIterableObjects.emplace_back(aList);
}

void TFilterObject::Test(TFileWorker* object)
{
    auto* filterable = dynamic_cast<IFilterable*>(object);
    if (!filterable)
        return;
    // Cleared before each test, or a substitute named by an earlier object would be listed in
    // place of this one.
    fFilterInfo.returnValue = nullptr;
    if (filterable->test(fFilterInfo))
        fFilteredList.push_back(fFilterInfo.returnValue ? fFilterInfo.returnValue : object);
}

void TFilterObject::DoFilter(const TFilterInfo& aInfo)
{
    fFilterInfo = aInfo;
    fActive = !fFilterInfo.Text.empty();
    fFilteredList.clear();
    BuildFiltertext(fFilterInfo.Text);
    // Set after the copy above, which brings in the caller's pointers; test receives this object's
    // own word lists instead.
    fFilterInfo.IncludeTextList = &fIncludeTextList;
    fFilterInfo.ExcludeTextList = &fExcludeTextList;

    for (TFileWorker* object : fPrivateList)
        Test(object);
    for (const auto& container : fIterableObjects) {
        if (auto* iterable = std::get_if<IIterable*>(&container)) {
            (*iterable)->start();
            while ((*iterable)->next())
                Test((*iterable)->current());
        } else if (auto* objects = std::get_if<const TObjectList*>(&container)) {
            for (TFileWorker* object : **objects)
                Test(object);
        } else {
            for (const auto& line : *std::get<const TTextList*>(container))
                Test(line.second);
        }
    }

    auto nameOf = [](TFileWorker* object) {
        auto* provider = dynamic_cast<IDataProvider*>(object);
        return provider ? provider->getName() : std::string();
    };
    std::vector<std::pair<std::string, TFileWorker*>> keyed;
    keyed.reserve(fFilteredList.size());
    for (TFileWorker* object : fFilteredList)
        keyed.emplace_back(nameOf(object), object);
    // Names are fetched once per object rather than at each comparison, and equal names keep the
    // order in which they were collected.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return TextLessCollated(a.first, b.first); });
    for (size_t i = 0; i < keyed.size(); ++i)
        fFilteredList[i] = keyed[i].second;
}

} // namespace kastro
