/*
 * Holds what the host makes available to scripts: types, classes, routines, variables and
 * constants, with the native functions behind them. The Add methods parse declaration text or look
 * up type names, then store symbols in globals_ or members in a ClassInfo; the Bind methods attach
 * native code separately, by name. Names are upper-cased for the lookup keys, so case does not
 * matter. A class has to be added before its members and bindings: the Add methods return false
 * for an unknown class, while the Bind methods do nothing.
 */
#include "scripting/engine/registry.h"

#include "scripting/engine/compiler.h"
#include "scripting/engine/systemlib.h"

#include "foundation/textcase.h"

namespace kastro::script {

Registry::Registry() : types_(std::make_shared<TypeTable>())
{
    // FindType searches globals_, so the built-in names go in before the library is installed.
    for (const auto& [name, type] : types_->builtins) {
        Symbol sym;
        sym.kind = SymKind::Type;
        sym.type = type;
        globals_.Add(name, sym);
    }
    InstallSystemLibrary(*this);
    // Can only be found once the library has run, since classes_ is empty until then.
    exception_ = FindClass("Exception");
}

Registry::~Registry() = default;

// Returns false without adding a symbol when the text does not parse. For an alias the type found
// keeps its own name, so several symbols may point to one Type.
bool Registry::AddType(const std::string& name, const std::string& declaration)
{
    const Type* t = ParseTypeText(*this, name, declaration);
    if (!t)
        return false;
    if (t->name.empty() || !SameTextUtf8(t->name, name)) {
        // an alias ("TRotRect = tbox") names the same type
    }
    // A registered type replaces a library type of the same name.
    Symbol sym;
    sym.kind = SymKind::Type;
    sym.type = t;
    globals_.Add(name, sym);
    return true;
}

// Adds a class, or gives an existing one a new parent. An existing ClassInfo is reused with its
// members and bindings, so pointers to it from types and derived classes stay valid. An empty
// parentName means no parent, also on a repeated call; an unknown one returns null and changes
// nothing.
ClassInfo* Registry::AddClass(const std::string& name, const std::string& parentName)
{
    ClassInfo* parent = parentName.empty() ? nullptr : FindClass(parentName);
    if (!parentName.empty() && !parent)
        return nullptr;
    // operator[] inserts an entry at once, which is why the parent is checked first.
    auto& slot = classes_[UpperUtf8(name)];
    if (!slot) {
        slot = std::make_unique<ClassInfo>();
        slot->name = name;
        Type t;
        t.kind = TypeKind::Class;
        t.name = name;
        // The ClassInfo is held through a unique_ptr, so this address stays the same when the map
        // grows.
        t.cls = slot.get();
        slot->type = types_->Add(std::move(t));
        Symbol sym;
        sym.kind = SymKind::Type;
        sym.type = slot->type;
        globals_.Add(name, sym);
    }
    slot->parent = parent; // registering again replaces the parent
    return slot.get();
}

// A member declared again replaces the earlier declaration of that name.
static void ReplaceMember(ClassInfo& cls, MemberDecl m)
{
    const std::string upper = UpperUtf8(m.name);
    // Adding through here leaves at most one member of a name, so the first match is enough. The
    // loop must stop after erase, which invalidates the iterator.
    for (auto it = cls.members.begin(); it != cls.members.end(); ++it)
        if (UpperUtf8(it->name) == upper) {
            cls.members.erase(it);
            break;
        }
    cls.members.push_back(std::move(m));
}

bool Registry::AddMethod(const std::string& className, const std::string& declaration)
{
    ClassInfo* cls = FindClass(className);
    std::string name;
    std::shared_ptr<Signature> sig;
    if (!cls || !ParseHeaderText(*this, declaration, name, sig))
        return false;
    MemberDecl m;
    m.kind = sig->isConstructor ? MemberKind::Constructor : MemberKind::Method;
    m.name = name;
    m.sig = sig;
    // Members are matched by name alone: a second method with other parameters replaces the first
    // and is no overload, unlike in AddRoutine.
    ReplaceMember(*cls, std::move(m));
    return true;
}

bool Registry::AddProperty(const std::string& className, const std::string& name, const std::string& typeName,
                           PropAccess access, const std::string& indexParams)
{
    ClassInfo* cls = FindClass(className);
    const Type* type = FindType(typeName);
    if (!cls || !type)
        return false;
    MemberDecl m;
    m.kind = MemberKind::Property;
    m.name = name;
    m.type = type;
    // Read gives canRead only and Write gives canWrite only; an access that is neither sets both.
    m.canRead = access != PropAccess::Write;
    m.canWrite = access != PropAccess::Read;
    m.sig = std::make_shared<Signature>();
    if (!indexParams.empty()) {
        std::string ignored;
        // Index parameters are wrapped in a dummy header to reuse the routine parser: "i: Integer"
        // becomes "procedure p(i: Integer)". The name it yields is dropped.
        if (!ParseHeaderText(*this, "procedure p(" + indexParams + ")", ignored, m.sig))
            return false;
    }
    ReplaceMember(*cls, std::move(m));
    return true;
}

bool Registry::AddRoutine(const std::string& declaration, NativeFn fn)
{
    auto decl = std::make_unique<RoutineDecl>();
    if (!ParseHeaderText(*this, declaration, decl->name, decl->sig))
        return false;
    decl->fn = std::move(fn);
    const std::string upper = UpperUtf8(decl->name);
    Symbol* existing = globals_.FindLocal(upper);
    if (existing && existing->kind == SymKind::Routine) {
        // same parameter list: replace; otherwise an overload
        auto& list = existing->routines;
        bool replaced = false;
        for (auto& r : list) {
            // Only the number and types of parameters count, not their names or the result. After
            // f(Integer), adding f(String) makes an overload, while another f(Integer) takes the
            // place of the first.
            bool same = r->sig->params.size() == decl->sig->params.size();
            for (std::size_t k = 0; same && k < r->sig->params.size(); ++k)
                same = SameType(r->sig->params[k].type, decl->sig->params[k].type);
            if (same) {
                // The list holds plain pointers. The replaced declaration stays owned by
                // routines_, so pointers to it taken earlier remain valid.
                r = decl.get();
                replaced = true;
            }
        }
        if (!replaced)
            list.push_back(decl.get());
    } else {
        Symbol sym;
        sym.kind = SymKind::Routine;
        sym.routines.push_back(decl.get());
        globals_.Add(decl->name, sym);
    }
    // Moving the unique_ptr does not move the declaration, so the pointer stored in the symbol
    // above stays good.
    routines_.push_back(std::move(decl));
    return true;
}

bool Registry::AddHostVariable(const std::string& name, const std::string& typeName, bool pointer)
{
    const Type* type = FindType(typeName);
    if (!type)
        return false;
    Symbol sym;
    sym.kind = SymKind::Var;
    sym.type = type;
    sym.level = -1; // bound by the host, not a slot of any program
    sym.hostPointer = pointer;
    globals_.Add(name, sym);
    return true;
}

// The value is stored as given, without a check against the type; the caller has to pass one that
// fits.
bool Registry::AddConstant(const std::string& name, Value value, const std::string& typeName)
{
    const Type* type = FindType(typeName);
    if (!type)
        return false;
    Symbol sym;
    sym.kind = SymKind::Const;
    sym.type = type;
    sym.value = std::move(value);
    globals_.Add(name, sym);
    return true;
}

// Kept apart from the declarations, so a routine may be bound before it is added. The key is the
// name alone, so overloads share one binding.
void Registry::BindRoutine(const std::string& name, NativeFn fn) { routineBindings_[UpperUtf8(name)] = std::move(fn); }

static MemberBinding& BindingOf(ClassInfo* cls, const std::string& name)
{
    // Finds the entry for a name or appends an empty one. Use the returned reference at once, as a
    // later append may move the entries.
    const std::string upper = UpperUtf8(name);
    for (auto& [n, b] : cls->bindings)
        if (n == upper)
            return b;
    cls->bindings.emplace_back(upper, MemberBinding{});
    return cls->bindings.back().second;
}

void Registry::BindMethod(const std::string& className, const std::string& name, NativeFn fn)
{
    if (ClassInfo* cls = FindClass(className))
        BindingOf(cls, name).call = std::move(fn);
}

void Registry::BindReader(const std::string& className, const std::string& name, NativeFn fn)
{
    // A reader sits in the same `call` field as a method, so binding a method of that name
    // afterwards replaces it. The writer has its own field in the same entry.
    BindMethod(className, name, std::move(fn));
}

void Registry::BindWriter(const std::string& className, const std::string& name, NativeFn fn)
{
    if (ClassInfo* cls = FindClass(className))
        BindingOf(cls, name).writer = std::move(fn);
}

void Registry::BindPublished(const std::string& className,
                             std::function<bool(void*, const std::string&, Value*, const Value*)> fn)
{
    // Held once per class, not per member; binding again replaces the earlier callback.
    if (ClassInfo* cls = FindClass(className))
        cls->published = std::move(fn);
}

void Registry::BindDestroy(const std::string& className, void (*destroy)(void*))
{
    if (ClassInfo* cls = FindClass(className))
        cls->destroy = destroy;
}

void Registry::BindHostField(const std::string& variable, const std::string& path, HostFieldBinding binding)
{
    // The key joins both names with a dot, so variable "Form" with path "Font.Size" gives
    // "FORM.FONT.SIZE". FindHostField must build it the same way. Neither name is checked against
    // the declared variables.
    hostFields_[UpperUtf8(variable) + "." + UpperUtf8(path)] = std::move(binding);
}

const ClassInfo* Registry::FindClass(const std::string& name) const
{
    const auto it = classes_.find(UpperUtf8(name));
    return it == classes_.end() ? nullptr : it->second.get();
}

ClassInfo* Registry::FindClass(const std::string& name)
{
    const auto it = classes_.find(UpperUtf8(name));
    return it == classes_.end() ? nullptr : it->second.get();
}

const Type* Registry::FindType(const std::string& name) const
{
    const Symbol* sym = globals_.Find(UpperUtf8(name));
    // A name that stands for something other than a type gives null, just like an unknown one, and
    // AddProperty, AddHostVariable and AddConstant then return false.
    return sym && sym->kind == SymKind::Type ? sym->type : nullptr;
}

const NativeFn* Registry::FindRoutineBinding(const std::string& name) const
{
    const auto it = routineBindings_.find(UpperUtf8(name));
    return it == routineBindings_.end() ? nullptr : &it->second;
}

const HostFieldBinding* Registry::FindHostField(const std::string& variable, const std::string& path) const
{
    const auto it = hostFields_.find(UpperUtf8(variable) + "." + UpperUtf8(path));
    return it == hostFields_.end() ? nullptr : &it->second;
}

} // namespace kastro::script
