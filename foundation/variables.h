#pragma once
// A list of variables: lines name=expression whose values are computed on demand,
// with names resolved first in the list and then by the owner.

#include <functional>
#include <string>
#include <vector>

namespace kastro {

class TEditVar;

class Tvarijable {
public:
    // Resolves names that are not lines of the list; sets found when it knows the name.
    using TGetOutVarValue = std::function<double(const std::string& varName, bool& found)>;

    explicit Tvarijable(void* parent = nullptr) : Fparent(parent) {}
    virtual ~Tvarijable() = default;

    // Lines.
    int Count() const { return static_cast<int>(Lines.size()); }
    const std::string& operator[](int i) const { return Lines[i]; }
    void Add(const std::string& line) { Lines.push_back(line); }
    virtual void Clear() { Lines.clear(); }
    // The line that shows an editable field as its object; -1 when none does (a plain
    // list carries no objects).
    virtual int IndexOfObject(const TEditVar* field) const { return -1; }
    // Removes one line (and what it carries).
    virtual void DeleteLine(int index) { Lines.erase(Lines.begin() + index); }
    // The first line of that name, letter case ignored; -1 when there is none.
    int IndexOfName(const std::string& name) const;

    void Kopiraj(const Tvarijable& source);
    void RestoreToDefaults() { Lines = FdefaultValues; }
    void LoadNewVar(const std::string& line);
    bool IsVar(const std::string& name) const { return IndexOfName(name) >= 0; }

    // An empty text removes the line. False when the name is not a line.
    bool SetVarValue(const std::string& name, const std::string& text);
    bool SetVarValue(const std::string& name, float value);
    void GetVarValueAsString(const std::string& name, std::string& text, bool& found) const;
    void GetVarValue(const std::string& name, double& value, bool& found);

    // 0 for an empty text, a result without value or any error.
    double ParseVar(const std::string& expression);
    // Empty for an empty text or no value, "err" when the parse fails. An error while
    // evaluating is raised to the caller.
    std::string ParseVarAsString(const std::string& expression);
    std::string ParseDebug(const std::string& expression, std::string& errorText);

    // The project text form: "RVARS=n" and the lines as comma text.
    std::string GetKastroSaveString(bool solo) const;
    void SetKastroLoadString(const std::string& text);
    void AddLoadString(const std::string& text);

    bool SaveVarToFile(const std::string& fileName) const;
    void LoadVarFromFile(const std::string& fileName);

    std::vector<std::string> Lines;
    std::vector<std::string> FdefaultValues;
    void* Fparent;
    TGetOutVarValue GetOutVarValue;
    std::string flastError;

private:
    struct Result {
        std::string text;
        double value;
        bool parsed;
    };
    // Compiles and evaluates on a new parser bound to the name resolver.
    Result Evaluate(const std::string& expression);
    void ResolveName(const std::string& name, double& value, bool& found);

    // Names whose lines are being evaluated now: a line met again refers to itself.
    std::vector<std::string> FEvaluating;
};

} // namespace kastro
