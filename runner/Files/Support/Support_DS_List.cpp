// Lists, stacks, queues and priority queues: storage, growth, selection, sort and shuffle. The
// text forms are in Support_DS_Text.cpp.
#include "Files/Code/RuntimeError.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_DS_Internal.h"
#include "Platform/ComparisonSort.h"
#include "Platform/Random.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <span>
#include <utility>

namespace runner
{

namespace
{

// Raw moves of whole slots: the references move with them, nothing is counted.
void MoveSlots(RValue* destination, const RValue* source, int64_t count)
{
    // Source and destination may overlap, as when a list shifts its tail by one slot, which is why
    // this is memmove and not memcpy.
    if (count > 0)
    {
        std::memmove(static_cast<void*>(destination), source, sizeof(RValue) * size_t(count));
    }
}

// Makes a slot whose reference moved elsewhere hold nothing.
void Forget(RValue* slot, uint32_t kind)
{
    slot->i64 = 0;
    slot->flags = 0;
    slot->kind = kind;
}

// Swaps of random slot pairs: count x 8 rounds of two draws each (first, then second).
void ShuffleSlots(RValue* items, int32_t count)
{
    // The product is formed in 64 bits because count times 8 leaves the int range above
    // 268,435,455 items. A list of 10 items gets 80 rounds, and an empty one gets none and draws
    // nothing.
    const int64_t rounds = int64_t{count} * 8;
    for (int64_t i = 0; i < rounds; ++i)
    {
        // Two separate statements fix the order of the draws. As arguments of one call their order
        // would be unspecified, and the same random state could give different shuffles.
        const int first = Random_Int(count);
        const int second = Random_Int(count);
        std::swap(items[first], items[second]);
    }
}

// Replaces the slots by copies of every one of the source's capacity slots: the first
// releaseCount old slots are released, the block is sized to the source's and each slot copied
// under the proxy.
RValue* CopySlots(RValue* mine, int64_t releaseCount, const RValue* theirs, int32_t capacity,
                  DS_GCProxy* proxy)
{
    // This runs before anything is copied, so the source must not be the same structure. Each
    // CopyFrom returns early in that case.
    ds::ReleaseRange(mine, 0, releaseCount, kKindUndefined);
    mine = ds::Resize(mine, capacity);
    for (int32_t i = 0; i < capacity; ++i)
    {
        // CopyRange expects slots that hold plain values. A kept block may still carry old bits,
        // so every slot becomes the number 0 first.
        Forget(&mine[i], kKindReal);
    }
    ds::CopyRange(mine, theirs, capacity, proxy);
    return mine;
}

}  // namespace

// ---- List ------------------------------------------------------------------------------------

CDS_List::~CDS_List()
{
    // Clear releases the items but keeps the block, so the block is freed separately here.
    Clear();
    RUNNER_FREE(items);
    items = nullptr;
    capacity = 0;
}

void CDS_List::Reserve(int32_t newCapacity)
{
    items = ds::Resize(items, newCapacity);
    capacity = newCapacity;
}

void CDS_List::Add(const RValue* value)
{
    if (count >= capacity)
    {
        // Growth is by 16 slots below a capacity of 128 and by an eighth from there on: 112 grows
        // to 128, 128 to 144 and 144 to 162. Long lists are thus moved less often as they are
        // filled.
        const int32_t step = capacity < 128 ? 16 : capacity / 8;
        Reserve(count + step);
    }
    // The proxy is prepared before the store because DS_StoreCopy takes it as an argument. Every
    // adder and setter here keeps this order.
    DS_PrepareProxy(proxy, kDSFamilyList, this, value);
    DS_StoreCopy(&items[count], value, proxy);
    ++count;
}

void CDS_List::Insert(int index, const RValue* value)
{
    // An index equal to count is accepted and appends. Anything beyond that is ignored without an
    // error.
    if (index < 0 || index > count)
    {
        return;
    }
    if (count >= capacity)
    {
        Reserve(count + 16);
    }
    // Opens a gap by moving the tail up one slot. With 5 items and index 2, the 3 slots 2..4 move
    // to 3..5.
    MoveSlots(&items[index + 1], &items[index], count - index);
    // The slot still has the bits of the item that moved up, whose reference now belongs to the
    // next slot. Blanking it without a release keeps the store below from treating that reference
    // as its own.
    Forget(&items[index], kKindUndefined);
    DS_PrepareProxy(proxy, kDSFamilyList, this, value);
    DS_StoreCopy(&items[index], value, proxy);
    ++count;
}

void CDS_List::Delete(int index)
{
    if (index < 0 || index >= count)
    {
        return;
    }
    // The item is released before the move, because the move overwrites its slot and the reference
    // would be lost.
    ds::Release(&items[index], kKindUndefined);
    MoveSlots(&items[index], &items[index + 1], count - index - 1);
    // After the move the last slot duplicates its neighbour, so it is blanked, not released.
    // Otherwise two slots would claim one reference. When the last item is deleted nothing moves,
    // and this only resets its slot.
    Forget(&items[count - 1], kKindReal);
    --count;
}

void CDS_List::Replace(int index, const RValue* value)
{
    if (index < 0 || index >= count)
    {
        return;
    }
    DS_PrepareProxy(proxy, kDSFamilyList, this, value);
    DS_StoreCopy(&items[index], value, proxy);
}

void CDS_List::Set(int index, const RValue* value, RValue* previous)
{
    if (index < 0)
    {
        ReportRuntimeError("DS_LIST index is negative (%d)\n", index);
        return;
    }
    // The size and capacity are worked out in 64 bits: a position near the top of the int range
    // must not wrap, and a growth that cannot be made leaves the list as it was.
    const int64_t newCount = std::max<int64_t>(count, int64_t{index} + 1);
    // Growth leaves 16 spare slots. Setting index 20 in a new list gives a count of 21 and a
    // capacity of 37.
    if (newCount >= capacity)
    {
        const int64_t newCapacity = newCount + 16;
        if (newCapacity > INT32_MAX)
        {
            return;
        }
        RValue* grown = static_cast<RValue*>(
            RUNNER_REALLOC(items, sizeof(RValue) * static_cast<uint64_t>(newCapacity)));
        if (grown == nullptr)
        {
            return;
        }
        items = grown;
        capacity = static_cast<int32_t>(newCapacity);
    }
    // Setting past the end extends the list. Index 5 in a list of 2 makes the count 6, and
    // positions 2..4 become items with whatever their slots hold.
    count = static_cast<int32_t>(newCount);
    // The old value has to be read before the store below replaces it.
    if (previous != nullptr)
    {
        AssignValue(previous, &items[index]);
    }
    DS_PrepareProxy(proxy, kDSFamilyList, this, value);
    DS_StoreCopy(&items[index], value, proxy);
}

// Linear search with the tolerance of DS_Precision. The first match wins, so later duplicates are
// not reported.
int CDS_List::FindIndex(const RValue* value) const
{
    for (int i = 0; i < count; ++i)
    {
        if (ds::Equal(&items[i], value))
        {
            return i;
        }
    }
    return -1;
}

// The pointer leads into the item block, so it must not be kept across a call that can grow the
// list or shift its items.
RValue* CDS_List::GetItem(int index)
{
    return index >= 0 && index < count ? &items[index] : nullptr;
}

void CDS_List::Clear()
{
    // Destroying a marked item can clear another list or map, which takes the lock again on the
    // same thread. This relies on the lock being re-entrant.
    DsMutexGuard lock;
    // The list gets its stamp before any item is visited, so a nested structure that refers back
    // to this list finds it already reached and does not destroy it again.
    ds::DestructionPass pass(visitStamp);
    for (int i = 0; i < count; ++i)
    {
        // The mark and the handle are read from the item, so this must come before the release
        // that wipes both.
        DS_DestroyMarked(&items[i]);
        ds::Release(&items[i], kKindUndefined);
    }
    // The block and its capacity stay for reuse, unlike in a stack or priority queue, whose Clear
    // frees the storage.
    count = 0;
    DS_DetachProxy(proxy);
}

void CDS_List::Sort(bool ascending)
{
    // Multiplying the comparison by -1 reverses the order. Equal items compare as 0 either way, so
    // neither is placed before the other, as a comparison sort requires.
    const int factor = ascending ? 1 : -1;
    ComparisonSort(
        std::span<RValue>(items, size_t(count)),
        [factor](const RValue& a, const RValue& b) { return ds::Compare(&a, &b) * factor < 0; });
}

void CDS_List::Shuffle()
{
    ShuffleSlots(items, count);
}

void CDS_List::CopyFrom(const CDS_List* source)
{
    if (source == nullptr)
    {
        // A null source empties the list through Clear, which also destroys nested structures. A
        // real source only releases the old values, and structures they mark stay alive.
        Clear();
        return;
    }
    if (source == this)
    {
        return;
    }
    // The proxy is settled first because the copies made next are stored under it.
    DS_ShareProxy(proxy, source->proxy, kDSFamilyList, this);
    items = CopySlots(items, count, source->items, source->capacity, proxy);
    capacity = source->capacity;
    count = source->count;
}

// ---- Stack -----------------------------------------------------------------------------------

CDS_Stack::~CDS_Stack()
{
    Clear();
}

void CDS_Stack::Push(const RValue* value)
{
    if (count >= capacity)
    {
        items = ds::Resize(items, count + 16);
        capacity = count + 16;
    }
    DS_PrepareProxy(proxy, kDSFamilyStack, this, value);
    DS_StoreCopy(&items[count], value, proxy);
    ++count;
}

bool CDS_Stack::Pop(RValue* out)
{
    if (count == 0)
    {
        return false;
    }
    // The count drops first, so it is now the index of the top item. The value is copied out
    // before its slot is released.
    --count;
    AssignValue(out, &items[count]);
    ds::Release(&items[count], kKindUndefined);
    return true;
}

RValue* CDS_Stack::Top()
{
    return count > 0 ? &items[count - 1] : nullptr;
}

void CDS_Stack::Clear()
{
    // Marked values are not followed here: a stack releases its values but destroys no structures
    // that they name.
    ds::ReleaseRange(items, 0, count, kKindUndefined);
    RUNNER_FREE(items);
    items = nullptr;
    count = 0;
    capacity = 0;
    DS_DetachProxy(proxy);
}

void CDS_Stack::CopyFrom(const CDS_Stack* source)
{
    if (source == nullptr)
    {
        Clear();
        return;
    }
    if (source == this)
    {
        return;
    }
    DS_ShareProxy(proxy, source->proxy, kDSFamilyStack, this);
    items = CopySlots(items, count, source->items, source->capacity, proxy);
    capacity = source->capacity;
    count = source->count;
}

// ---- Queue -----------------------------------------------------------------------------------

CDS_Queue::~CDS_Queue()
{
    Clear();
    RUNNER_FREE(items);
    items = nullptr;
}

void CDS_Queue::Enqueue(const RValue* value)
{
    // Growth depends on tail, not on the number of live items, because slots before head are not
    // reused until Dequeue compacts the block.
    if (tail >= capacity)
    {
        items = ds::Resize(items, tail + 16);
        capacity = tail + 16;
    }
    DS_PrepareProxy(proxy, kDSFamilyQueue, this, value);
    DS_StoreCopy(&items[tail], value, proxy);
    ++tail;
}

bool CDS_Queue::Dequeue(RValue* out)
{
    if (head == tail)
    {
        return false;
    }
    AssignValue(out, &items[head]);
    ds::Release(&items[head], kKindUndefined);
    ++head;
    // Compacts once more than 16 slots, and more than half of the used part, are spent. With tail
    // at 40 this happens when head reaches 21: the 19 live items move to the front, tail becomes
    // 19 and head 0. Short queues skip the move, and long ones do it rarely.
    if (head > 16 && head > tail / 2)
    {
        const int32_t live = tail - head;
        MoveSlots(items, &items[head], live);
        for (int32_t i = live; i < tail; ++i)
        {
            // The references of these slots have moved to the front or were released earlier, so
            // they are blanked without a release.
            Forget(&items[i], kKindUndefined);
        }
        tail = live;
        head = 0;
    }
    return true;
}

RValue* CDS_Queue::Head()
{
    return head != tail ? &items[head] : nullptr;
}

RValue* CDS_Queue::Tail()
{
    // The newest item sits just below tail, since tail is the next free slot.
    return head != tail ? &items[tail - 1] : nullptr;
}

void CDS_Queue::Clear()
{
    ds::ReleaseRange(items, 0, capacity, kKindUndefined);
    head = 0;
    tail = 0;
    // The block is kept although the capacity becomes 0, so the next Enqueue resizes it to 16
    // slots. The destructor frees it.
    capacity = 0;
    DS_DetachProxy(proxy);
}

void CDS_Queue::CopyFrom(const CDS_Queue* source)
{
    if (source == nullptr)
    {
        Clear();
        return;
    }
    if (source == this)
    {
        return;
    }
    DS_ShareProxy(proxy, source->proxy, kDSFamilyQueue, this);
    // The whole block is copied, spent slots included, so the source's head and tail fit the copy
    // unchanged.
    items = CopySlots(items, capacity, source->items, source->capacity, proxy);
    capacity = source->capacity;
    tail = source->tail;
    head = source->head;
}

// ---- Priority queue --------------------------------------------------------------------------

CDS_Priority::~CDS_Priority()
{
    Clear();
}

void CDS_Priority::Add(const RValue* value, const RValue* priority)
{
    if (count >= valueCapacity)
    {
        // Values and priorities are parallel arrays: index i in both forms one pair. They must
        // grow, move and shrink together.
        values = ds::Resize(values, count + 16);
        priorities = ds::Resize(priorities, count + 16);
        valueCapacity = count + 16;
        priorityCapacity = count + 16;
    }
    DS_PrepareProxy(proxy, kDSFamilyPriority, this, value);
    DS_PrepareProxy(proxy, kDSFamilyPriority, this, priority);
    DS_StoreCopy(&values[count], value, proxy);
    DS_StoreCopy(&priorities[count], priority, proxy);
    ++count;
}

namespace
{

// Only the first equal value is found. If a value was added twice, changing, finding or deleting
// it affects the pair at the lower index.
int FindPair(const RValue* values, int count, const RValue* value)
{
    for (int i = 0; i < count; ++i)
    {
        if (ds::Equal(&values[i], value))
        {
            return i;
        }
    }
    return -1;
}

}  // namespace

void CDS_Priority::ChangePriority(const RValue* value, const RValue* priority)
{
    const int i = FindPair(values, count, value);
    if (i >= 0)
    {
        DS_PrepareProxy(proxy, kDSFamilyPriority, this, priority);
        DS_StoreCopy(&priorities[i], priority, proxy);
    }
}

RValue* CDS_Priority::FindPriority(const RValue* value)
{
    const int i = FindPair(values, count, value);
    return i >= 0 ? &priorities[i] : nullptr;
}

void CDS_Priority::DeleteValue(const RValue* value)
{
    const int i = FindPair(values, count, value);
    if (i >= 0)
    {
        RemovePair(i, nullptr);
    }
}

// Scans all pairs, as they are kept unsorted. The sign is 1 for the highest priority and -1 for
// the lowest. The strict comparison keeps the first of equals: priorities 2, 5, 5 give index 1 for
// the maximum and 0 for the minimum.
int CDS_Priority::Select(int sign) const
{
    if (count == 0)
    {
        return -1;
    }
    int best = 0;
    for (int i = 1; i < count; ++i)
    {
        if (ds::Compare(&priorities[i], &priorities[best]) * sign > 0)
        {
            best = i;
        }
    }
    return best;
}

RValue* CDS_Priority::FindMax()
{
    const int best = Select(1);
    return best >= 0 ? &values[best] : nullptr;
}

RValue* CDS_Priority::FindMin()
{
    const int best = Select(-1);
    return best >= 0 ? &values[best] : nullptr;
}

void CDS_Priority::RemovePair(int index, RValue* valueOut)
{
    if (valueOut != nullptr)
    {
        AssignValue(valueOut, &values[index]);
    }
    ds::Release(&values[index], kKindUndefined);
    ds::Release(&priorities[index], kKindUndefined);
    const int last = count - 1;
    // The last pair fills the hole, so removal moves one pair but does not keep insertion order.
    // With A, B, C at equal priority, DeleteMax takes A, C moves to index 0, and the next
    // DeleteMax takes C.
    if (index != last)
    {
        values[index] = values[last];
        priorities[index] = priorities[last];
        // The assignment moved the references to the filled slot. Clear releases every slot up to
        // the capacity, so a leftover copy here would be released twice.
        Forget(&values[last], kKindUndefined);
        Forget(&priorities[last], kKindUndefined);
    }
    --count;
}

void CDS_Priority::DeleteMax(RValue* out)
{
    RValue zero{};
    // An empty queue leaves out with this zero value, so the caller never sees what out held
    // before.
    AssignValue(out, &zero);
    const int best = Select(1);
    if (best >= 0)
    {
        RemovePair(best, out);
    }
}

void CDS_Priority::DeleteMin(RValue* out)
{
    RValue zero{};
    AssignValue(out, &zero);
    const int best = Select(-1);
    if (best >= 0)
    {
        RemovePair(best, out);
    }
}

void CDS_Priority::Clear()
{
    // Runs to the capacity, not the count. Slots without a pair hold plain values, so releasing
    // them does no harm.
    ds::ReleaseRange(values, 0, valueCapacity, kKindUndefined);
    ds::ReleaseRange(priorities, 0, priorityCapacity, kKindUndefined);
    RUNNER_FREE(values);
    RUNNER_FREE(priorities);
    values = nullptr;
    priorities = nullptr;
    count = 0;
    valueCapacity = 0;
    priorityCapacity = 0;
    DS_DetachProxy(proxy);
}

void CDS_Priority::CopyFrom(const CDS_Priority* source)
{
    if (source == nullptr)
    {
        Clear();
        return;
    }
    if (source == this)
    {
        return;
    }
    DS_ShareProxy(proxy, source->proxy, kDSFamilyPriority, this);
    // Both arrays are copied in full with their own capacities, which keeps the pairs aligned by
    // index.
    values = CopySlots(values, valueCapacity, source->values, source->valueCapacity, proxy);
    priorities = CopySlots(priorities, priorityCapacity, source->priorities,
                           source->priorityCapacity, proxy);
    valueCapacity = source->valueCapacity;
    priorityCapacity = source->priorityCapacity;
    count = source->count;
}

}  // namespace runner
