// The conformance programs must print exactly what the reference compiler's build
// of them printed, under the C locale and under one with a decimal comma.
#include "script_fixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

namespace kastro::script::testing {
namespace {

std::vector<std::string> Programs()
{
    std::vector<std::string> names;
    // The .out files lie beside the programs, so the extension decides what becomes a test.
    for (const auto& entry : std::filesystem::directory_iterator(TestFilePath(SCRIPT_DATA, "/conformance")))
        if (entry.path().extension() == ".pas")
            names.push_back(entry.path().stem().string());
    // Directory iteration has no specified order; sorting keeps the numbering of the tests stable.
    std::sort(names.begin(), names.end());
    return names;
}

class Conformance : public ::testing::TestWithParam<std::string> {};

TEST_P(Conformance, MatchesReferenceOutputByteForByte)
{
    const std::string base = std::string(TestFilePath(SCRIPT_DATA, "/conformance/")) + GetParam();
    const std::string expected = ReadTextFile(base + ".out");
    // An empty reference would let a program that prints nothing pass.
    ASSERT_FALSE(expected.empty());
    for (const char* locale : {"C", "hr_HR.UTF-8"}) {
        // When setlocale returns null the current locale stays in force, so that pass runs under
        // "C" again and the failure text says so.
        const bool switched = std::setlocale(LC_ALL, locale) != nullptr;
        CompileOptions options;
        options.fileName = GetParam() + ".pas";
        const Outcome run = RunScript(ReadTextFile(base + ".pas"), options);
        // Put back before the assertions, because a failed ASSERT_TRUE leaves the test and would
        // carry the locale into later ones.
        std::setlocale(LC_ALL, "C");
        ASSERT_TRUE(run.compiled) << run.FirstError();
        EXPECT_TRUE(run.ran) << run.error.Format();
        EXPECT_EQ(run.output, expected) << "locale " << locale << (switched ? "" : " (not installed)");
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, Conformance, ::testing::ValuesIn(Programs()));

} // namespace
} // namespace kastro::script::testing
