// The words of the formula language that name objects and their attributes.

#include "foundation/expressionparser.h"
#include "foundation/settings.h"
#include "foundation/textcase.h"
#include "foundation/textnumbers.h"
#include "foundation/varmultinames.h"
#include "foundation/variables.h"
#include "foundation/log.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/formula.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/treegeometry.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kastro {

namespace {

// The comparison is exact, so callers pass the word already upper-cased.
bool OneOf(const std::string& word, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return word == w; });
}

// Returns the position in the list or -1. Callers list synonyms side by side and halve the
// position, so the order of a list is part of its meaning.
int IndexIn(const std::string& word, std::initializer_list<const char*> words)
{
    int index = 0;
    for (const char* w : words) {
        if (word == w)
            return index;
        ++index;
    }
    return -1;
}

bool IsHeightWord(const std::string& w)
{
    return OneOf(w, {"VISINA", "V", "HEIGHT", "H"}) || HasVarName(SystemVarNames().Visina(), w);
}

bool IsWidthWord(const std::string& w)
{
    return OneOf(w, {"ŠIRINA", "Š", "S", "SIRINA", "WIDTH", "W"}) || HasVarName(SystemVarNames().Sirina(), w);
}

bool IsDepthWord(const std::string& w)
{
    return OneOf(w, {"DUBINA", "D", "DEPTH"}) || HasVarName(SystemVarNames().Dubina(), w);
}

bool IsThicknessWord(const std::string& w)
{
    return OneOf(w, {"DEBLJINA", "DE", "TH", "THICKNESS"}) || HasVarName(SystemVarNames().Debljina(), w);
}

// Maps the text to 0 to 5 in the listed order, so "ym" gives 3. Other text, even empty, throws
// with the accepted words as the message.
int DirectionIndex(const std::string& rest)
{
    const int index = IndexIn(UpperUtf8(rest), {"XP", "XM", "YP", "YM", "ZP", "ZM"});
    if (index < 0)
        throw std::invalid_argument("XP, XM, YP, YM, ZP, ZM");
    return index;
}

// Formulas of objects being evaluated for "SELF", and contexts whose box is being
// recalculated for "AABB": met again, they answer the stored value instead of
// recursing without end.
std::vector<std::pair<const TKastroObject*, int>> selfInProgress;
std::vector<const TKastroObject*> boxInProgress;

// Holds an item in a list for the length of a scope, and takes it out again when an exception
// leaves that scope. It removes the last entry, whatever that is, so guards on one list must end
// in reverse order.
template <typename T>
struct InProgress {
    InProgress(std::vector<T>& list, T item) : list_(list) { list_.push_back(item); }
    ~InProgress() { list_.pop_back(); }
    std::vector<T>& list_;
};

// Only logs; the caller decides what value to go on with.
void ReportCycle(const std::string& what, TKastroObject* object)
{
    LogWarning("Formula names itself: " + what + " of " + (object ? object->getNamePath("/", 0) : std::string()));
}

// The element's variable of that name, else the variable under which the element
// holds the system variable of that name; none when neither exists.
std::optional<double> ElementWordValue(TElement& element, const std::string& text, const std::string& word)
{
    std::string stored;
    bool isVar = false;
    element.Varijable().GetVarValueAsString(text, stored, isVar);
    // A variable whose text is empty counts as missing here, so the search goes on to the system
    // aliases.
    if (isVar && !stored.empty()) {
        double value = 0;
        element.Varijable().GetVarValue(text, value, isVar);
        return value;
    }
    // The first alias in list order that the element holds wins.
    if (const TVarNameList* aliases = SystemVarNames().GetVarNameList(word, false)) {
        for (const std::string& alias : *aliases) {
            if (element.Varijable().IsVar(alias)) {
                double value = 0;
                element.Varijable().GetVarValue(alias, value, isVar);
                return value;
            }
        }
    }
    return std::nullopt;
}

