/*
 * Carries out one HTTP exchange at a time and holds the text helpers for queries and form bodies.
 * PerformHttp translates an HttpRequest into libcurl options, blocks until the transfer ends and
 * hands back status and body, or an error text. While it runs, libcurl calls AppendBody for
 * arriving bytes and ReportProgress for sent ones. The helpers are plain functions without state.
 */
#include "plugins/nimbex/httpcore.h"

#include "foundation/curlbody.h"
#include "foundation/log.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

namespace kastro::nimbex {

namespace {

// Called once per arriving piece, so it appends. A return value other than the size offered would
// make libcurl abort the transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

int ReportProgress(void* request, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow)
{
    const auto* r = static_cast<const HttpRequest*>(request);
    // The total is zero while there is nothing to send or the size is unknown; such calls are
    // dropped, so receivers can divide by it. Returning 0 lets the transfer go on.
    if (ultotal > 0)
        r->uploadProgress(ulnow, ultotal);
    return 0;
}

std::string WithoutQuery(const std::string& url)
{
    return url.substr(0, url.find('?'));
}

} // namespace

// Transport failures are returned in error, with status left at 0, and are not thrown. An HTTP
// refusal is no transport failure: a 404 comes back with an empty error, status 404 and its body,
// and Ok() is false.
HttpResponse PerformHttp(const HttpRequest& request)
{
    InitCurlOnce();
    HttpResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.error = "no HTTP handle";
        return response;
    }
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole host
    // process.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // The limit covers the whole transfer, the upload of the body included.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, request.timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
    if (!request.userAgent.empty())
        curl_easy_setopt(c, CURLOPT_USERAGENT, request.userAgent.c_str());

    curl_slist* headers = nullptr;
    for (const auto& h : request.headers)
        headers = curl_slist_append(headers, h.c_str());
    std::string authorization;
    if (!request.bearer.empty()) {
        authorization = "Authorization: Bearer " + request.bearer;
        headers = curl_slist_append(headers, authorization.c_str());
    }
    // No "Expect: 100-continue" round trip before a body.
    headers = curl_slist_append(headers, "Expect:");
    // libcurl keeps only the pointer to the list, so the list has to live until the transfer is
    // over.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, curl_slist_free_all);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);

    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(nullptr, curl_mime_free);
    // Form parts win over body. In the other branch the body is not copied, so request must stay
    // alive during the call; its explicit size lets zero bytes through. Setting it even when empty
    // is what makes the request a POST.
    if (!request.form.empty()) {
        mime.reset(curl_mime_init(c));
        for (const auto& part : request.form) {
            curl_mimepart* p = curl_mime_addpart(mime.get());
            curl_mime_name(p, part.name.c_str());
            curl_mime_data(p, part.data.data(), part.data.size());
            if (!part.fileName.empty())
                curl_mime_filename(p, part.fileName.c_str());
            if (!part.contentType.empty())
                curl_mime_type(p, part.contentType.c_str());
        }
        curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    } else if (request.method != "GET" && request.method != "DELETE") {
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    // This swaps only the method word: a PUT is sent like a POST, with its body, and a DELETE like
    // a GET, without one.
    if (request.method != "GET" && request.method != "POST")
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.uploadProgress) {
        // libcurl calls no progress function until this switch is turned off.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, ReportProgress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &request);
    }

    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        response.error = curl_easy_strerror(rc);
        if (request.log)
            LogWarning("Cloud request " + request.method + " " + WithoutQuery(request.url) + " failed: " + response.error);
        return response;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    if (request.log)
        LogInfo("Cloud request " + request.method + " " + WithoutQuery(request.url) + ": " +
            std::to_string(response.status));
    return response;
}

// Turns "a%20b+c" into "a b c". A percent sign without two hex digits after it is kept as it
// stands, so "100%" comes back unchanged and stoi never sees a bad digit.
std::string UrlDecode(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        out += PercentEncode(name) + '=' + PercentEncode(value);
    }
    return out;
}

// The first field of that name wins, and a name without "=" gives an empty value. Fields are split
// before decoding, so an encoded "&" stays inside its value: in "a=1&b=x%26y" the second field
// starts at 4 and b gives "x&y". A leading "?" must be cut off beforehand, as it would count as
// part of the first name.
std::string QueryValue(std::string_view query, std::string_view name)
{
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos)
            end = query.size();
        const std::string_view field = query.substr(start, end - start);
        const std::size_t eq = field.find('=');
        if (UrlDecode(field.substr(0, eq)) == name)
            return eq == std::string_view::npos ? std::string() : UrlDecode(field.substr(eq + 1));
        start = end + 1;
    }
    return {};
}

} // namespace kastro::nimbex
