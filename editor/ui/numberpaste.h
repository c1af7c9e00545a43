#pragma once
// A paste into a number field keeps to the field's key filter: the pasted characters
// are taken as if typed one by one at the caret, or the whole paste is refused.

#include <functional>
#include <optional>
#include <string>

class QKeyEvent;
class QLineEdit;

namespace kastro {

// The character a key typed at the caret inserts, or none when it is refused.
using TNumberKeyFilter = std::function<std::optional<char>(const std::string& text, int cursor, char key)>;

// For a key press on the field: true when it was a paste, which is then done through
// the filter (a refused paste changes nothing).
bool PasteThroughFilter(QLineEdit& field, QKeyEvent& event, const TNumberKeyFilter& filter);

} // namespace kastro
