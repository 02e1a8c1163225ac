// Hash: the chained map from int keys to pointers, for tables indexed by small ids (the object
// types, the instances by id) and for the buckets of ds_map (keyed by the key's hash).
//
// A key's bucket is the key masked by bucket count - 1 (no hashing), so consecutive ids spread
// over consecutive buckets; with a count that is not a power of two some buckets stay unused.
// Each bucket is a doubly linked list of nodes: Insert puts a new node in front, Append behind
// the last. Iteration runs over the buckets in ascending order, each from its first node. Nodes
// are cleared memory-manager blocks; the values are not owned. Not thread-safe.
#pragma once

#include "Platform/MemoryManager.h"

#include <cassert>

namespace runner
{

template <typename T>
class Hash
{
public:
    struct Node
    {
        Node* next;
        Node* prev;
        int key;
        T* value;
    };

    explicit Hash(int bucketCount) : mask_(bucketCount - 1)
    {
        assert(bucketCount > 0);
        buckets_ = static_cast<Bucket*>(
            RUNNER_ALLOC_CLEAR(sizeof(Bucket) * static_cast<uint64_t>(bucketCount)));
    }

    ~Hash()
    {
        Clear();
        MemoryManager::Free(buckets_);
    }

    Hash(const Hash&) = delete;
    Hash& operator=(const Hash&) = delete;

    int Count() const { return count_; }
    int BucketCount() const { return mask_ + 1; }

    // A new node in front of the key's bucket; an equal key already there is hidden behind it.
    void Insert(int key, T* value)
    {
        auto* node = static_cast<Node*>(RUNNER_ALLOC_CLEAR(sizeof(Node)));
        node->key = key;
        node->value = value;
        Bucket& bucket = buckets_[key & mask_];
        node->next = bucket.first;
        if (bucket.first != nullptr)
        {
            bucket.first->prev = node;
        }
        else
        {
            bucket.last = node;
        }
        bucket.first = node;
        ++count_;
    }

    // A new node behind the last one of the key's bucket; returns it.
    Node* Append(int key, T* value)
    {
        auto* node = static_cast<Node*>(RUNNER_ALLOC_CLEAR(sizeof(Node)));
        node->key = key;
        node->value = value;
        Bucket& bucket = buckets_[key & mask_];
        node->prev = bucket.last;
        if (bucket.last != nullptr)
        {
            bucket.last->next = node;
        }
        else
        {
            bucket.first = node;
        }
        bucket.last = node;
        ++count_;
        return node;
    }

    // The first node of the key's bucket (any key of that bucket), or null.
    Node* BucketFirst(int key) const { return buckets_[key & mask_].first; }

    // Unlinks and frees a node of this table (its value is not touched).
    void Unlink(Node* node)
    {
        Bucket& bucket = buckets_[node->key & mask_];
        (node->prev != nullptr ? node->prev->next : bucket.first) = node->next;
        (node->next != nullptr ? node->next->prev : bucket.last) = node->prev;
        MemoryManager::Free(node);
        --count_;
    }

    // The first and last nodes in iteration order, and the neighbours of a node; null at the
    // ends.
    Node* First() const { return FirstFrom(0); }
    Node* Last() const { return LastFrom(mask_); }
    Node* Next(const Node* node) const
    {
        return node->next != nullptr ? node->next : FirstFrom((node->key & mask_) + 1);
    }
    Node* Previous(const Node* node) const
    {
        return node->prev != nullptr ? node->prev : LastFrom((node->key & mask_) - 1);
    }

    // The value of the first node with the key in its bucket, or null.
    T* Find(int key) const
    {
        for (Node* node = buckets_[key & mask_].first; node != nullptr; node = node->next)
        {
            if (node->key == key)
            {
                return node->value;
            }
        }
        return nullptr;
    }

    // Unlinks and frees the first node with the key; false when there is none.
    bool Delete(int key)
    {
        Bucket& bucket = buckets_[key & mask_];
        for (Node* node = bucket.first; node != nullptr; node = node->next)
        {
            if (node->key == key)
            {
                (node->prev != nullptr ? node->prev->next : bucket.first) = node->next;
                (node->next != nullptr ? node->next->prev : bucket.last) = node->prev;
                MemoryManager::Free(node);
                --count_;
                return true;
            }
        }
        return false;
    }

    // Frees every node (the values are not touched).
    void Clear()
    {
        for (int i = 0; i <= mask_; ++i)
        {
            Node* node = buckets_[i].first;
            while (node != nullptr)
            {
                Node* next = node->next;
                MemoryManager::Free(node);
                node = next;
            }
            buckets_[i] = Bucket{};
        }
        count_ = 0;
    }

    // Calls visit(key, value) for every node, bucket by bucket, each bucket from its first node.
    template <typename Visit>
    void ForEach(Visit&& visit) const
    {
        for (int i = 0; i <= mask_; ++i)
        {
            for (Node* node = buckets_[i].first; node != nullptr; node = node->next)
            {
                visit(node->key, node->value);
            }
        }
    }

private:
    struct Bucket
    {
        Node* first;
        Node* last;
    };

    Node* FirstFrom(int bucket) const
    {
        for (int i = bucket; i <= mask_; ++i)
        {
            if (buckets_[i].first != nullptr)
            {
                return buckets_[i].first;
            }
        }
        return nullptr;
    }
    Node* LastFrom(int bucket) const
    {
        for (int i = bucket; i >= 0; --i)
        {
            if (buckets_[i].last != nullptr)
            {
                return buckets_[i].last;
            }
        }
        return nullptr;
    }

    Bucket* buckets_ = nullptr;
    int mask_ = 0;
    int count_ = 0;
};

}  // namespace runner
