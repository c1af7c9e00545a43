#pragma once
// The lock password of elements: asked once and remembered for the run, so elements
// that share a password are opened without asking again.

#include <functional>
#include <string>

namespace kastro {

// Asks for a password with a caption, a prompt and a starting value; true and the
// answer on OK. The user interface installs the password dialog; without one nothing
// can be asked and locked elements stay locked.
using PasswordPromptHandler = std::function<bool(const std::string& caption, const std::string& prompt,
                                                 std::string& value)>;
void SetPasswordPromptHandler(PasswordPromptHandler handler);

// The last password typed; empty at start.
extern std::string ElementPasswordCache;

// True when there is no lock password or it equals the remembered one (letter case
// ignored); otherwise asks ("Element je zaštićen lozinkom", "Upiši lozinku", the
// remembered password to start with), remembers the answer and compares it.
bool CheckLockPassword(const std::string& lockPassword);

} // namespace kastro
