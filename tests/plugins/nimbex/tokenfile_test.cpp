#include "nimbexfixture.h"

#include "foundation/log.h"
#include "plugins/nimbex/tokenfile.h"

namespace kastro::testing {
namespace {

using TokenFileFixture = NimbexHomeFixture;

// A damaged or unreadable token file reads as no tokens, so the window authorizes
// again; none of its text reaches the log, where a token would then be kept.
TEST_F(TokenFileFixture, DamagedTokenFilesReadAsTheirGoodKeysOnly)
{
    const std::string path = nimbex::TokenFilePath("TOKENS.INI");
    struct Case {
        const char* content;
        nimbex::TTokens expected;
    } cases[] = {
        {"[TOKENS]\r\nACCESS_TOKEN=a-1\r\nREFRESH_TOKEN=r-1\r\n", {"a-1", "r-1"}},
        {"[tokens]\nACCESS_TOKEN=a-1\nsecret-fragment\nREFRESH_TOKEN=r-1", {"a-1", "r-1"}},
        {"[OTHER]\nACCESS_TOKEN=secret-fragment\n[TOKENS\nREFRESH_TOKEN", {"", ""}},
        {"\xff\xfe\x00secret-fragment\x01", {"", ""}},
    };
    const std::string log = home + "/tokens.log";
    LogSession::Instance().Open(log);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        WriteFile("config/kastro/TOKENS.INI", c.content);
        const nimbex::TTokens tokens = nimbex::ReadTokenFile(path);
        EXPECT_EQ(tokens.AccessToken, c.expected.AccessToken);
        EXPECT_EQ(tokens.RefreshToken, c.expected.RefreshToken);
    }
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    nimbex::TTokens tokens;
    EXPECT_NO_THROW(tokens = nimbex::ReadTokenFile(path)) << "a folder in the file's place";
    EXPECT_TRUE(tokens.AccessToken.empty());
    EXPECT_FALSE(nimbex::WriteTokenFile(path, {"a", "r"}));
    LogSession::Instance().Close();
    EXPECT_EQ(ReadFile(log).find("secret-fragment"), std::string::npos);
}

} // namespace
} // namespace kastro::testing
