#pragma once
// One user-editable field over a line of a variable list: a typed value with caption,
// category, limits and an optional list of choices. Setting the value checks it
// against the type and limits, writes the line, and tells linked fields, listeners and
// the holder (whose control variables may change other fields' choices).

#include "foundation/persistent.h"
#include "foundation/stringlist.h"
#include "foundation/varvaluesetters.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TeditVarHolder;
class Tvarijable;

enum TVarDataType {
    dtvNone, dtvInteger, dtvString, dtvCombo, dtvColor, dtvExtended, dtvButton, dtvDate, dtvCheck
};

// The names the variable-definition editors show for the data types, in type order.
const std::array<std::string, 9>& VarDataTypeNames();

class TEditVar : public TFileWorker {
public:
    using TVarChangeEvent = std::function<void(const std::string& VarName, const std::string& Varvalue)>;

    TEditVar();
    ~TEditVar() override;
    const char* ClassName() const override { return "TEditVar"; }

    // Links a field of the same name; it follows every value change and is freed with this one.
    void Add(std::unique_ptr<TEditVar> field);
    const std::vector<std::unique_ptr<TEditVar>>& Linked() const { return Flist; }
    // Every linked field holds the same value text as this one.
    bool IsValuesEQ() const;

    int Index() const { return FIndex; }
    // Takes name and value from that line of VarObj.
    void SetIndex(int index);

    const std::string& VarName() const { return FvarName; }
    // Stored in upper case without a "#L#" prefix (which sets the colour to 0); an
    // empty caption becomes the name as passed.
    void SetVarName(const std::string& name);
    const std::string& VarValue() const { return FVarValue; }
    void SetVarValue(const std::string& value);
    // The value as the user sees it: the choice's display text for lists and checks.
    std::string Text() const;

    TVarDataType VarDataType() const { return fVarDataType; }
    // A new type brings its own value check, choices and initial value.
    void SetVarDataType(TVarDataType type);

    int Color() const { return Fcolor; }
    void SetColor(int value) { Fcolor = value; }
    const std::string& Caption() const { return Fcaption; }
    void SetCaption(const std::string& value) { Fcaption = value; }
    int Tip() const { return Ftip; }
    void SetTip(int value) { Ftip = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    const std::string& Category() const { return FCategory; }
    void SetCategory(const std::string& value) { FCategory = value; }
    bool Visible() const { return fVisible; }
    void SetVisible(bool value) { fVisible = value; }
    const std::string& Hint() const { return fHint; }
    void SetHint(const std::string& value) { fHint = value; }
    int Tag() const { return ftag; }
    void SetTag(int value) { ftag = value; }
    bool Required() const { return Frequired; }
    void SetRequired(bool value) { Frequired = value; }
    // Both 0: no limits.
    double MinValue() const { return FminValue; }
    void SetMinValue(double value) { FminValue = value; }
    double MaxValue() const { return FmaxValue; }
    void SetMaxValue(double value) { FmaxValue = value; }
    bool HasLimits() const { return FminValue != 0 || FmaxValue != 0; }
    // Lines "display text=value"; null when the field offers no choices.
    StringList* ValuesList() const { return FValuesList.get(); }
    void SetValuesList(std::unique_ptr<StringList> list) { FValuesList = std::move(list); }
    const std::string& ControlVarName() const { return fControlVarName; }
    void SetControlVarName(const std::string& value) { fControlVarName = value; }
    const std::string& ControlKVarFileName() const { return FcontrolKVarFileName; }
    void SetControlKVarFileName(const std::string& value) { FcontrolKVarFileName = value; }

    // The value of choice `index`, when there is such a choice.
    void PostaviIndex(int index);
    // The value of the choice whose display text is the number (empty when none is).
    void PostaviVrijednost(int number);
    // Copies everything but the control variables, the line and the events; the value
    // is set last, through SetVarValue.
    void Kopiraj(const TEditVar& source);
    bool IsRequiredFilled() const;

    // The "Var" record.
    void WriteMyObject(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

    TeditVarHolder* fParent = nullptr;
    // The list whose line the field shows and writes, not owned.
    Tvarijable* VarObj = nullptr;
    TNotifyEvent FRefreshOnEdit;
    TVarChangeEvent FOnVarChangeEvent;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnclick;

private:
    friend class TSetVarValue;
    void ReadGroup(TcReader& reader);

    std::vector<std::unique_ptr<TEditVar>> Flist;
    int FIndex = -1;
    std::string FvarName;
    std::string FVarValue;
    int Fcolor = 0;
    std::string Fcaption;
    int Ftip = 0;
    bool FReadOnly = false;
    std::string FCategory;
    TVarDataType fVarDataType = dtvString;
    bool fVisible = true;
    std::string fHint;
    int ftag = 0;
    bool Frequired = false;
    double FminValue = 0;
    double FmaxValue = 0;
    std::unique_ptr<StringList> FValuesList;
    std::unique_ptr<TSetVarValue> FValueSetter;
    std::string fControlVarName;
    std::string FcontrolKVarFileName;
};

} // namespace kastro
