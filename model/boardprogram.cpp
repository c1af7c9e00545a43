/*
 * Expands a board's stored machining templates into text. ExpandProgram hands the template scanner
 * a rules object bound to the board; the scanner asks it for keyword and variable values, and
 * nested groups go back through the scanner with the same rules. Values that need an element,
 * parent or material come out empty when there is none. Storing and reading the raw text bypasses
 * expansion.
 */
#include "model/boardprogram.h"

#include "foundation/projectinfo.h"
#include "model/childelement.h"
#include "model/codetemplate.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"

namespace kastro {

namespace {

// The path of the board's descriptions from the top down: an element's Opis, a
// board's nothing.
std::string DescriptionPath(const TKastroObject& object)
{
    // The separator is added even when a part is empty. A board in element B, itself in a
    // parentless element A, gives "A_B_" if those are their descriptions.
    const auto* element = dynamic_cast<const TElement*>(&object);
    const std::string own = element ? element->Opis : std::string();
    const TKastroObject* parent = object.ParentObject();
    return parent ? DescriptionPath(*parent) + "_" + own : own;
}

// Holds the board by reference, so it must not outlive it; ExpandProgram creates one for a single
// expansion.
class ProgramRules final : public TTemplateRules {
public:
    explicit ProgramRules(const Tdaska& board) : fBoard(board), fElement(board.ParentElement()) {}

    std::string KeywordValue(int index, int number) const override;
    std::string VariableValue(const std::string& name) const override;
    bool KeepsUnpairedMarks() const override { return true; }
    std::string ExpandGroup(std::string_view text) const override { return ExpandTemplate(text, *this); }

private:
    const Tdaska& fBoard;
    const TElement* fElement;
};

std::string ProgramRules::KeywordValue(int index, int number) const
{
    using namespace templatevalues;
    const Tdaska& b = fBoard;
    // Rotated grain swaps the two sizes: a board 720 high and 500 wide then reports 500 as its
    // height, and keyword 0 gives a tenth of that, 50.
    const double height = b.RotiranGod ? b.Sirina() : b.Visina();
    const double width = b.RotiranGod ? b.Visina() : b.Sirina();
    const TKastroObject* parent = b.ParentObject();
    switch (index) {
    case 0: return Rounded(height / 10);
    case 1:
    case 35: return Rounded(width / 10);
    case 2: return Rounded(b.GetDebljina() / 10);
    case 3: {
        const auto m = Material(&b);
        // Yields what follows the first underscore of the material name: "A_B_C" gives "B_C". A
        // name with no underscore, or one that begins with it, gives nothing.
        const std::size_t cut = m ? m->Naziv.find('_') : std::string::npos;
        return cut == std::string::npos || cut == 0 ? "" : m->Naziv.substr(cut + 1);
    }
    case 4: return Rounded(height);
    case 5:
    case 36: return Rounded(width);
    case 6: return Rounded(b.GetDebljina());
    case 7: return fElement ? fElement->Naziv() : "";
    case 8: return b.Naziv();
    case 9: return fElement ? GetWallPrefix(fElement->ZidIndex) : "";
    case 10: return fElement ? std::to_string(fElement->GetIndexOnWall()) : "";
    case 11: return fElement ? std::to_string(fElement->ChildDaska().IndexOf(&b)) : "";
    case 12: return b.getNamePath("_", 0);
    case 13: return b.GetSifra();
    case 14: return parent ? parent->GetSifra() : "";
    case 15: return DescriptionPath(b);
    case 16: return std::to_string(b.GetTipFronte());
    case 17: return GetSifraMaterijala(b, number);
    case 18: return b.RotiranGod ? "1" : "0";
    case 37: return parent ? RootObject(b).GetSifra() : "";
    case 38: return RootObject(b).Naziv();
    default:
        // Numbers 19 to 34 are answered by the catalogue, with an empty text when it has no value.
        if (index >= 19 && index <= 34)
            return CatalogueValue(&b, index).value_or("");
        return "";  // %FRSE%
    }
}

std::string ProgramRules::VariableValue(const std::string& name) const
{
    // The variable's value (a formula evaluated), or its costing text.
    return fElement ? const_cast<TElement*>(fElement)->GetVarValueAsString(name) : "";
}

} // namespace

std::string ExpandProgram(const Tdaska& board, std::string_view text)
{
    return ExpandTemplate(text, ProgramRules(board));
}

std::string BProgram(const Tdaska& board, int index)
{
    return ExpandProgram(board, GetCleanProgram(board, index));
}

void SetProgram(Tdaska& board, int index, std::string text)
{
    // Index 1 picks the second text and any other number the first, so the array is never overrun;
    // GetCleanProgram follows the same rule.
    board.BProgram[index == 1 ? 1 : 0] = std::move(text);
}

const std::string& GetCleanProgram(const Tdaska& board, int index)
{
    return board.BProgram[index == 1 ? 1 : 0];
}

bool FixProgram(const Tdaska& board)
{
    const std::string& text = board.BProgram[0];
    // The empty test must come first, as front and back need at least one character.
    return !text.empty() && text.front() == '*' && text.back() == '*';
}

} // namespace kastro
