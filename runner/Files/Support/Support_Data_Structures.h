// The data structures that game logic holds by handle: lists, stacks, queues, priority queues,
// maps and grids, with their collector proxies and their text form.
//
// Every family keeps script values in arrays of 16-byte value slots it owns. A stored value is a
// copy with its whole kind word, so the nested-structure marks of the top byte (kKindMarkMap,
// kKindMarkList) travel with it: a string shares its holder, an array or struct shares its object
// and passes the write barrier with the structure's proxy as owner. Slots outside the live range
// hold no reference. Values compare with CompareValues within DS_Precision, never raising.
//
// The proxy (DS_GCProxy, object kind 7) is the bridge to the collector: a structure makes one
// just before it first stores an array, struct, method or accessor; the proxy is pinned as a root
// and marks the structure's values in every collection. Clearing (or destroying) detaches it.
//
// A list item or map value carrying a mark names a nested list or map by handle: clearing or
// destroying the owner destroys that structure too, each one at most once per destruction pass
// (visit stamps), so cycles and self-marks are safe.
//
// The handle tables, the "DsMutex" lock and the built-ins are Support_DS_Handles.h and
// Function_Data_Structures.h. The storage here takes no lock except CDS_List::Clear and
// CDS_Map::Clear, which may destroy other structures in the tables. Main thread, except map
// fills by other threads under the lock.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Support/Support_Stream.h"
#include "Platform/Hash.h"

#include <cstdint>
#include <memory>

namespace runner
{

// Family numbers: ds_exists's type argument and the proxy's family.
enum DSFamily : int32_t
{
    kDSFamilyDetached = -1,
    kDSFamilyMap = 1,
    kDSFamilyList = 2,
    kDSFamilyStack = 3,
    kDSFamilyQueue = 4,
    kDSFamilyGrid = 5,
    kDSFamilyPriority = 6,
};

// The tolerance of every comparison of the data structures (1e-8 at start).
extern double DS_Precision;
// DS_Precision := |x| (ds_set_precision).
void DS_SetPrecision(double x);

// The runner's index-checking flag: on at start, off in release mode (kfl_release_mode). Grid
// cell access checks handles and bounds while it is on; the grid statistics warn of mixed kinds.
extern bool g_indexChecking;

// ---- Collector proxy -------------------------------------------------------------------------

class DS_GCProxy : public VKObjectBase
{
public:
    // Registered with the collector, object kind 7, pinned as a root.
    DS_GCProxy(int32_t family, void* structure);

    // The base marking, then every value the structure holds.
    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    // Frees the (empty) properties and deletes the proxy; never touches the structure.
    void FreeContents(bool keepMap) override;
    void FreeContentsOnGCThread(GCDeferredRelease* deferred) override;

    int32_t family;   // a DSFamily; kDSFamilyDetached once the structure let it go
    void* structure;  // the structure it stands for
};

// Lets the proxy go: family -1, unpinned, the structure's pointer null. The collector frees it.
void DS_DetachProxy(DS_GCProxy*& proxy);

// True for the kinds whose objects the collector manages: array, struct or method, accessor.
bool DS_IsCollected(const RValue* value);
// Makes the structure's proxy when it has none and value is of a collected kind.
void DS_PrepareProxy(DS_GCProxy*& proxy, int32_t family, void* structure, const RValue* value);
// Gives a copy's destination a proxy of its own when the source has one and it has none.
void DS_ShareProxy(DS_GCProxy*& proxy, const DS_GCProxy* sourceProxy, int32_t family,
                   void* structure);
// Replaces slot by a copy of value (kind word whole), with proxy (when any) as barrier owner.
void DS_StoreCopy(RValue* slot, const RValue* value, DS_GCProxy* proxy);

// ---- Nested destruction ----------------------------------------------------------------------

// The stamp of the destruction pass in progress, 0 when none runs. Lists and maps whose stamp
// equals it are being destroyed (or are where the pass began) and are never entered again.
uint32_t DS_CurrentPassStamp();

// ---- Text form -------------------------------------------------------------------------------

// Appends the value record of value: its kind code (marks dropped) and payload. An array met
// again inside itself is written as undefined; kinds with no text form are written as the bare
// code with "Attempting to WriteValue for unsupported type %d\n" on the debug console.
void DS_WriteValue(CStream& stream, const RValue* value);
// Decodes the hexadecimal pairs of a legacy map text field up to ':', ',' or the end, moving the
// cursor to that terminator; null (cursor unmoved) when the field holds a character that is not
// an upper-case hexadecimal digit.
StreamText DS_DecodeHexString(const char** cursor);

// ---- List, stack, queue, priority queue ------------------------------------------------------

class CDS_List
{
public:
    CDS_List() = default;
    // Clear, then frees the storage.
    virtual ~CDS_List();
    CDS_List(const CDS_List&) = delete;
    CDS_List& operator=(const CDS_List&) = delete;

