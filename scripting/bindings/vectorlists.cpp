// TBaseList, TBaseVectorList, TAffineVectorList and TSingleList.
#include "scripting/bindings/vectorlists.h"

#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/machine.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kastro::bindings {

namespace {

using VList = TScriptVectorList;

// The script lists over lists a model record lends, by the lent list.
std::multimap<const std::vector<Vec3f>*, VList*>& Borrowed()
{
    // A multimap because AffineListValue makes a new wrapper on each call, so one lent list can
    // stand behind several script objects at once. Lists that a wrapper owns are not entered here.
    static std::multimap<const std::vector<Vec3f>*, VList*> lists;
    return lists;
}

// The destroy callback handed over with each wrapper. Deleting the wrapper frees the vector it
// owns, if it has one; for a lent list it only takes the entry out of Borrowed.
void DeleteVectorList(void* p) { delete static_cast<VList*>(p); }

// owned speaks of the wrapper, not of the vector behind it: AffineListValue passes true for a lent
// list too, since the wrapper is the script's even when the points are the model's.
Value ListValue(const NativeCall& c, const char* cls, VList* host, TCFreeNotification* watched, bool owned)
{
    return ScriptObjectValue(*c.machine, cls, host, watched, owned ? DeleteVectorList : nullptr);
}

// Runs f on the list behind argument 0, whichever kind it holds.
template <class F>
void OnList(NativeCall& c, F f)
{
    // f is compiled for both element types, so callers pass a generic lambda that may use only
    // what the two vectors share. Both pointers are null once BorrowedListFreed has cut the
    // wrapper off, and that ends in the raise.
    VList& list = Self<VList>(c);
    if (list.affine)
        f(*list.affine);
    else if (list.singles)
        f(*list.singles);
    else
        throw script::ScriptRaise("EAccessViolation", "Access violation");
}

Vec3f PointArg(const NativeCall& c, int k) { return Vector3Of(c.Arg(k)); }
std::vector<Vec3f>& Points(NativeCall& c)
{
    // Raises for a list of singles as well as for a lent list that its model has freed, as affine
    // is null in both cases. The reference is good only until the vector is freed, so it is
    // fetched anew in each call.
    VList& list = Self<VList>(c);
    if (!list.affine)
        throw script::ScriptRaise("EAccessViolation", "Access violation");
    return *list.affine;
}
std::vector<float>& Singles(NativeCall& c)
{
    VList& list = Self<VList>(c);
    if (!list.singles)
        throw script::ScriptRaise("EAccessViolation", "Access violation");
    return *list.singles;
}

// Insert allows the end of the list; the rest need an item.
void CheckInsertIndex(long long index, long long count)
{
    // With three items, index 3 passes as an append and 4 goes on to CheckListIndex. An empty list
    // takes index 0.
    if (index != count)
        CheckListIndex(index, count);
}

// A list of the same kind of items: points to points, singles to singles.
void AssignList(NativeCall& c)
{
    // Copies the items into the vector already there and leaves the pointers alone, so assigning
    // to a lent list changes the model's own points. Mixed kinds raise EConvertError, and so does
    // a wrapper on either side that has lost its list, because neither pair of pointers matches.
    VList& self = Self<VList>(c);
    const VList* other = ArgOrNil<const VList>(c, 1, "TBaseList");
    if (!other)
        throw script::ScriptRaise("EConvertError", "Cannot assign to a list");
    if (self.affine && other->affine)
        *self.affine = *other->affine;
    else if (self.singles && other->singles)
        *self.singles = *other->singles;
    else
        throw script::ScriptRaise("EConvertError", "Cannot assign to a list");
}

TScriptClass MakeBaseListClass()
{
    TScriptClass cls("TBaseList", "TPersistent");
    cls.Method("Create", "Constructor Create", [](NativeCall& c) {
        // The class the script names: TSingleList holds singles, the others points.
        auto* host = new VList;
        // Argument 0 of a constructor call is the class name, compared without regard to case. Any
        // name other than TSingleList gets a list of points.
        const bool singles = UpperUtf8(c.Str(0)) == "TSINGLELIST";
        // The unique_ptr owns the vector and the raw pointer is the one the methods use. Both must
        // be set together: the destructor takes a set affine with an empty ownAffine for a lent
        // list.
        if (singles)
            host->singles = (host->ownSingles = std::make_unique<std::vector<float>>()).get();
        else
            host->affine = (host->ownAffine = std::make_unique<std::vector<Vec3f>>()).get();
        c.result = ListValue(c, singles ? "TSingleList" : "TAffineVectorList", host, nullptr, true);
    });
    cls.Method("Assign", "Procedure Assign( Src : TPersistent)", AssignList);
    cls.Method("Clear", "Procedure Clear", [](NativeCall& c) { OnList(c, [](auto& v) { v.clear(); }); });
    cls.Method("Delete", "Procedure Delete( Index : Integer)", [](NativeCall& c) {
        OnList(c, [&](auto& v) {
            CheckListIndex(c.Int(1), (long long)v.size());
            v.erase(v.begin() + c.Int(1));
        });
    });
    // Unlike Delete, a bad index is ignored here and the count is cut to what is left. With 5
    // items, index 3 and nbVals 10, min(10, 5 - 3) gives 2, so items 3 and 4 go; a negative count
    // removes nothing.
    cls.Method("DeleteItems", "Procedure DeleteItems( Index : Integer; nbVals : Cardinal)", [](NativeCall& c) {
        OnList(c, [&](auto& v) {
            const long long index = c.Int(1);
            if (index < 0 || index >= (long long)v.size())
                return;
            const long long n = std::min<long long>(std::max<long long>(c.Int(2), 0), (long long)v.size() - index);
            v.erase(v.begin() + index, v.begin() + index + n);
        });
    });
    cls.Method("Exchange", "Procedure Exchange( index1, index2 : Integer)", [](NativeCall& c) {
        OnList(c, [&](auto& v) {
            // Both indexes are checked before the swap, so a bad second one leaves the list as it
            // was.
            CheckListIndex(c.Int(1), (long long)v.size());
            CheckListIndex(c.Int(2), (long long)v.size());
            std::swap(v[std::size_t(c.Int(1))], v[std::size_t(c.Int(2))]);
        });
    });
    cls.Method("Move", "Procedure Move( curIndex, newIndex : Integer)", [](NativeCall& c) {
        OnList(c, [&](auto& v) {
            CheckListIndex(c.Int(1), (long long)v.size());
            CheckListIndex(c.Int(2), (long long)v.size());
            // The item is copied out before erase destroys its place. newIndex counts in the
            // shortened list, which makes it the item's final position: Move(0, 2) on a, b, c, d
            // erases to b, c, d and inserts to b, c, a, d. The last index is still valid after the
            // erase, where it means the end.
            auto item = v[std::size_t(c.Int(1))];
            v.erase(v.begin() + c.Int(1));
            v.insert(v.begin() + c.Int(2), item);
        });
    });
    cls.Method("Reverse", "Procedure Reverse", [](NativeCall& c) { OnList(c, [](auto& v) { std::reverse(v.begin(), v.end()); }); });
    cls.Property(
        "Count", "Integer", PropAccess::ReadWrite,
        [](NativeCall& c) { OnList(c, [&](auto& v) { c.ReturnInt((long long)v.size()); }); },
        [](NativeCall& c) {
            // A negative count is refused before the cast to size_t would turn it into a huge one.
            // Growing adds value-initialized items, 0 for singles; shrinking drops items from the
            // end.
            const long long n = c.Int(1);
            if (n < 0)
                throw script::ScriptRaise("EListError", "List count (" + std::to_string(n) + ") out of bounds");
            OnList(c, [&](auto& v) { v.resize(std::size_t(n)); });
        });
    return cls;
}

TScriptClass MakeBaseVectorListClass()
{
    TScriptClass cls("TBaseVectorList", "TBaseList");
    cls.Method("GetExtents", "Procedure GetExtents( out min, max : TAffineVector)", [](NativeCall& c) {
        const auto& v = Points(c);
        Vec3f lo{0, 0, 0}, hi{0, 0, 0};
        if (!v.empty()) {
            // Starts from a real point, because starting from zero would pull the box to the
            // origin. Points (1, 5, 2) and (3, -1, 4) give lo (1, -1, 2) and hi (3, 5, 4). An
            // empty list reports zero for both.
            lo = hi = v.front();
            for (const Vec3f& p : v) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
        }
        c.SetVar(1, Vector3Value(lo));
        c.SetVar(2, Vector3Value(hi));
    });
    // Adds up in single precision, in list order; an empty list gives the zero vector.
    cls.Method("Sum", "Function Sum : TAffineVector", [](NativeCall& c) {
        Vec3f sum{0, 0, 0};
        for (const Vec3f& p : Points(c))
            sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
        c.result = Vector3Value(sum);
    });
    // Vectors of zero length stay as they are, as dividing by their length would fill them with
    // NaN.
    cls.Method("Normalize", "Procedure Normalize", [](NativeCall& c) {
        for (Vec3f& p : Points(c))
            if (const float len = Length(p); len > 0)
                p = {p.x / len, p.y / len, p.z / len};
    });
    return cls;
}

TScriptClass MakeAffineVectorListClass()
{
    TScriptClass cls("TAffineVectorList", "TBaseVectorList");
    cls.Method("AddVertex", "Function AddVertex( const item : TAffineVector) : Integer", [](NativeCall& c) {
        auto& v = Points(c);
        v.push_back(PointArg(c, 1));
        // The index of the item just added, so the first one gives 0.
        c.ReturnInt((long long)v.size() - 1);
    });
    cls.Method("Add", "Function Add( const X, Y, Z : Single) : Integer", [](NativeCall& c) {
        auto& v = Points(c);
        v.push_back({float(c.Float(1)), float(c.Float(2)), float(c.Float(3))});
        c.ReturnInt((long long)v.size() - 1);
    });
    cls.Method("Insert", "Procedure Insert( Index : Integer; const item : TAffineVector)", [](NativeCall& c) {
        auto& v = Points(c);
        // Must come before the insert, since an iterator outside the vector is undefined
        // behaviour.
        CheckInsertIndex(c.Int(1), (long long)v.size());
        v.insert(v.begin() + c.Int(1), PointArg(c, 2));
    });
    cls.Method("IndexOf", "Function IndexOf( const item : TAffineVector) : Integer", [](NativeCall& c) {
        const auto& v = Points(c);
        const Vec3f p = PointArg(c, 1);
        // Exact comparison with no tolerance: the first match wins, and a point with a NaN
        // component is not found even if it is in the list.
        const auto it = std::find_if(v.begin(), v.end(), [&](const Vec3f& q) { return q.x == p.x && q.y == p.y && q.z == p.z; });
        c.ReturnInt(it == v.end() ? -1 : (long long)(it - v.begin()));
    });
    // Matches as IndexOf does and appends only on a miss. With (0, 0, 0) and (1, 0, 0) in the
    // list, (1, 0, 0) returns 1 and adds nothing, while (2, 0, 0) is added and returns 2. Each
    // call scans from the start, so building a large list this way takes quadratic time.
    cls.Method("FindOrAdd", "Function FindOrAdd( const item : TAffineVector) : Integer", [](NativeCall& c) {
        auto& v = Points(c);
        const Vec3f p = PointArg(c, 1);
        const auto it = std::find_if(v.begin(), v.end(), [&](const Vec3f& q) { return q.x == p.x && q.y == p.y && q.z == p.z; });
        if (it != v.end()) {
            c.ReturnInt((long long)(it - v.begin()));
            return;
        }
        v.push_back(p);
        c.ReturnInt((long long)v.size() - 1);
    });
    // The index comes as argument 1, which puts the new value in argument 2 of the writer. Writing
    // replaces an existing item and does not grow the list.
    cls.Property(
        "Items", "TAffineVector", PropAccess::ReadWrite,
        [](NativeCall& c) {
            const auto& v = Points(c);
            CheckListIndex(c.Int(1), (long long)v.size());
            c.result = Vector3Value(v[std::size_t(c.Int(1))]);
        },
        [](NativeCall& c) {
            auto& v = Points(c);
            CheckListIndex(c.Int(1), (long long)v.size());
            v[std::size_t(c.Int(1))] = PointArg(c, 2);
        },
        "Index : Integer");
    cls.Method("Translate", "Procedure Translate( const delta : TAffineVector)", [](NativeCall& c) {
        const Vec3f d = PointArg(c, 1);
        for (Vec3f& p : Points(c))
            p = {p.x + d.x, p.y + d.y, p.z + d.z};
    });
    // Nothing declares TMatrix: the compiler drops both, as scripts have always seen.
    cls.Method("TransformAsPoints", "Procedure TransformAsPoints( const matrix : TMatrix)");
    cls.Method("TransformAsVectors", "Procedure TransformAsVectors( const matrix : TMatrix)");
    // The same steps as Normalize of TBaseVectorList; a change to one belongs in the other.
    cls.Method("Normalize", "Procedure Normalize", [](NativeCall& c) {
        for (Vec3f& p : Points(c))
            if (const float len = Length(p); len > 0)
                p = {p.x / len, p.y / len, p.z / len};
    });
    cls.Method("Scale", "Procedure Scale( factor : Single)", [](NativeCall& c) {
        const float f = float(c.Float(1));
        for (Vec3f& p : Points(c))
            p = {p.x * f, p.y * f, p.z * f};
    });
    return cls;
}

TScriptClass MakeSingleListClass()
{
    TScriptClass cls("TSingleList", "TBaseList");
    // Needs no look at the class name, unlike the Create of TBaseList: this one makes singles
    // whatever argument 0 says.
    cls.Method("Create", "Constructor Create", [](NativeCall& c) {
        auto* host = new VList;
        host->singles = (host->ownSingles = std::make_unique<std::vector<float>>()).get();
        c.result = ListValue(c, "TSingleList", host, nullptr, true);
    });
    cls.Method("Assign", "Procedure Assign( Src : TPersistent)", AssignList);
    cls.Method("Add", "Function Add( const item : Single) : Integer", [](NativeCall& c) {
        auto& v = Singles(c);
        v.push_back(float(c.Float(1)));
        c.ReturnInt((long long)v.size() - 1);
    });
    cls.Method("Insert", "Procedure Insert( Index : Integer; const item : Single)", [](NativeCall& c) {
        auto& v = Singles(c);
        CheckInsertIndex(c.Int(1), (long long)v.size());
        v.insert(v.begin() + c.Int(1), float(c.Float(2)));
    });
    cls.Property(
        "Items", "Single", PropAccess::ReadWrite,
        [](NativeCall& c) {
            const auto& v = Singles(c);
            CheckListIndex(c.Int(1), (long long)v.size());
            c.ReturnFloat(v[std::size_t(c.Int(1))]);
        },
        [](NativeCall& c) {
            auto& v = Singles(c);
            CheckListIndex(c.Int(1), (long long)v.size());
            // Cut to single precision on the way in, so a script that writes 0.1 reads back the
            // nearest float, not the value it wrote.
            v[std::size_t(c.Int(1))] = float(c.Float(2));
        },
        "Index : Integer");
    cls.Method("Offset", "Procedure Offset( delta : Single)", [](NativeCall& c) {
        for (float& x : Singles(c))
            x += float(c.Float(1));
    });
    cls.Method("Scale", "Procedure Scale( factor : Single)", [](NativeCall& c) {
        for (float& x : Singles(c))
            x *= float(c.Float(1));
    });
    cls.Method("Min", "Function Min : Single", [](NativeCall& c) {
        const auto& v = Singles(c);
        // An empty list answers 0 instead of raising; min_element would return the end there,
        // which must not be dereferenced. Max does the same.
        c.ReturnFloat(v.empty() ? 0 : *std::min_element(v.begin(), v.end()));
    });
    cls.Method("Max", "Function Max : Single", [](NativeCall& c) {
        const auto& v = Singles(c);
        c.ReturnFloat(v.empty() ? 0 : *std::max_element(v.begin(), v.end()));
    });
    return cls;
}

const std::vector<TScriptClass>& VectorListClasses()
{
    // Built once, on first use, and shared by declaring and binding so that the two work from the
    // same descriptions. Base classes stand before the classes that name them as parent.
    static const std::vector<TScriptClass> classes = {MakeBaseListClass(), MakeBaseVectorListClass(),
                                                      MakeAffineVectorListClass(), MakeSingleListClass()};
    return classes;
}

} // namespace

