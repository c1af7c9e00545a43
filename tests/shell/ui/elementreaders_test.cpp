/*
 * Feeds the registered element reader cut-off text and a missing file, and expects a null element
 * and one message from each, in call order.
 */
#include "shell/ui/elementreaders.h"

#include "foundation/useralerts.h"
#include "model/element.h"
#include "model/elementreader.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

TEST(ElementReaders, UnreadableDataShowsTheReasonAndGivesNoElement)
{
    std::vector<std::string> messages;
    SetMessageHandler([&](const std::string& m) { messages.push_back(m); });
    RegisterElementReaders();
    ASSERT_TRUE(ElementReader());
    EXPECT_EQ(ElementReader()->LoadElementFromStream("<ELEMENT"), nullptr);
    EXPECT_EQ(ElementReader()->LoadElementFile("/nowhere/missing.e3d", "", 0), nullptr);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_THAT(messages[0], ::testing::HasSubstr("element data"));
    EXPECT_THAT(messages[1], ::testing::HasSubstr("/nowhere/missing.e3d"));
    // The handler holds a reference to the local vector, so it must be replaced before the test
    // returns.
    SetElementReader(nullptr);
    SetMessageHandler({});
}

} // namespace
} // namespace kastro