    // Appends a copy; capacity grows by 16 below 128 slots, else by an eighth.
    void Add(const RValue* value);
    // 0 <= index <= count: inserts before index (count appends); other indices do nothing.
    void Insert(int index, const RValue* value);
    // 0 <= index < count: removes the item; the freed end slot becomes the number 0.
    void Delete(int index);
    // 0 <= index < count: replaces the item.
    void Replace(int index, const RValue* value);
    // index < 0 raises "DS_LIST index is negative (%d)\n". A larger index grows the list to
    // index + 1. previous (when given) receives a copy of what the slot held first.
    void Set(int index, const RValue* value, RValue* previous = nullptr);
    // The first index holding an equal value, -1 when none.
    int FindIndex(const RValue* value) const;
    // The slot of an item, null outside 0..count-1.
    RValue* GetItem(int index);
    int Size() const { return count; }
    bool Empty() const { return count == 0; }
    // Under "DsMutex": destroys the structures that marked items name, releases every item
    // (the slots become undefined), count 0, proxy detached. Storage stays.
    void Clear();
    void Sort(bool ascending);
    // count x 8 swaps of two random slots.
    void Shuffle();
    // Copies every storage slot of source (null: Clear).
    void CopyFrom(const CDS_List* source);
    StreamText WriteToString() const;
    // False, list unchanged, for a text that is not a list of an accepted version or is damaged.
    bool ReadFromString(const char* text, bool legacy);

    int32_t count = 0;
    int32_t capacity = 0;
    RValue* items = nullptr;
    uint32_t visitStamp = 0;
    DS_GCProxy* proxy = nullptr;

private:
    void Reserve(int32_t newCapacity);
};

class CDS_Stack
{
public:
    CDS_Stack() = default;
    virtual ~CDS_Stack();
    CDS_Stack(const CDS_Stack&) = delete;
    CDS_Stack& operator=(const CDS_Stack&) = delete;

    void Push(const RValue* value);
    // out := a copy of the top value, which then leaves the stack (its slot becomes undefined);
    // false, out untouched, when empty.
    bool Pop(RValue* out);
    RValue* Top();
    int Size() const { return count; }
    bool Empty() const { return count == 0; }
    // Releases the items and frees the storage; proxy detached.
    void Clear();
    void CopyFrom(const CDS_Stack* source);
    StreamText WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);

    int32_t count = 0;
    int32_t capacity = 0;
    RValue* items = nullptr;  // bottom first
    DS_GCProxy* proxy = nullptr;
};

class CDS_Queue
{
public:
    CDS_Queue() = default;
    virtual ~CDS_Queue();
    CDS_Queue(const CDS_Queue&) = delete;
    CDS_Queue& operator=(const CDS_Queue&) = delete;

    void Enqueue(const RValue* value);
    // out := a copy of the head value, which then leaves the queue (its slot becomes undefined);
    // false when empty. Compacts when the new head is above 16 and above tail / 2.
    bool Dequeue(RValue* out);
    RValue* Head();
    RValue* Tail();
    int Size() const { return tail - head; }
    bool Empty() const { return head == tail; }
    // head and tail 0, every slot released, capacity 0 (the storage is kept for reuse).
    void Clear();
    void CopyFrom(const CDS_Queue* source);
    StreamText WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);

    int32_t tail = 0;  // one past the newest value
    int32_t head = 0;  // the oldest value
    int32_t capacity = 0;
    RValue* items = nullptr;
    DS_GCProxy* proxy = nullptr;
};

