#pragma once
// The highlighter's attributes in the joint-macro editor's settings file Kmakro.ini:
// one section per attribute, named by its storage name, with the keys "Background"
// and "Foreground" (colour values) and "Style" (1 bold, 2 italic, 4 underline,
// 8 strike-out).

namespace kastro {

class IniFile;
class TSynKMacroSyn;

// Writes all three keys of every attribute.
void WriteHighlightAttributes(IniFile& ini, const TSynKMacroSyn& highlighter);
// Changes an attribute only when its section exists, and then only the keys present.
void ReadHighlightAttributes(const IniFile& ini, TSynKMacroSyn& highlighter);

} // namespace kastro
