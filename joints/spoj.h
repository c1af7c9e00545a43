#pragma once
// A joint: a link between boards that carries one joint macro per side. The joint
// run gives it a touch list of the faces where its boards meet; the macros read the
// current touch, the offset between the two boards and the joint's variables.

#include "foundation/vectormath.h"
#include "joints/link.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pugi {
class xml_node;
}

namespace kastro {

class TDaskaPlanesWork;
class TElement;
class TMakro;
class TSectionJoint;

enum TMakroType : std::uint8_t { MkKastro = 0, MkBiesse = 1 };

class Tspoj : public Tlink {
public:
    // An empty joint with two empty macros, added to the links aparent holds.
    explicit Tspoj(TFileWorker* aparent);
    ~Tspoj() override;
    const char* ClassName() const override { return "Tspoj"; }

    // A joint between the objects (never refused), registered with both.
    static Tspoj* CreateFromObj(TFileWorker* aparent, TFileWorker* ob1, TFileWorker* ob2);
    // A joint under aparent with deep copies of ALink's macros and type, and (when
    // aparent is an element) the objects at the same places in aparent's tree.
    static Tspoj* CreateFromLink(TFileWorker* aparent, const Tspoj& ALink);

    // As CreateFromObj; then each side whose object is given loads its macro from the
    // file (when it exists), or from the lines.
    static Tspoj* CreateAndLoad(TFileWorker* aparent, TFileWorker* ob1, TFileWorker* ob2, const std::string& m1,
                                const std::string& m2);
    static Tspoj* CreateFromString(TFileWorker* aparent, TFileWorker* ob1, TFileWorker* ob2,
                                   const std::vector<std::string>& m1, const std::vector<std::string>& m2);
    // As CreateAndLoad; then item i of each side's comma text replaces the value of the
    // i-th [VARIJABLE] line of that side's macro.
    static Tspoj* CreateAndLoadWithVars(TFileWorker* aparent, TFileWorker* ob1, TFileWorker* ob2, const std::string& m1,
                                        const std::string& m2, const std::string& av1, const std::string& av2);

    TMakro& Makro1() const { return *Fmakro1; }
    TMakro& Makro2() const { return *Fmakro2; }
    TMakroType MakroType() const { return FMakrotype; }
    // A new type clears both macros.
    void SetMakroType(TMakroType Value);
    void ClearMakro();
    // d is the first object and the first macro has variables, or the second and the
    // second has.
    bool GetNonEmptyStatus(const TFileWorker* d) const;
    // The name of a board or element; empty for other objects.
    static std::string GetImeObj(const TFileWorker* Obj);
    // The objects' name paths ("\" between names); for a one-sided joint the second
    // is the board on the other side of the current touch.
    std::string getFirstName() const;
    std::string getSecondName() const;

    // The joint record: with solo false "0", "MAK" and the object ids lead; then the
    // macro type and the two macros' text items.
    std::string GetKastroSaveString(bool solo) const;
    // A number that cannot be read raises std::invalid_argument (see Tlink).
    void SetKastroLoadString(const std::string& s);
    // The joint element: object ids O1 and O2, type SP, macros in M1 and M2.
    void SaveToXMLDATA(pugi::xml_node node) const;
    void ReadFromXMLDATA(pugi::xml_node node);

    // The joint file (named apart from the object's own file operations): each side's macro name, object name (trailing digits dropped),
    // board type and orientation; the macros are written beside it as .KMK files.
    bool SaveJointFile(const std::string& Fn) const;
    // Loads the macros named in the file when its sides match this joint's objects,
    // straight or crossed, by name, type and orientation, else by type and
    // orientation, else by orientation; false (nothing loaded) otherwise.
    bool LoadJointFile(const std::string& Fn);

    // The offset vectors: the first object's origin in the second object's frame
    // (second side) and its negation (first side and Delta); zero without both objects.
    void GetDelta();
    const Vec3f& PaceCoordFirst() const { return FpaceCoordfirst; }
    const Vec3f& PaceCoordSecond() const { return FpaceCoordSecond; }
    const Vec3f& Delta() const { return Fdelta; }
    void SetDelta(const Vec3f& value) { Fdelta = value; }

    // The touch list of the current joint run; none outside one.
    TDaskaPlanesWork* DaskaPlanesWork() const { return fDaskaPlanesWork.get(); }
    void SetDaskaPlanesWork(std::unique_ptr<TDaskaPlanesWork> work);
    // Builds the touch list once per run from the first macro's [JOINT] section: a
    // joint of two objects searches the first against the second on every side; a
    // one-sided joint searches the listed sides against every board of the element.
    void RunPlaneWork(TElement* element);
    void KillPlaneWork();
    // Entries of the touch list and the current one; 0 without a touch list.
    int ConnectionCount() const;
    int ConnectionIndex() const;
    void SetConnectionIndex(int value);

    // The first macro's [JOINT] settings; -1, empty or the defaults without one.
    float MaxDistance() const;
    float MinDistance() const;
    std::vector<std::uint8_t> Sides() const;
    bool AutoOn() const;
    bool VerticalSplit() const;
    float MinSplitH() const;

private:
    TSectionJoint* JointSection() const;

    TMakroType FMakrotype = MkKastro;
    std::unique_ptr<TMakro> Fmakro1;
    std::unique_ptr<TMakro> Fmakro2;
    Vec3f FpaceCoordfirst{};
    Vec3f FpaceCoordSecond{};
    Vec3f Fdelta{};
    std::unique_ptr<TDaskaPlanesWork> fDaskaPlanesWork;
};

} // namespace kastro
