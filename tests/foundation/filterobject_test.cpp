/*
 * Exercises the filter that collects objects, keeps those matching a text and sorts the result by
 * name. The text is split into wanted and unwanted words, which reach each item's test through
 * TFilterInfo; an item may name another object to be listed in its place. Item and Shelf supply a
 * minimal catalogue entry and container. The filter works on plain pointers, so the tests declare
 * the objects before it and keep them alive.
 */
#include "foundation/filterobject.h"
#include "foundation/paths.h"
#include "foundation/persistent.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kastro;

namespace {

// A catalogue item that wants every wanted word and no unwanted word in its name.
class Item : public TFileWorker, public IFilterable, public IDataProvider {
public:
    explicit Item(std::string name, TFileWorker* standIn = nullptr) : name_(std::move(name)), standIn_(standIn) {}
    bool test(TFilterInfo& info) override
    {
        // Name and word are both raised to upper case, and a word may match anywhere in the name.
        const std::string upper = UpperAscii(name_);
        for (const auto& w : *info.IncludeTextList)
            if (upper.find(UpperAscii(w)) == std::string::npos)
                return false;
        for (const auto& w : *info.ExcludeTextList)
            if (upper.find(UpperAscii(w)) != std::string::npos)
                return false;
        // When this is null the item itself is listed; otherwise the object given here takes its
        // place.
        info.returnValue = standIn_;
        return true;
    }
    void ProvideData(TProviderData& data) override { data.Naziv = name_; }
    void ProvideParamData(int, TProviderData& data) override { data.Naziv = name_; }
    std::string getName() override { return name_; }

private:
    std::string name_;
    TFileWorker* standIn_;
};

class Shelf : public TFileWorker, public IIterable {
public:
    std::vector<TFileWorker*> items;
    void start() override { at_ = -1; }
    // Steps first and then tests, so start has to leave the position before the first item, and
    // current is valid only after next has returned true.
    bool next() override { return ++at_ < static_cast<int>(items.size()); }
    TFileWorker* current() override { return items[at_]; }

private:
    int at_ = -1;
};

std::vector<std::string> FilteredNames(const TFilterObject& f)
{
    std::vector<std::string> names;
    for (TFileWorker* o : f.FilteredList())
        names.push_back(dynamic_cast<IDataProvider*>(o)->getName());
    return names;
}

} // namespace

TEST(FilterObject, FilterTextSplitsIntoWantedAndUnwantedWords)
{
    TFilterParams params;
    // A minus marks an unwanted word, blanks around words are trimmed, and a piece holding only
    // blanks is dropped.
    params.BuildFiltertext("hinge; -grey ;   ;steel");
    EXPECT_EQ(params.IncludeTextList(), (std::vector<std::string>{"hinge", "steel"}));
    EXPECT_EQ(params.ExcludeTextList(), (std::vector<std::string>{"grey"}));
    params.BuildFiltertext("");
    EXPECT_TRUE(params.IncludeTextList().empty());
    EXPECT_TRUE(params.ExcludeTextList().empty());
}

TEST(FilterObject, ObjectsAndContainersAreTestedAndSortedByName)
{
    Item steelHinge("Steel hinge"), greyHinge("Hinge grey steel"), handle("handle"), standIn("Another hinge");
    Item replaced("steel hinge B", &standIn);
    Shelf shelf;
    shelf.items = {&greyHinge, &handle, &replaced};
    TFileWorker notFilterable;
    const TFilterObject::TObjectList plain = {&steelHinge, &notFilterable};
    const TFilterObject::TTextList text = {{"line", &handle}};

    TFilterObject filter;
    filter.AddObject(&steelHinge);
    filter.AddIterableList(&shelf);
    filter.AddIterableList(&plain);
    filter.AddIterableList(&text);

    TFilterInfo info;
    info.Text = "hinge;-grey;steel";
    filter.DoFilter(info);
    EXPECT_TRUE(filter.Active());
    // "Steel hinge" appears twice because it was added alone and again through plain: duplicates
    // are kept. The replaced item is sorted under the name of the object standing in for it.
    EXPECT_EQ(FilteredNames(filter), (std::vector<std::string>{"Another hinge", "Steel hinge", "Steel hinge"}));

    filter.DoFilter(TFilterInfo{});
    EXPECT_FALSE(filter.Active());
    // An empty filter lets all filterable objects through: one added alone, three from the shelf,
    // one from plain and one from text. The object that cannot be filtered is left out.
    EXPECT_EQ(filter.FilteredList().size(), 6u);
}

TEST(FilterObject, ResultsSortIgnoringCaseWithMarkedLettersBesideTheirBase)
{
    std::vector<std::unique_ptr<Item>> items;
    TFilterObject filter;
    for (const char* name : {"Zid", "Dno", "čep", "Ćup", "ab", "Šarka", "Cep", "ANTA"}) {
        items.push_back(std::make_unique<Item>(name));
        // The pointer stays good when the vector grows, because only the owning pointers move and
        // not the items.
        filter.AddObject(items.back().get());
    }
    filter.DoFilter(TFilterInfo{});
    // Sorting by UTF-8 bytes would put the names starting with a marked letter after "Zid".
    EXPECT_EQ(FilteredNames(filter), (std::vector<std::string>{"ab", "ANTA", "Cep", "čep", "Ćup", "Dno", "Šarka", "Zid"}));
}
