#pragma once
// Costing items: the tree of filters and operation templates of a costing group. A
// filter narrows the project's parts down (by material, weight or surface); an
// operation template (calctemplates.h) prices one kind of work on what its filters
// kept. Items are made by class name through the registry of calcgroups.h.

#include "foundation/childrenlist.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TCalcItem;
class TcalcItemsList;

enum TOperationType : std::uint8_t {
    opNone, opCuting, opEdgeing, opDrilling, oPmilling, opNutanje, opGluing, opConnecting, opMounting,
    opPainting, opObradaRuba, opFilterTezina, opFilterPovrsina, opFilterMaterial
};
constexpr int kOperationTypeCount = 14;

enum TQuantityType : std::uint8_t { qtSheetCount, qtPartCount, qtsqureMeter, qtCutLength, qtWholeSheetCount };
constexpr int kQuantityTypeCount = 5;

// Display names; the costing template editor overwrites them with its translated captions.
extern std::array<std::string, kOperationTypeCount> OperationNames;
extern std::array<std::string, kQuantityTypeCount> QuantityTypeNames;
extern std::array<std::string, 4> TimeUnitNames;

// A range of floats; -1 on either side means no limit there. Stored as 32 raw bytes:
// two 80-bit extended floats, each padded to 16 bytes.
struct TItemMinMax {
    double aMin = -1;
    double aMax = -1;
    bool Accepts(double v) const;
    void Write(TcWriter& writer) const;
    void Read(TcReader& reader);
    bool operator==(const TItemMinMax&) const = default;
};

// A range of integers, -1 meaning no limit; stored as 8 raw little-endian bytes.
struct TItemMinMaxInt {
    std::int32_t aMin = -1;
    std::int32_t aMax = -1;
    bool Accepts(std::int32_t v) const;
    void Write(TcWriter& writer) const;
    void Read(TcReader& reader);
    bool operator==(const TItemMinMaxInt&) const = default;
};

// A type list ("3,7"): empty accepts every n, else n must be one of its items.
bool TypeListAccepts(const std::string& list, std::int32_t n);

// What the program knows of an item class: its name, its base, how to make one and
// where one may be placed. A TCalcItemClass is the address of its class's record.
struct TCalcItemClassInfo {
    const char* Name;
    const TCalcItemClassInfo* Parent;
    // Null for the classes that are only bases.
    std::unique_ptr<TCalcItem> (*Create)(TFileWorker* owner);
    // Whether an item of the class may be a child of an item of class `parent`
    // (null: directly in the group list).
    bool (*InsertableInTo)(const TCalcItemClassInfo* parent);

    // The class is `other` or derives from it.
    bool InheritsFrom(const TCalcItemClassInfo* other) const;
};
using TCalcItemClass = const TCalcItemClassInfo*;

template <class T>
std::unique_ptr<TCalcItem> NewCalcItem(TFileWorker* owner)
{
    return std::make_unique<T>(owner);
}
// The parent is one of the classes (or derives from one); null is the root.
bool CalcParentIsOneOf(TCalcItemClass parent, std::initializer_list<TCalcItemClass> allowed);
bool CalcInsertableAnywhere(TCalcItemClass);
// Items that belong under a group or a material filter only.
bool CalcUnderGroupOrMaterial(TCalcItemClass parent);

class TCalcItem : public TOwnedOnChangePersistent {
public:
    static const TCalcItemClassInfo Info;

    // Active, with an empty children list.
    explicit TCalcItem(TFileWorker* aOwner = nullptr);
    ~TCalcItem() override;
    const char* ClassName() const override { return ItemClass()->Name; }
    virtual TCalcItemClass ItemClass() const { return &Info; }

    TcalcItemsList& Children() const { return *fChildren; }
    bool Active() const { return fActive; }
    // The item and all its descendants.
    virtual void SetActive(bool Value);
    TOperationType OperationType() const { return fOperationType; }
    // The name of the group the item sits in; empty for a group or an item without one.
    std::string GroupName() const;
    double CalculatedPrice() const { return GetCalculatedPrice(); }
    virtual double GetCalculatedPrice() const { return 0; }
    bool InsertableInTo(TCalcItemClass aClass) const { return ItemClass()->InsertableInTo(aClass); }
    // Copies the settings of an item of the same class, the children included.
    virtual void Kopiraj(const TCalcItem& asource);
    // The result text of the last costing run; empty where the item measures nothing.
    virtual std::string ToString() const { return {}; }

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

protected:
    // The item's own flag, its children untouched.
    void SetOwnActive(bool Value) { fActive = Value; }

