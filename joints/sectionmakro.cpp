// The [MAKRO] section: another macro run with this section's lines as its
// parameters. Its text item and XML carry the nested macro's sections, down to a
// bounded depth.
#include "foundation/log.h"
#include "foundation/stringlist.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"

#include <pugixml.hpp>

namespace kastro {
namespace {

std::string ItemOf(const std::vector<std::string>& lines, const char* name)
{
    for (const std::string& line : lines)
        if (NameOfLine(line) == name)
            return ValueOfLine(line);
    return {};
}

} // namespace

TSectionMakro::TSectionMakro(TsectionHolder* Aparent)
    : Tsection(TSEMakro, Aparent), Fmakroi(std::make_unique<TsectionHolder>(this))
{
}

TSectionMakro::~TSectionMakro() = default;

std::string TSectionMakro::MakroName() const
{
    std::string name;
    bool found = false;
    Varijable().GetVarValueAsString("NAME", name, found);
    return name;
}

std::unique_ptr<Tsection> TSectionMakro::CreateFromSelf(TsectionHolder* Aparent) const
{
    auto copy = std::make_unique<TSectionMakro>(Aparent);
    copy->Varijable().Kopiraj(Varijable());
    copy->Fmakroi = Fmakroi->CreateFromself(copy.get());
    return copy;
}

bool TSectionMakro::NestingAllowed() const
{
    if (Fmakroi->NestingDepth() < kMaxMakroNesting)
        return true;
    LogWarning("Macro " + MakroName() + " nests deeper than " + std::to_string(kMaxMakroNesting) + " levels; left empty");
    return false;
}

std::string TSectionMakro::GetKastroSaveString() const
{
    // Each level quotes the text below it three times over, so the text grows eightfold
    // per level: lists deeper than a few levels are written empty.
    std::string nested;
    if (Fmakroi->NestingDepth() < kMaxMakroTextNesting)
        nested = Fmakroi->GetKastroSaveString();
    else
        LogWarning("Macro " + MakroName() + " nests too deep for the project text; its nested sections are not written");
    const std::string value =
        JoinCommaText({"MAKVAR=" + JoinCommaText(Varijable().Lines), "SECMDAT=" + nested});
    return JoinCommaText({"SECMAK=" + value});
}

bool TSectionMakro::SetKastroLoadString(const std::string& s)
{
    std::string value;
    if (!ItemValue(s, value))
        return false;
    const std::vector<std::string> parts = SplitCommaText(value);
    Varijable().Lines = SplitCommaText(ItemOf(parts, "MAKVAR"));
    Fmakroi->ClearAll();
    if (!NestingAllowed())
        return true;
    return Fmakroi->SetKastroLoadString(ItemOf(parts, "SECMDAT"));
}

void TSectionMakro::SaveToXMLDATA(pugi::xml_node node) const
{
    Tsection::SaveToXMLDATA(node);
    Fmakroi->SaveToXMLDATA(node.last_child().append_child("MAK"));
}

void TSectionMakro::ReadFromXMLDATA(pugi::xml_node node)
{
    Tsection::ReadFromXMLDATA(node);
    if (!NestingAllowed())
        return;
    for (pugi::xml_node mak : node.children("MAK"))
        Fmakroi->ReadFromXMLDATA(mak);
}

} // namespace kastro
