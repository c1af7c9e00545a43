/*
 * Keeps track of the links between hole groups, boards and elements. A hidden part of an object
 * carries two lists: one owns the links made under an element, the other merely names the links
 * that join the object. A hole group instead remembers a single link. Attaching objects enters the
 * link on both sides and asks them to report their end; deleting the link takes these entries back
 * before its memory goes. During a run the two objects can be exchanged, and RestoreObjects puts
 * the originals back.
 */
#include "joints/link.h"

#include "foundation/numtext.h"
#include "foundation/stringlist.h"
#include "foundation/useralerts.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/spoj.h"
#include "model/daska.h"
#include "model/element.h"

#include <algorithm>
#include <exception>

namespace kastro {
namespace {

// One cell: Xm, Ym, XP, YP as four digits. Rows: first board orientation and plane
// pair; columns: second board orientation and plane pair.
constexpr std::array<std::array<const char*, 9>, 9> kFlagTable{{
    {"1111", "1010", "0101", "0101", "0000", "0101", "1010", "1010", "0000"},
    {"1010", "1010", "0000", "1010", "1010", "0000", "1111", "1010", "0101"},
    {"0101", "0000", "1101", "1111", "1010", "0101", "0000", "1010", "0101"},
    {"0101", "0000", "0101", "1111", "1010", "0101", "0101", "1010", "0101"},
    {"1010", "1010", "0000", "1010", "1110", "0000", "1111", "0000", "0101"},
    {"1111", "0000", "0101", "0101", "0000", "1101", "0000", "0000", "0101"},
    {"1010", "1010", "0000", "1010", "1010", "0000", "1111", "1010", "0101"},
    {"1111", "1010", "0000", "0000", "0000", "0101", "1010", "1110", "0000"},
    {"0101", "0000", "0101", "1111", "1010", "0101", "0101", "0000", "1101"},
}};

bool Valid(int orientation, int plane)
{
    // Keeps both table indices within 0 to 8: the highest accepted pair, orientation 2 with plane
    // 5, gives 2 * 3 + 5 / 2 = 8.
    return orientation >= 0 && orientation <= 2 && plane >= 0 && plane <= 5;
}

// A hidden part of a board or element that holds its link lists.
class TObjectLinks : public TPositonObject {
public:
    explicit TObjectLinks(TFileWorker* owner) : TPositonObject(owner), Named(owner), Held(owner, true)
    {
        SetVisible(false);
    }
    const char* ClassName() const override { return "TObjectLinks"; }
    TlinkList Named;
    // Declared after Named and so destroyed before it: a link freed with Held can still take
    // itself out of Named.
    TlinkList Held;
};

TObjectLinks* FindLinks(TKastroObject& object)
{
    for (std::size_t i = 0; i < object.Children().Count(); ++i)
        if (auto* links = dynamic_cast<TObjectLinks*>(object.Children().getChild(i)))
            return links;
    return nullptr;
}

TObjectLinks& Links(TKastroObject& object)
{
    if (TObjectLinks* links = FindLinks(object))
        return *links;
    auto* links = new TObjectLinks(&object);
    object.AddChild(links);
    return *links;
}

// Runs one step of a deletion; a failure is shown and the deletion goes on.
template <class Step>
void Guarded(const char* failure, Step step)
{
    try {
        step();
    } catch (const std::exception&) {
        ShowMessage(failure);
    }
}

// The board's orientation and the group's plane; none without a board.
std::optional<std::pair<int, int>> Placement(const TgrupaRupa& group)
{
    const Tdaska* board = group.Board();
    if (!board)
        return std::nullopt;
    return std::pair{int(board->Smjer()), group.Fplane};
}

// Variables of links and link lists: "name=value" lines holding plain numbers.
void SetVariable(Tvarijable& lines, const std::string& name, const std::string& value)
{
    const int index = lines.IndexOfName(name);
    if (index < 0)
        lines.Add(name + "=" + value);
    else
        lines.Lines[size_t(index)] = name + "=" + value;
}

double ReadVariable(const Tvarijable& lines, const std::string& name, bool& found)
{
    std::string text;
    lines.GetVarValueAsString(name, text, found);
    double value = 0;
    found = found && TextToFloat(text, value);
    return found ? value : 0;
}

} // namespace

std::optional<TLinkFlags> LinkFlagsFor(int orientation1, int plane1, int orientation2, int plane2)
{
    if (!Valid(orientation1, plane1) || !Valid(orientation2, plane2))
        return std::nullopt;
    // Planes pair up by halving: orientation 1 with plane 2 gives row 4, orientation 1 with plane
    // 3 gives column 4, and the cell "1110" there reads Xm 1, Ym 1, XP 1, YP 0.
    const char* cell = kFlagTable[size_t(orientation1 * 3 + plane1 / 2)][size_t(orientation2 * 3 + plane2 / 2)];
    return TLinkFlags{cell[0] - '0', cell[1] - '0', cell[2] - '0', cell[3] - '0'};
}

TlinkList& ObjectLinkList(TKastroObject& object)
{
    return Links(object).Named;
}

TlinkList& ElementLinkHolder(TKastroObject& element)
{
    return Links(element).Held;
}

TlinkList* FindObjectLinkList(TKastroObject& object)
{
    TObjectLinks* links = FindLinks(object);
    return links ? &links->Named : nullptr;
}

TlinkList* FindElementLinkHolder(TKastroObject& element)
{
    TObjectLinks* links = FindLinks(element);
    return links ? &links->Held : nullptr;
}

void KillLinksNamingTree(TKastroObject& object)
{
    // The tree is taken first: a deleted joint frees what its macros made, and that
    // may sit among the children walked.
    std::vector<TKastroObject*> tree{&object};
    // Indexed, with tree[next] fetched anew each time, because push_back may move the vector's
    // storage while it is walked.
    for (std::size_t next = 0; next < tree.size(); ++next)
        for (std::size_t i = 0; i < tree[next]->Children().Count(); ++i)
            if (auto* part = dynamic_cast<TKastroObject*>(tree[next]->Children().getChild(i)))
                tree.push_back(part);
    for (TKastroObject* part : tree)
        if (TlinkList* named = FindObjectLinkList(*part))
            named->KillList();
}

// Tlink -------------------------------------------------------------------------

Tlink::Tlink(TFileWorker* aparent)
{
    // With an element as parent, the link belongs to that element's list from here on, so a caller
    // of CreateFromObj must not free it separately. With any other parent no list takes it.
    if (auto* element = dynamic_cast<TElement*>(aparent)) {
        fparent = element;
        ElementLinkHolder(*element).Add(this);
    }
}

Tlink::~Tlink()
{
    if (fOwner)
        fOwner->Remove(this);
    for (TFileWorker* object : {fobji, fobjm})
        Unregister(object);
}

Tlink* Tlink::CreateFromObj(TFileWorker* aparent, TFileWorker* ob1, TFileWorker* ob2)
{
    // Tested before the link is made, since the constructor already enters it in the holder's
    // list. A hole group takes one link; boards and elements may have many.
    for (TFileWorker* object : {ob1, ob2})
        if (auto* group = dynamic_cast<TgrupaRupa*>(object); group && group->Link())
            return nullptr;
    auto* link = new Tlink(aparent);
    link->AttachObjects(aparent, ob1, ob2);
    return link;
}

void Tlink::AttachObjects(TFileWorker* aparent, TFileWorker* ob1, TFileWorker* ob2)
{
    // Comes first, as it clears the very fields set below along with the link's variables.
    // GetParams comes last because it reads both objects. Only fparent is set here; the entry in
    // the holder's list is the work of the constructor or SetParent.
    ClearData();
    fparent = dynamic_cast<TElement*>(aparent);
    fobji = ob1;
    fobjm = ob2;
    NotifyFink(ob1, ob2);
    GetParams();
}

void Tlink::AddVar(const std::string& varname, const std::string& VarValue)
{
    SetVariable(fvar, varname, VarValue);
}

double Tlink::GetVar(const std::string& varname, bool& Found) const
{
    return ReadVariable(fvar, varname, Found);
}

void Tlink::ClearData()
{
    fXm = fYm = XP = YP = 0;
    fobji = fobjm = nullptr;
    fparent = nullptr;
    fvar.Clear();
}

void Tlink::NotifyFink(TFileWorker* ob1, TFileWorker* ob2)
{
    for (TFileWorker* object : {ob1, ob2}) {
        if (!object)
            continue;
        if (auto* group = dynamic_cast<TgrupaRupa*>(object))
            group->SetLink(this);
        else if (auto* kastro = dynamic_cast<TKastroObject*>(object); kastro && (dynamic_cast<Tdaska*>(object) || dynamic_cast<TElement*>(object)))
            ObjectLinkList(*kastro).Add(this);
        else
            continue;
        if (auto* notifier = dynamic_cast<TCFreeNotification*>(object))
            notifier->AddNotification(this);
    }
}

void Tlink::SetParent(TFileWorker* Value)
{
    // Leaving the old list also clears fOwner, and Add sets it for the new one. If the new value
    // is not an element, the link ends up in no holder's list.
    if (auto* old = dynamic_cast<TElement*>(fparent))
        if (TlinkList* held = FindElementLinkHolder(*old))
            held->Remove(this);
    fparent = Value;
    if (auto* element = dynamic_cast<TElement*>(Value))
        ElementLinkHolder(*element).Add(this);
}

void Tlink::FreeNotify(TCFreeNotification* object)
{
    TCFreeNotification::FreeNotify(object);
    if (object == fobji)
        fobji = nullptr;
    if (object == fobjm)
        fobjm = nullptr;
    // The objects put aside for a run are checked too; otherwise RestoreObjects would bring back a
    // pointer to a freed one.
    if (object == fHeldi)
        fHeldi = nullptr;
    if (object == fHeldm)
        fHeldm = nullptr;
}

void Tlink::SetRunObjects(TFileWorker* first, TFileWorker* second)
{
    // Only the first exchange saves the originals: from A and B, setting A and C and then D and C
    // still restores A and B. The supplied objects are not registered with the link here, so they
    // must live until RestoreObjects.
    if (!fRunChanged) {
        fHeldi = fobji;
        fHeldm = fobjm;
        fRunChanged = true;
    }
    fobji = first;
    fobjm = second;
}

void Tlink::RestoreObjects()
{
    if (!fRunChanged)
        return;
    fobji = fHeldi;
    fobjm = fHeldm;
    fHeldi = fHeldm = nullptr;
    fRunChanged = false;
}

void Tlink::Unregister(TFileWorker* object)
{
    // A group that meanwhile carries another link keeps it. A null object fails all the casts and
    // nothing happens.
    if (auto* group = dynamic_cast<TgrupaRupa*>(object); group && group->Link() == this)
        group->SetLink(nullptr);
    else if (auto* kastro = dynamic_cast<TKastroObject*>(object))
        if (TlinkList* named = FindObjectLinkList(*kastro))
            named->Remove(this);
    if (auto* notifier = dynamic_cast<TCFreeNotification*>(object))
        notifier->RemoveNotification(this);
}

void Tlink::Delete()
{
    Guarded("s1", [&] { Unregister(fobji); });
    Guarded("s2", [&] { Unregister(fobjm); });
    Guarded("s3", [&] {
        if (auto* element = dynamic_cast<TElement*>(fparent))
            if (TlinkList* held = FindElementLinkHolder(*element))
                held->Remove(this);
        // Covers a link whose owning list is not the parent's; when the parent's list owned it,
        // fOwner is null by now.
        if (fOwner)
            fOwner->Remove(this);
    });
    // The object is gone after this, so no caller may touch the link again.
    Guarded("s4", [&] { delete this; });
}

void Tlink::ChkDelete()
{
    if (fXm == 0 && fYm == 0)
        Delete();
}

// May delete the link. With Xm 1 and Ym 0, going to 0 and 1 needs SetYm first: SetXm(0) would make
// both zero and free the link before SetYm is reached.
void Tlink::SetXm(int value)
{
    fXm = value;
    ChkDelete();
}

void Tlink::SetYm(int value)
{
    fYm = value;
    ChkDelete();
}

void Tlink::GetParams()
{
    const auto* g1 = dynamic_cast<const TgrupaRupa*>(fobji);
    const auto* g2 = dynamic_cast<const TgrupaRupa*>(fobjm);
    if (!g1 || !g2)
        return;
    const auto p1 = Placement(*g1), p2 = Placement(*g2);
    if (!p1 || !p2)
        return;
    // Written to the fields directly: through SetXm and SetYm a "0000" cell would delete the link
    // while it is being made.
    if (const auto flags = LinkFlagsFor(p1->first, p1->second, p2->first, p2->second)) {
        fXm = flags->Xm;
        fYm = flags->Ym;
        XP = flags->XP;
        YP = flags->YP;
    }
}

// TlinkList ---------------------------------------------------------------------

TlinkList::~TlinkList()
{
    EmptyList();
}

int TlinkList::Add(Tlink* Value)
{
    if (Contains(Value))
        return 0;
    fLinks.push_back(Value);
    if (fOwnsLinks)
        Value->fOwner = this;
    return int(fLinks.size()) - 1;
}

void TlinkList::Remove(Tlink* Value)
{
    std::erase(fLinks, Value);
    // A list that only names the link leaves its ownership alone. The link itself is not freed.
    if (Value->fOwner == this)
        Value->fOwner = nullptr;
}

Tlink* TlinkList::GetLink(int index) const
{
    return index >= 0 && index < Count() ? fLinks[size_t(index)] : nullptr;
}

bool TlinkList::Contains(const Tlink* link) const
{
    return std::find(fLinks.begin(), fLinks.end(), link) != fLinks.end();
}

void TlinkList::AddVar(const std::string& varname, const std::string& VarValue)
{
    SetVariable(fvar, varname, VarValue);
}

double TlinkList::GetVar(const std::string& varname, bool& Found) const
{
    return ReadVariable(fvar, varname, Found);
}

double TlinkList::GetLinkMemVar(TLinkMemVar& MemVar) const
{
    MemVar.VarValue = 0;
    // The first joint whose first macro knows the variable decides, so list order matters; with
    // none the value stays 0.
    for (Tlink* link : fLinks) {
        auto* joint = dynamic_cast<Tspoj*>(link);
        TsectionHolder* sections = joint ? joint->Makro1().Sections() : nullptr;
        bool found = false;
        const double value = sections ? sections->FindVarValue(MemVar.VarName, found) : 0;
        if (found) {
            MemVar.VarValue = value;
            break;
        }
    }
    return MemVar.VarValue;
}

void TlinkList::KillList()
{
    // Each link leaves the list before it is deleted, so one whose unregistering
    // fails is never met, or freed, a second time.
    while (!fLinks.empty()) {
        Tlink* link = fLinks.front();
        fLinks.erase(fLinks.begin());
        if (link->fOwner == this)
            link->fOwner = nullptr;
        try {
            link->Delete();
        } catch (const std::exception&) {
            ShowMessage("err");
        }
    }
}

void TlinkList::EmptyList()
{
    while (!fLinks.empty()) {
        Tlink* link = fLinks.back();
        fLinks.pop_back();
        if (fOwnsLinks) {
            // Cleared first, so the destructor does not call back into this list; it still
            // unregisters the joined objects. A list that does not own its links only forgets
            // them.
            link->fOwner = nullptr;
            delete link;
        }
    }
}

} // namespace kastro
