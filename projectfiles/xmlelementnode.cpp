/*
 * Writes an element to its XML node and builds it again from one. Writing puts the element's own
 * values down as attributes, then its parts as child nodes, and calls itself for nested elements.
 * Reading goes through an attribute table in two stages: early values decide which object is made
 * and how it is initialized, then setters fill in the rest, and the child nodes follow in document
 * order. Records the element cannot interpret sit in its KeptRecords and go back out on the next
 * write. An element without a parent is owned by the reading call until the holder or the caller
 * takes it.
 */
#include "projectfiles/xmlelementnode.h"

#include "foundation/editablevarlist.h"
#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/stringlist.h"
#include "joints/elementlinks.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementevents.h"
#include "model/holder.h"
#include "model/potrosni.h"
#include "projectfiles/dimensionrecords.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/readingcontext.h"
#include "projectfiles/xmlboardnode.h"
#include "projectfiles/xmlelementrecords.h"
#include "projectfiles/xmlnameindex.h"
#include "projectfiles/xmlrecords.h"
#include "projectfiles/xmlsortedattributes.h"
#include "projectfiles/xmlvalues.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace kastro {

namespace {

// The position in this array is the formula index passed to GetFormula, so EXF is formula 0 and
// EDF formula 5. The read table names the same formulas by their fi constants, and reordering the
// keys here would store formulas under the wrong names.
constexpr std::array<const char*, 6> ElementFormulaKeys = {"EXF", "EYF", "EZF", "EHF", "ESF", "EDF"};
constexpr std::array<const char*, 3> ElementSizeFormulaKeys = {"EKXF", "EKYF", "EKZF"};
// Values of ETIPE that, in files up to version 15, decide the class whatever ECLAS says; see
// ReadEarlyValues.
constexpr int FrontElementType = 7, HandleElementType = 14;

// The names written here must match the entries of ElementAttributeTable, which reads them back. A
// value added on one side only is lost at the next save or reopen.
void WriteAttributes(pugi::xml_node node, TElement& e, int level)
{
    const std::string* keptClass = FindKept(e.KeptRecords, "@ECLAS");
    PutText(node, "ECLAS", keptClass ? *keptClass : std::string(e.ClassName()));
    PutInt(node, "ELVL", level);
    PutText(node, "ENAME", e.Naziv());
    PutReal(node, "EKUT", e.Kut());
    PutReal(node, "EXPOX", e.XPos());
    PutReal(node, "EYPOS", e.YPos());
    PutReal(node, "EZPOS", e.ZPos());
    PutReal(node, "EVISINA", e.Visina());
    PutReal(node, "EDUBINA", e.Dubina());
    PutReal(node, "EDEBLJINA", e.GetDebljina());
    PutReal(node, "ESIRINA", e.Sirina());
    PutInt(node, "ETIPE", e.TipElementa);
    PutBool(node, "EVISIBLE", e.Visible());
    PutText(node, "EIMPORTNAME", e.ImportName);
    PutReal(node, "ECIJENA", e.GetCijenaE());
    PutBool(node, "EEDITABLE", e.Editable);
    PutBool(node, "ELOCKED", e.Locked);
    for (std::size_t i = 0; i < ElementFormulaKeys.size(); ++i)
        PutText(node, ElementFormulaKeys[i], e.GetFormula(int(i)));
    // The size formulas follow on from fiKX: EKXF is fiKX + 0, EKYF is fiKX + 1 and EKZF is fiKX +
    // 2, so these three indices have to stay consecutive.
    for (std::size_t i = 0; i < ElementSizeFormulaKeys.size(); ++i)
        PutText(node, ElementSizeFormulaKeys[i], e.GetFormula(fiKX + int(i)));
    PutInt(node, "EKOL", e.GetQuantity());
    PutReal(node, "EXKUT", e.XKut());
    PutReal(node, "EZKUT", e.ZKut());
    PutText(node, "EOPIS", e.Opis);
    PutText(node, "ENAPOMENA", e.Napomena);
    PutBool(node, "EARTIKL", e.Artikl());
    PutInt(node, "EMINV", e.MinVisina);
    PutInt(node, "EMINS", e.MinSirina);
    PutInt(node, "EMIND", e.MinDubina);
    PutInt(node, "EMAXV", e.MaxVisina);
    PutInt(node, "EMAXS", e.MaxSirina);
    PutInt(node, "EMAXD", e.MaxDubina);
    PutInt(node, "EKORAKV", e.KorakV);
    PutInt(node, "EKORAKS", e.KorakS);
    PutInt(node, "EKORAKD", e.KorakD);
    PutBool(node, "EVKON", e.VKorakOn);
    PutBool(node, "ESKON", e.SKorakOn);
    PutBool(node, "EDKON", e.DKorakOn);
    PutBool(node, "ELOCKV", e.LockV);
    PutBool(node, "ELOCKS", e.LockS);
    PutBool(node, "ELOCKD", e.LockD);
    PutBool(node, "ELOCKN", e.LockN);
    // Plain text, as peers and scripts read them; never logged.
    PutText(node, "ELPWD", e.LockPassWord());
    PutText(node, "ELLWPWD", e.LockWindowPass());
    PutReal(node, "ESOFS", e.SirinaOfset);
    PutReal(node, "EDOFS", e.DubinaOfset);
    PutInt(node, "EZID", e.ZidIndex);
    // A top element saves its place in its wall row as it stands now.
    PutInt(node, "EZIDIND", e.ParentHolder ? e.GetIndexOnWall() : e.IndexOnWall);
    PutInt(node, "ETIPIZCJ", e.TipIzracunaCijene);
    PutBool(node, "ECHIBRID", e.HibridniIzracun);
    PutText(node, "ESIFRA", e.CleanSifra());
    PutInt(node, "EDEFVIS", e.DefVisina);
    PutInt(node, "EDEFDUB", e.DefDubina);
    PutInt(node, "EDEFSIR", e.DefSirina);
    PutText(node, "EMODEL", e.Model);
    PutBool(node, "EFIXM", e.FixniModel);
    PutBool(node, "EDEMOON", e.DekorModelaOnly);
    PutInt(node, "ESMKU", e.SmjerKutnog);
    PutInt(node, "ETIPKU", e.TipKutnog);
    PutBool(node, "EDPVE", e.PromjeniVisinu);
    PutBool(node, "EDPVKUE", e.PromjeniVisinuKodUcitavanja);
    PutBool(node, "EDPYE", e.PromjeniY);
    PutInt(node, "EPPUE", e.PolozajUcitanog);
    PutBool(node, "EPVNS", e.PribrojiV_NStandardu);
    PutReal(node, "EIVNE", e.InternaVisinaNogica);
    PutInt(node, "EIDVR", e.Vrsta());
    // The event lines are joined into one comma text. Their position identifies them when
    // ReadEvents puts them back, so their order must not change.
    PutText(node, "EEVENT", JoinCommaText(e.Events().Lines()));
    PutBool(node, "EJPD", e.JaviPorukuOZaokruzenojDimenziji);
    PutBool(node, "EEZEV", e.ZabraniEditVarijabli);
    // The anchor set is packed into one integer here and unpacked by IntToAnchorSet on reading, so
    // the two conversions have to agree.
    PutInt(node, "EANCH", AnchorSetToInt(e.Anchorset()));
    PutBool(node, "EPRINT", e.Printable);
    PutBool(node, "EPRINTCH", e.PrintableChildren);
    // Written only when set. Without the attribute its setter has nothing to apply, and a reopened
    // element keeps the value it was constructed with.
    if (e.IgnoreCollision())
        PutBool(node, "EIGCO", true);
}

// A lamp's light as set up; without one, the record a file gave goes back as it came.
void WriteLightNode(pugi::xml_node node, TElement& e)
{
    if (TPositonObject* light = e.GLLightSource())
        node.append_child("ELIGHT").text().set(light->SaveToString().c_str());
    else
        WriteKeptNode(node, e.KeptRecords, "ELIGHT");
}

// The counterpart of WriteLightNode: an element with a light source loads the text into it, one
// without keeps the whole node so that the next write can return it.
void ReadLightNode(const pugi::xml_node& node, TElement& e)
{
    if (TPositonObject* light = e.GLLightSource()) {
        // An empty ELIGHT leaves the light with the settings it already has.
        if (*node.text().get())
            light->LoadFromString(node.text().get());
    } else
        KeepNode(e.KeptRecords, node);
}

// ReadChildren handles nodes in document order, so the order of the calls here is also the order
// in which the parts come back: hardware and variables before boards, boards before child
// elements, links at the end. Most parts without content get no node.
void WriteChildren(pugi::xml_node node, TElement& e, int level)
{
    WriteSelectionBoxNode(node, e);
    if (const std::string data = e.SaveDataToString(); !data.empty())
        node.append_child("EFRDATA").text().set(data.c_str());
    // Drill lists the element holds itself win over a kept EDRL record. The record is there when
    // ReadDrillLists could not take the text, and it is written only while the element has no
    // drill text of its own.
    if (const std::string drills = DrillListsText(e); !drills.empty())
        node.append_child("EDRL").text().set(drills.c_str());
    else
        WriteKeptNode(node, e.KeptRecords, "EDRL");
    if (e.HaveCustomFielsds())
        node.append_child("ECUFI").text().set(e.CustomFields().SaveToString().c_str());
    WriteMarkNode(node, e, "EMARK");
    WriteSizeLimiterNode(node, e);
    WriteLightNode(node, e);
    if (HasHardwareToWrite(*e.Potrosni()))
        WriteHardwareNode(node.append_child("POTROSNI"), *e.Potrosni());
    if (e.Varijable().Count() > 0)
        WriteVariablesNode(node.append_child("EVAR"), e.Varijable());
    WriteCostingFormulasNode(node, e);
    WriteScriptMenuNode(node, e);
    // ACCGRP is present in the output either way: the kept record if there is one, otherwise an
    // empty node.
    if (!WriteKeptNode(node, e.KeptRecords, "ACCGRP"))
        node.append_child("ACCGRP");
    WriteReplacementTablesNode(node, e);
    if (e.ChildDaska().Count() > 0) {
        pugi::xml_node boards = node.append_child("DASKE");
        PutInt(boards, "DCOUNT", e.ChildDaska().Count());
        for (int i = 0; i < e.ChildDaska().Count(); ++i)
            if (auto* board = dynamic_cast<Tdaska*>(e.ChildDaska().Item(i)))
                WriteBoardNode(boards.append_child("AD"), *board);
    }
    // Each nested element is written by WriteElementNode with the level raised by one, so children
    // of an element at level 0 carry ELVL 1 and their children ELVL 2.
    if (e.ElmList().Count() > 0) {
        pugi::xml_node children = node.append_child("ELMLIST");
        PutInt(children, "ECOUNT", e.ElmList().Count());
        for (int i = 0; i < e.ElmList().Count(); ++i)
            if (auto* child = dynamic_cast<TElement*>(e.ElmList().Item(i)))
                WriteElementNode(children.append_child("ELM"), *child, level + 1);
    }
    WriteDimensionNode(node, e, "EKOTE");
    // Last: the links join the boards and child elements written above.
    SaveElementLinks(e, node);
}

// What the attribute setters work on. Both members are references: the node and the element must
// outlive it, and it can be created only once the element exists.
struct TElementRead {
    const pugi::xml_node& node;
    TElement& e;