class CDS_Priority
{
public:
    CDS_Priority() = default;
    virtual ~CDS_Priority();
    CDS_Priority(const CDS_Priority&) = delete;
    CDS_Priority& operator=(const CDS_Priority&) = delete;

    void Add(const RValue* value, const RValue* priority);
    void ChangePriority(const RValue* value, const RValue* priority);
    // The priority of the first pair whose value is equal, or null.
    RValue* FindPriority(const RValue* value);
    void DeleteValue(const RValue* value);
    // The value of the highest (lowest) priority, the lowest index winning ties; null when empty.
    RValue* FindMax();
    RValue* FindMin();
    // out := the number 0, then, when not empty, the selected value, which leaves the queue.
    void DeleteMax(RValue* out);
    void DeleteMin(RValue* out);
    int Size() const { return count; }
    bool Empty() const { return count == 0; }
    void Clear();
    void CopyFrom(const CDS_Priority* source);
    StreamText WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);

    int32_t count = 0;
    int32_t valueCapacity = 0;
    RValue* values = nullptr;
    int32_t priorityCapacity = 0;
    RValue* priorities = nullptr;
    DS_GCProxy* proxy = nullptr;

private:
    // The index of the best priority (sign 1 maximum, -1 minimum), -1 when empty.
    int Select(int sign) const;
    // Releases pair index and moves the last pair into it.
    void RemovePair(int index, RValue* valueOut);
};

// ---- Map -----------------------------------------------------------------------------------

// One key and its value, in a block of its own.
struct DSMapEntry
{
    RValue key;
    RValue value;
};

// The key hash of a map: the runner's CRC of the number's bytes, of the text, of the payload
// pointer, or of the converted number (int32, int64, null, bool, iterator); undefined and unset
// hash to 0. The marks are ignored.
uint32_t DS_ValueHash(const RValue* key);

class CDS_Map
{
public:
    using Table = Hash<DSMapEntry>;
    using Node = Table::Node;

    // 256 buckets.
    CDS_Map();
    // bucketCount buckets; a count below 1 makes the default 256.
    explicit CDS_Map(int bucketCount);
    // Clear, then frees the table.
    ~CDS_Map();
    CDS_Map(const CDS_Map&) = delete;
    CDS_Map& operator=(const CDS_Map&) = delete;

    DSMapEntry* Find(const RValue* key) const;
    bool Exists(const RValue* key) const { return Find(key) != nullptr; }
    // False, nothing changed, when the key exists; else appends the entry.
    bool Add(const RValue* key, const RValue* value);
    // A string key with the string value, or the number when value is null.
    bool AddCString(const char* key, double number, const char* value);
    // Raises "Illegal key type for ds_map" for vec3, vec4, vec44, accessor, null and kinds above
    // bool (the store still goes ahead when errors are suppressed). An existing key gets the new
    // key and value in its place; previous receives the old value (the new one for a new key).
    void Set(const RValue* key, const RValue* value, RValue* previous = nullptr);
    // Absent key: Add, false. Else the value is replaced, true.
    bool Replace(const RValue* key, const RValue* value);
    // Removes the entry; what its value marks is not destroyed.
    void Delete(const RValue* key);
    DSMapEntry* FindFirst() const;
    DSMapEntry* FindLast() const;
    // The entry after (before) the first equal key in iteration order, null at the end or for a
    // key not present.
    DSMapEntry* FindNext(const RValue* key) const;
    DSMapEntry* FindPrevious(const RValue* key) const;
    int Size() const { return table_->Count(); }
    bool Empty() const { return table_->Count() == 0; }
    int BucketCount() const { return table_->BucketCount(); }
    // Under "DsMutex": destroys what the values mark, releases every entry; proxy detached.
    void Clear();
    // Own entries freed (nothing nested destroyed), then copies of the source's appended in its
    // iteration order.
    void CopyFrom(const CDS_Map* source);
    StreamText WriteToString() const;
    // Clears the map; false for a null or too short text, an unaccepted version or a damaged
    // text (the map then stays empty).
    bool ReadFromString(const char* text);

