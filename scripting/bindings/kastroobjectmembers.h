/*
 * Adds a common set of script properties and one method to the class table of whichever model type
 * the template is given. Each property pairs a reader with, in most cases, a writer, both small
 * lambdas that call the object's own accessors, so changes made by a script go through the model's
 * setters. Formulas and angles are reached by index, which ties the name tables here to the
 * numbering of those accessors.
 */
#pragma once
// The members boards and elements share, each bound on the class T that registers it
// (the name, code, position, angles, sizes and formulas of the common base).

#include "model/kastroobject.h"
#include "scripting/bindings/bindingkit.h"

namespace kastro::bindings {

// The formula words of the formula accessor, in its index order.
inline constexpr const char* FormulaNames[FormulaCount] = {"XFormula", "YFormula", "ZFormula", "HFormula", "SFormula",
                                                           "DFormula", "KXFormula", "KYFormula", "KZFormula"};

// T must offer every accessor named below; a missing one shows up as a compile error where the
// template is instantiated for that class.
template <class T>
void AddPlacementMembers(TScriptClass& cls)
{
    const PropAccess rw = PropAccess::ReadWrite;
    // Stored formula texts: written without evaluation.
    const char* stored[] = {"XF", "YF", "ZF", "HF", "SF", "DF"};
    // The short names cover formulas 0 to 5 and read the same text as the long names: HF and
    // HFormula both return formula 3. They differ in writing, as these go through SetFormulaText
    // and the long ones through SetFormula.
    for (int k = 0; k < 6; ++k)
        cls.Property(stored[k], "String", rw, Reader<T>([k](T& o) { return o.GetFormula(k); }),
                     Writer<T, std::string>([k](T& o, const std::string& v) { o.SetFormulaText(k, v); }));
    // All nine formulas get a long name; the last three, KXFormula to KZFormula, have no short
    // form.
    for (int k = 0; k < FormulaCount; ++k)
        cls.Property(FormulaNames[k], "String", rw, Reader<T>([k](T& o) { return o.GetFormula(k); }),
                     Writer<T, std::string>([k](T& o, const std::string& v) { o.SetFormula(k, v); }));
    cls.Property("Visina", "Double", rw, Reader<T>([](T& o) { return o.Visina(); }),
                 Writer<T, double>([](T& o, double v) { o.SetVisina(v); }));
    cls.Property("Dubina", "Double", rw, Reader<T>([](T& o) { return o.Dubina(); }),
                 Writer<T, double>([](T& o, double v) { o.SetDubina(v); }));
    cls.Property("Sirina", "Double", rw, Reader<T>([](T& o) { return o.Sirina(); }),
                 Writer<T, double>([](T& o, double v) { o.SetSirina(v); }));
    cls.Property("Debljina", "Double", rw, Reader<T>([](T& o) { return o.GetDebljina(); }),
                 Writer<T, double>([](T& o, double v) { o.SetDebljina(v); }));
    cls.Property("XPos", "Double", rw, Reader<T>([](T& o) { return o.XPos(); }),
                 Writer<T, double>([](T& o, double v) { o.SetXPos(v); }));
    cls.Property("YPos", "Double", rw, Reader<T>([](T& o) { return o.YPos(); }),
                 Writer<T, double>([](T& o, double v) { o.SetYPos(v); }));
    cls.Property("ZPos", "Double", rw, Reader<T>([](T& o) { return o.ZPos(); }),
                 Writer<T, double>([](T& o, double v) { o.SetZPos(v); }));
    // Angle setter indexes: 1 about the vertical, 0 about X, 2 about Z.
    const std::pair<const char*, int> angles[] = {{"Kut", 1}, {"XKut", 0}, {"ZKut", 2}};
    // The index in each pair goes to both GetKut and SetKut, so Kut reads and writes angle 1
    // although it is listed first.
    for (const auto& [name, index] : angles) {
        // The index is copied to a plain variable because C++17 does not let a lambda capture a
        // structured binding.
        const int k = index;
        cls.Property(name, "Single", rw, Reader<T>([k](T& o) { return o.GetKut(k); }),
                     Writer<T, double>([k](T& o, double v) { o.SetKut(k, v); }));
    }
    cls.Property("Naziv", "String", rw, Reader<T>([](T& o) { return o.Naziv(); }),
                 Writer<T, std::string>([](T& o, const std::string& v) { o.SetNaziv(v); }));
    cls.Property("Vrsta", "Integer", rw, Reader<T>([](T& o) { return o.Vrsta(); }),
                 Writer<T, int>([](T& o, int v) { o.SetVrsta(v); }));
    // The code expands its template when read; scripts may not assign it.
    cls.Property("Sifra", "string", rw, Reader<T>([](T& o) { return o.GetSifra(); }));
    // CleanSifra has a writer where Sifra has none, so this is the property through which a script
    // changes the code.
    cls.Property("CleanSifra", "string", rw, Reader<T>([](T& o) { return o.CleanSifra(); }),
                 Writer<T, std::string>([](T& o, const std::string& v) { o.SetCleanSifra(v); }));
    cls.Property("Artikl", "boolean", rw, Reader<T>([](T& o) { return o.Artikl(); }),
                 Writer<T, bool>([](T& o, bool v) { o.SetArtikl(v); }));
    cls.Property("Visible", "boolean", rw, Reader<T>([](T& o) { return o.Visible(); }),
                 Writer<T, bool>([](T& o, bool v) { o.SetVisible(v); }));
    cls.Property("Selected", "boolean", rw, Reader<T>([](T& o) { return o.Selected(); }),
                 Writer<T, bool>([](T& o, bool v) { o.SetSelected(v); }));
    cls.Property("Changed", "boolean", rw, Reader<T>([](T& o) { return o.Changed(); }),
                 Writer<T, bool>([](T& o, bool v) { o.SetChanged(v); }));
    cls.Property("CanBeUsed", "boolean", PropAccess::Read, Reader<T>([](T& o) { return o.GetCanBeUsed(); }));
    // The misspelt name is the one scripts call, so correcting it here would break them.
    cls.Method("HaveCustomFielsds", "Function  HaveCustomFielsds:boolean",
               [](NativeCall& c) { c.ReturnBool(Self<T>(c).HaveCustomFielsds()); });
}

} // namespace kastro::bindings
