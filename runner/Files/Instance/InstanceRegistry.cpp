/*
 * Keeps the global registries through which instances are found by id and queued for deferred
 * changes. The id map stores each node twice over: in a bucket chain that keeps insertion order,
 * and through a per-id slot that leads straight to the first node. Insert and Unlink must update
 * both together, and Remove and Clear go through Unlink for that reason. The registries hold plain
 * pointers and do not delete instances, so an instance has to be taken out before its memory goes.
 */
#include "Files/Instance/InstanceRegistry.h"

#include "Platform/NodePool.h"

#include <algorithm>

namespace runner
{

// Starts one below the first room id, so that the first increment gives 100000.
int32_t g_lastInstanceId = kFirstInstanceId - 1;

CInstanceMap g_instanceMap;
DeferredInstanceList g_activationChangeList;
DeferredInstanceList g_objectChangeList;
DeferredInstanceList g_depthChangeList;
bool g_activeArrayStale = false;
bool g_deactivatedArrayStale = false;
int32_t g_destroyedInstanceCount = 0;

// ------------------------------------------------------------------------------------------------
// The instance-id map
// ------------------------------------------------------------------------------------------------

void CInstanceMap::Insert(int32_t id, CInstance* instance)
{
    auto* node = static_cast<Node*>(NodePool<sizeof(Node)>::Shared().Take());
    node->next = nullptr;
    node->id = id;
    node->instance = instance;
    // The mask gives a valid bucket for negative ids too: 100000 falls in bucket 160, and -1 in
    // bucket 511.
    Bucket& bucket = buckets_[id & (kBucketCount - 1)];
    node->previous = bucket.last;
    (bucket.last != nullptr ? bucket.last->next : bucket.first) = node;
    bucket.last = node;
    ++count_;
    bool inserted = false;
    auto* slot = firstById_.FindOrInsert(id, IdSlot{node, instance, 1}, &inserted);
    if (!inserted)
    {
        // A repeated id keeps its earlier first node, so Find goes on answering with the instance
        // inserted first.
        ++slot->value.count;
    }
}

CInstance* CInstanceMap::Find(int32_t id) const
{
    // Insert accepts negative ids, and ForEach and Remove reach them, but a lookup treats them as
    // no instance.
    if (id < 0)
    {
        return nullptr;
    }
    const auto* slot = firstById_.Find(id);
    return slot != nullptr ? slot->value.firstInstance : nullptr;
}

void CInstanceMap::Unlink(Bucket& bucket, Node* node)
{
    // The slot is updated while the node is still linked, because finding the successor follows
    // the node's own next pointer.
    if (auto* slot = firstById_.Find(node->id))
    {
        if (slot->value.count <= 1)
        {
            firstById_.Remove(node->id);
        }
        else
        {
            // Nodes of one id sit in one bucket in order; the next of them becomes the first.
            if (slot->value.first == node)
            {
                Node* next = node->next;
                // No null check is needed: a count above 1 means another node of this id follows
                // the first.
                while (next->id != node->id)
                {
                    next = next->next;
                }
                slot->value.first = next;
                slot->value.firstInstance = next->instance;
            }
            --slot->value.count;
        }
    }
    (node->previous != nullptr ? node->previous->next : bucket.first) = node->next;
    (node->next != nullptr ? node->next->previous : bucket.last) = node->previous;
    // The node goes back to the pool and must not be read again. ForEach reads the next pointer
    // after its visit, so a visitor must not remove the instance it is given.
    NodePool<sizeof(Node)>::Shared().Give(node);
    --count_;
}

bool CInstanceMap::Remove(int32_t id, const CInstance* instance)
{
    // Every id that Insert took is found here, negative ones too: a damaged data file may place
    // an instance with any id, and a node left behind would name a deleted instance.
    const auto* slot = firstById_.Find(id);
    if (slot == nullptr)
    {
        return false;
    }
    Bucket& bucket = buckets_[id & (kBucketCount - 1)];
    // The first node of the id, or a later one of the same id that holds this instance.
    for (Node* node = slot->value.first; node != nullptr; node = node->next)
    {
        // The chain mixes ids that share a bucket, such as 100000 and 100512, so both the id and
        // the instance are compared.
        if (node->id == id && node->instance == instance)
        {
            Unlink(bucket, node);
            return true;
        }
    }
    return false;
}

void CInstanceMap::Clear()
{
    for (Bucket& bucket : buckets_)
    {
        while (bucket.first != nullptr)
        {
            // Unlinking the head moves bucket.first on, which ends the loop, and brings the id
            // slots and the count down with it.
            Unlink(bucket, bucket.first);
        }
    }
}

// ------------------------------------------------------------------------------------------------
// Deferred lists
// ------------------------------------------------------------------------------------------------

void DeferredInstanceList::Add(CInstance* instance)
{
    if (!Contains(instance))
    {
        items_.push_back(instance);
    }
}

bool DeferredInstanceList::Remove(const CInstance* instance)
{
    const auto at = std::find(items_.begin(), items_.end(), instance);
    if (at == items_.end())
    {
        return false;
    }
    // Later entries shift down by one, so a loop by index that removes its current entry must not
    // advance past it.
    items_.erase(at);
    return true;
}

bool DeferredInstanceList::Contains(const CInstance* instance) const
{
    return std::find(items_.begin(), items_.end(), instance) != items_.end();
}

void RemoveFromDeferredLists(CInstance* instance)
{
    g_activationChangeList.Remove(instance);
    g_depthChangeList.Remove(instance);
    g_objectChangeList.Remove(instance);
}

}  // namespace runner
