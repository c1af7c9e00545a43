/*
 * Looks up, copies and stores the tools of a CNC tool list. The tools sit in the base class's
 * child list, and the lookups scan it from the front, so the earliest match in insertion order
 * wins. Writing puts a count and then pairs of type and record into the stream; reading takes each
 * pair through ReadToolEntry, which picks the class from ToolClassByType, and hands the finished
 * tool to Add. Copying uses the same table, so a tool type's number must stay the index of its
 * class there.
 */
#include "cnc/cncalatlist.h"

#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/propertystream.h"

#include <charconv>
#include <cmath>

namespace kastro {

namespace {

// The tool of one stored entry, or null for a type no class serves; either way the
// record is read to its end.
std::unique_ptr<TAbstractCncTool> ReadToolEntry(TcReader& reader, TFileWorker* owner)
{
    const std::int32_t type = reader.ReadInteger();
    // The type indexes ToolClassByType, so both bounds are checked first; a negative or too large
    // number goes on to the skipping code below.
    if (type >= 0 && type < std::int32_t(ToolClassByType.size())) {
        std::unique_ptr<TAbstractCncTool> tool = ToolClassByType[type](owner);
        tool->ReadMyObject(reader);
        return tool;
    }
    LogWarning("Tool list: a tool of unknown type " + std::to_string(type) + " is skipped");
    // Tool records hold raw bytes that only a tool can step over.
    if (!reader.ReadObjectName().empty())
        TAbstractCncTool().ReadMyObjectProperties(reader);
    return nullptr;
}

} // namespace

TCncAlatList::TCncAlatList(TFileWorker* aOwner) : TChildrenList(aOwner)
{
    SetMyObjectName("TCTLIST");
}

std::size_t TCncAlatList::Add(TAbstractCncTool* achild)
{
    const std::size_t index = TChildrenList::Add(achild);
    Change();
    return index;
}

void TCncAlatList::Remove(TAbstractCncTool* achild)
{
    // Unlink, free, then notify: the list no longer holds the pointer when the tool is freed or
    // when Change runs.
    RemoveChild(achild);
    delete achild;
    Change();
}

TAbstractCncTool* TCncAlatList::getPoBrojuAlata(int T) const
{
    for (std::size_t k = 0; k < GetCount(); ++k)
        if (getAlat(k)->ToolNumber() == T)
            return getAlat(k);
    return nullptr;
}

TAbstractCncTool* TCncAlatList::getAlatPoImenu(const std::string& aName) const
{
    const std::string name = UpperAscii(aName);
    // "t12" becomes T12 and looks up number 12, and T007 finds tool 7; a lone T or T12A goes on to
    // the name search.
    if (name.size() > 1 && name[0] == 'T' && name.find_first_not_of("0123456789", 1) == std::string::npos) {
        // A number too large for a tool number names no tool.
        int number = 0;
        const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
        return error == std::errc() ? getPoBrojuAlata(number) : nullptr;
    }
    for (std::size_t k = 0; k < GetCount(); ++k)
        if (UpperAscii(getAlat(k)->Name()) == name)
            return getAlat(k);
    return nullptr;
}

TCncToolDrill* TCncAlatList::GetDrillTool(double dia, int drilltype, TToolOrientation Dirrection, bool) const
{
    const auto find = [&](TToolOrientation orientation) -> TCncToolDrill* {
        for (std::size_t k = 0; k < GetCount(); ++k) {
            TCncToolDrill* drill = getAlat(k)->AsDrill();
            if (drill && drill->ToolType() == ttDrill && std::fabs(drill->DIAMeter() - dia) < 1e-8 &&
                drill->DrillType() == drilltype && drill->ToolOrientation() == orientation)
                return drill;
        }
        return nullptr;
    };
    TCncToolDrill* drill = find(Dirrection);
    return drill ? drill : find(toDontCare);
}

TCncToolSaw* TCncAlatList::GetPilaTool(int PilaDir) const
{
    for (std::size_t k = 0; k < GetCount(); ++k) {
        TCncToolSaw* saw = getAlat(k)->AsSaw();
        if (saw && saw->ToolType() == ttSaw && saw->Axis() == PilaDir)
            return saw;
    }
    return nullptr;
}

void TCncAlatList::Kopiraj(const TFileWorker& AtoolList)
{
    Clear();
    const auto* source = dynamic_cast<const TCncAlatList*>(&AtoolList);
    if (!source)
        return;
    for (std::size_t k = 0; k < source->GetCount(); ++k) {
        const TAbstractCncTool* tool = source->getAlat(k);
        // The source tool's type picks the class, and this list becomes the owner; the unique_ptr
        // frees the copy if Kopiraj throws before Add takes it.
        std::unique_ptr<TAbstractCncTool> copy = ToolClassByType[tool->ToolType()](this);
        copy->Kopiraj(*tool);
        Add(copy.release());
    }
}

void TCncAlatList::WriteMyProperties(TcWriter& writer)
{
    TChildrenList::WriteMyProperties(writer);
    writer.WritePropertyName("cnt");
    writer.WriteInteger(std::int32_t(GetCount()));
    writer.WriteListBegin();
    for (std::size_t k = 0; k < GetCount(); ++k) {
        writer.WriteInteger(std::int32_t(getAlat(k)->ToolType()));
        getAlat(k)->WriteMyObject(writer);
    }
    writer.WriteListEnd();
}

void TCncAlatList::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name != "cnt") {
        TChildrenList::ReadMyProperty(name, reader);
        return;
    }
    // Skipped entries use up the count too: with cnt 3 and an unknown second type, two tools are
    // added.
    const std::int32_t count = reader.ReadInteger();
    Clear();
    reader.ReadListBegin();
    // A stream that ends early throws here; the record's reader keeps what was read.
    for (std::int32_t k = 0; k < count && !reader.EndOfList(); ++k)
        if (std::unique_ptr<TAbstractCncTool> tool = ReadToolEntry(reader, this))
            Add(tool.release());
    // Entries beyond the count are read without an owner and dropped at once, so that ReadListEnd
    // meets the end of the list. With cnt 2 and three entries the third goes this way; a zero or
    // negative count sends them all here.
    while (!reader.EndOfList())
        ReadToolEntry(reader, nullptr);
    reader.ReadListEnd();
}

} // namespace kastro
