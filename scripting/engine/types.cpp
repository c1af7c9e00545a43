/*
 * Builds the table of built-in script types and answers the questions asked about types: which
 * type a numeric expression has, whether two types are the same, whether one may be assigned to
 * another, and how a type is spelled in text. The table owns its Type objects and hands out plain
 * pointers to them, so a quick pointer comparison comes first and structural rules follow.
 * Assignability starts from sameness and then adds the wider conversions for each target kind.
 */
#include "scripting/engine/types.h"

#include "scripting/engine/classinfo.h"

#include "foundation/textcase.h"

namespace kastro::script {

// The caller passes a name already upper-cased; only the field names are folded here, on each
// call. The first match wins, and -1 means no such field.
int Type::FieldIndex(const std::string& upperName) const
{
    for (std::size_t k = 0; k < fields.size(); ++k)
        if (UpperUtf8(fields[k].name) == upperName)
            return static_cast<int>(k);
    return -1;
}

TypeTable::TypeTable()
{
    // Each call makes a separate Type, so Integer and LongInt are different objects that SameType
    // equates by their range.
    auto ordinal = [&](const char* name, TypeKind kind, std::int64_t low, std::int64_t high, int size,
                       bool isSigned) {
        Type t;
        t.kind = kind;
        t.name = name;
        t.low = low;
        t.high = high;
        t.size = size;
        t.isSigned = isSigned;
        const Type* added = Add(std::move(t));
        builtins.emplace_back(name, added);
        return added;
    };
    auto floating = [&](const char* name, FloatKind kind, bool date = false) {
        Type t;
        t.kind = TypeKind::Float;
        t.name = name;
        t.floatKind = kind;
        t.isDateTime = date;
        const Type* added = Add(std::move(t));
        builtins.emplace_back(name, added);
        return added;
    };
    Type v;
    v.kind = TypeKind::Void;
    v.name = "void";
    voidType = Add(std::move(v));
    byte = ordinal("Byte", TypeKind::Int, 0, 255, 1, false);
    ordinal("ShortInt", TypeKind::Int, -128, 127, 1, true);
    ordinal("Word", TypeKind::Int, 0, 65535, 2, false);
    ordinal("SmallInt", TypeKind::Int, -32768, 32767, 2, true);
    integer = ordinal("Integer", TypeKind::Int, INT32_MIN, INT32_MAX, 4, true);
    ordinal("LongInt", TypeKind::Int, INT32_MIN, INT32_MAX, 4, true);
    cardinal = ordinal("Cardinal", TypeKind::Int, 0, UINT32_MAX, 4, false);
    ordinal("LongWord", TypeKind::Int, 0, UINT32_MAX, 4, false);
    ordinal("DWord", TypeKind::Int, 0, UINT32_MAX, 4, false);
    int64 = ordinal("Int64", TypeKind::Int, INT64_MIN, INT64_MAX, 8, true);
    ordinal("NativeInt", TypeKind::Int, INT64_MIN, INT64_MAX, 8, true);
    boolean = ordinal("Boolean", TypeKind::Bool, 0, 1, 1, false);
    ordinal("ByteBool", TypeKind::Bool, 0, 1, 1, false);
    ordinal("LongBool", TypeKind::Bool, 0, 1, 4, false);
    charType = ordinal("Char", TypeKind::Char, 0, 255, 1, false);
    ordinal("AnsiChar", TypeKind::Char, 0, 255, 1, false);
    ordinal("WideChar", TypeKind::Char, 0, 255, 1, false);
    single = floating("Single", FloatKind::Single);
    dbl = floating("Double", FloatKind::Double);
    extended = floating("Extended", FloatKind::Extended);
    floating("Currency", FloatKind::Double);
    dateTime = floating("TDateTime", FloatKind::Double, true);
    Type s;
    s.kind = TypeKind::String;
    s.name = "string";
    // Add receives a copy, so s can be changed below and added again as the ansi type without
    // touching this one. The names registered next are aliases sharing a single Type.
    string = Add(s);
    builtins.emplace_back("String", string);
    builtins.emplace_back("UnicodeString", string);
    builtins.emplace_back("WideString", string);
    s.name = "AnsiString";
    s.ansi = true;
    ansiString = Add(s);
    builtins.emplace_back("AnsiString", ansiString);
    builtins.emplace_back("UTF8String", ansiString);
    builtins.emplace_back("ShortString", ansiString);
    Type n;
    n.kind = TypeKind::Nil;
    n.name = "nil";
    nil = Add(std::move(n));
    Type var;
    var.kind = TypeKind::Variant;
    var.name = "Variant";
    variant = Add(std::move(var));
}

Type* TypeTable::Add(Type t)
{
    // Each Type has its own heap allocation, so pointers given out earlier stay valid when the
    // vector grows.
    types_.push_back(std::make_unique<Type>(std::move(t)));
    return types_.back().get();
}

// Both arguments must be non-null; null comes back when either is not numeric.
const Type* CommonNumeric(const TypeTable& tt, const Type* a, const Type* b)
{
    if (!a->IsNumeric() || !b->IsNumeric())
        return nullptr;
    if (a->kind == TypeKind::Int && b->kind == TypeKind::Int)
        return tt.int64; // integer expressions are evaluated in 64 bits
    // Relies on FloatKind being ordered from narrow to wide. On a tie the left operand's type is
    // returned, so TDateTime with Double gives TDateTime and the reverse gives Double.
    if (a->kind == TypeKind::Float && b->kind == TypeKind::Float)
        return a->floatKind >= b->floatKind ? a : b;
    // With one integer and one float the float type wins whatever its width: Int64 with Single
    // gives Single.
    return a->kind == TypeKind::Float ? a : b;
}

bool SameType(const Type* a, const Type* b)
{
    // Also makes two null pointers equal, which lets the recursion below match two element types
    // that are both absent.
    if (a == b)
        return true;
    if (!a || !b || a->kind != b->kind)
        return false;
    switch (a->kind) {
    case TypeKind::Int:
        // Byte (0..255) and Word (0..65535) differ, while Cardinal and DWord match.
        return a->low == b->low && a->high == b->high;
    case TypeKind::Float:
        return a->floatKind == b->floatKind;
    case TypeKind::Bool: case TypeKind::Char: case TypeKind::String:
        return true;
    case TypeKind::DynArray: case TypeKind::OpenArray: case TypeKind::Set:
        return SameType(a->elem, b->elem);
    // Kinds such as records, enums, classes and fixed arrays match by identity only, which the
    // pointer test above has already settled.
    default:
        return false;
    }
}

// A class counts as derived from itself; a null c gives false.
static bool DerivesFrom(const ClassInfo* c, const ClassInfo* base)
{
    for (; c; c = c->parent)
        if (c == base)
            return true;
    return false;
}

bool Assignable(const Type* target, const Type* source)
{
    // Must precede SameType, which would accept two nulls.
    if (!target || !source)
        return false;
    if (SameType(target, source))
        return true;
    if (target->kind == TypeKind::Variant || source->kind == TypeKind::Variant)
        return true;
    switch (target->kind) {
    case TypeKind::Int:
        // Width and range are not compared, so Int64 is accepted for a Byte target.
        return source->kind == TypeKind::Int;
    case TypeKind::Float:
        return source->kind == TypeKind::Int || source->kind == TypeKind::Float;
    case TypeKind::String:
        return source->kind == TypeKind::String || source->kind == TypeKind::Char;
    case TypeKind::Enum:
        // Accepts an enum and a type whose origin is that enum, in either direction.
        return source->kind == TypeKind::Enum && (source->origin == target || target->origin == source);
    case TypeKind::Set:
        // A set without an element type fits any set; otherwise only the element kinds are
        // compared.
        return source->kind == TypeKind::Set && (!source->elem || !target->elem
            || source->elem->kind == target->elem->kind);
    case TypeKind::Class:
        return source->kind == TypeKind::Nil || (source->kind == TypeKind::Class && DerivesFrom(source->cls, target->cls));
    case TypeKind::Pointer: case TypeKind::Proc: case TypeKind::DynArray:
        // Nil fits all three kinds. Between two Proc types the signatures are not compared.
        // Dynamic arrays with the same element type were accepted by SameType above.
        return source->kind == TypeKind::Nil || (source->kind == TypeKind::Proc && target->kind == TypeKind::Proc);
    case TypeKind::OpenArray:
        // Element types must be the same, not merely assignable: an array of Byte does not fit an
        // open array of Integer.
        return (source->kind == TypeKind::Array || source->kind == TypeKind::DynArray || source->kind == TypeKind::OpenArray)
            && SameType(target->elem, source->elem);
    case TypeKind::Char:
        return source->kind == TypeKind::Char;
    default:
        return false;
    }
}

std::string TypeName(const Type* t)
{
    if (!t)
        return "untyped";
    // A declared name ends the recursion, so an unnamed array with bounds 1 and 10 over Integer
    // reads "array[1..10] of Integer".
    if (!t->name.empty())
        return t->name;
    switch (t->kind) {
    case TypeKind::Set: return "set of " + TypeName(t->elem);
    case TypeKind::Array: return "array[" + std::to_string(t->low) + ".." + std::to_string(t->high) + "] of " + TypeName(t->elem);
    case TypeKind::DynArray: case TypeKind::OpenArray: return "array of " + TypeName(t->elem);
    case TypeKind::Record: return "record";
    case TypeKind::Pointer: return "^" + TypeName(t->elem);
    case TypeKind::Proc: return t->sig && t->sig->result ? "function" : "procedure";
    default: return "type";
    }
}

} // namespace kastro::script
