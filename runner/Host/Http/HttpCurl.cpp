/*
 * Runs one blocking libcurl transfer and turns curl's callbacks into calls on the caller's sink.
 * HttpPerform sets up a fresh handle, and while curl_easy_perform runs, curl calls back on the
 * same thread: header lines and body pieces go straight to the sink, and a progress check looks
 * for a cancel or a stall. That check leaves its reason in a Watch on HttpPerform's stack, because
 * curl itself reports only that a callback stopped it. Afterwards the result becomes an empty text
 * or one "operation: reason" text. Transfers share nothing but the one-time start of the library.
 */
#include "Host/Http/Http.h"

#include <curl/curl.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace runner::host
{

namespace
{

// Transfers may begin on several threads at once, yet curl's global setup has to run once, before
// the first handle is made.
std::once_flag g_curlInit;

// Curl calls this once per complete header line, status lines and the closing blank line included;
// the data has no terminating zero, hence the copy by length.
size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<HttpSink*>(user);
    const size_t n = size * count;
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    {
        line.pop_back();
    }
    if (line.empty())
    {
        sink->HeadersDone();
    }
    else if (line.compare(0, 5, "HTTP/") == 0)
    {
        // "HTTP/1.1 404 Not Found" has its first space at index 8, so atoi reads from index 9 and
        // stops after 404. A status line without a space reports 0.
        const size_t space = line.find(' ');
        sink->Status(space != std::string::npos ? std::atoi(line.c_str() + space + 1) : 0);
    }
    else
    {
        sink->Header(line);
    }
    // Any count other than the one received would make curl fail the transfer.
    return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    const size_t n = size * count;
    // When the sink refuses a piece, the 0 differs from the size curl expects, and curl ends the
    // transfer with a write error.
    return static_cast<HttpSink*>(user)->Body(reinterpret_cast<const uint8_t*>(data), n) ? n : 0;
}

std::string Failure(const char* operation, CURLcode code)
{
    return std::string(operation) + ": " + curl_easy_strerror(code);
}

// What the progress check watches: the time of the last byte moved, and why it stopped the
// transfer.
struct Watch
{
    const HttpTransfer* transfer = nullptr;
    // No real total is -1, so the first check always counts as movement and starts the stall clock
    // afresh.
    curl_off_t moved = -1;
    std::chrono::steady_clock::time_point lastMove;
    // Stays null unless the progress check itself ended the transfer; it points to a string
    // literal, so nothing has to be freed.
    const char* stopped = nullptr;
};

// Curl calls this regularly, also while nothing arrives, which is what lets a silent transfer be
// ended. A result other than 0 makes curl abort.
int OnProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    auto* w = static_cast<Watch*>(user);
    const auto now = std::chrono::steady_clock::now();
    if (w->transfer->cancel != nullptr && w->transfer->cancel->load())
    {
        w->stopped = "InternetReadFile: the transfer was cancelled";
        return 1;
    }
    // Compares for a difference, not for growth, so a total that falls also counts as movement.
    if (downloaded + uploaded != w->moved)
    {
        w->moved = downloaded + uploaded;
        w->lastMove = now;
        return 0;
    }
    if (now - w->lastMove > std::chrono::milliseconds(w->transfer->stallTimeoutMs))
    {
        w->stopped = "InternetReadFile: the server sent nothing in time";
        return 1;
    }
    return 0;
}

// Why the server's certificate was refused, in the words of the WebSocket client's TLS (the
// host is not named: no part of the URL is told).
std::string CertificateRefusal(CURL* curl)
{
    long verify = X509_V_OK;
    if (curl_easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &verify) == CURLE_OK &&
        verify != X509_V_OK)
    {
        return std::string("InternetConnect: TLS: certificate refused: ") +
               X509_verify_cert_error_string(verify);
    }
    // Reached when the chain itself checked out but curl still refused the peer, as with a
    // certificate issued for another name.
    return "InternetConnect: TLS: certificate refused: it is not the host's";
}

}  // namespace

