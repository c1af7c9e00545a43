/*
 * Changes the tree of costing items, and turns one item's settings into a list of editable values
 * and back. The tree half keeps an item's owner and the list that holds it in step; dropping
 * checks the class rules itself, while adding leaves that to an earlier CalcCanAdd. The panel half
 * builds a table of rows for the item's class, each able to show a setting as text and to parse a
 * text back into it. The table is built for showing and again for each edit, and the tag links a
 * shown field to its row.
 */
#include "costing/calctemplateedit.h"

#include "costing/calcgroups.h"
#include "costing/calctemplates.h"
#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "foundation/numformat.h"
#include "foundation/numtext.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace kastro {

namespace {

// ---------------------------------------------------------------- tree

bool CalcIsInSubtree(const TCalcItem& item, const TCalcItem& root)
{
    // Climbs from the item towards the root, so the cost is the item's depth, not the size of the
    // subtree. An item counts as inside its own subtree.
    for (const TCalcItem* p = &item; p; p = CalcParentItem(*p))
        if (p == &root)
            return true;
    return false;
}

// Compares addresses, not names, which need not be unique. An item that is not in the list gives
// Count(), one past the last index.
std::size_t CalcIndexIn(const TChildrenList& list, const TCalcItem& item)
{
    for (std::size_t i = 0; i < list.Count(); ++i)
        if (list.Child(i) == &item)
            return i;
    return list.Count();
}

// Appends the item to the list and moves it to `position` (kept at the end past it).
void CalcInsertAt(TChildrenList& list, TCalcItem& item, std::size_t position)
{
    // The owner must be the list itself: CalcOwnerList and CalcParentItem find an item's place in
    // the tree through it alone.
    item.SetOwner(&list);
    // With three items in the list and position 1, the new one lands at index 3 and is then moved
    // to 1. Position 3 or more leaves it at the end.
    const std::size_t at = list.Add(&item);
    if (position < at)
        MoveListChild(list, at, position);
}

// Stops both a type that has no class and a class that is only a base, whose Create is null,
// before the call through the pointer.
std::unique_ptr<TCalcItem> CalcNewOfClass(TCalcItemClass cls, TFileWorker* owner)
{
    if (!cls || !cls->Create)
        throw std::logic_error("Abstract costing item class");
    return cls->Create(owner);
}

// ---------------------------------------------------------------- values

std::string CalcBoolText(bool v)
{
    return v ? "1" : "0";
}

// Throws before the row's setter is reached, so a text that is not a number leaves the setting as
// it was.
double CalcParseFloat(const std::string& text)
{
    double v = 0;
    if (!TextToFloat(text, v))
        throw std::invalid_argument("'" + text + "' is not a valid floating point value");
    return v;
}

std::int32_t CalcParseInt(const std::string& text)
{
    long long v = 0;
    if (!TextToInt(text, v))
        throw std::invalid_argument("'" + text + "' is not a valid integer value");
    return std::int32_t(v);
}

// Takes the two spellings of each word and otherwise any number, where all but zero is true. The
// "1" and "0" that CalcBoolText shows come back through the number branch.
bool CalcParseBool(const std::string& text)
{
    if (text == "True" || text == "true")
        return true;
    if (text == "False" || text == "false")
        return false;
    double v = 0;
    if (!TextToFloat(text, v))
        throw std::invalid_argument("'" + text + "' is not a valid boolean value");
    return v != 0;
}

// Decides the heading a row is shown under: Kind becomes the name of the item's operation, the
// other two have fixed headings. Time also marks the rows that are shown again when the time unit
// changes.
enum class TCalcCategory { Kind, Extra, Time };

// One value of the panel: how it is shown and how an edit is written back.
struct TCalcValue {
    const char* name;
    std::string caption;
    TVarDataType type;
    // Identifies the row when an edit comes back. It must be unique within one item's table,
    // because CalcEditVarChanged takes the first match; different item classes reuse the same
    // numbers.
    int tag;
    TCalcCategory category;
    // Both functions refer to the live item, not to a copy of its settings, so a row must not be
    // used after its item is freed.
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
    std::string choices;  // combo entries, "|"-separated display texts
};

using TCalcValues = std::vector<TCalcValue>;

// Wraps a getter and a setter of numbers into ones of text. The inner functions are captured by
// value, since the parameters are gone by the time the row is used.
TCalcValue PriceValue(const char* name, std::string caption, int tag, std::function<double()> get,
                      std::function<void(double)> set, TCalcCategory category = TCalcCategory::Kind)
{
    return {name, std::move(caption), dtvExtended, tag, category,
            [get] { return CalcPriceText(get()); }, [set](const std::string& t) { set(CalcParseFloat(t)); }, {}};
}

// As PriceValue, but with the category fixed to Time, which puts the row among those refreshed
// after a change of unit, and with the text format for times.
TCalcValue TimeValue(const char* name, std::string caption, int tag, std::function<double()> get,
                     std::function<void(double)> set)
{
    return {name, std::move(caption), dtvExtended, tag, TCalcCategory::Time,
            [get] { return CalcTimeText(get()); }, [set](const std::string& t) { set(CalcParseFloat(t)); }, {}};
}

// Binds the row directly to a field of the item, so this suits plain fields only; a setting behind
// a setter needs a getter and setter pair as in PriceValue.
TCalcValue IntValue(const char* name, std::string caption, int tag, std::int32_t& field,
                    TCalcCategory category = TCalcCategory::Kind)
{
    return {name, std::move(caption), dtvInteger, tag, category,
            [&field] { return std::to_string(field); }, [&field](const std::string& t) { field = CalcParseInt(t); }, {}};
}

TCalcValue CheckValue(const char* name, std::string caption, int tag, bool& field,
                      TCalcCategory category = TCalcCategory::Kind)
{
    return {name, std::move(caption), dtvCheck, tag, category,
            [&field] { return CalcBoolText(field); }, [&field](const std::string& t) { field = CalcParseBool(t); }, {}};
}

// The text goes both ways unparsed, so nothing here checks it. It serves settings kept as strings,
// such as the list of material types, where "3,7" is stored exactly as given.
TCalcValue ButtonValue(const char* name, std::string caption, int tag, std::string& field)
{
    return {name, std::move(caption), dtvButton, tag, TCalcCategory::Kind,
            [&field] { return field; }, [&field](const std::string& t) { field = t; }, {}};
}

// Offers the first `count` quantity types, so the choices depend on the enum's order: a count of 3
// gives sheet count, part count and square metres. The value exchanged with the combo is the
// ordinal as text, not the caption.
TCalcValue QuantityValue(TQuantityType& field, int count)
{
    std::string choices;
    for (int i = 0; i < count; ++i)
        choices += (i ? "|" : "") + QuantityTypeNames[std::size_t(i)];
    return {"P11", "Izračun prema", dtvCombo, 10, TCalcCategory::Kind,
            [&field] { return std::to_string(int(field)); },
            [&field, count](const std::string& t) {
                // An ordinal outside the offered choices is ignored and the field keeps its value,
                // so the cast cannot produce a type that this item does not offer.
                const int v = CalcParseInt(t);
                if (v >= 0 && v < count)
                    field = TQuantityType(v);
            },
            choices};
}

// Takes two tags, `tag` and `tag + 1`, so the caller's next free one is `tag + 2`. The bounds are
// shown as stored: -1 appears as such, and typing it removes the limit on that side.
void AddMinMax(TCalcValues& values, const char* minName, const char* maxName, const char* minCaption,
               const char* maxCaption, int tag, TItemMinMax& range)
{
    values.push_back(PriceValue(minName, minCaption, tag, [&range] { return range.aMin; },
                                [&range](double v) { range.aMin = v; }));
    values.push_back(PriceValue(maxName, maxCaption, tag + 1, [&range] { return range.aMax; },
                                [&range](double v) { range.aMax = v; }));
}

// Uses up two tags in the same way as AddMinMax.
void AddIntMinMax(TCalcValues& values, const char* minName, const char* maxName, const char* minCaption,
                  const char* maxCaption, int tag, TItemMinMaxInt& range)
{
    values.push_back(IntValue(minName, minCaption, tag, range.aMin));
    values.push_back(IntValue(maxName, maxCaption, tag + 1, range.aMax));
}

// Adds the rows of the template's time norm: first those that depend on the operation, then the
// fixed time and the unit, which every template has.
void AddTimeValues(TCalcValues& values, TcalcTemplate& t)
{
    TTimeTemplate& norm = t.TimeTemplate();
    const TOperationType op = t.OperationType();
    // The caption is a parameter because painting shows this same time as that of side A. The row
    // refers to the norm itself, not to this function's local name for it, and so stays usable
    // after the return.
    const auto perUnit = [&norm](const char* caption) {
        return TimeValue("T1", caption, kCalcTagTimePerUnit, [&norm] { return norm.TimePerUnit(); },
                         [&norm](double v) { norm.SetTimePerUnit(v); });
    };
    const auto perPart = [&norm] {
        return TimeValue("T4", "Vrijeme po komadu", kCalcTagTimePerPart, [&norm] { return norm.TimePerPart(); },
                         [&norm](double v) { norm.SetTimePerPart(v); });
    };
    // The static casts here and in the painting branch rely on the operation type alone: a
    // template with this type must own a time norm of the matching class.
    if (op == opEdgeing) {
        auto& e = static_cast<TEdgeingTimeTemplate&>(norm);
        values.push_back(perUnit("Vrijeme po jedinici"));
        values.push_back(TimeValue("T4", "Vrijeme po rubu", 2004, [&e] { return e.TimePoRubu(); },
                                   [&e](double v) { e.SetTimePoRubu(v); }));
        values.push_back(TimeValue("T4", "Vrijeme izmjene", 2005, [&e] { return e.TimePoIzmjeni(); },
                                   [&e](double v) { e.SetTimePoIzmjeni(v); }));
    } else if (op == opPainting) {
        auto& p = static_cast<TPaintTimeTemplate&>(norm);
        values.push_back(perUnit("Vrijeme strane A"));
        values.push_back(TimeValue("T5", "Vrijeme strane B", 2005, [&p] { return p.TimeSurfaceB(); },
                                   [&p](double v) { p.SetTimeSurfaceB(v); }));
        values.push_back(TimeValue("T6", "Vrijeme ruba", 2006, [&p] { return p.TimeSurfaceRub(); },
                                   [&p](double v) { p.SetTimeSurfaceRub(v); }));
        values.push_back(TimeValue("T7", "Vrijeme brušenja strane A", 2007, [&p] { return p.TimeBrusenjeA(); },
                                   [&p](double v) { p.SetTimeBrusenjeA(v); }));
        values.push_back(TimeValue("T8", "Vrijeme brušenja strane B", 2008, [&p] { return p.TimeBrusenjeB(); },
                                   [&p](double v) { p.SetTimeBrusenjeB(v); }));
        values.push_back(TimeValue("T9", "Vrijeme brušenja Ruba", 2009, [&p] { return p.TimeBrusenjeRub(); },
                                   [&p](double v) { p.SetTimeBrusenjeRub(v); }));
        values.push_back(perPart());
    } else {
        values.push_back(perUnit("Vrijeme po jedinici"));
        // Cutting, gluing, connecting and mounting reach this branch too, but get no time per
        // piece.
        if (op == opDrilling || op == oPmilling || op == opNutanje || op == opObradaRuba)
            values.push_back(perPart());
    }
    values.push_back(TimeValue("T2", "Fixno vrijeme", kCalcTagFixedTime, [&norm] { return norm.FixedTime(); },
                               [&norm](double v) { norm.SetFixedTime(v); }));
    // Joins the captions with bars, the form BuildCalcEditVars splits again. A caption's place in
    // the array is its unit's ordinal, so a caption must not contain a bar itself.
    std::string units;
    for (std::size_t i = 0; i < TimeUnitNames.size(); ++i)
        units += (i ? "|" : "") + TimeUnitNames[i];
    values.push_back({"T3", "Jedinica vremena", dtvCombo, kCalcTagTimeUnit, TCalcCategory::Time,
                      [&norm] { return std::to_string(int(norm.TimeMeasureUnit())); },
                      [&norm](const std::string& text) {
                          // An unknown ordinal leaves the unit alone. CalcEditVarChanged then
                          // shows the time rows again, this one included, so the field goes back
                          // to the unit in force.
                          const int v = CalcParseInt(text);
                          if (v >= 0 && v < kTimeMeasureUnitCount)
                              norm.SetTimeMeasureUnit(TTimeMeasureUnit(v));
                      },
                      units});
}

void AddCommonTemplateValues(TCalcValues& values, TcalcTemplate& t)
{
    const TOperationType op = t.OperationType();
    values.push_back(PriceValue("P02", "Cijena po komadu", kCalcTagPerPiece, [&t] { return t.CijenaPoKomadu(); },
                                [&t](double v) { t.SetCijenaPoKomadu(v); }));
    // The row just added is taken off again for operations without a price per piece, which among
    // the templates are cutting, edging, gluing and connecting. Nothing may be pushed between the
    // two steps, or the wrong row would go.
    if (op != opDrilling && op != oPmilling && op != opNutanje && op != opMounting && op != opObradaRuba &&
        op != opPainting)
        values.pop_back();
    values.push_back(PriceValue("P1000", "Fixna cijena", kCalcTagFixPrice, [&t] { return t.FixnaCijena; },
                                [&t](double v) { t.FixnaCijena = v; }));
    values.push_back(IntValue("P1", "Grupa", kCalcTagGroup, t.Group, TCalcCategory::Extra));
    values.push_back(CheckValue("P101", "Ispisuje se", kCalcTagPrintable, t.Printable, TCalcCategory::Extra));
}

// Goes through the template's getter and setter, and the caption is the caller's because the price
// is per metre, per hole or per side depending on the operation.
TCalcValue TemplatePriceValue(TcalcTemplate& t, const char* caption)
{
    return PriceValue("P2", caption, kCalcTagPrice, [&t] { return t.TemplatePrice(); },
                      [&t](double v) { t.SetTemplatePrice(v); });
}

// Painting has a price for each side, for the edge and for each sanding, so it builds its whole
// table here and does not pass through AddOwnTemplateValues.
void AddPaintingValues(TCalcValues& values, TCalcPainting& p)
{
    values.push_back(TemplatePriceValue(p, "Strana A cijena"));
    const struct {
        const char* name;
        const char* caption;
        double TCalcPainting::*field;
    } rows[] = {{"P3", "Strana B cijena", &TCalcPainting::CijenaB},
                {"P4", "Cijena ruba", &TCalcPainting::CijenaRuba},
                {"P5", "Brušenje A cijena", &TCalcPainting::BrusenjeA},
                {"P6", "Brušenje B cijena", &TCalcPainting::BrusenjeB},
                {"P7", "Brušenje ruba", &TCalcPainting::BrusenjeRub}};
    // Tags follow the order of the rows, from 2 for "P3" to 6 for "P7". Reordering the table or
    // inserting a row changes which tag belongs to which price.
    int tag = 2;
    for (const auto& r : rows) {
        // Bound to the painting's own member, not to the local table of rows, so the captured
        // reference outlives the loop.
        double& field = p.*r.field;
        values.push_back(PriceValue(r.name, r.caption, tag++, [&field] { return field; },
                                    [&field](double v) { field = v; }));
    }
    AddCommonTemplateValues(values, p);
    AddTimeValues(values, p);
}

// Covers the templates other than painting, which passes its own caption, and mounting, which
// shows no such price.
const char* TemplatePriceCaption(TOperationType op)
{
    switch (op) {
    case opEdgeing:
    case oPmilling:
    case opNutanje: return "Cijena/m";
    case opDrilling: return "Cijena po rupi";
    default: return "Cijena";
    }
}

// Adds the rows that only one template class has. Their tags start at 2, except for the quantity
// type at 10, and must stay clear of the tags of the common and time rows in the same table.
void AddOwnTemplateValues(TCalcValues& values, TCalcItem& item)
{
    if (auto* c = dynamic_cast<TCalcCuting*>(&item))
        values.push_back(QuantityValue(c->QuantityType, kQuantityTypeCount));
    else if (auto* g = dynamic_cast<TCalcGlueing*>(&item))
        values.push_back(QuantityValue(g->QuantityType, 3));
    else if (auto* e = dynamic_cast<TCalcEdgeing*>(&item)) {
        // Tags 4 and 5 are used here because the thickness range below takes 2 and 3; the order of
        // the rows on the panel is that of the pushes, not of the tags.
        values.push_back(PriceValue("P5", "Cijena prolaza", 4, [e] { return e->CijenaProlaza; },
                                    [e](double v) { e->CijenaProlaza = v; }));
        values.push_back(PriceValue("E1", "Cijena izmjene trake", 5, [e] { return e->CijenaIzmjene; },
                                    [e](double v) { e->CijenaIzmjene = v; }));
        AddMinMax(values, "P3", "P4", "Min. debljina", "Max. debljina", 2, e->EdgeThickness);
    } else if (auto* d = dynamic_cast<TCalcDrilling*>(&item)) {
        AddMinMax(values, "P3", "P4", "Min. diametar", "Max. diametar", 2, d->DrillDiameter);
        values.push_back(CheckValue("P5", "Vertikalno", 4, d->Vertical));
        values.push_back(CheckValue("P6", "Horizontalno", 5, d->Horizontal));
    } else if (auto* m = dynamic_cast<TCalcMilling*>(&item))
        values.push_back(ButtonValue("P3", "Tip glodanja", 2, m->MillTypes));
    else if (auto* n = dynamic_cast<TCalcNutanje*>(&item)) {
        values.push_back(CheckValue("P3", "Vertikalno", 2, n->Vertical));
        values.push_back(CheckValue("P4", "Horizontalno", 3, n->Horizontal));
    } else if (auto* cn = dynamic_cast<TCalcConnecting*>(&item))
        values.push_back(IntValue("P3", "Tip spoja", 2, cn->ConnectionType));
    else if (auto* mo = dynamic_cast<TCalcMounting*>(&item))
        values.push_back(ButtonValue("P3", "Tip ugradnje", 2, mo->MountingTypes));
    else if (auto* o = dynamic_cast<TCalcObradaRuba*>(&item))
        values.push_back(ButtonValue("P3", "ID obrade", 2, o->ObradaTypes));
}

// Picks the rows by the item's class. An item that is neither a template nor one of these filters,
// such as a group, gives an empty table and so an empty panel.
TCalcValues CalcValuesOf(TCalcItem& item)
{
    TCalcValues values;
    // Must come before the test for TcalcTemplate: a painting is a template too and would
    // otherwise get the general rows.
    if (auto* p = dynamic_cast<TCalcPainting*>(&item)) {
        AddPaintingValues(values, *p);
    } else if (auto* t = dynamic_cast<TcalcTemplate*>(&item)) {
        if (t->OperationType() != opMounting)
            values.push_back(TemplatePriceValue(*t, TemplatePriceCaption(t->OperationType())));
        AddCommonTemplateValues(values, *t);
        AddTimeValues(values, *t);
        AddOwnTemplateValues(values, item);
    } else if (auto* mm = dynamic_cast<TcalcFilterMinMax*>(&item)) {
        // One class serves both range filters, so the operation type chooses the captions; any
        // type but the weight filter's gets those for surface.
        const bool weight = item.OperationType() == opFilterTezina;
        // The range is copied out and set back whole, through the filter's setter.
        auto get = [mm](bool max) { return max ? mm->MinMax().aMax : mm->MinMax().aMin; };
        // Changes one bound and keeps the other: with a range of 2 to 10, a new maximum of 8 sets
        // 2 to 8. The lambdas hold only the filter's pointer, so the rows can keep copies of them.
        auto set = [mm](bool max, double v) {
            TItemMinMax r = mm->MinMax();
            (max ? r.aMax : r.aMin) = v;
            mm->SetMinMax(r);
        };
        values.push_back(PriceValue("P1", weight ? "Min. težina" : "Min. površina", 0, [get] { return get(false); },
                                    [set](double v) { set(false, v); }));
        values.push_back(PriceValue("P2", weight ? "Max. težina" : "Max. površina", 1, [get] { return get(true); },
                                    [set](double v) { set(true, v); }));
    } else if (auto* f = dynamic_cast<TcalcFilterMaterial*>(&item)) {
        // The rows take tags 2 to 9 in pairs, a minimum followed by its maximum, which leaves 10
        // for the list of types.
        AddMinMax(values, "P3", "P4", "Min. debljina", "Max. debljina", 2, f->Thickness);
        AddIntMinMax(values, "P5", "P6", "Min. KMC", "Max. KMC", 4, f->KMC);
        AddIntMinMax(values, "P7", "P8", "Min. KMPO", "Max. KMPO", 6, f->KMPO);
        AddIntMinMax(values, "P9", "P10", "Min. KMSO", "Max. KMSO", 8, f->KMSO);
        values.push_back(ButtonValue("P11", "Tipovi materijala", 10, f->TipoviMaterijala));
    }
    return values;
}

std::string CalcCategoryText(TCalcCategory category, const TCalcItem& item)
{
    switch (category) {
    case TCalcCategory::Extra: return "Extra";
    case TCalcCategory::Time: return "Vrijeme";
    default: return OperationNames[std::size_t(item.OperationType())];
    }
}

} // namespace

