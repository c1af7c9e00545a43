/*
 * Moves the editor's settings between the struct and one ini section, key by key, with the same
 * key names and value types in both directions, so a new field needs a line in each function.
 */
#include "joints/macroeditorsettings.h"

#include "foundation/inifile.h"

namespace kastro {
namespace {
constexpr const char* kSection = "Editor";
}

void ReadMacroEditorSettings(const IniFile& ini, TMacroEditorSettings& s)
{
    // Each field's own value is the fallback for its key, so the struct must hold usable values
    // before the call.
    s.Background = ini.ReadInteger(kSection, "Background", s.Background);
    s.FontName = ini.ReadString(kSection, "FontName", s.FontName);
    s.FontSize = ini.ReadInteger(kSection, "FontSize", s.FontSize);
    s.Top = ini.ReadInteger(kSection, "Top", s.Top);
    s.Left = ini.ReadInteger(kSection, "Left", s.Left);
    s.Width = ini.ReadInteger(kSection, "Width", s.Width);
    s.Height = ini.ReadInteger(kSection, "Height", s.Height);
}

// Values still at their default are written too, so a later reading takes them from the file.
void WriteMacroEditorSettings(IniFile& ini, const TMacroEditorSettings& s)
{
    ini.WriteInteger(kSection, "Background", s.Background);
    ini.WriteString(kSection, "FontName", s.FontName);
    ini.WriteInteger(kSection, "FontSize", s.FontSize);
    ini.WriteInteger(kSection, "Top", s.Top);
    ini.WriteInteger(kSection, "Left", s.Left);
    ini.WriteInteger(kSection, "Width", s.Width);
    ini.WriteInteger(kSection, "Height", s.Height);
}

} // namespace kastro
