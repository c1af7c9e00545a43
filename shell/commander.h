#pragma once
// The program-wide registry of named commands, executed by name. Names are kept in
// upper case, so look-ups ignore letter case.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

// A command: caption, enabled state, what it does, and a data slot for its owner.
class TDataAction {
public:
    explicit TDataAction(std::string name = {}) : Name(std::move(name)) {}

    void Execute() const
    {
        if (OnExecute)
            OnExecute(*this);
    }

    std::string Name;
    std::string Caption;
    bool Enabled = true;
    std::function<void(const TDataAction&)> OnExecute;
    void* Data = nullptr;
};

class TCommander {
public:
    // A new command owned by the registry under the upper-case name. A name that is
    // no valid identifier, or is taken, throws std::invalid_argument.
    TDataAction& AddNewAction(const std::string& name);
    // Takes an existing command and renames it to the upper-case form of its name;
    // the same naming rule applies.
    TDataAction& InsertAction(std::unique_ptr<TDataAction> action);
    // The first command of that name in any letter case, or nullptr.
    TDataAction* FindAction(const std::string& name) const;
    // Runs the command when it exists and is enabled; otherwise nothing happens.
    void Execute(const std::string& name) const;

    int Count() const { return static_cast<int>(actions_.size()); }

private:
    TDataAction& Enter(std::unique_ptr<TDataAction> action);

    std::vector<std::unique_ptr<TDataAction>> actions_;
};

// Made empty when the program starts, freed with every command when it ends.
extern std::unique_ptr<TCommander> Commander;

} // namespace kastro
