/*
 * Holds the lines of one macro section and finds values for names those lines lack. A lookup
 * reaches GetOutVarValue through the callback of Fvarijable, goes through the neighbouring
 * sections in the order LookupOrder gives for the kind, and then asks the holder for what lies
 * outside. Evaluating a neighbour's line can start the same path again, so TLookupBound guards
 * against names that refer to each other in a circle. Saving and loading turn the lines into comma
 * text, with the item and element names taken from one table.
 */
#include "joints/section.h"

#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "joints/lookupbound.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"

#include <pugixml.hpp>

#include <array>

namespace kastro {
namespace {

// Indexed by the value of TSectionType, so a row must stand at the place of its enumerator.
constexpr std::array<TSectionNames, kSectionTypeCount> kNames{{
    {"VARIJABLE", "SECVAR", "MSVA", false},
    {"FORMULE", "SECFOR", "MSFO", false},
    {"GRUPA", "SECRU", "MSGR", true},
    {"RASTER", "SECRAS", "MSRA", true},
    {"PILA", "SECPIL", "MSPI", true},
    {"MAKRO", "SECMAK", "MSMA", true},
    {"POTROSNI", "SECPOT", "MSPO", true},
    {"MENU", "SECMENU", "MSME", true},
    {"OBRADARUBA", "SECOBR", "MSOR", true},
    {"JOINT", "SECJOINT", "MSJO", false},
    {"POCKET", "SECPOCK", "MSPOCK", true},
}};

// The steps of a lookup, in the order each kind takes them.
enum class Step { Formulas, Variables, MenuResults };

std::vector<Step> LookupOrder(TSectionType type)
{
    // No kind is sent back to its own sort of section: the name is already known to be absent from
    // the asking lines. Variables do not ask the formulas either, only the menu results.
    switch (type) {
    case TSEVar:
        return {Step::MenuResults};
    case TSEFormula:
        return {Step::Variables, Step::MenuResults};
    case TseMenu:
        return {Step::Formulas, Step::Variables};
    default:
        return {Step::Formulas, Step::Variables, Step::MenuResults};
    }
}

// The value of a line the section holds, evaluated in its own list.
bool ValueOfLineIn(Tsection* section, const std::string& name, double& value)
{
    if (!section || !section->Varijable().IsVar(name))
        return false;
    // The result flag is dropped on purpose of the search: a line that exists ends it, even when
    // its evaluation reports nothing found.
    bool found = false;
    section->Varijable().GetVarValue(name, value, found);
    return true;
}

} // namespace

const TSectionNames& SectionNames(TSectionType type)
{
    // A value beyond the table falls back to the first row, so the reference is valid for any
    // input.
    return kNames[type < kSectionTypeCount ? type : 0];
}

Tsection::Tsection(TSectionType type, TsectionHolder* Aparent)
    : FSectionType(type), Fvarijable(std::make_unique<Tvarijable>(this)), FParent(Aparent)
{
    // The callback keeps this pointer, so a section must stay at its address; copying is disabled
    // in the class. The call is virtual and reaches an override in a derived kind.
    Fvarijable->GetOutVarValue = [this](const std::string& name, bool& found) { return GetOutVarValue(name, found); };
}

Tsection::~Tsection()
{
    // Members are destroyed after this body, so a lookup arriving while the lines go away finds no
    // parent and answers not found.
    FParent = nullptr;
}

double Tsection::GetOutVarValue(const std::string& Varname, bool& Found)
{
    Found = false;
    if (!FParent)
        return 0;
    // Lives until the end of the call, so lookups nested inside the evaluation below run while it
    // exists.
    const TLookupBound bound;
    // With A=B in one section and B=A in another the calls would go on forever. Answering 0 as
    // found stops the search here instead of sending it on to the next step.
    if (bound.Tripped()) {
        Found = true;
        return 0;
    }
    double value = 0;
    bool done = false;
    // The first section holding the name wins: for a [GRUPA] section a name present in both the
    // formulas and the variables takes the formula's value.
    for (const Step step : LookupOrder(FSectionType)) {
        if (step == Step::Formulas)
            done = ValueOfLineIn(FParent->FormulaSection(), Varname, value);
        else if (step == Step::Variables)
            done = ValueOfLineIn(FParent->VarSection(), Varname, value);
        else
            done = ISMenuResult(Varname, value);
        if (done) {
            Found = true;
            break;
        }
    }
    if (!done)
        value = FParent->GetParentVarValue(Varname, Found);
    // The bound can trip deeper down during the search, and a value that came out of a circle is
    // replaced by 0. Only the outermost lookup records the error, so one circle is reported once
    // and not at every level.
    if (bound.Tripped()) {
        if (bound.Outermost()) {
            const std::string error = LookupCircleError(Varname);
            Fvarijable->flastError += error;
            LogError(error);
        }
        Found = true;
        return 0;
    }
    return value;
}

bool Tsection::ISMenuResult(const std::string& name, double& Value)
{
    Value = 0;
    // The test on the name comes first and spares the walk over the sections for ordinary names.
    // It ignores case.
    if (!FParent || UpperAscii(name).find("RESULT") == std::string::npos)
        return false;
    bool held = false;
    // There is no early exit, so every menu section that holds the name is evaluated: if two give
    // 1 and 2, the answer is 2.
    for (int i = 0; i < FParent->Count(); ++i) {
        Tsection* section = FParent->Section(i);
        double value = 0;
        if (section->SectionType() == TseMenu && ValueOfLineIn(section, name, value)) {
            Value = value;
            held = true;
        }
    }
    return held;
}

std::unique_ptr<Tsection> Tsection::CreateFromSelf(TsectionHolder* Aparent) const
{
    // Made through NewSection so that the copy has the derived class of its kind, and its outside
    // lookups go to Aparent.
    auto copy = NewSection(FSectionType, Aparent);
    copy->Varijable().Kopiraj(*Fvarijable);
    return copy;
}

std::string Tsection::GetKastroSaveString() const
{
    // The second JoinCommaText keeps the whole item as one field, so the commas between the lines
    // do not split it when it is put in a longer list.
    return JoinCommaText({std::string(SectionNames(FSectionType).Item) + "=" + JoinCommaText(Fvarijable->Lines)});
}

bool Tsection::ItemValue(const std::string& s, std::string& value) const
{
    const std::string item = SectionNames(FSectionType).Item;
    for (const std::string& line : SplitCommaText(s))
        if (NameOfLine(line) == item && line.size() > item.size()) {
            value = ValueOfLine(line);
            return true;
        }
    return false;
}

bool Tsection::SetKastroLoadString(const std::string& s)
{
    std::string value;
    const bool read = ItemValue(s, value);
    if (read)
        Fvarijable->Lines = SplitCommaText(value);
    // Runs even when no item was found and the old lines were kept, so a derived kind is told in
    // both cases.
    LinesLoaded();
    return read;
}

void Tsection::SaveToXMLDATA(pugi::xml_node node) const
{
    node.append_child(SectionNames(FSectionType).Xml).append_attribute("DAT") = JoinCommaText(Fvarijable->Lines).c_str();
}

void Tsection::ReadFromXMLDATA(pugi::xml_node node)
{
    // The node is the section's own element, while SaveToXMLDATA gets the parent and appends to
    // it. Without the attribute the lines stay as they are.
    if (const pugi::xml_attribute dat = node.attribute("DAT"))
        Fvarijable->Lines = SplitCommaText(dat.value());
    LinesLoaded();
}

std::unique_ptr<Tsection> NewSection(TSectionType type, TsectionHolder* Aparent)
{
    // Each enumerator has its case; a number cast from outside the enumeration gives null.
    switch (type) {
    case TSEVar:
        return std::make_unique<TSectionVar>(Aparent);
    case TSEFormula:
        return std::make_unique<TSectionFormula>(Aparent);
    case TSEGrupa:
        return std::make_unique<TSectionGRupa>(Aparent);
    case TSERaster:
        return std::make_unique<TSectionRaster>(Aparent);
    case TSEPila:
        return std::make_unique<TSectionPila>(Aparent);
    case TSEMakro:
        return std::make_unique<TSectionMakro>(Aparent);
    case TSePotrosni:
        return std::make_unique<TSectionPotrosni>(Aparent);
    case TseMenu:
        return std::make_unique<TSectionMenu>(Aparent);
    case TSeObradaRuba:
        return std::make_unique<TSectionObradaRuba>(Aparent);
    case TSeJoint:
        return std::make_unique<TSectionJoint>(Aparent);
    case TSePocket:
        return std::make_unique<TSectionPocket>(Aparent);
    }
    return nullptr;
}

} // namespace kastro