// The last resort for a word: a number in text form. Any other text gives 0 and clears found only
// when UnknownNameIsError is set; otherwise the unknown name silently counts as 0.
double NumberOrUnknown(const std::string& text, bool& found)
{
    try {
        return StrToFloatAnySeparator(TrimBlanks(text));
    } catch (const std::invalid_argument&) {
        if (UnknownNameIsError)
            found = false;
        return 0;
    }
}

} // namespace

// On failure index is left at -1, so a caller must not use it without testing the result.
bool TFormula::AABBIndex(const std::string& word, int& index)
{
    index = IndexIn(UpperUtf8(word), {"ABX", "ABY", "ABZ"});
    return index >= 0;
}

float TFormula::AABBIndexValue(int index, TKastroObject* object)
{
    return object ? object->GetXYZSizeVector()[index] : 0;
}

// Gives the value of one word for the object. Fixed words are tested before the element's
// variables, so a variable named like one of them is not reached by its bare name; "EVAR." asks
// for variables directly. Words that don't apply to the kind of object mostly answer 0 with found
// still true.
double TFormula::TranslateSub(const std::string& text, TKastroObject* object, bool& found)
{
    if (!object) {
        found = false;
        return 0;
    }
    // FindByName takes off the first segment and comes back here with the rest, so "PARENT.N.X"
    // goes to the parent, then to its part N, then to X.
    if (text.find('.') != std::string::npos)
        return FindByName(text, object, found);
    found = true;
    const std::string w = UpperUtf8(text);
    auto* element = dynamic_cast<TElement*>(object);
    auto* board = dynamic_cast<Tdaska*>(object);
    int index = 0;
    if (AABBIndex(w, index))
        return AABBIndexValue(index, object);
    if (IsHeightWord(w))
        return object->Visina();
    if (IsWidthWord(w))
        return object->Sirina();
    // Objects that aren't elements answer a depth word with their width.
    if (IsDepthWord(w))
        return element ? object->Dubina() : object->Sirina();
    if (IsThicknessWord(w))
        return object->GetDebljina();
    if (OneOf(w, {"SMJER", "SM", "ORJ", "ORJENTATION"}))
        return board ? int(board->Smjer()) : 0;
    if ((index = IndexIn(w, {"X", "Y", "Z"})) >= 0)
        return index == 0 ? object->XPos() : index == 1 ? object->YPos() : object->ZPos();
    // Two synonyms for each axis: "KUTY" is 2 and "ANGY" 3, and both halve to axis 1.
    if ((index = IndexIn(w, {"KUTX", "ANGX", "KUTY", "ANGY", "KUTZ", "ANGZ"})) >= 0)
        return object->GetKut(index / 2);
    if (OneOf(w, {"TIPFRONTE", "FRONTTYPE"}))
        return element ? element->GetOtvaranjeFronte() : board ? board->GetTipFronte() : 0;
    if (w == "OTVARANJE") {
        // A board answers with the opening of its parent element, or 0 when it has none.
        const TElement* owner = element ? element : board ? board->ParentElement() : nullptr;
        return owner ? owner->GetOtvaranje() : 0;
    }
    if (w == "VRSTA")
        return object->Vrsta();
    if (OneOf(w, {"TIPOBJEKTA", "OBJECTTYPE"}))
        return element ? int(element->TipElementa) : board ? board->TipDaske() : 0;
    if (w == "VISIBLE")
        return object->Visible() ? 1 : 0;
    if ((index = IndexIn(w, {"DEFVISINA", "DEFH", "DEFDUBINA", "DEFD", "DEFSIRINA", "DEFW"})) >= 0) {
        if (!element)
            return 0;
        // Positions 0 and 1 are height, 2 and 3 depth, 4 and 5 width; depth comes before width
        // here.
        return index < 2 ? element->DefVisina : index < 4 ? element->DefDubina : element->DefSirina;
    }
    if ((index = IndexIn(w, {"ISVCHANGED", "ISSCHANGED", "ISDCHANGED"})) >= 0)
        return element && element->GetIsChanged(index) ? 1 : 0;
    if (w == "FRONTCOLORNUM")
        return object->InhertedFrontCount();
    if (w == "BROJBOKOVA")
        return object->BokCount();
    if (w == "MODEL")
        return object->ModelAsInteger();
    if (w.rfind("PARAM", 0) == 0) {
        bool matched = false;
        return object->GetHardwareParam(w, matched);
    }
    if ((index = IndexIn(w, {"KMC", "KMSO", "KMPO"})) >= 0) {
        // The service is a callback that may not be set, so it is tested before the call and 0
        // stands in for it.
        const auto& category = ModelServices().MaterialCategory;
        return board && category ? category(*board, index) : 0;
    }
    if (w == "OVERLAPXL")
        return GetFreeSpaceLeft(object);
    if (w == "OVERLAPXR")
        return GetFreeSpaceRight(object);
    if ((index = IndexIn(w, {"CLRX", "CLRY", "CLRW", "CLRH"})) >= 0) {
        // The client rectangle belongs to an element, so a board uses its parent's.
        TElement* owner = element ? element : board ? board->ParentElement() : nullptr;
        if (!owner)
            return 0;
        const TelementClientRect& rect = owner->ElementClientRect();
        return index == 0 ? rect.position.x : index == 1 ? rect.position.y : index == 2 ? rect.size.x : rect.size.y;
    }
    if ((index = IndexIn(w, {"TRD1", "ETH1", "TRD2", "ETH2", "TRD3", "ETH3", "TRD4", "ETH4"})) >= 0) {
        // Two words for each band: "TRD3" is 4 and "ETH3" 5, both giving band 2, counted from 0. A
        // board without that band answers 0.
        const TDuzni* band = board && board->Potrosni() ? board->Potrosni()->GetTraka(index / 2) : nullptr;
        return band ? band->GetDebljina() : 0;
    }
    if (element) {
        if (const std::optional<double> value = ElementWordValue(*element, text, w))
            return *value;
    }
    // Takes the text as typed, since the upper-cased word served only for comparisons.
    return NumberOrUnknown(text, found);
}

