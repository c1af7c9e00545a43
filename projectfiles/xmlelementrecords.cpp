/*
 * Saves and loads four kinds of extra records as child nodes of an element's XML node: script menu
 * entries, material replacement tables, size limits and costing formulas. As a rule a writer
 * appends its node only when there is something to store. Writer and reader of a kind meet only in
 * the node and attribute names, so a change of name has to be made in both. The script menu pair
 * also shares a marker among the element's kept records, by which an empty node survives loading
 * and saving.
 */
#include "projectfiles/xmlelementrecords.h"

#include "foundation/costrowtemplates.h"
#include "foundation/parsednumberlist.h"
#include "foundation/stringlist.h"
#include "joints/materialreplacement.h"
#include "model/element.h"
#include "model/scripmenu.h"
#include "projectfiles/xmlrecords.h"
#include "projectfiles/xmlvalues.h"

#include <cstring>
#include <pugixml.hpp>

namespace kastro {

namespace {
// Marks an element whose file held a script menu node, even an empty one.
constexpr const char* ScriptMenuRead = "@SCMENU";
} // namespace

void WriteScriptMenuNode(pugi::xml_node parent, TElement& element)
{
    const TScripMenu* menu = FindScriptmenu(element);
    // With the marker set the node is written even without entries, so an empty SCMENU read from a
    // file is given back. The menu may then be null, hence the second test in the loop.
    if ((!menu || menu->Count() == 0) && !FindKept(element.KeptRecords, ScriptMenuRead))
        return;
    pugi::xml_node node = parent.append_child("SCMENU");
    for (int i = 0; menu && i < menu->Count(); ++i) {
        pugi::xml_node data = node.append_child("SCDATA");
        PutText(data, "MI", menu->GetSmI(i)->MenItemName);
        PutText(data, "SCF", menu->GetSmI(i)->ScripFile);
    }
}

void ReadScriptMenuNode(const pugi::xml_node& node, TElement& element)
{
    // Set before the entries are looked at, so the node is remembered even when none of them is
    // taken.
    SetKept(element.KeptRecords, ScriptMenuRead, "");
    for (const pugi::xml_node data : node.children("SCDATA")) {
        const std::string caption = data.attribute("MI").value();
        const std::string script = data.attribute("SCF").value();
        if (!caption.empty() && !script.empty())
            Scriptmenu(element).NewMi(caption, script);
    }
}

void WriteReplacementTablesNode(pugi::xml_node parent, const TElement& element)
{
    const TlistaZamjenaMaterijala* tables = FindZamjeneElementa(element);
    if (!tables || tables->Count() == 0)
        return;
    pugi::xml_node node = parent.append_child("LIZAMA");
    for (int i = 0; i < tables->Count(); ++i) {
        const TZamjenaMaterijala& table = *tables->GetTablica(i);
        pugi::xml_node data = node.append_child("TBLDATA");
        PutText(data, "NAZIV", table.Naziv);
        PutInt(data, "MAST", table.MasterTip);
        PutInt(data, "RPL", table.RepalceTip);
        PutText(data, "DATA", JoinCommaText(table.Lines));
    }
}

void ReadReplacementTablesNode(const pugi::xml_node& node, TElement& element)
{
    TlistaZamjenaMaterijala& tables = ZamjeneElementa(element);
    for (const pugi::xml_node data : node.children("TBLDATA")) {
        TZamjenaMaterijala& table = tables.Add(std::make_unique<TZamjenaMaterijala>());
        // A table starts from its defaults and takes each attribute present.
        if (const pugi::xml_attribute name = data.attribute("NAZIV"))
            table.Naziv = name.value();
        // The table's present value is the fallback, so a missing attribute keeps the default. The
        // cast keeps the low eight bits: 0 to 255 come through unchanged.
        table.MasterTip = static_cast<std::uint8_t>(IntOr(data, "MAST", table.MasterTip));
        table.RepalceTip = static_cast<std::uint8_t>(IntOr(data, "RPL", table.RepalceTip));
        // Assigned in any case: with DATA missing pugixml gives an empty text, and the default
        // lines are replaced all the same.
        table.Lines = SplitCommaText(data.attribute("DATA").value());
    }
}

void WriteSizeLimiterNode(pugi::xml_node parent, TElement& element)
{
    TXyzLimiter& limiter = element.LimitDimenzije();
    if (!limiter.Empty())
        parent.append_child("ESLIM").text().set(limiter.SaveToString().c_str());
}

void ReadSizeLimiter(TElement& element, const char* text)
{
    // The text must not be null, as its first character is read at once.
    if (*text)
        element.LimitDimenzije().LoadFromString(text);
}

void WriteCostingFormulasNode(pugi::xml_node parent, const TElement& element)
{
    const TVarToKalk* formulas = element.FindFormuleToKalk();
    // The lines decide for the whole node: variables without a line are not stored.
    if (!formulas || formulas->Lines.empty())
        return;
    pugi::xml_node node = parent.append_child("EFVK");
    for (std::size_t i = 0; i < formulas->Lines.size(); ++i)
        PutText(node, ("EVARK" + std::to_string(i)).c_str(), formulas->Lines[i]);
    if (formulas->Fvar && formulas->Fvar->Count() > 0)
        WriteVariablesNode(node.append_child("FVKVAR"), *formulas->Fvar);
}

void ReadCostingFormulasNode(const pugi::xml_node& node, TElement& element)
{
    TVarToKalk& formulas = element.FormuleToKalk();
    formulas.Lines.clear();
    // Lines follow the order of the attributes; the number in the name is not used. The lines "a",
    // empty, "b" come back as "a", "b", because an empty value is passed over.
    for (const pugi::xml_attribute a : node.attributes())
        if (std::strstr(a.name(), "EVARK") && *a.value())
            formulas.Lines.emplace_back(a.value());
    if (const pugi::xml_node variables = node.child("FVKVAR"); variables && formulas.Fvar)
        ReadVariablesNode(variables, *formulas.Fvar);
}

} // namespace kastro