TScriptVectorList::~TScriptVectorList()
{
    // Only a wrapper over a lent list that is still alive has an entry to remove. Owned points
    // were not registered, and affine is null for singles and for wrappers already cut off by
    // BorrowedListFreed.
    if (ownAffine || !affine)
        return;
    auto [first, last] = Borrowed().equal_range(affine);
    for (auto it = first; it != last; ++it)
        if (it->second == this) {
            // Erasing invalidates the iterator, so the loop must stop here. A wrapper is
            // registered once, so nothing is left to find.
            Borrowed().erase(it);
            break;
        }
}

void BorrowedListFreed(const std::vector<Vec3f>* list)
{
    // The list serves only as a key and is not dereferenced. A list that was not lent gives an
    // empty range, and the call does nothing.
    auto [first, last] = Borrowed().equal_range(list);
    // The wrappers are gathered first because erasing the range destroys the nodes that hold their
    // pointers.
    std::vector<VList*> gone;
    for (auto it = first; it != last; ++it)
        gone.push_back(it->second);
    Borrowed().erase(first, last);
    // The wrapper stays with its script object; using it raises.
    for (VList* host : gone)
        host->affine = nullptr;
}

Value NewAffineListValue(const NativeCall& c, std::vector<Vec3f> points)
{
    auto* host = new VList;
    // The points are moved into a vector the wrapper owns; with ownAffine set, the destructor
    // leaves Borrowed alone.
    host->affine = (host->ownAffine = std::make_unique<std::vector<Vec3f>>(std::move(points))).get();
    return ListValue(c, "TAffineVectorList", host, nullptr, true);
}