// ---------------------------------------------------------------- tree operations

TChildrenList* CalcOwnerList(const TCalcItem& item)
{
    // The cast is to the common base, so it works for an item in another item's children and for a
    // group in the group list. An item without an owner gives null.
    return dynamic_cast<TChildrenList*>(item.Owner());
}

// Two steps up: the item's owner is a children list, and that list's owner is the parent item. The
// result is null where the owner is not such a list, which callers take as the root.
TCalcItem* CalcParentItem(const TCalcItem& item)
{
    const auto* list = dynamic_cast<const TcalcItemsList*>(item.Owner());
    return list ? dynamic_cast<TCalcItem*>(list->Owner()) : nullptr;
}

// With nothing focused the class is asked about the root. A type without a class cannot be added
// anywhere.
bool CalcCanAdd(TOperationType type, const TCalcItem* focused)
{
    const TCalcItemClass cls = CalcItemClassOf(type);
    return cls && cls->InsertableInTo(focused ? focused->ItemClass() : nullptr);
}

// Adds at the end of the focused item's children without asking CalcCanAdd, so the caller must
// have done so. A type that cannot be created throws and leaves the tree unchanged.
TCalcItem* CalcAddItem(TCalcItem& focused, TOperationType type)
{
    TcalcItemsList& children = focused.Children();
    const std::size_t before = children.Count();
    auto item = CalcNewOfClass(CalcItemClassOf(type), &children);
    // The number is the count of children before the addition: under an item with two children the
    // new name ends in 2. After deletions a name can therefore occur twice.
    item->SetName(OperationNames[std::size_t(type)] + std::to_string(before));
    children.Add(item.get());
    return item.release();
}

