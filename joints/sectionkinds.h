#pragma once
// The section kinds with fields or operations of their own: [FORMULE] with its
// exports, [JOINT] with the fields derived from its lines, [MENU] with the user's
// choice, and [MAKRO] with the section list of the nested macro.

#include "joints/section.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TlinkList;

class TSectionFormula final : public Tsection {
public:
    explicit TSectionFormula(TsectionHolder* Aparent) : Tsection(TSEFormula, Aparent) {}
    // Lines named "##..." become variables of the macro's joint and lines named "#..."
    // shared variables of the list, each as its evaluated text; names of two
    // characters or fewer are not exported.
    void CalcSpecial(TlinkList& list);
};

class TSectionJoint final : public Tsection {
public:
    explicit TSectionJoint(TsectionHolder* Aparent) : Tsection(TSeJoint, Aparent) {}
    std::unique_ptr<Tsection> CreateFromSelf(TsectionHolder* Aparent) const override;

    // Derives the fields below from the lines.
    void SetSpecialVariables();
    // Sides becomes a copy (sides outside 0..5 are dropped); a CONNECT line, when the
    // section has one, is rewritten to list them.
    void SetConnectSides(const std::vector<std::uint8_t>& aSides);
    std::array<bool, 6> SidesBoolArray() const;
    // Switches one side on or off; Sides is then the sides on in ascending order.
    void ToggleSide(int aSide);
    bool HaveActiveConnect() const { return !Sides.empty(); }

    float MaxDistance = 0;
    float MinDistance = 0;
    float MinDevideH = 0;
    bool Devider = false;
    // Board sides 0..5 on which a one-sided joint looks for partners, in order.
    std::vector<std::uint8_t> Sides;
    bool AutoOn = false;
    bool UseConnect = false;

protected:
    void LinesLoaded() override { SetSpecialVariables(); }

private:
    void WriteConnectLine();
};

class TSectionMenu final : public Tsection {
public:
    explicit TSectionMenu(TsectionHolder* Aparent) : Tsection(TseMenu, Aparent) {}
    std::string GetMenuName() const;
    // The choices: lines other than the menu name and results whose value is an
    // integer other than -1, whole ("name=number").
    std::vector<std::string> GetMenuVarList() const;
    // The first result line takes the value; without one "RESULT" + menu name is added.
    void SetMenuResult(int Value);
};

class TSectionMakro final : public Tsection {
public:
    explicit TSectionMakro(TsectionHolder* Aparent);
    ~TSectionMakro() override;
    std::unique_ptr<Tsection> CreateFromSelf(TsectionHolder* Aparent) const override;
    std::string GetKastroSaveString() const override;
    bool SetKastroLoadString(const std::string& s) override;
    void SaveToXMLDATA(pugi::xml_node node) const override;
    void ReadFromXMLDATA(pugi::xml_node node) override;

    // The nested macro's sections.
    TsectionHolder& Makroi() { return *Fmakroi; }
    const TsectionHolder& Makroi() const { return *Fmakroi; }
    // The nested macro's name (the NAME line).
    std::string MakroName() const;

private:
    // False (logged) when the nested list lies too deep to be filled.
    bool NestingAllowed() const;
    std::unique_ptr<TsectionHolder> Fmakroi;
};

} // namespace kastro
