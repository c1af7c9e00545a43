/*
 * Compares a lock password with the one remembered answer and asks through the installed handler
 * when they differ.
 */
#include "foundation/elementpassword.h"

#include "foundation/textcase.h"

namespace kastro {

namespace {
PasswordPromptHandler promptHandler;
}

std::string ElementPasswordCache;

void SetPasswordPromptHandler(PasswordPromptHandler handler)
{
    promptHandler = std::move(handler);
}

bool CheckLockPassword(const std::string& lockPassword)
{
    if (lockPassword.empty() || SameTextUtf8(lockPassword, ElementPasswordCache))
        return true;
    if (!promptHandler)
        return false;
    std::string answer = ElementPasswordCache;
    // A wrong answer is remembered too and becomes the next starting value; a cancelled prompt
    // leaves the cache unchanged.
    if (promptHandler("Element je zaštićen lozinkom", "Upiši lozinku", answer))
        ElementPasswordCache = answer;
    return SameTextUtf8(lockPassword, ElementPasswordCache);
}

} // namespace kastro
