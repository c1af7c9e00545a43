// Joint macros as INI text: reading the sections of a macro file (nested macros from
// their own files, to a bounded depth) and writing them back with renumbered headers.
#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "foundation/textfile.h"
#include "joints/macropath.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"

#include <array>
#include <filesystem>

namespace kastro {
namespace {

struct TIniSection {
    std::string name;
    std::vector<std::string> lines;
};

// Sections of an INI text in order: "[name]" opens one, "key=value" lines (blanks
// around the "=" dropped) belong to it, ";" lines are comments.
std::vector<TIniSection> IniSections(const std::vector<std::string>& text)
{
    std::vector<TIniSection> sections;
    for (const std::string& raw : text) {
        const std::string line = TrimBlanks(raw);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            sections.push_back({TrimBlanks(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        if (sections.empty())
            continue;
        sections.back().lines.push_back(MacroIniLine(line));
    }
    return sections;
}

// The kinds named by the beginning of a section name, tested in this order.
constexpr std::array<std::pair<const char*, TSectionType>, 7> kPrefixKinds{{
    {"GRUPA", TSEGrupa},
    {"RASTER", TSERaster},
    {"POCKET", TSePocket},
    {"PILA", TSEPila},
    {"POTROSNI", TSePotrosni},
    {"OBRADARUBA", TSeObradaRuba},
    {"MENU", TseMenu},
}};

int KindOfSection(const std::string& upper, const std::vector<std::string>& lines)
{
    if (upper == "JOINT")
        return TSeJoint;
    if (upper == "VARIJABLE")
        return TSEVar;
    if (upper == "FORMULE")
        return TSEFormula;
    for (const auto& [prefix, kind] : kPrefixKinds)
        if (upper.starts_with(prefix))
            return kind;
    if (upper.starts_with("MAKRO"))
        for (const std::string& line : lines)
            if (SameTextAscii(NameOfLine(line), "NAME") && !ValueOfLine(line).empty())
                return TSEMakro;
    return -1;
}

std::vector<std::string> FileLines(const std::string& fileName)
{
    std::string text;
    if (!ReadTextFile(fileName, text))
        return {};
    return SplitLines(text);
}

} // namespace

std::string MacroIniLine(const std::string& raw)
{
    const std::string line = TrimBlanks(raw);
    const size_t eq = line.find('=');
    return eq == std::string::npos ? line : TrimBlanks(line.substr(0, eq)) + "=" + TrimBlanks(line.substr(eq + 1));
}

void TsectionHolder::LoadMakro(const std::vector<std::string>& lines)
{
    ClearAll();
    ApplyLoaded(lines, ProgramFolder + "Makro/");
}

void TsectionHolder::LoadMakro(const std::string& fileName)
{
    ClearAll();
    ApplyLoaded(FileLines(fileName), std::filesystem::path(fileName).parent_path().string());
}

void TsectionHolder::ApplyLoaded(const std::vector<std::string>& iniLines, const std::string& folder)
{
    ClearAll();
    for (TIniSection& ini : IniSections(iniLines)) {
        const int kind = KindOfSection(UpperAscii(ini.name), ini.lines);
        if (kind < 0)
            continue;
        Tsection* section = Add(NewSection(TSectionType(kind), this));
        // A nested macro takes its parameters from the [MAKRO] section that names it.
        if (kind != TSEVar || FparentMakro)
            section->Varijable().Lines = std::move(ini.lines);
        if (auto* joint = dynamic_cast<TSectionJoint*>(section))
            joint->SetSpecialVariables();
        auto* nested = dynamic_cast<TSectionMakro*>(section);
        if (!nested)
            continue;
        const std::string name = nested->MakroName() + ".KMK";
        // A missing file, or one too deep, leaves the nested list empty.
        nested->Makroi().ClearAll();
        if (nested->Makroi().NestingDepth() >= kMaxMakroNesting) {
            LogWarning("Macro " + name + " nests deeper than " + std::to_string(kMaxMakroNesting) + " levels; left empty");
            continue;
        }
        if (const auto file = ExistingFileInsideFolder(folder, name))
            nested->Makroi().LoadMakro(*file);
    }
    if (FparentMakro && !VarSection())
        Add(NewSection(TSEVar, this));
}

void TsectionHolder::GetMakroSaveString(std::vector<std::string>& stg) const
{
    std::array<int, kSectionTypeCount> counters{};
    for (const auto& section : FSections) {
        const TSectionType type = section->SectionType();
        const TSectionNames& names = SectionNames(type);
        const int number = ++counters[type];
        stg.push_back(std::string("[") + names.Header + (names.Numbered ? std::to_string(number) : "") + "]");
        for (const std::string& line : section->Varijable().Lines)
            stg.push_back(line);
    }
}

} // namespace kastro
