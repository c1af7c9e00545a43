/*
 * Stores and restores the highlighter's attributes by walking them by index, with each attribute's
 * storage name as its ini section, so renaming one cuts it off from what was saved under the
 * former name.
 */
#include "joints/macrohighlightsettings.h"

#include "joints/macrotokenizer.h"

#include "foundation/inifile.h"

namespace kastro {

void WriteHighlightAttributes(IniFile& ini, const TSynKMacroSyn& highlighter)
{
    for (int i = 0; i < TSynKMacroSyn::AttributeCount; ++i) {
        const THighlightAttribute& a = highlighter.Attribute(i);
        ini.WriteInteger(a.StorageName, "Background", a.Background);
        ini.WriteInteger(a.StorageName, "Foreground", a.Foreground);
        ini.WriteInteger(a.StorageName, "Style", a.Style);
    }
}

void ReadHighlightAttributes(const IniFile& ini, TSynKMacroSyn& highlighter)
{
    for (int i = 0; i < TSynKMacroSyn::AttributeCount; ++i) {
        THighlightAttribute& a = highlighter.Attribute(i);
        // Without its section an attribute keeps its colours and style, and the loop goes on to
        // the next.
        if (!ini.SectionExists(a.StorageName))
            continue;
        a.Background = ini.ReadInteger(a.StorageName, "Background", a.Background);
        a.Foreground = ini.ReadInteger(a.StorageName, "Foreground", a.Foreground);
        a.Style = ini.ReadInteger(a.StorageName, "Style", a.Style);
    }
    // Called once after the loop, even when no section was found.
    highlighter.Changed();
}

} // namespace kastro