// Places the copy at the end of the list that holds the source, not next to it. A source that is
// in no list gives null and nothing is created.
TCalcItem* CalcCopyItem(const TCalcItem& item)
{
    TChildrenList* list = CalcOwnerList(item);
    if (!list)
        return nullptr;
    auto copy = CalcNewOfClass(item.ItemClass(), list);
    copy->Kopiraj(item);
    // Named after Kopiraj, so this name stands whatever that call does to it. A source named A
    // gives "___A___".
    copy->SetName("___" + item.Name() + "___");
    list->Add(copy.get());
    return copy.release();
}

// Unlinks the item before freeing it, so the list is not left with a dangling pointer. Null does
// nothing, and an item in no list is simply freed.
void CalcDeleteItem(TCalcItem* item)
{
    if (TChildrenList* list = item ? CalcOwnerList(*item) : nullptr)
        list->RemoveChild(item);
    delete item;
}

bool CalcCanDrop(const TCalcItem& dragged, const TCalcItem& target, TCalcDropMode mode)
{
    // An item dropped on itself or below itself would become its own ancestor and cut its branch
    // off from the tree. Copies are refused there as well.
    if (CalcIsInSubtree(target, dragged))
        return false;
    if (mode == TCalcDropMode::On)
        return dragged.InsertableInTo(target.ItemClass());
    // Beside the target the dropped item becomes its sibling, so the class rule is asked about the
    // target's parent, or about the root when there is none.
    const TCalcItem* parent = CalcParentItem(target);
    return dragged.InsertableInTo(parent ? parent->ItemClass() : nullptr);
}

