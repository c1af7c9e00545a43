#pragma once
// Links between two objects of a cabinet: the link-flag table that says which
// coordinates of the second of two hole groups follow the first, creating a link,
// the flags, the link's own variables and deleting a link with its registrations.
// Joints (links with a macro per side, Tspoj) build on this.

#include "foundation/persistent.h"
#include "foundation/variables.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kastro {

class TFileWorker;
class TKastroObject;
class TlinkList;

// Xm, Ym, XP, YP of a link between two hole groups.
struct TLinkFlags {
    int Xm = 0, Ym = 0, XP = 0, YP = 0;
    bool operator==(const TLinkFlags&) const = default;
};
// The cell for the two boards' orientations (0..2) and the groups' planes (0..5);
// none outside those ranges.
std::optional<TLinkFlags> LinkFlagsFor(int orientation1, int plane1, int orientation2, int plane2);

// Listens to the free notification of its objects, so that a freed object leaves
// the link (its slot becomes none) instead of being followed after it is gone.
class Tlink : public TCFreeNotification {
public:
    // An empty link, added to the link list of the element aparent (when it is one).
    explicit Tlink(TFileWorker* aparent);
    // Frees the variables; unhooks the hole groups that still name it and stops
    // listening to its objects.
    ~Tlink() override;
    const char* ClassName() const override { return "Tlink"; }

    // None, and nothing made, when ob1 or ob2 is a hole group that has a link already.
    static Tlink* CreateFromObj(TFileWorker* aparent, TFileWorker* ob1, TFileWorker* ob2);
    // A link under aparent that, when aparent is an element and alink is given, takes
    // alink's flags and the objects at the same places in aparent's tree.
    static Tlink* CreateFromLink(TFileWorker* aparent, const Tlink* alink);
    // Takes Alink's object ids in its element, resolves them in this link's element,
    // registers the objects found and copies the flags (not the variables).
    void SetLinkObj(const Tlink& Alink);

    // Side 1 or 2: a board's or element's visibility; true without an object; false
    // for other objects and other indexes.
    bool Getvisible(int index) const;
    // "LINK(" and the names from the common container of the two objects down to the
    // first object: "board/" for boards and elements, "group)" for hole groups.
    std::string GetParentPath() const;

    void ClearData();
    // A hole group takes the link; a board or element lists it.
    void NotifyFink(TFileWorker* ob1, TFileWorker* ob2);
    void SetParent(TFileWorker* Value);
    // Unregisters from both objects and the parent, then frees the link; a failing
    // step shows its number ("s1" .. "s4") and the others still run.
    void Delete();
    // Delete when both Xm and Ym are 0.
    void ChkDelete();
    void SetXm(int value);
    void SetYm(int value);
    // The four flags from the table when both objects are hole groups.
    void GetParams();

    // The object's position in the flat object list of the parent element: -1 when
    // absent, 0 when the parent is no element.
    int Get1ObjId(const TFileWorker* obj) const;
    // None for an id out of range or a parent that is no element.
    TFileWorker* Get1ObjFromId(int Id) const;

    // The link record: "LNK", the object ids (recomputed) and the four flags.
    std::string GetKastroSaveString() const;
    // Reads a link record. SPJOB2 resolves both objects from the ids read so far and
    // registers them, forgetting objects an earlier SPJOB2 gave. The flags are stored
    // as read, both 0 included, so reading never deletes the link. A number that
    // cannot be read raises std::invalid_argument; the items before it took effect.
    void SetKastroLoadString(const std::string& s);

    // Sets the variable's value text, or appends the line when there is none.
    void AddVar(const std::string& varname, const std::string& VarValue);
    // The variable read as a plain number; 0 and not found when absent or no number.
    double GetVar(const std::string& varname, bool& Found) const;

    TFileWorker* First() const { return fobji; }
    TFileWorker* Second() const { return fobjm; }
    TFileWorker* Parent() const { return fparent; }
    TlinkList* Owner() const { return fOwner; }
    int Xm() const { return fXm; }
    int Ym() const { return fYm; }
    // A freed object leaves the link: its slot becomes none.
    void FreeNotify(TCFreeNotification* object) override;

    // The joint run puts a touched board or a board found at the joint point into a
    // slot for one pass, without registering the link with it. RestoreObjects puts
    // back the objects held before the first such change (none for one freed since).
    void SetRunObjects(TFileWorker* first, TFileWorker* second);
    void RestoreObjects();

