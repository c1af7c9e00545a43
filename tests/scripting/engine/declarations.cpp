/*
 * Turns text fixtures into compile-side calls on a registry and reports the lines that were
 * refused. LoadHostDeclarations walks a fixed list of files and joins their reports, while
 * LoadDeclarations cuts each line into a leading kind word and the rest, which Declare splits
 * further and passes to the matching registry call. Declarations pile up in the one registry
 * passed in, so the order of files and lines decides which names already exist when a line is
 * read. A refused line does not stop the loading; callers look at the returned list.
 */
#include "declarations.h"

#include "script_fixture.h"

#include "foundation/textcase.h"

#include <sstream>

namespace kastro::script::testing {
namespace {

std::string Trimmed(const std::string& s) { return std::string(TrimSpaces(s)); }

// Splits at the first separator and trims both halves, so later separators stay in the second
// half. 'TNotifyEvent = procedure(Sender: TObject)' split at '=' keeps its colon. With no
// separator the second half is empty, which is how a class line without a parent passes an empty
// parent name.
std::pair<std::string, std::string> SplitAt(const std::string& s, char sep)
{
    const std::size_t at = s.find(sep);
    return at == std::string::npos ? std::make_pair(Trimmed(s), std::string())
                                   : std::make_pair(Trimmed(s.substr(0, at)), Trimmed(s.substr(at + 1)));
}

bool Declare(Registry& r, const std::string& kind, const std::string& rest)
{
    if (kind == "type") {
        const auto [name, text] = SplitAt(rest, '=');
        return r.AddType(name, text);
    }
    if (kind == "class") {
        const auto [name, parent] = SplitAt(rest, ':');
        return r.AddClass(name, parent) != nullptr;
    }
    if (kind == "method") {
        const auto [cls, text] = SplitAt(rest, ':');
        return r.AddMethod(cls, text);
    }
    if (kind == "routine")
        return r.AddRoutine(rest);
    if (kind == "property") {
        const auto [owner, details] = SplitAt(rest, ':');
        const auto [cls, name] = SplitAt(owner, '.');
        std::istringstream in(details);
        // Extraction stops right after the access word, so getline below picks up the whole index
        // text with its inner spaces. If nothing is left, index stays empty.
        std::string type, access;
        in >> type >> access;
        std::string index;
        std::getline(in, index);
        // Anything other than a plain "r" or "w" counts as read and write.
        const PropAccess a = access == "r" ? PropAccess::Read : access == "w" ? PropAccess::Write : PropAccess::ReadWrite;
        return r.AddProperty(cls, name, type, a, Trimmed(index));
    }
    if (kind == "var" || kind == "pointer") {
        const auto [name, type] = SplitAt(rest, ':');
        return kind == "var" ? r.AddVariable(name, type) : r.AddPointerVariable(name, type);
    }
    if (kind == "const") {
        const auto [name, typedValue] = SplitAt(rest, ':');
        // The value is handed over as text whatever the declared type, and may itself contain '='.
        const auto [type, value] = SplitAt(typedValue, '=');
        return r.AddConstant(name, MakeStr(value), type);
    }
    // An unknown kind counts as refused, so a misspelt keyword shows up in the dropped list.
    return false;
}

} // namespace

std::vector<std::string> LoadDeclarations(Registry& registry, const std::string& file)
{
    std::vector<std::string> dropped;
    std::istringstream in(ReadTextFile(std::string(TestFilePath(SCRIPT_DATA, "/declarations/")) + file));
    std::string line;
    while (std::getline(in, line)) {
        // The empty test must come first, as the second one reads the first character.
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t space = line.find(' ');
        if (!Declare(registry, line.substr(0, space), line.substr(space + 1)))
            dropped.push_back(line);
    }
    return dropped;
}

std::vector<std::string> LoadHostDeclarations(Registry& registry)
{
    // The host's compile-import order; the registry itself holds the language's
    // standard classes and the date routines.
    std::vector<std::string> dropped;
    for (const char* file : {"standard_gui.decl", "image_control.decl", "variables.decl", "hardware_extra.decl",
                             "shared_types.decl", "hardware.decl", "object_model.decl", "element_kinds.decl",
                             "utility_routines.decl", "vector_lists.decl", "settings.decl", "edge_banding.decl",
                             "filter_setup.decl", "hardware_routines.decl", "materials.decl", "project_holder.decl",
                             "base_classes.decl", "cnc.decl", "host_variables.decl"}) {
        const auto more = LoadDeclarations(registry, file);
        dropped.insert(dropped.end(), more.begin(), more.end());
    }
    return dropped;
}

} // namespace kastro::script::testing
