/*
 * Keeps the named commands and runs them by name. Both ways of adding go through Enter, which
 * upper-cases the name and checks it before storing; FindAction upper-cases the wanted name too,
 * so a plain comparison is enough.
 */
#include "shell/commander.h"

#include "foundation/paths.h"

#include <stdexcept>

namespace kastro {

std::unique_ptr<TCommander> Commander = std::make_unique<TCommander>();

namespace {

bool IsIdentifierStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsValidCommandName(const std::string& name)
{
    // A digit may follow but not lead: SAVE1 passes, 1SAVE does not.
    if (name.empty() || !IsIdentifierStart(name.front()))
        return false;
    for (char c : name)
        if (!IsIdentifierStart(c) && !(c >= '0' && c <= '9'))
            return false;
    return true;
}

} // namespace

TDataAction& TCommander::Enter(std::unique_ptr<TDataAction> action)
{
    action->Name = UpperAscii(action->Name);
    // Both checks come before the push, so a throw leaves the registry as it was and frees the
    // command.
    if (!IsValidCommandName(action->Name))
        throw std::invalid_argument("\"" + action->Name + "\" is not a valid component name");
    if (FindAction(action->Name))
        throw std::invalid_argument("A component named " + action->Name + " already exists");
    actions_.push_back(std::move(action));
    // The reference outlives growth of the vector, which moves only the owning pointers.
    return *actions_.back();
}

TDataAction& TCommander::AddNewAction(const std::string& name)
{
    return Enter(std::make_unique<TDataAction>(name));
}

TDataAction& TCommander::InsertAction(std::unique_ptr<TDataAction> action)
{
    return Enter(std::move(action));
}

TDataAction* TCommander::FindAction(const std::string& name) const
{
    const std::string upper = UpperAscii(name);
    for (const auto& action : actions_)
        if (action->Name == upper)
            return action.get();
    return nullptr;
}

void TCommander::Execute(const std::string& name) const
{
    if (const TDataAction* action = FindAction(name); action && action->Enabled)
        action->Execute();
}

} // namespace kastro
