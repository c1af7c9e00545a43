// A joint macro from and to its file, its project text item and its XML: the
// program default that reloads stored macros from the macro folder, and the sides a
// reload keeps.
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/stringlist.h"
#include "foundation/vectormath.h"
#include "joints/macropath.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"

#include <pugixml.hpp>

#include <filesystem>

namespace kastro {
namespace {

// The macro folder's file of that name when stored macros are to be reloaded.
std::optional<std::string> ReloadFile(const std::string& name)
{
    // An empty name is refused before ".KMK" is added, as it would otherwise ask for a file called
    // just ".KMK". A name "Dowel" looks for "Dowel.KMK" in the Makro folder.
    if (!ProgramDefaults.DefProjekt.UcitajMakro || name.empty())
        return std::nullopt;
    return ExistingFileInsideFolder(ProgramFolder + "Makro/", name + ".KMK");
}

} // namespace

// Gives a macro made by CreateEmpty its section list on first need, so the loading methods work on
// it too.
TsectionHolder& TMakro::EnsureSections()
{
    if (!FSections)
        FSections = std::make_unique<TsectionHolder>(this);
    return *FSections;
}

void TMakro::ClearMakro()
{
    if (!FSections)
        return;
    FSections->ClearSection();
    if (Tvarijable* lines = FSections->Varijable())
        lines->Clear();
}

bool TMakro::SetVarValue(const std::string& Varname, const std::string& value)
{
    Tvarijable* lines = Varijable();
    // A macro without a [VARIJABLE] section is treated like an unknown name.
    const int index = lines ? lines->IndexOfName(Varname) : -1;
    if (index < 0)
        return false;
    // The name is taken from the stored line, not from the argument, so its spelling stays:
    // setting "7" on "A=5" gives "A=7".
    lines->Lines[size_t(index)] = NameOfLine(lines->Lines[size_t(index)]) + "=" + value;
    return true;
}

void TMakro::LoadMakro(const std::string& Fn)
{
    // Only the last extension is dropped: "Makro/Dowel.V2.KMK" gives the name "Dowel.V2".
    FNaziv = std::filesystem::path(Fn).stem().string();
    EnsureSections().LoadMakro(Fn);
}

void TMakro::LoadMakro(const std::vector<std::string>& lines)
{
    EnsureSections().LoadMakro(lines);
}

void TMakro::GetMakroSaveString(std::vector<std::string>& stg) const
{
    if (FSections)
        FSections->GetMakroSaveString(stg);
}

bool TMakro::SaveMakro(const std::string& fn) const
{
    std::vector<std::string> lines;
    GetMakroSaveString(lines);
    StringList list;
    list.SetLines(lines);
    return list.SaveToFile(fn, TextEncoding::Ansi);
}

void TMakro::UpdateMakroFromFile(const std::string& aFile)
{
    if (aFile.empty())
        return;
    // The sides are copied before the load, because the load may replace the joint section they
    // are read from. They stay empty when no side is switched on, and then the file's own sides
    // stand.
    std::vector<std::uint8_t> sides;
    if (FSections)
        if (const TSectionJoint* joint = FSections->JointSection(); joint && joint->HaveActiveConnect())
            sides = joint->Sides;
    LoadMakro(aFile);
    // If the loaded file has no joint section, the kept sides are dropped.
    if (!sides.empty())
        if (TSectionJoint* joint = FSections->JointSection())
            joint->SetConnectSides(sides);
}

bool TMakro::GetJointCoord(Vec3f& Vec)
{
    // On false, Vec is left as it was.
    if (!FSections || !FSections->JointSection())
        return false;
    // The loop doesn't stop at the first joint section; each one overwrites Vec, so the last one
    // wins.
    for (int i = 0; i < FSections->Count(); ++i) {
        Tsection* section = FSections->Section(i);
        if (section->SectionType() != TSeJoint)
            continue;
        // The expressions are evaluated between Prepare and UnPrepare, which must stay paired for
        // each joint section.
        FSections->Prepare();
        Tvarijable& lines = section->Varijable();
        int axis = 0;
        for (const char* key : {"JX", "JY", "JZ"}) {
            std::string text;
            bool found = false;
            lines.GetVarValueAsString(key, text, found);
            // A missing key gives 0 for its axis, so no value from an earlier joint section
            // remains.
            Vec[axis++] = float(found ? lines.ParseVar(text) : 0);
        }
        FSections->UnPrepare();
    }
    return true;
}

std::string TMakro::GetKastroSaveString() const
{
    const std::string sections = FSections ? FSections->GetKastroSaveString() : std::string();
    // The text of the whole section list travels as a single item, which SetKastroLoadString hands
    // back in one piece.
    return JoinCommaText({"MAKNAM=" + FNaziv, "MAKVAL=" + sections});
}

void TMakro::SetKastroLoadString(const std::string& s)
{
    // Two passes are needed because a macro file takes precedence over the stored sections
    // wherever MAKNAM stands among the items. When one is found, the stored text is never read, so
    // the connect sides come from the file, unlike in ReadFromXMLDATA.
    const std::vector<std::string> items = SplitCommaText(s);
    for (const std::string& item : items)
        if (NameOfLine(item) == "MAKNAM")
            if (const auto file = ReloadFile(ValueOfLine(item))) {
                LoadMakro(*file);
                return;
            }
    for (const std::string& item : items) {
        const std::string name = NameOfLine(item);
        if (name == "MAKNAM")
            FNaziv = ValueOfLine(item);
        else if (name == "MAKVAL") {
            TsectionHolder& sections = EnsureSections();
            // Clears what the list already holds, such as the section a new TMakro starts with,
            // before the stored sections are read in.
            sections.ClearAll();
            sections.SetKastroLoadString(ValueOfLine(item));
        }
    }
}

void TMakro::SaveToXMLDATA(pugi::xml_node node) const
{
    node.append_attribute("MN") = FNaziv.c_str();
    if (FSections)
        FSections->SaveToXMLDATA(node);
}

void TMakro::ReadFromXMLDATA(pugi::xml_node node)
{
    // Without the attribute the macro keeps its present name, which is then also the one looked up
    // for a reload.
    if (const pugi::xml_attribute name = node.attribute("MN"))
        FNaziv = name.value();
    // The stored sections must be read before the reload, since UpdateMakroFromFile takes the
    // connect sides to keep from them.
    EnsureSections().ReadFromXMLDATA(node);
    if (const auto file = ReloadFile(FNaziv))
        UpdateMakroFromFile(*file);
}

} // namespace kastro
