/*
 * Builds the table of entry points through which native extension libraries call the runner. Most
 * entries are thin adapters that fix the signature a library sees and forward to a runner
 * subsystem, reordering arguments, clamping sizes or turning a status code into a bool on the way.
 * The fill function at the end lists them by position, so the order there and the signatures here
 * together form the binary contract. Entries that look up a map or buffer and then use it in
 * several steps hold a lock across those steps, while the raw buffer accessors at the end of the
 * table take none.
 */
#include "Files/Extension/Extension_Interface.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/ValueHash.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sequence/SequenceBase.h"
#include "Files/Sprite/Sprite_RunTime.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/Http_Requests.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/SaveArea.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_FileM.h"
#include "Platform/Base64.h"
#include "Platform/Console.h"
#include "Platform/Mutex.h"
#include "Platform/OsQueries.h"
#include "Platform/Timing.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace runner
{

namespace
{

// Entry 54: a flag that libraries read and the runner never sets.
uint8_t s_runnerFlag = 0;

// Erases the function's type so that all entries fit one array of pointers. The compiler can no
// longer check the signature from here on: a library has to call through exactly the type declared
// in this file, so changing a parameter breaks libraries without any build error.
template <typename F>
void* Entry(F* function)
{
    return reinterpret_cast<void*>(function);
}

std::string FormatV(const char* format, va_list args)
{
    // Formatting consumes a va_list, so the measuring pass runs on a copy and leaves args intact
    // for the second pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative length is a formatting error and zero is an empty result; both come back as an
    // empty string.
    if (length <= 0)
    {
        return {};
    }
    // One byte more than the text, for the terminator vsnprintf writes. "abc" measures 3, is
    // formatted into 4 bytes, and the resize below trims the string back to 3.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

void DebugOutput(const char* format, ...)
{
    // Text is cut at 1023 characters plus the terminator, unlike Output and RuntimeError, which
    // measure the message first and keep its full length.
    char text[1024] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    // The finished text travels as an argument to "%s", so a percent sign that came in through the
    // library's values is not interpreted as a format a second time.
    GetDebugConsole().Output("%s", text);
}

void Output(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = FormatV(format, args);
    va_end(args);
    GetOutputConsole().Output("%s", text.c_str());
}

int ShowMessageEntry(const char* text)
{
    return ShowMessage(text);
}

void RuntimeError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = FormatV(format, args);
    va_end(args);
    ReportRuntimeError("%s", text.c_str());
}

void* Alloc(int size)
{
    return Code_Alloc(size);
}
void* Realloc(void* block, int size)
{
    return Code_Realloc(block, size);
}
void Free(void* block)
{
    Code_Free(block);
}
char* Dup(const char* text)
{
    return DupString(text);
}

// Entries 8 to 16 take the whole argument array and an index, leaving the conversion of that one
// argument to the runner's own argument readers. Entries 17 to 21 below convert a single value
// instead.
bool ArgBool(RValue* args, int i)
{
    return GetArgBool(args, i);
}
float ArgFloat(RValue* args, int i)
{
    return GetArgFloat(args, i);
}
double ArgReal(RValue* args, int i)
{
    return GetArgReal(args, i);
}
int32_t ArgInt32(RValue* args, int i)
{
    return GetArgInt32(args, i);
}
uint32_t ArgUInt32(RValue* args, int i)
{
    return GetArgUInt32(args, i);
}
int64_t ArgInt64(RValue* args, int i)
{
    return GetArgInt64(args, i);
}
void* ArgPointer(RValue* args, int i)
{
    return GetArgPointer(args, i);
}
int64_t ArgNumberOrPointer(RValue* args, int i)
{
    return GetArgNumberOrPointer(args, i);
}
const char* ArgString(RValue* args, int i)
{
    return GetArgString(args, i);
}

bool AsBool(const RValue* value)
{
    return ValueToBool(value);
}
double AsReal(const RValue* value)
{
    // A value that is already a real is returned straight from its field; the other kinds go
    // through the general conversion.
    return GetValueKind(value) == kKindReal ? value->real : ValueToReal(value);
}
void* AsPointer(const RValue* value)
{
    return reinterpret_cast<void*>(ValueToPointer(value));
}
int64_t AsInt64(const RValue* value)
{
    return ValueToInt64(value);
}
int32_t AsInt32(const RValue* value)
{
    return ValueToInt32(value);
}
int32_t HashEntry(const RValue* value)
{
    // The library sees the hash as a signed 32-bit number, so it can be negative and needs care
    // when used as a table index.
    return static_cast<int32_t>(HashValue(value));
}
void SetAtIndex(RValue* slot, RValue* value, VKObjectBase* object, int index)
{
    SetValueAtIndex(slot, value, object, index);
}
bool GetAtIndex(RValue* out, RValue* slot, VKObjectBase* object, int index, bool forWrite,
                bool grow)
{
    return GetValueAtIndex(out, slot, object, index, forWrite, grow);
}
void Copy(RValue* destination, const RValue* source)
{
    AssignValue(destination, source);
}
int Kind(const RValue* value)
{
    return static_cast<int>(GetValueKind(value));
}
void FreeEntry(RValue* value)
{
    FreeValue(value);
    // Freeing alone would leave the slot describing contents that are gone. Marked undefined, it
    // can be reused or passed in again.
    SetUndefined(value);
}
void MakeString(RValue* value, const char* text)
{
    SetStringValue(value, text);
}
void MakeNumberArray(RValue* out, int count, const double* values)
{
    // A count of zero or less produces an empty array; without the clamp a negative count would
    // turn into an enormous span length.
    SetRealArrayResult(out, {values, static_cast<size_t>(count > 0 ? count : 0)});
}
int FindScript(const char* name)
{
    return Script_FindId(name);
}
bool FindFunction(const char* name, int* id)
{
    return FindFunctionId(name, id);
}

// The unnamed int is accepted and ignored. It has to stay in the signature, because libraries pass
// it and the arguments after it would otherwise shift.
void HttpGet(const char* url, int, HTTP_REQ_CONTEXT::Completion completion,
             HTTP_REQ_CONTEXT::Callback cleanup, void* userData)
{
    Http_Get(url, completion, cleanup, userData);
}
void HttpPost(const char* url, const char* body, HTTP_REQ_CONTEXT::Completion completion,
              HTTP_REQ_CONTEXT::Callback cleanup, void* userData)
{
    Http_Post(url, body, completion, cleanup, userData);
}
void HttpRequest(const char* url, const char* method, const char* headers, const uint8_t* body,
                 HTTP_REQ_CONTEXT::Completion completion, HTTP_REQ_CONTEXT::Callback cleanup,
                 void* userData, int bodySize)
{
    // bodySize comes last in the library's order but directly after body in the runner's call.
    Http_Request(url, method, headers, body, bodySize, completion, cleanup, userData);
}
int32_t SpriteComplete(HTTP_REQ_CONTEXT* request, void* record, int32_t* map)
{
    return Sprite_AddDownloaded(request, record, map);
}
void SpriteCleanup(HTTP_REQ_CONTEXT* request)
{
    Sprite_FreeDownloadRequest(request);
}
void* SpriteForDownload(int32_t* index, int x, int y, int count, int flags)
{
    // count moves ahead of x and y here. All four are plain ints, so the compiler would not notice
    // a wrong order.
    return Sprite_CreateDownloadSlot(index, count, x, y, flags);
}

int64_t Time()
{
    return GetTimeMicroseconds();
}
void Wait(int64_t microseconds, bool pump)
{
    PreciseWaitMicroseconds(microseconds, pump);
}

void* MutexCreate(const char*)
{
    // The name a library passes is not used; every such mutex is called "extension". With nothrow,
    // failed allocation of the object gives a null handle and not an exception crossing into the
    // library.
    return new (std::nothrow) Mutex("extension");
}
void MutexDestroy(void* handle)
{
    // Deleting null does nothing, so the handle of a failed create may be passed here. The mutex
    // must not be held by anyone at this point.
    delete static_cast<Mutex*>(handle);
}
void MutexLock(void* handle)
{
    // The handle is cast back and used without a check, here and in MutexUnlock, so it must be a
    // live, non-null result of MutexCreate.
    static_cast<Mutex*>(handle)->Lock();
}
void MutexUnlock(void* handle)
{
    static_cast<Mutex*>(handle)->Unlock();
}

void PostEvent(int map, int subtype)
{
    Async_PostEvent(map, subtype);
}
void PostBufferEvent(int map, int buffer, int subtype)
{
    Async_PostBufferEvent(map, buffer, subtype);
}
bool MapAddReal(int map, const char* key, double value)
{
    return DS_MapAddRealLocked(map, key, value);
}
bool MapAddString(int map, const char* key, const char* value)
{
    return DS_MapAddStringLocked(map, key, value);
}
bool MapAddInt64(int map, const char* key, int64_t value)
{
    return DS_MapAddInt64Locked(map, key, value);
}
int CreateBuffer(int size, int kind, int alignment)
{
    return Buffer_Create(size, kind, alignment);
}
int ListCreate()
{
    return DS_ListCreate();
}
void MapAddList(int map, const char* key, int list)
{
    DS_MapAddListLocked(map, key, list);
}
void ListAddMap(int list, int map)
{
    DS_ListAddMapLocked(list, map);
}
void MapClear(int map)
{
    DS_MapClearLocked(map);
}
void ListClear(int list)
{
    DS_ListClearLocked(list);
}
bool BundleExists(const char* name)
{
    return LoadSave_BundleFileExists(name);
}
bool BundleName(char* out, int size, const char* name)
{
    // The resolver reports success as 0, which becomes true for the library. A negative size is
    // passed on as 0, since a direct cast would claim an almost unlimited output buffer.
    return BundleLocation_Resolve(out, static_cast<size_t>(size > 0 ? size : 0), name) == 0;
}
bool SaveExists(const char* name)
{
    return LoadSave_SaveFileExists(name);
}
bool SaveName(char* out, int size, const char* name)
{
    // Same convention as BundleName, for the save area: true means resolved, and a negative size
    // counts as no room.
    return SaveLocation_Resolve(out, static_cast<size_t>(size > 0 ? size : 0), name) == 0;
}
void ListAddInt64(int list, int64_t value)
{
    DS_ListAddInt64(list, value);
}

// Entries 67 to 70: a directory unless a directory entry covers it already, a file unless a
// directory or the same file is there.
void AllowDirectory(FileAllowList& list, const char* path)
{
    if (path != nullptr && !FileAllowList_HasDirectory(list, path))
    {
        // The last argument tells a directory entry from a single file, for which AllowFile passes
        // false.
        FileAllowList_Add(list, path, true);
    }
}
void AllowFile(FileAllowList& list, const char* path)
{
    if (path != nullptr && !FileAllowList_Contains(list, path))
    {
        FileAllowList_Add(list, path, false);
    }
}
void AllowReadDirectory(const char* path)
{
    AllowDirectory(FileReadAllowList(), path);
}
void AllowReadFile(const char* path)
{
    AllowFile(FileReadAllowList(), path);
}
void AllowWriteDirectory(const char* path)
{
    AllowDirectory(FileWriteAllowList(), path);
}
void AllowWriteFile(const char* path)
{
    AllowFile(FileWriteAllowList(), path);
}
const char* KindName(const RValue* value)
{
    return GetValueTypeName(value);
}

// Entries 72 and 73: key and value into the map, an existing key left as it is.
void MapAdd(int map, const char* key, const RValue* value)
{
    // Taken before the lookup and held until the function returns, so MapDestroy, which takes the
    // same lock, cannot remove the map on another thread between finding it and adding to it.
    DsMutexGuard lock;
    CDS_Map* target = DS_MapGet(map);
    // A null key or an unknown map makes the call do nothing, and as the entry returns void the
    // library gets no sign of it.
    if (key == nullptr || target == nullptr)
    {
        return;
    }
    RValue keyValue{};
    MakeStringValue(&keyValue, key);
    keyValue.flags = 0;
    target->Add(&keyValue, value);
    // The key value is local to this call, so its hold on the string is released once Add has
    // returned.
    FreeValue(&keyValue);
}
void MapAddBool(int map, const char* key, bool value)
{
    RValue v{};
    // A boolean keeps its payload in the real field: true is stored as 1.0 and only the kind set
    // below distinguishes it from a number.
    v.real = value ? 1.0 : 0.0;
    v.kind = kKindBool;
    MapAdd(map, key, &v);
}
void MapAddValue(int map, const char* key, RValue* value)
{
    // Checked here because MapAdd hands the value on to the map without looking at it.
    if (value != nullptr)
    {
        MapAdd(map, key, value);
    }
}
void MapDestroy(int map)
{
    // The same lock as in MapAdd, so a destroy waits for an add in progress.
    DsMutexGuard lock;
    DS_MapDestroy(map);
}

void StructCreate(RValue* out)
{
    MakeStructValue(out);
    // Works on the struct that the line above has just placed in out, so the two calls cannot be
    // swapped.
    Struct_SetObjectPrototype(out);
}
// Gate for entries 76 to 80: a null pointer or a value that is not an object yields null, and each
// adder then does nothing. The kind is tested first because obj is meaningful only for an object
// value.
VKObjectBase* StructOf(RValue* value)
{
    return value != nullptr && GetValueKind(value) == kKindObject ? value->obj : nullptr;
}
void StructAddBool(RValue* s, const char* name, bool value)
{
    if (VKObjectBase* o = StructOf(s))
    {
        o->AddPropertyBool(name, value, 0);
    }
}
void StructAddReal(RValue* s, const char* name, double value)
{
    if (VKObjectBase* o = StructOf(s))
    {
        o->AddPropertyReal(name, value, 0);
    }
}
void StructAddInt(RValue* s, const char* name, int value)
{
    if (VKObjectBase* o = StructOf(s))
    {
        o->AddPropertyInt(name, value, 0);
    }
}
void StructAddValue(RValue* s, const char* name, RValue* value)
{
    if (VKObjectBase* o = StructOf(s))
    {
        o->AddPropertyValue(name, value, 0);
    }
}
void StructAddString(RValue* s, const char* name, const char* value)
{
    if (VKObjectBase* o = StructOf(s))
    {
        o->AddPropertyString(name, value, 0);
    }
}

// This query and WriteAllowed consult different lists: here only directory coverage in the read
// list counts, there any match in the write list. A null path is never allowed by either.
bool ReadDirectoryAllowed(const char* path)
{
    return path != nullptr && FileAllowList_HasDirectory(FileReadAllowList(), path);
}
bool WriteAllowed(const char* path)
{
    return path != nullptr && FileAllowList_Contains(FileWriteAllowList(), path);
}
// Takes the directory flag from the library and adds the path directly, whereas entries 67 and 68
// first look whether the read list covers it.
void AllowRead(const char* path, bool directory)
{
    if (path != nullptr)
    {
        FileAllowList_Add(FileReadAllowList(), path, directory);
    }
}
bool DirectoryExists(const char* path)
{
    return path != nullptr && Directory_Exists(path);
}
IBuffer* BufferById(int buffer)
{
    return Buffer_Get(buffer);
}
// Accepts null, as BufferData does, so a library can pass on the result of BufferById unchecked. A
// position of 0 therefore does not prove that the buffer exists.
int BufferPosition(IBuffer* buffer)
{
    return buffer != nullptr ? buffer->Position() : 0;
}
unsigned char* BufferData(IBuffer* buffer)
{
    return buffer != nullptr ? buffer->Data() : nullptr;
}
const char* SavePrefix()
{
    // Kept for the library: the text stays valid while the prefix does not change.
    static std::string prefix;
    // Each call overwrites the one static string, so a library that needs a prefix beyond the next
    // change has to copy it.
    prefix = GetSavePrePend();
    return prefix.c_str();
}

}  // namespace

// Entry 51: hands out a private copy of the used bytes, so the library can read it after the lock
// is gone and whatever happens to the buffer later. The block comes from Code_Alloc and belongs to
// the caller, who releases it through entry 6.
bool Extension_BufferContents(int32_t buffer, void** data, int32_t* size)
{
    // Covers the lookup and the copy together; otherwise code under the same lock could resize or
    // delete the buffer in between.
    MutexGuard lock(FrameLock());
    IBuffer* found = Buffer_Get(buffer);
    if (found == nullptr)
    {
        return false;
    }
    const int32_t used = found->UsedSize();
    // An empty buffer gives null data, size 0 and still true; false is kept for a buffer that does
    // not exist.
    void* copy = used > 0 ? Code_Alloc(used) : nullptr;
    if (copy != nullptr)
    {
        std::memcpy(copy, found->Data(), static_cast<size_t>(used));
    }
    if (data != nullptr)
    {
        *data = copy;
    }
    if (size != nullptr)
    {
        *size = used;
    }
    return true;
}

// Entry 52: returns -1 when the buffer is unknown or source is null, otherwise whatever the copy
// reports. The frame lock spans lookup and write, as in Extension_BufferContents.
int32_t Extension_BufferWrite(int32_t buffer, int32_t offset, const void* source, int32_t size,
                              bool grow, bool wrap)
{
    MutexGuard lock(FrameLock());
    IBuffer* found = Buffer_Get(buffer);
    if (found == nullptr || source == nullptr)
    {
        return -1;
    }
    return Buffer_CopyMemory(found, static_cast<const uint8_t*>(source), size, 0, size, offset,
                             grow, wrap, false);
}

bool Extension_Base64Encode(const void* input, size_t inputLength, char* output,
                            size_t outputLength)
{
    // Base64 turns each started group of 3 bytes into 4 characters, so this rounds up: 10 bytes
    // make 3 + 1 = 4 groups. Adding 2 before dividing could overflow for a huge length; this form
    // cannot.
    const size_t groups = inputLength / 3 + (inputLength % 3 != 0 ? 1 : 0);
    // Demands room for one group more than the encoding has. For 10 bytes that is 5 groups, so 20
    // characters pass, while 19 give 19 / 4 - 1 = 3, less than 4, and are refused. The test for
    // fewer than 4 must come first, because 0 - 1 would wrap to a huge unsigned number and let a
    // tiny buffer through.
    if (output == nullptr || outputLength < 4 || outputLength / 4 - 1 < groups)
    {
        return false;
    }
    return Base64Encode({static_cast<const std::byte*>(input), inputLength},
                        {output, outputLength});
}

// Overwrites the whole table, which the caller provides and which must not be null.
void Extension_FillRunnerInterface(VKRunnerInterface* table)
{
    // A library finds an entry by its position, so inserting or removing a line shifts all entries
    // after it; the numbers at the side must keep matching. Surplus entries do not compile, but a
    // shortfall silently leaves nulls at the end. Position 31 is deliberately null to hold its
    // place, and 54 and 55 are addresses of data, not of functions.
    void* const entries[kRunnerInterfaceEntries] = {
        Entry(&DebugOutput),               // 0
        Entry(&Output),                    // 1
        Entry(&ShowMessageEntry),          // 2
        Entry(&RuntimeError),              // 3
        Entry(&Alloc),                     // 4
        Entry(&Realloc),                   // 5
        Entry(&Free),                      // 6
        Entry(&Dup),                       // 7
        Entry(&ArgBool),                   // 8
        Entry(&ArgFloat),                  // 9
        Entry(&ArgReal),                   // 10
        Entry(&ArgInt32),                  // 11
        Entry(&ArgUInt32),                 // 12
        Entry(&ArgInt64),                  // 13
        Entry(&ArgPointer),                // 14
        Entry(&ArgNumberOrPointer),        // 15
        Entry(&ArgString),                 // 16
        Entry(&AsBool),                    // 17
        Entry(&AsReal),                    // 18
        Entry(&AsPointer),                 // 19
        Entry(&AsInt64),                   // 20
        Entry(&AsInt32),                   // 21
        Entry(&HashEntry),                 // 22
        Entry(&SetAtIndex),                // 23
        Entry(&GetAtIndex),                // 24
        Entry(&Copy),                      // 25
        Entry(&Kind),                      // 26
        Entry(&FreeEntry),                 // 27
        Entry(&MakeString),                // 28
        Entry(&MakeNumberArray),           // 29
        Entry(&FindScript),                // 30
        nullptr,                           // 31
        Entry(&FindFunction),              // 32
        Entry(&HttpGet),                   // 33
        Entry(&HttpPost),                  // 34
        Entry(&HttpRequest),               // 35
        Entry(&SpriteComplete),            // 36
        Entry(&SpriteCleanup),             // 37
        Entry(&SpriteForDownload),         // 38
        Entry(&Time),                      // 39
        Entry(&Wait),                      // 40
        Entry(&MutexCreate),               // 41
        Entry(&MutexDestroy),              // 42
        Entry(&MutexLock),                 // 43
        Entry(&MutexUnlock),               // 44
        Entry(&PostEvent),                 // 45
        Entry(&PostBufferEvent),           // 46
        Entry(&DS_MapCreateFromTriples),   // 47
        Entry(&MapAddReal),                // 48
        Entry(&MapAddString),              // 49
        Entry(&MapAddInt64),               // 50
        Entry(&Extension_BufferContents),  // 51
        Entry(&Extension_BufferWrite),     // 52
        Entry(&CreateBuffer),              // 53
        &s_runnerFlag,                     // 54
        Async_RequestCounterAddress(),     // 55
        Entry(&ListCreate),                // 56
        Entry(&MapAddList),                // 57
        Entry(&ListAddMap),                // 58
        Entry(&MapClear),                  // 59
        Entry(&ListClear),                 // 60
        Entry(&BundleExists),              // 61
        Entry(&BundleName),                // 62
        Entry(&SaveExists),                // 63
        Entry(&SaveName),                  // 64
        Entry(&Extension_Base64Encode),    // 65
        Entry(&ListAddInt64),              // 66
        Entry(&AllowReadDirectory),        // 67
        Entry(&AllowReadFile),             // 68
        Entry(&AllowWriteDirectory),       // 69
        Entry(&AllowWriteFile),            // 70
        Entry(&KindName),                  // 71
        Entry(&MapAddBool),                // 72
        Entry(&MapAddValue),               // 73
        Entry(&MapDestroy),                // 74
        Entry(&StructCreate),              // 75
        Entry(&StructAddBool),             // 76
        Entry(&StructAddReal),             // 77
        Entry(&StructAddInt),              // 78
        Entry(&StructAddValue),            // 79
        Entry(&StructAddString),           // 80
        Entry(&ReadDirectoryAllowed),      // 81
        Entry(&WriteAllowed),              // 82
        Entry(&AllowRead),                 // 83
        Entry(&DirectoryExists),           // 84
        Entry(&BufferById),                // 85
        Entry(&BufferPosition),            // 86
        Entry(&BufferData),                // 87
        Entry(&SavePrefix),                // 88
    };
    // The array above is local, so its pointers are copied out; the functions and s_runnerFlag
    // they refer to outlive this call.
    for (int i = 0; i < kRunnerInterfaceEntries; ++i)
    {
        table->entries[i] = entries[i];
    }
}

}  // namespace runner
