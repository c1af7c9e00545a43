/*
 * Posts a SOAP envelope through libcurl and returns the reply body. Execute checks the address
 * with IsAllowedUrl before any network work, sets up a fresh curl handle for the call, and lets
 * CollectCappedBody gather the reply into a CappedBody. Transport failures and unexpected statuses
 * leave as ESoapError, so a caller gets either a body or an exception. URL, Limits and
 * OnAfterExecute are read during each call.
 */
#include "projectfiles/soaptransport.h"

#include "foundation/log.h"
#include "foundation/paths.h"
#include "projectfiles/soapmessage.h"
#include "foundation/curlbody.h"

#include <curl/curl.h>

#include <memory>

namespace kastro {

namespace {

// The scheme and host of the address, lower-cased; false when it does not parse.
bool SchemeAndHost(const std::string& url, std::string& scheme, std::string& host)
{
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return false;
    char* part = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &part, 0) != CURLUE_OK)
        return false;
    // curl allocates the part, so the text is copied out before curl_free and before the pointer
    // is reused for the host.
    scheme = LowerAscii(part);
    curl_free(part);
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &part, 0) != CURLUE_OK)
        return false;
    host = LowerAscii(part);
    curl_free(part);
    return true;
}

} // namespace

TSoapRemote::TSoapRemote(std::string url) : URL(std::move(url)) {}

bool TSoapRemote::IsAllowedUrl(const std::string& url)
{
    std::string scheme, host;
    if (!SchemeAndHost(url, scheme, host))
        return false;
    // curl returns an IPv6 host with its brackets, hence "[::1]". The match is exact:
    // "localhost.example" over http is refused.
    return scheme == "https" || (scheme == "http" && (host == "127.0.0.1" || host == "localhost" || host == "[::1]"));
}

std::string TSoapRemote::Execute(const std::string& soapAction, const std::string& request) const
{
    if (!IsAllowedUrl(URL))
        throw ESoapError("the service address is neither https nor this machine");
    InitCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        throw ESoapError("no HTTP client");
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: text/xml; charset=utf-8");
    headers = curl_slist_append(headers, ("SOAPAction: \"" + soapAction + "\"").c_str());
    // curl keeps only the pointer to the list, so the owner must live until curl_easy_perform has
    // returned.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, curl_slist_free_all);

    CappedBody received;
    received.limit = Limits.maxReplyBytes;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, URL.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    // POSTFIELDS does not copy the body: request has to stay alive and unchanged until the
    // transfer ends.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.size()));
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, Limits.connectSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, Limits.timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Limits.maxReplyBytes));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, CollectCappedBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &received);

    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        // When the write callback refuses data, curl's own text speaks only of a write error, so
        // tooLarge supplies the plainer reason.
        const std::string reason = received.tooLarge ? "the reply is over its size limit" : curl_easy_strerror(rc);
        LogInfo("SOAP call to " + URL + " failed: " + reason);
        throw ESoapError(reason);
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // Runs before the status check, so the hook also sees the bodies of replies that are then
    // rejected.
    if (OnAfterExecute)
        OnAfterExecute(received.body);
    if (status != 200 && status != 500)
        throw ESoapError("the service answered with HTTP status " + std::to_string(status));
    return std::move(received.body);
}

} // namespace kastro