Value NewSingleListValue(const NativeCall& c, std::vector<float> values)
{
    auto* host = new VList;
    host->singles = (host->ownSingles = std::make_unique<std::vector<float>>(std::move(values))).get();
    return ListValue(c, "TSingleList", host, nullptr, true);
}

// ownAffine stays empty, which marks the list as lent: deleting the wrapper leaves the vector
// alone. Two calls for one list give two script objects over the same points, so a change through
// one shows in the other. Whoever frees the list must report it through BorrowedListFreed, or the
// wrappers keep a dangling pointer.
Value AffineListValue(const NativeCall& c, std::vector<Vec3f>* list, TCFreeNotification* watched)
{
    if (!list)
        return Value();
    auto* host = new VList;
    host->affine = list;
    Borrowed().emplace(list, host);
    return ListValue(c, "TAffineVectorList", host, watched, true);
}

std::vector<Vec3f>* AffineListOf(const Value& v)
{
    // Null comes back for nil, for a value that is not an object, for a freed object, for a list
    // of singles and for a lent list already gone. The host is cast without a look at the class,
    // so the caller must pass a list object.
    const auto* object = v.ref && v.ref.get()->heapKind == script::HeapKind::Object ? v.ref.as<script::ObjectObj>() : nullptr;
    const auto* list = object && !object->freed ? static_cast<const VList*>(object->host) : nullptr;
    return list ? list->affine : nullptr;
}

void DeclareVectorLists(script::Registry& r)
{
    for (const TScriptClass& cls : VectorListClasses())
        cls.Declare(r);
    // Declared for scripts written against them; nothing computes them.
    r.AddRoutine("Function getListDirrection( fvecl : TAffineVectorList) : integer");
    r.AddRoutine("Procedure SetListCW( fvecl : TAffineVectorList)");
}

// The run side of DeclareVectorLists, going through the same classes in the same order.
void BindVectorLists(script::Registry& r)
{
    for (const TScriptClass& cls : VectorListClasses())
        cls.Bind(r);
}

} // namespace kastro::bindings
