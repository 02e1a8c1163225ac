// HTTP requests against a server on the loopback interface started by each test: the text,
// file and buffer results as the asynchronous stage delivers them, the ninth request waiting
// for a free worker, bodies longer than the receive buffer, NUL bytes, and refused URLs.
#include "Entry/TempFolder.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_Http.h"
#include "Files/Run/EventPasses.h"
#include "Files/Support/Http_Requests.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_Instance.h"
#include "LoopbackServer.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"
#include "Support/BuiltinCall.h"
#include "Support/HeldPort.h"
#include "Support/OneAnswerServer.h"
#include "Support/ProcessMemory.h"
#include "TlsServer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace http_requests_test
{

using namespace runner;
using namespace runner::test;

namespace
{

using Result = std::map<std::string, std::string>;
// One entry for each asynchronous event in order of delivery, progress events included. Finals
// goes through the whole list on each pass, so a test that makes several rounds must empty it
// between them.
std::vector<Result> g_results;
std::vector<int32_t> g_numbers;

// Seventeen significant digits keep a double exact, and a whole number prints without a decimal
// point: a status of -1 becomes "-1" and an id of 3 becomes "3", which is what the tests compare
// with.
std::string TextOf(const RValue& v)
{
    if (GetValueKind(&v) == kKindString)
    {
        return GetValueString(&v);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v.real);
    return text;
}

// Copies the async_load map of each asynchronous event.
void Record(int32_t, int32_t number)
{
    Result result;
    // An event that comes without a map still leaves an empty entry, so g_results and g_numbers
    // grow together.
    if (const CDS_Map* map = DS_MapGet(g_asyncLoadMapId))
    {
        for (const DSMapEntry* e = map->FindFirst(); e != nullptr; e = map->FindNext(&e->key))
        {
            result[TextOf(e->key)] = TextOf(e->value);
        }
        const RValue key = [] {
            RValue k{};
            MakeStringValue(&k, "response_headers");
            return k;
        }();
        if (const DSMapEntry* headers = map->Find(&key))
        {
            // The value under "response_headers" is the id of a second map, held as a number.
            if (const CDS_Map* h = DS_MapGet(int32_t(headers->value.real)))
            {
                for (const DSMapEntry* e = h->FindFirst(); e != nullptr; e = h->FindNext(&e->key))
                {
                    // The prefix keeps the headers apart from the event's own fields in the one
                    // flat map: X-Test is found as "header X-Test".
                    result["header " + TextOf(e->key)] = TextOf(e->value);
                }
            }
        }
        // FreeValue gets a copy that it may change, since key itself is const.
        RValue k = key;
        FreeValue(&k);
    }
    g_numbers.push_back(number);
    g_results.push_back(result);
}

// Registers the built-in functions afresh for each test and hooks Record into the asynchronous
// events. Tests start requests with Call and then wait in Finals, which runs the stage on the
// test's own thread. The server is a member, so it is still there when TearDown shuts the requests
// down.
class HttpRequests : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeBuiltinFunctions();
        InitDSFunctions();
        InitBufferFunctions();
        InitHttpFunctions();
        g_results.clear();
        g_numbers.clear();
        g_eventPassHooks.sequenceRoomEvent = &Record;
    }
    void TearDown() override
    {
        // Handlers waiting in /hold are let go first, so that no transfer is left facing a silent
        // server when the requests are shut down.
        server.Release();
        Http_Shutdown();
        g_eventPassHooks = EventPassHooks{};
        // This comes after the shutdown because a request can hold a reference to a buffer.
        Buffer_FreeAll();
        FreeBuiltinFunctions();
    }

    // Takes over the arguments and frees them after the call, so tests can pass Text(...) in
    // place. Only the number of the result comes back, which is enough for ids and the -1 of a
    // refusal.
    double Call(const char* name, std::vector<RValue> args)
    {
        RValue v = CallBuiltin(name, args, &error);
        for (RValue& arg : args)
        {
            FreeValue(&arg);
        }
        const double d = v.real;
        FreeValue(&v);
        return d;
    }
    // Runs the asynchronous stage until n final results (progress events aside) have arrived,
    // for at most ten seconds.
    std::vector<Result> Finals(size_t n)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<Result> finals;
        while (std::chrono::steady_clock::now() < until)
        {
            Async_Step();
            // Each pass collects from the start of g_results, so without this the results of
            // earlier passes would be counted again.
            finals.clear();
            for (const Result& r : g_results)
            {
                // The count comes first because at() throws on a missing key. Status "1" marks
                // progress; "0" and "-1" are final.
                if (r.count("status") != 0 && r.at("status") != "1")
                {
                    finals.push_back(r);
                }
            }
            // One pass of the stage can deliver more than was asked for, so callers check the
            // exact size themselves. After the time limit they get the shorter list, and that same
            // check fails.
            if (finals.size() >= n)
            {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return finals;
    }

    httptest::LoopbackServer server;
    std::string error;
};

// The caller owns the string made here; Call frees it when it is passed as an argument.
RValue Text(const std::string& s)
{
    RValue v{};
    MakeStringValue(&v, s.c_str());
    return v;
}

}  // namespace

