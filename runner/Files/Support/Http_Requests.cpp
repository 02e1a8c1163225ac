/*
 * Carries an HTTP request from the main thread to a worker thread and back. The request functions
 * build a context, store the body to send in its receive buffer and either start a worker or leave
 * the context queued. The worker fills the context through a sink and raises its ended flag as its
 * last act. Http_ReapThreads then joins it, turns a failure into text, marks the request done and
 * gives the free place to the oldest queued one. The worker table has no lock, because the main
 * thread alone uses it.
 */
#include "Files/Support/Http_Requests.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Host/Http/Http.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"
#include "Platform/Mutex.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace runner
{

namespace
{

// A size a server's Content-Length may reserve before any data arrives; beyond it the buffer
// grows as the body comes in, so a false length cannot force a huge allocation.
constexpr int64_t kPreallocateLimit = 4 << 20;

// One running worker. The flag is shared between this entry and the thread, so it lives until both
// have let go of it, and it lets the reaper see the end of a transfer without blocking in join.
struct HttpThread
{
    std::thread thread;
    HTTP_REQ_CONTEXT_WIN32* context = nullptr;
    std::shared_ptr<std::atomic<bool>> ended;
};

std::vector<HttpThread> g_threads;
bool g_errorLogging = false;
std::atomic<int> g_connectTimeoutMs{30000};
std::atomic<int> g_stallTimeoutMs{30000};
// Set while the end of the run waits for the workers: their transfers stop.
std::atomic<bool> g_cancelTransfers{false};

// Grows the receive buffer to at least size bytes (the worker's own context). False when the
// memory could not be had: the buffer stays as it was and the failure is noted.
bool GrowBuffer(HTTP_REQ_CONTEXT_WIN32* c, int64_t size)
{
    // A size above INT32_MAX also returns true with nothing grown, so callers must stay within it:
    // Body caps its request at INT32_MAX, and Transfer asks for received + 1 where received is at
    // most INT32_MAX - 1.
    if (size <= c->m_BufferSize || size > INT32_MAX)
    {
        return true;
    }
    void* grown = MemoryManager::Reallocate(c->m_pBuffer, uint64_t(size), __FILE__, __LINE__);
    if (grown == nullptr)
    {
        c->m_FailedAllocation = uint64_t(size);
        return false;
    }
    c->m_pBuffer = static_cast<uint8_t*>(grown);
    c->m_BufferSize = static_cast<int32_t>(size);
    return true;
}

// What the transfer reports, written into the context.
class ContextSink : public host::HttpSink
{
public:
    explicit ContextSink(HTTP_REQ_CONTEXT_WIN32* context) : c_(context) {}

    void Status(int32_t code) override { c_->m_Status.store(code, std::memory_order_relaxed); }
    void Header(const std::string& line) override
    {
        // Splits at the first separator, so a value that contains one stays whole: "X-Note: a: b"
        // gives the key "X-Note" and the value "a: b". A line without a separator is ignored.
        const size_t split = line.find(": ");
        if (split == std::string::npos)
        {
            return;
        }
        const std::string key = line.substr(0, split);
        const std::string value = line.substr(split + 2);
        DS_MapAddStringLocked(c_->m_ResponseHeaders, key.c_str(), value.c_str());
        if (strcasecmp(key.c_str(), "Content-Length") == 0)
        {
            const int64_t length = std::strtoll(value.c_str(), nullptr, 10);
            // A length outside this range is not an error: m_ContentLength keeps its -1 and the
            // buffer grows with the body instead.
            if (length >= 0 && length < INT32_MAX)
            {
                c_->m_ContentLength.store(static_cast<int32_t>(length), std::memory_order_relaxed);
                // The extra byte is for the terminating 0. A length of 512 asks for 513, which the
                // initial 131072 bytes already cover; a length of 10000000 is cut to 4194304.
                GrowBuffer(c_, std::min<int64_t>(length + 1, kPreallocateLimit));
            }
        }
    }
    // The release store also publishes the content length, which was written with relaxed order
    // before it.
    void HeadersDone() override { c_->m_State.store(kRequestReceiving, std::memory_order_release); }
    bool Body(const uint8_t* bytes, size_t size) override
    {
        const int32_t received = c_->m_BytesReceived.load(std::memory_order_relaxed);
        // Keeps the total at INT32_MAX - 1 or less, so that the count fits its type and the
        // terminating 0 still has a place.
        if (int64_t(received) + int64_t(size) >= INT32_MAX)
        {
            return false;
        }
        int64_t capacity = std::max(c_->m_BufferSize, 1);
        // Grows by half until the chunk fits, so a long body is not reallocated for each chunk.
        // With 122880 bytes received and 131072 of capacity, a chunk of 16384 finds 8192 free; one
        // turn makes the capacity 196609, which is enough.
        while (capacity - received < int64_t(size))
        {
            capacity = capacity * 3 / 2 + 1;
        }
        // The cap still leaves room for the chunk, because received + size was found to be below
        // INT32_MAX. Once an allocation has failed, later chunks are refused too.
        if (c_->m_FailedAllocation != 0 || !GrowBuffer(c_, std::min<int64_t>(capacity, INT32_MAX)))
        {
            return false;
        }
        std::memcpy(c_->m_pBuffer + received, bytes, size);
        // The count moves only after the bytes are in place, so a reader that acquires it does not
        // count bytes still being copied.
        c_->m_BytesReceived.store(received + static_cast<int32_t>(size), std::memory_order_release);
        return true;
    }

private:
    HTTP_REQ_CONTEXT_WIN32* c_;
};

// The transfer, the body terminated by a 0 byte for the text results.
void Transfer(HTTP_REQ_CONTEXT_WIN32* c, const char* method, const char* headers,
              uint32_t sentState)
{
    c->m_State.store(sentState, std::memory_order_release);
    // The body leaves the receive buffer before the response comes into it.
    const std::vector<uint8_t> body(c->m_pBuffer, c->m_pBuffer + c->m_BodyLength);
    host::HttpTransfer transfer;
    transfer.url = c->m_pURL;
    transfer.method = method;
    transfer.headers = headers != nullptr ? headers : "";
    // The time-outs are read once per transfer; a later Http_SetTimeouts affects only transfers
    // that begin after it.
    transfer.connectTimeoutMs = g_connectTimeoutMs.load();
    transfer.stallTimeoutMs = g_stallTimeoutMs.load();
    transfer.cancel = &g_cancelTransfers;
    const bool post = std::strcmp(method, "POST") == 0;
    // A POST gets a body even when it has no bytes; another method gets one only when there is
    // something to send.
    if (post || !body.empty())
    {
        transfer.body = body.data();
        transfer.bodySize = body.size();
    }
    ContextSink sink(c);
    const std::string error = host::HttpPerform(transfer, sink);
    // RunTransfer discards the partial result, so neither error text nor terminator is needed
    // here.
    if (c->m_FailedAllocation != 0)
    {
        return;
    }
    if (!error.empty())
    {
        c->m_pErrorText = DupString((error + "\n").c_str());
    }
    const int32_t received = c->m_BytesReceived.load(std::memory_order_relaxed);
    // The 0 is not counted in m_BytesReceived. When nothing was received it goes to index 0, so a
    // sent body still lying in the buffer does not read as response text.
    if (GrowBuffer(c, int64_t(received) + 1) && c->m_pBuffer != nullptr)
    {
        c->m_pBuffer[received] = 0;
    }
}

// The worker. Memory this thread cannot have ends the transfer, never the game: the request
// fails with the allocation's error and gives back what it had received.
void RunTransfer(HTTP_REQ_CONTEXT_WIN32* c, const char* method, const char* headers,
                 uint32_t sentState, std::shared_ptr<std::atomic<bool>> ended)
{
    // An exception that left a thread's function would end the whole program.
    try
    {
        Transfer(c, method, headers, sentState);
    }
    catch (const std::bad_alloc&)
    {
        // At least 1, because 0 in this field means that no allocation failed.
        c->m_FailedAllocation = std::max<uint64_t>(MemoryManager::LastFailedSize(), 1);
    }
    if (c->m_FailedAllocation != 0)
    {
        // The error text must be null for the reaper to write the allocation message in its place.
        MemoryManager::Free(c->m_pErrorText);
        c->m_pErrorText = nullptr;
        MemoryManager::Free(c->m_pBuffer);
        c->m_pBuffer = nullptr;
        c->m_BufferSize = 0;
        c->m_BytesReceived.store(0, std::memory_order_relaxed);
    }
    // Nothing may touch the context after this store: the reaper may now take it over and have it
    // delivered and deleted.
    ended->store(true, std::memory_order_release);
}

void GetProcedure(HTTP_REQ_CONTEXT_WIN32* c, std::shared_ptr<std::atomic<bool>> ended)
{
    RunTransfer(c, "GET", nullptr, kRequestSentGet, std::move(ended));
}

void PostProcedure(HTTP_REQ_CONTEXT_WIN32* c, std::shared_ptr<std::atomic<bool>> ended)
{
    RunTransfer(c, "POST", "Content-Type: application/x-www-form-urlencoded\r\n", kRequestSentGet,
                std::move(ended));
}

void GeneralProcedure(HTTP_REQ_CONTEXT_WIN32* c, std::shared_ptr<std::atomic<bool>> ended)
{
    // The cast holds because this procedure is started only for contexts made by Http_Request, at
    // once or later from the state kRequestQueuedGeneral.
    auto* full = static_cast<HTTP_REQ_CONTEXT_FULL*>(c);
    const char* method = full->m_pMethod != nullptr ? full->m_pMethod : "GET";
    // The comparison is case-sensitive. A method such as PUT keeps the state the context already
    // has.
    const uint32_t state = std::strcmp(method, "POST") == 0  ? kRequestSentPost
                           : std::strcmp(method, "GET") == 0 ? kRequestSentGet
                                                             : c->m_State.load();
    RunTransfer(c, method, full->m_pHeaders, state, std::move(ended));
}

using ThreadProcedure = void (*)(HTTP_REQ_CONTEXT_WIN32*, std::shared_ptr<std::atomic<bool>>);

// False when all workers are busy; otherwise the transfer has started (or, when no thread could
// be made, the request is gone).
bool Http_StartThread(HTTP_REQ_CONTEXT_WIN32* c, ThreadProcedure procedure)
{
    // An ended worker counts until it is reaped, so its place becomes free in Http_ReapThreads and
    // not at the moment the transfer ends.
    if (int(g_threads.size()) >= kHttpMaxThreads)
    {
        return false;
    }
    HttpThread entry;
    entry.context = c;
    entry.ended = std::make_shared<std::atomic<bool>>(false);
    try
    {
        entry.thread = std::thread(procedure, c, entry.ended);
    }
    catch (const std::system_error& e)
    {
        DebugPrintf("%s: %s\n", "Create Http Thread", e.what());
        // The context has been on the list since its construction and its destructor does not
        // unlink it, so it must come off before the delete. The true result keeps Start from
        // writing a state into the deleted context.
        Async_RemoveRequest(c);
        delete c;
        return true;
    }
    g_threads.push_back(std::move(entry));
    return true;
}

void Start(HTTP_REQ_CONTEXT_WIN32* c, ThreadProcedure procedure, uint32_t queuedState)
{
    if (!Http_StartThread(c, procedure))
    {
        // Written only when no thread was started; otherwise the worker sets the state itself and
        // this store could overwrite it.
        c->m_State.store(queuedState, std::memory_order_release);
    }
}

// Puts bodySize bytes at the start of the receive buffer (replaced by one of exactly that size
// when larger).
void StoreBody(HTTP_REQ_CONTEXT_WIN32* c, const uint8_t* body, int32_t bodySize)
{
    // m_BodyLength stays 0, so the worker sends no bytes.
    if (body == nullptr || bodySize <= 0)
    {
        return;
    }
    // A body of 5 bytes goes into the existing 131072; one of 200000 replaces the buffer. The old
    // block can be freed first, as nothing in it is needed.
    if (bodySize > c->m_BufferSize)
    {
        MemoryManager::Free(c->m_pBuffer);
        c->m_pBuffer = static_cast<uint8_t*>(
            MemoryManager::Allocate(uint64_t(bodySize), __FILE__, __LINE__, false));
        c->m_BufferSize = bodySize;
    }
    std::memcpy(c->m_pBuffer, body, size_t(bodySize));
    c->m_BodyLength = bodySize;
}

}  // namespace

// Passing false for append puts the request at the head of the list. The search for the oldest
// waiting request in Http_ReapThreads depends on this order.
HTTP_REQ_CONTEXT_WIN32::HTTP_REQ_CONTEXT_WIN32(const char* url, Completion completion,
                                               Callback cleanup, void* userData)
    : HTTP_REQ_CONTEXT(url, kHttpReceiveSize, completion, cleanup, userData, false)
{}

HTTP_REQ_CONTEXT_WIN32::~HTTP_REQ_CONTEXT_WIN32()
{
    MemoryManager::Free(m_pErrorText);
}

// The method and headers are copied because the worker reads them after the caller has returned.
HTTP_REQ_CONTEXT_FULL::HTTP_REQ_CONTEXT_FULL(const char* url, const char* method,
                                             const char* headers, Completion completion,
                                             Callback cleanup, void* userData)
    : HTTP_REQ_CONTEXT_WIN32(url, completion, cleanup, userData),
      m_pMethod(DupString(method)),
      m_pHeaders(DupString(headers))
{}

HTTP_REQ_CONTEXT_FULL::~HTTP_REQ_CONTEXT_FULL()
{
    MemoryManager::Free(m_pMethod);
    MemoryManager::Free(m_pHeaders);
}

void Http_Get(const char* url, HTTP_REQ_CONTEXT::Completion completion,
              HTTP_REQ_CONTEXT::Callback cleanup, void* userData)
{
    // The list holds the context from here on; the caller gets no handle, and the outcome arrives
    // through the completion callback.
    auto* c = new HTTP_REQ_CONTEXT_WIN32(url, completion, cleanup, userData);
    Start(c, &GetProcedure, kRequestQueuedGet);
}

void Http_Post(const char* url, const char* body, HTTP_REQ_CONTEXT::Completion completion,
               HTTP_REQ_CONTEXT::Callback cleanup, void* userData)
{
    auto* c = new HTTP_REQ_CONTEXT_WIN32(url, completion, cleanup, userData);
    const char* text = body != nullptr ? body : "";
    // The length leaves out the terminating 0, and a null body is sent as an empty one.
    StoreBody(c, reinterpret_cast<const uint8_t*>(text), static_cast<int32_t>(std::strlen(text)));
    Start(c, &PostProcedure, kRequestQueuedPost);
}

void Http_Request(const char* url, const char* method, const char* headers, const uint8_t* body,
                  int32_t bodySize, HTTP_REQ_CONTEXT::Completion completion,
                  HTTP_REQ_CONTEXT::Callback cleanup, void* userData)
{
    auto* c = new HTTP_REQ_CONTEXT_FULL(url, method, headers, completion, cleanup, userData);
    // Must come before Start: the worker copies the body out of the buffer as one of its first
    // steps.
    StoreBody(c, body, bodySize);
    Start(c, &GeneralProcedure, kRequestQueuedGeneral);
}

void Http_ReapThreads()
{
    // The index advances only past a worker that is still running. Reaping moves the last entry
    // into the freed place, and that entry has to be looked at next.
    for (size_t i = 0; i < g_threads.size();)
    {
        HttpThread& entry = g_threads[i];
        if (!entry.ended->load(std::memory_order_acquire))
        {
            ++i;
            continue;
        }
        // The flag is already up, so this hardly waits. After the join the worker's plain fields,
        // such as the buffer and the error text, can be read without a lock.
        entry.thread.join();
        HTTP_REQ_CONTEXT_WIN32* c = entry.context;
        if (c->m_FailedAllocation != 0 && c->m_pErrorText == nullptr)
        {
            char text[128] = {};
            std::snprintf(text, sizeof(text),
                          "Memory allocation failed: Attempting to allocate %llu bytes\n",
                          static_cast<unsigned long long>(c->m_FailedAllocation));
            c->m_pErrorText = DupString(text);
        }
        if (c->m_pErrorText != nullptr)
        {
            // The game learns only the status -1: the console says why.
            GetErrorConsole().Output("HTTP request %u failed: %s", c->m_ID, c->m_pErrorText);
            if (g_errorLogging)
            {
                DebugPrintf("HttpError:%s\n", c->m_pErrorText);
            }
        }
        // Set after the error text is complete, since state 7 hands the request to the dispatch.
        c->m_State.store(kRequestDone, std::memory_order_release);
        // Requests are queued only while the table holds 8 workers, so a search is needed only
        // when a full table loses one. If two of 8 have ended, the first reaping starts one
        // waiting request, which fills the table again, and the second reaping searches once more.
        const bool wasFull = int(g_threads.size()) == kHttpMaxThreads;
        if (i + 1 != g_threads.size())
        {
            g_threads[i] = std::move(g_threads.back());
        }
        g_threads.pop_back();
        if (!wasFull)
        {
            continue;
        }
        // The oldest waiting request is the last one on the list.
        HTTP_REQ_CONTEXT_WIN32* oldest = nullptr;
        uint32_t state = 0;
        {
            MutexGuard requests(HttpMutex());
            for (HTTP_REQ_CONTEXT* r = g_pHttpHead; r != nullptr; r = r->m_pNext)
            {
                const uint32_t s = r->m_State.load(std::memory_order_acquire);
                if (s == kRequestQueuedPost || s == kRequestQueuedGet || s == kRequestQueuedGeneral)
                {
                    // Only HTTP requests are given a queued state, so the cast holds. The walk
                    // goes on to the end, and the last match wins.
                    oldest = static_cast<HTTP_REQ_CONTEXT_WIN32*>(r);
                    state = s;
                }
            }
        }
        if (oldest != nullptr)
        {
            // Taken out of the queued state before its thread starts, so that this store cannot
            // overwrite a state the worker sets.
            oldest->m_State.store(kRequestCreated, std::memory_order_release);
            Http_StartThread(oldest, state == kRequestQueuedPost      ? &PostProcedure
                                     : state == kRequestQueuedGeneral ? &GeneralProcedure
                                                                      : &GetProcedure);
        }
    }
}

void Http_Shutdown()
{
    // Each transfer was given the address of this flag, so setting it reaches those already
    // running.
    g_cancelTransfers = true;
    for (HttpThread& entry : g_threads)
    {
        // The workers write into their contexts, so they must have finished before the loop below
        // deletes any.
        entry.thread.join();
    }
    g_threads.clear();
    // Lowered again, or a transfer started later would find itself cancelled.
    g_cancelTransfers = false;
    // Nothing more is delivered: every request still listed goes.
    MutexGuard requests(HttpMutex());
    // The head is read afresh at each turn, so a request that a cleanup callback adds is removed
    // as well. The destructor takes the same lock again, which works because it is re-entrant.
    while (HTTP_REQ_CONTEXT* request = g_pHttpHead)
    {
        g_pHttpHead = request->m_pNext;
        if (request->m_pCleanup != nullptr)
        {
            request->m_pCleanup(request);
        }
        delete request;
    }
}

void Http_SetTimeouts(int connectMs, int stallMs)
{
    g_connectTimeoutMs = connectMs;
    g_stallTimeoutMs = stallMs;
}

void Http_SetErrorLogging(bool on)
{
    g_errorLogging = on;
}

}  // namespace runner