TCalcItem* CalcDropItem(TCalcItem& dragged, TCalcItem& target, TCalcDropMode mode, bool copy)
{
    // All refusals come before anything is created or unlinked, so a null result means that the
    // tree is unchanged.
    if (!CalcCanDrop(dragged, target, mode))
        return nullptr;
    TChildrenList* draggedList = CalcOwnerList(dragged);
    TChildrenList* targetList = CalcOwnerList(target);
    if (!draggedList || !targetList)
        return nullptr;
    TCalcItem* dropped = &dragged;
    if (copy) {
        // Made without an owner, because the receiving list is chosen further down; CalcInsertAt
        // sets it.
        dropped = CalcNewOfClass(dragged.ItemClass(), nullptr).release();
        dropped->Kopiraj(dragged);
        dropped->SetName(dragged.Name());
    }
    const bool sameList = draggedList == targetList;
    // For a move within one list, take the first of four items dropped below the third: 2 + 1
    // gives 3, and since the item's own index 0 lies before that, it becomes 2.
    std::size_t position = CalcIndexIn(*targetList, target) + (mode == TCalcDropMode::Above ? 0 : 1);
    // Within one list the dragged item's own place closes up first.
    if (sameList && mode != TCalcDropMode::On && CalcIndexIn(*draggedList, dragged) < position)
        --position;
    if (!sameList || mode == TCalcDropMode::On) {
        // A moved item has to leave its old list before it joins the new one, or both would hold
        // it. RemoveChild only unlinks; the item lives on.
        if (!copy)
            draggedList->RemoveChild(&dragged);
        TChildrenList& into = mode == TCalcDropMode::On ? target.Children() : *targetList;
        CalcInsertAt(into, *dropped, position);
    } else if (copy) {
        CalcInsertAt(*targetList, *dropped, position);
    } else {
        // The item stays in its list, so its owner is already right and only the order changes.
        MoveListChild(*targetList, CalcIndexIn(*targetList, dragged), position);
    }
    return dropped;
}

