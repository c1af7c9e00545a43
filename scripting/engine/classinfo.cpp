/*
 * Answers name and ancestry questions about script classes by following parent links; names must
 * arrive upper-cased.
 */
#include "scripting/engine/classinfo.h"

#include "foundation/textcase.h"

namespace kastro::script {

const MemberDecl* ClassInfo::FindMember(const std::string& upperName, const ClassInfo** owner) const
{
    for (const ClassInfo* c = this; c; c = c->parent)
        for (const MemberDecl& m : c->members)
            if (UpperUtf8(m.name) == upperName) {
                // Written only on a hit, with the nearest class that declares the name, whose
                // member hides a parent's.
                if (owner)
                    *owner = c;
                return &m;
            }
    return nullptr;
}

const MemberBinding* ClassInfo::FindBinding(const std::string& upperName) const
{
    // Looks at this class alone; unlike FindMember it does not climb to the parent.
    for (const auto& [name, binding] : bindings)
        if (name == upperName)
            return &binding;
    return nullptr;
}

bool ClassInfo::DerivesFrom(const ClassInfo* base) const
{
    // Starts at the class itself, so a class derives from itself.
    for (const ClassInfo* c = this; c; c = c->parent)
        if (c == base)
            return true;
    return false;
}

} // namespace kastro::script