// The upper-case scheme is among the refused ones: the comparison minds case. An empty URL is
// refused as well.
TEST_F(HttpRequests, UrlsOtherThanHttpAndHttpsAreRefused)
{
    for (const char* url : {"HTTP://127.0.0.1/", "ftp://127.0.0.1/", "file:///etc/passwd", ""})
    {
        SCOPED_TRACE(url);
        EXPECT_EQ(Call("http_get", {Text(url)}), -1.0);
        EXPECT_EQ(Call("http_post_string", {Text(url), Text("a=1")}), -1.0);
    }
    // A refusal puts nothing on the request list, so no event will follow it; the -1 is all the
    // game gets.
    EXPECT_EQ(g_pHttpHead, nullptr);
}

TEST_F(HttpRequests, TextResultsCarryTheBodyStatusAndHeaders)
{
    const double id = Call("http_get", {Text(server.Url("/text"))});
    ASSERT_GE(id, 0.0);
    const double nul = Call("http_get", {Text(server.Url("/nul"))});
    const double post = Call("http_post_string", {Text(server.Url("/echo")), Text("a=1&b=2")});
    EXPECT_EQ(nul, id + 1);
    EXPECT_EQ(post, id + 2);
    const std::vector<Result> finals = Finals(3);
    ASSERT_EQ(finals.size(), 3u);
    // Three workers can finish in any order, so the results are looked up by id and not by
    // position.
    std::map<double, Result> byId;
    for (const Result& r : finals)
    {
        byId[std::stod(r.at("id"))] = r;
        EXPECT_EQ(g_numbers.back(), 62);
    }
    const Result& text = byId[id];
    EXPECT_EQ(text.at("result"), "hello");
    EXPECT_EQ(text.at("status"), "0");
    EXPECT_EQ(text.at("http_status"), "200");
    EXPECT_EQ(text.at("url"), server.Url("/text"));
    EXPECT_EQ(text.at("header X-Test"), "one") << "a repeated header keeps its first value";
    EXPECT_EQ(text.at("header Content-Length"), "5");
    EXPECT_EQ(byId[nul].at("result"), "ab") << "the text stops at a NUL byte";
    EXPECT_EQ(byId[post].at("result"), "POST:a=1&b=2");
    EXPECT_EQ(byId[post].at("http_status"), "201");
    bool formType = false;
    for (const httptest::SeenRequest& s : server.Seen())
    {
        if (s.path == "/echo")
        {
            // The header block is searched as raw text, as the server received it.
            formType = s.headers.find("Content-Type: application/x-www-form-urlencoded") !=
                       std::string::npos;
        }
    }
    EXPECT_TRUE(formType);
    EXPECT_EQ(g_pHttpHead, nullptr) << "delivered requests are gone";
}

TEST_F(HttpRequests, ABodyLongerThanTheReceiveBufferWithoutContentLengthArrivesWhole)
{
    Call("http_get", {Text(server.Url("/big"))});
    const std::vector<Result> finals = Finals(1);
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0].at("result"), std::string(200000, 'x'));
    // With no length given, only the close marks the end of the body. Status 0 shows that this
    // counts as a complete transfer.
    EXPECT_EQ(finals[0].at("status"), "0");
}

