#pragma once
// What the HTTP clients of the program share around libcurl: one global start-up of
// the library, and a response body collected up to a limit.

#include <cstddef>
#include <string>

namespace kastro {

// curl_global_init once per process, before the first transfer.
void InitCurlOnce();

// Pass CollectCappedBody as CURLOPT_WRITEFUNCTION and the body as CURLOPT_WRITEDATA:
// a body that would grow past `limit` aborts the transfer and sets `tooLarge`.
struct CappedBody {
    std::string body;
    std::size_t limit = 0;
    bool tooLarge = false;
};
std::size_t CollectCappedBody(char* data, std::size_t size, std::size_t count, void* cappedBody);

} // namespace kastro
