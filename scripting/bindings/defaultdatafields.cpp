// The program defaults record as scripts reach it through the pointer variable
// Defaultdata: every field of the script's record, bound by its path to the field of
// the same name in the program's record (which holds more fields than scripts see).
#include "foundation/defaultdata.h"
#include "scripting/bindings/bindingclasses.h"

#include <algorithm>
#include <type_traits>

namespace kastro::bindings {

namespace {

// Registers host field paths of Defaultdata, each over a function giving the field.
class TDefaultsPaths {
public:
    // The bindings capture the field functions and not this object, so it may go away once
    // registration is done.
    explicit TDefaultsPaths(script::Registry& r) : fRegistry(r) {}

    // The field's type selects the conversion at compile time: text, floating point, or integer
    // for everything else, booleans included. The field function is called anew on each read and
    // write, so a script sees the record as it is at that moment and not as it was at
    // registration.
    template <class Field>
    void Add(const std::string& path, std::function<Field&()> field)
    {
        script::HostFieldBinding binding;
        if constexpr (std::is_same_v<Field, std::string>) {
            binding.read = [field] { return script::MakeStr(field()); };
            binding.write = [field](const Value& v) { field() = script::StrOf(v); };
        } else if constexpr (std::is_floating_point_v<Field>) {
            binding.read = [field] { return Value::Float(field()); };
            // Takes the float part of the value as it stands, so the value must already be a float
            // when it arrives. The integer branch relies on v.i in the same way.
            binding.write = [field](const Value& v) { field() = Field(v.x); };
        } else {
            binding.read = [field] { return Value::Int(std::int64_t(field())); };
            // For a bool field any nonzero number becomes true, so writing 2 reads back as 1.
            binding.write = [field](const Value& v) { field() = Field(v.i); };
        }
        fRegistry.BindHostField("Defaultdata", path, std::move(binding));
    }

    // Elements 0 .. count-1 of an array field.
    template <class Array>
    void AddArray(const std::string& path, int count, std::function<Array&()> array)
    {
        using Item = typename Array::value_type;
        // A count of 9 for DefElmTex yields the paths DefElmTex[0] to DefElmTex[8]. The element
        // access is not range checked, so count must not exceed the array's size. The explicit
        // reference return type matters, because a lambda's default return would be a copy of the
        // element.
        for (int k = 0; k < count; ++k)
            Add<Item>(path + "[" + std::to_string(k) + "]", [array, k]() -> Item& { return array()[std::size_t(k)]; });
    }

