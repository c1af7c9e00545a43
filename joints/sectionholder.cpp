/*
 * Owns the sections of one macro in order, and keeps a list of the objects added during
 * evaluation. It belongs either to a macro or to a [MAKRO] section of an outer macro, and
 * GetParentVarValue uses that link to pass unknown names outwards. Text and XML loading recognise
 * each section by name, create it through NewSection and let it read its own part. Added objects
 * are watched through free notifications, so the list drops one that is destroyed elsewhere.
 */
#include "joints/sectionholder.h"

#include "foundation/expressionparser.h"
#include "foundation/stringlist.h"
#include "joints/holegroup.h"
#include "joints/jointnames.h"
#include "joints/makro.h"
#include "joints/sectionkinds.h"

#include <pugixml.hpp>

#include <algorithm>
#include <exception>

namespace kastro {
namespace {

// The kind whose text item (or XML element) has that name; -1 for none.
int TypeOfName(std::string_view name, bool xml)
{
    // The text item and the XML element have different names for the same kind, so the caller says
    // which set to search.
    for (int type = 0; type < kSectionTypeCount; ++type) {
        const TSectionNames& names = SectionNames(TSectionType(type));
        if (name == (xml ? names.Xml : names.Item))
            return type;
    }
    return -1;
}

} // namespace

TsectionHolder::TsectionHolder(TMakro* Aparent, bool withVarSection) : FparentMakro(Aparent)
{
    // A holder that is to receive copied or loaded sections can be made without this one, which
    // would otherwise stand first.
    if (withVarSection)
        Add(NewSection(TSEVar, this));
}

TsectionHolder::TsectionHolder(TSectionMakro* Aparent, bool withVarSection) : FparentSection(Aparent)
{
    if (withVarSection)
        Add(NewSection(TSEVar, this));
}

TsectionHolder::~TsectionHolder()
{
    // Clearing here also ends the notifications, so no watched object is left with a pointer to a
    // dead holder.
    ClearAll();
}

void TsectionHolder::CopySections(const TsectionHolder& source)
{
    // Appends to what is already there. A variable section made by the constructor would stay in
    // front and be the one VarSection returns. The source must be another holder, since the vector
    // may not grow while it is walked.
    for (const auto& section : source.FSections)
        FSections.push_back(section->CreateFromSelf(this));
}

int TsectionHolder::NestingDepth() const
{
    int depth = 0;
    // A macro's own holder gives 0, and the holder inside one of its [MAKRO] sections gives 1. The
    // walk also ends at a section that has no parent.
    for (const TSectionMakro* section = FparentSection; section; ++depth) {
        const TsectionHolder* outer = section->Parent();
        section = outer ? outer->FparentSection : nullptr;
    }
    return depth;
}

Tsection* TsectionHolder::Section(int index) const
{
    return index >= 0 && index < Count() ? FSections[size_t(index)].get() : nullptr;
}

Tsection* TsectionHolder::FirstOfType(int type) const
{
    // When several sections have the same kind, only the first is seen by callers of this method.
    for (const auto& section : FSections)
        if (section->SectionType() == type)
            return section.get();
    return nullptr;
}

Tsection* TsectionHolder::FirstOrNew(int type)
{
    if (Tsection* section = FirstOfType(type))
        return section;
    return Add(NewSection(TSectionType(type), this));
}

Tsection* TsectionHolder::VarSection() const
{
    return FirstOfType(TSEVar);
}

TSectionFormula* TsectionHolder::FormulaSection() const
{
    // The cast holds because NewSection makes a TSectionFormula for this kind; a section of
    // another class with the same type would break it.
    return static_cast<TSectionFormula*>(FirstOfType(TSEFormula));
}

TSectionJoint* TsectionHolder::JointSection() const
{
    return static_cast<TSectionJoint*>(FirstOfType(TSeJoint));
}

Tvarijable* TsectionHolder::Varijable() const
{
    Tsection* section = VarSection();
    // Null when the list has no such section, so callers must test it.
    return section ? &section->Varijable() : nullptr;
}

Tvarijable* TsectionHolder::Formule() const
{
    Tsection* section = FormulaSection();
    return section ? &section->Varijable() : nullptr;
}

Tsection* TsectionHolder::Add(std::unique_ptr<Tsection> section)
{
    // The holder takes ownership. The returned pointer stays valid when the vector grows, because
    // the section itself does not move; it ends with ClearAll or ClearSection. A null section must
    // not be added, as the other methods use entries without a test.
    FSections.push_back(std::move(section));
    return FSections.back().get();
}

void TsectionHolder::AddToAddedList(TFileWorker* object)
{
    if (!object)
        return;
    FAddedList.push_back(object);
    // Objects without free notification are listed too, but nothing tells the holder when they are
    // destroyed.
    if (auto* notifier = dynamic_cast<TCFreeNotification*>(object))
        notifier->AddNotification(this);
}

void TsectionHolder::FreeNotify(TCFreeNotification* object)
{
    TCFreeNotification::FreeNotify(object);
    // Without this the list would keep a pointer to a destroyed object, and ClearAddedList would
    // use it later.
    std::erase(FAddedList, static_cast<TFileWorker*>(object));
}

void TsectionHolder::ClearAddedList()
{
    std::vector<TFileWorker*> added;
    // The list is emptied before anything is deleted, so a FreeNotify arriving meanwhile cannot
    // change the vector being walked.
    added.swap(FAddedList);
    for (TFileWorker* object : added) {
        // Ends the notification first, so deleting the group below does not call back into this
        // holder.
        if (auto* notifier = dynamic_cast<TCFreeNotification*>(object))
            notifier->RemoveNotification(this);
        // Only hole groups are deleted here; other objects are just forgotten and live on.
        if (auto* group = dynamic_cast<TgrupaRupa*>(object)) {
            try {
                delete group;
            } catch (const std::exception&) {
                // A group that cannot be freed is left; the list forgets it all the same.
            }
        }
    }
}

void TsectionHolder::ClearAll()
{
    // The added objects go while the sections still exist.
    ClearAddedList();
    FSections.clear();
}

void TsectionHolder::ClearSection()
{
    ClearAddedList();
    // Keeps the first section together with its lines; in a holder built with withVarSection that
    // is the variable section.
    while (FSections.size() > 1)
        FSections.pop_back();
}

double TsectionHolder::FindVarValue(const std::string& name, bool& Found)
{
    Found = false;
    for (const auto& section : FSections) {
        const TSectionType type = section->SectionType();
        // The order of the list decides between variables and formulas here, unlike GetOutVarValue
        // in a section, where the kind sets the order.
        if ((type == TSEVar || type == TSEFormula) && section->Varijable().IsVar(name)) {
            // Holding the line is enough to count as found; the flag from the evaluation is not
            // passed on.
            Found = true;
            double value = 0;
            bool evaluated = false;
            section->Varijable().GetVarValue(name, value, evaluated);
            return value;
        }
    }
    return 0;
}

double TsectionHolder::GetParentVarValue(const std::string& name, bool& Found)
{
    if (FparentMakro)
        return GetJointOutVarValue(*FparentMakro, name, Found);
    // Found is left as the caller set it, so it should be false before the call, as
    // Tsection::GetOutVarValue makes it.
    if (!FparentSection)
        return 0;
    // The nested macro sees the [MAKRO] section's lines, and through them all the
    // outer macro sees.
    Found = true;
    // The inner flag is kept apart from Found, which stays true: in a nested macro a name that
    // nobody holds reads as 0 and still counts as found.
    double value = 0;
    bool found = false;
    Tvarijable& lines = FparentSection->Varijable();
    if (lines.IsVar(name))
        lines.GetVarValue(name, value, found);
    else
        value = FparentSection->GetOutVarValue(name, found);
    return value;
}

std::string TsectionHolder::GetKastroSaveString() const
{
    std::string sections;
    for (const auto& section : FSections)
        sections += section->GetKastroSaveString() + ",";
    // Joined once more so that the whole list, with all its commas, travels as the single item
    // SEHOL.
    return JoinCommaText({"SEHOL=" + sections});
}

bool TsectionHolder::SetKastroLoadString(const std::string& s)
{
    const std::vector<std::string> items = SplitCommaText(s);
    const auto sehol = std::find_if(items.begin(), items.end(), [](const std::string& item) { return NameOfLine(item) == "SEHOL"; });
    // Without the item nothing is changed.
    if (sehol == items.end())
        return false;
    // One failed section makes the result false, but the rest are still read, because the load
    // call stands to the left of the &&.
    bool read = true;
    for (const std::string& entry : SplitCommaText(ValueOfLine(*sehol))) {
        const int type = TypeOfName(NameOfLine(entry), false);
        // Unknown names are passed over without counting as a failure, and so is an empty entry.
        if (type < 0)
            continue;
        // Only the variable section is reused. The others are appended, so loading into a holder
        // that already has sections adds to them.
        Tsection* section = type == TSEVar ? FirstOrNew(type) : Add(NewSection(TSectionType(type), this));
        // The entry is handed on as its own one-item comma text, so that a section
        // reads exactly what it wrote, every line of it.
        read = section->SetKastroLoadString(JoinCommaText({entry})) && read;
    }
    return read;
}

void TsectionHolder::SaveToXMLDATA(pugi::xml_node node) const
{
    for (const auto& section : FSections)
        section->SaveToXMLDATA(node);
}

void TsectionHolder::ReadFromXMLDATA(pugi::xml_node node)
{
    // The sections come back in the order written: a macro file without variables
    // has its variable section last, and a new holder's first section would move it.
    ClearAll();
    for (pugi::xml_node child : node.children()) {
        const int type = TypeOfName(child.name(), true);
        if (type < 0)
            continue;
        // Variables and formulas exist once per list here: a second such element fills the same
        // section and replaces its lines if it has a DAT attribute.
        Tsection* section = type == TSEVar || type == TSEFormula ? FirstOrNew(type) : Add(NewSection(TSectionType(type), this));
        section->ReadFromXMLDATA(child);
    }
    // A macro's holder is given an empty variable section at the end if the XML had none; the
    // holder of a nested macro is left without one.
    if (FparentMakro && !VarSection())
        Add(NewSection(TSEVar, this));
}

} // namespace kastro