// Recalculates the object before reading its box, so the bound reflects its current formulas. The
// object must not be null.
double TFormula::BoxBound(const std::string& rest, TKastroObject* object)
{
    // The positions are passed to AABBObjectBox as they are: for Y and Z the maximum comes before
    // the minimum, unlike X. Sorting this list would swap bounds.
    const int index = IndexIn(UpperUtf8(rest), {"XMIN", "XMAX", "YMAX", "YMIN", "ZMAX", "ZMIN"});
    if (index < 0)
        throw std::invalid_argument("XMIN, XMAX, YMIN, YMAX, ZMIN, ZMAX");
    // The recalculation may evaluate a formula that asks for the same box again. The object is
    // then already listed, and the stored box is read instead of starting another recalculation.
    if (std::find(boxInProgress.begin(), boxInProgress.end(), object) == boxInProgress.end()) {
        InProgress<const TKastroObject*> guard(boxInProgress, object);
        object->RecalcFormula(nullptr);
    } else {
        ReportCycle("AABB." + rest, object);
    }
    return object->AABBObjectBox(index);
}

// Splits at the first dot, handles the reserved prefixes and leaves the others to
// NamedObjectValue. Only the prefix is upper-cased; the rest keeps its letter case for the next
// step. Bad direction or box words throw instead of clearing found.
double TFormula::FindByName(const std::string& text, TKastroObject* object, bool& found)
{
    const std::size_t dot = text.find('.');
    const std::string prefix = UpperUtf8(text.substr(0, dot));
    const std::string rest = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    found = true;
    // "EVAR" without a name after it falls through and is searched like the name of a part.
    if (prefix == "EVAR" && !rest.empty())
        return object->FindVariableByName(rest, found);
    if (prefix == "OVERLAPPOINT")
        return GetDistanceToParentSide(object, DirectionIndex(rest));
    if (prefix == "OVERLAPBOX" || prefix == "OVERLAPBOXMAX") {
        const int direction = DirectionIndex(rest);
        const auto& touch = ModelServices().TouchDistance;
        return touch ? touch(*object, fWorkObj, direction, prefix == "OVERLAPBOXMAX") : 0;
    }
    if (prefix == "AABB")
        return BoxBound(rest, object);
    if (const int side = IndexIn(prefix, {"OBJ_LEFT", "OBJ_RIGHT", "OBJ_BOTTOM", "OBJ_TOP"}); side >= 0) {
        // Only a board counts as the neighbour; with none, or another kind of object, the name is
        // not found.
        auto* nearest = dynamic_cast<Tdaska*>(FindNearestObject(object, side));
        if (!nearest) {
            found = false;
            return 0;
        }
        return TranslateSub(rest, nearest, found);
    }
    const bool edgePrice = prefix == "CIJENATRAKE" || prefix == "EDGEPRICE";
    if (edgePrice || prefix == "DULJINATRAKE" || prefix == "EDGELEN") {
        auto* element = dynamic_cast<TElement*>(object);
        const auto& takeOff = ModelServices().EdgeBandTakeOff;
        if (!element || !takeOff)
            return 0;
        // A failing take-off is turned into 0 with found still true, so evaluation goes on.
        try {
            return takeOff(*element, StrToIntOrZero(rest), edgePrice);
        } catch (const std::exception&) {
            return 0;
        }
    }
    return NamedObjectValue(prefix, text, rest, object, found);
}

