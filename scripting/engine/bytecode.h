#pragma once
// The compiled form of a script: numbered procedures of typed stack-machine
// instructions, each mapped to its file, row and column, with the constants, the
// imports the run side must bind, and the variables the host may set.
#include "scripting/engine/source.h"
#include "scripting/engine/types.h"
#include "scripting/engine/value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro::script {

enum class Op : std::uint8_t {
#define SCRIPT_OP(name) name,
#include "scripting/engine/opcodes.inc"
#undef SCRIPT_OP
};

constexpr std::int32_t WrapCode(std::int32_t size, std::int32_t isSigned) { return size * 2 + isSigned; }

// An integer cut to `size` bytes, as a store into a narrower type does.
inline std::int64_t WrapInt(std::int64_t v, std::int32_t size, bool isSigned)
{
    switch (size) {
    case 1: return isSigned ? std::int64_t{static_cast<std::int8_t>(v)} : std::int64_t{static_cast<std::uint8_t>(v)};
    case 2: return isSigned ? std::int64_t{static_cast<std::int16_t>(v)} : std::int64_t{static_cast<std::uint16_t>(v)};
    case 4: return isSigned ? std::int64_t{static_cast<std::int32_t>(v)} : std::int64_t{static_cast<std::uint32_t>(v)};
    default: return v;
    }
}

struct Instr {
    Op op = Op::Nop;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
};

struct LocalInfo {
    std::string name;
    int slot = 0;
    const Type* type = nullptr;
    bool byRef = false;
};

struct Procedure {
    std::string name;       // as declared (nested: "Outer.Inner")
    int level = 0;          // 0 = main program body, 1 = top-level routine, ...
    int paramCount = 0;     // slots taken by arguments
    int localCount = 0;     // all slots, arguments and Result included
    int resultSlot = -1;    // -1 for procedures
    std::shared_ptr<Signature> sig;
    std::vector<Instr> code;
    std::vector<SourcePos> pos;
    std::vector<LocalInfo> locals;
    bool defined = false;   // body compiled (a forward declaration is not)
};

enum class ImportKind { Routine, Method, Constructor, PropRead, PropWrite, HostField };

// Something the run side must bind before the script may run.
struct RoutineDecl;

struct Import {
    ImportKind kind = ImportKind::Routine;
    const RoutineDecl* decl = nullptr; // a routine whose native code came with its declaration
    std::string className; // owner class for members; record type for host fields
    std::string name;      // routine or member name; host field path ("Def.vis")
    std::string variable;  // host pointer variable of a host field
    SourcePos pos;         // first use, for the refusal message
};

struct GlobalInfo {
    std::string name;
    int slot = 0;
    const Type* type = nullptr;
    bool host = false; // bound by the host before running
    bool pointer = false;
};

struct Program {
    std::vector<Procedure> procs; // procs[0] is the main block
    std::vector<Value> constants;
    std::vector<Import> imports;
    std::vector<GlobalInfo> globals;
    std::vector<std::string> files;
    std::vector<const Type*> initTypes; // types that InitLocal/InitGlobal build
    std::shared_ptr<TypeTable> types;    // the program's own types
    int FindProc(const std::string& name) const;
    int FindGlobal(const std::string& name) const;
};

} // namespace kastro::script
