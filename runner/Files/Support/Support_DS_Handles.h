// The handle tables of the data structures, the "DsMutex" lock and the entries other modules and
// compiled game code call directly.
//
// Game logic holds a structure as an integer handle: its slot in one of six per-family tables.
// A slot is handed out lowest-free-first (a destroyed structure's slot is null and is reused by
// the next create of its family); tables grow by 16 slots and never shrink.
//
// "DsMutex" is one process-wide re-entrant lock, made at start-up (or at its first use, whichever
// comes first). It guards the structures that other threads or native extensions fill: every
// map built-in, ds_list_create, ds_list_clear, the clears of lists and maps, map slot allocation
// and the locked adders below hold it. Everything else runs unlocked on the main thread.
#pragma once

#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"

#include <cstdint>
#include <span>

namespace runner
{

// ---- Handle tables -------------------------------------------------------------------------

template <typename T>
struct DSHandleTable
{
    int32_t capacity = 0;
    int32_t count = 0;  // slots ever handed out; handles 0..count-1 are in range
    T** slots = nullptr;

    bool InRange(int32_t handle) const { return handle >= 0 && handle < count; }
    // The structure, null for a handle out of range or a destroyed slot.
    T* Get(int32_t handle) const { return InRange(handle) ? slots[handle] : nullptr; }

    // The lowest null slot, else a new one at the end. The caller stores the structure.
    int32_t Allocate()
    {
        for (int32_t i = 0; i < count; ++i)
        {
            if (slots[i] == nullptr)
            {
                return i;
            }
        }
        if (count >= capacity)
        {
            const int32_t grown = count + 16;
            slots = static_cast<T**>(RUNNER_REALLOC(slots, sizeof(T*) * uint64_t(grown)));
            for (int32_t i = capacity; i < grown; ++i)
            {
                slots[i] = nullptr;
            }
            capacity = grown;
        }
        return count++;
    }

    // Number of non-null slots.
    int32_t Live() const
    {
        int32_t live = 0;
        for (int32_t i = 0; i < count; ++i)
        {
            live += slots[i] != nullptr ? 1 : 0;
        }
        return live;
    }

