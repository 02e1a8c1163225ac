// The asynchronous request list: every piece of work whose result reaches game logic later (HTTP
// transfers, asynchronous buffer saves and loads, dialogs, and the events other subsystems post)
// is a HTTP_REQ_CONTEXT on one list guarded by the re-entrant lock "HttpMutex".
//
// Once per step the asynchronous stage of the frame step (Async_Step, EventPasses.h) walks the
// list on the main thread: it runs each active context's process callback, reports progress of
// transfers under way (state 3) as an Other event 62, and delivers each finished one (state 7):
// completion callback -> the Other event it names with its map as async_load -> the map
// destroyed -> cleanup callback -> the context deleted, then the walk starts again at the head.
//
// Thread: contexts may be made, and posted, by any thread (the constructor takes the lock);
// a worker may move its own context's state and transfer counts without the lock, so those are
// atomics that publish what the worker wrote before them. Only the main thread delivers and
// deletes contexts. "HttpMutex" is always taken before "DsMutex".
#pragma once

#include <atomic>
#include <cstdint>

namespace runner
{

class Mutex;

// States of a context.
constexpr uint32_t kRequestCreated = 1;
constexpr uint32_t kRequestReceiving = 3;  // the dispatch reports progress
constexpr uint32_t kRequestSentGet = 5;
constexpr uint32_t kRequestSentPost = 6;
constexpr uint32_t kRequestDone = 7;  // the dispatch delivers it
constexpr uint32_t kRequestQueuedPost = 8;
constexpr uint32_t kRequestQueuedGet = 9;
constexpr uint32_t kRequestQueuedGeneral = 10;

struct HTTP_REQ_CONTEXT
{
    // Builds the async_load map (its index into *map) and returns the Other event to run, or a
    // number below 60 for none.
    using Completion = int32_t (*)(HTTP_REQ_CONTEXT* request, void* userData, int32_t* map);
    using Callback = void (*)(HTTP_REQ_CONTEXT* request);

    // A context with its own copy of url (may be null) and a receive buffer of bufferSize bytes
    // set to 0xFF; placed at the tail of the list when append is set and the list is not empty,
    // else at the head. It takes the next request id and a new empty response-header map.
    HTTP_REQ_CONTEXT(const char* url, int32_t bufferSize, Completion completion, Callback cleanup,
                     void* userData, bool append);
    // Under "HttpMutex": frees the buffer and the url, destroys the response-header map.
    virtual ~HTTP_REQ_CONTEXT();
    HTTP_REQ_CONTEXT(const HTTP_REQ_CONTEXT&) = delete;
    HTTP_REQ_CONTEXT& operator=(const HTTP_REQ_CONTEXT&) = delete;

    HTTP_REQ_CONTEXT* m_pNext = nullptr;
    uint8_t* m_pBuffer = nullptr;  // memory-manager block; null for size 0
    void* m_pUserData = nullptr;
    char* m_pURL = nullptr;
    Completion m_pCompletion = nullptr;
    Callback m_pCleanup = nullptr;
    Callback m_pProcess = nullptr;  // run at every pass while listed; set by derived contexts
    bool m_Active = true;           // the dispatch serves active contexts only
    std::atomic<uint32_t> m_State{kRequestCreated};
    uint32_t m_ID = 0;
    std::atomic<int32_t> m_Status{200};  // the HTTP status
    int32_t m_ResponseHeaders = -1;      // ds_map index
    int32_t m_Spare = 0;                 // free for derived contexts (a dialog sets 1)
    int32_t m_BufferSize = 0;
    std::atomic<int32_t> m_BytesReceived{0};
    std::atomic<int32_t> m_ContentLength{-1};
};

// The user data of a posted event.
struct AsyncEventData
{
    int32_t map = -1;
    int32_t subtype = 0;
    int32_t buffer = -1;
    void (*freeBuffer)(int32_t buffer) = nullptr;  // frees buffer after the event
};

// The head of the list. Guarded by HttpMutex().
extern HTTP_REQ_CONTEXT* g_pHttpHead;

// The "HttpMutex" lock, made on first use.
Mutex& HttpMutex();
void HttpMutex_Leave();
// The id the next context will take.
uint32_t Async_PeekRequestId();
// Where that id is kept: native extensions read it through the runner interface.
uint32_t* Async_RequestCounterAddress();

// Hands game logic an Other event (60 to 75) with the ds_map as async_load at the next
// asynchronous stage, after everything posted before it; the map is destroyed after the event.
void Async_PostEvent(int32_t map, int32_t subtype);
// The same with a buffer that freeBuffer frees after the event (Async_PostBufferEvent of
// Buffer_Manager.h posts a buffer of the buffer table).
void Async_PostEventFreeing(int32_t map, int32_t buffer, void (*freeBuffer)(int32_t buffer),
                            int32_t subtype);

// Unlinks a context from the list (under the lock); false when it was not listed.
bool Async_RemoveRequest(HTTP_REQ_CONTEXT* request);

}  // namespace runner
