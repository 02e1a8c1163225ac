// Asynchronous buffer saves and loads: buffer_save_async and buffer_load_async return a request
// id at once; the file work happens in the next asynchronous stage of the frame step, which then
// runs the Other event 72 with a map {"id", "status", "error"}. Several saves, or several loads,
// can be gathered into one named group (buffer_async_group_begin ... _end) carried out as one
// request, with the group name as the folder of its files.
//
// A save copies its bytes when it is called, so later changes to the buffer do not reach the
// file. A load holds a reference on its buffer until the event, so buffer_delete refuses it.
// Everything runs on the main thread.
#pragma once

#include "Files/Support/Async_Requests.h"

#include <cstdint>

namespace runner
{

struct RValue;
class VKObjectBase;

// One file of a request; pushed at the head, so the newest comes first.
struct AsyncSaveLoadEntry
{
    AsyncSaveLoadEntry* next = nullptr;
    int32_t bufferId = -1;
    char* fileName = nullptr;  // as game code passed it
    uint8_t* bytes = nullptr;  // saves: the copy taken at the call
    int32_t size = 0;          // saves: bytes; loads: bytes of the file to copy, -1 for all
    int32_t offset = 0;        // saves: where the bytes came from; loads: where they go
};

struct ASYNC_SAVE_LOAD_REQ_CONTEXT : HTTP_REQ_CONTEXT
{
    ASYNC_SAVE_LOAD_REQ_CONTEXT(AsyncSaveLoadEntry* entries, const char* groupName, bool save,
                                bool fromGroup);
    ~ASYNC_SAVE_LOAD_REQ_CONTEXT() override;

    AsyncSaveLoadEntry* m_pEntries = nullptr;
    char* m_pGroupName = nullptr;
    bool m_Save = false;
    int32_t m_SaveStatus = 1;  // 0 once any file failed
    int32_t m_Error = 0;
    bool m_FromGroup = false;
};

// Makes the request of a list of entries (which it takes over); its id, or -1 when a load group
// mixes files of the program folder and the save area (raised as an error).
int32_t AsyncSaveLoad_Start(bool save, AsyncSaveLoadEntry* entries, const char* groupName,
                            bool fromGroup);
void AsyncSaveLoad_Process(HTTP_REQ_CONTEXT* request);
int32_t AsyncSaveLoad_Complete(HTTP_REQ_CONTEXT* request, void* userData, int32_t* map);
// Forgets an open group and its lists (end of the game).
void AsyncSaveLoad_Reset();

void F_BufferSaveAsync(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                       RValue* args);
void F_BufferLoadAsync(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                       RValue* args);
void F_BufferAsyncGroupBegin(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                             RValue* args);
void F_BufferAsyncGroupEnd(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                           RValue* args);
void F_BufferAsyncGroupOption(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                              RValue* args);

}  // namespace runner
