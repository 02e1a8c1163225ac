/*
 * Queues buffer saves and loads as requests and carries them out later. The save and load
 * built-ins add an entry to a list in g_group; with no group open AsyncSaveLoad_Start makes a
 * request of it at once, otherwise the list grows until F_BufferAsyncGroupEnd. The request then
 * owns its entries. AsyncSaveLoad_Process does the file work and marks the request done, and
 * AsyncSaveLoad_Complete gives back the references that loads took on their buffers and fills the
 * map for the event.
 */
#include "Files/Buffer/Buffer_Async.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace runner
{

namespace
{

constexpr int32_t kEventSaveLoad = 72;

// The group being gathered; the lists also carry a single call's entry until it is started.
struct GroupState
{
    char* name = nullptr;  // null: no group open
    // At most one of the lists is filled, since the save and load built-ins refuse to add to one
    // while another has entries.
    AsyncSaveLoadEntry* saves = nullptr;
    AsyncSaveLoadEntry* loads = nullptr;
    AsyncSaveLoadEntry* other = nullptr;  // only ever tested for emptiness and cleared
    // Options: kept, and read by nothing on this platform.
    std::string subtitle;
    std::string slotTitle;
    bool showDialog = false;
    int32_t savePadIndex = 0;
    int32_t saveSlotSize = 0;
    int32_t outOfSpaceMessage = 0;
    // Goes back to -1 when F_BufferAsyncGroupEnd closes a group; the other options keep their
    // values until AsyncSaveLoad_Reset.
    int32_t accountIndex = -1;
    int32_t createBackup = 0;
};
GroupState g_group;

void FreeEntries(AsyncSaveLoadEntry* entry)
{
    while (entry != nullptr)
    {
        AsyncSaveLoadEntry* next = entry->next;
        MemoryManager::Free(entry->fileName);
        MemoryManager::Free(entry->bytes);
        delete entry;
        entry = next;
    }
}

// A name counts as absolute with a drive ("c:\\" or "c:/"), a leading separator or the "\\\\?\\"
// prefix.
bool IsAbsolute(const char* name)
{
    const size_t n = std::strlen(name);
    // Keeps name[1] and name[2] inside the string. Names this short count as relative, "/a" among
    // them.
    if (n < 3)
    {
        return false;
    }
    return (name[1] == ':' && (name[2] == '\\' || name[2] == '/')) || name[0] == '\\' ||
           name[0] == '/' || std::strncmp(name, "\\\\?\\", 4) == 0;
}

std::string EntryPath(const std::string& folder, const char* fileName)
{
    // With folder "slot", "a.dat" becomes "slot/a.dat", while "c:/a.dat" stays as it is. An empty
    // folder adds no separator, which would make the name absolute.
    if (!folder.empty() && !IsAbsolute(fileName))
    {
        return folder + "/" + fileName;
    }
    return fileName;
}

// The file from the save area when it is there, else from the program folder.
ManagedText ReadEitherPlace(const char* name, int* size)
{
    if (LoadSave_SaveFileExists(name))
    {
        return LoadSave_ReadSaveFile(name, size);
    }
    return LoadSave_ReadBundleFile(name, size);
}

// Lowers the reference a pending load holds on its buffer.
void ReleaseLoadReference(int32_t id)
{
    // Undoes the AddRef of F_BufferLoadAsync. A bad id or a missing buffer is just logged, so a
    // caller walking a list still reaches the remaining entries.
    int32_t capacity = 0;
    Buffer_CountUsed(&capacity);
    if (id < 0 || id >= capacity)
    {
        DebugPrintf("Attempting to dec buffer ref count on buffer with invalid index %d\n", id);
        return;
    }
    IBuffer* buffer = Buffer_Get(id);
    if (buffer == nullptr)
    {
        DebugPrintf("Attempting to dec buffer ref count on buffer that doesn't exist index: %d\n",
                    id);
        return;
    }
    buffer->DecRef();
}

// Copies the file name, because the entry outlives the call that passed it; FreeEntries frees the
// copy. The fields bytes and next stay null for the caller to set.
AsyncSaveLoadEntry* NewEntry(int32_t bufferId, const char* fileName, int32_t size, int32_t offset)
{
    auto* entry = new AsyncSaveLoadEntry;
    entry->bufferId = bufferId;
    entry->fileName = DupString(fileName);
    entry->size = size;
    entry->offset = offset;
    return entry;
}

}  // namespace

// Takes over the entries but copies the group name, so F_BufferAsyncGroupEnd can free its own name
// straight after the start.
ASYNC_SAVE_LOAD_REQ_CONTEXT::ASYNC_SAVE_LOAD_REQ_CONTEXT(AsyncSaveLoadEntry* entries,
                                                         const char* groupName, bool save,
                                                         bool fromGroup)
    : HTTP_REQ_CONTEXT(nullptr, 0, &AsyncSaveLoad_Complete, nullptr, nullptr, false),
      m_pEntries(entries),
      m_pGroupName(DupString(groupName)),
      m_Save(save),
      m_FromGroup(fromGroup)
{
    m_pProcess = &AsyncSaveLoad_Process;
}

// The entries live until here because AsyncSaveLoad_Complete still reads their buffer ids.
ASYNC_SAVE_LOAD_REQ_CONTEXT::~ASYNC_SAVE_LOAD_REQ_CONTEXT()
{
    FreeEntries(m_pEntries);
    MemoryManager::Free(m_pGroupName);
}

int32_t AsyncSaveLoad_Start(bool save, AsyncSaveLoadEntry* entries, const char* groupName,
                            bool fromGroup)
{
    // The callers pass the head of one of these lists, so all are emptied first: from here the
    // entries belong to the request, or are freed on refusal. A list left filled would be freed
    // twice and would block the next call of the other kind.
    g_group.saves = nullptr;
    g_group.loads = nullptr;
    g_group.other = nullptr;
    if (!save)
    {
        int n = 0;
        for (const AsyncSaveLoadEntry* e = entries; e != nullptr; e = e->next)
        {
            ++n;
        }
        if (n > 1)
        {
            for (const AsyncSaveLoadEntry* e = entries; e != nullptr; e = e->next)
            {
                DebugPrintf("LOAD: checking file %s\n", e->fileName);
                if (LoadSave_BundleFileExists(e->fileName))
                {
                    DebugPrintf("LOAD: numFiles %d, numBundleFiles %d\n", n, 1);
                    // The refused entries give back the references their calls took, so the
                    // buffers can still be deleted.
                    for (const AsyncSaveLoadEntry* r = entries; r != nullptr; r = r->next)
                    {
                        ReleaseLoadReference(r->bufferId);
                    }
                    // Comes after the release of the references, which reads the entries, and
                    // before the error is reported, so the list is gone even if that call does not
                    // return.
                    FreeEntries(entries);
                    ReportRuntimeError(
                        "Do not mix buffer loads from bundle and savedata in one group.");
                    return -1;
                }
            }
        }
        DebugPrintf("LOAD: numFiles %d, numBundleFiles %d\n", n, 0);
    }
    auto* request = new ASYNC_SAVE_LOAD_REQ_CONTEXT(entries, groupName, save, fromGroup);
    return static_cast<int32_t>(request->m_ID);
}

void AsyncSaveLoad_Process(HTTP_REQ_CONTEXT* base)
{
    auto* request = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(base);
    // Without this a second call on a finished request would write or load its files again.
    if (request->m_State.load(std::memory_order_acquire) == kRequestDone)
    {
        return;
    }
    const char* group = request->m_pGroupName != nullptr ? request->m_pGroupName : "";
    if (request->m_Save)
    {
        const std::string folder = SaveLocation_Resolve(group);
        for (const AsyncSaveLoadEntry* e = request->m_pEntries; e != nullptr; e = e->next)
        {
            const std::string path = EntryPath(folder, e->fileName);
            const auto* bytes = reinterpret_cast<const std::byte*>(e->bytes);
            // A failed file clears the status and the loop goes on with the others. An entry of
            // size 0 has null bytes, which an empty span allows.
            if (!LoadSave_WriteSaveFile(path.c_str(), std::span(bytes, size_t(e->size))))
            {
                request->m_SaveStatus = 0;
            }
        }
    }
    else
    {
        // A load outside a group uses the folder "default": "a.dat" is tried as "default/a.dat"
        // and, when that gives no file, as "a.dat". Each try looks in the save area before the
        // program folder.
        const std::string folder = group;
        for (const AsyncSaveLoadEntry* e = request->m_pEntries; e != nullptr; e = e->next)
        {
            // A file too large for the memory left fails its load, with the allocation's error
            // on the console; the request is answered and the game goes on.
            try
            {
                const std::string path = EntryPath(folder, e->fileName);
                int size = 0;
                ManagedText file = ReadEitherPlace(path.c_str(), &size);
                if (file == nullptr)
                {
                    file = ReadEitherPlace(e->fileName, &size);
                }
                if (file == nullptr)
                {
                    request->m_SaveStatus = 0;
                    continue;
                }
                // Looked up by id, since the entry keeps no pointer. If there is no such buffer
                // the file's bytes are dropped and the status stays as it was.
                if (IBuffer* buffer = Buffer_Get(e->bufferId))
                {
                    Buffer_CopyMemory(buffer, reinterpret_cast<const uint8_t*>(file.get()), size, 0,
                                      e->size, e->offset, true, false, false);
                }
            }
            catch (const VKKFLException& error)
            {
                GetErrorConsole().Output("%s", error.what());
                request->m_SaveStatus = 0;
            }
        }
    }
    // Comes last, with release order, so that a reader who sees kRequestDone through an acquire
    // load also sees the final m_SaveStatus.
    request->m_State.store(kRequestDone, std::memory_order_release);
}

int32_t AsyncSaveLoad_Complete(HTTP_REQ_CONTEXT* base, void*, int32_t* map)
{
    auto* request = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(base);
    if (!request->m_Save)
    {
        // Each load entry took one reference and gives one back, whether its file was read or not.
        // A buffer loaded twice in a group has two entries and is released twice.
        for (const AsyncSaveLoadEntry* e = request->m_pEntries; e != nullptr; e = e->next)
        {
            ReleaseLoadReference(e->bufferId);
        }
    }
    const DSMapPair pairs[] = {{"id", double(request->m_ID), nullptr},
                               {"status", double(request->m_SaveStatus), nullptr},
                               {"error", double(request->m_Error), nullptr}};
    *map = DS_MapCreateFromPairs(pairs);
    return kEventSaveLoad;
}

void AsyncSaveLoad_Reset()
{
    for (AsyncSaveLoadEntry* list : {g_group.saves, g_group.loads, g_group.other})
    {
        FreeEntries(list);
    }
    MemoryManager::Free(g_group.name);
    // Puts the freed pointers back to null and the options to their defaults; without it the next
    // group would work on freed memory.
    g_group = GroupState{};
}

// ---- Built-ins -------------------------------------------------------------------------------

void F_BufferSaveAsync(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Stays the result on each early return, and also inside an open group, where no request
    // exists until the group ends.
    SetRealResult(result, -1.0);
    if (g_group.loads != nullptr || g_group.other != nullptr)
    {
        ReportRuntimeError("mixing async save and loads in the same group");
        return;
    }
    const int32_t id = GetArgInt32(args, 0);
    const IBuffer* buffer = Buffer_Get(id);
    if (buffer == nullptr)
    {
        ReportRuntimeError("Illegal Buffer Index %d", id);
        return;
    }
    int32_t offset = GetArgInt32(args, 2);
    int32_t size = GetArgInt32(args, 3);
    if (size < 0)
    {
        ReportRuntimeError("buffer_save_async: Illegal size %d", size);
        return;
    }
    // The bytes are taken from the used range only.
    offset = std::clamp(offset, 0, buffer->UsedSize());
    // With 100 bytes used, offset 80 and size 50 give 20 bytes; offset 120 is first cut to 100 and
    // gives 0. The clamp above keeps the difference from going negative.
    size = std::min(size, buffer->UsedSize() - offset);
    AsyncSaveLoadEntry* entry = NewEntry(id, GetArgString(args, 1), size, offset);
    if (size > 0)
    {
        entry->bytes = static_cast<uint8_t*>(
            MemoryManager::Allocate(uint64_t(size), __FILE__, __LINE__, false));
        std::memcpy(entry->bytes, buffer->Data() + offset, size_t(size));
    }
    entry->next = g_group.saves;
    g_group.saves = entry;
    if (g_group.name == nullptr)
    {
        SetRealResult(result, AsyncSaveLoad_Start(true, g_group.saves, "default", false));
    }
}

void F_BufferLoadAsync(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    if (g_group.saves != nullptr || g_group.other != nullptr)
    {
        ReportRuntimeError("mixing async save and loads in the same group");
        return;
    }
    const int32_t id = GetArgInt32(args, 0);
    IBuffer* buffer = Buffer_Get(id);
    if (buffer == nullptr)
    {
        ReportRuntimeError("Illegal Buffer Index %d", id);
        return;
    }
    // The built-in takes offset before size and NewEntry takes size before offset, hence argument
    // 3 before 2. Neither is clamped here; both go to Buffer_CopyMemory once the file is read.
    AsyncSaveLoadEntry* entry =
        NewEntry(id, GetArgString(args, 1), GetArgInt32(args, 3), GetArgInt32(args, 2));
    // Taken after the checks, so an early return leaves the count alone. AsyncSaveLoad_Complete
    // gives it back, or AsyncSaveLoad_Start when it refuses the list.
    buffer->AddRef();
    entry->next = g_group.loads;
    g_group.loads = entry;
    if (g_group.name == nullptr)
    {
        SetRealResult(result, AsyncSaveLoad_Start(false, g_group.loads, "default", false));
    }
}

void F_BufferAsyncGroupBegin(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (g_group.name != nullptr)
    {
        ReportRuntimeError("only one buffer group at a time");
        return;
    }
    const char* name = GetArgString(args, 0);
    // The name becomes a folder in the paths of the files, so a separator in it would lead to a
    // nested or different folder.
    if (std::strpbrk(name, " \t\r\n\\/") != nullptr)
    {
        ReportRuntimeError("Group name should not contain whitespace or slash characters.");
        return;
    }
    g_group.name = DupString(name);
}

void F_BufferAsyncGroupEnd(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, -1.0);
    if (g_group.name == nullptr)
    {
        ReportRuntimeError("no matching buffer_group_begin");
        return;
    }
    int32_t id = -1;
    if (g_group.loads != nullptr)
    {
        id = AsyncSaveLoad_Start(false, g_group.loads, g_group.name, true);
    }
    else if (g_group.saves != nullptr)
    {
        id = AsyncSaveLoad_Start(true, g_group.saves, g_group.name, true);
    }
    else if (g_group.other != nullptr)
    {
        id = AsyncSaveLoad_Start(false, g_group.other, g_group.name, true);
    }
    else
    {
        ReportRuntimeError("no content in group to save");
        return;
    }
    g_group.accountIndex = -1;
    // Freed after the start, which reads it. The null stored next is what marks the group as
    // closed.
    MemoryManager::Free(g_group.name);
    g_group.name = nullptr;
    SetRealResult(result, id);
}

