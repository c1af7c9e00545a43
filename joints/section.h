#pragma once
// One section of a joint macro: its lines (name=expression) and how it answers the
// names its lines do not hold: the macro's formulas and variables, the user's menu
// choices and finally the joint outside the macro. Each kind writes itself as a text
// item of the project text and as an XML element.

#include "foundation/variables.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pugi {
class xml_node;
}

namespace kastro {

class TsectionHolder;

enum TSectionType : std::uint8_t {
    TSEVar = 0,
    TSEFormula,
    TSEGrupa,
    TSERaster,
    TSEPila,
    TSEMakro,
    TSePotrosni,
    TseMenu,
    TSeObradaRuba,
    TSeJoint,
    TSePocket,
};
constexpr int kSectionTypeCount = 11;

// The names of a kind: the section header in a macro file (numbered kinds add their
// counter), the project-text item and the XML element.
struct TSectionNames {
    const char* Header;
    const char* Item;
    const char* Xml;
    bool Numbered;
};
const TSectionNames& SectionNames(TSectionType type);

class Tsection {
public:
    Tsection(TSectionType type, TsectionHolder* Aparent);
    virtual ~Tsection();
    Tsection(const Tsection&) = delete;
    Tsection& operator=(const Tsection&) = delete;

    TSectionType SectionType() const { return FSectionType; }
    Tvarijable& Varijable() { return *Fvarijable; }
    const Tvarijable& Varijable() const { return *Fvarijable; }
    TsectionHolder* Parent() const { return FParent; }

    // A name the section's own lines do not hold, asked in the order of its kind;
    // 0 and not found for a section outside any list.
    virtual double GetOutVarValue(const std::string& Varname, bool& Found);
    // A new section of the same kind under Aparent with a copy of every line.
    virtual std::unique_ptr<Tsection> CreateFromSelf(TsectionHolder* Aparent) const;

    // The text item: the comma text of one line "ITEM=" + the lines as comma text.
    virtual std::string GetKastroSaveString() const;
    // False when the text holds no item of this kind.
    virtual bool SetKastroLoadString(const std::string& s);
    // Appends the section's element (attribute DAT: the lines as comma text).
    virtual void SaveToXMLDATA(pugi::xml_node node) const;
    virtual void ReadFromXMLDATA(pugi::xml_node node);

    // A name holding "RESULT" that some [MENU] section of the list holds; the last
    // such section gives the value.
    bool ISMenuResult(const std::string& name, double& Value);

protected:
    // The lines changed as a whole (read from a file, a text item or XML).
    virtual void LinesLoaded() {}
    // The value of the item of this kind in a text item; false when absent.
    bool ItemValue(const std::string& s, std::string& value) const;

private:
    TSectionType FSectionType;
    std::unique_ptr<Tvarijable> Fvarijable;
    TsectionHolder* FParent;
};

// The kinds that add nothing to the base: they describe what the evaluation makes.
template <TSectionType Kind>
class TPlainSection final : public Tsection {
public:
    explicit TPlainSection(TsectionHolder* Aparent) : Tsection(Kind, Aparent) {}
};
using TSectionVar = TPlainSection<TSEVar>;
using TSectionGRupa = TPlainSection<TSEGrupa>;
using TSectionRaster = TPlainSection<TSERaster>;
using TSectionPila = TPlainSection<TSEPila>;
using TSectionPotrosni = TPlainSection<TSePotrosni>;
using TSectionObradaRuba = TPlainSection<TSeObradaRuba>;
using TSectionPocket = TPlainSection<TSePocket>;

// A new empty section of the kind under the list.
std::unique_ptr<Tsection> NewSection(TSectionType type, TsectionHolder* Aparent);

} // namespace kastro
