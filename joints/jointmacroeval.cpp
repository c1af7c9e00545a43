#include "joints/jointmacroeval.h"

#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "joints/macrosections.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"
#include "model/daska.h"
#include "model/element.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kastro {
namespace {

// A macro's counts come from files users pass around: a runaway "MB" or a nesting
// that multiplies its repeats must not hang the recalculation.
constexpr int MaxMakroRepeats = 1000;
constexpr int MaxNestedRuns = 10000;

// The holder's expression parser for the time of an evaluation: prepared unless it is
// already (an outer evaluation of the same holder keeps its own).
class TPrepared {
public:
    explicit TPrepared(TsectionHolder* holder) : holder_(holder && !holder->Prepared() ? holder : nullptr)
    {
        if (holder_)
            holder_->Prepare();
    }
    ~TPrepared()
    {
        if (holder_)
            holder_->UnPrepare();
    }
    TPrepared(const TPrepared&) = delete;
    TPrepared& operator=(const TPrepared&) = delete;

private:
    TsectionHolder* holder_;
};

// The nested runs one evaluation has made so far.
class TNestedRuns {
public:
    // False, with one warning, once the evaluation has made as many as it may.
    bool Take()
    {
        if (runs_ < MaxNestedRuns) {
            ++runs_;
            return true;
        }
        if (!warned_)
            LogWarning("Joint macro stopped after " + std::to_string(MaxNestedRuns) + " nested macro runs");
        warned_ = true;
        return false;
    }

private:
    int runs_ = 0;
    bool warned_ = false;
};

// Runs the nested macro of the section once for each i from 1 to "MB" whose "MA"
// holds, with the section's INDEX set to i for that run. "MA" is evaluated before
// INDEX changes, so it sees the INDEX of the step before.
template <class Run>
void RunNestedMacro(TSectionMakro& section, TNestedRuns& budget, Run run)
{
    int repeats = GetSectionVarInt(section, "MB");
    if (repeats > MaxMakroRepeats) {
        LogWarning("Joint macro " + section.MakroName() + " repeated " + std::to_string(MaxMakroRepeats) +
                   " times instead of " + std::to_string(repeats));
        repeats = MaxMakroRepeats;
    }
    for (int i = 1; i <= repeats; ++i) {
        if (GetSectionVarValue(section, "MA") == 0)
            continue;
        if (!budget.Take())
            return;
        const std::string index = std::to_string(i);
        if (!section.Varijable().SetVarValue("INDEX", index))
            section.Varijable().Lines.push_back("INDEX=" + index);
        run(section.Makroi());
    }
}

bool IsGeometryKind(TSectionType kind)
{
    switch (kind) {
    case TSEGrupa:
    case TSERaster:
    case TSEPila:
    case TSePocket:
    case TSeObradaRuba: return true;
    default: return false;
    }
}

// The board a section works on by its "J": 0 the board itself, 1 the partner board.
Tdaska* TargetBoard(int j, Tdaska& board, Tdaska* partner)
{
    return j == 0 ? &board : j == 1 ? partner : nullptr;
}

// Names a section's expressions ask outside the section are taken once per section
// (the holder's parser keeps what it was told), so each section has the parser
// prepared for itself alone. A [MAKRO] section's "MA" is asked afresh each time,
// since its INDEX changes between the asks.
void EvaluateGeometry(TMakro& jointMacro, TsectionHolder& sections, Tdaska& board, TKastroObject* partner,
                      TNestedRuns& budget)
{
    const TsectionHolder* own = jointMacro.Sections();
    const TSectionJoint* joint = own ? own->JointSection() : nullptr;
    const bool autoOn = joint && joint->AutoOn;
    // A search switched on with sides named but none left has nothing to work on.
    if (autoOn && joint->UseConnect && !joint->HaveActiveConnect())
        return;
    auto* partnerBoard = dynamic_cast<Tdaska*>(partner);
    const TMacroPlacement placement(jointMacro.Spoj(), autoOn, board, partnerBoard);
    for (int k = 0; k < sections.Count(); ++k) {
        Tsection& section = *sections.Section(k);
        const TSectionType kind = section.SectionType();
        if (kind == TSEMakro) {
            if (TargetBoard(GetSectionVarInt(section, "J"), board, partnerBoard))
                RunNestedMacro(static_cast<TSectionMakro&>(section), budget, [&](TsectionHolder& nested) {
                    EvaluateGeometry(jointMacro, nested, board, partner, budget);
                });
            continue;
        }
        if (!IsGeometryKind(kind))
            continue;
        const TPrepared prepared(&sections);
        const int j = GetSectionVarInt(section, "J");
        Tdaska* target = TargetBoard(j, board, partnerBoard);
        if (!target)
            continue;
        const TSectionRun run{section, sections, *target, j, placement};
        switch (kind) {
        case TSEGrupa: MakeGrupa(run); break;
        case TSERaster: MakeRaster(run); break;
        case TSEPila: MakePila(run); break;
        case TSePocket: MakePocket(run); break;
        default: SetEdgeProcessing(section, *target); break;
        }
    }
}

void EvaluatePass(TsectionHolder& sections, TKastroObject& object, TKastroObject* partner, int pass,
                  TNestedRuns& budget)
{
    for (int k = 0; k < sections.Count(); ++k) {
        Tsection& section = *sections.Section(k);
        const TSectionType kind = section.SectionType();
        if (kind == TSEMakro) {
            if (GetSectionVarInt(section, "RT") == pass)
                RunNestedMacro(static_cast<TSectionMakro&>(section), budget, [&](TsectionHolder& nested) {
                    EvaluatePass(nested, object, partner, pass, budget);
                });
            continue;
        }
        if (kind != TSePotrosni)
            continue;
        const TPrepared prepared(&sections);
        if (GetSectionVarInt(section, "RT") != pass)
            continue;
        const int j = GetSectionVarInt(section, "J");
        TKastroObject* target = j == 0 ? &object : j == 1 ? partner : nullptr;
        if (dynamic_cast<Tdaska*>(target) || dynamic_cast<TElement*>(target))
            AddHardware(section, *target, pass == 0 ? 1 : 2);
    }
}

} // namespace

