#pragma once
// The current language's texts that code reads: the names and messages of its
// Names.lng and Message.lng, and the translator's word lists Text.lng and
// UserParts.lng. Read at start-up and again when the user switches the language.

namespace kastro {

// Names.lng, then Message.lng of the current language folder.
void LoadLanguageTexts();

// The translator's word lists from the current language folder.
void ReloadTranslatorWordLists();

} // namespace kastro
