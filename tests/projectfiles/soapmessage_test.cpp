// SOAP replies taken apart: references resolved, and every reply that is not the
// expected answer refused without unbounded work. The registry of both services.

#include "projectfiles/soapmessage.h"
#include "projectfiles/soapregistry.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// The body goes in unescaped, so a case can put multiRef elements beside the response element,
// where references are looked up.
std::string Reply(const std::string& body)
{
    return "<E:Envelope xmlns:E=\"http://schemas.xmlsoap.org/soap/envelope/\"><E:Body>" + body +
           "</E:Body></E:Envelope>";
}

TEST(SoapReply, ResolvesReferencesToSharedValues)
{
    const SoapValue reply = ParseSoapReply(
        Reply("<n:opResponse xmlns:n=\"urn:x\"><a href=\"#r1\"/><b><item href=\"#r2\"/><item>x</item></b>"
              "</n:opResponse><multiRef id=\"r1\"><rezultat>1</rezultat></multiRef>"
              "<multiRef id=\"r2\"><![CDATA[y<z]]></multiRef>"),
        "op");
    EXPECT_EQ(reply.Member("a").Member("rezultat").text, "1");
    ASSERT_EQ(reply.Member("b").children.size(), 2u);
    // The second reference sits inside a list item, and its target is CDATA, so "<" has to arrive
    // as plain text.
    EXPECT_EQ(reply.Member("b").children[0].text, "y<z");
    EXPECT_FALSE(reply.Has("c"));
}

TEST(SoapReply, RefusesWhatIsNotTheExpectedAnswer)
{
    // Each level refers to the next twice: followed naively it would expand 2^25 times.
    std::string doubling = "<n:opResponse><a href=\"#l0\"/></n:opResponse>";
    // Level 24 points at l25, the leaf added after the loop. No reference is left dangling, so the
    // refusal can come only from a limit on size or depth.
    for (int level = 0; level < 25; ++level)
        doubling += "<m id=\"l" + std::to_string(level) + "\"><x href=\"#l" + std::to_string(level + 1) +
                    "\"/><y href=\"#l" + std::to_string(level + 1) + "\"/></m>";
    doubling += "<m id=\"l25\">leaf</m>";
    std::string deep;
    // Wraps the previous string once per pass, giving 100 nested elements without a single
    // reference: the depth limit has to hold for plain nesting too.
    for (int i = 0; i < 100; ++i)
        deep = "<d>" + deep + "</d>";

    // The second value is a fragment looked for in the error text. The doubling case asks just for
    // "too", which leaves open which limit stops it first.
    const std::pair<std::string, std::string> cases[] = {
        {"", "not XML"},
        {"<html><body>Bad Gateway</body></html>", "not a SOAP envelope"},
        {Reply(""), "no body"},
        {Reply("<E:Fault><faultcode>E:Server</faultcode><faultstring>Kljuc ne valja</faultstring></E:Fault>"),
         "SOAP fault: Kljuc ne valja"},
        {Reply("<n:otherResponse/>"), "does not answer op"},
        {Reply("<n:opResponse><a href=\"#nowhere\"/></n:opResponse>"), "does not hold"},
        {Reply("<n:opResponse><a href=\"#m\"/></n:opResponse><m id=\"m\"><b href=\"#m\"/></m>"), "too deeply"},
        {Reply(doubling), "too"},
        {Reply("<n:opResponse>" + deep + "</n:opResponse>"), "too deeply"},
    };
    for (const auto& [reply, reason] : cases) {
        try {
            ParseSoapReply(reply, "op");
            // Without this an accepted reply would pass unnoticed. The failure is not fatal, so
            // the remaining cases still run, and the cut to 80 characters keeps the long replies
            // out of the output.
            ADD_FAILURE() << "accepted: " << reply.substr(0, 80);
        } catch (const ESoapError& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
}

TEST(SoapRegistry, BothServicesAreRegistered)
{
    RegisterSoapInterfaces();
    const TSoapRegistry& registry = SoapRegistry();
    EXPECT_EQ(registry.ActionFor("KastroSoap_wsdlPortType", "izdajNarudzbu"), "KastroSoap_wsdl#izdajNarudzbu");
    EXPECT_EQ(registry.Interface("KastroSoap_wsdlPortType")->nameSpace, "urn:KastroSoap_wsdl");
    EXPECT_EQ(registry.Type("TKastroNarudzbe")->xmlName, "KastroNarudzbe");
    // The action need not carry the operation's name: DajTree goes out under one ending in #hello,
    // while izdajNarudzbu above has its own name in it.
    EXPECT_EQ(registry.ActionFor("KastrowsdlPortType", "DajTree"), "urn:Kastrowsdl#hello");
    EXPECT_EQ(registry.Type("DataArray")->externalNames.at(0).second, "File");
    EXPECT_EQ(registry.Type("Varijabla")->externalNames.at(0).second, "Type");
    // An unknown interface gives null instead of an exception, so callers have to test the
    // pointer.
    EXPECT_EQ(registry.Interface("nepoznato"), nullptr);
}

} // namespace
} // namespace kastro
