/*
 * Passes an object's dimension lines and label text between project files and the object's own
 * dimension system and label. Where the object has no such system or label, the node or line goes
 * into its KeptRecords, and the write functions put the kept node back. Both dimension readers end
 * in FeedLine, which drops the two leading items.
 */
#include "projectfiles/dimensionrecords.h"

#include "foundation/stringlist.h"
#include "model/kastrokota.h"
#include "model/kastromark.h"
#include "model/kastroobject.h"
#include "projectfiles/elementrecords.h"
#include "projectfiles/xmlvalues.h"

namespace kastro {

namespace {

// A stored line without its level and owner mark.
void FeedLine(IKotaSystem& system, const std::vector<std::string>& items)
{
    // A line holding nothing beyond its two leading items is passed over, which also keeps the
    // iterator range below valid.
    if (items.size() <= 2)
        return;
    system.SetLoadKastroString(JoinCommaText({items.begin() + 2, items.end()}));
}

} // namespace

void ReadDimensionNode(TKastroObject& owner, const pugi::xml_node& node)
{
    IKotaSystem* system = owner.KotaSystem();
    if (!system) {
        KeepNode(owner.KeptRecords, node);
        return;
    }
    const std::string_view data = node.attribute("DATA").value();
    size_t start = 0;
    // The bound includes data.size(), but an empty last piece is skipped. For "a\nb" the pieces
    // start at 0 and 2, and the next start, 4, ends the loop.
    while (start <= data.size()) {
        size_t end = data.find('\n', start);
        if (end == std::string_view::npos)
            end = data.size();
        std::string_view line = data.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            FeedLine(*system, SplitCommaText(line));
        start = end + 1;
    }
}

void ReadDimensionLine(TKastroObject& owner, const char* nodeName, const std::vector<std::string>& items)
{
    if (IKotaSystem* system = owner.KotaSystem())
        FeedLine(*system, items);
    else
        KeepLineRecord(owner, nodeName, items);
}

void WriteDimensionNode(pugi::xml_node parent, TKastroObject& owner, const char* nodeName)
{
    // A system that exists but has no rows writes nothing, not even a kept node; kept records are
    // written only when there is no system.
    IKotaSystem* system = owner.ExistingKotaSystem();
    if (system && system->RowCount() > 0)
        parent.append_child(nodeName).append_attribute("DATA").set_value(system->GetKastroSaveString(0).c_str());
    else if (!system)
        WriteKeptNode(parent, owner.KeptRecords, nodeName);
}

void ReadMarkNode(TKastroObject& owner, const pugi::xml_node& node)
{
    const char* text = node.text().get();
    if (IKastroMark* mark = owner.MArk()) {
        // Empty text leaves the label as it is.
        if (*text)
            mark->LoadRecordText(text);
    } else {
        KeepNode(owner.KeptRecords, node);
    }
}

void WriteMarkNode(pugi::xml_node parent, TKastroObject& owner, const char* nodeName)
{
    // A default label is left out, and then reading finds no node and does not touch the label.
    if (IKastroMark* mark = owner.ExistingMark()) {
        if (!mark->isDefault())
            parent.append_child(nodeName).text().set(mark->RecordText().c_str());
    } else {
        WriteKeptNode(parent, owner.KeptRecords, nodeName);
    }
}

} // namespace kastro
