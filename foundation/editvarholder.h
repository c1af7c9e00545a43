#pragma once
// The editable fields that the variable editors show for one or more variable lists,
// with captions, limits and choices from the value files of a folder (VarValues.dat
// and the files VVF.dat names) and the rule of control variables: a field whose
// choices depend on another field's value.

#include "foundation/editvar.h"
#include "foundation/stringlist.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class Tvarijable;

class TVarValueFiles {
public:
    // The file's lines when it exists, then "VarValues.dat" put first.
    static void ReadVarFileNames(const std::string& fileName, StringList& list);
};

class TeditVarHolder {
public:
    explicit TeditVarHolder(const std::string& folder);

    int Count() const { return static_cast<int>(fields_.size()); }
    // Takes the field; its fParent becomes the holder.
    int Add(std::unique_ptr<TEditVar> field);
    // Null out of range.
    TEditVar* GetVar(int index) const;
    TEditVar* EditVar(int index) const { return GetVar(index); }
    const std::string& Folder() const { return Ffolder; }

    // Set when a control variable gave another field new choices.
    bool EditNeedUpdate() const { return fEditNeedUpdate; }
    void SetEditNeedUpdate(bool value) { fEditNeedUpdate = value; }

    // Appends the variable names the value files describe to predefinedvariables.
    void ReadPreDefinedVarNames();
    // Captions, limits and choices from the value files; then drops the fields whose
    // field kinds (Tip) all lie within removeTip.
    void ReadVarValues(int removeTip);

    // Fields for lines of a variable list; a field of a name the holder has already is
    // linked to that one. "@name" lines open a category.
    // Lines "_name".
    void FillListFrom(Tvarijable& list, const TNotifyEvent& refresh, const TEditVar::TVarChangeEvent& change);
    // Lines whose value is empty or a plain number.
    void FillListWithNumbers(Tvarijable& list, const TNotifyEvent& refresh, const TEditVar::TVarChangeEvent& change);
    // Lines "#L#name".
    void FillGlobalListFrom(Tvarijable& list, const TNotifyEvent& refresh, const TEditVar::TVarChangeEvent& change);

    // The value of `control` changed: fields that name it as their control variable
    // take their choices for that value from their definition file.
    void ControlVariableChanged(const TEditVar& control);

    std::vector<std::string> predefinedvariables;

private:
    enum class FillKind { Underscore, Numbers, Global };
    void Fill(Tvarijable& list, FillKind kind, const TNotifyEvent& refresh, const TEditVar::TVarChangeEvent& change);
    TEditVar* FindByName(const std::string& name) const;
    // The value files that exist, in reading order.
    std::vector<std::string> ValueFiles() const;
    void ApplySection(TEditVar& field, StringList& lines) const;
    void ApplyControl(TEditVar& field, const std::string& controlValue);

    std::string Ffolder;
    std::vector<std::unique_ptr<TEditVar>> fields_;
    bool fEditNeedUpdate = false;
    // Control fields whose rule is running: a ring of control variables ends.
    std::vector<const TEditVar*> running_;
};

} // namespace kastro
