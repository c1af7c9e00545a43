#pragma once
// The HTTP layer of the cloud clients, on libcurl. Only http and https are spoken and
// redirects are not followed, so a bearer token never travels to another host. The
// log gets the method, the address without its query and the status: never a
// header, a body or a query, where tokens and secrets travel.

#include "foundation/percentencode.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kastro::nimbex {

// One part of a multipart/form-data body; a part with a file name is sent as a file.
struct HttpFormPart {
    std::string name;
    std::string data;
    std::string fileName;
    std::string contentType;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;
    std::string body;
    std::vector<HttpFormPart> form; // sent as multipart/form-data when not empty
    std::string bearer;             // "Authorization: Bearer ..." when set
    std::string userAgent;
    long timeoutSeconds = 300;
    bool log = true; // method, address without query and status only
    std::function<void(std::int64_t position, std::int64_t total)> uploadProgress;
};

struct HttpResponse {
    long status = 0;
    std::string body;
    std::string error; // transport failure, empty when an answer came
    bool Ok() const { return status >= 200 && status < 300; }
};

HttpResponse PerformHttp(const HttpRequest& request);

std::string UrlDecode(std::string_view text);
// "a=1&b=2" with encoded values.
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);
// The value of one field of "a=1&b=2" (decoded); empty when missing.
std::string QueryValue(std::string_view query, std::string_view name);

} // namespace kastro::nimbex
