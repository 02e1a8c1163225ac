// Host/Http: one HTTP transfer, start to end, on the calling thread (libcurl).
//
// The runtime's request code (Files/Support/Http_Requests.h) keeps the request list, the worker
// threads and the result maps; this layer only connects, sends the method, headers and body, and
// hands back the status line, each header line and the body as it arrives.
//
// Policy: only http and https, for the first request and for every redirect; certificates and
// host names are always verified; the proxy comes from the environment. No URL is ever logged
// (it may carry a user name and password).
//
// Thread: any; transfers on different threads are independent.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace runner::host
{

struct HttpTransfer
{
    const char* url = nullptr;
    const char* method = "GET";  // "GET", "POST" or any other method name
    // Header lines, each ending in CR LF; may be empty.
    std::string headers;
    // The body, sent when there is one (any method).
    const uint8_t* body = nullptr;
    size_t bodySize = 0;
    // The user agent the transfer names itself with.
    const char* agent = "Kilnforge HTTP";
    // The longest the connect may take, and the longest the transfer may go without a byte in
    // either direction (milliseconds; checked about once a second); past either it fails.
    int connectTimeoutMs = 30000;
    int stallTimeoutMs = 30000;
    // When set and it becomes true, the transfer ends soon after (about a second) as failed.
    const std::atomic<bool>* cancel = nullptr;
};

// What a transfer reports back, called on the transfer's thread.
class HttpSink
{
public:
    virtual ~HttpSink() = default;
    // The status code of a status line (again after each redirect).
    virtual void Status(int32_t code) = 0;
    // One response header line without its line end (not the status line).
    virtual void Header(const std::string& line) = 0;
    // The end of a header block.
    virtual void HeadersDone() = 0;
    // A piece of the body; false stops the transfer.
    virtual bool Body(const uint8_t* bytes, size_t size) = 0;
};

// Runs the transfer; the empty text on success, else "operation: reason" (a certificate that
// does not check out: "InternetConnect: TLS: certificate refused: " and why).
std::string HttpPerform(const HttpTransfer& transfer, HttpSink& sink);

}  // namespace runner::host
