/*
 * Keeps the object types in a table keyed by index and answers which handler a type runs for an
 * event. Beside the hash table stand derived structures: a vector for direct finds by index, a
 * name map, and rows that give each event's handler across all types. Code that changes records,
 * names or event maps corrects the vector at once but only marks the others stale, and the next
 * query that needs one rebuilds it. Object_InstallTable drives a load: it empties the old table,
 * creates the records, points their event maps at handler records kept here, and links parents
 * last. Instance lists climb those parent links, so the links must stand before instances are
 * added.
 */
#include "Files/Object/CGameObject.h"

#include "Files/Code/AssetNames.h"
#include "Platform/Console.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace runner
{

Hash<CGameObject>* g_objectTable = nullptr;
std::vector<CGameObject*> g_objectsByIndex;
// The rows hold raw pointers into RowStorage, so they must be cleared before that storage is
// released or replaced.
EventHandlerRow g_eventHandlerRows[kEventTypeCount][kEventRowNumbers];
bool g_eventHandlerRowsFresh = false;
bool g_objectSpriteMarker = false;
int32_t g_objectCount = 0;
int32_t g_internalObjectIndex = -1;

namespace
{

constexpr int kObjectTableBuckets = 512;
// Object indices up to this one are kept in g_objectsByIndex; the loader and object_add hand out
// indices from 0 up, so in practice every record is.
constexpr int32_t kMaxDirectIndex = 1 << 20;

// The rows' handlers: block 0 all null, shared by every row without a handler, then one block
// per row that has one; each block holds a handler per object index.
std::vector<CObjectEvent*>& RowStorage()
{
    static std::vector<CObjectEvent*> storage;
    return storage;
}

// The first index in table order of each name, for Object_FindIndex. Built on the first look-up
// after any change to the table or to a name.
struct NameHash
{
    using is_transparent = void;
    // Together with is_transparent and equal_to<>, hashing a string_view lets Object_FindIndex
    // search the map without building a std::string for each look-up.
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
struct NameIndex
{
    std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> first;
    bool fresh = false;
};
NameIndex g_names;

void NamesChanged()
{
    // Only the flag drops. The old entries stay until the next look-up clears and refills the map,
    // so a run of changes costs one rebuild.
    g_names.fresh = false;
}

// Keeps g_objectsByIndex[index] equal to the table's answer for the index.
void RecordIndex(int32_t index)
{
    // Comes before the range test on purpose: a record outside the direct range also matters to
    // the rows, because its presence keeps them from claiming that nobody handles an event.
    EventHandlerRows_MarkStale();
    if (index < 0 || index > kMaxDirectIndex)
    {
        return;
    }
    // Reading the table back lets one function serve both insertion and removal, provided the
    // table is changed first. After a removal the answer is null, which clears the slot.
    CGameObject* record = g_objectTable != nullptr ? g_objectTable->Find(index) : nullptr;
    const auto i = static_cast<size_t>(index);
    if (i >= g_objectsByIndex.size())
    {
        if (record == nullptr)
        {
            return;
        }
        // Grows only for a record that exists. A first record at index 5 gives six slots, with 0
        // to 4 null.
        g_objectsByIndex.resize(i + 1, nullptr);
    }
    g_objectsByIndex[i] = record;
}

// The handler records of the installed object chunk; they live until the table is freed.
std::vector<std::unique_ptr<CObjectEvent>>& InstalledEvents()
{
    // The event maps hold raw pointers to these records. Holding each one by unique_ptr keeps its
    // address fixed even when the vector reallocates.
    static std::vector<std::unique_ptr<CObjectEvent>> events;
    return events;
}

char* CopyText(const char* text)
{
    // The text must not be null. The buffer comes from RUNNER_ALLOC because names are released
    // with RUNNER_FREE, and the extra byte carries the terminating zero.
    const size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(RUNNER_ALLOC(length + 1));
    std::memcpy(copy, text, length + 1);
    return copy;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// The record
// ------------------------------------------------------------------------------------------------

CGameObject::CGameObject(int32_t objectIndex) : index(objectIndex)
{}

// The handlers in the event map are left alone, since descendants may hold the same pointers in
// their own maps.
CGameObject::~CGameObject()
{
    ClearInstanceLists();
    RUNNER_FREE(name);
}

// The index is kept, so the record still answers at its place in the table.
void CGameObject::Reset()
{
    NamesChanged();
    RUNNER_FREE(name);
    name = nullptr;
    parent = nullptr;
    children = ChildMap{4};
    events = EventMap{8};
    EventsChanged();
    physics = {};
    pointCount = 0;
    ClearInstanceLists();
    flags = kObjectFlagsAtStart;
    sprite = -1;
    depth = 0;
    parentIndex = -1;
    mask = -1;
}

// The old name is freed before the copy is made, so the text must not point into the record's
// current name.
void CGameObject::SetName(const char* text)
{
    NamesChanged();
    RUNNER_FREE(name);
    name = text != nullptr && text[0] != '\0' ? CopyText(text) : nullptr;
}

// Unlike SetName, this stores an empty text as it is, so the type then has an empty name rather
// than none.
void CGameObject::TakeName(char* text)
{
    NamesChanged();
    RUNNER_FREE(name);
    name = text;
}

// GetEvent comes here whenever its inline bound test fails, which is every time while the table is
// stale because all counts are 0. The first such call after a change pays for the whole rebuild,
// which is why the table members are mutable.
CObjectEvent* CGameObject::GetEventFromMap(int32_t type, int32_t number) const
{
    if (!eventTableFresh_)
    {
        // Each event type gets the numbers up to its highest handler's, side by side.
        uint32_t counts[kEventTypeCount] = {};
        // The first pass only measures. Handlers for numbers 0 and 3 of one type give it a count
        // of 4, with null slots for 1 and 2.
        for (const auto& entry : events)
        {
            const int32_t t = EventKeyType(entry.key);
            const int32_t n = EventKeyNumber(entry.key);
            if (t >= 0 && t < kEventTypeCount && t != kEventCollision && n >= 0 &&
                n < kTableNumbers)
            {
                counts[t] = std::max(counts[t], static_cast<uint32_t>(n) + 1);
            }
        }
        // Running sums place the types one after another. Counts of 2, 0 and 3 give starts of 0, 2
        // and 2 and a total of 5.
        uint32_t firsts[kEventTypeCount] = {};
        uint32_t total = 0;
        for (int32_t t = 0; t < kEventTypeCount; ++t)
        {
            firsts[t] = total;
            total += counts[t];
        }
        eventTable_.assign(total, nullptr);
        for (const auto& entry : events)
        {
            const int32_t t = EventKeyType(entry.key);
            const int32_t n = EventKeyNumber(entry.key);
            if (t >= 0 && t < kEventTypeCount && t != kEventCollision && n >= 0 &&
                n < kTableNumbers)
            {
                eventTable_[firsts[t] + static_cast<uint32_t>(n)] = entry.value;
            }
        }
        for (int32_t t = 0; t < kEventTypeCount; ++t)
        {
            // Bases are taken once the vector has its final size, since a later reallocation would
            // leave them dangling. A type without handlers gets a base that is not read, as its
            // count is 0.
            eventBases_[t] = eventTable_.data() + firsts[t];
            eventCounts_[t] = counts[t];
        }
        eventTableFresh_ = true;
    }
    // For the range the table covers, a number at or past the count has no handler, so null is
    // final and the map is not asked.
    if (type >= 0 && type < kEventTypeCount && type != kEventCollision && number >= 0 &&
        number < kTableNumbers)
    {
        const auto n = static_cast<uint32_t>(number);
        return n < eventCounts_[type] ? eventBases_[type][n] : nullptr;
    }
    const auto* entry = events.Find(EventKey(type, number));
    return entry != nullptr ? entry->value : nullptr;
}

CObjectEvent* CGameObject::GetOwnEvent(int32_t type, int32_t number) const
{
    CObjectEvent* event = GetEvent(type, number);
    // After inheritance the map mixes own and inherited handlers, so the owner stored in the
    // handler decides, not its presence in the map.
    return event != nullptr && event->owner == index ? event : nullptr;
}

void CGameObject::SetEvent(int32_t type, int32_t number, CObjectEvent* event)
{
    if (event != nullptr)
    {
        // The handler is stamped with the event it is stored under, because the shared rows accept
        // only records that match their key. A null handler is still stored as an entry, which
        // makes InheritEvents treat the key as taken.
        event->type = type;
        event->number = number;
    }
    events.Insert(EventKey(type, number), event);
    EventsChanged();
}

bool CGameObject::InheritsFrom(int32_t ancestor) const
{
    // Follows parent indices rather than parent pointers, so it also works before
    // Object_LinkParents has run.
    int32_t at = parentIndex;
    // A parent relation with a cycle would walk forever; no chain is longer than the count.
    for (int32_t steps = 0; at >= 0 && steps <= g_objectCount; ++steps)
    {
        // Compared before the look-up, so a parent index counts as an ancestor even when no record
        // answers to it.
        if (at == ancestor)
        {
            return true;
        }
        const CGameObject* record = FindGameObject(at);
        if (record == nullptr)
        {
            return false;
        }
        at = record->parentIndex;
    }
    return false;
}

void CGameObject::AddInstance(CInstance* instance, ObjectListMembership& membership)
{
    using Node = ObjectListMembership::Node;
    // This node heads a chain joined through sibling, which one Append hands to the membership. A
    // type with a parent and a grandparent yields four nodes: one in its own list and one in each
    // of three with-descendants lists.
    Node* first = instances.Add(instance);
    Node* last = first;
    int32_t steps = 0;
    // The step bound ends the climb if the parent pointers form a cycle.
    for (CGameObject* at = this; at != nullptr && steps <= g_objectCount; at = at->parent, ++steps)
    {
        Node* node = at->instancesWithDescendants.Add(instance);
        last->sibling = node;
        last = node;
    }
    membership.Append(first);
}

void CGameObject::RemoveInstance(ObjectListMembership& membership)
{
    // Once the instance is in no list there is nothing more to find, and no record is read.
    if (membership.Empty())
    {
        return;
    }
    membership.Leave(&instances);
    int32_t steps = 0;
    // The climb reaches every list AddInstance used only if the parents are still the same, so an
    // instance should leave before its type gets another parent.
    for (CGameObject* at = this; at != nullptr && steps <= g_objectCount && !membership.Empty();
         at = at->parent, ++steps)
    {
        membership.Leave(&at->instancesWithDescendants);
    }
}

void CGameObject::ClearInstanceLists()
{
    instances.Abandon();
    instancesWithDescendants.Abandon();
}

void CGameObject::InheritEvents()
{
    int32_t at = parentIndex;
    for (int32_t steps = 0; at >= 0 && steps <= g_objectCount; ++steps)
    {
        const CGameObject* ancestor = FindGameObject(at);
        // A missing record or a cycle back to this type ends the walk. Handlers gathered up to
        // then stay.
        if (ancestor == nullptr || ancestor == this)
        {
            return;
        }
        for (const auto& entry : ancestor->events)
        {
            // An entry already present wins, which is how overriding works. If the parent supplies
            // a Step handler, the grandparent's handler for the same key is skipped.
            if (events.Find(entry.key) == nullptr)
            {
                events.Insert(entry.key, entry.value);
                EventsChanged();
            }
        }
        at = ancestor->parentIndex;
    }
}

void CGameObject::RemoveInheritedEvents()
{
    // Keys are gathered first so that the map is not changed while it is being walked. Entries
    // with a null handler are removed along with the inherited ones.
    std::vector<uint64_t> inherited;
    for (const auto& entry : events)
    {
        if (entry.value == nullptr || entry.value->owner != index)
        {
            inherited.push_back(entry.key);
        }
    }
    for (uint64_t key : inherited)
    {
        events.Remove(key);
    }
    EventsChanged();
}

void CGameObject::MarkInCollisionTree()
{
    // Iterative, and each type visited once, so a damaged hierarchy cannot loop.
    std::vector<CGameObject*> pending{this};
    while (!pending.empty())
    {
        CGameObject* at = pending.back();
        pending.pop_back();
        // A marked type is skipped together with its subtree, so the walk does not go through it
        // to its descendants. The descent uses the children maps, so the parents must have been
        // linked.
        if ((at->flags & (kObjectFlagCollisionMember | kObjectFlagTreeMember)) != 0)
        {
            continue;
        }
        at->flags |= kObjectFlagTreeMember;
        for (const auto& child : at->children)
        {
            pending.push_back(child.value);
        }
    }
}

// ------------------------------------------------------------------------------------------------
// The handlers by event
// ------------------------------------------------------------------------------------------------

void EventHandlerRows_MarkStale()
{
    // While stale, the rows already hold their default values, so a series of edits sweeps the
    // array only once.
    if (!g_eventHandlerRowsFresh)
    {
        return;
    }
    g_eventHandlerRowsFresh = false;
    for (auto& rows : g_eventHandlerRows)
    {
        for (EventHandlerRow& row : rows)
        {
            // A count of 0 makes FindRowHandler return false, which sends the caller to the
            // object's own lookup, and none falls back to false.
            row = EventHandlerRow{};
        }
    }
}

void EventHandlerRows_Refresh()
{
    if (g_eventHandlerRowsFresh)
    {
        return;
    }
    const size_t count = g_objectsByIndex.size();
    // The casts to unsigned turn a negative type or number into a large value, so the upper bounds
    // alone reject it.
    auto rowOf = [](uint64_t key, uint32_t* type, uint32_t* number) {
        *type = static_cast<uint32_t>(EventKeyType(key));
        *number = static_cast<uint32_t>(EventKeyNumber(key));
        return *type < kEventTypeCount && *type != kEventCollision && *number < kEventRowNumbers;
    };
    // Block numbers first (0 for a row without a handler), then the handlers.
    std::vector<uint32_t> blocks(static_cast<size_t>(kEventTypeCount) * kEventRowNumbers, 0);
    // Numbering starts at 1 because block 0 is the shared null block. Only events found in some
    // map get a block of their own.
    uint32_t blockCount = 1;
    for (const CGameObject* object : g_objectsByIndex)
    {
        if (object == nullptr)
        {
            continue;
        }
        for (const auto& entry : object->events)
        {
            uint32_t t = 0;
            uint32_t n = 0;
            if (rowOf(entry.key, &t, &n) && blocks[t * kEventRowNumbers + n] == 0)
            {
                blocks[t * kEventRowNumbers + n] = blockCount++;
            }
        }
    }
    // A row answers only with records that are their own event under its key: dispatch makes
    // the record the current event. A row holding any other goes the long way.
    constexpr uint32_t kLongWay = UINT32_MAX;
    // The size follows the events in use, not all possible ones. With 100 indices and three
    // handled events it is 4 * 100 pointers.
    std::vector<CObjectEvent*> storage(blockCount * count, nullptr);
    for (size_t i = 0; i < count; ++i)
    {
        const CGameObject* object = g_objectsByIndex[i];
        if (object == nullptr)
        {
            continue;
        }
        for (const auto& entry : object->events)
        {
            uint32_t t = 0;
            uint32_t n = 0;
            if (!rowOf(entry.key, &t, &n) || blocks[t * kEventRowNumbers + n] == kLongWay)
            {
                continue;
            }
            const CObjectEvent* event = entry.value;
            if (event != nullptr && (static_cast<uint32_t>(event->type) != t ||
                                     static_cast<uint32_t>(event->number) != n))
            {
                // One mismatch withdraws the row for every object index, because a row cannot
                // answer for some types and decline for others. Handlers already written to its
                // block are simply not reached.
                blocks[t * kEventRowNumbers + n] = kLongWay;
                continue;
            }
            // Blocks lie end to end, count slots each. Object 7 in block 2, with a count of 100,
            // lands in slot 207.
            storage[blocks[t * kEventRowNumbers + n] * count + i] = entry.value;
        }
    }
    // The swap must come before any row takes an address, since the local vector is destroyed on
    // return while the static one lives on.
    RowStorage().swap(storage);
    // A record under an index the rows do not reach may handle any event.
    bool outside = false;
    if (g_objectTable != nullptr)
    {
        g_objectTable->ForEach([&outside](int index, CGameObject*) {
            outside = outside || index < 0 || index > kMaxDirectIndex;
        });
    }
    for (uint32_t t = 0; t < kEventTypeCount; ++t)
    {
        if (t == kEventCollision)
        {
            // Collision rows keep their default values, so lookups for them go to the object's own
            // map.
            continue;
        }
        for (uint32_t n = 0; n < kEventRowNumbers; ++n)
        {
            const uint32_t block = blocks[t * kEventRowNumbers + n];
            if (block == kLongWay)
            {
                continue;
            }
            EventHandlerRow& row = g_eventHandlerRows[t][n];
            row.handlers = RowStorage().data() + block * count;
            row.count = static_cast<uint32_t>(count);
            // Both conditions are needed: no map within the rows has the key, and no record lies
            // beyond them. An entry with a null handler also claims a block, so none can be false
            // although nothing would run.
            row.none = block == 0 && !outside;
        }
    }
    g_eventHandlerRowsFresh = true;
}

// False is the cautious answer. Negative values, numbers from 256 up, Collision events and
// withdrawn rows all give it, so only true lets a caller skip the dispatch.
bool EventHandlerRows_NoneHandles(int32_t type, int32_t number)
{
    const auto t = static_cast<uint32_t>(type);
    const auto n = static_cast<uint32_t>(number);
    if (t >= kEventTypeCount || n >= kEventRowNumbers)
    {
        return false;
    }
    EventHandlerRows_Refresh();
    return g_eventHandlerRows[t][n].none;
}

// ------------------------------------------------------------------------------------------------
// The table
// ------------------------------------------------------------------------------------------------

void Object_Init()
{
    Object_Free();
    g_objectTable = new Hash<CGameObject>(kObjectTableBuckets);
    g_objectCount = 0;
}

bool Object_Prepare()
{
    GetDebugConsole().Output("Preparing %d objects:\n", g_objectCount);
    return true;
}

void Object_Free()
{
    // The rows are cleared before the storage they point into goes. Swapping with an empty vector
    // then gives the memory back, which clear alone would not do.
    EventHandlerRows_MarkStale();
    std::vector<CObjectEvent*>().swap(RowStorage());
    NamesChanged();
    g_objectsByIndex.clear();
    g_objectsByIndex.shrink_to_fit();
    if (g_objectTable == nullptr)
    {
        g_objectCount = 0;
        g_internalObjectIndex = -1;
        return;
    }
    if (CGameObject* internal = g_objectTable->Find(g_internalObjectIndex))
    {
        // Taken out of the table before it is deleted, so that the sweep below does not meet it
        // again and free it twice.
        g_objectTable->Delete(g_internalObjectIndex);
        internal->index = 0;
        delete internal;
    }
    g_internalObjectIndex = -1;
    g_objectCount = 0;
    // The records are collected before the first is deleted, so the table is not walked while its
    // entries are being freed.
    std::vector<CGameObject*> records;
    g_objectTable->ForEach([&](int, CGameObject* record) { records.push_back(record); });
    for (CGameObject* record : records)
    {
        delete record;
    }
    delete g_objectTable;
    g_objectTable = nullptr;
    // Handlers go last, once the event maps pointing at them have been destroyed.
    InstalledEvents().clear();
}

CGameObject* Object_Create(int32_t index)
{
    if (g_objectTable == nullptr)
    {
        Object_Init();
    }
    NamesChanged();
    auto* record = new CGameObject(index);
    g_objectTable->Insert(index, record);
    // Must follow the insertion, because RecordIndex asks the table which record stands at the
    // index.
    RecordIndex(index);
    // The count covers the highest index, not the number of records. Creating index 9 when the
    // count is 4 raises it to 10 and leaves 4 to 8 absent.
    if (index >= g_objectCount)
    {
        g_objectCount = index + 1;
    }
    return record;
}

namespace
{

CGameObject* AddNamedInternalType()
{
    // Read before Object_Create raises the count, so the new index and the number in the name
    // agree.
    const int32_t index = g_objectCount;
    char text[64] = {};
    std::snprintf(text, sizeof text, "%s%d", kInternalObjectPrefix, index);
    CGameObject* record = Object_Create(index);
    record->SetName(text);
    return record;
}

}  // namespace

CGameObject* Object_AddInternal()
{
    CGameObject* record = AddNamedInternalType();
    // Remembering the index is the one difference from Object_Add, and it is what makes
    // Object_Free delete this record first.
    g_internalObjectIndex = record->index;
    return record;
}

void Object_LinkParents()
{
    if (g_objectTable == nullptr)
    {
        return;
    }
    // Clearing needs a pass of its own. The next pass adds to other records' child maps, so
    // clearing in the same pass would wipe children that were already linked.
    g_objectTable->ForEach([](int, CGameObject* record) {
        record->parent = nullptr;
        record->children = ChildMap{4};
    });
    g_objectTable->ForEach([](int, CGameObject* record) {
        if (record->parentIndex < 0 || record->parentIndex > kMaxParentIndex)
        {
            return;
        }
        CGameObject* parent = FindGameObject(record->parentIndex);
        // A type that names itself as parent stays without a link, which keeps the shortest cycle
        // out of the pointer walks.
        if (parent == nullptr || parent == record)
        {
            return;
        }
        record->parent = parent;
        parent->children.Insert(record->index, record);
    });
}

void Object_InstallTable(const ObjectTable& table)
{
    Object_Init();
    std::vector<std::unique_ptr<CObjectEvent>>& events = InstalledEvents();
    events.reserve(table.events.size());
    // All handlers are made first, in table order, because the objects' event entries refer to
    // them by position.
    for (const ObjectEventRecord& record : table.events)
    {
        events.push_back(std::make_unique<CObjectEvent>(record.owner, record.codeIndex));
    }
    for (size_t i = 0; i < table.objects.size(); ++i)
    {
        if (!table.objects[i])
        {
            continue;
        }
        const ObjectTypeRecord& record = *table.objects[i];
        CGameObject* object = Object_Create(static_cast<int32_t>(i));
        object->SetName(record.name.c_str());
        object->sprite = record.sprite;
        object->mask = record.mask;
        object->depth = record.depth;
        object->flags = record.flags;
        object->parentIndex = record.parentIndex;
        object->physics = record.physics;
        object->pointCount = static_cast<int32_t>(record.physics.shapePoints.size());
        for (const auto& [key, position] : record.events)
        {
            // An entry whose position lies past the last handler is skipped. If two keys share a
            // position, the record keeps the type and number written last, and the row of the
            // other key then takes the long way in EventHandlerRows_Refresh.
            if (position < events.size())
            {
                events[position]->type = EventKeyType(key);
                events[position]->number = EventKeyNumber(key);
                object->events.Insert(key, events[position].get());
                object->EventsChanged();
            }
        }
    }
    // Object_Create raised the count only as far as the last record present. With five slots of
    // which the last two are empty, it goes from 3 to 5, so those indices count as handed out.
    g_objectCount = static_cast<int32_t>(table.objects.size());
    NamesChanged();
    g_internalObjectIndex = table.internalObject;
    g_objectSpriteMarker = table.spriteMarker;
    // Comes after all records exist, because a parent may have a higher index than its child.
    Object_LinkParents();
}

CGameObject* FindGameObjectInTable(int32_t index)
{
    if (index >= 0 && index <= kMaxDirectIndex)
    {
        return nullptr;  // g_objectsByIndex holds every such record
    }
    return g_objectTable != nullptr ? g_objectTable->Find(index) : nullptr;
}

bool Object_Exists(int32_t index)
{
    return FindGameObject(index) != nullptr;
}

const char* Object_GetName(int32_t index)
{
    const CGameObject* record = FindGameObject(index);
    // A record without a name reads the same as a missing one, so callers that must tell them
    // apart ask Object_Exists first, as ObjectAssetName does.
    return record != nullptr && record->name != nullptr ? record->name : "<undefined>";
}

int32_t Object_FindIndex(const char* name)
{
    if (g_objectTable == nullptr || name == nullptr)
    {
        return -1;
    }
    if (!g_names.fresh)
    {
        // Table order: bucket by bucket, each bucket in the order its indices were inserted,
        // which is ascending index for every table the runner builds; the first keeps a name.
        g_names.first.clear();
        const int buckets = g_objectTable->BucketCount();
        for (int bucket = 0; bucket < buckets; ++bucket)
        {
            // Stepping by the bucket count visits one bucket's indices in ascending order. With
            // 512 buckets the order is 0, 512, 1024 and so on, then 1, 513, so a name shared by
            // types 1 and 512 resolves to 512.
            for (int32_t i = bucket; i < g_objectCount; i += buckets)
            {
                const CGameObject* record = g_objectTable->Find(i);
                if (record != nullptr && record->name != nullptr)
                {
                    // try_emplace leaves an existing entry untouched, which is what lets the first
                    // holder of a name keep it.
                    g_names.first.try_emplace(record->name, i);
                }
            }
        }
        g_names.fresh = true;
    }
    const auto found = g_names.first.find(std::string_view(name));
    return found != g_names.first.end() ? found->second : -1;
}

namespace
{

// The object types' row of the asset names.
const char* ObjectAssetName(int index)
{
    return Object_Exists(index) ? Object_GetName(index) : nullptr;
}

const AssetNameTable kObjectAssetNames{ObjectAssetName, Object_FindIndex};
// The initialiser registers the look-up pair, and the comma operator turns that call into a value
// a constant can hold. The table has static lifetime, so the pointer passed on stays valid.
[[maybe_unused]] const bool kObjectAssetNamesGiven =
    (SetOwnAssetNameTable(kAssetObject, &kObjectAssetNames), true);

}  // namespace

int32_t Object_Add()
{
    return AddNamedInternalType()->index;
}

bool Object_Delete(int32_t index)
{
    CGameObject* record = FindGameObject(index);
    if (record == nullptr)
    {
        return true;
    }
    // Removal from the table comes first so that RecordIndex reads null and clears the direct
    // slot. The record itself stays usable until the delete below.
    g_objectTable->Delete(index);
    RecordIndex(index);
    NamesChanged();
    // Nothing may keep pointing at the freed record: its children lose their parent and its
    // parent loses the child.
    for (const auto& child : record->children)
    {
        // Only the pointer is cleared. The child's parentIndex keeps its value, and walks by index
        // stop where no record is found.
        child.value->parent = nullptr;
    }
    if (record->parent != nullptr)
    {
        record->parent->children.Remove(index);
    }
    if (index == g_internalObjectIndex)
    {
        g_internalObjectIndex = -1;
    }
    // g_objectCount is not lowered, so the next Object_Add takes a new index instead of reusing
    // this one.
    delete record;
    return true;
}

void Object_ClearAllInstanceLists()
{
    if (g_objectTable != nullptr)
    {
        g_objectTable->ForEach([](int, CGameObject* record) { record->ClearInstanceLists(); });
    }
}

}  // namespace runner
