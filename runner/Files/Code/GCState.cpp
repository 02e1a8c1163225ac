// The collector's lower half: the object table, the mark stack's entries, the generations'
// index ranges and remembered sets, and the barrier owner stack.
#include "Files/Code/GCState.h"

#include <algorithm>

namespace runner
{
namespace gc
{

namespace
{

// Grows the table to (capacity + r) x 3 / 2 entries; the new indices go on the free-index stack,
// the lowest on top.
void GrowTable(CollectorState& s, int sweepSize)
{
    const int capacity = static_cast<int>(s.table.size());
    const int grown = std::max(capacity + 1, (capacity + sweepSize) * 3 / 2);
    s.table.resize(static_cast<size_t>(grown), nullptr);
    for (int i = grown - 1; i >= capacity; --i)
    {
        s.freeIndices.push_back(i);
    }
}

// An empty entry outside the sweep range, found by scanning around the hint; -1 when none.
int ScanForEmptyEntry(const CollectorState& s, int sweepSize)
{
    const int capacity = static_cast<int>(s.table.size());
    const int hint = std::min(s.scanHint, capacity);
    auto emptyAt = [&](int i) { return s.table[static_cast<size_t>(i)] == nullptr; };
    for (int i = hint; i < std::min(capacity, s.sweepStart); ++i)
    {
        if (emptyAt(i))
        {
            return i;
        }
    }
    const int from = std::max(s.sweepEnd, hint);
    const int count = capacity - from + s.sweepEnd - sweepSize;
    for (int n = 0, i = from; n < count; ++n, ++i)
    {
        if (i >= capacity)
        {
            i = 0;
        }
        if (emptyAt(i) && !InSweepRange(s, i))
        {
            return i;
        }
    }
    for (int i = s.sweepEnd; i < hint; ++i)
    {
        if (emptyAt(i))
        {
            return i;
        }
    }
    return -1;
}

}  // namespace

CollectorState::CollectorState()
{
    table.assign(kInitialTableCapacity, nullptr);
    freeIndices.reserve(kInitialTableCapacity);
    for (int i = kInitialTableCapacity - 1; i >= 0; --i)
    {
        freeIndices.push_back(i);
    }
    for (int g = 0; g < kGCGenerationCount; ++g)
    {
        generations[g].number = g;
    }
}

CollectorState& State()
{
    // Made on first use (objects register from static initialisation on) and never destroyed:
    // objects may leave the table during static destruction, the collector's thread runs until
    // the process ends, and everything registered stays reachable through the table.
    static CollectorState* const state = new CollectorState();
    return *state;
}

void RemoveFromRememberedSets(CollectorState& s, VKObjectBase* object, int highestGeneration)
{
    for (int g = 0; g <= highestGeneration && g < kGCGenerationCount; ++g)
    {
        s.generations[g].remembered.Remove(object);
    }
}

int RegisterObject(VKObjectBase* object)
{
    CollectorState& s = State();
    const int sweepSize = s.sweepEnd - s.sweepStart;
    if (s.liveCount >= static_cast<int>(s.table.size()) - sweepSize)
    {
        GrowTable(s, sweepSize);
    }
    int index = -1;
    while (!s.freeIndices.empty())
    {
        const int candidate = s.freeIndices.back();
        s.freeIndices.pop_back();
        if (candidate < static_cast<int>(s.table.size()) && !InSweepRange(s, candidate) &&
            s.table[static_cast<size_t>(candidate)] == nullptr)
        {
            index = candidate;
            break;
        }
    }
    if (index < 0)
    {
        index = ScanForEmptyEntry(s, sweepSize);
    }
    if (index < 0)
    {
        // Entries released inside the sweep range are not counted as free: grow once more.
        const int first = static_cast<int>(s.table.size());
        GrowTable(s, sweepSize);
        s.freeIndices.pop_back();
        index = first;
    }
    s.table[static_cast<size_t>(index)] = object;
    ++s.liveCount;
    s.scanHint = index;
    return index;
}

void ReleaseEntry(VKObjectBase* object, int index, bool onMarkStack)
{
    CollectorState& s = State();
    if (InTable(s, object, index))
    {
        s.table[static_cast<size_t>(index)] = nullptr;
        s.freeIndices.push_back(index);
        s.scanHint = std::min(s.scanHint, index);
        --s.liveCount;
    }
    // Nothing may keep pointing at an object that leaves the table.
    if (onMarkStack)
    {
        for (size_t i = s.markProcessed; i < s.markStack.size(); ++i)
        {
            if (s.markStack[i].object == object)
            {
                s.markStack[i].object = nullptr;
            }
        }
    }
    RemoveFromRememberedSets(s, object, kGCGenerationCount - 1);
}

void PushMarkEntry(VKObjectBase* object, bool force)
{
    State().markStack.push_back({object, static_cast<uint8_t>(force ? 1 : 0)});
}

void ExtendIndexRange(int generation, int index)
{
    if (generation >= 0 && generation < kGCGenerationCount && index >= 0)
    {
        State().generations[generation].ExtendIndexRange(index);
    }
}

}  // namespace gc

GCObjectState g_gcObjectState;

int GetGCAllocGeneration()
{
    return g_gcObjectState.allocGeneration;
}

// ---- Barrier owner stack ---------------------------------------------------------------------

namespace
{

std::vector<VKObjectBase*>& BarrierOwners()
{
    static std::vector<VKObjectBase*> owners;
    return owners;
}

}  // namespace

VKObjectBase* BarrierTopOwner()
{
    const auto& owners = BarrierOwners();
    return owners.empty() ? nullptr : owners.back();
}

void BarrierPushOwner(VKObjectBase* owner)
{
    BarrierOwners().push_back(owner);
}

int BarrierPopOwners(int count)
{
    auto& owners = BarrierOwners();
    const size_t n = std::min(owners.size(), static_cast<size_t>(count > 0 ? count : 0));
    owners.resize(owners.size() - n);
    return static_cast<int>(owners.size());
}

}  // namespace runner
