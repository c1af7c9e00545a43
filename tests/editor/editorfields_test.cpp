// The element editor's field rules: board-type rows, the number-field key filter and
// reading, and the names boards and elements may take.
#include "editor/editorfields.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Small rule functions behind the editor's input fields are checked with tables of input and
// expected result. They map board types to list rows and back, filter typed keys, turn field text
// into numbers and accept or refuse names. None of them shares state, so the tests can run in any
// order.
TEST(EditorFields, BoardTypeRowsMapTheListedTypesPast18)
{
    // Rows continue at type 100 after type 18, so from there the row is the type less 81: 150
    // gives 69. Types in the gap, such as 19 and 99, give -1 and have no way back.
    const struct {
        int type, row;
    } cases[] = {{0, 0}, {1, 1}, {18, 18}, {100, 19}, {101, 20}, {150, 69}, {19, -1}, {99, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(BoardTypeRow(c.type), c.row) << "type " << c.type;
        if (c.row >= 0) {
            EXPECT_EQ(BoardTypeOfRow(c.row), c.type) << "row " << c.row;
        }
    }
    EXPECT_FALSE(BoardTypeRowUsable(6)) << "ne koristi se";
    EXPECT_FALSE(BoardTypeRowUsable(7)) << "ne koristi se";
    EXPECT_TRUE(BoardTypeRowUsable(8));
    EXPECT_TRUE(BoardTypeRowUsable(19));
    for (int row : {1, 7, 14})
        EXPECT_FALSE(ElementTypeRowUsable(row)) << row;
    EXPECT_TRUE(ElementTypeRowUsable(0));
}

TEST(EditorFields, NumberKeysTakeOneDecimalSeparatorWhenTheProgramHasDecimals)
{
    // A result of 0 swallows the key. An accepted comma is turned into a point, and either
    // separator already in the text blocks a second one.
    const struct {
        const char* text;
        char key;
        int decimals;
        char result;
    } cases[] = {
        {"12", '3', 2, '3'},   {"12", '-', 2, '-'},   {"12", '\b', 2, '\b'}, {"12", ',', 2, '.'},
        {"12", '.', 2, '.'},   {"1.5", ',', 2, 0},    {"1,5", '.', 2, 0},    {"12", ',', 0, 0},
        {"12", 'a', 2, 0},     {"12", ' ', 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFieldKey(c.text, c.key, c.decimals), c.result) << c.text << " + " << c.key;
}

TEST(EditorFields, NumberFieldsReadCommaAndPointAlikeAndRefuseOtherText)
{
    EXPECT_EQ(ReadNumberField("1,5", 2), 1.5);
    EXPECT_EQ(ReadNumberField("1.5", 2), 1.5);
    EXPECT_EQ(ReadNumberField("1,555", 2), 1.56);
    EXPECT_EQ(ReadNumberField("-20", 0), -20);
    // The whole text must be a number: "12x" is refused, not read as 12.
    for (const char* text : {"", "abc", "1,5.2", "12x"})
        EXPECT_FALSE(ReadNumberField(text, 2).has_value()) << text;
}

TEST(EditorFields, NamesMustNotBeEmptyOrStartWithADigit)
{
    EXPECT_TRUE(ValidObjectName("Bok"));
    EXPECT_TRUE(ValidObjectName("A1"));
    EXPECT_FALSE(ValidObjectName("1A"));
    EXPECT_FALSE(ValidObjectName(""));
    for (char key : {'"', ',', ';'})
        EXPECT_FALSE(ElementNameKeyAllowed(key)) << key;
    EXPECT_TRUE(ElementNameKeyAllowed('x'));
}

} // namespace
} // namespace kastro