// ---------------------------------------------------------------- value panel

std::string CalcPriceText(double value)
{
    // For display only: the stored value is not rounded to this text, since only a field that was
    // edited is parsed back.
    return FloatGeneral(value, 5, 2);
}

std::string CalcTimeText(double value)
{
    return FloatGeneral(value, 10, 2);
}

// Copies the rows into fields that hold plain text, tag and type. The rows and their links to the
// item end with this call, so later edits must come back through CalcEditVarChanged.
std::unique_ptr<TEditableVarList> BuildCalcEditVars(TCalcItem& item)
{
    auto list = std::make_unique<TEditableVarList>();
    for (const TCalcValue& v : CalcValuesOf(item)) {
        auto* var = new TEditVar;
        var->SetVarName(v.name);
        var->SetCaption(v.caption);
        var->SetCategory(CalcCategoryText(v.category, item));
        var->SetVarDataType(v.type);
        var->SetTag(v.tag);
        if (!v.choices.empty()) {
            auto entries = std::make_unique<StringList>();
            int ordinal = 0;
            for (std::size_t start = 0; start <= v.choices.size();) {
                // The end of the string stands in for the last bar. For "a|b" the entries are
                // "a=0" and "b=1"; the start then becomes 4, past the size of 3, and the loop
                // ends.
                const std::size_t bar = std::min(v.choices.find('|', start), v.choices.size());
                // The ordinal after the equals sign is what the row's getter returns and its
                // setter parses, so the entries must keep the order of the enum.
                entries->Add(v.choices.substr(start, bar - start) + "=" + std::to_string(ordinal++));
                start = bar + 1;
            }
            var->SetValuesList(std::move(entries));
        }
        list->Add(var);
        var->SetVarValue(v.get());
    }
    return list;
}

