#pragma once
// The classification of hardware items: suppliers, manufacturers and categories with
// their subcategories, every entry an id and a name. The catalogue stores it in
// TDPKS.dkps; the search and filter windows offer its lists as pick lists. Each item
// carries its ids and a few more catalogue facts in a TDPKSExtraData.

#include "foundation/persistent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TBasicGroupList;
class TPotCategory;
class TPotSubCategoryGroupList;

class TBasicGroup {
public:
    explicit TBasicGroup(TBasicGroupList* parent) : Fparent(parent) {}
    virtual ~TBasicGroup() = default;
    TBasicGroup(const TBasicGroup&) = delete;
    TBasicGroup& operator=(const TBasicGroup&) = delete;

    std::int32_t Id() const { return fId; }
    void SetId(std::int32_t value) { fId = value; }
    const std::string& Name() const { return fName; }
    void SetName(std::string value) { fName = std::move(value); }
    TBasicGroupList* Parent() const { return Fparent; }

    // The entry as a "TBG" object; reading throws on a damaged entry.
    virtual void WriteTo(TcWriter& writer) const;
    virtual void ReadFrom(TcReader& reader);
    virtual void ReadProperty(const std::string& name, TcReader& reader);

private:
    std::int32_t fId = 0;
    std::string fName;
    TBasicGroupList* Fparent;
    std::int32_t fRevision = 0;
};

// A supplier or a manufacturer.
class TProizvodjac : public TBasicGroup {
public:
    using TBasicGroup::TBasicGroup;
};

class TPotSubCategory : public TBasicGroup {
public:
    using TBasicGroup::TBasicGroup;
    TPotCategory* PotCategory() const { return fPotCategory; }
    void SetPotCategory(TPotCategory* value) { fPotCategory = value; }

private:
    TPotCategory* fPotCategory = nullptr;
};

// Makes the entries of one class for a list.
class TGroupListFactory {
public:
    virtual ~TGroupListFactory() = default;
    virtual std::unique_ptr<TBasicGroup> Make(TBasicGroupList* parent) = 0;
};
class TProizvodjacFactory : public TGroupListFactory {
public:
    std::unique_ptr<TBasicGroup> Make(TBasicGroupList* parent) override;
};
class TPotCategoryFactory : public TGroupListFactory {
public:
    std::unique_ptr<TBasicGroup> Make(TBasicGroupList* parent) override;
};
class TSubCategoryFactory : public TGroupListFactory {
public:
    std::unique_ptr<TBasicGroup> Make(TBasicGroupList* parent) override;
};

class TBasicGroupList {
public:
    explicit TBasicGroupList(std::unique_ptr<TGroupListFactory> factory);
    virtual ~TBasicGroupList();
    TBasicGroupList(const TBasicGroupList&) = delete;
    TBasicGroupList& operator=(const TBasicGroupList&) = delete;

    int Count() const { return int(fItems.size()); }
    void Clear() { fItems.clear(); }
    // A new entry with the lowest free id, appended.
    virtual TBasicGroup* Make();
    // Gives the entry the lowest free id and appends it.
    TBasicGroup* AddNew(std::unique_ptr<TBasicGroup> entry);
    // Appends the entry with its own id.
    TBasicGroup* Append(std::unique_ptr<TBasicGroup> entry);
    void Delete(TBasicGroup* entry);

    int IndexOfId(std::int32_t id) const;
    bool IdExists(std::int32_t id) const { return IndexOfId(id) >= 0; }
    TBasicGroup* GetId(std::int32_t id) const { return getBasicGroup(IndexOfId(id)); }
    TBasicGroup* getBasicGroup(int index) const;
    // ASCII letters compared without case; -1 when no entry has the name.
    int IndexOfName(const std::string& name) const;
    // Empty for an unknown id.
    std::string GetNameFromId(std::int32_t id) const;
    // The names in list order (entry i is getBasicGroup(i)).
    std::vector<std::string> GetPickList() const;
    // By name, ordinal comparison.
    void DoSort();
    // The lowest id no entry has.
    std::int32_t LowestFreeId() const;

    // The list alone as a "GrpLst" object; loading empties the list first.
    void WriteTo(TcWriter& writer) const;
    void ReadFrom(TcReader& reader);
    void SaveToFile(const std::string& fileName) const;
    void SaveTostream(Stream& stream) const;
    std::string SaveToString() const;
    void LoadFromFile(const std::string& fileName);
    void LoadFromStream(Stream& stream);
    void LoadFromString(const std::string& text);