// Nine requests go to /hold, which keeps eight workers busy for as long as the test wants, so the
// state of the ninth can be looked at without a race.
TEST_F(HttpRequests, TheNinthRequestWaitsForAFreeWorker)
{
    std::vector<double> ids;
    for (int i = 0; i < 9; ++i)
    {
        ids.push_back(Call("http_get", {Text(server.Url("/hold"))}));
    }
    for (int i = 1; i < 9; ++i)
    {
        EXPECT_EQ(ids[size_t(i)], ids[0] + i) << "every request has its id at once";
    }
    // Eight transfers reach the server; the ninth waits on the list.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Holding() < 8 && std::chrono::steady_clock::now() < until)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Gives a ninth transfer time to show itself if one were started; the count must still be
    // eight afterwards.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.Holding(), 8);
    ASSERT_NE(g_pHttpHead, nullptr);
    EXPECT_EQ(g_pHttpHead->m_State.load(), kRequestQueuedGet) << "the newest is at the head";
    // The server stays released, so the ninth request is answered at once when a worker takes it
    // up.
    server.Release();
    const std::vector<Result> finals = Finals(9);
    ASSERT_EQ(finals.size(), 9u);
    for (const Result& r : finals)
    {
        EXPECT_EQ(r.at("result"), "held");
    }
}

TEST_F(HttpRequests, RequestsSendTheirMethodHeadersAndBodyOrFillAnEmptyBuffer)
{
    // A pair with text gives a string value; with a null pointer its number counts. The length is
    // therefore stored as the number 3 and must still be sent as "3".
    const DSMapPair headers[] = {{"X-Game", 0.0, "kilnforge"}, {"Content-Length", 3.0, nullptr}};
    const int32_t map = DS_MapCreateFromPairs(headers);
    // Five of the eight bytes are written, 'a' to 'e'. With the length of 3 from the header, the
    // server must see "abc".
    const int32_t body = Buffer_Create(8, kBufferFixed, 1);
    for (int i = 0; i < 5; ++i)
    {
        Call("buffer_write", {Real(body), Real(eBuffer_U8), Real('a' + i)});
    }
    // The header asks for fewer bytes than the buffer holds: only those are sent.
    Call("http_request", {Text(server.Url("/echo")), Text("PUT"), Real(map), Real(body)});
    // An empty buffer receives the response after what it held (its position).
    const int32_t into = Buffer_Create(0, kBufferGrow, 1);
    // A header map of -1 stands for no extra headers.
    Call("http_request", {Text(server.Url("/text")), Text("GET"), Real(-1), Real(into)});
    // The request holds a reference to the buffer until its result is delivered; the count is back
    // at 0 after Finals.
    EXPECT_EQ(Buffer_Get(into)->RefCount(), 1);
    const std::vector<Result> finals = Finals(2);
    ASSERT_EQ(finals.size(), 2u);
    std::map<std::string, Result> byUrl;
    for (const Result& r : finals)
    {
        byUrl[r.at("url")] = r;
    }
    EXPECT_EQ(byUrl[server.Url("/echo")].at("result"), "PUT:abc");
    const Result& filled = byUrl[server.Url("/text")];
    // When the response goes into a buffer, "result" is the number of bytes received and not the
    // text.
    EXPECT_EQ(filled.at("result"), "5");
    EXPECT_EQ(filled.at("sizeDownloaded"), "5");
    EXPECT_EQ(Buffer_Get(into)->RefCount(), 0);
    // The buffer was empty with its position at 0, so the response starts at its first byte.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Buffer_Get(into)->Data()), 5), "hello");
    for (const httptest::SeenRequest& s : server.Seen())
    {
        if (s.path == "/echo")
        {
            // The line end is part of the search, so the whole value has to match:
            // "Content-Length: 30" would not pass for 3.
            EXPECT_NE(s.headers.find("X-Game: kilnforge\r\n"), std::string::npos);
            EXPECT_NE(s.headers.find("Content-Length: 3\r\n"), std::string::npos);
        }
    }
    // The header map still belongs to the caller after the request, so the test destroys it once
    // both results are in.
    DS_MapDestroy(map);
}

TEST_F(HttpRequests, AFailedTransferIsDeliveredWithStatusMinusOne)
{
    // A port that is held but not listened on: the connection is refused.
    const runtest::HeldPort refusing;
    Call("http_get", {Text("http://127.0.0.1:" + std::to_string(refusing.port()) + "/")});
    const std::vector<Result> finals = Finals(1);
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0].at("status"), "-1");
    // The field holds 200 even though no server answered, so a game has to look at "status" to
    // tell success from failure.
    EXPECT_EQ(finals[0].at("http_status"), "200") << "no response was read";
    EXPECT_EQ(finals[0].at("result"), "");
}

