#pragma once
// Run-time values. One slot holds any value: ordinals in `i`, floats in `x` (held as
// 80-bit, rounded to the variable's precision when stored), and a counted reference
// to heap data for strings, records, arrays, sets and objects. A var parameter is a
// slot pointer plus a reference that keeps the slot's owner alive.
#include <bitset>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kastro::script {

enum class HeapKind : std::uint8_t { String, Aggregate, Set, Object, Box };

struct HeapObj {
    int refs = 0;
    HeapKind heapKind;
    explicit HeapObj(HeapKind k) : heapKind(k) {}
    virtual ~HeapObj() = default;
};

class Ref {
public:
    Ref() = default;
    explicit Ref(HeapObj* p) : p_(p) { if (p_) ++p_->refs; }
    // Copies and moves run on nearly every instruction of the machine: always inline,
    // with the rare destruction kept out of line.
    [[gnu::always_inline]] Ref(const Ref& o) : p_(o.p_) { if (p_) ++p_->refs; }
    [[gnu::always_inline]] Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    [[gnu::always_inline]] Ref& operator=(const Ref& o)
    {
        if (o.p_)
            ++o.p_->refs;
        Release(std::exchange(p_, o.p_));
        return *this;
    }
    [[gnu::always_inline]] Ref& operator=(Ref&& o) noexcept
    {
        if (this != &o)
            Release(std::exchange(p_, std::exchange(o.p_, nullptr)));
        return *this;
    }
    [[gnu::always_inline]] ~Ref() { Release(p_); }
    HeapObj* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    template <class T> T* as() const { return static_cast<T*>(p_); }
private:
    [[gnu::always_inline]] static void Release(HeapObj* p)
    {
        if (p && --p->refs == 0)
            Destroy(p);
    }
    [[gnu::noinline]] static void Destroy(HeapObj* p) { delete p; }
    HeapObj* p_ = nullptr;
};

struct Value {
    union {
        std::int64_t i;
        long double x;
        Value* slot;
        void* ptr;
        std::uint64_t words[2]; // clears all of the above without going through the FPU
        struct {
            std::uint64_t low;
            std::uint16_t high; // the sign and exponent of an 80-bit float
        } payload;
    };
    Ref ref;
    Value() : words{0, 0} {}
    [[gnu::always_inline]] Value(const Value& o) : words{o.words[0], o.words[1]}, ref(o.ref) {}
    [[gnu::always_inline]] Value(Value&& o) noexcept : words{o.words[0], o.words[1]}, ref(std::move(o.ref)) {}
    [[gnu::always_inline]] Value& operator=(const Value& o)
    {
        words[0] = o.words[0];
        words[1] = o.words[1];
        ref = o.ref;
        return *this;
    }
    [[gnu::always_inline]] Value& operator=(Value&& o) noexcept
    {
        words[0] = o.words[0];
        words[1] = o.words[1];
        ref = std::move(o.ref);
        return *this;
    }
    static Value Int(std::int64_t v) { Value r; r.i = v; return r; }
    static Value Float(long double v) { Value r; r.x = v; return r; }
};

// The payload of `from` (the ten bytes an 80-bit float takes, more than any other
// kind) copied into `to`. Copying just those bytes lets the processor forward a float
// just stored by an arithmetic step; a 16-byte copy would wait for that store.
[[gnu::always_inline]] inline void CopyPayload(Value& to, const Value& from)
{
    to.payload.low = from.payload.low;
    to.payload.high = from.payload.high;
}

struct StrObj : HeapObj {
    std::string s;
    explicit StrObj(std::string text) : HeapObj(HeapKind::String), s(std::move(text)) {}
};

// Records, static and dynamic arrays: a vector of slots.
struct AggObj : HeapObj {
    std::vector<Value> items;
    bool copiedOnAssign = true; // records and static arrays; dynamic arrays are shared
    AggObj() : HeapObj(HeapKind::Aggregate) {}
};

struct SetObj : HeapObj {
    std::bitset<256> bits;
    SetObj() : HeapObj(HeapKind::Set) {}
};

// An element of an array of const: the value with the kind of its type.
struct BoxObj : HeapObj {
    int kind = 0;
    Value value;
    BoxObj() : HeapObj(HeapKind::Box) {}
};

struct ClassInfo;

// An object: a script-made instance (owning its host data) or a host object.
struct ObjectObj : HeapObj {
    const ClassInfo* cls = nullptr;
    void* host = nullptr;
    void (*destroy)(void*) = nullptr; // frees `host` when the script owns it
    bool freed = false;
    std::vector<Value> fields; // script-side fields (exception message, ...)
    ObjectObj() : HeapObj(HeapKind::Object) {}
    ~ObjectObj() override { Release(); }
    void Release()
    {
        if (destroy && host)
            destroy(host);
        destroy = nullptr;
    }
};

// A procedure value: `i` is the procedure number (or -1 - native index), `ref` the
// object of a method pointer.
// The largest string and array a script may build: beyond them it gets an
// EOutOfMemory instead of taking the host's memory.
constexpr std::size_t kMaxStringLength = std::size_t{1} << 26;
constexpr std::size_t kMaxArrayLength = std::size_t{1} << 22;

inline const std::string& StrOf(const Value& v)
{
    static const std::string empty;
    return v.ref ? v.ref.as<StrObj>()->s : empty;
}

inline Value MakeStr(std::string s)
{
    Value v;
    if (!s.empty())
        v.ref = Ref(new StrObj(std::move(s)));
    return v;
}

// A record or array value holding the given items, as host routines hand them to scripts.
inline Value MakeAggregate(std::vector<Value> items)
{
    auto* agg = new AggObj;
    agg->items = std::move(items);
    Value v;
    v.ref = Ref(agg);
    return v;
}

} // namespace kastro::script