// Resolves a prefix that names an object, seen from the scope: the element itself, or the parent
// element for a board. The order is self, then GLOBAL and PARENT, then the scope's parts by name.
double TFormula::NamedObjectValue(const std::string& prefix, const std::string& text, const std::string& rest,
                                  TKastroObject* object, bool& found)
{
    auto* board = dynamic_cast<Tdaska*>(object);
    TElement* scope = board ? board->ParentElement() : dynamic_cast<TElement*>(object);
    if (!scope) {
        found = false;
        return 0;
    }
    if (prefix == "SELF" || prefix == UpperUtf8(scope->Naziv()))
        return TranslateSub(rest, object, found);
    const bool global = prefix == "GLOBAL";
    if ((global || prefix == "PARENT") && scope->ParentObject()) {
        TKastroObject* parent = scope->ParentObject();
        // A parent that is a board is replaced by the element holding it, so that the next step
        // has an element's parts to search.
        if (auto* parentBoard = dynamic_cast<Tdaska*>(parent); parentBoard && parentBoard->ParentElement())
            parent = parentBoard->ParentElement();
        // GLOBAL passes on the whole text, prefix included, and so climbs again at the next level
        // until no parent is left. PARENT passes only the rest and climbs once.
        return global ? FindByName(text, parent, found) : TranslateSub(rest, parent, found);
    }
    const auto named = [&](const Tchildelement& list) -> TKastroObject* {
        for (int i = 0; i < list.Count(); ++i)
            if (SameTextUtf8(list.Item(i)->Naziv(), prefix))
                return list.Item(i);
        return nullptr;
    };
    // Boards come first, then child elements, then the objects in each board's RuckeList; the
    // first match ends the search, so a board hides an element of the same name.
    TKastroObject* part = named(scope->ChildDaska());
    if (!part)
        part = named(scope->ElmList());
    for (int i = 0; !part && i < scope->ChildDaska().Count(); ++i)
        part = named(static_cast<Tdaska*>(scope->ChildDaska().Item(i))->RuckeList());
    // "GLOBAL" climbs to the top-most element; there, without a part of that name,
    // the rest is that element's.
    if (!part && global)
        part = scope;
    if (!part) {
        found = false;
        return 0;
    }
    return TranslateSub(rest, part, found);
}

