/*
 * Looks names up in an index built from a fixed list and expects the position in that list, or -1
 * for a name it does not hold; a cursor also takes a position to try first, which must not change
 * the answer.
 */
#include "projectfiles/xmlnameindex.h"

#include <gtest/gtest.h>
#include <string>

namespace kastro {
namespace {

TEST(XmlNameIndex, FindsEachNameAndNothingElse)
{
    const TXmlNameIndex names = {"XF", "KXF", "DOBRLE", "DOBRLEID", "STR0", "STR1", "E", ""};
    const TXmlNameIndex::TCursor cursor = names.Cursor();
    const char* const listed[] = {"XF", "KXF", "DOBRLE", "DOBRLEID", "STR0", "STR1", "E", ""};
    for (int i = 0; i < int(std::size(listed)); ++i) {
        EXPECT_EQ(names.Find(listed[i]), i) << listed[i];
        // Whatever position is tried first, the name's own comes back.
        for (const int expected : {-1, 0, i - 1, i, i + 1, 100})
            EXPECT_EQ(cursor.Find(listed[i], expected), i) << listed[i] << " after " << expected;
    }
    // Near misses: a prefix, one letter too many, other case, a last digit that is not listed.
    for (const char* other : {"X", "XFF", "xf", "DOBRL", "DOBRLEI", "STR2", "EE"}) {
        EXPECT_EQ(names.Find(other), -1) << other;
        EXPECT_EQ(cursor.Find(other, 0), -1) << other;
    }
}

TEST(XmlNameIndex, ManyNamesStayApart)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 500; ++i)
        texts.push_back("VAR" + std::to_string(i));
    struct Entry {
        const char* name;
    };
    // The entries point into the strings, so texts is filled first: growing it afterwards could
    // move the strings and leave these pointers dangling.
    std::vector<Entry> table;
    for (const std::string& text : texts)
        table.push_back({text.c_str()});
    const TXmlNameIndex names(table);
    for (int i = 0; i < int(texts.size()); ++i)
        ASSERT_EQ(names.Find(texts[std::size_t(i)].c_str()), i);
    EXPECT_EQ(names.Find("VAR500"), -1);
}

} // namespace
} // namespace kastro