    // One entry per line "id<delimiter>name"; problems are shown line by line.
    void ImportFromCSV(const std::string& fileName, char delimiter);

    // Imports one line already split into id and name.
    virtual void ImportLine(const std::string& id, const std::string& name, const std::string& line);

protected:
    virtual void ReadItems(TcReader& reader);
    virtual std::unique_ptr<TBasicGroup> NewEntry() { return factory->Make(this); }

private:
    std::int32_t fRevision = 0;
    std::unique_ptr<TGroupListFactory> factory;
    std::vector<std::unique_ptr<TBasicGroup>> fItems;
};

class TProizvodjacGroupList : public TBasicGroupList {
public:
    TProizvodjacGroupList() : TBasicGroupList(std::make_unique<TProizvodjacFactory>()) {}
};

class TPotSubCategoryGroupList : public TBasicGroupList {
public:
    explicit TPotSubCategoryGroupList(TPotCategory* category)
        : TBasicGroupList(std::make_unique<TSubCategoryFactory>()), fPotCategory(category)
    {
    }
    TPotCategory* PotCategory() const { return fPotCategory; }

protected:
    std::unique_ptr<TBasicGroup> NewEntry() override;

private:
    TPotCategory* fPotCategory;
};

class TPotCategory : public TBasicGroup {
public:
    explicit TPotCategory(TBasicGroupList* parent) : TBasicGroup(parent), fSubCategoryList(this) {}
    TPotSubCategoryGroupList& SubCategoryList() { return fSubCategoryList; }
    const TPotSubCategoryGroupList& SubCategoryList() const { return fSubCategoryList; }

    void WriteTo(TcWriter& writer) const override;
    void ReadProperty(const std::string& name, TcReader& reader) override;

private:
    TPotSubCategoryGroupList fSubCategoryList;
};

class TPotCategoryGroupList : public TBasicGroupList {
public:
    TPotCategoryGroupList() : TBasicGroupList(std::make_unique<TPotCategoryFactory>()) {}
    TPotCategory* getPotCategory(int index) const { return static_cast<TPotCategory*>(getBasicGroup(index)); }
    TPotCategory* CategoryOfId(std::int32_t id) const { return static_cast<TPotCategory*>(GetId(id)); }
    // Lines "category id<delimiter>subcategory id<delimiter>name".
    void ImportSubCategoyFromCSV(const std::string& fileName, char delimiter);
};

class TDPKS : public TFileWorker {
public:
    TDPKS();
    const char* ClassName() const override { return "TDPKS"; }

    TProizvodjacGroupList& Dobavljaci() { return fDobavljaci; }
    TProizvodjacGroupList& Proizvodjaci() { return fProizvodjaci; }
    TPotCategoryGroupList& Categoryes() { return fCategoryes; }
    const TProizvodjacGroupList& Dobavljaci() const { return fDobavljaci; }
    const TProizvodjacGroupList& Proizvodjaci() const { return fProizvodjaci; }
    const TPotCategoryGroupList& Categoryes() const { return fCategoryes; }
    // 0 suppliers, 1 manufacturers, 2 categories; none otherwise.
    TBasicGroupList* getData(int index);

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
    // Reads the object, then adds the predefined categories 9000 and 9001.
    void LoadFromStream(Stream& stream) override;

private:
    void EnsurePredefinedCategories();

    TProizvodjacGroupList fDobavljaci;
    TProizvodjacGroupList fProizvodjaci;
    TPotCategoryGroupList fCategoryes;
};

// An item's supplier, manufacturer, category and subcategory ids (-1 none), their
// codes, weight, packing and the linked element and 3D model files.
class TDPKSExtraData : public TFileWorker {
public:
    TDPKSExtraData();
    const char* ClassName() const override { return "TDPKSExtraData"; }
    void Kopiraj(const TDPKSExtraData& source);

    double Tezina = 0;
    std::int32_t Dobavljac = -1, Category = -1, Subcategory = -1, Proizvodjac = -1;
    std::string BitmapName;
    std::string SifraProizvodjaca, ElementFile, ModelFile, SifraDobavljaca;
    std::int32_t Pakiranje = 0;

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

} // namespace kastro