std::string GetSectionVarText(const Tsection& section, const std::string& name)
{
    std::string text;
    bool found = false;
    section.Varijable().GetVarValueAsString(name, text, found);
    return found ? text : std::string();
}

float GetSectionVarValue(Tsection& section, const std::string& name, float fallback)
{
    const std::string text = GetSectionVarText(section, name);
    if (TrimBlanks(text).empty())
        return fallback;
    TsectionHolder* holder = section.Parent();
    if (!holder)
        return 0;
    const TPrepared prepared(holder);
    return float(holder->UseParser(text, section));
}

int GetSectionVarInt(Tsection& section, const std::string& name, int fallback)
{
    const double value = std::nearbyint(GetSectionVarValue(section, name, float(fallback)));
    return value >= INT_MAX ? INT_MAX : value <= INT_MIN ? INT_MIN : int(value);
}

int HighestKeyNumber(const Tsection& section, const std::string& prefix)
{
    int highest = 0;
    for (const std::string& line : section.Varijable().Lines) {
        const std::string name = NameOfLine(line);
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 ||
            !SameTextAscii(std::string_view(name).substr(0, prefix.size()), prefix))
            continue;
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            highest = std::max(highest, std::stoi(std::string(digits)));
    }
    return highest;
}

void EvaluateJointMacro(TMakro& jointMacro, TsectionHolder& sections, Tdaska& board, TKastroObject* partner)
{
    TNestedRuns budget;
    EvaluateGeometry(jointMacro, sections, board, partner, budget);
}

void EvaluateMacroPass(TsectionHolder& sections, TKastroObject& object, TKastroObject* partner, int pass)
{
    TNestedRuns budget;
    EvaluatePass(sections, object, partner, pass, budget);
}

} // namespace kastro
