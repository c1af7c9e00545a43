/*
 * Turns a code template into the finished code text of a board or element. ExpandTemplate is the
 * scanner: it resolves brace groups through ExpandGroups, applies a leading "#" or enclosing "*",
 * then replaces keywords, "%name%" pairs and "$word$" pairs in that order. What a keyword or
 * variable is worth comes from the TTemplateRules passed in; CodeRules answers for one object.
 * Keywords that stand for another object's code call GetSifra, which enters the scanner again, so
 * a depth counter bounds the recursion.
 */
#include "model/codetemplate.h"

#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/projectinfo.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "foundation/variables.h"
#include "model/childelement.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/potrosni.h"

#include <cmath>
#include <filesystem>
#include <vector>

namespace kastro {

// The position of an entry is its keyword index: the case labels of KeywordValue and the
// arithmetic of CatalogueValue (19 to 34) count on it, so an entry inserted in the middle shifts
// the meaning of those after it. The first search runs on upper-cased text, so entries must be in
// upper case.
const std::array<std::string_view, 40> TemplateKeywords = {
    "%V%",    "%Š%",    "%D%",    "%O%",    "%VM%",   "%ŠM%",   "%DM%",   "%NE%",   "%ND%",   "%ZD%",
    "%ER%",   "%DR%",   "%NP%",   "%SD%",   "%SE%",   "%SP%",   "%TP%",   "%SM%",   "%GD%",   "%ST0%",
    "%ST1%",  "%ST2%",  "%ST3%",  "%TM%",   "%TT0%",  "%TT1%",  "%TT2%",  "%TT3%",  "%TKC0%", "%TKC1%",
    "%TKC2%", "%TKC3%", "%KMC%",  "%KMSO%", "%KMPO%", "%W%",    "%WM%",   "%TPSE%", "%TPNE%", "%FRSE%"};

namespace {

// A name=value table of the Config folder, read afresh at every use; none when the
// file is missing.
std::optional<StringList> ConfigTable(const char* fileName)
{
    const std::string path = FindPathNoCase(ConfigFolder, fileName);
    StringList table;
    if (!std::filesystem::is_regular_file(path) || !table.LoadFromFile(path))
        return std::nullopt;
    return table;
}

// Splits T into brace groups: each closing brace expands what it closes and keeps
// the expansion as one piece; unmatched opening braces stay as text.
std::string ExpandGroups(std::string_view text, const TTemplateRules& rules)
{
    // A finished stretch of text or, with marker set, an opening brace still waiting for its
    // partner. The marker keeps "{" as its text, which is how an unmatched brace survives the
    // final join.
    struct Piece {
        std::string text;
        bool marker;
    };
    std::vector<Piece> stack;
    std::string current;
    for (const char c : text) {
        if (c == '{') {
            if (!current.empty())
                stack.push_back({std::move(current), false});
            stack.push_back({"{", true});
            current.clear();
        } else if (c == '}') {
            // Walks back to the nearest open brace. In "a{b{c}d}e" the first "}" expands "c", the
            // second expands "b", that result and "d" together, and the final join puts "a" and
            // "e" around it. A "}" with no open brace takes the whole text so far as its group.
            std::size_t from = stack.size();
            while (from > 0 && !stack[from - 1].marker)
                --from;
            const bool closed = from > 0;
            std::string inner;
            for (std::size_t i = closed ? from : 0; i < stack.size(); ++i)
                inner += stack[i].text;
            inner += current;
            // Drops the group's pieces together with its marker, so the expansion pushed next
            // counts as plain text of the enclosing group.
            stack.resize(closed ? from - 1 : 0);
            stack.push_back({rules.ExpandGroup(inner), false});
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        stack.push_back({std::move(current), false});
    std::string joined;
    for (const Piece& p : stack)
        joined += p.text;
    return joined.empty() ? std::string(text) : joined;
}

// The digits of a "[...]" part as a number; -1 without digits or beyond an int.
int BracketNumber(std::string_view inner)
{
    // Other characters are skipped, so "a1b2" gives 12 and "-3" gives 3. Nine digits are the limit
    // because 999999999 still fits an int while ten digits may not.
    std::string digits;
    for (const char c : inner)
        if (c >= '0' && c <= '9')
            digits += c;
    long long n = -1;
    if (digits.empty() || digits.size() > 9 || !TextToInt(digits, n))
        return -1;
    return int(n);
}

// The text being expanded, with the characters that values put in, which no later
// search may find again.
struct MarkedText {
    std::string text;
    // One flag per byte of text; both must change together, as Replace does, or the flags slide
    // away from the characters they describe.
    std::vector<bool> inserted;

    explicit MarkedText(std::string t) : text(std::move(t)), inserted(text.size(), false) {}
    bool Free(std::size_t pos, std::size_t length) const
    {
        for (std::size_t i = pos; i < pos + length; ++i)
            if (inserted[i])
                return false;
        return true;
    }
    // The next occurrence of what in `in` (text or its upper-case form) outside values.
    std::size_t Find(const std::string& in, std::string_view what, std::size_t from) const
    {
        // The searched string must have the same byte offsets as text, because the flags are
        // looked up by position. A hit that touches even one inserted byte is passed over and the
        // search resumes one byte further.
        for (std::size_t pos = in.find(what, from); pos != std::string::npos; pos = in.find(what, pos + 1))
            if (Free(pos, what.size()))
                return pos;
        return std::string::npos;
    }
    void Replace(std::size_t pos, std::size_t length, const std::string& value)
    {
        text.replace(pos, length, value);
        inserted.erase(inserted.begin() + std::ptrdiff_t(pos), inserted.begin() + std::ptrdiff_t(pos + length));
        inserted.insert(inserted.begin() + std::ptrdiff_t(pos), value.size(), true);
    }
};

void ExpandKeywords(MarkedText& t, const TTemplateRules& rules)
{
    for (std::size_t k = 0; k < TemplateKeywords.size(); ++k) {
        const std::string_view keyword = TemplateKeywords[k];
        // The first occurrence in any letter case (upper-casing keeps byte offsets
        // only when it keeps the length; otherwise letters are compared as ASCII).
        std::string upper = UpperUtf8(t.text);
        if (upper.size() != t.text.size())
            upper = UpperAscii(t.text);
        std::size_t pos = t.Find(upper, keyword, 0);
        // The upper-cased copy describes the text before the first replacement, so its offsets
        // serve only the first hit. In "%v%-%v%" the first gets the keyword value and the second
        // is left for the variable step.
        while (pos != std::string::npos) {
            std::size_t end = pos + keyword.size();
            int number = -1;
            // A bracket directly after the keyword belongs to it: "%SM%[2]" hands 2 to
            // KeywordValue and is replaced as a whole. Without a closing bracket the rest of the
            // text is consumed.
            if (end + 1 < t.text.size() && t.text[end] == '[') {
                const std::size_t close = t.text.find(']', end);
                const std::size_t stop = close == std::string::npos ? t.text.size() : close;
                number = BracketNumber(std::string_view(t.text).substr(end + 1, stop - end - 1));
                end = close == std::string::npos ? t.text.size() : close + 1;
            }
            const std::string value = rules.KeywordValue(int(k), number);
            t.Replace(pos, end - pos, value);
            // Later occurrences as written.
            pos = t.Find(t.text, keyword, pos + value.size());
        }
    }
}

// Replaces each pair of marks and the word between them.
template <class Value>
void ExpandPairs(MarkedText& t, char mark, bool keepUnpaired, Value value)
{
    const std::string_view m(&mark, 1);
    std::size_t open = t.Find(t.text, m, 0);
    while (open != std::string::npos) {
        // Only the marks must lie outside inserted values; the word between them may contain some.
        // With "$%V%$" and a height of 725 the earlier steps leave "$72$", and the word looked up
        // is "72".
        const std::size_t close = t.Find(t.text, m, open + 1);
        if (close == std::string::npos) {
            if (!keepUnpaired)
                t.Replace(open, 1, "");
            return;
        }
        const std::string v = value(t.text.substr(open + 1, close - open - 1));
        t.Replace(open, close - open + 1, v);
        open = t.Find(t.text, m, open + v.size());
    }
}

// Keeps a reference, so the object must outlive the rules. Groups are expanded with the same rules
// and therefore see the same object.
class CodeRules final : public TTemplateRules {
public:
    explicit CodeRules(const TKastroObject& object) : fObject(object) {}

    std::string KeywordValue(int index, int number) const override;
    std::string VariableValue(const std::string& name) const override;
    bool KeepsUnpairedMarks() const override { return false; }
    std::string ExpandGroup(std::string_view text) const override { return ExpandTemplate(text, *this); }

private:
    const TKastroObject& fObject;
};

std::string FrontTypeLetters(int type)
{
    // Types 6 and 7 share "LA"; a type outside 0 to 8 gives empty text instead of reading past the
    // table.
    static constexpr const char* kLetters[] = {"NF", "L", "D", "P", "S", "LE", "LA", "LA", "UK"};
    return type >= 0 && type < 9 ? kLetters[type] : "";
}

const TElement* AsElement(const TKastroObject& object)
{
    return dynamic_cast<const TElement*>(&object);
}

std::string CodeRules::KeywordValue(int index, int number) const
{
    using namespace templatevalues;
    const TKastroObject& o = fObject;
    const auto* board = dynamic_cast<const Tdaska*>(&o);
    const TElement* element = AsElement(o);
    const Tdaska* first = RepresentativeBoard(o);
    const double depth = board ? board->GetDebljina() : o.Dubina();
    switch (index) {
    // The plain size keywords give a tenth of the size, those with M the full size. A height of
    // 725 gives "72" for %V%, since 72.5 rounds to the even neighbour, and "725" for %VM%.
    case 0: return Rounded(o.Visina() / 10);
    case 1:
    case 35: return Rounded(o.Sirina() / 10);
    case 2: return Rounded(depth / 10);
    case 4: return Rounded(o.Visina());
    case 5:
    case 36: return Rounded(o.Sirina());
    case 6: return Rounded(depth);
    case 7:
    case 8: return o.Naziv();
    case 9: return element ? GetWallPrefix(element->ZidIndex) : "";
    case 10: return element ? std::to_string(element->GetIndexOnWall()) : "";
    case 12: return o.getNamePath("_", 0);
    // Asking another object for its code starts a nested expansion on this thread, as keywords 37
    // and 39 do too.
    case 14: return o.ParentObject() ? o.ParentObject()->GetSifra() : "";
    case 16: {
        const auto* front = dynamic_cast<const Tdaska*>(o.JednaFronta());
        return front ? FrontTypeLetters(front->GetTipFronte()) : "";
    }
    case 17: return GetSifraMaterijala(o, number);
    case 18: return first ? (first->RotiranGod ? "1" : "0") : "";
    case 37: return o.ParentObject() ? RootObject(o).GetSifra() : "";
    case 38: return RootObject(o).Naziv();
    case 39: {
        const auto& firstFront = ModelServices().FirstFrontElement;
        const TElement* front = element && firstFront ? firstFront(*element) : nullptr;
        return front ? front->GetSifra() : "";
    }
    default:
        if (index >= 19 && index <= 34)  // a missing band category counts 0
            return CatalogueValue(first, index).value_or(index >= 24 && index <= 31 ? "0" : "");
        return "";  // %O%, %DR%, %SD%, %SP%
    }
}

std::string CodeRules::VariableValue(const std::string& name) const
{
    // A board uses the variables of its parent element. When there is no element at all, the name
    // vanishes from the text.
    const TElement* element = AsElement(fObject);
    if (!element)
        if (const auto* board = dynamic_cast<const Tdaska*>(&fObject))
            element = board->ParentElement();
    if (!element)
        return "";
    auto& variables = const_cast<TElement*>(element)->Varijable();
    bool found = false;
    if (UpperUtf8(name) == "TIP_LADICE") {
        std::string text;
        variables.GetVarValueAsString(name, text, found);
        return text;
    }
    double value = 0;
    variables.GetVarValue(name, value, found);
    // Apart from TIP_LADICE, a variable is reduced to a letter: 1.4 rounds to 1 and gives "M", 2.5
    // rounds to the even 2 and gives "T", and 0 or 3 gives empty text.
    const double rounded = std::nearbyint(value);
    return rounded == 1 ? "M" : rounded == 2 ? "T" : "";
}

} // namespace

std::string ExpandTemplate(std::string_view text, const TTemplateRules& rules)
{
    // Codes may name each other (a front's code asks for its element's, which asks
    // for its first front's): past this depth of nested expansions the text is empty.
    constexpr int kMaxDepth = 64;
    // Counts the expansions in progress on this thread, whatever object they belong to. The groups
    // of one text are expanded one after another from the same call, so brace nesting by itself
    // does not add a level per brace.
    thread_local int depth = 0;
    if (depth >= kMaxDepth) {
        LogWarning("Code template nested too deeply (codes that name each other?): " + std::string(text));
        return {};
    }
    // Declared after the check, so a refused call leaves the count alone, while each return below,
    // or an exception, gives its level back.
    struct DepthGuard {
        DepthGuard() { ++depth; }
        ~DepthGuard() { --depth; }
    } guard;
    // Groups come first, so the tests for "#" and "*" see their results, and braces inside a
    // "*...*" literal are still resolved.
    std::string t = ExpandGroups(text, rules);
    if (t.empty())
        return {};
    // The table line takes the place of the name and goes through the steps below, but braces in
    // it stay plain characters because the group step has passed. Without the table file the name,
    // stripped of its "#", serves as the template.
    if (t.front() == '#') {
        t.erase(0, 1);
        if (const auto table = ConfigTable("program.prg"))
            t = table->Value(t);
    }
    if (t.empty())
        return {};
    // The literal skips keywords and pairs: "*A%V%*" gives "A%V%". A lone "*" is both first and
    // last character, hence the size test.
    if (t.front() == '*' && t.back() == '*')
        return t.size() < 2 ? std::string() : t.substr(1, t.size() - 2);
    MarkedText marked(std::move(t));
    // Keywords must go before the pairs, or "%V%" would be read as a variable named V.
    ExpandKeywords(marked, rules);
    ExpandPairs(marked, '%', rules.KeepsUnpairedMarks(), [&](const std::string& name) { return rules.VariableValue(name); });
    ExpandPairs(marked, '$', rules.KeepsUnpairedMarks(), LookupReplacement);
    return marked.text;
}

std::string ExpandCodeTemplate(const TKastroObject& object, std::string_view templ)
{
    return ExpandTemplate(templ, CodeRules(object));
}

std::string LookupReplacement(const std::string& name)
{
    const auto table = ConfigTable("ZamjenaProgram.prg");
    if (!table)
        return name;
    const std::string value = table->Value(name);
    return value.empty() ? table->Value("none") : value;
}

std::string GetSifraMaterijala(const TKastroObject& object, int rb)
{
    // No number (-1) means the first board. An element with 3 child boards and rb 4 leaves rb at
    // 1; that 1 picks the child element and then, unchanged, the board inside it. An element
    // without child boards of its own ends the search with empty text.
    rb = std::max(rb, 0);
    const TKastroObject* o = &object;
    while (const TElement* element = AsElement(*o)) {
        const int boards = element->ChildDaska().Count();
        if (boards == 0)
            return "";
        if (rb < boards) {
            o = element->ChildDaska().GetDaska(rb);
            break;
        }
        rb -= boards;
        if (rb >= element->ElmList().Count())
            return "";
        o = element->ElmList().GetElement(rb);
    }
    const auto* board = dynamic_cast<const Tdaska*>(o);
    const auto& code = ModelServices().MaterialCode;
    if (!board || board->TipDaske() == 5 || !code)
        return "";
    // RotiranGod makes the two sizes change places in the call, so the service receives them in an
    // order that follows that flag.
    const double h = board->Visina(), w = board->Sirina();
    return board->RotiranGod ? code(board->TexIndex(), board->GetDebljina(), w, h)
                             : code(board->TexIndex(), board->GetDebljina(), h, w);
}

std::string TKastroObject::GetSifra() const
{
    // Nothing is cached: the code is worked out from the object's present values at each call.
    return ExpandCodeTemplate(*this, Fsifra);
}

namespace templatevalues {

std::string Rounded(double value)
{
    return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

const Tdaska* RepresentativeBoard(const TKastroObject& object)
{
    if (const auto* board = dynamic_cast<const Tdaska*>(&object))
        return board;
    const TElement* element = AsElement(object);
    return element && element->ChildDaska().Count() > 0 ? element->ChildDaska().GetDaska(0) : nullptr;
}

std::optional<TMaterialFacts> Material(const Tdaska* board)
{
    const auto& facts = ModelServices().MaterialFacts;
    if (!board || !facts || board->TexIndex() < 0)
        return std::nullopt;
    return facts(board->TexIndex());
}

std::optional<std::string> CatalogueValue(const Tdaska* board, int keyword)
{
    if (keyword == 23 || (keyword >= 32 && keyword <= 34)) {
        const auto m = Material(board);
        if (!m)
            return std::nullopt;
        const int values[] = {m->Tip, m->KategorijaCijene, m->KategorijaStrojneObrade, m->KategorijaPovrsinskeObrade};
        return std::to_string(values[keyword == 23 ? 0 : keyword - 31]);
    }
    // Three runs of four keywords map to sides 0 to 3, so 20, 25 and 29 all mean side 1. The
    // formula holds only for 19 to 22 and 24 to 31; the material keywords have returned above.
    const int side = keyword <= 22 ? keyword - 19 : keyword <= 27 ? keyword - 24 : keyword - 28;
    const TDuzni* band = board && board->Potrosni() ? board->Potrosni()->GetTraka(side) : nullptr;
    if (!band)
        return std::nullopt;
    const TModelServices& s = ModelServices();
    if (keyword <= 22)
        return s.BandCode ? s.BandCode(*band, board->GetDebljina()) : std::string();
    const auto row = s.BandPriceRow ? s.BandPriceRow(*band, board->GetDebljina()) : std::nullopt;
    if (!row)
        return std::nullopt;
    return std::to_string(keyword <= 27 ? row->KategorijaTrake : row->KategorijaCijeneTrake);
}

const TKastroObject& RootObject(const TKastroObject& object)
{
    const TKastroObject* top = &object;
    while (const TKastroObject* p = top->ParentObject())
        top = p;
    return *top;
}

} // namespace templatevalues

} // namespace kastro