// The game learns only the status -1; the console says why, as the WebSocket client's TLS does.
TEST_F(HttpRequests, AServerWhoseCertificateDoesNotCheckOutIsRefused)
{
    httptest::TlsServer tls;
    // Static because the sink is a lambda without captures, which cannot reach an ordinary local.
    // It is emptied below since it keeps its text if the test runs again in the same process.
    static std::string log;
    log.clear();
    SetDebugConsoleSink([](const char* text) { log += text; });
    testing::internal::CaptureStdout();
    const double id = Call("http_get", {Text(tls.Url("/text"))});
    const std::vector<Result> finals = Finals(1);
    const std::string told = testing::internal::GetCapturedStdout();
    // The sink and the capture are both undone before the first ASSERT, which would otherwise
    // leave the test with them still in place.
    SetDebugConsoleSink(nullptr);
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0].at("status"), "-1");
    EXPECT_EQ(finals[0].at("result"), "");
    // The client breaks off during the handshake, so the request itself never reaches the server.
    EXPECT_EQ(tls.Handshakes(), 0);
    // Searching backwards from position 0 can only match at the start, so this checks that the log
    // begins with the prefix.
    EXPECT_EQ(log.rfind("HttpError:", 0), 0u) << log;
    EXPECT_NE(told.find("HTTP request " + std::to_string(static_cast<int>(id)) +
                        " failed: InternetConnect: TLS: certificate refused: self-signed "
                        "certificate\n"),
              std::string::npos)
        << told;
    EXPECT_EQ((log + told).find("127.0.0.1"), std::string::npos) << "no URL in the log";
}

// SSL_CERT_FILE names the certificates to trust, for https as for the WebSocket client's TLS.
TEST_F(HttpRequests, TheTrustedCertificatesAreTheOnesSslCertFileNames)
{
    // Two servers with a certificate each: the file of the second is valid but does not vouch for
    // the first.
    httptest::TlsServer tls;
    httptest::TlsServer other;
    entrytest::TempFolder folder;
    const std::string trusted = (folder.path() / "trusted.pem").string();
    const std::string untrusted = (folder.path() / "other.pem").string();
    entrytest::WriteFile(trusted, tls.CertificatePem());
    entrytest::WriteFile(untrusted, other.CertificatePem());
    struct Case
    {
        const char* what;
        // Null leaves SSL_CERT_FILE unset for the case.
        const std::string* file;
        const char* status;
        const char* result;
    };
    const Case cases[] = {
        {"the server's own certificate", &trusted, "0", "hello"},
        {"another certificate", &untrusted, "-1", ""},
        {"the system's store", nullptr, "-1", ""},
    };
    // The server counts over all cases, so the expected number is a running total: 1 after the
    // first case, and still 1 after the two that are refused.
    int handshakes = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.file != nullptr)
        {
            ::setenv("SSL_CERT_FILE", c.file->c_str(), 1);
        }
        else
        {
            ::unsetenv("SSL_CERT_FILE");
        }
        // Otherwise the result of the previous case would satisfy Finals(1) at once.
        g_results.clear();
        Call("http_get", {Text(tls.Url("/text"))});
        // The transfer goes on after Call has returned, so the variable stays set until the result
        // is in.
        const std::vector<Result> finals = Finals(1);
        ::unsetenv("SSL_CERT_FILE");
        ASSERT_EQ(finals.size(), 1u);
        EXPECT_EQ(finals[0].at("status"), c.status);
        EXPECT_EQ(finals[0].at("result"), c.result);
        handshakes += c.result[0] != '\0' ? 1 : 0;
        EXPECT_EQ(tls.Handshakes(), handshakes);
    }
}

}  // namespace http_requests_test

namespace http_requests_test
{

namespace
{

// A server on 127.0.0.1 (a port the system picks) whose one answer is a body of 400 MB, sent a
// megabyte at a time with a Content-Length or in chunks, until sent or until the client goes.
class HugeBodyServer : public testsupport::OneAnswerServer
{
public:
    static constexpr int64_t kBodyBytes = int64_t{400} << 20;

