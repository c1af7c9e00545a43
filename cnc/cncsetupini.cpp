/*
 * Fills a CNC writer's settings from the ini file. ReadCncSection walks a table of keys and stores
 * each value through an untyped pointer, cast according to the key's kind. ReadCncBaseKeys reads
 * the fields that writers share, group by group and mostly through such tables, with a switch in
 * TCncBaseKeys for each group. A group switched off leaves the writer's fields as they were.
 */
#include "cnc/cncsetupini.h"

#include "cnc/predlozak.h"
#include "foundation/inifile.h"

namespace kastro {
namespace {

// Keeps blank items so that positions in the list hold: "a;;b;" gives four items, a, blank, b,
// blank. Text with no characters gives no items rather than one blank item.
std::vector<std::string> SplitStrict(const std::string& text)
{
    std::vector<std::string> items;
    if (text.empty())
        return items;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(';', start)) != std::string::npos; start = at + 1)
        items.push_back(text.substr(start, at - start));
    items.push_back(text.substr(start));
    return items;
}

} // namespace

void ReadCncSection(const IniFile& ini, std::string_view section, std::initializer_list<TCncIniKey> keys)
{
    for (const TCncIniKey& k : keys) {
        // The cast must match the type Target points to; the TCncIniKey constructors see to that
        // by setting Kind from the target's type.
        switch (k.Kind) {
        case TCncIniKey::Integer:
            *static_cast<int*>(k.Target) = ini.ReadInteger(section, k.Key, static_cast<int>(k.Int));
            break;
        // The integer is cut to its low eight bits, so 256 in the file is stored as 0.
        case TCncIniKey::Byte:
            *static_cast<std::uint8_t*>(k.Target) =
                static_cast<std::uint8_t>(ini.ReadInteger(section, k.Key, static_cast<int>(k.Int)));
            break;
        case TCncIniKey::Boolean: *static_cast<bool*>(k.Target) = ini.ReadBool(section, k.Key, k.Int != 0); break;
        case TCncIniKey::Single:
            *static_cast<float*>(k.Target) = static_cast<float>(ini.ReadFloat(section, k.Key, k.Real));
            break;
        case TCncIniKey::Double: *static_cast<double*>(k.Target) = ini.ReadFloat(section, k.Key, k.Real); break;
        case TCncIniKey::Text: *static_cast<std::string*>(k.Target) = ini.ReadString(section, k.Key, k.Str); break;
        case TCncIniKey::List:
            *static_cast<std::vector<std::string>*>(k.Target) = SplitStrict(ini.ReadString(section, k.Key, k.Str));
            break;
        }
    }
}

void ReadCncBaseKeys(const IniFile& ini, std::string_view section, TCcnPredlozak& w, const TCncBaseKeys& d)
{
    // The value from MAIN becomes the default for the writer's section: with a default of 1, MAIN
    // 2 and no key in the section, the result is 2.
    if (d.barpos) {
        w.Barpos = ini.ReadInteger("MAIN", "BARPOS", d.Barpos);
        w.Barpos = ini.ReadInteger(section, "BARPOS", w.Barpos);
    }
    if (d.barSigns)
        ReadCncSection(ini, "MAIN", {{"BLEFT", w.BarSignLeft, d.BarSignLeft.c_str()},
                                     {"BRIGHT", w.BarSighRight, d.BarSighRight.c_str()}});
    if (d.barkodStol)
        ReadCncSection(ini, section, {{"BARKODSTOL", w.FbarkodStol, d.BarkodStol}});
    if (d.stripTable)
        ReadCncSection(ini, section, {{"STRIPTABLEFROMFILENAME", w.STRIPTABLEFROMFILENAME, d.StripTable}});
    if (d.tables)
        ReadCncSection(ini, section, {{"VERT0", w.fVERT0, d.Vert0},
                                      {"VERT1", w.fVERT1, d.Vert1},
                                      {"HOR0", w.fHOR0, d.Hor0},
                                      {"HOR1", w.fHOR1, d.Hor1}});
    if (d.ignoreSaw)
        ReadCncSection(ini, section, {{"IGNORESAW", w.IGNORESAW, d.IgnoreSaw}});
    if (d.passTypes)
        for (int k = 0; k < 10; ++k)
            w.Ftipprolaza[k] = ini.ReadString(section, "TP" + std::to_string(k), d.PassType[k]);
    if (d.saw)
        ReadCncSection(ini, section, {{"SAWR", w.Fradiuspile, d.SawR}, {"SAWSTARTOOFFSET", w.FpocniPrije, d.SawStartOffset}});
    if (d.templates)
        ReadCncSection(ini, section, {{"CSVTEMPLATENAMES", w.CSVTemplateName, ""},
                                      {"PDFTEMPLATENAMES", w.PDFTemplateName, ""}});
}

} // namespace kastro