// Evaluates the formula afresh instead of trusting the stored value, which serves only when there
// is no formula or when the formula is met again inside its own evaluation.
double TFormula::SelfFormula(TKastroObject* object, int formulaIndex, double stored)
{
    const std::string formula = object->GetFormula(formulaIndex);
    if (formula.empty())
        return stored;
    // The index is part of the key, so one formula of an object may use another of the same
    // object; only the same one met again counts as a cycle.
    const std::pair<const TKastroObject*, int> key{object, formulaIndex};
    if (std::find(selfInProgress.begin(), selfInProgress.end(), key) != selfInProgress.end()) {
        ReportCycle("SELF", object);
        ReportError(" 4 !!!", object, formula);
        return stored;
    }
    // Must come after the search above, which would otherwise find the entry just made.
    InProgress<std::pair<const TKastroObject*, int>> guard(selfInProgress, key);
    return DoNewParser(formula, object);
}

// Like TranslateSub, but words for sizes, positions and angles go through SelfFormula, so a
// formula there is evaluated anew. With a null object found is cleared and value stays as it was.
void TFormula::DoHandleSELF(const std::string& word, TKastroObject* object, double& value, bool& found)
{
    if (!object) {
        found = false;
        return;
    }
    const std::string w = UpperUtf8(word);
    found = true;
    // The sums fiX + index and fiKX + index / 2 below need the formula indexes of X, Y and Z, and
    // those of the three angles, to be consecutive.
    int index = 0;
    if (IsHeightWord(w))
        value = SelfFormula(object, fiH, object->Visina());
    else if (IsWidthWord(w))
        value = SelfFormula(object, fiS, object->Sirina());
    else if (IsDepthWord(w))
        value = SelfFormula(object, fiD, object->Dubina());
    else if (IsThicknessWord(w))
        value = SelfFormula(object, fiD, object->GetDebljina());
    else if ((index = IndexIn(w, {"X", "Y", "Z"})) >= 0)
        value = SelfFormula(object, fiX + index, index == 0 ? object->XPos() : index == 1 ? object->YPos() : object->ZPos());
    else if ((index = IndexIn(w, {"KUTX", "ANGX", "KUTY", "ANGY", "KUTZ", "ANGZ"})) >= 0)
        value = SelfFormula(object, fiKX + index / 2, object->GetKut(index / 2));
    else
        value = TranslateSub(word, object, found);
}

// Replaces a part's name in a formula text where it stands as a whole name, ignoring letter case.
// Renaming "A" to "B" turns "A.x+BA.y+C.A" into "B.x+BA.y+C.A": "BA" is another name, and the last
// "A" follows a dot.
void TFormula::Recreate(std::string& text, const std::string& oldName, const std::string& newName)
{
    if (oldName.empty())
        return;
    // Multi-byte UTF-8 letters count as name characters; "." before a name makes it an
    // attribute of another part, "." after it starts the part's own attribute.
    const auto isNameChar = [](char c) {
        // The cast is needed because isalnum is undefined for negative values other than EOF.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (static_cast<unsigned char>(c) & 0x80);
    };
    // Positions found in this copy are used on the original text, which relies on upper-casing
    // keeping the byte offsets.
    const std::string upper = UpperUtf8(text);
    const std::string name = UpperUtf8(oldName);
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = upper.find(name); at != std::string::npos; at = upper.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        // The test against from skips a match that overlaps the one just replaced, since the
        // search moves on by a single byte.
        if (at < from || (at > 0 && (isNameChar(text[at - 1]) || text[at - 1] == '.')) ||
            (end < text.size() && isNameChar(text[end])))
            continue;
        result.append(text, from, at - from);
        result += newName;
        from = end;
    }
    // A replacement moves from past a non-empty name, so 0 means none was made and the text is
    // left alone.
    if (from == 0)
        return;
    result.append(text, from);
    text = std::move(result);
}

} // namespace kastro