    // The flag is captured by value because the handler is kept and called later, when the
    // parameter is gone.
    explicit HugeBodyServer(bool chunked)
        : OneAnswerServer(
              [chunked](int connection, const std::string&) { Answer(connection, chunked); })
    {}
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port()) + "/huge"; }

private:
    static void Answer(int connection, bool chunked)
    {
        const std::string head =
            chunked ? std::string("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")
                    : "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBodyBytes) +
                          "\r\nConnection: close\r\n\r\n";
        const std::vector<char> megabyte(size_t{1} << 20, 'x');
        bool going = Send(connection, head.data(), head.size());
        // Stops at the first failed send, which is how the server notices that the client has
        // given up; otherwise it makes 400 rounds.
        for (int64_t sent = 0; going && sent < kBodyBytes; sent += int64_t(megabyte.size()))
        {
            // The chunk size in hexadecimal: 0x100000 is 1,048,576, the size of the block above.
            // The two must change together.
            const std::string size = "100000\r\n";
            going = (!chunked || Send(connection, size.data(), size.size())) &&
                    Send(connection, megabyte.data(), megabyte.size()) &&
                    (!chunked || Send(connection, "\r\n", 2));
        }
        if (going && chunked)
        {
            // A chunk of length zero ends a chunked body, so it is sent only after all the data
            // went out.
            Send(connection, "0\r\n\r\n", 5);
        }
    }
};

// The main thread's failures raise, as the runner's own hook does; a worker's must never.
void RaiseOnFailure(const char* message, bool)
{
    // An exception that leaves a worker's thread ends the process through std::terminate. The test
    // looks for that message in the child's output.
    throw std::runtime_error(message);
}

}  // namespace

// With 200 MB of address space left, a download of 400 MB cannot be held: its worker stops the
// transfer, gives back what it had received and the request fails with status -1, the console
// saying why; nothing ends the game, which then has its memory again. Each case is a child
// process of its own under the limit.
TEST_F(HttpRequests, ABodyLargerThanTheMemoryLeftFailsTheRequestAndTheGameGoesOn)
{
#if defined(RUNNER_SANITIZE)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#endif
    for (const bool chunked : {false, true})
    {
        SCOPED_TRACE(chunked ? "chunked" : "with a Content-Length");
        // The server runs in the parent, outside the child's memory limit.
        HugeBodyServer huge(chunked);
        const std::string url = huge.Url();
        entrytest::TempFolder folder;
        const std::string said = (folder.path() / "said.txt").string();
        // Output still buffered at the fork would be copied into the child and written twice.
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0)
        {
            const int fd = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            // Set after the fork, so the parent keeps its own hook.
            MemoryManager::SetFailureHook(RaiseOnFailure);
            if (!testmemory::LimitAddressSpace(rlim_t{200} << 20))
            {
                // Leaves without running destructors or the test framework's exit code in the
                // child. The 2 tells a limit that could not be set from a failed check, which
                // gives 1.
                std::_Exit(2);
            }
            const double id = Call("http_get", {Text(url)});
            // The transfer ends when the worker cannot hold more than the limit allows: the wait
            // is bounded by the body, not by the clock.
            std::vector<Result> finals;
            // Finals waits ten seconds at most, so sixty passes allow ten minutes.
            for (int pass = 0; finals.empty() && pass < 60; ++pass)
            {
                finals = Finals(1);
            }
            // What the worker held is free again: a block of 64 MB, more than a third of what is
            // left, can be had.
            void* after = nullptr;
            try
            {
                // A failed allocation raises through the hook and leaves the pointer null, which
                // the check below counts as a failure.
                after = RUNNER_ALLOC(uint64_t{64} << 20);
            }
            catch (const std::runtime_error&)
            {}
            const bool ok = finals.size() == 1 && finals[0].at("id") == TextOf(Real(id)) &&
                            finals[0].at("status") == "-1" && finals[0].at("result").empty() &&
                            after != nullptr;
            std::fprintf(stderr, "\nstatus %s, memory after %d\n",
                         finals.empty() ? "none" : finals[0].at("status").c_str(),
                         after != nullptr);
            // _Exit does not flush the streams, and the parent needs this text.
            std::fflush(nullptr);
            std::_Exit(ok ? 0 : 1);
        }
        int status = -1;
        // The wait is repeated when a signal interrupts it. If the fork failed, the loop is
        // skipped and the status stays -1, which WIFEXITED does not take for a normal exit, so the
        // test fails.
        while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR)
        {}
        std::ifstream in(said);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << text;
        EXPECT_EQ(WEXITSTATUS(status), 0) << text;
        EXPECT_NE(text.find("failed: Memory allocation failed: Attempting to allocate "),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("terminate called"), std::string::npos) << text;
    }
}

}  // namespace http_requests_test
