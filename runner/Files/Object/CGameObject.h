// CGameObject: an object type, the template from which instances are made, and the object table.
//
// An object type holds its name, sprite and mask, default depth, the solid, visible and
// persistent flags, the physics settings, its parent and children, and its event map: handlers
// keyed by (event type << 32) | event number, its own and (after linking) every ancestor's that
// it lacks, so dispatch never walks the hierarchy. It also keeps two lists of instances: those
// whose object is exactly this type, and those of this type and of every descendant.
//
// The object table maps object indices to records (a chained map of 512 buckets). Beside it the
// object count: the number of indices handed out so far (an index below it may be absent). The
// loader fills the table once the object chunk has been read and linked; object_add, object_delete
// and object_set_parent change it at run time.
//
// Thread: main thread only.
#pragma once

#include "Files/Object/CObjectEvent.h"
#include "Files/Object/ObjectListMembership.h"
#include "Files/Object/ObjectTypeRecord.h"
#include "Files/Object/SLinkedList.h"
#include "Platform/Hash.h"
#include "Platform/OpenHashMap.h"

#include <cstdint>
#include <vector>

namespace runner
{

class CInstance;
class CGameObject;

// Bits of CGameObject::flags (the same bits as the object chunk's records).
constexpr int32_t kObjectFlagSolid = kObjectSolid;
constexpr int32_t kObjectFlagVisible = kObjectVisible;
constexpr int32_t kObjectFlagPersistent = kObjectPersistent;
constexpr int32_t kObjectFlagCollisionMember = kObjectCollisionMember;
constexpr int32_t kObjectFlagTreeAllowed = kObjectTreeAllowed;
constexpr int32_t kObjectFlagTreeMember = kObjectTreeMember;
constexpr int32_t kObjectFlagCollisionsExpanded = kObjectCollisionsExpanded;
constexpr int32_t kObjectFlagsAtStart = kObjectStartFlags;

// Event types.
enum EventType : int32_t
{
    kEventCreate = 0,
    kEventDestroy = 1,
    kEventAlarm = 2,
    kEventStep = 3,
    // 4 is kEventCollision (ObjectTypeRecord.h).
    kEventKeyboard = 5,
    kEventMouse = 6,
    kEventOther = 7,
    kEventDraw = 8,
    kEventKeyPress = 9,
    kEventKeyRelease = 10,
    kEventCleanUp = 12,
    kEventGesture = 13,
    kEventPreCreate = 14,
    kEventTypeCount = 15,
};

struct EventKeyTraits
{
    static uint32_t Hash(uint64_t key)
    {
        const uint64_t k = key * 0x9E3779B97F4A7C15ull;
        return static_cast<uint32_t>(k >> 32) + 1u;
    }
    static bool Equals(uint64_t a, uint64_t b) { return a == b; }
};

// Handlers by EventKey (type in the upper 32 bits, number in the lower).
using EventMap = OpenHashMap<uint64_t, CObjectEvent*, EventKeyTraits>;

// ---- The handlers by event -------------------------------------------------------------------

// Beside each object type's own table, one row of handlers per event (type, number): for every
// event type but Collision and every number below 256, the handler of each object index below
// the row's count, own or inherited, null for none and for an absent index. Dispatch finds a
// handler with one bound test and one read (a row with a record stored under another event has
// count 0). The rows are built from the event maps and the records by index; a change to either
// makes them stale (every count 0), and the next dispatch that finds no row rebuilds them.
constexpr int32_t kEventRowNumbers = 256;
struct EventHandlerRow
{
    CObjectEvent* const* handlers = nullptr;
    uint32_t count = 0;
    bool none = false;  // no object type has a handler, own or inherited
};
extern EventHandlerRow g_eventHandlerRows[kEventTypeCount][kEventRowNumbers];
extern bool g_eventHandlerRowsFresh;
// Every count 0 (nothing when already stale).
void EventHandlerRows_MarkStale();
// Builds the rows when stale.
void EventHandlerRows_Refresh();
// True when the rows, built first when stale, show that no object type handles the event, own
// or inherited: a dispatch of it to any instance would run nothing.
bool EventHandlerRows_NoneHandles(int32_t type, int32_t number);
// The row read alone: true with the handler (null when none) when a row covers the object index,
// false when the object's own lookup must answer.
inline bool FindRowHandler(int32_t objectIndex, int32_t type, int32_t number, CObjectEvent** event)
{
    const auto t = static_cast<uint32_t>(type);
    const auto n = static_cast<uint32_t>(number);
    if (t < kEventTypeCount && n < kEventRowNumbers)
    {
        const EventHandlerRow& row = g_eventHandlerRows[t][n];
        const auto i = static_cast<uint32_t>(objectIndex);
        if (i < row.count)
        {
            *event = row.handlers[i];
            return true;
        }
    }
    return false;
}
using ChildMap = OpenHashMap<int32_t, CGameObject*>;

class CGameObject
{
public:
    explicit CGameObject(int32_t objectIndex);
    ~CGameObject();
    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    // Start values again: name freed, lists and maps emptied, flags visible and tree allowed.
    void Reset();