    // Calls visit(entry) in iteration order: buckets ascending, each from its first node.
    template <typename Visit>
    void ForEachEntry(Visit&& visit) const
    {
        table_->ForEach([&](int, DSMapEntry* entry) { visit(entry); });
    }

    // Appends an entry with copies of key and value without looking the key up.
    void AppendEntry(const RValue* key, const RValue* value, uint32_t hash);

    uint32_t visitStamp = 0;
    DS_GCProxy* proxy = nullptr;

private:
    // Frees every node and entry, releasing keys and values; nested structures are destroyed
    // when destroyNested is set.
    void FreeEntries(bool destroyNested);

    // Finds the node of key, whose hash is given.
    Node* FindNode(const RValue* key, uint32_t hash) const;

    std::unique_ptr<Table> table_;
};

// ---- Grid ----------------------------------------------------------------------------------

// Cell operations of the grid's set, add and multiply forms.
enum DSGridOp : int32_t
{
    kDSGridSet = 1,
    kDSGridAdd = 2,
    kDSGridMultiply = 3,
};

class CDS_Grid
{
public:
    CDS_Grid(int width, int height);
    ~CDS_Grid();
    CDS_Grid(const CDS_Grid&) = delete;
    CDS_Grid& operator=(const CDS_Grid&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The cell (x, y), which must be inside.
    RValue* Cell(int x, int y) const { return &cells[static_cast<int64_t>(y) * width + x]; }

    // Every old cell released; a size below 1 leaves no cells, else every cell the number 0.
    void SetSize(int newWidth, int newHeight);
    // Keeps the cells inside both sizes; new cells 0.
    void Resize(int newWidth, int newHeight);
    void CopyFrom(const CDS_Grid* source);
    // Every cell a copy of value.
    void Clear(const RValue* value);

    // Applies the operation to one cell; outside the grid prints the writing message naming
    // gridIndex and changes nothing.
    void SetCell(int gridIndex, int op, int x, int y, const RValue* value);
    void ApplyRegion(int op, int x1, int y1, int x2, int y2, const RValue* value);
    void ApplyDisk(int op, double cx, double cy, double r, const RValue* value);
    // Applies the operation to this grid's cells from source's region placed at (xpos, ypos);
    // source may be this grid.
    void ApplyGridRegion(int op, const CDS_Grid* source, int x1, int y1, int x2, int y2, int xpos,
                         int ypos);

    // The reductions leave result untouched when the area has no cells (max, min).
    void GetMax(RValue* result, int x1, int y1, int x2, int y2) const;
    void GetMin(RValue* result, int x1, int y1, int x2, int y2) const;
    double GetMean(int x1, int y1, int x2, int y2) const;
    double GetSum(int x1, int y1, int x2, int y2) const;
    void GetDiskMax(RValue* result, double cx, double cy, double r) const;
    void GetDiskMin(RValue* result, double cx, double cy, double r) const;
    double GetDiskMean(double cx, double cy, double r) const;
    double GetDiskSum(double cx, double cy, double r) const;

    bool ValueExists(int x1, int y1, int x2, int y2, const RValue* value) const;
    int ValueX(int x1, int y1, int x2, int y2, const RValue* value) const;
    int ValueY(int x1, int y1, int x2, int y2, const RValue* value) const;
    bool ValueDiskExists(double cx, double cy, double r, const RValue* value) const;
    int ValueDiskX(double cx, double cy, double r, const RValue* value) const;
    int ValueDiskY(double cx, double cy, double r, const RValue* value) const;

    // Reorders whole rows by the column (direction +1 ascending, -1 descending).
    void SortColumn(int column, int direction);
    void Shuffle();

    StreamText WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);

    // Applies an operation to one cell under the grid's proxy.
    void ApplyOp(int op, RValue* cell, const RValue* value);
    // Stores a copy of value into a cell, making the proxy when needed.
    void StoreCell(RValue* cell, const RValue* value);

    RValue* cells = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    DS_GCProxy* proxy = nullptr;
};

}  // namespace runner
