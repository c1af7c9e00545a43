#pragma once
// The drafting set-up windows are translated with their combo boxes and tool
// buttons left as they are (font names, sizes and pictures).

#include <string>

class QObject;

namespace kastro {

void TranslateSetupForm(QObject* form, const std::string& section);

} // namespace kastro