    // Stores a copy of the text; an empty or null text leaves no name.
    void SetName(const char* text);
    // Takes over a memory-manager text, freeing the old name.
    void TakeName(char* text);
    const char* GetName() const { return name; }

    // The handler for (type, number), own or inherited; null when none. Dispatch asks this for
    // every event it runs, so the usual events are one read from a table built from the map;
    // Collision events (numbered by object index) and numbers from 256 up ask the map.
    CObjectEvent* GetEvent(int32_t type, int32_t number) const
    {
        CObjectEvent* event = nullptr;
        return GetTableEvent(type, number, &event) ? event : GetEventFromMap(type, number);
    }
    // GetEvent's table read alone: true with the handler (null when none) when the table covers
    // (type, number), false when GetEvent would ask the map. Dispatch reads the table inline and
    // leaves the rest to a call out of line.
    bool GetTableEvent(int32_t type, int32_t number, CObjectEvent** event) const
    {
        const auto t = static_cast<uint32_t>(type);
        const auto n = static_cast<uint32_t>(number);
        if (t < kEventTypeCount && n < eventCounts_[t])
        {
            *event = eventBases_[t][n];
            return true;
        }
        return false;
    }
    // The handler only when this type defined it.
    CObjectEvent* GetOwnEvent(int32_t type, int32_t number) const;
    bool HasEvent(int32_t type, int32_t number) const { return GetEvent(type, number) != nullptr; }
    // Adds or replaces a handler (the loader's insertion).
    void SetEvent(int32_t type, int32_t number, CObjectEvent* event);
    // Code that changes `events` other than through the members here calls this, so that the
    // next lookup rebuilds the table.
    void EventsChanged()
    {
        if (g_eventHandlerRowsFresh)
        {
            EventHandlerRows_MarkStale();
        }
        eventTableFresh_ = false;
        for (uint32_t& count : eventCounts_)
        {
            count = 0;
        }
    }

    // True when index is the parent or a further ancestor, following parent indices through the
    // table; a walk longer than the object count (a cycle) stops with false.
    bool InheritsFrom(int32_t index) const;

    // Adds the instance to this type's list and to the with-descendants list of this type and of
    // every ancestor; its membership (the instance's own) keeps the new nodes, so that
    // RemoveInstance takes its first node in each of the same lists (as the parents are now)
    // straight out, without a search of the lists.
    void AddInstance(CInstance* instance, ObjectListMembership& membership);
    void RemoveInstance(ObjectListMembership& membership);
    // Empties both lists; their nodes are abandoned to the memberships that hold them.
    void ClearInstanceLists();

    // Inserts each ancestor's handlers that the map lacks, nearest ancestor first.
    void InheritEvents();
    // Removes every entry whose handler another object type defined.
    void RemoveInheritedEvents();
    // Sets tree member on the type and its descendants unless it is already a collision or
    // tree member.
    void MarkInCollisionTree();

    bool IsSolid() const { return (flags & kObjectFlagSolid) != 0; }
    bool IsVisible() const { return (flags & kObjectFlagVisible) != 0; }
    bool IsPersistent() const { return (flags & kObjectFlagPersistent) != 0; }