void F_BufferAsyncGroupOption(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The options subtitle, slottitle and showdialog answer 1. The others keep this 0, even where
    // their value is stored.
    SetRealResult(result, 0.0);
    const std::string option = GetArgString(args, 0);
    if (option == "subtitle")
    {
        g_group.subtitle = GetArgString(args, 1);
        SetRealResult(result, 1.0);
    }
    else if (option == "slottitle")
    {
        g_group.slotTitle = GetArgString(args, 1);
        SetRealResult(result, 1.0);
    }
    else if (option == "showdialog")
    {
        g_group.showDialog = GetArgBool(args, 1);
        SetRealResult(result, 1.0);
    }
    else if (option == "temprloc")
    {
        // Only folders inside the save area or the temporary folder may be opened for writing.
        FileAllowList_AddGameWriteFolder(GetArgString(args, 1));
    }
    else if (option == "savepadindex")
    {
        g_group.savePadIndex = GetArgInt32(args, 1);
    }
    else if (option == "saveslotsize")
    {
        g_group.saveSlotSize = GetArgInt32(args, 1);
    }
    else if (option == "vita_outofspace_msg")
    {
        g_group.outOfSpaceMessage = GetArgInt32(args, 1);
    }
    else if (option == "accountindex")
    {
        g_group.accountIndex = GetArgInt32(args, 1);
    }
    else if (option == "ps_create_backup")
    {
        g_group.createBackup = GetArgInt32(args, 1);
    }
    else
    {
        DebugPrintf("unknown option %s passed to F_BUFFER_Async_Group_Option\n", option.c_str());
    }
}

}  // namespace runner
