#pragma once
// Code templates of boards and elements and the one scanner that expands them and
// the machining texts of boards: brace groups expand from the inside out, "#name"
// takes a line of the program table (Config/program.prg), "*text*" is literal, the
// forty keywords ("%V%", "%NE%", ...) take values of the object, "%name%" takes a
// variable and "$word$" a line of the replacement table (Config/ZamjenaProgram.prg).
// A value put in is never searched again, so a name such as "%NE%" cannot loop.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kastro {

class TKastroObject;
class Tdaska;
struct TMaterialFacts;

// The keywords in the order they are expanded.
extern const std::array<std::string_view, 40> TemplateKeywords;

// What differs between the code of an object and the machining text of a board.
class TTemplateRules {
public:
    virtual ~TTemplateRules() = default;
    // The value of keyword `index` (table order) with the number of its "[n]"
    // part, -1 when it has none.
    virtual std::string KeywordValue(int index, int number) const = 0;
    // The text that takes the place of "%name%".
    virtual std::string VariableValue(const std::string& name) const = 0;
    // Whether a "%" or "$" without a partner stays in the text (else it is removed).
    virtual bool KeepsUnpairedMarks() const = 0;
    // The expansion of an inner brace group.
    virtual std::string ExpandGroup(std::string_view text) const = 0;
};

// The scanner.
std::string ExpandTemplate(std::string_view text, const TTemplateRules& rules);

// The code of an object (GetSifra expands its stored code with it).
std::string ExpandCodeTemplate(const TKastroObject& object, std::string_view templ);
// The "$" look-up: the word's line of the replacement table, else its "none" line;
// the word itself without the table.
std::string LookupReplacement(const std::string& name);
// The catalogue code of the object's material; rb picks the board of an element
// (its child boards, then on through its child elements).
std::string GetSifraMaterijala(const TKastroObject& object, int rb);

// Values both expansions read.
namespace templatevalues {
// Nearest whole number, halves to the even neighbour.
std::string Rounded(double value);
// The board itself, or an element's first child board; none otherwise.
const Tdaska* RepresentativeBoard(const TKastroObject& object);
// The board's material in the catalogue; none without one.
std::optional<TMaterialFacts> Material(const Tdaska* board);
// The catalogue value of keywords 19 to 34: the code (%ST), category (%TT) or price
// category (%TKC) of the board's edge band on the keyword's side, or the kind (%TM)
// or a category (%KMC, %KMSO, %KMPO) of its material; none when the band, its price
// row or the material is missing.
std::optional<std::string> CatalogueValue(const Tdaska* board, int keyword);
// The top object of the object's tree (the object itself without a parent).
const TKastroObject& RootObject(const TKastroObject& object);
} // namespace templatevalues

} // namespace kastro
