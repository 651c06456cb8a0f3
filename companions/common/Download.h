#pragma once
// Fetching of one URL into memory (libcurl): http, https and file URLs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace n4::companion {

// The element sets of all active satellites in the OMM CSV form, as CelesTrak publishes them:
// unlike the three-line form it carries objects numbered above 99999 too. A source that serves
// three-line records works the same (the form is recognised from the content).
inline constexpr const char* kDefaultSource = "https://celestrak.org/NORAD/elements/gp.php?GROUP=active&FORMAT=csv";

// Whether the user named the source. The kept download and the pause after a refusal belong
// to the default source: a source named on the command line is always asked, and what it
// answers neither starts nor ends a pause.
enum class SourceChoice { Default, Named };

// The most a download may bring; a longer one is stopped and refused. The active catalogue
// is about 3 MB in either form; the whole published catalogue would stay below 20 MB.
inline constexpr std::size_t kMaxBodyBytes = std::size_t{64} << 20;

// Why a download failed, as the user is told.
enum class DownloadFailure {
  kNone,
  kNoConnection,  // no answer: name not resolved, connection refused or timed out, no network
  kRefused,       // the server answered with an error status
  kTruncated,     // the answer ended before all its announced bytes arrived
  kTooLarge,      // more than kMaxBodyBytes
  kOther,         // anything else (a local file that cannot be read, TLS failure ...)
};

// Called while the body arrives: bytes received so far, and the announced total (0 when the
// server does not say).
using DownloadProgress = std::function<void(std::uint64_t received, std::uint64_t total)>;

// Fetches url into body. Redirects are followed (to http and https only), certificates are
// verified, an HTTP error status is a failure, the connection must be made within 15 s and
// the whole transfer must end within 120 s, and at most 64 MiB are accepted. On failure
// returns false with a one-line reason in error; body is then unspecified, and refusal is the
// HTTP status (400-599) when the server answered with an error status, 0 for any other
// failure (no connection, no answer in time, a local file that cannot be read).
// kind, when given, receives the kind of failure.
bool Download(const std::string& url, std::string& body, std::string& error, long& refusal,
              const DownloadProgress& progress = {}, DownloadFailure* kind = nullptr);

}  // namespace n4::companion
