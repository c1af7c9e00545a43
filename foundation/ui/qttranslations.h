#pragma once
// Qt's own dialogs (files, printing, colours) in the program's language: the Qt
// translations Debian installs (qt6-translations-l10n) for the language folder's name.

#include <string>

namespace kastro {

// The Qt language code of a program language ("Hrvatski" gives "hr"); empty for
// English, Qt's own language, and for languages Qt has no code for here.
std::string QtLanguageCode(const std::string& language);

// Replaces the Qt translation in use with the one of the language; true when one was
// found and installed (none for English or a language without a Qt translation).
bool LoadQtTranslations(const std::string& language);

// Qt's words in the program's own language, Croatian: every program loads them as it
// starts, before its first window; Kastro replaces them by its language setting later.
bool LoadProgramQtTranslations();

} // namespace kastro
