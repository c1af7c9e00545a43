/*
 * Answers a formula parser's lookups of names such as N.x from snapshots of the values and formula
 * texts of model objects. Each snapshot is a Part, and its word table says which names stand for
 * which slot. Parts are added at once or, for the children of one element, made when a name first
 * mentions them. A lookup gathers candidate parts and walks their tables: FindValue answers slots
 * without formula text, FindFormula those with it. Results can be shared through a
 * TChildFormulaValues pass, which must already be running when AddChildrenOf is called for its
 * element.
 */
#include "model/formulanames.h"

#include "foundation/paths.h"
#include "foundation/varmultinames.h"
#include "model/daska.h"
#include "model/element.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace kastro {

namespace {

// The value slots of a part: its formula indexes, then the thickness (no formula).
constexpr int fiThickness = FormulaCount;
constexpr int SlotCount = FormulaCount + 1;

enum class Aliases { None, Height, Width, Depth, Thickness };

// Names of a part that stand for one slot: up to four words, or the system's
// aliases of a size. An alias of a size that is a formula refers to the word aliasOf.
struct Group {
    int slot;
    std::array<const char*, 4> words{};
    Aliases aliases = Aliases::None;
    const char* aliasOf = nullptr;
};

constexpr Group Position[] = {{fiX, {"x"}}, {fiY, {"y"}}, {fiZ, {"z"}}};

// Sizes added by AddSizes never carry formula text, so the alias groups here and in BoardSizes
// need no aliasOf.
constexpr Group ElementSizes[] = {
    {fiH, {"Visina", "V"}},
    {fiS, {"ŠIRINA", "SIRINA", "Š", "S"}},
    {fiD, {"DUBINA", "DU"}},
    {fiH, {}, Aliases::Height},
    {fiS, {}, Aliases::Width},
    {fiD, {}, Aliases::Depth},
};

constexpr Group BoardSizes[] = {
    {fiH, {"Visina", "V"}},
    {fiS, {"ŠIRINA", "SIRINA", "Š"}},
    {fiD, {"DUBINA", "D"}},
    {fiH, {}, Aliases::Height},
    {fiS, {}, Aliases::Width},
    {fiD, {}, Aliases::Depth},
};

// Each aliasOf must be a word of the same table and slot, because FindFormula hands out the prefix
// plus that word as the formula, to be resolved in its turn. Thickness has no formula, so its
// aliases go without.
constexpr Group Board[] = {
    {fiX, {"x"}},
    {fiY, {"y"}},
    {fiZ, {"z"}},
    {fiH, {"Visina", "V"}},
    {fiS, {"ŠIRINA", "SIRINA", "Š", "S"}},
    {fiThickness, {"debljina", "de"}},
    {fiKY, {"KUTY"}},
    {fiKX, {"KUTX"}},
    {fiKZ, {"KUTZ"}},
    {fiH, {}, Aliases::Height, "Visina"},
    {fiS, {}, Aliases::Width, "SIRINA"},
    {fiThickness, {}, Aliases::Thickness},
};

constexpr Group Element[] = {
    {fiX, {"x"}},
    {fiY, {"y"}},
    {fiZ, {"z"}},
    {fiH, {"Visina", "V"}},
    {fiS, {"ŠIRINA", "SIRINA", "Š", "S"}},
    {fiD, {"DUBINA", "DU"}},
    {fiKY, {"KUTY"}},
    {fiKX, {"KUTX"}},
    {fiKZ, {"KUTZ"}},
    {fiH, {}, Aliases::Height, "Visina"},
    {fiS, {}, Aliases::Width, "SIRINA"},
    {fiD, {}, Aliases::Depth, "DUBINA"},
};

constexpr Group OwnBoard[] = {
    {fiX, {"x"}},
    {fiY, {"y"}},
    {fiZ, {"z"}},
    {fiThickness, {"debljina", "de"}},
    {fiH, {"Visina", "V"}},
};

constexpr Group Sibling[] = {
    {fiX, {"x"}},
    {fiY, {"y"}},
    {fiZ, {"z"}},
    {fiH, {"Visina", "V"}},
    {fiS, {"Sirina"}},
    {fiThickness, {"debljina", "de"}},
    {fiH, {}, Aliases::Height, "Visina"},
    {fiS, {}, Aliases::Width, "Sirina"},
    {fiThickness, {}, Aliases::Thickness},
};

// Returns null for None, which tells ForEachName to use the group's own words instead.
const TVarNameList* AliasList(Aliases aliases)
{
    const TVarMuliNamesSystem& names = SystemVarNames();
    switch (aliases) {
    case Aliases::Height: return &names.Visina();
    case Aliases::Width: return &names.Sirina();
    case Aliases::Depth: return &names.Dubina();
    case Aliases::Thickness: return &names.Debljina();
    case Aliases::None: break;
    }
    return nullptr;
}

bool IsFormulaBlank(char c)
{
    // Without the cast, bytes of multi-byte UTF-8 letters would be negative where char is signed
    // and would count as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

bool StartsWithText(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && SameTextAscii(text.substr(0, start.size()), start);
}

// Whether name is prefix followed by word, letter case ignored. A value's name is
// defined without the blanks at either end of the joined text.
bool IsName(std::string_view name, std::string_view prefix, std::string_view word, bool trimmed)
{
    // Blanks are taken from the joined text, so trimming moves on to the word only once the prefix
    // is used up, and the other way round at the end. Prefix " N." with word "x" gives "N.x"; a
    // blank between the two parts stays.
    if (trimmed) {
        while (!prefix.empty() && IsFormulaBlank(prefix.front()))
            prefix.remove_prefix(1);
        while (prefix.empty() && !word.empty() && IsFormulaBlank(word.front()))
            word.remove_prefix(1);
        while (!word.empty() && IsFormulaBlank(word.back()))
            word.remove_suffix(1);
        while (word.empty() && !prefix.empty() && IsFormulaBlank(prefix.back()))
            prefix.remove_suffix(1);
    }
    // The size test comes first: with equal lengths, the substr after the prefix can't start
    // beyond the end of name.
    return name.size() == prefix.size() + word.size() && StartsWithText(name, prefix) &&
           SameTextAscii(name.substr(prefix.size()), word);
}

} // namespace

struct TFormulaNames::Part {
    std::string prefix; // the part's name and "."; empty for an element's sizes
    Words words;
    std::array<double, SlotCount> values{};
    // The slots' formula texts one after another, each ending at its formulaEnds:
    // one string instead of one per slot, most of them empty.
    std::string formulaTexts;
    // Running end offsets: texts "a+1", "" and "5" in slots 0 to 2 give 3, 3 and 4, so slot 1 is
    // empty and slot 2 is the one character from offset 3.
    std::array<std::uint32_t, SlotCount> formulaEnds{};