    TKastroObject& Object() { return e; }
};

int Int(TElementRead& r, const pugi::xml_attribute& a)
{
    return ReadInt(r.node, a);
}

void ReadEvents(TElementRead& r, const pugi::xml_attribute& a)
{
    const std::vector<std::string> items = SplitCommaText(a.value());
    TEventManager& events = r.e.Events();
    // A shorter list of an older file overwrites the first lines only; the events it
    // does not know keep their empty lines.
    std::vector<std::string> lines = events.Lines();
    // The size test also protects the copy below, which writes into the existing lines and needs
    // at least as many of them as there are items.
    if (items.size() >= lines.size())
        lines = items;
    else
        std::copy(items.begin(), items.end(), lines.begin());
    events.SetLines(lines);
}

// Shared by the ECUFI attribute and the ECUFI child node. Empty text is skipped, so it does not
// reach the loader and the fields stay as they are.
void LoadCustomFields(TElement& e, const char* text)
{
    if (*text)
        e.CustomFields().LoadFromString(text);
}

// Records given as attributes that are kept as read (of subsystems not in this build,
// or that do not read): kept as nodes.
void KeepAttributeAsNode(TElementRead& r, const pugi::xml_attribute& a)
{
    if (!*a.value())
        return;
    // The attribute is turned into a node of the same name with the value as its text, the form in
    // which WriteKeptNode can return it. The document is local and ends with this call, so
    // KeepNode has to take what it needs before returning.
    pugi::xml_document record;
    record.append_child(a.name()).text().set(a.value());
    KeepNode(r.e.KeptRecords, record.first_child());
}

// Slots of the early value array. The table entries below name their slot, and ElementEarlyCount
// must stay last because it gives the array its size.
enum TElementEarlyValue { eaClass, eaLevel, eaKut, eaX, eaY, eaZ, eaHeight, eaDepth, eaThickness, eaWidth, eaType, eaImport, ElementEarlyCount };

// In the order the writer writes. The class, level, position, sizes, type and model
// are early values: the element is made with them.
using A = const pugi::xml_attribute&;
// An entry has either a setter or a slot for an early value. The setters need the TElementRead
// that is made together with the element, so they cannot run before it; the entries with nullptr
// are collected first and used by ReadEarlyValues.
constexpr TXmlAttributeEntry<TElementRead> ElementAttributeTable[] = {
    {"ECLAS", nullptr, eaClass},
    {"ELVL", nullptr, eaLevel},
    {"ENAME", [](TElementRead& r, A a) { r.e.SetNaziv(a.value()); }},
    {"EKUT", nullptr, eaKut},
    {"EXPOX", nullptr, eaX},
    {"EYPOS", nullptr, eaY},
    {"EZPOS", nullptr, eaZ},
    {"EVISINA", nullptr, eaHeight},
    {"EDUBINA", nullptr, eaDepth},
    {"EDEBLJINA", nullptr, eaThickness},
    {"ESIRINA", nullptr, eaWidth},
    {"ETIPE", nullptr, eaType},
    {"EVISIBLE", [](TElementRead& r, A a) { r.e.SetVisible(ReadBool(a)); }},
    {"EIMPORTNAME", nullptr, eaImport},
    {"ECIJENA", [](TElementRead& r, A a) { r.e.SetCijenaE(float(ReadReal(r.node, a))); }},
    {"EEDITABLE", [](TElementRead& r, A a) { r.e.Editable = ReadBool(a); }},
    {"ELOCKED", [](TElementRead& r, A a) { r.e.Locked = ReadBool(a); }},
    {"EXF", ReadFormulaAt<fiX>},
    {"EYF", ReadFormulaAt<fiY>},
    {"EZF", ReadFormulaAt<fiZ>},
    {"EHF", ReadFormulaAt<fiH>},
    {"ESF", ReadFormulaAt<fiS>},
    {"EDF", ReadFormulaAt<fiD>},
    {"EKXF", ReadFormulaAt<fiKX>},
    {"EKYF", ReadFormulaAt<fiKY>},
    {"EKZF", ReadFormulaAt<fiKZ>},
    {"EKOL", [](TElementRead& r, A a) { r.e.Quantity = Int(r, a); }},
    {"EXKUT", [](TElementRead& r, A a) { r.e.SetKut(0, ReadReal(r.node, a)); }},
    {"EZKUT", [](TElementRead& r, A a) { r.e.SetKut(2, ReadReal(r.node, a)); }},
    {"EOPIS", [](TElementRead& r, A a) { r.e.Opis = a.value(); }},
    {"ENAPOMENA", [](TElementRead& r, A a) { r.e.Napomena = a.value(); }},
    {"EARTIKL", [](TElementRead& r, A a) { r.e.SetArtikl(ReadBool(a)); }},
    {"EMINV", [](TElementRead& r, A a) { r.e.MinVisina = Int(r, a); }},
    {"EMINS", [](TElementRead& r, A a) { r.e.MinSirina = Int(r, a); }},
    {"EMIND", [](TElementRead& r, A a) { r.e.MinDubina = Int(r, a); }},
    {"EMAXV", [](TElementRead& r, A a) { r.e.MaxVisina = Int(r, a); }},
    {"EMAXS", [](TElementRead& r, A a) { r.e.MaxSirina = Int(r, a); }},
    {"EMAXD", [](TElementRead& r, A a) { r.e.MaxDubina = Int(r, a); }},
    {"EKORAKV", [](TElementRead& r, A a) { r.e.KorakV = Int(r, a); }},
    {"EKORAKS", [](TElementRead& r, A a) { r.e.KorakS = Int(r, a); }},
    {"EKORAKD", [](TElementRead& r, A a) { r.e.KorakD = Int(r, a); }},
    {"EVKON", [](TElementRead& r, A a) { r.e.VKorakOn = ReadBool(a); }},
    {"ESKON", [](TElementRead& r, A a) { r.e.SKorakOn = ReadBool(a); }},
    {"EDKON", [](TElementRead& r, A a) { r.e.DKorakOn = ReadBool(a); }},
    {"ELOCKV", [](TElementRead& r, A a) { r.e.LockV = ReadBool(a); }},
    {"ELOCKS", [](TElementRead& r, A a) { r.e.LockS = ReadBool(a); }},
    {"ELOCKD", [](TElementRead& r, A a) { r.e.LockD = ReadBool(a); }},
    {"ELOCKN", [](TElementRead& r, A a) { r.e.LockN = ReadBool(a); }},
    {"ELPWD", [](TElementRead& r, A a) { r.e.SetNewEditPassword(r.e.LockPassWord(), a.value()); }},
    {"ELLWPWD", [](TElementRead& r, A a) { r.e.SetNewLockPassword(r.e.LockWindowPass(), a.value()); }},
    {"ESOFS", [](TElementRead& r, A a) { r.e.SetOfset(0, ReadReal(r.node, a)); }},
    {"EDOFS", [](TElementRead& r, A a) { r.e.SetOfset(1, ReadReal(r.node, a)); }},
    {"EZID", [](TElementRead& r, A a) { r.e.SetZidIndex(Int(r, a)); }},
    {"EZIDIND", [](TElementRead& r, A a) { r.e.IndexOnWall = Int(r, a); }},
    {"ETIPIZCJ", [](TElementRead& r, A a) { r.e.TipIzracunaCijene = static_cast<std::uint8_t>(Int(r, a)); }},
    {"ECHIBRID", [](TElementRead& r, A a) { r.e.HibridniIzracun = ReadBool(a); }},
    {"ESIFRA", [](TElementRead& r, A a) { r.e.SetCleanSifra(a.value()); }},
    {"EDEFVIS", [](TElementRead& r, A a) { r.e.DefVisina = Int(r, a); }},
    {"EDEFDUB", [](TElementRead& r, A a) { r.e.DefDubina = Int(r, a); }},
    {"EDEFSIR", [](TElementRead& r, A a) { r.e.DefSirina = Int(r, a); }},
    {"EMODEL", [](TElementRead& r, A a) { r.e.Model = a.value(); }},
    {"EFIXM", [](TElementRead& r, A a) { r.e.FixniModel = ReadBool(a); }},
    {"EDEMOON", [](TElementRead& r, A a) { r.e.DekorModelaOnly = ReadBool(a); }},
    {"ESMKU", [](TElementRead& r, A a) { r.e.SmjerKutnog = Int(r, a); }},
    {"ETIPKU", [](TElementRead& r, A a) { r.e.TipKutnog = Int(r, a); }},
    {"EDPVE", [](TElementRead& r, A a) { r.e.PromjeniVisinu = ReadBool(a); }},
    {"EDPVKUE", [](TElementRead& r, A a) { r.e.PromjeniVisinuKodUcitavanja = ReadBool(a); }},
    {"EDPYE", [](TElementRead& r, A a) { r.e.PromjeniY = ReadBool(a); }},
    {"EPPUE", [](TElementRead& r, A a) { r.e.PolozajUcitanog = Int(r, a); }},
    {"EPVNS", [](TElementRead& r, A a) { r.e.PribrojiV_NStandardu = ReadBool(a); }},
    {"EIVNE", [](TElementRead& r, A a) { r.e.InternaVisinaNogica = ReadRounded(r.node, a); }},
    {"EIDVR", [](TElementRead& r, A a) { r.e.SetVrsta(Int(r, a)); }},
    {"EEVENT", ReadEvents},
    {"EJPD", [](TElementRead& r, A a) { r.e.JaviPorukuOZaokruzenojDimenziji = ReadBool(a); }},
    {"EEZEV", [](TElementRead& r, A a) { r.e.ZabraniEditVarijabli = ReadBool(a); }},
    {"EANCH", [](TElementRead& r, A a) { r.e.SetAnchorset(IntToAnchorSet(Int(r, a))); }},
    {"EPRINT", [](TElementRead& r, A a) { r.e.Printable = ReadBool(a); }},
    {"EPRINTCH", [](TElementRead& r, A a) { r.e.PrintableChildren = ReadBool(a); }},
    {"EIGCO", [](TElementRead& r, A a) { r.e.SetIgnoreCollision(ReadBool(a)); }},
    // Read from files of other writers and older ones, not written.
    {"ESLIM", [](TElementRead& r, A a) { ReadSizeLimiter(r.e, a.value()); }},
    {"EDRL",
     [](TElementRead& r, A a) {
         // A drill text that cannot be read is kept as an EDRL node, so that WriteChildren can put
         // it back.
         if (!ReadDrillLists(r.e, a.value()))
             KeepAttributeAsNode(r, a);
     }},
    {"ECUFI", [](TElementRead& r, A a) { LoadCustomFields(r.e, a.value()); }},
    {"EVSTR", [](TElementRead& r, A a) { r.e.SetVString(a.value()); }},
    {"ESSTR", [](TElementRead& r, A a) { r.e.SetSString(a.value()); }},
    {"EDSTR", [](TElementRead& r, A a) { r.e.SetDString(a.value()); }},
};

const TXmlNameIndex& ElementAttributeNames()
{
    // Built from the table at the first call and then shared by the reading of further elements.
    static const TXmlNameIndex names(ElementAttributeTable);
    return names;
}

// A hybrid fixed price is stored with the prices of the visible child elements added
// (ECIJENA holds the whole price): their stored prices come off again, or each save and
// reopen would add them once more.
void ReadChildElements(const pugi::xml_node& node, const pugi::xml_node& list, TElement& e)
{
    // The price mode, the hybrid flag and the events come from attributes, so those must be
    // applied before the children are read. Without a stored ECIJENA there is no sum to take
    // anything from.
    const bool storedWithChildren =
        e.TipIzracunaCijene == 0 && e.HibridniIzracun && !e.HasPriceEvent() && node.attribute("ECIJENA");
    float childrenPrice = 0;
    for (const pugi::xml_node elm : list.children("ELM")) {
        // The child is attached through its parent, so it is not to be inserted into the holder as
        // well. The result is null when the child could not be made, and it then counts for
        // nothing.
        const TElement* child = ReadElementNode(elm, &e, false);
        // The price is taken from the child's node and not from the child, whose own fixed price
        // may already be reduced by its children. A child stored with 30 that includes a
        // grandchild's 10 ends at 20, yet the parent's total contains the full 30.
        if (storedWithChildren && child && child->Visible())
            if (const pugi::xml_attribute price = elm.attribute("ECIJENA"))
                childrenPrice += float(ReadReal(elm, price));
    }
    // For example, ECIJENA 100 with visible children stored at 30 and 20 and a hidden one at 15
    // leaves 50; the hidden child was not in the sum.
    if (storedWithChildren)
        e.SetCijenaE(e.FiksnaCijena - childrenPrice);
}

// Runs after the attributes have been applied, since some parts depend on them, such as the price
// correction in ReadChildElements. Nodes with a name not listed here are passed over and not kept.
void ReadChildren(const pugi::xml_node& node, TElement& e)
{
    for (const pugi::xml_node child : node.children()) {
        const std::string_view name = child.name();
        if (name == "SELBOX") {
            ReadSelectionBox(e, child.text().get());
        } else if (name == "EFRDATA") {
            // Empty data is not passed to the element.
            if (*child.text().get())
                e.LoadDataFromString(child.text().get());
        } else if (name == "ECUFI") {
            LoadCustomFields(e, child.text().get());
        } else if (name == "POTROSNI") {
            ReadHardwareNode(child, *e.Potrosni());
        } else if (name == "EVAR") {
            ReadVariablesNode(child, e.Varijable());
        } else if (name == "DASKE") {
            ReadBoardList(child, e);
        } else if (name == "ELMLIST") {
            ReadChildElements(node, child, e);
        } else if (name == "ESLIM") {
            ReadSizeLimiter(e, child.text().get());
        } else if (name == "LIZAMA") {
            ReadReplacementTablesNode(child, e);
        } else if (name == "ELINKS") {
            ReadElementLinks(e, child);
        } else if (name == "EFVK") {
            ReadCostingFormulasNode(child, e);
        } else if (name == "EMARK") {
            ReadMarkNode(e, child);
        } else if (name == "EKOTE") {
            ReadDimensionNode(e, child);
        } else if (name == "SCMENU") {
            ReadScriptMenuNode(child, e);
        } else if (name == "ELIGHT") {
            ReadLightNode(child, e);
        } else if (name == "EDRL") {
            // Same rule as for the EDRL attribute: what cannot be read is kept for writing back.
            if (!ReadDrillLists(e, child.text().get()))
                KeepNode(e.KeptRecords, child);
        } else if (name == "ACCGRP") {
            KeepNode(e.KeptRecords, child);
        }
    }
}

// The values needed before the element exists. The defaults stand for missing attributes, so a
// node without ECLAS gives a plain TElement.
struct TEarlyValues {
    std::string className = "TElement", importName;
    double kut = 0, x = 0, y = 0, z = 0, height = 0, width = 0, depth = 0, thickness = 0;
    int type = 0;
};

TEarlyValues ReadEarlyValues(const pugi::xml_node& node, const std::array<pugi::xml_attribute, ElementEarlyCount>& early)
{
    TEarlyValues v;
    if (const pugi::xml_attribute a = early[eaClass])
        v.className = a.value();
    v.kut = early[eaKut] ? ReadReal(node, early[eaKut]) : 0;
    v.x = ReadRounded(node, early[eaX]);
    v.y = ReadRounded(node, early[eaY]);
    v.z = ReadRounded(node, early[eaZ]);
    v.depth = ReadSize(node, early[eaDepth]);
    v.thickness = ReadSize(node, early[eaThickness]);
    v.type = early[eaType] ? ReadInt(node, early[eaType]) : 0;
    TFileReadingContext& context = ReadingContext();
    // The flag goes into the shared reading context, where other readers can see it. Version 15
    // still follows the old rules, version 16 does not. Under the old rules type 7 becomes
    // TfrontaElement and type 14 TRuckicaElement, which is why the type has to be read before this
    // point.
    context.OldFrontRules = context.XmlFileVersion <= 15;
    if (context.OldFrontRules && v.type == FrontElementType)
        v.className = "TfrontaElement";
    else if (context.OldFrontRules && v.type == HandleElementType)
        v.className = "TRuckicaElement";
    // A missing attribute gives an empty string in pugixml, which means that the element is not an
    // import.
    v.importName = early[eaImport].value();
    v.height = ReadSize(node, early[eaHeight]);
    v.width = ReadSize(node, early[eaWidth]);
    return v;
}

// The element of the registered class; a class this build does not know gives an
// element that keeps the class name, so that it is written back the same.
TElement* CreateElement(const TEarlyValues& v, TKastroObject* parent)
{
    // Null both without a parent and when the parent is something other than an element, such as a
    // board. The condition below therefore tests the parent as well: imports are made at the top
    // or inside an element, and under another owner the class name decides.
    auto* ownerElement = dynamic_cast<TElement*>(parent);
    if (!v.importName.empty() && (!parent || ownerElement) && ProjectGenerationReaders().CreateImport) {
        TElement* e = ProjectGenerationReaders().CreateImport(v.importName).release();
        // An appliance inside an element (a sink in its worktop) keeps its model too.
        if (e && ownerElement) {
            // CreateImport is not given the parent, so owner and list entry are set here. The
            // class path below passes the parent on at creation instead.
            e->SetOwner(ownerElement);
            ownerElement->AddElement(e);
        }
        return e;
    }
    if (TElement* e = TElement::CreateFromClassName(v.className, parent))
        return e;
    auto* e = new TElement(parent);
    // WriteAttributes looks for this record before it asks the element for its class name.
    SetKept(e->KeptRecords, "@ECLAS", v.className);
    LogInfo("Element class " + v.className + " is not in this build; its element is read as a plain element");
    return e;
}

} // namespace

