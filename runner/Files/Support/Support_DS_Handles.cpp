#include "Files/Support/Support_DS_Handles.h"

#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Variable/Variable_Instance.h"
#include "Platform/Mutex.h"

#include <atomic>
#include <cmath>
#include <cstdarg>
#include <vector>

namespace runner
{

namespace
{

DSHandleTable<CDS_Map> g_maps;
DSHandleTable<CDS_List> g_lists;
DSHandleTable<CDS_Stack> g_stacks;
DSHandleTable<CDS_Queue> g_queues;
DSHandleTable<CDS_Grid> g_grids;
DSHandleTable<CDS_Priority> g_priorities;

std::atomic<Mutex*> g_dsMutex{nullptr};

Mutex& DsMutex()
{
    return Mutex::Lazy(g_dsMutex, "DsMutex");
}

// The handle a marked value names, read without raising: numbers truncated toward zero, int32
// and int64 by their low 32 bits, texts through their number. False for anything else, so a
// mark on a value that is no handle only releases it.
bool MarkedIndex(const RValue* value, int32_t* index)
{
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindBool:
        {
            const double d = std::trunc(value->real);
            if (!(d > -2147483649.0 && d < 2147483648.0))
            {
                return false;
            }
            *index = static_cast<int32_t>(d);
            return true;
        }
        case kKindInt32:
            *index = value->i32;
            return true;
        case kKindInt64:
            *index = static_cast<int32_t>(static_cast<uint32_t>(value->i64));
            return true;
        case kKindString:
        {
            double d = 0.0;
            if (!ParseReal(GetValueString(value), &d))
            {
                return false;
            }
            RValue number{};
            number.real = d;
            return MarkedIndex(&number, index);
        }
        default:
            return false;
    }
}

// A string key value for the adders; released by the caller.
RValue TextValue(const char* text)
{
    RValue value{};
    MakeStringValue(&value, text);
    return value;
}

RValue NumberValue(double number, uint32_t kind = kKindReal)
{
    RValue value{};
    value.real = number;
    value.kind = kind;
    return value;
}

// Adds key with value to the map (the key value is released afterwards).
bool AddKeyed(CDS_Map* map, const char* key, const RValue* value)
{
    RValue keyValue = TextValue(key);
    const bool added = map->Add(&keyValue, value);
    FreeValue(&keyValue);
    return added;
}

template <typename T>
T* Checked(const DSHandleTable<T>& table, int32_t handle)
{
    T* structure = table.Get(handle);
    if (structure == nullptr)
    {
        DS_ReportBadHandle();
    }
    return structure;
}

template <typename T>
void DestroyAll(DSHandleTable<T>& table)
{
    for (int32_t i = 0; i < table.count; ++i)
    {
        table.Destroy(i);
    }
}

}  // namespace

// ---- Tables ----------------------------------------------------------------------------------

DSHandleTable<CDS_Map>& DS_MapTable()
{
    return g_maps;
}
DSHandleTable<CDS_List>& DS_ListTable()
{
    return g_lists;
}
DSHandleTable<CDS_Stack>& DS_StackTable()
{
    return g_stacks;
}
DSHandleTable<CDS_Queue>& DS_QueueTable()
{
    return g_queues;
}
DSHandleTable<CDS_Grid>& DS_GridTable()
{
    return g_grids;
}
DSHandleTable<CDS_Priority>& DS_PriorityTable()
{
    return g_priorities;
}

CDS_Grid** DS_GetGridTable(int32_t* count)
{
    *count = g_grids.count;
    return g_grids.slots;
}
CDS_Stack** DS_GetStackTable(int32_t* count)
{
    *count = g_stacks.count;
    return g_stacks.slots;
}
CDS_Queue** DS_GetQueueTable(int32_t* count)
{
    *count = g_queues.count;
    return g_queues.slots;
}
CDS_Priority** DS_GetPriorityTable(int32_t* count)
{
    *count = g_priorities.count;
    return g_priorities.slots;
}

int32_t DS_CountGrids(int32_t* usedCount)
{
    *usedCount = g_grids.count;
    return g_grids.Live();
}
int32_t DS_CountLists(int32_t* usedCount)
{
    *usedCount = g_lists.count;
    return g_lists.Live();
}
int32_t DS_CountMaps(int32_t* usedCount)
{
    *usedCount = g_maps.count;
    return g_maps.Live();
}
int32_t DS_CountPriorities(int32_t* usedCount)
{
    *usedCount = g_priorities.count;
    return g_priorities.Live();
}
int32_t DS_CountQueues(int32_t* usedCount)
{
    *usedCount = g_queues.count;
    return g_queues.Live();
}
int32_t DS_CountStacks(int32_t* usedCount)
{
    *usedCount = g_stacks.count;
    return g_stacks.Live();
}

