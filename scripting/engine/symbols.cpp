/*
 * Keeps names in scopes chained through their parents. Add upper-cases the name itself; the find
 * methods expect a key that is already upper-cased.
 */
#include "scripting/engine/symbols.h"

#include "foundation/textcase.h"

namespace kastro::script {

Symbol* Scope::FindLocal(const std::string& upperName)
{
    const auto it = symbols_.find(upperName);
    return it == symbols_.end() ? nullptr : it->second.get();
}

Symbol* Scope::Find(const std::string& upperName)
{
    if (Symbol* s = FindLocal(upperName))
        return s;
    // The cast makes the outer symbol writable, so a change through the result alters the parent
    // scope's own symbol.
    return parent_ ? const_cast<Symbol*>(parent_->Find(upperName)) : nullptr;
}

const Symbol* Scope::Find(const std::string& upperName) const
{
    const auto it = symbols_.find(upperName);
    if (it != symbols_.end())
        return it->second.get();
    return parent_ ? parent_->Find(upperName) : nullptr;
}

std::vector<const Symbol*> Scope::UnusedVariables() const
{
    std::vector<const Symbol*> unused;
    for (const auto& [upper, sym] : symbols_)
        if (sym->kind == SymKind::Var && sym->declaredAt.row > 0 && !sym->used)
            unused.push_back(sym.get());
    return unused;
}

Symbol& Scope::Add(const std::string& name, Symbol sym)
{
    sym.name = name;
    auto& slot = symbols_[UpperUtf8(name)];
    // A second Add of one name destroys the earlier symbol, leaving pointers to it dangling.
    slot = std::make_unique<Symbol>(std::move(sym));
    return *slot;
}

} // namespace kastro::script
