// The http_* built-ins: each returns the id of the request it starts; the result arrives as an
// Other event 62 whose async_load map carries "id", "url", "result", "http_status",
// "response_headers" and "status".
#include "Files/Function/Function_Http.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueText.h"
#include "Files/Support/Http_Requests.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_FileM.h"
#include "Platform/MemoryManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace runner
{

namespace
{

// Each completion returns this number and hands over the map it built through its out parameter.
constexpr int32_t kEventHttp = 62;

bool HttpUrl(const char* url)
{
    return std::strncmp(url, "http://", 7) == 0 || std::strncmp(url, "https://", 8) == 0;
}

// A transfer refused, timed out, cut short or out of memory.
bool Failed(const HTTP_REQ_CONTEXT* c)
{
    // static_cast checks nothing at run time, so the context handed in must really be a
    // HTTP_REQ_CONTEXT_WIN32.
    const auto* request = static_cast<const HTTP_REQ_CONTEXT_WIN32*>(c);
    return request->m_pErrorText != nullptr || request->m_FailedAllocation != 0;
}

// Gives a pointer into the context's own buffer, not a copy, so it must be used while that buffer
// lives. It is passed on without a length, which means the body has to end in a zero byte.
const char* ReceivedText(const HTTP_REQ_CONTEXT* c)
{
    return c->m_BytesReceived.load() > 0 && c->m_pBuffer != nullptr
               ? reinterpret_cast<const char*>(c->m_pBuffer)
               : "";
}

// The completion for replies delivered as text. "status" looks at the byte count alone: 10
// received bytes give 0, while a 204 reply without a body gives -1 although "http_status" holds
// 204.
int32_t TextCompletion(HTTP_REQ_CONTEXT* c, void* userData, int32_t* map)
{
    const DSMapPair pairs[] = {
        {"id", double(c->m_ID), nullptr},
        {"url", 0.0, c->m_pURL != nullptr ? c->m_pURL : ""},
        {"result", 0.0, ReceivedText(c)},
        {"http_status", double(c->m_Status.load()), nullptr},
        {"response_headers", double(c->m_ResponseHeaders), nullptr},
        {"status", c->m_BytesReceived.load() > 0 ? 0.0 : -1.0, nullptr},
    };
    *map = DS_MapCreateFromPairs(pairs);
    // The pointer in the context is cleared together with the free, so that nobody can free or
    // read it through the context afterwards.
    MemoryManager::Free(userData);
    c->m_pUserData = nullptr;
    return kEventHttp;
}

// userData is the path that F_HttpGetFile duplicated for this request; this function owns it and
// frees it.
int32_t FileCompletion(HTTP_REQ_CONTEXT* c, void* userData, int32_t* map)
{
    const char* path = static_cast<const char*>(userData);
    const auto* bytes = reinterpret_cast<const std::byte*>(c->m_pBuffer);
    // A transfer that failed (refused, timed out, cut short) writes nothing: a file already
    // there keeps what it held.
    const bool failed = Failed(c);
    // The conditions run left to right, so the write is tried only for a complete transfer with a
    // usable path. A complete transfer of 0 bytes still reaches it, with an empty span, and
    // "status" then follows the outcome of the write rather than the byte count.
    const bool written =
        !failed && path != nullptr && path[0] != '\0' &&
        LoadSave_WriteSaveFile(path, std::span(bytes, size_t(c->m_BytesReceived.load())));
    const DSMapPair pairs[] = {
        {"id", double(c->m_ID), nullptr},
        {"url", 0.0, c->m_pURL != nullptr ? c->m_pURL : ""},
        {"result", 0.0, path != nullptr ? path : ""},
        {"http_status", double(c->m_Status.load()), nullptr},
        {"response_headers", double(c->m_ResponseHeaders), nullptr},
        {"status", written ? 0.0 : -1.0, nullptr},
    };
    *map = DS_MapCreateFromPairs(pairs);
    // The path must outlive the creation of the map, because the "result" pair points straight at
    // it.
    MemoryManager::Free(userData);
    c->m_pUserData = nullptr;
    return kEventHttp;
}

// Appends the reply to the buffer whose id F_HttpRequest packed into userData. "result" is the
// position just after the body, or -1 when the id no longer leads to a buffer.
int32_t BufferCompletion(HTTP_REQ_CONTEXT* c, void* userData, int32_t* map)
{
    // The pointer is the id itself and not an address, so there is nothing to dereference or free.
    const auto id = static_cast<int32_t>(reinterpret_cast<intptr_t>(userData));
    const int32_t received = c->m_BytesReceived.load();
    double position = -1;
    if (IBuffer* buffer = Buffer_Get(id))
    {
        // A negative position counts as 0. With the position at 10 and 5 bytes received, the body
        // goes to offset 10 and the position ends at 15.
        const int32_t at = std::max(buffer->Position(), 0);
        if (received > 0)
        {
            Buffer_CopyMemory(buffer, c->m_pBuffer, received, 0, received, at, true, false, false);
        }
        // Set even when nothing arrived, in which case it stays at the clamped start.
        buffer->SetPosition(at + received);
        position = at + received;
        // Gives back the reference F_HttpRequest took when it started the request, so the buffer
        // must not be touched below this line.
        buffer->DecRef();
    }
    // Both size entries carry the number of bytes that arrived, not a length announced by the
    // server.
    const DSMapPair pairs[] = {
        {"id", double(c->m_ID), nullptr},
        {"url", 0.0, c->m_pURL != nullptr ? c->m_pURL : ""},
        {"result", position, nullptr},
        {"http_status", double(c->m_Status.load()), nullptr},
        {"response_headers", double(c->m_ResponseHeaders), nullptr},
        {"contentLength", double(received), nullptr},
        {"sizeDownloaded", double(received), nullptr},
        {"status", received > 0 ? 0.0 : -1.0, nullptr},
    };
    *map = DS_MapCreateFromPairs(pairs);
    return kEventHttp;
}

// The header lines of a header map, "key: value" CR LF each in bucket order. A "Content-Length"
// may ask for fewer bytes of a buffer body than it holds, never for more, and the transfer
// states the length it sends itself: a length the body does not have would read past it.
std::string File_HeadersToString(int32_t mapIndex, int32_t* bodySize)
{
    std::string text;
    // Held until the function returns, since the loop walks pointers into the map that another
    // thread could otherwise change.
    const DsMutexGuard structures;
    const CDS_Map* map = DS_MapGet(mapIndex);
    // An index without a map gives no header lines and leaves bodySize as it was; the request
    // still goes out.
    if (map == nullptr)
    {
        return text;
    }
    for (const DSMapEntry* e = map->FindFirst(); e != nullptr; e = map->FindNext(&e->key))
    {
        char* block = nullptr;
        char* cursor = nullptr;
        int capacity = 0;
        // The call allocates the block and moves the cursor to the end of the text, so cursor -
        // block is the length. All three variables have to be reset before the value is converted,
        // and each block is freed once its text is copied.
        AppendValueText(&cursor, &block, &capacity, &e->key);
        const std::string key = block != nullptr ? std::string(block, size_t(cursor - block)) : "";
        MemoryManager::Free(block);
        block = cursor = nullptr;
        capacity = 0;
        AppendValueText(&cursor, &block, &capacity, &e->value);
        const std::string value =
            block != nullptr ? std::string(block, size_t(cursor - block)) : "";
        MemoryManager::Free(block);
        if (GetValueKind(&e->key) == kKindString && key == "Content-Length")
        {
            // With a body of 100 bytes, "40" lowers the size to 40 and "500" leaves it at 100.
            // When the caller passes -1 for "no buffer body", no length is below it, so the value
            // stays -1.
            const int64_t asked = std::strtoll(value.c_str(), nullptr, 10);
            if (asked >= 0 && asked < *bodySize)
            {
                *bodySize = static_cast<int32_t>(asked);
            }
            // Skips the append, which keeps this header out of the returned text.
            continue;
        }
        text += key + ": " + value + "\r\n";
    }
    return text;
}

// The result is set to -1 before the URL is checked, so a refused URL returns -1 and starts
// nothing.
void F_HttpGet(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Http_SetErrorLogging(true);
    SetRealResult(result, -1.0);
    const char* url = GetArgString(args, 0);
    if (!HttpUrl(url))
    {
        return;
    }
    // The id is peeked before the request starts, because starting it uses that id up. No other
    // request may be started between these two lines.
    SetRealResult(result, Async_PeekRequestId());
    Http_Get(url, &TextCompletion, nullptr, nullptr);
}

void F_HttpGetFile(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Http_SetErrorLogging(true);
    SetRealResult(result, -1.0);
    const char* url = GetArgString(args, 0);
    if (!HttpUrl(url))
    {
        return;
    }
    // The path is resolved and its folders are made before the transfer starts. An empty path does
    // not stop the request, but FileCompletion then writes nothing and reports -1.
    const std::string path = SaveLocation_Resolve(GetArgString(args, 1));
    if (!path.empty())
    {
        File_CreatePathFolders(path);
    }
    SetRealResult(result, Async_PeekRequestId());
    // The request outlives this function and its local path, so it gets a heap copy, which
    // FileCompletion frees.
    Http_Get(url, &FileCompletion, nullptr, DupString(path.c_str()));
}

void F_HttpPostString(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Http_SetErrorLogging(true);
    SetRealResult(result, -1.0);
    const char* url = GetArgString(args, 0);
    if (!HttpUrl(url))
    {
        return;
    }
    const char* body = GetArgString(args, 1);
    SetRealResult(result, Async_PeekRequestId());
    // The body goes without a length, so it ends at its first zero byte.
    Http_Post(url, body, &TextCompletion, nullptr, nullptr);
}

// Picks one of four requests: a text body, the bytes of a filled buffer, an empty buffer that
// takes the reply, or no body. Only the third reports through BufferCompletion.
void F_HttpRequest(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Http_SetErrorLogging(true);
    SetRealResult(result, -1.0);
    const char* url = GetArgString(args, 0);
    const char* method = GetArgString(args, 1);
    const RValue* body = &args[3];
    const bool textBody = GetValueKind(body) == kKindString && GetValueString(body)[0] != '\0';
    IBuffer* buffer = textBody ? nullptr : Buffer_Get(GetArgInt32(args, 3));
    int32_t bodyLength = 0;
    if (textBody)
    {
        bodyLength = static_cast<int32_t>(std::strlen(GetValueString(body)));
    }
    else if (buffer != nullptr)
    {
        bodyLength = buffer->UsedSize();
    }
    // -1 marks the cases without buffer bytes, so a "Content-Length" header cannot shorten a text
    // body.
    int32_t bodySize = buffer != nullptr && bodyLength != 0 ? bodyLength : -1;
    const std::string headers = File_HeadersToString(GetArgInt32(args, 2), &bodySize);
    if (!HttpUrl(url))
    {
        return;
    }
    SetRealResult(result, Async_PeekRequestId());
    if (textBody)
    {
        // A text is sent whole.
        Http_Request(url, method, headers.c_str(),
                     reinterpret_cast<const uint8_t*>(GetValueString(body)), bodyLength,
                     &TextCompletion, nullptr, nullptr);
    }
    else if (buffer != nullptr && bodyLength != 0)
    {
        // The size is clamped to 0..bodyLength: a buffer of 100 used bytes with "Content-Length"
        // 40 sends its first 40.
        Http_Request(url, method, headers.c_str(), buffer->Data(),
                     std::min(std::max(bodySize, 0), bodyLength), &TextCompletion, nullptr,
                     nullptr);
    }
    else if (buffer != nullptr)
    {
        // An empty buffer receives the response.
        buffer->AddRef();
        // The id travels inside the pointer argument. The reference taken above belongs to the
        // pending request until BufferCompletion releases it.
        Http_Request(url, method, headers.c_str(), nullptr, 0, &BufferCompletion, nullptr,
                     reinterpret_cast<void*>(intptr_t(GetArgInt32(args, 3))));
    }
    else
    {
        Http_Request(url, method, headers.c_str(), nullptr, 0, &TextCompletion, nullptr, nullptr);
    }
}

void F_HttpGetRequestCrossOrigin(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetStringResult(result, "");
}

void F_HttpSetRequestCrossOrigin(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{}

// The functions index args without looking at the count they are passed, so the number in a row
// must cover the highest index read: http_request reads 0 to 3 and needs 4.
const BuiltinRow kHttpFunctions[] = {
    {"http_get", &F_HttpGet, 1},
    {"http_get_file", &F_HttpGetFile, 2},
    {"http_post_string", &F_HttpPostString, 2},
    {"http_request", &F_HttpRequest, 4},
    {"http_get_request_crossorigin", &F_HttpGetRequestCrossOrigin, 0},
    {"http_set_request_crossorigin", &F_HttpSetRequestCrossOrigin, 1},
};

}  // namespace

void InitHttpFunctions()
{
    RegisterBuiltinRows(kHttpFunctions);
}

}  // namespace runner
