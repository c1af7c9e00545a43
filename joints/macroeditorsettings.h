#pragma once
// The joint-macro editor's own section "Editor" of its settings file Kmakro.ini:
// background colour, font and the window's place. Reading keeps the current value of
// every key the file lacks.

#include "joints/colorvalue.h"

#include <string>

namespace kastro {

class IniFile;

struct TMacroEditorSettings {
    ColorValue Background = RgbColor(255, 255, 255);
    std::string FontName = "Courier New";
    int FontSize = 10;
    int Top = 0;
    int Left = 0;
    int Width = 900;
    int Height = 640;

    bool operator==(const TMacroEditorSettings&) const = default;
};

void ReadMacroEditorSettings(const IniFile& ini, TMacroEditorSettings& settings);
void WriteMacroEditorSettings(IniFile& ini, const TMacroEditorSettings& settings);

} // namespace kastro
