#pragma once
// Fetching the element behind a "KASTRO:" link: an HTTP(S) POST of a one-field form,
// accepted only when the whole announced body arrived.

#include <optional>
#include <string>

namespace kastro {

// The link without its "KASTRO:" prefix (any letter case, only at the start), fetched.
std::optional<std::string> OpenKastroLink(const std::string& link);

// POSTs a multipart form with the one field "dummy" = " " to the address. The body
// is returned only for status 200 with a positive Content-Length that the bytes
// received match; anything else (no Content-Length, a cut body, a network error, a
// scheme other than http or https, also after a redirect, a time-out or a body over
// the limit of LinkSettings) gives nothing.
std::optional<std::string> DownloadLinkedElement(const std::string& address);

} // namespace kastro