    // A text the script declares as a fixed array of characters ("ShortString"): the
    // whole array and each character. The text ends at its first zero character;
    // characters after its end read as zero.
    void AddCharArray(const std::string& path, std::size_t size, std::function<std::string&()> text)
    {
        script::HostFieldBinding whole;
        whole.read = [text, size] {
            const std::string& s = text();
            // The result has the declared length whatever the text holds: with size 4, "ab" reads
            // as 97, 98, 0, 0.
            std::vector<Value> chars(size, Value::Int(0));
            // Text beyond the declared size is left out of the result. The cast to unsigned char
            // keeps bytes above 127 positive, giving 128 to 255.
            for (std::size_t j = 0; j < std::min(size, s.size()); ++j)
                chars[j] = Value::Int(static_cast<unsigned char>(s[j]));
            return script::MakeAggregate(std::move(chars));
        };
        // Collects the characters into a new string and replaces the old text as a whole, so
        // nothing of a longer former text remains. A value that is no array empties the text.
        whole.write = [text](const Value& v) {
            std::string s;
            if (v.ref && v.ref.get()->heapKind == script::HeapKind::Aggregate)
                for (const Value& c : v.ref.as<script::AggObj>()->items) {
                    // Items after the first zero are ignored: 97, 98, 0, 99 stores "ab".
                    if (c.i == 0)
                        break;
                    s += char(c.i);
                }
            text() = std::move(s);
        };
        fRegistry.BindHostField("Defaultdata", path, std::move(whole));
        // Each character gets a binding of its own next to the one for the whole array, with its
        // position captured by value because j changes as the loop goes on.
        for (std::size_t j = 0; j < size; ++j) {
            script::HostFieldBinding one;
            one.read = [text, j] {
                const std::string& s = text();
                return Value::Int(j < s.size() ? static_cast<unsigned char>(s[j]) : 0);
            };
            one.write = [text, j](const Value& v) {
                std::string& s = text();
                // Makes position j exist before it is written, filling any gap with zeros.
                if (s.size() <= j)
                    s.resize(j + 1, '\0');
                s[j] = char(v.i);
                // Restores the rule that the stored text holds no zero. Writing 0 at position 1 of
                // "abc" leaves "a", and writing x at position 2 of "ab" gives "abx". At position 4
                // of "ab" the gap cuts the text back to "ab", so characters have to be filled in
                // from the left. Without a zero, find gives npos and the length stays.
                s.resize(std::min(s.size(), s.find('\0')));
            };
            fRegistry.BindHostField("Defaultdata", path + "[" + std::to_string(j) + "]", std::move(one));
        }
    }

private:
    // Held by reference, so the registry must outlive this object.
    script::Registry& fRegistry;
};

// One token supplies both the script path and the C++ member, so the two cannot drift apart;
// renaming a member also renames what scripts must write. The type is taken from the member's
// declaration, and the lambda keeps a copy of the record getter and returns a reference, so that
// writes reach the record.
#define KASTRO_FIELD(paths, prefix, record, name) \
    paths.Add<std::remove_cvref_t<decltype(record().name)>>(std::string(prefix) + #name, [record]() -> auto& { return record().name; })

// The record comes as a getter of any type, so records of different types can share this list as
// long as they have these members. One that lacks a member fails to compile.
template <class Get>
void ElementSizes(TDefaultsPaths& p, const std::string& prefix, Get record)
{
    KASTRO_FIELD(p, prefix, record, vis);
    KASTRO_FIELD(p, prefix, record, sir);
    KASTRO_FIELD(p, prefix, record, dub);
}

// Passes the same prefix on to ElementSizes, so the shared sizes and the extra fields end up side
// by side, as in PodniKO.vis and PodniKO.N.
template <class Get>
void Carcass(TDefaultsPaths& p, const std::string& prefix, Get record)
{
    ElementSizes(p, prefix, record);
    KASTRO_FIELD(p, prefix, record, N);
    KASTRO_FIELD(p, prefix, record, U);
    KASTRO_FIELD(p, prefix, record, C);
}

template <class Get>
void Back(TDefaultsPaths& p, const std::string& prefix, Get record)
{
    KASTRO_FIELD(p, prefix, record, tip);
    KASTRO_FIELD(p, prefix, record, deb);
    KASTRO_FIELD(p, prefix, record, ure);
    KASTRO_FIELD(p, prefix, record, uvu);
}

template <class Get>
void Band(TDefaultsPaths& p, const std::string& prefix, Get record)
{
    KASTRO_FIELD(p, prefix, record, traka);
    KASTRO_FIELD(p, prefix, record, boja);
    KASTRO_FIELD(p, prefix, record, bojadaske);
}

template <class Get>
void Hardware(TDefaultsPaths& p, const std::string& prefix, Get record)
{
    KASTRO_FIELD(p, prefix, record, tip);
    KASTRO_FIELD(p, prefix, record, Komada);
}

template <class Get>
void Oversize(TDefaultsPaths& p, const std::string& prefix, Get record)
{
    KASTRO_FIELD(p, prefix, record, Koristi);
    KASTRO_FIELD(p, prefix, record, koliko);
}

// ElementSizes is not used here because it would also bind sir.
template <class Get>
void Notch(TDefaultsPaths& p, const std::string& prefix, Get record)
{
    KASTRO_FIELD(p, prefix, record, vis);
    KASTRO_FIELD(p, prefix, record, dub);
}

// Every getter below starts here, and the reference leads to the program's one live record. A
// script's write therefore takes effect in the program at once.
Tdefaultdata& Defaults() { return ProgramDefaults; }

} // namespace

// Registers a path for each field and touches no field value; the getters run later, when a script
// reads or writes. A field that scripts should reach needs its own line here, with a path matching
// the one in the script's record.
void BindDefaultdata(script::Registry& r)
{
    TDefaultsPaths p(r);
    // The reference return type is needed, since plain deduction would return a copy of the whole
    // record.
    auto root = [] () -> Tdefaultdata& { return Defaults(); };
    KASTRO_FIELD(p, "", root, ver);
    // The array type is spelled out because it cannot be deduced from a lambda that is still to be
    // converted to std::function. The 9 is the number of elements bound, so BoardRoleCount must
    // not fall below it.
    p.AddArray<std::array<std::int32_t, BoardRoleCount>>("DefElmTex", 9, [] () -> auto& { return Defaults().DefElmTex; });
    p.AddArray<std::array<std::int32_t, RoomSurfaceRoleCount>>("DefWalTex", 9, [] () -> auto& { return Defaults().DefWalTex; });
    p.AddArray<std::array<std::string, BoardRoleCount>>("TexNames.DefElmName", 9,
                                                        [] () -> auto& { return Defaults().TexNames.DefElmName; });
    p.AddArray<std::array<std::string, RoomSurfaceRoleCount>>("TexNames.DefWalName", 9,
                                                              [] () -> auto& { return Defaults().TexNames.DefWalName; });
    // Prefix and member name are joined without a separator, so the prefix has to end in its own
    // dot: this gives defkocka.vis.
    ElementSizes(p, "defkocka.", [] () -> auto& { return Defaults().defkocka; });
    ElementSizes(p, "defkut.", [] () -> auto& { return Defaults().defkut; });
    auto room = [] () -> auto& { return Defaults().defSobaDim; };
    KASTRO_FIELD(p, "defSobaDim.", room, visd);
    KASTRO_FIELD(p, "defSobaDim.", room, visg);
    KASTRO_FIELD(p, "defSobaDim.", room, sir);
    KASTRO_FIELD(p, "defSobaDim.", room, duz);
    Carcass(p, "PodniKO.", [] () -> auto& { return Defaults().PodniKO; });
    Carcass(p, "PodniKU.", [] () -> auto& { return Defaults().PodniKU; });
    Carcass(p, "ViseciKO.", [] () -> auto& { return Defaults().ViseciKO; });
    Carcass(p, "ViseciKU.", [] () -> auto& { return Defaults().ViseciKU; });
    auto legs = [] () -> auto& { return Defaults().DefNogice; };
    KASTRO_FIELD(p, "DefNogice.", legs, vis);
    KASTRO_FIELD(p, "DefNogice.", legs, deb);
    KASTRO_FIELD(p, "DefNogice.", legs, L);
    KASTRO_FIELD(p, "DefNogice.", legs, D);
    KASTRO_FIELD(p, "DefNogice.", legs, P);
    KASTRO_FIELD(p, "DefNogice.", legs, Z);
    Notch(p, "DefUrPO.", [] () -> auto& { return Defaults().DefUrPO; });
    Notch(p, "DefUrVI.", [] () -> auto& { return Defaults().DefUrVI; });
    Back(p, "DefLedja.", [] () -> auto& { return Defaults().DefLedja; });
    Back(p, "DefLedjaViseci.", [] () -> auto& { return Defaults().DefLedjaViseci; });
    auto other = [] () -> auto& { return Defaults().DefOstalo; };
    KASTRO_FIELD(p, "DefOstalo.", other, visvis);
    KASTRO_FIELD(p, "DefOstalo.", other, debda);
    KASTRO_FIELD(p, "DefOstalo.", other, DebCokl);
    auto top = [] () -> auto& { return Defaults().DefGornja; };
    KASTRO_FIELD(p, "DefGornja.", top, tip);
    KASTRO_FIELD(p, "DefGornja.", top, sir);
    auto doors = [] () -> auto& { return Defaults().DefVrata; };
    KASTRO_FIELD(p, "DefVrata.", doors, l);
    KASTRO_FIELD(p, "DefVrata.", doors, d);
    KASTRO_FIELD(p, "DefVrata.", doors, g);
    KASTRO_FIELD(p, "DefVrata.", doors, de);
    KASTRO_FIELD(p, "DefVrata.", doors, ruckica);
    KASTRO_FIELD(p, "DefVrata.", doors, maxsirina);
    KASTRO_FIELD(p, "DefVrata.", doors, MaxVisina);
    auto handles = [] () -> auto& { return Defaults().DefRuckice; };
    KASTRO_FIELD(p, "DefRuckice.", handles, Model);
    KASTRO_FIELD(p, "DefRuckice.", handles, tipr);
    KASTRO_FIELD(p, "DefRuckice.", handles, smjerpodni);
    KASTRO_FIELD(p, "DefRuckice.", handles, smjerviseci);
    KASTRO_FIELD(p, "DefRuckice.", handles, polozajpodni);
    KASTRO_FIELD(p, "DefRuckice.", handles, polozajviseci);
    KASTRO_FIELD(p, "DefRuckice.", handles, Duljina);
    KASTRO_FIELD(p, "DefRuckice.", handles, OdRuba);
    KASTRO_FIELD(p, "DefRuckice.", handles, boja);
    // Records of the same shape share one helper and differ only in prefix and getter, which must
    // name the same record.
    Band(p, "DefKantKorpus.", [] () -> auto& { return Defaults().DefKantKorpus; });
    Band(p, "DefKantFronta.", [] () -> auto& { return Defaults().DefKantFronta; });
    Hardware(p, "DefPotRuckica.", [] () -> auto& { return Defaults().DefPotRuckica; });
    Hardware(p, "DefPotNogica.", [] () -> auto& { return Defaults().DefPotNogica; });
    Hardware(p, "DefpotPant.", [] () -> auto& { return Defaults().DefpotPant; });
    auto shelves = [] () -> auto& { return Defaults().DefPolice; };
    // Fields of different types can stand in one list, because each line takes its type from the
    // member and Add picks the conversion from that.
    KASTRO_FIELD(p, "DefPolice.", shelves, Policauvucena);
    KASTRO_FIELD(p, "DefPolice.", shelves, RPizvucena);
    KASTRO_FIELD(p, "DefPolice.", shelves, PodnaIzvucena);
    KASTRO_FIELD(p, "DefPolice.", shelves, StropnaIzvucena);
    KASTRO_FIELD(p, "DefPolice.", shelves, p4);
    KASTRO_FIELD(p, "DefPolice.", shelves, poldeb);
    KASTRO_FIELD(p, "DefPolice.", shelves, rpdeb);
    KASTRO_FIELD(p, "DefPolice.", shelves, podnadeb);
    KASTRO_FIELD(p, "DefPolice.", shelves, stdeb);
    Oversize(p, "NadmjeraDaske.", [] () -> auto& { return Defaults().NadmjeraDaske; });
    Oversize(p, "NadmjeraTrake.", [] () -> auto& { return Defaults().NadmjeraTrake; });
    // The script's Freza is the program's milling switch.
    p.Add<bool>("Freza", [] () -> bool& { return Defaults().FrezaData.Freza; });
    auto layers = [] () -> auto& { return Defaults().DefUklada; };
    KASTRO_FIELD(p, "DefUklada.", layers, sbl);
    KASTRO_FIELD(p, "DefUklada.", layers, spl);
    KASTRO_FIELD(p, "DefUklada.", layers, uvecana);
    KASTRO_FIELD(p, "DefUklada.", layers, debd);
    KASTRO_FIELD(p, "DefUklada.", layers, debs);
    // A record nested in DefUklada gets a getter and prefix of its own, giving paths such as
    // DefUklada.Ispuna.Spoj.
    auto filling = [] () -> auto& { return Defaults().DefUklada.Ispuna; };
    KASTRO_FIELD(p, "DefUklada.Ispuna.", filling, DrvenaLD);
    KASTRO_FIELD(p, "DefUklada.Ispuna.", filling, DrvenaGD);
    KASTRO_FIELD(p, "DefUklada.Ispuna.", filling, StaklenaLD);
    KASTRO_FIELD(p, "DefUklada.Ispuna.", filling, StaklenaGD);
    KASTRO_FIELD(p, "DefUklada.Ispuna.", filling, Spoj);
    // The hardware catalogue files, each a ShortString: 256 characters.
    for (int k = 0; k < PotFileCount; ++k)
        p.AddCharArray("PotFileNames[" + std::to_string(k) + "]", 256,
                       [k] () -> std::string& { return Defaults().PotFileNames[std::size_t(k)]; });
}

#undef KASTRO_FIELD

} // namespace kastro::bindings
