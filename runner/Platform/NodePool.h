// NodePool: fixed-size nodes of the runner's linked containers, handed out from slabs.
//
// A container that makes one small node per entry (an object type's instance list, the
// instance-id map's buckets) takes its nodes here instead of one memory-manager block each: a
// node costs no block header and no allocator bookkeeping, and nodes made one after another sit
// side by side, so a room start that files tens of thousands of instances writes its nodes in
// one run rather than between the instances. Freed nodes go on a free list and are taken again
// last-freed first; the slabs, which double in size up to a cap, are kept for the life of the
// program, so a pool never shrinks. Nodes come back uncleared: the caller sets every field.
//
// Nodes are aligned for any type unless the container asks for less (the alignment of its node),
// so that a node of five words takes five words.
//
// Sanitizer builds (RUNNER_SANITIZE) make every node its own memory-manager block, so that the
// sanitizer sees each one.
//
// Not thread-safe: each container says which thread uses it.
#pragma once

#include "Platform/MemoryManager.h"

#include <cstddef>
#include <cstdint>

namespace runner
{

template <size_t NodeSize, size_t NodeAlign = alignof(std::max_align_t)>
class NodePool
{
    static_assert(NodeSize >= sizeof(void*), "a free node holds the link to the next");
    static_assert(NodeAlign >= alignof(void*) && NodeAlign <= alignof(std::max_align_t) &&
                      (NodeAlign & (NodeAlign - 1)) == 0,
                  "a free node holds a pointer; slabs are aligned for any type");

public:
    // The pool of this node size, made on first use and never destroyed, so that containers
    // torn down at program exit can still give their nodes back.
    static NodePool& Shared()
    {
        static auto* pool = new NodePool();
        return *pool;
    }

    void* Take()
    {
#ifdef RUNNER_SANITIZE
        return RUNNER_ALLOC(NodeSize);
#else
        if (free_ == nullptr)
        {
            Refill();
        }
        FreeNode* node = free_;
        free_ = node->next;
        return node;
#endif
    }

    void Give(void* node)
    {
        if (node == nullptr)
        {
            return;
        }
#ifdef RUNNER_SANITIZE
        RUNNER_FREE(node);
#else
        auto* freed = static_cast<FreeNode*>(node);
        freed->next = free_;
        free_ = freed;
#endif
    }

private:
    struct FreeNode
    {
        FreeNode* next;
    };
    struct Slab
    {
        Slab* next;
    };

    static constexpr size_t kStride = (NodeSize + NodeAlign - 1) / NodeAlign * NodeAlign;
    static constexpr size_t kFirstSlabNodes = 256;
    static constexpr size_t kLargestSlabNodes = size_t{1} << 16;

    NodePool() = default;

    // A new slab's nodes go on the free list so that they are taken in address order.
    void Refill()
    {
        const size_t header = (sizeof(Slab) + alignof(std::max_align_t) - 1) /
                              alignof(std::max_align_t) * alignof(std::max_align_t);
        auto* bytes = static_cast<unsigned char*>(RUNNER_ALLOC(header + kStride * slabNodes_));
        auto* slab = reinterpret_cast<Slab*>(bytes);
        slab->next = slabs_;
        slabs_ = slab;
        unsigned char* nodes = bytes + header;
        for (size_t i = slabNodes_; i-- > 0;)
        {
            auto* node = reinterpret_cast<FreeNode*>(nodes + i * kStride);
            node->next = free_;
            free_ = node;
        }
        if (slabNodes_ < kLargestSlabNodes)
        {
            slabNodes_ *= 2;
        }
    }

    FreeNode* free_ = nullptr;
    Slab* slabs_ = nullptr;
    size_t slabNodes_ = kFirstSlabNodes;
};

}  // namespace runner