// Full path of an import's model file below the Modeli folder, or an empty string when the name is
// empty, starts with a slash or backslash, or leads to no regular file. The check uses the error
// code form, so a file system error counts as not found and does not throw.
std::string ModelFileOf(const std::string& importName)
{
    if (importName.empty() || importName.front() == '/' || importName.front() == '\\')
        return {};
    const std::string file = FindPathInside(ProgramFolder + "Modeli", importName);
    std::error_code error;
    return !file.empty() && std::filesystem::is_regular_file(file, error) ? file : std::string();
}

// The level is stored as ELVL and raised for nested elements; the caller gives the level of this
// one.
void WriteElementNode(pugi::xml_node node, TElement& element, int level)
{
    WriteAttributes(node, element, level);
    WriteChildren(node, element, level);
}

// Makes the element, applies its attributes, reads its children and, for a top element with insert
// set, hands it to CurrentHolder. Returns null when the element cannot be made. A top element that
// was not inserted belongs to the caller; one with a parent belongs to that parent.
TElement* ReadElementNode(const pugi::xml_node& node, TKastroObject* parent, bool insert)
{
    // Elements nest through ReadChildElements back into this function, so the guard has to live
    // until the return to cover the whole subtree.
    TElementDepthGuard depth("elementi");
    CountReadPart();
    TElement* created = nullptr;
    // A top element belongs to the reader until the project or the caller takes it.
    std::unique_ptr<TElement> owned;
    // Empty until the element exists, because TElementRead holds references and cannot be made
    // without one.
    std::optional<TElementRead> read;
    // Turns the early values into an initialized element and returns the target for the setters.
    // Returning null abandons the node before any object is created.
    const auto make = [&](const std::array<pugi::xml_attribute, ElementEarlyCount>& early) -> TElementRead* {
        TEarlyValues v = ReadEarlyValues(node, early);
        // A model file that is not in place may be replaced through ModelFind. Without that
        // function, or without an answer from it, the element is left out. A name it finds
        // replaces the stored one and is what EIMPORTNAME gets on the next save.
        if (!v.importName.empty() && ModelFileOf(v.importName).empty()) {
            const auto& find = ProjectGenerationReaders().ModelFind;
            std::optional<std::string> found = find ? find(v.importName) : std::nullopt;
            if (!found)
                return nullptr;
            v.importName = *found;
        }
        created = CreateElement(v, parent);
        // Only a top element is held here, so that an exception during the rest of the read
        // deletes it. With a parent the pointer stays empty, as a second owner would delete the
        // element twice.
        owned.reset(parent ? nullptr : created);
        TElement& e = *created;
        e.ImportName = v.importName;
        // Position and sizes are set before the remaining attributes and the children are applied
        // to the element.
        e.Initialize(v.x, v.y, v.z, v.height, v.width, v.depth, v.thickness);
        // Stays on through the setters, the children and the insertion, and is cleared at the end
        // of the function.
        e.Loading = true;
        e.SetKut(1, v.kut);
        e.SetTipElementa(static_cast<TTipElementa>(v.type));
        read.emplace(TElementRead{node, e});
        return &*read;
    };
    if (!ReadNodeAttributes<ElementEarlyCount>(node, ElementAttributeTable, ElementAttributeNames(), make))
        return nullptr;
    TElement& e = *created;
    ReadChildren(node, e);
    // The boards take the cut-outs of the appliances read inside the element.
    e.GetRupaFromImp();
    // Insertion waits until the element is complete with its children. A project being loaded and
    // an element added on its own take different paths into the holder.
    if (insert && !parent && CurrentHolder) {
        if (ReadingContext().ProjectLoading)
            CurrentHolder->InsertLoadElement(owned.release());
        else
            CurrentHolder->DodajElement(owned.release());
    }
    e.Loading = false;
    // After an insertion the pointer is already empty and this does nothing. For a top element
    // that was not inserted it gives ownership to the caller; without it the returned element
    // would be deleted on leaving.
    owned.release();
    return &e;
}

} // namespace kastro
