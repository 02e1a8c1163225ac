// HTTP requests: each is a context on the asynchronous request list served by its own worker
// thread (Host/Http); at most 8 workers run at once and further requests wait on the list
// (states 8, 9 and 10) until a running one has ended, oldest first.
//
// A worker fills only its own context: the status, the response-header map (under "DsMutex"),
// the body in the receive buffer and the counts. The main thread reaps ended workers at the start
// of each asynchronous stage (Http_ReapThreads), which moves their contexts to state 7 so the
// same stage delivers them; progress of transfers under way is reported from the atomic counts.
// A server that stops answering cannot keep a worker (or the end of the game) waiting: transfers
// have time-outs, and the end of the run cancels what is still under way.
//
// Thread: the functions here run on the main thread; the workers run the transfers.
#pragma once

#include "Files/Support/Async_Requests.h"

#include <cstdint>

namespace runner
{

constexpr int32_t kHttpReceiveSize = 131072;
constexpr int kHttpMaxThreads = 8;

// A GET or POST request.
struct HTTP_REQ_CONTEXT_WIN32 : HTTP_REQ_CONTEXT
{
    HTTP_REQ_CONTEXT_WIN32(const char* url, Completion completion, Callback cleanup,
                           void* userData);
    ~HTTP_REQ_CONTEXT_WIN32() override;

    int32_t m_BodyLength = 0;      // the body to send, at the start of the receive buffer
    char* m_pErrorText = nullptr;  // "operation: reason\n" after a failure
    // The size of an allocation the worker could not have (0: none): the transfer stopped there,
    // its body is dropped and the request fails with the allocation's error.
    uint64_t m_FailedAllocation = 0;
};

// A request with its own method and header lines (http_request).
struct HTTP_REQ_CONTEXT_FULL : HTTP_REQ_CONTEXT_WIN32
{
    HTTP_REQ_CONTEXT_FULL(const char* url, const char* method, const char* headers,
                          Completion completion, Callback cleanup, void* userData);
    ~HTTP_REQ_CONTEXT_FULL() override;

    char* m_pMethod = nullptr;
    char* m_pHeaders = nullptr;
};

void Http_Get(const char* url, HTTP_REQ_CONTEXT::Completion completion,
              HTTP_REQ_CONTEXT::Callback cleanup, void* userData);
// POSTs the text as application/x-www-form-urlencoded.
void Http_Post(const char* url, const char* body, HTTP_REQ_CONTEXT::Completion completion,
               HTTP_REQ_CONTEXT::Callback cleanup, void* userData);
// bodySize bytes of body (none for a null body), sent with the method and header lines.
void Http_Request(const char* url, const char* method, const char* headers, const uint8_t* body,
                  int32_t bodySize, HTTP_REQ_CONTEXT::Completion completion,
                  HTTP_REQ_CONTEXT::Callback cleanup, void* userData);
// Moves the contexts of ended workers to state 7 and starts the oldest waiting request when a
// worker became free; called by the asynchronous stage before it takes its locks. A failed
// transfer is told on the error console ("HTTP request ID failed: operation: reason"), never
// with its URL; one whose worker ran out of memory says "Memory allocation failed: Attempting to
// allocate N bytes" there.
void Http_ReapThreads();
// Cancels the transfers under way, waits for their workers (about a second at most) and deletes
// every request still listed after its cleanup, delivering nothing (end of the run).
void Http_Shutdown();
// The transfers' time-outs in milliseconds: the connect, and the longest a transfer may go
// without a byte moving (30 s each unless changed). A transfer past either fails: its request is
// delivered with status -1 like any failed one.
void Http_SetTimeouts(int connectMs, int stallMs);
// Whether the http_* built-ins have asked for failures to be logged.
void Http_SetErrorLogging(bool on);

}  // namespace runner
