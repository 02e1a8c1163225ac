// The registries an instance sits in besides its object type's lists:
// - the instance-id map: a chained hash of 512 buckets (bucket = id & 511), each bucket a
//   doubly linked list of {id, instance} nodes (from the shared node pool) appended at the
//   tail. A lookup returns the
//   instance whether or not it is marked destroyed, and nothing for a negative id;
// - the three deferred lists, each holding an instance at most once: activation changes,
//   object changes and depth changes, flushed by the frame step after each event stage;
// - the staleness flags of the cached instance arrays of the instance built-ins;
// - the count of instances destroyed and not yet removed by the room.
//
// Thread: main thread.
#pragma once

#include "Platform/OpenHashMap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace runner
{

class CInstance;

// Instance ids of room instances start here; lower non-negative selectors are object indices.
constexpr int32_t kFirstInstanceId = 100000;

class CInstanceMap
{
public:
    static constexpr int kBucketCount = 512;

    CInstanceMap() = default;
    ~CInstanceMap() { Clear(); }
    CInstanceMap(const CInstanceMap&) = delete;
    CInstanceMap& operator=(const CInstanceMap&) = delete;

    // Appends a node at the tail of the id's bucket.
    void Insert(int32_t id, CInstance* instance);
    // The first node's instance for the id; null for a negative id or none.
    CInstance* Find(int32_t id) const;
    // Unlinks the first node holding this instance under the id (any id, as Insert takes any);
    // false when there is none.
    bool Remove(int32_t id, const CInstance* instance);
    // Frees every node; the instances are untouched.
    void Clear();
    int32_t Count() const { return count_; }

    // Calls visit(instance) for every node, bucket by bucket, each bucket from its head.
    template <typename Visit>
    void ForEach(Visit&& visit) const
    {
        for (const Bucket& bucket : buckets_)
        {
            for (Node* node = bucket.first; node != nullptr; node = node->next)
            {
                visit(node->instance);
            }
        }
    }

    // Fetches the id's entry ahead of a look-up or insertion (OpenHashMap::Prefetch).
    void Prefetch(int32_t id) const { firstById_.Prefetch(id); }
    // True when some id is held by more than one node.
    bool HasRepeatedIds() const { return count_ != firstById_.Count(); }

private:
    friend void DeleteAllInstances();

    struct Node
    {
        Node* next;
        Node* previous;
        int32_t id;
        CInstance* instance;
    };
    struct Bucket
    {
        Node* first = nullptr;
        Node* last = nullptr;
    };

    void Unlink(Bucket& bucket, Node* node);

    // The first node of each id and the number of nodes holding it: finding and removing an
    // instance go straight to its node instead of walking a bucket, whose chain grows with the
    // instances of the room, so a room end is linear in the instances it removes.
    struct IdSlot
    {
        Node* first;
        CInstance* firstInstance;  // first's instance, so that Find reads no node
        int32_t count;
    };

    Bucket buckets_[kBucketCount];
    int32_t count_ = 0;
    // Ids come in runs (a room's placed instances, the id counter).
    OpenHashMap<int32_t, IdSlot, RunIntKey> firstById_;
};

// A growable array of instances that holds each at most once, keeping insertion order.
class DeferredInstanceList
{
public:
    // Appends unless the instance is already there.
    void Add(CInstance* instance);
    // Removes the instance keeping the order of the others; false when it was not there.
    bool Remove(const CInstance* instance);
    bool Contains(const CInstance* instance) const;
    void Clear() { items_.clear(); }
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    CInstance* operator[](int32_t i) const { return items_[static_cast<size_t>(i)]; }

private:
    std::vector<CInstance*> items_;
};

extern CInstanceMap g_instanceMap;
extern DeferredInstanceList g_activationChangeList;
extern DeferredInstanceList g_objectChangeList;
extern DeferredInstanceList g_depthChangeList;
// Raised when an instance is destroyed, activated or deactivated; the instance built-ins lower
// them when they rebuild their arrays.
extern bool g_activeArrayStale;
extern bool g_deactivatedArrayStale;
// Instances destroyed and not yet removed by the room.
extern int32_t g_destroyedInstanceCount;

// Takes the instance out of all three deferred lists.
void RemoveFromDeferredLists(CInstance* instance);

// The last instance id given out; the next room instance takes one more.
extern int32_t g_lastInstanceId;

}  // namespace runner
