#pragma once
// The HTTP side of a SOAP call: one POST of the envelope with its SOAP action. The
// requests carry the customer's key and password, so only https is spoken (with the
// certificate and host checked; plain http only to this machine, for tests), never
// through a redirect, within time limits and with the reply's size capped. Requests
// are never logged; the reply hook sees replies only.

#include <functional>
#include <string>

namespace kastro {

struct TSoapTransportLimits {
    long connectSeconds = 15;
    long timeoutSeconds = 120;
    std::size_t maxReplyBytes = std::size_t(64) << 20;
};

class TSoapRemote {
public:
    explicit TSoapRemote(std::string url = {});

    // https anywhere, or http to the loopback address.
    static bool IsAllowedUrl(const std::string& url);

    // Posts the envelope and gives the reply body (HTTP 200, or 500 carrying a SOAP
    // fault). Throws ESoapError on a refused address, a network or certificate error,
    // a time-out, another status or a reply over the limit.
    std::string Execute(const std::string& soapAction, const std::string& request) const;

    std::string URL;
    TSoapTransportLimits Limits;
    // Sees the raw text of every reply (the developer window's log).
    std::function<void(const std::string& reply)> OnAfterExecute;
};

} // namespace kastro
