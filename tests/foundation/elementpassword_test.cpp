/*
 * Walks one remembered password through acceptance, a wrong answer, cancelling and a missing
 * dialog. CheckLockPassword compares with ElementPasswordCache and turns to the prompt handler on
 * a mismatch; the cache is global, so it is cleared at both ends.
 */
#include "foundation/elementpassword.h"

#include <gtest/gtest.h>

using namespace kastro;

TEST(ElementPassword, AsksOnceForElementsSharingAPassword)
{
    ElementPasswordCache.clear();
    int asked = 0;
    std::string typed = "TAJNA";
    SetPasswordPromptHandler([&](const std::string& caption, const std::string& prompt, std::string& value) {
        ++asked;
        EXPECT_EQ(caption, "Element je zaštićen lozinkom");
        EXPECT_EQ(prompt, "Upiši lozinku");
        value = typed;
        return true;
    });
    EXPECT_TRUE(CheckLockPassword(""));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(CheckLockPassword("tajna"));
    EXPECT_TRUE(CheckLockPassword("Tajna"));
    EXPECT_EQ(asked, 1);

    typed = "kriva";
    // The wrong answer still replaces the remembered password, which is why "tajna" needs a new
    // prompt below.
    EXPECT_FALSE(CheckLockPassword("druga"));
    EXPECT_EQ(ElementPasswordCache, "kriva");
    EXPECT_EQ(asked, 2);

    // Cancelling keeps the remembered password; without a dialog nothing opens.
    SetPasswordPromptHandler([&](const std::string&, const std::string&, std::string&) { return false; });
    EXPECT_FALSE(CheckLockPassword("tajna"));
    EXPECT_EQ(ElementPasswordCache, "kriva");
    SetPasswordPromptHandler({});
    EXPECT_FALSE(CheckLockPassword("tajna"));
    ElementPasswordCache.clear();
}