    int XP = 0, YP = 0;
    Tvarijable& Varijable() { return fvar; }

protected:
    // Clears the link and ties it to its parent and objects, registering both.
    void AttachObjects(TFileWorker* aparent, TFileWorker* ob1, TFileWorker* ob2);
    // The object no longer names the link (group, link list, free notification).
    void Unregister(TFileWorker* object);
    // Record items shared by links and joints: SPJOB1 and SPJOB2 (true when the item
    // was one of them).
    bool ReadObjectItem(const std::string& name, const std::string& value);
    // Both objects from the ids held, registered; objects held before forget the link.
    void ResolveObjects();
    int Findexi = 0;
    int findexm = 0;

private:
    friend class TlinkList;
    Tvarijable fvar;
    int fXm = 0, fYm = 0;
    TFileWorker* fobji = nullptr;
    TFileWorker* fobjm = nullptr;
    TFileWorker* fparent = nullptr;
    TlinkList* fOwner = nullptr;
    // The objects held before a joint run changed the slots.
    bool fRunChanged = false;
    TFileWorker* fHeldi = nullptr;
    TFileWorker* fHeldm = nullptr;
};

// A whole number of a link or joint record; std::invalid_argument naming the item
// for a text that is none.
int RecordNumber(const std::string& name, const std::string& value);

// A request for a variable of another joint (the owner is not used).
struct TLinkMemVar {
    TFileWorker* Owner = nullptr;
    std::string VarName;
    double VarValue = 0;
};

// A plain list of links. The list an element holds owns its links; the lists of the
// links that name an object do not.
class TlinkList {
public:
    explicit TlinkList(TFileWorker* aparent = nullptr, bool ownsLinks = false)
        : Fparent(aparent), fOwnsLinks(ownsLinks) {}
    // EmptyList.
    ~TlinkList();
    TlinkList(const TlinkList&) = delete;
    TlinkList& operator=(const TlinkList&) = delete;

    // Appends unless listed already (then 0); the link's owner becomes this list.
    int Add(Tlink* Value);
    void Remove(Tlink* Value);
    Tlink* GetLink(int index) const;
    int Count() const { return int(fLinks.size()); }
    bool Contains(const Tlink* link) const;
    // Frees owned links without unregistering them, and empties the list.
    void EmptyList();
    // Deletes every link with its registrations; a link whose deletion fails shows
    // "err" and the next one follows.
    void KillList();
    TFileWorker* Parent() const { return Fparent; }
    Tvarijable& Varijable() { return fvar; }

    // The variables shared by the element's joints, as those of a link.
    void AddVar(const std::string& varname, const std::string& VarValue);
    double GetVar(const std::string& varname, bool& Found) const;
    // The value from the first macro of the first joint, in list order, that holds
    // the name among its variables or formulas; 0 when none does.
    double GetLinkMemVar(TLinkMemVar& MemVar) const;

    // Some joint has variables on d's side and both its sides count as visible.
    bool ChkForNonEmpty(const TFileWorker* d) const;
    // Some joint has a macro of that name (letter case ignored).
    bool ImaMakroimena(const std::string& Aname) const;
    // Every macro of that name is loaded again from the lines.
    void ReloadFromStrings(const std::string& Aname, const std::vector<std::string>& Alines);
    // Before a joint run: "_" variables of the macros go to the element (once), and
    // the "#"/"##" formulas are evaluated into the list's and the joints' variables.
    void CalcGlobalVar();

    // Copies every link of source under parent, the objects at the same places.
    void Kopiraj(TFileWorker* parent, const TlinkList& source);
    // Copies the one-sided joints of source under aparent with this list's parent as
    // their first object (not registered with it), and lists them here.
    void KopirajSingleSideSpoj(TFileWorker* aparent, const TlinkList& source);

private:
    TFileWorker* Fparent;
    bool fOwnsLinks;
    std::vector<Tlink*> fLinks;
    Tvarijable fvar;
};

// After an element copy: the groups each source macro made are found in the source
// groups and the copies at the same positions join the copy macro's made objects.
// Joint lists of different lengths show "error" and change nothing.
void RelinkCopiedMakros(const TlinkList& copyJoints, const TlinkList& sourceJoints,
                        const std::vector<TFileWorker*>& copyGroups, const std::vector<TFileWorker*>& sourceGroups);

// The link lists a board or element holds: the links naming it, and (elements) the
// links it holds. Made on first use as hidden parts of the object, freed with it.
TlinkList& ObjectLinkList(TKastroObject& object);
TlinkList& ElementLinkHolder(TKastroObject& element);
// None when the object has none yet.
TlinkList* FindObjectLinkList(TKastroObject& object);
TlinkList* FindElementLinkHolder(TKastroObject& element);
// A board or element being deleted: every link naming it, or any board, element or
// handle in its tree, is deleted with its registrations.
void KillLinksNamingTree(TKastroObject& object);

} // namespace kastro