    TOperationType fOperationType = opNone;

private:
    std::unique_ptr<TcalcItemsList> fChildren;
    bool fActive = false;
};

// Marker base of the filters.
class TcalcFilter : public TCalcItem {
public:
    static const TCalcItemClassInfo Info;
    using TCalcItem::TCalcItem;
    TCalcItemClass ItemClass() const override { return &Info; }
};

class TcalcFilterMinMax : public TcalcFilter {
public:
    static const TCalcItemClassInfo Info;
    using TcalcFilter::TcalcFilter;
    TCalcItemClass ItemClass() const override { return &Info; }

    const TItemMinMax& MinMax() const { return fMinMax; }
    void SetMinMax(const TItemMinMax& value) { fMinMax = value; }
    bool DoFilter(float aValue) const { return fMinMax.Accepts(aValue); }

    void Kopiraj(const TCalcItem& asource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    TItemMinMax fMinMax;
};

// The bounds are a part's weight.
class TcalcFilterTezina : public TcalcFilterMinMax {
public:
    static const TCalcItemClassInfo Info;
    explicit TcalcFilterTezina(TFileWorker* aOwner = nullptr);
    TCalcItemClass ItemClass() const override { return &Info; }
};

// The bounds are the surface of one piece, m².
class TcalcFilterPovrsina : public TcalcFilterMinMax {
public:
    static const TCalcItemClassInfo Info;
    explicit TcalcFilterPovrsina(TFileWorker* aOwner = nullptr);
    TCalcItemClass ItemClass() const override { return &Info; }
};

// Materials by thickness (mm), price, surface-treatment and machining category and type.
class TcalcFilterMaterial : public TcalcFilter {
public:
    static const TCalcItemClassInfo Info;
    explicit TcalcFilterMaterial(TFileWorker* aOwner = nullptr);
    TCalcItemClass ItemClass() const override { return &Info; }

    TItemMinMax Thickness;
    TItemMinMaxInt KMC, KMPO, KMSO;
    std::string TipoviMaterijala;  // material type ordinals; empty: all types

    bool DoFilter(float aThickness, std::int32_t aKMC, std::int32_t aKMPO, std::int32_t aKMSO,
                  std::int32_t aTipMat) const;

    void Kopiraj(const TCalcItem& asource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

class TcalcGroup : public TCalcItem {
public:
    static const TCalcItemClassInfo Info;
    using TCalcItem::TCalcItem;
    TCalcItemClass ItemClass() const override { return &Info; }

    // The group's own flag only; its items keep theirs.
    void SetActive(bool Value) override;
    // Appends every item of the tree (the group included) of class calcClass or one
    // derived from it: depth first, an item before its children, inactive ones too.
    void GetCalcTemplates(std::vector<TCalcItem*>* list, TCalcItemClass calcClass);
};

// The owned children of one item, in order.
class TcalcItemsList : public TChildrenList {
public:
    using TChildrenList::TChildrenList;
    const char* ClassName() const override { return "TcalcItemsList"; }

    TCalcItem* getCalcTemplate(std::size_t index) const;
    void Move(std::size_t fromindex, std::size_t toIndex);
    // New items of the source's classes, each a copy of its source item, in place of these.
    virtual void Kopiraj(const TcalcItemsList& asource);

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

// Shared by the item and group lists.
void MoveListChild(TChildrenList& list, std::size_t fromindex, std::size_t toIndex);
void WriteCalcItems(TcWriter& writer, const char* tag, const TChildrenList& list);
// Reads "N, list start, N item records, list end" into the cleared list, making each
// item by its class name; `accepts` limits the classes taken. An object of a class
// not taken is passed over whole and its class name logged.
void ReadCalcItems(TcReader& reader, TChildrenList& list, TCalcItemClass accepts);

} // namespace kastro