std::string HttpPerform(const HttpTransfer& transfer, HttpSink& sink)
{
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
    {
        return "InternetOpen: the transfer library could not start";
    }
    curl_easy_setopt(curl, CURLOPT_URL, transfer.url);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, transfer.agent);
    // Keeps curl from using signals for its timeouts, which would not suit a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 20L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate's name matches the host.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // The trusted certificates are those of the WebSocket client's TLS too: the system's store,
    // or the file and folder that SSL_CERT_FILE and SSL_CERT_DIR name.
    if (const char* file = std::getenv("SSL_CERT_FILE"); file != nullptr && file[0] != '\0')
    {
        curl_easy_setopt(curl, CURLOPT_CAINFO, file);
    }
    if (const char* folder = std::getenv("SSL_CERT_DIR"); folder != nullptr && folder[0] != '\0')
    {
        curl_easy_setopt(curl, CURLOPT_CAPATH, folder);
    }
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // A silent server cannot hold the transfer, nor the end of the game, for ever.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(transfer.connectTimeoutMs));
    // Curl keeps only the pointer to this, so it has to live until curl_easy_perform has returned.
    Watch watch;
    watch.transfer = &transfer;
    watch.lastMove = std::chrono::steady_clock::now();
    // Curl leaves the progress function uncalled unless this is switched off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &watch);

    const bool get = std::strcmp(transfer.method, "GET") == 0;
    const bool post = std::strcmp(transfer.method, "POST") == 0;
    if (post || transfer.body != nullptr)
    {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The explicit size lets the body hold zero bytes. Curl does not copy the body, so the
        // caller's bytes must stay valid for the whole transfer. A POST without a body passes ""
        // with size 0, since a null pointer would make curl ask a read callback for the data.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer.bodySize));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS,
                         transfer.body != nullptr ? static_cast<const void*>(transfer.body) : "");
    }
    if (!get && !post)
    {
        // Replaces only the method word of the request: a PUT with a body is set up as a POST
        // above and then sent under the name PUT.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, transfer.method);
    }
    else if (get)
    {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    curl_slist* headers = nullptr;
    // No "Expect: 100-continue" wait before a body.
    headers = curl_slist_append(headers, "Expect:");
    size_t start = 0;
    // Splits the text at each CR LF. "A: 1\r\nB: 2\r\n" gives the ranges 0 to 4 and 6 to 10, then
    // start is 12, the size, and the loop ends. A last line without CR LF is still taken, and
    // empty lines are skipped.
    while (start < transfer.headers.size())
    {
        size_t end = transfer.headers.find("\r\n", start);
        if (end == std::string::npos)
        {
            end = transfer.headers.size();
        }
        if (end > start)
        {
            headers =
                curl_slist_append(headers, transfer.headers.substr(start, end - start).c_str());
        }
        start = end + 2;
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = curl_easy_perform(curl);
    // The verify result lives in the handle, so it has to be read before the cleanup below.
    const std::string refusal =
        code == CURLE_PEER_FAILED_VERIFICATION ? CertificateRefusal(curl) : std::string();
    // Curl uses the list without copying it, so it can only be freed once the transfer is over.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (code == CURLE_OK)
    {
        return {};
    }
    // Comes before the curl code, which would say no more than that a callback aborted the
    // transfer.
    if (watch.stopped != nullptr)
    {
        return watch.stopped;
    }
    if (!refusal.empty())
    {
        return refusal;
    }
    // Picks the operation name by the stage that failed: reaching the server, sending, or, for the
    // rest, reading the answer.
    switch (code)
    {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return Failure("InternetConnect", code);
        case CURLE_SEND_ERROR:
            return Failure("HttpSendRequest", code);
        default:
            return Failure("InternetReadFile", code);
    }
}

}  // namespace runner::host
