/*
 * Checks how a language folder name becomes a Qt language code, and that loading a language
 * changes the words Qt uses itself. The loaded translation is shared by the whole process, so the
 * order of the loads matters.
 */
#include "foundation/ui/qttranslations.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(QtTranslations, LanguageFoldersNameTheirQtLanguage)
{
    const struct {
        const char* folder;
        const char* code;
    } cases[] = {{"Hrvatski", "hr"}, {"HRVATSKI", "hr"}, {"Deutsch", "de"}, {"Slovenščina", "sl"},
                 {"English", ""},    {"Klingonski", ""}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(QtLanguageCode(c.folder), c.code) << c.folder;
}

TEST(QtTranslations, QtsDialogsFollowTheProgramsLanguage)
{
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(); };
    ASSERT_TRUE(LoadQtTranslations("Hrvatski")) << "qt6-translations-l10n (scripts/setup-deps.sh)";
    EXPECT_EQ(cancel(), "Odustani");
    // False means no translation is loaded, yet the call still has an effect: it removes the
    // Croatian one loaded before.
    EXPECT_FALSE(LoadQtTranslations("English"));
    EXPECT_EQ(cancel(), "Cancel") << "back to Qt's own words";
    // What every program loads as it starts.
    ASSERT_TRUE(LoadProgramQtTranslations());
    EXPECT_EQ(cancel(), "Odustani");
    // Leaves Qt's own words in place for the tests that follow.
    EXPECT_FALSE(LoadQtTranslations("English"));
}

} // namespace
} // namespace kastro