// ---- Lock ------------------------------------------------------------------------------------

void DsMutex_Init()
{
    DsMutex();
}

void DsMutex_Lock()
{
    DsMutex().Lock();
}

void DsMutex_Unlock()
{
    DsMutex().Unlock();
}

// ---- Allocation, grids, lists ----------------------------------------------------------------

int32_t DS_AllocMapIndex()
{
    DsMutexGuard lock;
    return g_maps.Allocate();
}

int32_t DS_AllocListIndex()
{
    return g_lists.Allocate();
}

int32_t DS_GridCreate(int32_t width, int32_t height)
{
    const int32_t handle = g_grids.Allocate();
    g_grids.slots[handle] = new CDS_Grid(width, height);
    return handle;
}

void DS_ReportBadHandle()
{
    ReportRuntimeError("Data structure with index does not exist.");
}

void DS_GridRead(RValue* result, int32_t grid, int32_t x, int32_t y, bool checked)
{
    FreeValue(result);
    SetUndefined(result);
    const CDS_Grid* g = g_grids.Get(grid);
    if (g == nullptr)
    {
        if (checked)
        {
            DS_ReportBadHandle();
        }
        return;
    }
    if (!g->Inside(x, y))
    {
        if (checked)
        {
            DebugPrintf("Grid %d, index out of bounds reading [%d,%d] - size is [%d,%d]\n", grid, x,
                        y, g->width, g->height);
        }
        return;
    }
    AssignValue(result, g->Cell(x, y));
}

bool DS_GridWrite(int32_t grid, int32_t x, int32_t y, const RValue* value, bool checked,
                  RValue* previous)
{
    CDS_Grid* g = g_grids.Get(grid);
    if (g == nullptr)
    {
        if (checked)
        {
            DS_ReportBadHandle();
        }
        return false;
    }
    if (!g->Inside(x, y))
    {
        if (checked)
        {
            DebugPrintf("Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", grid, x,
                        y, g->width, g->height);
        }
        return false;
    }
    if (previous != nullptr)
    {
        AssignValue(previous, g->Cell(x, y));
    }
    g->StoreCell(g->Cell(x, y), value);
    return true;
}

RValue* DS_GridGet(RValue* result, int32_t grid, int32_t x, int32_t y)
{
    DS_GridRead(result, grid, x, y, g_indexChecking);
    return result;
}

void DS_GridSet(int32_t grid, int32_t x, int32_t y, const RValue* value)
{
    DS_GridWrite(grid, x, y, value, g_indexChecking);
}

CDS_List* DS_ListGetChecked(int32_t list)
{
    return Checked(g_lists, list);
}

void DS_DestroyList(int32_t handle)
{
    g_lists.Destroy(handle);
}

void DS_DestroyMapHandle(int32_t handle)
{
    DsMutexGuard lock;
    g_maps.Destroy(handle);
}

void DS_MapDestroy(int32_t map)
{
    DsMutexGuard lock;
    if (!g_maps.InRange(map))
    {
        DS_ReportBadHandle();
        return;
    }
    g_maps.Destroy(map);
}

void DS_DestroyMarked(const RValue* value)
{
    const uint32_t marks = value->kind & (kKindMarkMap | kKindMarkList);
    const uint32_t pass = DS_CurrentPassStamp();
    int32_t index = 0;
    if (marks == 0 || pass == 0 || !MarkedIndex(value, &index))
    {
        return;
    }
    if ((marks & kKindMarkMap) != 0)
    {
        CDS_Map* map = g_maps.Get(index);
        if (map != nullptr && map->visitStamp < pass)
        {
            map->visitStamp = pass;
            g_maps.Destroy(index);
        }
        return;
    }
    CDS_List* list = g_lists.Get(index);
    if (list != nullptr && list->visitStamp < pass)
    {
        list->visitStamp = pass;
        g_lists.Destroy(index);
    }
}

// ---- Maps for other modules ------------------------------------------------------------------

CDS_Map* DS_MapGet(int32_t map)
{
    DsMutexGuard lock;
    return map >= 0 && map < g_maps.capacity ? g_maps.slots[map] : nullptr;
}

