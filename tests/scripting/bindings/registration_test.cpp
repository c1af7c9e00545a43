// The bindings declare exactly the interface of the declaration fixtures, in the
// host's step order; what they drop is what names types nobody has registered yet.
#include "scripting/engine/declarations.h"

#include "foundation/textcase.h"
#include "scripting/engine/registry.h"
#include "scripting/scriptregistry.h"

#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <set>

namespace kastro::testing {
namespace {

using script::ClassInfo;
using script::MemberDecl;
using script::Registry;

// The classes of the model's bindings, as the fixtures name them.
const char* const kBoundClasses[] = {"TElement",        "Tdaska",         "Tchildelement", "TTocka",
                                     "TSegmentList",    "TrubneTocke",    "TtockeSystem",  "TElementEx",
                                     "TfrontaElement",  "TRuckicaElement", "Tvarijable",   "TEditVar",
                                     "TEditableVarList", "TDPKSExtraData", "TMaterijalObj", "TKastroSettings",
                                     "TBaseList",       "TBaseVectorList", "TAffineVectorList", "TSingleList",
                                     "TOnChangePersistent", "TOwnedOnChangePersistent", "TCOColor", "TXYZObject",
                                     "TPositonObject",  "TDummyCubeBase",  "TDummy", "TElementHolder",
                                     "TProjectOpisData", "TredDodatneProdaje", "TdodatnaProdaja", "TProject_Creator",
                                     "TAbstractCncTool", "TCncToolDrill", "TCncToolMill", "TCncToolSaw", "TNcCollector",
                                     "TNC_Gcode_FileGenerator", "TNcGcodeGenerator", "TGeneral_Generator", "TPotDataObj",
                                     "TpotrosniDataList", "TPotrosniData", "TPotrosniOsnovni", "TKomadni", "TDuzni", "Tpotrosni"};

// Upper case makes the comparison blind to spelling, and the kind number keeps apart two types
// that share a name. A missing type gives a dash, which also stands for the result of a procedure.
std::string DeclaredTypeName(const script::Type* t) { return t ? UpperUtf8(t->name) + "/" + std::to_string(int(t->kind)) : "-"; }

// A member as text: kind, type, access, parameters and their modes, result.
std::string Describe(const MemberDecl& m)
{
    // Access follows the type: " r" for read only, " rw" for both. A property without a signature
    // ends in "() -". Parameter names are left out, so a binding may name its parameters
    // differently, but their order, types and modes must agree.
    std::string text = std::to_string(int(m.kind)) + " " + DeclaredTypeName(m.type) + (m.canRead ? " r" : "") +
        (m.canWrite ? "w" : "") + " (";
    if (m.sig)
        for (const script::Param& p : m.sig->params)
            text += DeclaredTypeName(p.type) + ":" + std::to_string(int(p.mode)) + ";";
    return text + ") " + (m.sig ? DeclaredTypeName(m.sig->result) : "-");
}

// Maps the members listed in the class itself to their descriptions. Keys are in upper case, so
// two classes can be compared name by name whatever the spelling; if a name occurs twice, the last
// entry stays.
std::map<std::string, std::string> OwnMembers(const ClassInfo& cls)
{
    std::map<std::string, std::string> members;
    for (const MemberDecl& m : cls.members)
        members[UpperUtf8(m.name)] = Describe(m);
    return members;
}

// Holds two registries side by side: one read from the declaration fixtures, which is the wanted
// interface, and one built by the program, which is the interface under test.
class BindingDeclarations : public ::testing::Test {
protected:
    BindingDeclarations() : fixture(std::make_shared<Registry>()), program(BuildScriptRegistry())
    {
        // Loading fills the fixture registry and returns the declarations it could not take, which
        // the second test compares with a fixed list.
        fixtureDropped = script::testing::LoadHostDeclarations(*fixture);
    }
    std::shared_ptr<Registry> fixture, program;
    std::vector<std::string> fixtureDropped;
};

// Compares the two registries class by class in both directions, since a single pass would miss
// either the surplus members or the absent ones.
TEST_F(BindingDeclarations, EveryClassHasTheFixturesMembersParentsAndAccess)
{
    // Differences are gathered over all classes and checked at the end, so one run shows the
    // complete list.
    std::vector<std::string> missing, extra, different;
    for (const char* name : kBoundClasses) {
        const ClassInfo* want = fixture->FindClass(name);
        const ClassInfo* got = program->FindClass(name);
        // These two stop the test, because both pointers are dereferenced right below.
        ASSERT_NE(want, nullptr) << name;
        ASSERT_NE(got, nullptr) << name;
        EXPECT_EQ(UpperUtf8(got->parent->name), UpperUtf8(want->parent->name)) << name;
        const auto wanted = OwnMembers(*want);
        // First direction: what the program binds. A member absent from the fixture's class is
        // accepted if the fixture's parent has it; a member present in both must have the same
        // description.
        for (const auto& [member, text] : OwnMembers(*got)) {
            const auto it = wanted.find(member);
            // The list classes bind the members of their parent again over the model.
            if (it == wanted.end() && !want->parent->FindMember(member))
                extra.push_back(std::string(name) + "." + member);
            else if (it != wanted.end() && it->second != text)
                different.push_back(std::string(name) + "." + member + ": " + text + " / " + it->second);
        }
        // Second direction: whatever the fixture's class lists must be bound in the program's
        // class itself. A member that is merely inherited there counts as missing.
        const auto registered = OwnMembers(*got);
        for (const auto& [member, text] : wanted)
            if (!registered.count(member))
                missing.push_back(std::string(name) + "." + member);
    }
    EXPECT_THAT(extra, ::testing::IsEmpty());
    EXPECT_THAT(different, ::testing::IsEmpty());
    EXPECT_THAT(missing, ::testing::IsEmpty());
    // Compares addresses, so the parent has to be the registry's own TPersistent and not another
    // class of that name. The lower-case name also shows that the lookup ignores case.
    EXPECT_EQ(program->FindClass("telement")->parent, program->FindClass("TPersistent"));
}

// Pins the list of declarations the fixtures drop for the bound classes, then checks that three of
// those properties are absent from the program too.
TEST_F(BindingDeclarations, TheDroppedDeclarationsAreExactlyThoseNamingUnknownTypes)
{
    // What the fixtures themselves drop of these classes: the same names are absent here.
    std::set<std::string> dropped;
    // A class name counts only between a space and a following space or dot, so TDummy does not
    // match a line about TDummyCubeBase. The set keeps a line once even if it names two of the
    // classes.
    for (const std::string& line : fixtureDropped)
        for (const char* name : kBoundClasses)
            if (line.find(std::string(" ") + name + " ") != std::string::npos ||
                line.find(std::string(" ") + name + ".") != std::string::npos)
                dropped.insert(line);
    // The match is exact in both directions: a newly dropped line fails, and so does one that is
    // no longer dropped, for example after its type has been registered. Order does not matter.
    EXPECT_THAT(dropped, ::testing::UnorderedElementsAre(
                             "property TElementHolder.BrojElemenata : TBrojElemenata rw",
                             "method TPotDataObj : Constructor CreateFromData( Fdata : TPotrosniDataRec)",
                             "method TPotDataObj : Function GetCijena(sir:single;adekor:integer):real",
                             "method TPotrosniData : Function NoviFromData( Fdata : TPotrosniDataRec) : TPotDataObj",
                             "property TPotDataObj.Data : TPotDatarecObj rw",
                             "method TAffineVectorList : Procedure TransformAsPoints( const matrix : TMatrix)",
                             "method TAffineVectorList : Procedure TransformAsVectors( const matrix : TMatrix)",
                             "property TtockeSystem.EditModes : TEditModesSet rw", "property Tdaska.ListaRupa : TGrupaList rw",
                             "property Tdaska.MMaterijal : TMatTex rw",
                             "method TfrontaElement : Constructor CreateParented( AParent : TKastroObject; v, de : double)",
                             "method TRuckicaElement : Constructor CreateParented( AParent : TKastroObject; v, de : double)"));
    // The name must be absent from the program as well; a binding for it would otherwise have no
    // declaration to be compared with.
    for (const char* member : {"EDITMODES"})
        EXPECT_EQ(program->FindClass("TtockeSystem")->FindMember(member), nullptr);
    for (const char* member : {"LISTARUPA", "MMATERIJAL"})
        EXPECT_EQ(program->FindClass("Tdaska")->FindMember(member), nullptr);
}

// Reads the declaration files as text instead of using the fixture registry, so names that the
// loader drops are checked too.
TEST_F(BindingDeclarations, EveryRoutineAndTypeOfTheStepsIsDeclared)
{
    // Every routine and type of the fixtures of these steps is declared; the window
    // routines name window classes, which a program without windows never declares.
    const std::set<std::string> windowRoutines = {"CREATEFREEFORM", "CREATEEDITORFORM", "CREATEPARENTEDFORM",
                                                  "GETPREVIEWIMAGE", "GETRENDERIMAGE"};
    std::vector<std::string> missing;
    // A new declaration file is covered only once it is listed here.
    for (const char* file : {"variables.decl", "shared_types.decl", "object_model.decl", "utility_routines.decl",
                             "filter_setup.decl", "materials.decl", "vector_lists.decl", "cnc.decl",
                             "project_holder.decl", "base_classes.decl", "hardware.decl",
                             "hardware_routines.decl"}) {
        std::ifstream in(std::string(TestFilePath(SCRIPT_DATA, "/declarations/")) + file);
        // Only lines that begin with "type " or "routine " give a name; the rest are skipped. A
        // type's name starts at position 5, right after the keyword, and runs to the next space.
        for (std::string line; std::getline(in, line);) {
            std::string name;
            if (line.rfind("type ", 0) == 0)
                name = line.substr(5, line.find(' ', 5) - 5);
            else if (line.rfind("routine ", 0) == 0) {
                // Position 8 is just past "routine ", where the word for the kind of routine
                // stands; the name follows the next space. In "routine function Foo(a: T)" that
                // space is at 16, so the name starts at 17 and ends before the bracket, giving
                // Foo.
                const std::size_t start = line.find(' ', 8) + 1;
                name = line.substr(start, line.find_first_of("(:; ", start) - start);
            } else
                continue;
            const std::string upper = UpperUtf8(name);
            // The window routines are excused here and must be absent in the loop at the end, so
            // registering one of them fails the test.
            if (!program->Globals().Find(upper) && !windowRoutines.count(upper))
                missing.push_back(line);
        }
    }
    EXPECT_THAT(missing, ::testing::IsEmpty());
    for (const std::string& routine : windowRoutines)
        EXPECT_EQ(program->Globals().Find(routine), nullptr) << routine;
}

} // namespace
} // namespace kastro::testing
