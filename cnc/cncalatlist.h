#pragma once
// A list of CNC tools in insertion order with the lookups the NC model uses to choose
// the tool of a drilling, a saw cut, a path or a pocket. Stored as one record of the
// property stream: "cnt", then each tool's type and its own record.

#include "cnc/cnctools.h"
#include "foundation/childrenlist.h"

#include <string>

namespace kastro {

class TCncAlatList : public TChildrenList {
public:
    explicit TCncAlatList(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TCncAlatList"; }

    // Appends the tool (the list owns it from then on) and notifies a change.
    std::size_t Add(TAbstractCncTool* achild);
    // Takes the tool out of the list, frees it and notifies a change.
    void Remove(TAbstractCncTool* achild);

    TAbstractCncTool* getAlat(std::size_t index) const { return static_cast<TAbstractCncTool*>(getChild(index)); }
    TAbstractCncTool* Alat(std::size_t index) const { return getAlat(index); }
    // The first tool with that number, or null.
    TAbstractCncTool* getPoBrojuAlata(int T) const;
    TAbstractCncTool* AlatPoBrojuAlata(int T) const { return getPoBrojuAlata(T); }
    // "T" and digits, in any case, name a tool number (names are not searched then);
    // any other text is the first tool of that name, ignoring case. Null when none.
    TAbstractCncTool* getAlatPoImenu(const std::string& aName) const;
    TAbstractCncTool* AlatPoImenu(const std::string& aName) const { return getAlatPoImenu(aName); }

    // The first drill of that diameter (within 1e-8) and pass type pointing in the
    // direction; failing that the first such drill that points anywhere (toDontCare).
    // CanUseAny does not change the search.
    TCncToolDrill* GetDrillTool(double dia, int drilltype, TToolOrientation Dirrection, bool CanUseAny) const;
    // The first saw whose axis is PilaDir, or null.
    TCncToolSaw* GetPilaTool(int PilaDir) const;

    // Empties the list and, when AtoolList is a tool list, fills it with copies of its
    // tools, each of the class its tool type names.
    void Kopiraj(const TFileWorker& AtoolList);

    void WriteMyProperties(TcWriter& writer) override;
    // "cnt" replaces the tools with those of the stream. A record of an unknown tool
    // type is skipped with a log line; a count beyond the data ends where they end.
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

} // namespace kastro