bool DS_MapAddReal(int32_t map, const char* key, double value)
{
    CDS_Map* m = key != nullptr ? DS_MapGet(map) : nullptr;
    if (m == nullptr)
    {
        return false;
    }
    m->AddCString(key, value, nullptr);
    return true;
}

bool DS_MapAddBool(int32_t map, const char* key, bool value)
{
    CDS_Map* m = key != nullptr ? DS_MapGet(map) : nullptr;
    if (m == nullptr)
    {
        return false;
    }
    const RValue boolean = NumberValue(value ? 1.0 : 0.0, kKindBool);
    AddKeyed(m, key, &boolean);
    return true;
}

int32_t DS_MapCreateFromPairs(std::span<const DSMapPair> pairs)
{
    auto* map = new CDS_Map();
    for (const DSMapPair& pair : pairs)
    {
        map->AddCString(pair.key, pair.number, pair.text);
    }
    DsMutexGuard lock;
    const int32_t handle = g_maps.Allocate();
    g_maps.slots[handle] = map;
    return handle;
}

int32_t DS_MapCreateFromTriples(int count, ...)
{
    std::vector<DSMapPair> pairs;
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i)
    {
        DSMapPair pair{};
        pair.key = va_arg(args, const char*);
        pair.number = va_arg(args, double);
        pair.text = va_arg(args, const char*);
        pairs.push_back(pair);
    }
    va_end(args);
    return DS_MapCreateFromPairs(pairs);
}

bool DS_MapAddStringLocked(int32_t map, const char* key, const char* value)
{
    DsMutexGuard lock;
    CDS_Map* m = g_maps.Get(map);
    return m != nullptr && key != nullptr && m->AddCString(key, 0.0, value != nullptr ? value : "");
}

bool DS_MapAddRealLocked(int32_t map, const char* key, double value)
{
    DsMutexGuard lock;
    CDS_Map* m = g_maps.Get(map);
    return m != nullptr && key != nullptr && m->AddCString(key, value, nullptr);
}

bool DS_MapAddInt64Locked(int32_t map, const char* key, int64_t value)
{
    DsMutexGuard lock;
    CDS_Map* m = g_maps.Get(map);
    if (m == nullptr || key == nullptr)
    {
        return false;
    }
    RValue number{};
    number.i64 = value;
    number.kind = kKindInt64;
    return AddKeyed(m, key, &number);
}

void DS_MapAddListLocked(int32_t map, const char* key, int32_t list)
{
    DsMutexGuard lock;
    CDS_Map* m = Checked(g_maps, map);
    if (m == nullptr)
    {
        return;
    }
    if (g_lists.Get(list) == nullptr)
    {
        ReportRuntimeError("Invalid list index for value");
        return;
    }
    const RValue marked = NumberValue(list, kKindReal | kKindMarkList);
    AddKeyed(m, key != nullptr ? key : "", &marked);
}

void DS_MapClearLocked(int32_t map)
{
    DsMutexGuard lock;
    if (CDS_Map* m = Checked(g_maps, map))
    {
        m->Clear();
    }
}

// ---- Lists for other modules -----------------------------------------------------------------

int32_t DS_ListCreate()
{
    DsMutexGuard lock;
    const int32_t handle = g_lists.Allocate();
    g_lists.slots[handle] = new CDS_List();
    return handle;
}

void DS_ListAddInt64(int32_t list, int64_t value)
{
    if (CDS_List* l = Checked(g_lists, list))
    {
        RValue number{};
        number.i64 = value;
        number.kind = kKindInt64;
        l->Add(&number);
    }
}

void DS_ListAddMapLocked(int32_t list, int32_t map)
{
    DsMutexGuard lock;
    if (CDS_List* l = Checked(g_lists, list))
    {
        const RValue handle = NumberValue(map);
        l->Add(&handle);
        l->items[l->count - 1].kind |= kKindMarkMap;
    }
}

void DS_ListClearLocked(int32_t list)
{
    DsMutexGuard lock;
    if (CDS_List* l = Checked(g_lists, list))
    {
        l->Clear();
    }
}

// ---- End of the game -------------------------------------------------------------------------

void DS_FreeAll()
{
    DsMutexGuard lock;
    DestroyAll(g_maps);
    DestroyAll(g_lists);
    DestroyAll(g_stacks);
    DestroyAll(g_queues);
    DestroyAll(g_grids);
    DestroyAll(g_priorities);
    g_asyncLoadMapId = -1;
}

}  // namespace runner
