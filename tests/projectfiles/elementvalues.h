/*
 * Pairs a setter with a getter for groups of element values, so that a test can treat very
 * different state alike. The setter changes one TElement, the element goes through the storage
 * being tested, and the getter turns what came back into a single string to compare with the
 * string from before. Each call builds the list anew and it holds no element, so rows share
 * nothing but the element they are given.
 */
#pragma once
// What an element keeps in its node, row by row: each row sets a value away from what
// a new element has and reads it as text. A project saved and opened again and an
// element file loaded from the library must both give back every row as it was set.

#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "foundation/numtext.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementevents.h"
#include "model/holder.h"
#include "model/scripmenu.h"
#include "model/walllist.h"
#include "scene/renderablelightsources.h"

#include <functional>
#include <string>
#include <vector>

namespace kastro::testing {

// The names are separated by single spaces, and one row may cover several of them when its setter
// changes them together.
struct TElementValue {
    // The attributes and nodes of the element node that hold the value.
    std::string attributes;
    std::function<void(TElement&)> set;
    // Reads everything that set changed, and in a fixed order, so that two elements alike in these
    // values give equal strings.
    std::function<std::string(TElement&)> get;
};

// Give each row an element of its own: ETIPE and ELIGHT both set the element type, so on a shared
// element the later type would replace the earlier. The element also needs a ParentHolder, because
// the EZID row goes through it to move the element to wall 10002.
inline std::vector<TElementValue> ElementNodeValues()
{
    // Getters capture this by value, since the returned rows outlive this call and a reference to
    // the local would dangle.
    const auto real = [](double v) { return FloatToText(v); };
    return {
        {"ENAME", [](TElement& e) { e.SetNaziv("Sudoper 60"); }, [](TElement& e) { return e.Naziv(); }},
        {"EXPOX EYPOS EZPOS EVISINA ESIRINA EDUBINA EDEBLJINA",
         [](TElement& e) { e.Initialize(120, 40, 30, 700, 500, 540, 16); },
         [real](TElement& e) {
             return real(e.XPos()) + " " + real(e.YPos()) + " " + real(e.ZPos()) + " " + real(e.Visina()) + " " +
                    real(e.Sirina()) + " " + real(e.Dubina()) + " " + real(e.GetDebljina());
         }},
        {"EKUT EXKUT EZKUT",
         [](TElement& e) {
             // The three angles differ, so a mix-up of axes changes the text. The getter reads
             // them back as XKut, Kut and ZKut.
             e.SetKut(0, 10);
             e.SetKut(1, 15);
             e.SetKut(2, 5);
         },
         [real](TElement& e) { return real(e.XKut()) + " " + real(e.Kut()) + " " + real(e.ZKut()); }},
        {"ETIPE", [](TElement& e) { e.SetTipElementa(VC); }, [](TElement& e) { return std::to_string(e.TipElementa); }},
        {"EVISIBLE", [](TElement& e) { e.SetVisible(false); }, [](TElement& e) { return std::to_string(e.Visible()); }},
        {"ECIJENA", [](TElement& e) { e.SetCijenaE(123.5f); }, [real](TElement& e) { return real(e.FiksnaCijena); }},
        {"EEDITABLE ELOCKED",
         [](TElement& e) {
             e.Editable = false;
             e.Locked = true;
         },
         [](TElement& e) { return std::to_string(e.Editable) + std::to_string(e.Locked); }},
        {"EXF EYF EZF EHF ESF EDF EKXF EKYF EKZF",
         [](TElement& e) {
             // The text is derived from the index, so no two slots hold the same formula and a
             // value read into the wrong slot shows. The loop includes fiKZ itself.
             for (int i = fiX; i <= fiKZ; ++i)
                 e.SetFormula(i, std::to_string(10 + i));
         },
         [](TElement& e) {
             std::string text;
             // The semicolon after each formula keeps an empty slot visible and stops neighbouring
             // texts from running together.
             for (int i = fiX; i <= fiKZ; ++i)
                 text += e.GetFormula(i) + ";";
             return text;
         }},
        {"EKOL", [](TElement& e) { e.Quantity = 3; }, [](TElement& e) { return std::to_string(e.GetQuantity()); }},
        {"EOPIS ENAPOMENA EARTIKL",
         [](TElement& e) {
             e.Opis = "Opis";
             e.Napomena = "Napomena";
             e.SetArtikl(true);
         },
         [](TElement& e) { return e.Opis + e.Napomena + std::to_string(e.Artikl()); }},
        {"EMINV EMINS EMIND EMAXV EMAXS EMAXD EKORAKV EKORAKS EKORAKD EVKON ESKON EDKON",
         [](TElement& e) {
             // All nine limits and steps have different values, so any two of them exchanged would
             // change the text.
             e.MinVisina = 100, e.MinSirina = 200, e.MinDubina = 300;
             e.MaxVisina = 900, e.MaxSirina = 1200, e.MaxDubina = 700;
             e.KorakV = 5, e.KorakS = 10, e.KorakD = 20;
             e.VKorakOn = e.SKorakOn = e.DKorakOn = false;
         },
         [](TElement& e) {
             std::string text;
             // The flags are cast to int because a braced list in a range-for needs one element
             // type. The row reads "100 200 300 900 1200 700 5 10 20 0 0 0 ".
             for (int v : {e.MinVisina, e.MinSirina, e.MinDubina, e.MaxVisina, e.MaxSirina, e.MaxDubina, e.KorakV,
                           e.KorakS, e.KorakD, int(e.VKorakOn), int(e.SKorakOn), int(e.DKorakOn)})
                 text += std::to_string(v) + " ";
             return text;
         }},
        {"ELOCKV ELOCKS ELOCKD ELOCKN",
         [](TElement& e) { e.LockV = e.LockS = e.LockD = e.LockN = true; },
         [](TElement& e) { return std::to_string(e.LockV + e.LockS + e.LockD + e.LockN); }},
        {"ELPWD ELLWPWD",
         [](TElement& e) {
             e.SetNewEditPassword("", "tajna");
             e.SetNewLockPassword("", "brava");
         },
         [](TElement& e) { return e.LockPassWord() + " " + e.LockWindowPass(); }},
        {"ESOFS EDOFS",
         [](TElement& e) {
             // Index 0 is read back as SirinaOfset and index 1 as DubinaOfset. The negative value
             // shows that the sign is kept, and both halves are exact in binary, so no rounding
             // enters the text.
             e.SetOfset(0, 12.5);
             e.SetOfset(1, -7.5);
         },
         [real](TElement& e) { return real(e.SirinaOfset) + " " + real(e.DubinaOfset); }},
        {"EZID", [](TElement& e) { e.ParentHolder->ListaZidova().MoveToWall(&e, 10002); }, [](TElement& e) { return std::to_string(e.ZidIndex); }},
        {"ETIPIZCJ ECHIBRID",
         [](TElement& e) {
             e.TipIzracunaCijene = 2;
             e.HibridniIzracun = true;
         },
         [](TElement& e) { return std::to_string(e.TipIzracunaCijene) + std::to_string(e.HibridniIzracun); }},
        {"ESIFRA", [](TElement& e) { e.SetCleanSifra("K-60"); }, [](TElement& e) { return e.CleanSifra(); }},
        {"EDEFVIS EDEFDUB EDEFSIR",
         [](TElement& e) { e.DefVisina = 720, e.DefDubina = 560, e.DefSirina = 600; },
         [](TElement& e) {
             return std::to_string(e.DefVisina) + " " + std::to_string(e.DefDubina) + " " + std::to_string(e.DefSirina);
         }},
        {"EMODEL EFIXM EDEMOON ESMKU ETIPKU",
         [](TElement& e) {
             // Reads back as "M-171112": the model name, two flags set to 1, then 1 and 2.
             e.Model = "M-17";
             e.FixniModel = e.DekorModelaOnly = true;
             e.SmjerKutnog = 1, e.TipKutnog = 2;
         },
         [](TElement& e) {
             return e.Model + std::to_string(e.FixniModel) + std::to_string(e.DekorModelaOnly) +
                    std::to_string(e.SmjerKutnog) + std::to_string(e.TipKutnog);
         }},
        {"EDPVE EDPVKUE EDPYE EPPUE EPVNS",
         [](TElement& e) {
             // Reads back as "00021": three flags turned off, the position 2 and one flag turned
             // on.
             e.PromjeniVisinu = e.PromjeniVisinuKodUcitavanja = e.PromjeniY = false;
             e.PolozajUcitanog = 2;
             e.PribrojiV_NStandardu = true;
         },
         [](TElement& e) {
             return std::to_string(e.PromjeniVisinu) + std::to_string(e.PromjeniVisinuKodUcitavanja) +
                    std::to_string(e.PromjeniY) + std::to_string(e.PolozajUcitanog) +
                    std::to_string(e.PribrojiV_NStandardu);
         }},
        {"EIVNE", [](TElement& e) { e.InternaVisinaNogica = 100; }, [real](TElement& e) { return real(e.InternaVisinaNogica); }},
        {"EIDVR", [](TElement& e) { e.SetVrsta(3); }, [](TElement& e) { return std::to_string(e.Vrsta()); }},
        {"EJPD EEZEV EPRINT EPRINTCH EIGCO",
         [](TElement& e) {
             // The getter uses another order than these lines and gives "01001".
             e.JaviPorukuOZaokruzenojDimenziji = e.Printable = e.PrintableChildren = false;
             e.ZabraniEditVarijabli = true;
             e.SetIgnoreCollision(true);
         },
         [](TElement& e) {
             return std::to_string(e.JaviPorukuOZaokruzenojDimenziji) + std::to_string(e.ZabraniEditVarijabli) +
                    std::to_string(e.Printable) + std::to_string(e.PrintableChildren) +
                    std::to_string(e.IgnoreCollision());
         }},
        {"EANCH", [](TElement& e) { e.SetAnchorset(AnchorBit(acDesno) | AnchorBit(acGore)); },
         [](TElement& e) { return std::to_string(AnchorSetToInt(e.Anchorset())); }},
        {"ECUFI",
         [](TElement& e) {
             auto* field = new TEditVar;
             field->SetVarName("IOR");
             field->SetCategory("POVRAY");
             e.CustomFields().Add(field);
         },
         [](TElement& e) { return e.HaveCustomFielsds() ? e.CustomFields().SaveToString() : std::string(); }},
        {"SCMENU", [](TElement& e) { Scriptmenu(e).NewMi("Uredi", "uredi.kps"); },
         [](TElement& e) {
             // A missing menu and a menu without entries both read as an empty string, so a lost
             // entry shows up as a difference in text and the null pointer is never followed.
             const TScripMenu* menu = FindScriptmenu(e);
             return menu && menu->Count() ? menu->GetSmI(0)->MenItemName + menu->GetSmI(0)->ScripFile : std::string();
         }},
        // A lamp's light as the user set it up.
        {"ELIGHT",
         [](TElement& e) {
             // The type has to be set first, because the next line already dereferences the
             // element's light source. The cast there is to a reference and throws std::bad_cast
             // if the source is of another class.
             e.SetTipElementa(LAM);
             auto& light = dynamic_cast<TGlLight&>(*e.GLLightSource());
             // The fractions 2.5, 1.5 and 0.25 are exact as float, so widening them to double for
             // the text adds no stray digits.
             light.SetFadeDistance(2.5f);
             light.SetFadePower(1.5f);
             light.Light()->SetSpotCutOff(30);
             light.Light()->Diffuse().SetComponent(1, 0.25f);
         },
         [real](TElement& e) {
             // A pointer cast gives null where the setter's reference cast would throw, so an
             // element that came back without its light yields "no light" and fails as a plain
             // comparison.
             auto* light = dynamic_cast<TGlLight*>(e.GLLightSource());
             if (!light || !light->Light())
                 return std::string("no light");
             // The number of children is part of the text, so a light that gains or loses a child
             // is noticed even if its settings agree.
             return real(light->FadeDistance()) + " " + real(light->FadePower()) + " " +
                    real(light->Light()->SpotCutOff()) + " " + real(light->Light()->Diffuse().G()) + " " +
                    std::to_string(light->Children().Count());
         }},
        {"EVAR EEVENT",
         [](TElement& e) {
             // B is written in terms of A, and the getter lists the variables by index, so a
             // changed order shows as well as a lost line.
             e.Varijable().Add("A=5");
             e.Varijable().Add("B=A*2");
             e.Events().SetEvent(EonChangeEvent, "change.pas");
         },
         [](TElement& e) {
             std::string text;
             for (int i = 0; i < e.Varijable().Count(); ++i)
                 text += e.Varijable()[i] + ";";
             for (const std::string& line : e.Events().Lines())
                 text += line + ";";
             return text;
         }},
        {"DASKE ELMLIST",
         [](TElement& e) {
             // The board and the child element are tied to e only by the parent passed at
             // creation; the getter looks for them in e's own lists. The quote marks in the remark
             // check that such characters survive being written as quoted text.
             Tdaska* side = Tdaska::CreateDaska(&e, 0, 0, 0, 720, 560, 18);
             side->SetNaziv("Bok");
             side->Primjedba = "edge \"A\"";
             auto* child = new TElement(&e, 300, 18);
             child->SetNaziv("Ladica");
         },
         [](TElement& e) {
             std::string text;
             for (int i = 0; i < e.ChildDaska().Count(); ++i)
                 if (auto* board = dynamic_cast<Tdaska*>(e.ChildDaska().Item(i)))
                     text += board->Naziv() + board->Primjedba + ";";
             for (int i = 0; i < e.ElmList().Count(); ++i)
                 text += e.ElmList().Item(i)->Naziv() + ";";
             return text;
         }},
    };
}

} // namespace kastro::testing