    char* name = nullptr;  // memory-manager text, or null
    CGameObject* parent = nullptr;
    ChildMap children{4};  // direct children by object index
    EventMap events{8};    // handlers by event key, own and inherited
    ObjectPhysics physics;
    int32_t pointCount = 0;
    SLinkedList<CInstance*> instances;                 // instances of exactly this type
    SLinkedList<CInstance*> instancesWithDescendants;  // of this type and every descendant
    int32_t flags = kObjectFlagsAtStart;
    int32_t sprite = -1;
    int32_t depth = 0;
    int32_t parentIndex = -1;
    int32_t mask = -1;
    int32_t index = 0;

private:
    static constexpr int32_t kTableNumbers = 256;

    // The answer for what the table does not hold: after a rebuild when the map changed since
    // the table was built (a stale table holds nothing), else nothing for what the table covers
    // and the map's answer for the rest.
    CObjectEvent* GetEventFromMap(int32_t type, int32_t number) const;

    mutable std::vector<CObjectEvent*> eventTable_;
    // Each event type's handlers in eventTable_, numbers 0 to count - 1 from its base (a pointer,
    // so that a lookup is a bound test and one read). Counts all 0 while the table is stale.
    mutable CObjectEvent* const* eventBases_[kEventTypeCount] = {};
    mutable uint32_t eventCounts_[kEventTypeCount] = {};
    mutable bool eventTableFresh_ = false;
};

// ---- The object table ------------------------------------------------------------------------

// The table, or null outside Object_Init ... Object_Free.
extern Hash<CGameObject>* g_objectTable;
// Number of object indices handed out.
extern int32_t g_objectCount;
// Index of the internal object type, -1 when there is none.
extern int32_t g_internalObjectIndex;

// Object count 0 and a new empty table of 512 buckets (an old one is freed first).
void Object_Init();
// Logs "Preparing %d objects:\n"; linking happened at load.
bool Object_Prepare();
// Deletes the internal object first, then every object type and the table; count 0.
void Object_Free();

// A new object type at index, inserted in the table (the count grows to cover it). The loader
// and the tests build tables with it; the record starts with its start values.
CGameObject* Object_Create(int32_t index);
// Appends the internal object "__VKInternalObject__<index>" at the current count.
CGameObject* Object_AddInternal();
// Replaces the table by the loaded and linked object chunk: one CObjectEvent per handler record
// (kept until Object_Free), each map entry pointing at its record's, and the parent links.
void Object_InstallTable(const ObjectTable& table);
// Set when a sprite word of the object chunk carried the marker bit.
extern bool g_objectSpriteMarker;
// Gives every type whose parent index (0 to 99999) names a record its parent pointer, and each
// parent its children; earlier links are cleared first.
void Object_LinkParents();

// The records by object index, beside the table, so that dispatch finds a record with one read.
extern std::vector<CGameObject*> g_objectsByIndex;

// The table's answer for an index that g_objectsByIndex does not cover.
CGameObject* FindGameObjectInTable(int32_t index);

// FindGameObject's read of g_objectsByIndex alone: true with the record (null when absent) when
// the index is inside it, false when FindGameObject would ask the table.
inline bool FindIndexedGameObject(int32_t index, CGameObject** object)
{
    const auto i = static_cast<uint32_t>(index);
    if (i < g_objectsByIndex.size())
    {
        *object = g_objectsByIndex[i];
        return true;
    }
    return false;
}
inline CGameObject* FindGameObject(int32_t index)
{
    CGameObject* object = nullptr;
    return FindIndexedGameObject(index, &object) ? object : FindGameObjectInTable(index);
}
bool Object_Exists(int32_t index);
// The name, "<undefined>" when there is no table or no record.
const char* Object_GetName(int32_t index);
// The first object type in table order whose name equals name exactly; -1 when none.
int32_t Object_FindIndex(const char* name);
// object_add's core: a new type at index = count named by the internal prefix; the new index.
int32_t Object_Add();
// Unlinks the record from the table and the hierarchy and deletes it; true also when nothing
// was found. No instance may still be bound to it: object_delete unbinds them first
// (Instance_DeleteObject).
bool Object_Delete(int32_t index);
// Empties both instance lists of every object type.
void Object_ClearAllInstanceLists();

}  // namespace runner
