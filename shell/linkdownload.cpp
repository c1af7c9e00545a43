/*
 * Fetches an element over HTTP and gives back its bytes, or none on failure. OpenKastroLink strips
 * the link's prefix and hands the rest to DownloadLinkedElement, which posts a small form,
 * collects the answer under a size limit and accepts it only when it is complete.
 */
#include "shell/linkdownload.h"

#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/curlbody.h"
#include "shell/linksettings.h"

#include <curl/curl.h>

#include <memory>

namespace kastro {

std::optional<std::string> DownloadLinkedElement(const std::string& address)
{
    InitCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl || address.empty())
        return std::nullopt;
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> form(curl_mime_init(curl.get()), curl_mime_free);
    curl_mimepart* field = curl_mime_addpart(form.get());
    curl_mime_name(field, "dummy");
    curl_mime_data(field, " ", CURL_ZERO_TERMINATED);

    CappedBody received;
    received.limit = LinkSettings.MaxBodyBytes;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.c_str());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, form.get());
    // A link names a web address: no local files or other schemes, also not through a redirect.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, LinkSettings.TimeoutSeconds);
    // Lets curl refuse a body by its announced size; received carries the same limit for the bytes
    // as they arrive.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(LinkSettings.MaxBodyBytes));
    // Keeps curl's timeouts from using signals, which are trouble in a program with threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, CollectCappedBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &received);

    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        LogInfo(std::string("Link download failed: ") + curl_easy_strerror(rc));
        return std::nullopt;
    }
    long status = 0;
    curl_off_t announced = -1;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // An answer without an announced length leaves -1 here and is refused, as is a short one, say
    // 4200 bytes of 5000 announced.
    if (status != 200 || announced <= 0 || static_cast<curl_off_t>(received.body.size()) != announced)
        return std::nullopt;
    return std::move(received.body);
}

std::optional<std::string> OpenKastroLink(const std::string& link)
{
    constexpr std::string_view prefix = "KASTRO:";
    std::string address = link;
    // The prefix counts in any case: "Kastro:abc" gives "abc", and an address without it passes
    // unchanged.
    if (UpperAscii(address.substr(0, prefix.size())) == prefix)
        address.erase(0, prefix.size());
    return DownloadLinkedElement(address);
}

} // namespace kastro