    // Empties the slot and deletes the structure there (nothing for an empty slot).
    void Destroy(int32_t handle)
    {
        T* structure = Get(handle);
        if (structure != nullptr)
        {
            slots[handle] = nullptr;
            delete structure;
        }
    }
};

DSHandleTable<CDS_Map>& DS_MapTable();
DSHandleTable<CDS_List>& DS_ListTable();
DSHandleTable<CDS_Stack>& DS_StackTable();
DSHandleTable<CDS_Queue>& DS_QueueTable();
DSHandleTable<CDS_Grid>& DS_GridTable();
DSHandleTable<CDS_Priority>& DS_PriorityTable();

// The used count and slot array of a family, for the modules that walk a table.
CDS_Grid** DS_GetGridTable(int32_t* count);
CDS_Stack** DS_GetStackTable(int32_t* count);
CDS_Queue** DS_GetQueueTable(int32_t* count);
CDS_Priority** DS_GetPriorityTable(int32_t* count);

// Live structures of a family; usedCount receives the used count (the debug resource dump).
int32_t DS_CountGrids(int32_t* usedCount);
int32_t DS_CountLists(int32_t* usedCount);
int32_t DS_CountMaps(int32_t* usedCount);
int32_t DS_CountPriorities(int32_t* usedCount);
int32_t DS_CountQueues(int32_t* usedCount);
int32_t DS_CountStacks(int32_t* usedCount);

// ---- The lock --------------------------------------------------------------------------------

// Makes "DsMutex" if it does not exist yet (start-up calls this once).
void DsMutex_Init();
// Enters and leaves "DsMutex" (re-entrant).
void DsMutex_Lock();
void DsMutex_Unlock();

// Holds "DsMutex" for a scope, also when an exception leaves it.
class DsMutexGuard
{
public:
    DsMutexGuard() { DsMutex_Lock(); }
    ~DsMutexGuard() { DsMutex_Unlock(); }
    DsMutexGuard(const DsMutexGuard&) = delete;
    DsMutexGuard& operator=(const DsMutexGuard&) = delete;
};

// ---- Slot allocation and structure entries ---------------------------------------------------

// Under "DsMutex": a map slot; the caller stores a new CDS_Map there.
int32_t DS_AllocMapIndex();
// A list slot (no lock); the caller stores a new CDS_List there.
int32_t DS_AllocListIndex();
// A new grid of width x height cells; its handle.
int32_t DS_GridCreate(int32_t width, int32_t height);

// The cell read and write that compiled game code calls directly. With index checking on, a bad
// handle raises "Data structure with index does not exist." and a cell outside the grid prints
// the reading or writing message on the debug console; the result is then undefined and nothing
// is stored. With it off the same cases are silent (undefined, no store).
RValue* DS_GridGet(RValue* result, int32_t grid, int32_t x, int32_t y);
void DS_GridSet(int32_t grid, int32_t x, int32_t y, const RValue* value);
// The cell read and write behind them and behind the grid cell built-ins, checked or silent as
// asked. The write answers whether it stored; previous (when given) then receives the old value.
void DS_GridRead(RValue* result, int32_t grid, int32_t x, int32_t y, bool checked);
bool DS_GridWrite(int32_t grid, int32_t x, int32_t y, const RValue* value, bool checked,
                  RValue* previous = nullptr);

// The list a collision built-in fills; a bad handle raises the handle error and gives null.
CDS_List* DS_ListGetChecked(int32_t list);

// Raises "Data structure with index does not exist."; the built-ins' bad-handle error.
void DS_ReportBadHandle();

// Destroys the list or map in a slot (nothing for an empty slot or a handle out of range): its
// clear destroys the structures its items mark.
void DS_DestroyList(int32_t handle);
void DS_DestroyMapHandle(int32_t handle);
// ds_map_destroy of the index, under "DsMutex": a handle out of range raises the bad-handle
// error; an empty slot is left alone.
void DS_MapDestroy(int32_t map);

// Destroys the structure a marked list item or map value names, when it exists and no
// destruction pass has reached it yet; called by the clears of lists and maps for each value.
void DS_DestroyMarked(const RValue* value);

// ---- Maps for other modules ------------------------------------------------------------------

// The map in a slot (read under "DsMutex"), null for a bad index or an empty slot.
CDS_Map* DS_MapGet(int32_t map);
// Adds a string key with a number (a bool) value; false for a null key or a bad map, true
// otherwise (also when the key was there and nothing was added). Only the slot read is locked.
bool DS_MapAddReal(int32_t map, const char* key, double value);
bool DS_MapAddBool(int32_t map, const char* key, bool value);

// One entry of DS_MapCreateFromPairs: the value is text when it is not null, else number.
struct DSMapPair
{
    const char* key;
    double number;
    const char* text;
};
// A new 256-bucket map of the pairs (a repeated key keeps its first value), registered once it
// is full; its handle.
int32_t DS_MapCreateFromPairs(std::span<const DSMapPair> pairs);
// A new map of count triples {const char* key, double number, const char* text or null} given
// as variadic arguments (the C form of DS_MapCreateFromPairs); its handle.
int32_t DS_MapCreateFromTriples(int count, ...);

// Under "DsMutex": adds a string key with a string, number or int64 value; false when the key
// was already there or the map handle is bad.
bool DS_MapAddStringLocked(int32_t map, const char* key, const char* value);
bool DS_MapAddRealLocked(int32_t map, const char* key, double value);
bool DS_MapAddInt64Locked(int32_t map, const char* key, int64_t value);
// Under "DsMutex": adds key with the list handle marked as a nested list. A bad map raises the
// handle error, a list that is not live "Invalid list index for value".
void DS_MapAddListLocked(int32_t map, const char* key, int32_t list);
// Under "DsMutex": clears the map; a bad handle raises the handle error.
void DS_MapClearLocked(int32_t map);

// ---- Lists for other modules -----------------------------------------------------------------

// ds_list_create: under "DsMutex" a new empty list; its handle.
int32_t DS_ListCreate();
// Appends an int64 value (kind 10); a bad handle raises the handle error.
void DS_ListAddInt64(int32_t list, int64_t value);
// Under "DsMutex": appends the map handle as a number marked as a nested map.
void DS_ListAddMapLocked(int32_t list, int32_t map);
// Under "DsMutex": clears the list; a bad handle raises the handle error.
void DS_ListClearLocked(int32_t list);

// ---- End of the game -------------------------------------------------------------------------

// Under "DsMutex": destroys every map, then every list (nested structures with their owners),
// then every stack, queue, grid and priority queue; async_load becomes -1.
void DS_FreeAll();

}  // namespace runner
