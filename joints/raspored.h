#pragma once
// The layout of a hole group: how many holes it has and where they lie in the
// group's plane, or the saw cut or pocket the group stands for. Every parameter is a
// formula over the board (B height, L width, D/DE/TH thickness) and the variables of
// the board's hole-group list; groups not made by hand may carry numbers instead.
// A direction angle a points along (sin a, cos a).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace kastro {

class TgrupaRupa;

enum TRasporedTip : int { rtFree = 0, rtSvakih = 1, rtRadijus = 2, rtPila = 3, rtPocket = 4 };

// Turns the point by the angle (degrees): (x cos a + y sin a, -x sin a + y cos a).
void TurnPoint(double angle, double& x, double& y);

class Traspored {
public:
    Traspored(TgrupaRupa* Aparent, int tip) : Tip(tip), Parent(Aparent) {}
    virtual ~Traspored() = default;
    Traspored(const Traspored&) = delete;
    Traspored& operator=(const Traspored&) = delete;

    // The angle the group's holes are rolled by.
    virtual float GetAngle() { return 0; }
    // Places the holes, then updates the group.
    virtual void Rasporedi();
    // Copies the base fields of any layout, then those of the same kind.
    virtual void Kopiraj(const Traspored& source);
    virtual std::string GetKastroSaveString() const = 0;
    virtual void SetKastroLoadString(const std::string& text) = 0;
    virtual void SaveToXML(pugi::xml_node node) const = 0;
    virtual void LoadXmlRaspored(pugi::xml_node node) = 0;
    virtual void MirrorAngle(int osa) {}
    // A new free group frozen from an every-n group (owned by the caller); none here.
    virtual std::unique_ptr<TgrupaRupa> KonvertToRasporedFree() { return nullptr; }

    // The formula's value over the board and the list's variables; 0 for a formula
    // that cannot be evaluated (with a message when formula debugging is on).
    double ParseFormula(const std::string& Formula) const;
    // A variable of the group's hole-group list, its names resolved by the board.
    void ParseGetVar(const std::string& VarName, bool& Found, double& Value) const;
    // Whether the group was made by hand (its formulas count, not its numbers).
    bool ByHand() const;

    // Ordered to leave no gaps; the two small ones last, so that a kind's first
    // member may pack beside them.
    const int Tip;
    int fConvertToMiling = 0;
    TgrupaRupa* Parent;
    double fSafeLameloDistance = 0;
    int fMilingTool = 0;
    std::uint8_t TipProlaza = 0;
    bool fLamello = false;
    // A nesting tool name that stands in for the tool number during a nesting run.
    std::string TmpNestingTool;

protected:
    // The entries every kind writes first: its kind, then the shared ones it carries.
    std::string BaseEntries(bool withPassType, bool withLamello) const;
    // Reads a base text entry ("RASMODE" is taken and ignored); false when the key is not one.
    bool ReadBaseEntry(std::string_view key, std::string_view value);
    // The "RAS" element with the kind as "MODE".
    pugi::xml_node NewXmlNode(pugi::xml_node node) const;
    // Reads a base child element; false when the name is not one.
    bool ReadBaseChild(std::string_view name, std::string_view value);
    // Evaluates the formulas on one parser: spacing, angle and count of the every-n
    // layout. Values after a failing formula stay 0; the failure is shown when formula
    // debugging is on, marked with the caller's number.
    void EvaluateAll(const std::string* formulas, double* values, int count, bool boardNames, int mark) const;
    // Removes and frees the holes from the given index on.
    void TrimHoles(int count);

private:
    // The base field the name stands for in the table of text keys or of XML names.
    bool ReadBaseField(const std::string_view (&names)[5], std::string_view name, std::string_view value);
};

} // namespace kastro
