/*
 * Checks how cells of the offer grids are edited: which keys a cell accepts, how its text is
 * stored in a cost line and what text the editor starts with. A TOfferCell describes the cell by
 * grid role, row, column, last-row flag, cost line and current editor text. FilterOfferKey decides
 * on each key from that, StoreOfferCell writes the finished text to the line, and
 * OfferCellEditText goes the other way. Column 1 is the description, 3 the quantity, 4 the price
 * and 5 the amount. A separate test covers the replacing of placeholders in text.
 */
#include "plugins/ofertis/cellediting.h"

#include <gtest/gtest.h>

namespace kastro::ofertis {
namespace {

// Types the keys into a cell the way the grid does: each filtered key joins the editor text.
std::string TypeIntoOfferCell(TOfferCell cell, const std::string& keys)
{
    // The filter returns the character to insert, or 0 to refuse the key. The cell is a copy whose
    // text grows with each accepted key, because the filter must see the earlier keys to refuse a
    // second decimal point.
    for (char key : keys)
        if (char typed = FilterOfferKey(cell, key))
            cell.editorText += typed;
    return cell.editorText;
}

TEST(OfertisCellEditing, TypedQuantityIsStoredWithAPoint)
{
    Tgrupa group;
    TTrosak& line = group.AddNew();
    const TOfferCell cell{RoleHostCosts, 1, 3, false, &line, ""};
    const std::string typed = TypeIntoOfferCell(cell, "12,5");
    EXPECT_EQ(typed, "12.5");
    ASSERT_TRUE(StoreOfferCell(&line, 3, typed));
    EXPECT_FLOAT_EQ(line.Kolicina(), 12.5f);
    // The text grows to "1.2", the next point is refused, "3" makes it "1.23" and "a" is refused.
    EXPECT_EQ(TypeIntoOfferCell(cell, "1.2.3a"), "1.23") << "a second point and letters are refused";
}

TEST(OfertisCellEditing, KeyFilterTable)
{
    // The references to earlier lines are used after further AddNew calls, so the group must keep
    // its lines at fixed addresses while it grows.
    Tgrupa group;
    TTrosak& unit = group.AddNew();
    TTrosak& fixed = group.AddNew();
    fixed.SetNacobr(TobFix);
    TTrosak& percent = group.AddNew();
    percent.SetNacobr(TobPosto);
    struct Case {
        const char* what;
        TOfferCell cell;
        char key, expected;
    };
    // What a cell accepts depends on the line's kind as well as its column: a fixed amount takes
    // only a price, a percentage only a quantity. Rows without a cost line refuse typing.
    const Case cases[] = {
        {"letter in the description", {RoleHostCosts, 1, 1, false, &unit, "ab"}, 'x', 'x'},
        {"comma in the description becomes a point", {RoleHostCosts, 1, 1, false, &unit, ""}, ',', '.'},
        {"letter in the price", {RoleHostCosts, 1, 4, false, &unit, ""}, 'x', 0},
        {"minus in the price", {RoleHostCosts, 1, 4, false, &unit, ""}, '-', '-'},
        {"backspace in the quantity", {RoleHostCosts, 1, 3, false, &unit, "1"}, kOfferBackspace, kOfferBackspace},
        {"second point in the price", {RoleHostCosts, 1, 4, false, &unit, "1.5"}, '.', 0},
        {"amount column", {RoleHostCosts, 1, 5, false, &unit, ""}, '1', 0},
        {"quantity of a fixed amount", {RoleHostCosts, 2, 3, false, &fixed, ""}, '1', 0},
        {"price of a fixed amount", {RoleHostCosts, 2, 4, false, &fixed, ""}, '1', '1'},
        {"price of a percentage", {RoleCorrections, 1, 4, false, &percent, ""}, '1', 0},
        {"quantity of a percentage", {RoleCorrections, 1, 3, false, &percent, ""}, '1', '1'},
        {"subtotal row of a correction grid", {RoleCorrections, 0, 1, false, nullptr, ""}, 'x', 0},
        {"empty last row of the extra group", {RoleAddedCosts, 3, 1, true, nullptr, ""}, 'x', 0},
        {"last row of the total grid", {RoleTotals, 3, 1, true, nullptr, ""}, 'x', 0},
        {"correction row of the total grid", {RoleTotals, 1, 3, false, &unit, ""}, '5', '5'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterOfferKey(c.cell, c.key), c.expected) << c.what;
}

TEST(OfertisCellEditing, StoringAndEditorTexts)
{
    Tgrupa group;
    TTrosak& host = group.AddNew();
    TTrosak& item = group.AddNew();
    item.SetTipTroska(TrTrosak);
    item.SetOpis("Montaža");

    EXPECT_TRUE(StoreOfferCell(&host, 1, "Korpus"));
    EXPECT_EQ(host.Opis(), "Korpus");
    // A line of type TrTrosak refuses a new description but still takes a price below, so the
    // refusal is per column and not for the whole line.
    EXPECT_FALSE(StoreOfferCell(&item, 1, "drugo"));
    EXPECT_EQ(item.Opis(), "Montaža") << "a listed item keeps its text";
    EXPECT_FALSE(StoreOfferCell(&host, 2, ""));
    EXPECT_FALSE(StoreOfferCell(nullptr, 3, "1"));
    EXPECT_TRUE(StoreOfferCell(&item, 4, "abc"));
    EXPECT_EQ(item.JedCijena(), 0) << "no number counts as 0";
    EXPECT_TRUE(StoreOfferCell(&item, 4, "1234.5678"));

    // The editor shows the stored 32-bit price to the cent where the cent reads back
    // as it, else the shortest text that does: never the widened float's noise.
    EXPECT_EQ(OfferCellEditText(&item, 4, "1,234.57"), "1234.5677");
    // Near 1234567 the float step is 0.125, so 1234567.89 is stored as 1234567.875. The cent text
    // "1234567.88" reads back as that same float and is shown. For 0.335 no cent text does, so the
    // third decimal stays.
    for (const auto& [typed, shown] : {std::pair{"199.99", "199.99"}, std::pair{"1234567.89", "1234567.88"},
                                       std::pair{"0.335", "0.335"}, std::pair{"12", "12"}}) {
        EXPECT_TRUE(StoreOfferCell(&item, 4, typed));
        EXPECT_EQ(OfferCellEditText(&item, 4, "x"), shown) << typed;
    }
    EXPECT_EQ(OfferCellEditText(&item, 1, "shown"), "shown");
    item.SetNacobr(TobFix);
    // The column that the line's kind does not use opens empty, even though the grid passes a text
    // for it.
    EXPECT_EQ(OfferCellEditText(&item, 3, "x"), "");
    item.SetNacobr(TobPosto);
    item.SetKolicina(25);
    EXPECT_EQ(OfferCellEditText(&item, 4, "x"), "");
    EXPECT_EQ(OfferCellEditText(&item, 3, "x"), "25");
}

TEST(OfertisCellEditing, PlaceholdersReplaced)
{
    struct Case {
        const char* text;
        const char* value;
        const char* expected;
    };
    // Replacement covers every occurrence, also adjacent ones and ones replaced by nothing, and
    // leaves backslash codes such as "\par" as they are.
    const Case cases[] = {
        {"a %NAZIV% b\\par %NAZIV%", "Kupac", "a Kupac b\\par Kupac"},
        {"%NAZIV%%NAZIV%", "", ""},
        {"nothing", "x", "nothing"},
        // A value holding the placeholder is not replaced again (no endless loop).
        {"%NAZIV% and %NAZIV%", "[%NAZIV%]", "[%NAZIV%] and [%NAZIV%]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZamijeniOznaku(c.text, "%NAZIV%", c.value), c.expected) << c.text;
}

} // namespace
} // namespace kastro::ofertis
