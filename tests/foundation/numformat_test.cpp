#include "commalocale.h"
#include "foundation/numformat.h"
#include "foundation/textnumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

using namespace kastro;

namespace {

constexpr auto Even = TRounding::HalfEven;

// Every form of the machine programs under a locale whose separator is a comma:
// exact halves go away from zero unless halves to even are asked; values just
// below a half stay below it.
TEST(NumFormat, FormsOfTheMachinePrograms)
{
    test::CommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "hr_HR.UTF-8 locale not installed";
    const struct {
        std::string text, expected;
    } cases[] = {
        {FormatText("%5.1f", {FormatArg::Of(50.0)}), " 50.0"},
        {FormatText("%5.3f", {FormatArg::Of(1.0005)}), "1.000"}, // 1.0005 lies below the half
        {FormatText("%1.2f", {FormatArg::Of(0.125)}), "0.13"},
        {FormatText("%.2f", {FormatArg::Of(0.125)}, Even), "0.12"},
        {FormatText("%.2f", {FormatArg::Of(0.375)}, Even), "0.38"},
        {FormatText("%3.1f", {FormatArg::Of(-2.25)}), "-2.3"},
        {FormatText("%d;%s", {FormatArg::Of(7), FormatArg::Of(std::string("T1"))}), "7;T1"},
        {FloatToStrF(12.5, 2, 6, 2), "12.50"},
        {FloatToStrF(12345.678, 2, 6, 2), "12345.70"},
        {FloatToStrF(-0.004, 2, 6, 2), "0.00"},
        {FloatGeneral(2.5, 1), "3"},
        {FloatGeneral(2.5, 1, 0, Even), "2"},
        {FloatGeneral(123456.5, 6), "123457"},
        {FloatGeneral(1234567.0, 6, 2), "1.23457E+06"},
        {FloatGeneral(1250000.0, 2, 2), "1.3E+06"}, // the half inside the integer part
        {FloatGeneral(0.000001234, 5, 2), "1.234E-06"},
        {FloatGeneral(0.00001, 5, 2), "0.00001"},
        {FloatGeneral(99999.95, 6), "99999.9"}, // below the half in binary
        {FloatGeneral(9.5, 1), "1E1"},
        {FloatGeneral(1e8, 7, 3), "1E+008"},
        {FloatGeneral(-0.5, 6), "-0.5"},
        {FloatGeneral(double(18.3f), 15), "18.2999992370605"},
        {FloatGeneral(double(0.1f), 6), "0.1"},
        {FloatGeneral(1e20, 15), "1E20"},
        {FloatGeneral(std::numeric_limits<double>::quiet_NaN(), 6), "Nan"},
        {FormatFloatMask("0.##", 1.005), "1"},
        {FormatFloatMask("0.##", 1.125), "1.13"},
        {FormatFloatMask("####0.00", 3.0), "3.00"},
        {FormatFloatMask("0.###", 0.0625), "0.063"},
        {FormatNumber(0.0625), "0.063"},
        {FormatNumber(-0.0625), "-0.063"},
        {FloatFixed(1e22, 1), "10000000000000000000000.0"},
        {FloatFixed(0.5, 0), "1"},
        {FloatFixed(0.5, 0, false, Even), "0"},
        {FloatFixed(1234567.891, 2, true), "1,234,567.89"},
        {FloatExponent(-0.000125, 2, 3), "-1.3E-004"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

// Extended values (the scripts') count by their decimal value at 20 significant
// digits; Doubles by their exact value.
TEST(NumFormat, ExtendedValuesRoundTheirTwentyDigits)
{
    EXPECT_EQ(FloatGeneral(1.0L / 3, 18), "0.333333333333333333");
    EXPECT_EQ(FloatFixed(1.005L, 2), "1.01"); // 1.00499999999999999999566 reads 1.005
    EXPECT_EQ(FloatFixed(1.005, 2), "1.00");  // the Double lies clearly below the half
    EXPECT_EQ(FloatFixed(0.125L, 2, false, Even), "0.12");
    EXPECT_EQ(FloatGeneral(0.5L, 0), "0.5"); // precision below 1 counts as 1
}

// The values the texts show, exact halves and the float amounts of prices among them,
// read back from the texts themselves.
TEST(NumFormat, ShownValuesAreTheValuesOfTheTexts)
{
    const auto read = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ','), text.end());
        return std::stold(text);
    };
    for (int i = -400; i <= 400; ++i) {
        const double v = double(float(i * 3.335f)) + i * 0.0005;
        EXPECT_EQ(FixedValue(v, 2), double(read(FloatFixed(v, 2)))) << v;
        EXPECT_EQ(FixedValue(v, 2, Even), double(read(FloatFixed(v, 2, false, Even)))) << v;
        EXPECT_EQ(FloatToStrFValue(v * 37, 6, 2), read(FloatToStrF(v * 37, 3, 6, 2))) << v * 37;
    }
    EXPECT_EQ(FixedValue(0.125, 2), 0.13);
    EXPECT_EQ(FixedValue(-2.345, 2), -2.35); // -2.345 lies beyond the half in binary
    EXPECT_EQ(FloatToStrFValue(12345.678L, 6, 2), 12345.7L);
    EXPECT_EQ(FloatToStrFValue(1234567.0L, 6, 2), 1234570.0L); // the exponent form's digits
    EXPECT_EQ(FixedValue(0, 2), 0);
}

TEST(NumFormat, BadFormatsThrow)
{
    EXPECT_THROW(FormatText("%5.1", {FormatArg::Of(1.0)}), std::runtime_error);
    EXPECT_THROW(FormatText("%d", {}), std::runtime_error);
    EXPECT_THROW(FormatText("%d", {FormatArg::Of(1.5)}), std::runtime_error);
}

} // namespace