// Writes one edited field back to the item. True means that other fields were given new texts as
// well; false covers both an ordinary edit and a tag that the item does not have.
bool CalcEditVarChanged(TCalcItem& item, TEditableVarList& vars, const TEditVar& var)
{
    const TCalcValues values = CalcValuesOf(item);
    for (const TCalcValue& v : values) {
        if (v.tag != var.Tag())
            continue;
        // Throws on a text that does not parse, before any field is refreshed.
        v.set(var.VarValue());
        // A tag has a meaning only within its item's class, so the class is checked along with the
        // number.
        if (v.tag != kCalcTagTimeUnit || !dynamic_cast<TcalcTemplate*>(&item))
            return false;
        // The times are shown again in the new unit.
        for (const TCalcValue& shown : values)
            if (shown.category == TCalcCategory::Time)
                for (int i = 0; i < vars.Count(); ++i)
                    if (TEditVar* field = vars.GetVar(i); field && field->Tag() == shown.tag) {
                        // The handler is taken off while the text is set, so that the refresh is
                        // not handled as another edit by the user, and is put back afterwards.
                        const auto handler = field->FOnChange;
                        field->FOnChange = nullptr;
                        // Read through the same row, whose getter asks the live norm, so the text
                        // already reflects the unit set above.
                        field->SetVarValue(shown.get());
                        field->FOnChange = handler;
                    }
        return true;
    }
    return false;
}

} // namespace kastro
