/*
 * Starts libcurl once and gathers each response in memory, giving up as soon as a block would pass
 * the limit.
 */
#include "foundation/curlbody.h"

#include <curl/curl.h>

namespace kastro {

void InitCurlOnce()
{
    // The static's initializer runs once, even when several threads call together.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

std::size_t CollectCappedBody(char* data, std::size_t size, std::size_t count, void* cappedBody)
{
    auto* received = static_cast<CappedBody*>(cappedBody);
    const std::size_t bytes = size * count;
    if (received->body.size() + bytes > received->limit) {
        received->tooLarge = true;
        return 0; // aborts the transfer
    }
    received->body.append(data, bytes);
    return bytes;
}

} // namespace kastro
