#pragma once
// The compiler's view of types. Types live in a TypeTable (the registry's, shared by
// every compilation, or a program's own) and are compared by identity, except where
// the language compares structure (ordinals, floats, strings).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro::script {

struct ClassInfo;

enum class TypeKind { Void, Int, Bool, Char, Enum, Float, String, Set, Array, DynArray, OpenArray,
                      Record, Class, Pointer, Proc, Nil, Variant };

enum class FloatKind { Single, Double, Extended };

enum class ParamMode { Value, Const, Var, Out };

struct Type;

struct Param {
    std::string name;
    const Type* type = nullptr; // nullptr: untyped (const/var of any type)
    ParamMode mode = ParamMode::Value;
    bool hasDefault = false;
    std::int64_t defaultInt = 0;
    long double defaultFloat = 0;
    std::string defaultText;
};

struct Signature {
    std::vector<Param> params;
    const Type* result = nullptr; // nullptr for procedures
    bool ofObject = false;        // method pointer ("of object")
    bool isConstructor = false;
};

struct Field {
    std::string name;
    const Type* type = nullptr;
};

struct Type {
    TypeKind kind = TypeKind::Void;
    std::string name;
    // Int, Char, Bool, Enum: range and storage size in bytes
    std::int64_t low = 0, high = 0;
    int size = 0;
    bool isSigned = true;
    // Float
    FloatKind floatKind = FloatKind::Extended;
    bool isDateTime = false;
    // String
    bool ansi = false;
    // Enum value names
    std::vector<std::string> enumNames;
    // Set, arrays, pointer: element (target) type; static array index type
    const Type* elem = nullptr;
    const Type* index = nullptr;
    // Record fields
    std::vector<Field> fields;
    // Class
    const ClassInfo* cls = nullptr;
    // Proc
    std::shared_ptr<Signature> sig;
    // A distinct copy ("type X = type Integer") keeps its origin for conversions.
    const Type* origin = nullptr;

    bool IsOrdinal() const
    {
        return kind == TypeKind::Int || kind == TypeKind::Bool || kind == TypeKind::Char || kind == TypeKind::Enum;
    }
    bool IsNumeric() const { return kind == TypeKind::Int || kind == TypeKind::Float; }
    // Values of these types are copied into the target on assignment.
    bool IsValueAggregate() const { return kind == TypeKind::Record || kind == TypeKind::Array; }
    std::int64_t Count() const { return high - low + 1; }
    int FieldIndex(const std::string& upperName) const;
};

class TypeTable {
public:
    TypeTable();
    Type* Add(Type t);
    // The built-in types every compilation knows.
    const Type* voidType = nullptr;
    const Type* integer = nullptr;   // 32-bit signed
    const Type* int64 = nullptr;
    const Type* cardinal = nullptr;
    const Type* byte = nullptr;
    const Type* boolean = nullptr;
    const Type* charType = nullptr;
    const Type* single = nullptr;
    const Type* dbl = nullptr;
    const Type* extended = nullptr;
    const Type* dateTime = nullptr;
    const Type* string = nullptr;
    const Type* ansiString = nullptr;
    const Type* nil = nullptr;
    const Type* variant = nullptr;
    // Named built-ins in declaration order (name, type).
    std::vector<std::pair<std::string, const Type*>> builtins;
private:
    std::vector<std::unique_ptr<Type>> types_;
};

// The type two numeric operands are brought to; nullptr when they do not mix.
const Type* CommonNumeric(const TypeTable& tt, const Type* a, const Type* b);
bool SameType(const Type* a, const Type* b);
// Assignment compatibility (implicit conversion allowed).
bool Assignable(const Type* target, const Type* source);
std::string TypeName(const Type* t);

} // namespace kastro::script
