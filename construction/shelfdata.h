#pragma once
// One shelf or partition that the add-shelves dialog lays out: its board in the
// element, the settings it is laid out with, and whether the user still wants it. An
// unwanted shelf's board leaves the element and is held here until it is wanted
// again or the shelf goes.

#include <memory>
#include <string>

namespace kastro {

class TElement;
class Tdaska;

class TPolicaData {
public:
    // A new board at the origin, 250 x 250 mm with the given thickness, in the
    // element's boards.
    TPolicaData(TElement* parent, bool fixna, double uvucena, double debljina);
    // An unused shelf's board is deleted; a used one stays in the element.
    ~TPolicaData();
    TPolicaData(const TPolicaData&) = delete;
    TPolicaData& operator=(const TPolicaData&) = delete;

    // Takes the board out of the element (if it is there) and deletes it.
    void Remove();

    Tdaska* Daska() const { return fdaska; }
    bool Used() const { return fUsed; }
    // Off: the board's hardware and links are cleared and it leaves the element.
    // On: it returns to the element. Nothing when unchanged.
    void SetUsed(bool value);

    const std::string& VariableName() const { return fVariableName; }
    const std::string& OldVarName() const { return foldVarName; }
    // A new name moves the old one to OldVarName.
    void SetVariableName(const std::string& value);
    // Names shorter than four characters stand for none.
    bool HasUsableVariableName() const { return fVariableName.size() >= 4; }

    bool Fixna = false;
    double Uvucena = 0;
    double Debljina = 0;
    // The user renamed the board: layouts keep its name.
    bool NameChanged = false;

private:
    TElement* fParent;
    Tdaska* fdaska;
    // The board while it is out of the element.
    std::unique_ptr<Tdaska> fDetached;
    bool fUsed = true;
    std::string fVariableName, foldVarName;
};

// Clears the board's hardware and its links.
void ClearBoardFittings(Tdaska& board);

} // namespace kastro
