/*
 * Keeps the linked list of asynchronous requests, its lock and its id counter. A context links
 * itself into the list in its constructor, but its destructor does not take it out, so the code
 * that deletes one must unlink it first. A posted event is a context without buffer or URL that is
 * marked done as soon as it is built; its completion callback hands over the map and the event
 * number, and its cleanup callback then frees what the event carried.
 */
#include "Files/Support/Async_Requests.h"

#include "Files/Code/StringRef.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Platform/MemoryManager.h"
#include "Platform/Mutex.h"

#include <cstring>

namespace runner
{

HTTP_REQ_CONTEXT* g_pHttpHead = nullptr;

namespace
{

// Atomic because the first call of HttpMutex may come from any thread that makes a context.
std::atomic<Mutex*> g_httpMutex{nullptr};
uint32_t g_requestCounter = 0;

int32_t PostedCompletion(HTTP_REQ_CONTEXT*, void* userData, int32_t* map)
{
    const auto* data = static_cast<const AsyncEventData*>(userData);
    *map = data->map;
    return data->subtype;
}

void PostedCleanup(HTTP_REQ_CONTEXT* request)
{
    auto* data = static_cast<AsyncEventData*>(request->m_pUserData);
    // The dispatch has destroyed the map already; a slot that is empty is left alone.
    if (DS_MapGet(data->map) != nullptr)
    {
        DS_MapDestroy(data->map);
    }
    // Async_PostEvent passes -1 and a null function, so a plain event frees no buffer here.
    if (data->buffer >= 0 && data->freeBuffer != nullptr)
    {
        data->freeBuffer(data->buffer);
    }
    delete data;
    request->m_pUserData = nullptr;
}

void Post(int32_t map, int32_t buffer, void (*freeBuffer)(int32_t), int32_t subtype)
{
    auto* data = new AsyncEventData{map, subtype, buffer, freeBuffer};
    auto* request = new HTTP_REQ_CONTEXT(nullptr, 0, &PostedCompletion, &PostedCleanup, data, true);
    // The constructor has already listed the context, in state 1. This release store makes it
    // deliverable and publishes the fields written before it.
    request->m_State.store(kRequestDone, std::memory_order_release);
}

}  // namespace

Mutex& HttpMutex()
{
    return Mutex::Lazy(g_httpMutex, "HttpMutex");
}

void HttpMutex_Leave()
{
    HttpMutex().Unlock();
}

uint32_t Async_PeekRequestId()
{
    MutexGuard guard(HttpMutex());
    return g_requestCounter;
}

uint32_t* Async_RequestCounterAddress()
{
    return &g_requestCounter;
}

HTTP_REQ_CONTEXT::HTTP_REQ_CONTEXT(const char* url, int32_t bufferSize, Completion completion,
                                   Callback cleanup, void* userData, bool append)
{
    MutexGuard requests(HttpMutex());
    const DsMutexGuard structures;
    if (bufferSize > 0)
    {
        m_pBuffer = static_cast<uint8_t*>(
            MemoryManager::Allocate(uint64_t(bufferSize), __FILE__, __LINE__, false));
        std::memset(m_pBuffer, 0xFF, size_t(bufferSize));
    }
    m_BufferSize = bufferSize > 0 ? bufferSize : 0;
    m_pUserData = userData;
    m_pURL = DupString(url);
    m_pCompletion = completion;
    m_pCleanup = cleanup;
    // Read and advanced under the lock, so two threads cannot draw the same id.
    m_ID = g_requestCounter++;
    // Posted events append, which keeps them in posting order; HTTP requests pass false and go in
    // front.
    if (append && g_pHttpHead != nullptr)
    {
        HTTP_REQ_CONTEXT* last = g_pHttpHead;
        while (last->m_pNext != nullptr)
        {
            last = last->m_pNext;
        }
        last->m_pNext = this;
    }
    else
    {
        m_pNext = g_pHttpHead;
        g_pHttpHead = this;
    }
    m_ResponseHeaders = DS_MapCreateFromPairs({});
}

HTTP_REQ_CONTEXT::~HTTP_REQ_CONTEXT()
{
    MutexGuard requests(HttpMutex());
    MemoryManager::Free(m_pBuffer);
    MemoryManager::Free(m_pURL);
    m_pBuffer = nullptr;
    m_pURL = nullptr;
    const DsMutexGuard structures;
    if (DS_MapGet(m_ResponseHeaders) != nullptr)
    {
        DS_MapDestroy(m_ResponseHeaders);
    }
}

void Async_PostEvent(int32_t map, int32_t subtype)
{
    Post(map, -1, nullptr, subtype);
}

void Async_PostEventFreeing(int32_t map, int32_t buffer, void (*freeBuffer)(int32_t),
                            int32_t subtype)
{
    Post(map, buffer, freeBuffer, subtype);
}

bool Async_RemoveRequest(HTTP_REQ_CONTEXT* request)
{
    MutexGuard requests(HttpMutex());
    // The loop holds the address of the pointer that leads to the current context, so the head and
    // a later element are unlinked by the same assignment. The context is not deleted.
    for (HTTP_REQ_CONTEXT** link = &g_pHttpHead; *link != nullptr; link = &(*link)->m_pNext)
    {
        if (*link == request)
        {
            *link = request->m_pNext;
            request->m_pNext = nullptr;
            return true;
        }
    }
    return false;
}

}  // namespace runner
