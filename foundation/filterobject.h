#pragma once
// Filtering of catalogue objects by a typed filter text ("hinge;-grey;steel": wanted
// words and, marked with "-", unwanted ones) and by catalogue criteria. Each object
// decides for itself whether it passes; the result is sorted by display name.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kastro {

class TFileWorker;
struct TPicture;

struct TFilterInfo {
    std::string Text;
    const std::vector<std::string>* IncludeTextList = nullptr; // not owned
    const std::vector<std::string>* ExcludeTextList = nullptr; // not owned
    // An object that passes may name another object to be listed in its place.
    TFileWorker* returnValue = nullptr;
    union {
        std::int32_t Dobavljac = 0;
        std::int32_t Debljina; // the same field read as a thickness
    };
    std::int32_t Proizvodjac = 0;
    std::int32_t Kategorija = 0;
    std::int32_t PodKategorija = 0;
    std::array<float, 3> MaxDim{};
    bool UseSet = false;
    bool UseAccessories = false;
    bool UseRest = false;
};

struct TFilterSetup {
    std::int32_t Dobavljac = 0;
    std::int32_t Proizvodjac = 0;
    std::int32_t Kategorija = 0;
    std::int32_t PodKategorija = 0;
    std::array<float, 3> MaxDim{};
    bool UseDobavljac = false;
    bool UseProizvodjac = false;
    bool UseKategorija = false;
    bool UsePodKategorija = false;
    bool UseSet = false;
    bool UseAccessories = false;
    bool UseRest = false;
};

class IFilterable {
public:
    static constexpr const char* IID = "{4E1BC78A-5F2F-4144-A0FC-6C9F92ED7A1E}";
    virtual ~IFilterable() = default;
    // True when the object passes; it may set info.returnValue.
    virtual bool test(TFilterInfo& info) = 0;
};

class IIterable {
public:
    static constexpr const char* IID = "{90B82D77-BC15-4ED9-A5B5-1457DF7AC50C}";
    virtual ~IIterable() = default;
    virtual void start() = 0;
    virtual bool next() = 0;
    virtual TFileWorker* current() = 0;
};

// Display data of a listed object.
struct TProviderData {
    std::string Naziv;
    std::string Description;
    std::string Col1, col2, col3, col4;
    const TPicture* Image = nullptr; // owned by the provider; none without a picture
    std::int32_t Dob = 0, Proiz = 0, Cat = 0, SubCat = 0;
};

class IDataProvider {
public:
    static constexpr const char* IID = "{10F4B4EE-06C1-4000-A34B-37EA3332A635}";
    virtual ~IDataProvider() = default;
    // The whole record.
    virtual void ProvideData(TProviderData& data) = 0;
    // Naziv and Col1 to col4 only, as the caller's parameter asks (0: the codes).
    virtual void ProvideParamData(int param, TProviderData& data) = 0;
    // The sort key of filtered lists.
    virtual std::string getName() = 0;
};

class TFilterParams {
public:
    // Splits at ";" only; trimmed parts, empty ones dropped; "-" marks an unwanted word.
    void BuildFiltertext(const std::string& atext);
    const std::vector<std::string>& IncludeTextList() const { return fIncludeTextList; }
    const std::vector<std::string>& ExcludeTextList() const { return fExcludeTextList; }

protected:
    std::vector<std::string> fIncludeTextList;
    std::vector<std::string> fExcludeTextList;
};

class TFilterObject : public TFilterParams {
public:
    using TObjectList = std::vector<TFileWorker*>;
    using TTextList = std::vector<std::pair<std::string, TFileWorker*>>;

    TFilterObject() = default;
    explicit TFilterObject(const TFilterInfo& aFilterInfo);

    void AddObject(TFileWorker* aValue);
    // Containers are not owned and must outlive DoFilter.
    void AddIterableList(IIterable* aList);
    void AddIterableList(const TObjectList* aList);
    void AddIterableList(const TTextList* aList);

    void DoFilter(const TFilterInfo& aInfo);

    const TObjectList& FilteredList() const { return fFilteredList; }
    bool Active() const { return fActive; }
    const TFilterInfo& FilterInfo() const { return fFilterInfo; }
    // The criteria; callers may change them field by field and filter with them again.
    TFilterInfo& FilterInfo() { return fFilterInfo; }

private:
    void Test(TFileWorker* object);

    std::vector<std::variant<IIterable*, const TObjectList*, const TTextList*>> fIterableObjects;
    TObjectList fPrivateList;
    TObjectList fFilteredList;
    bool fActive = false;
    TFilterInfo fFilterInfo;
};

} // namespace kastro
