#pragma once
// Fetching of one URL into memory (libcurl): http, https and file URLs.

#include <string>

namespace n4::companion {

// The element sets of all active satellites as three-line records, as CelesTrak publishes them.
inline constexpr const char* kDefaultSource = "https://celestrak.org/NORAD/elements/gp.php?GROUP=active&FORMAT=tle";

// Fetches url into body. Redirects are followed (to http and https only), certificates are
// verified, an HTTP error status is a failure, the connection must be made within 15 s and
// the whole transfer must end within 120 s, and at most 64 MiB are accepted. On failure
// returns false with a one-line reason in error; body is then unspecified, and refusal is the
// HTTP status (400-599) when the server answered with an error status, 0 for any other
// failure (no connection, no answer in time, a local file that cannot be read).
bool Download(const std::string& url, std::string& body, std::string& error, long& refusal);

}  // namespace n4::companion