    // The view points into formulaTexts, so it must not be used after the part is moved, changed
    // or destroyed.
    std::string_view Formula(int slot) const
    {
        const std::uint32_t begin = slot == 0 ? 0 : formulaEnds[slot - 1];
        return std::string_view(formulaTexts).substr(begin, formulaEnds[slot] - begin);
    }
};

TFormulaNames::TFormulaNames(std::size_t parts)
{
    parts_.reserve(parts);
}

// Defined here because Part is complete only in this file, and destroying the containers needs its
// full type.
TFormulaNames::~TFormulaNames() = default;

template <typename Visit>
bool TFormulaNames::ForEachName(const Part& part, Visit visit)
{
    // Indexed by the value of Words, so the order must match that enum's.
    static constexpr std::span<const Group> tables[] = {ElementSizes, BoardSizes, Board, Element,
                                                        Position, OwnBoard, Sibling};
    for (const Group& group : tables[static_cast<int>(part.words)]) {
        if (const TVarNameList* aliases = AliasList(group.aliases)) {
            for (const std::string& alias : *aliases)
                if (visit(alias, group.slot, group.aliasOf))
                    return true;
            continue;
        }
        for (const char* word : group.words)
            if (word && visit(std::string_view(word), group.slot, nullptr))
                return true;
    }
    return false;
}

// Takes the object's values and formula texts as they are now; later changes to the object don't
// reach the part. A slot whose bit is set in valueOnlySlots keeps no text and therefore answers
// with its value.
TFormulaNames::Part TFormulaNames::MakePart(const TKastroObject& object, Words words, unsigned valueOnlySlots)
{
    Part part;
    part.prefix = object.Naziv() + ".";
    part.words = words;
    // Listed in the order of the formula indexes, with the thickness last at fiThickness.
    part.values = {object.XPos(), object.YPos(), object.ZPos(), object.Visina(), object.Sirina(),
                   object.Dubina(), object.XKut(), object.Kut(), object.ZKut(), object.GetDebljina()};
    for (int index = 0; index < SlotCount; ++index) {
        if (index < FormulaCount && !(valueOnlySlots & (1u << index)))
            if (const std::string formula = object.GetFormula(index); !formula.empty())
                part.formulaTexts += formula;
        // Set for skipped and empty slots too; an end left at 0 after a longer text would make the
        // slot's length wrap around.
        part.formulaEnds[index] = static_cast<std::uint32_t>(part.formulaTexts.size());
    }
    return part;
}

// The reference lasts only until the next part is added, since parts_ may then reallocate.
TFormulaNames::Part& TFormulaNames::AddPart(const TKastroObject& object, Words words, unsigned valueOnlySlots)
{
    return parts_.emplace_back(MakePart(object, words, valueOnlySlots));
}

void TFormulaNames::AddSizes(double height, double width, double depth, bool boardFormulas)
{
    Part& part = parts_.emplace_back();
    part.words = boardFormulas ? Words::BoardSizes : Words::ElementSizes;
    part.values[fiH] = height;
    part.values[fiS] = width;
    part.values[fiD] = depth;
}

void TFormulaNames::AddBoard(const Tdaska& board)
{
    AddPart(board, Words::Board);
}

namespace {

unsigned LockedSlots(const TElement& element)
{
    return (element.LockV ? 1u << fiH : 0) | (element.LockS ? 1u << fiS : 0) | (element.LockD ? 1u << fiD : 0);
}

} // namespace

void TFormulaNames::AddElement(const TElement& element)
{
    AddPart(element, Words::Element, LockedSlots(element));
}

TFormulaNames::Part TFormulaNames::MakeChildPart(const TKastroObject& child)
{
    if (const auto* element = dynamic_cast<const TElement*>(&child))
        return MakePart(*element, Words::Element, LockedSlots(*element));
    return MakePart(child, Words::Board, 0);
}

void TFormulaNames::AddChildrenOf(const TElement& element, const TKastroObject* early)
{
    // A plain pointer, null when no pass runs for the element; the pass has to outlive the lookups
    // made through these names.
    kept_ = TChildFormulaValues::Of(element);
    // A name with blanks in front is found without them: only a look at each finds it.
    if (children_ || element.ChildNames().HasBlankLedName()) {
        for (int i = 0; i < element.ChildDaska().Count(); ++i)
            AddBoard(*static_cast<const Tdaska*>(element.ChildDaska().Item(i)));
        for (int i = 0; i < element.ElmList().Count(); ++i)
            AddElement(*static_cast<const TElement*>(element.ElmList().Item(i)));
        return;
    }
    // Only one element's children can be looked up lazily; a further call takes the branch above
    // and copies all children into parts_.
    children_ = &element;
    if (early && early->ParentObject() == &element)
        ChildPart(*early);
}

const TFormulaNames::Part& TFormulaNames::ChildPart(const TKastroObject& child) const
{
    // A new entry starts as null, meaning not made yet. The reference points into the hash map, so
    // nothing may insert into childParts_ before it is assigned.
    const Part*& part = childParts_[&child];
    if (!part)
        part = childPartList_.emplace_back(std::make_unique<Part>(MakeChildPart(child))).get();
    return *part;
}

void TFormulaNames::CandidateParts(std::string_view name, std::vector<const Part*>& out) const
{
    out.clear();
    for (const Part& part : parts_)
        out.push_back(&part);
    if (!children_)
        return;
    std::vector<const TKastroObject*> children;
    // Object names may themselves contain dots, so each dot is tried as the end of the name:
    // "A.B.x" looks for children called "A" and "A.B".
    for (std::size_t dot = name.find('.'); dot != std::string_view::npos; dot = name.find('.', dot + 1))
        for (const TKastroObject* named : children_->ChildNames().Find(name.substr(0, dot)))
            children.push_back(named);
    if (children.size() > 1) {
        // Boards before elements, each list in its order.
        const auto place = [this](const TKastroObject* child) {
            // With three boards, the second child element gets place 3 + 1 = 4. The order decides
            // which of several equally named children wins in FindValue and FindFormula.
            const int board = children_->ChildDaska().IndexOf(child);
            return board >= 0 ? board : children_->ChildDaska().Count() + children_->ElmList().IndexOf(child);
        };
        std::sort(children.begin(), children.end(),
                  [&](const TKastroObject* a, const TKastroObject* b) { return place(a) < place(b); });
    }
    for (const TKastroObject* child : children)
        out.push_back(&ChildPart(*child));
}

void TFormulaNames::AddBoardSiblings(const TKastroObject& object)
{
    const auto* board = dynamic_cast<const Tdaska*>(&object);
    AddPart(object, board ? Words::OwnBoard : Words::Position);
    if (!board)
        return;
    const TElement* element = board->ParentElement();
    if (!element)
        return;
    AddSizes(element->Visina(), element->Sirina(), element->Dubina(), true);
    for (int i = 0; i < element->ChildDaska().Count(); ++i)
        if (auto* other = static_cast<const Tdaska*>(element->ChildDaska().Item(i)); other != board)
            AddPart(*other, Words::Sibling);
}

// Slots with formula text are passed over and left to FindFormula. When nothing matches, value
// stays untouched.
bool TFormulaNames::FindValue(std::string_view name, double& value) const
{
    bool found = false;
    thread_local std::vector<const Part*> candidates;
    CandidateParts(name, candidates);
    for (const Part* part : candidates) {
        std::string_view prefix = part->prefix;
        while (!prefix.empty() && IsFormulaBlank(prefix.front()))
            prefix.remove_prefix(1);
        if (!StartsWithText(name, prefix))
            continue;
        // The last definition of a name is the one that counts.
        ForEachName(*part, [&](std::string_view word, int slot, const char*) {
            if (part->Formula(slot).empty() && IsName(name, part->prefix, word, true)) {
                value = part->values[slot];
                found = true;
            }
            // Never stops the walk, so a later match overwrites an earlier one.
            return false;
        });
    }
    return found;
}

bool TFormulaNames::FindFormula(std::string_view name, std::string& formula) const
{
    thread_local std::vector<const Part*> candidates;
    CandidateParts(name, candidates);
    for (const Part* part : candidates) {
        if (!StartsWithText(name, part->prefix))
            continue;
        // The first definition of a name is the one that counts.
        const bool found = ForEachName(*part, [&](std::string_view word, int slot, const char* aliasOf) {
            if (part->Formula(slot).empty() || !IsName(name, part->prefix, word, false))
                return false;
            // For an alias of a size with a formula, N's height alias yields the text "N.Visina";
            // asking for that name then yields the formula itself. Both spellings so lead to one
            // entry.
            formula = aliasOf ? part->prefix + aliasOf : std::string(part->Formula(slot));
            return true;
        });
        if (found)
            return true;
    }
    return false;
}

bool TFormulaNames::FindKeptValue(std::string_view name, double& value) const
{
    return kept_ && kept_->Find(name, value);
}

void TFormulaNames::KeepValue(std::string_view name, double value) const
{
    if (kept_)
        kept_->Keep(name, value);
}

namespace {

// The passes running on this thread, oldest first, each entered by its constructor and removed by
// its destructor. A pass must therefore end on the thread that began it.
thread_local std::vector<TChildFormulaValues*> childPasses;

} // namespace

TChildFormulaValues::TChildFormulaValues(const TElement& element) : element_(element)
{
    childPasses.push_back(this);
}

TChildFormulaValues::~TChildFormulaValues()
{
    childPasses.erase(std::find(childPasses.begin(), childPasses.end(), this));
}

TChildFormulaValues* TChildFormulaValues::Of(const TElement& element)
{
    // Searched from the newest, so a nested pass for the same element hides the outer one.
    for (auto pass = childPasses.rbegin(); pass != childPasses.rend(); ++pass)
        if (&(*pass)->element_ == &element)
            return *pass;
    return nullptr;
}

bool TChildFormulaValues::Find(std::string_view name, double& value) const
{
    const auto kept = values_.find(LowerAscii(name));
    if (kept == values_.end())
        return false;
    value = kept->second;
    return true;
}

void TChildFormulaValues::Keep(std::string_view name, double value)
{
    // Keys are lower-cased here and in Find, so "N.X" and "n.x" share one value; keeping a name
    // again replaces its value.
    values_[LowerAscii(name)] = value;
}

} // namespace kastro
