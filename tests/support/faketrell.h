#pragma once
// A SOAP order server on 127.0.0.1 for the order-service tests: it answers each
// operation with the reply set for it and records every call with its SOAPAction.

#include "support/loopbackserver.h"

#include <pugixml.hpp>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace kastro::testing {

// A reply of the order server: the operation's response element around the parts.
inline std::string Envelope(const std::string& operation, const std::string& parts)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
           "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><ns1:" +
           operation + "Response xmlns:ns1=\"urn:KastroSoap_wsdl\">" + parts + "</ns1:" + operation +
           "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// One order waiting: number 17, "kuhinja.S3D", status 2.
inline const std::string OneOrder = Envelope(
    "dostupneNarudzbe", "<lista_narudzbi_rezultat><rezultat>1</rezultat></lista_narudzbi_rezultat>"
                        "<lista_narudzbi_arr><item><id_nar>17</id_nar><zaprimljen_fajl_naziv>kuhinja.S3D"
                        "</zaprimljen_fajl_naziv><status>2</status></item></lista_narudzbi_arr>");

// The reply of a send ("zaprimiNarudzbu").
inline std::string Received(const std::string& rezultat, const std::string& poruka, const std::string& length)
{
    return Envelope("zaprimiNarudzbu", "<return><rezultat>" + rezultat + "</rezultat><poruka>" + poruka +
                                           "</poruka><primljeno_len>" + length + "</primljeno_len></return>");
}

struct Call {
    std::string action;
    std::string body;
    // The text of a part of the request, "a/b" for a member of a part.
    std::string Part(const std::string& path) const
    {
        pugi::xml_document doc;
        doc.load_string(body.c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
        const auto found = doc.select_node(("//*[local-name()='Body']/*/" + path).c_str());
        return found ? found.node().text().get() : "<missing>";
    }
};

class FakeTrell {
public:
    FakeTrell()
        : server([this](httplib::Server& s) {
              s.Post("/soap/index.php", [this](const httplib::Request& request, httplib::Response& response) {
                  std::lock_guard lock(mutex);
                  calls.push_back({request.get_header_value("SOAPAction"), request.body});
                  std::string operation = calls.back().action;
                  operation = operation.substr(operation.find('#') + 1);
                  operation.pop_back(); // the closing quote
                  response.set_content(replies[operation], "text/xml; charset=utf-8");
              });
          })
    {
        replies["dostupneNarudzbe"] = OneOrder;
    }
    std::vector<Call> CallsOf(const std::string& operation)
    {
        std::lock_guard lock(mutex);
        std::vector<Call> matching;
        for (const Call& c : calls)
            if (c.action.find("#" + operation + "\"") != std::string::npos)
                matching.push_back(c);
        return matching;
    }
    // The service location as the settings give it.
    std::string Location() { return server.Url(""); }
    std::mutex mutex;
    std::map<std::string, std::string> replies;
    std::vector<Call> calls;
    LoopbackServer server;
};

} // namespace kastro::testing
