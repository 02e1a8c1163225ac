// RTree: a two-dimensional R-tree (Guttman) over float rectangles, holding opaque items.
//
// The collision tree indexes instances by their bounding boxes so that collision queries only
// test instances whose boxes can meet. Nodes hold at most 6 and at least 2 branches; a full node
// is split with the quadratic method. Nodes come from a pool of chunks (the construction
// argument is the chunk size in nodes); a released node is reused before the current chunk is
// used further, and destroying the tree frees every chunk at once.
//
// The exact choices below (ties, the order of branches, the order of reinsertion) decide the
// shape of the tree and so the order in which a search visits items; keep them.
//
// Item is a pointer-like type compared with ==. Main thread only.
#pragma once

#include "Files/Sprite/CollisionGeometry.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace runner
{

struct RTreePoint
{
    float x = 0;
    float y = 0;
};

struct RTreeRect
{
    float min[2] = {0, 0};
    float max[2] = {0, 0};
};

template <typename Item>
class RTree
{
public:
    static constexpr int kMaxBranches = 6;
    static constexpr int kMinBranches = 2;

    struct Node;

    struct Branch
    {
        RTreeRect rect;
        Node* child = nullptr;  // inner nodes
        Item data{};            // leaves
    };

    struct Node
    {
        int32_t count = 0;
        int32_t level = 0;  // 0 for a leaf; the root has the highest level
        Branch branches[kMaxBranches];
        Node* nextFree = nullptr;  // link on the pool's free list

        bool IsLeaf() const { return level == 0; }
    };

    // Returns false to stop the search.
    using Callback = bool (*)(Item item, void* user);

    explicit RTree(int nodesPerChunk = 1024)
        : nodesPerChunk_(nodesPerChunk > 0 ? static_cast<size_t>(nodesPerChunk) : 1)
    {
        root_ = AllocNode();
        root_->level = 0;
    }
    RTree(const RTree&) = delete;
    RTree& operator=(const RTree&) = delete;

    // Inserts a leaf item; min must not exceed max on either axis.
    void InsertInstance(RTreePoint min, RTreePoint max, Item item)
    {
        assert(!(min.x > max.x) && !(min.y > max.y));
        Branch branch;
        branch.rect = {{min.x, min.y}, {max.x, max.y}};
        branch.data = item;
        Insert(branch, 0);
    }

    // Inserts a branch at a level (0 for a leaf item); true when the root was split.
    bool Insert(const Branch& branch, int32_t level)
    {
        assert(level >= 0 && level <= root_->level);
        Node* sibling = nullptr;
        if (!InsertInto(branch, root_, &sibling, level))
        {
            return false;
        }
        Node* newRoot = AllocNode();
        newRoot->level = root_->level + 1;
        Branch left;
        left.rect = NodeCover(root_);
        left.child = root_;
        AddBranch(left, newRoot, nullptr);
        Branch right;
        right.rect = NodeCover(sibling);
        right.child = sibling;
        AddBranch(right, newRoot, nullptr);
        root_ = newRoot;
        return true;
    }

    // Removes the item; the rectangle guides the descent (inner branches that meet it, touching
    // included) and the item is found by identity. Returns true when the item was not found.
    bool Remove(const RTreeRect& rect, Item item)
    {
        std::vector<Node*> removed;
        if (RemoveFrom(rect, item, root_, removed))
        {
            return true;
        }
        // Nodes left underfull are re-entered, the last remembered (the highest) first.
        for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        {
            Node* node = *it;
            for (int32_t i = 0; i < node->count; ++i)
            {
                Insert(node->branches[i], node->level);
            }
            FreeNode(node);
        }
        if (root_->count == 1 && !root_->IsLeaf())
        {
            Node* child = root_->branches[0].child;
            FreeNode(root_);
            root_ = child;
        }
        return false;
    }

    // Calls back with every item whose rectangle meets the query rectangle (touching counts), in
    // depth-first order, until the callback returns false. Returns the number of items met,
    // counting the one that stopped the search.
    int32_t Search(RTreePoint min, RTreePoint max, Callback callback, void* user) const
    {
        const RTreeRect rect{{min.x, min.y}, {max.x, max.y}};
        int32_t hits = 0;
        SearchIn(
            root_, [&rect](const RTreeRect& r) { return Overlap(rect, r); }, hits, callback, user);
        return hits;
    }

    // The same walk, testing node and item rectangles with SegmentHitsBox. Returns false when
    // the callback stopped the search.
    bool SearchSegment(const Segment& segment, Callback callback, void* user) const
    {
        int32_t hits = 0;
        return SearchIn(
            root_,
            [&segment](const RTreeRect& r) {
                return SegmentHitsBox(segment, {r.min[0], r.min[1], r.max[0], r.max[1]});
            },
            hits, callback, user);
    }

    // The rectangle covering every branch of the root (all zero when the tree is empty).
    RTreeRect RootCover() const { return NodeCover(root_); }
    int32_t RootLevel() const { return root_->level; }
    const Node* Root() const { return root_; }

private:
    static float Area(const RTreeRect& r) { return (r.max[0] - r.min[0]) * (r.max[1] - r.min[1]); }

    static RTreeRect Combine(const RTreeRect& a, const RTreeRect& b)
    {
        RTreeRect r;
        for (int i = 0; i < 2; ++i)
        {
            r.min[i] = a.min[i] < b.min[i] ? a.min[i] : b.min[i];
            r.max[i] = a.max[i] > b.max[i] ? a.max[i] : b.max[i];
        }
        return r;
    }

    static bool Overlap(const RTreeRect& a, const RTreeRect& b)
    {
        for (int i = 0; i < 2; ++i)
        {
            if (a.min[i] > b.max[i] || b.min[i] > a.max[i])
            {
                return false;
            }
        }
        return true;
    }

    static RTreeRect NodeCover(const Node* node)
    {
        RTreeRect cover;
        for (int32_t i = 0; i < node->count; ++i)
        {
            cover = i == 0 ? node->branches[0].rect : Combine(cover, node->branches[i].rect);
        }
        return cover;
    }

    // Adds a branch; a full node is split and the new sibling returned through newNode.
    bool AddBranch(const Branch& branch, Node* node, Node** newNode)
    {
        if (node->count < kMaxBranches)
        {
            node->branches[node->count++] = branch;
            return false;
        }
        assert(newNode != nullptr);
        SplitNode(node, branch, newNode);
        return true;
    }

    static void DisconnectBranch(Node* node, int32_t index)
    {
        node->branches[index] = node->branches[node->count - 1];
        --node->count;
    }

    // The branch needing the least enlargement; ties to the smaller area, then the earlier one.
    static int32_t PickBranch(const RTreeRect& rect, const Node* node)
    {
        int32_t best = 0;
        float bestIncrease = 0;
        float bestArea = 0;
        for (int32_t i = 0; i < node->count; ++i)
        {
            const float area = Area(node->branches[i].rect);
            const float increase = Area(Combine(rect, node->branches[i].rect)) - area;
            if (i == 0 || increase < bestIncrease)
            {
                best = i;
                bestArea = area;
                bestIncrease = increase;
            }
            else if (increase == bestIncrease && area < bestArea)
            {
                best = i;
                bestArea = area;
            }
        }
        return best;
    }

    bool InsertInto(const Branch& branch, Node* node, Node** newNode, int32_t level)
    {
        if (node->level > level)
        {
            const int32_t index = PickBranch(branch.rect, node);
            Node* otherNode = nullptr;
            if (!InsertInto(branch, node->branches[index].child, &otherNode, level))
            {
                node->branches[index].rect = Combine(branch.rect, node->branches[index].rect);
                return false;
            }
            node->branches[index].rect = NodeCover(node->branches[index].child);
            Branch sibling;
            sibling.rect = NodeCover(otherNode);
            sibling.child = otherNode;
            return AddBranch(sibling, node, newNode);
        }
        assert(node->level == level);
        return AddBranch(branch, node, newNode);
    }

    // Quadratic split of a full node plus one branch into two groups of at least kMinBranches.
    void SplitNode(Node* node, const Branch& extra, Node** newNode)
    {
        constexpr int kTotal = kMaxBranches + 1;
        constexpr int kLimit = kTotal - kMinBranches;
        Branch buffer[kTotal];
        for (int i = 0; i < kMaxBranches; ++i)
        {
            buffer[i] = node->branches[i];
        }
        buffer[kMaxBranches] = extra;

        float area[kTotal];
        for (int i = 0; i < kTotal; ++i)
        {
            area[i] = Area(buffer[i].rect);
        }
        int group[kTotal];
        bool taken[kTotal] = {};
        int count[2] = {0, 0};
        RTreeRect cover[2];
        float coverArea[2] = {0, 0};
        const auto classify = [&](int index, int g) {
            taken[index] = true;
            group[index] = g;
            cover[g] = count[g] == 0 ? buffer[index].rect : Combine(cover[g], buffer[index].rect);
            coverArea[g] = Area(cover[g]);
            ++count[g];
        };

        // Seeds: the pair that would waste the most area together.
        int seed0 = 0;
        int seed1 = 1;
        bool first = true;
        float worst = 0;
        for (int a = 0; a < kTotal - 1; ++a)
        {
            for (int b = a + 1; b < kTotal; ++b)
            {
                const float waste =
                    Area(Combine(buffer[a].rect, buffer[b].rect)) - area[a] - area[b];
                if (first || waste > worst)
                {
                    first = false;
                    worst = waste;
                    seed0 = a;
                    seed1 = b;
                }
            }
        }
        classify(seed0, 0);
        classify(seed1, 1);

        while (count[0] + count[1] < kTotal && count[0] < kLimit && count[1] < kLimit)
        {
            float biggestDiff = -1;
            int chosen = -1;
            int betterGroup = 0;
            for (int i = 0; i < kTotal; ++i)
            {
                if (taken[i])
                {
                    continue;
                }
                const float growth0 = Area(Combine(buffer[i].rect, cover[0])) - coverArea[0];
                const float growth1 = Area(Combine(buffer[i].rect, cover[1])) - coverArea[1];
                float diff = growth1 - growth0;
                int g = 0;
                if (!(diff >= 0))
                {
                    g = 1;
                    diff = -diff;
                }
                if (chosen < 0 || diff > biggestDiff)
                {
                    biggestDiff = diff;
                    chosen = i;
                    betterGroup = g;
                }
                else if (diff == biggestDiff && count[g] < count[betterGroup])
                {
                    chosen = i;
                    betterGroup = g;
                }
            }
            classify(chosen, betterGroup);
        }
        if (count[0] + count[1] < kTotal)
        {
            const int g = count[0] >= kLimit ? 1 : 0;
            for (int i = 0; i < kTotal; ++i)
            {
                if (!taken[i])
                {
                    classify(i, g);
                }
            }
        }

        Node* sibling = AllocNode();
        sibling->level = node->level;
        node->count = 0;
        for (int i = 0; i < kTotal; ++i)
        {
            AddBranch(buffer[i], group[i] == 0 ? node : sibling, nullptr);
        }
        *newNode = sibling;
    }

    // False when the item was found and removed.
    bool RemoveFrom(const RTreeRect& rect, Item item, Node* node, std::vector<Node*>& removed)
    {
        if (node->IsLeaf())
        {
            for (int32_t i = 0; i < node->count; ++i)
            {
                if (node->branches[i].data == item)
                {
                    DisconnectBranch(node, i);
                    return false;
                }
            }
            return true;
        }
        for (int32_t i = 0; i < node->count; ++i)
        {
            if (!Overlap(rect, node->branches[i].rect))
            {
                continue;
            }
            Node* child = node->branches[i].child;
            if (!RemoveFrom(rect, item, child, removed))
            {
                if (child->count >= kMinBranches)
                {
                    node->branches[i].rect = NodeCover(child);
                }
                else
                {
                    removed.push_back(child);
                    DisconnectBranch(node, i);
                }
                return false;
            }
        }
        return true;
    }

    template <typename Test>
    static bool SearchIn(const Node* node, const Test& test, int32_t& hits, Callback callback,
                         void* user)
    {
        for (int32_t i = 0; i < node->count; ++i)
        {
            const Branch& b = node->branches[i];
            if (!test(b.rect))
            {
                continue;
            }
            if (!node->IsLeaf())
            {
                if (!SearchIn(b.child, test, hits, callback, user))
                {
                    return false;
                }
            }
            else
            {
                ++hits;
                if (callback != nullptr && !callback(b.data, user))
                {
                    return false;
                }
            }
        }
        return true;
    }

    Node* AllocNode()
    {
        Node* node = nullptr;
        if (freeList_ != nullptr)
        {
            node = freeList_;
            freeList_ = node->nextFree;
        }
        else
        {
            if (chunks_.empty() || usedInChunk_ == nodesPerChunk_)
            {
                chunks_.push_back(std::make_unique<Node[]>(nodesPerChunk_));
                usedInChunk_ = 0;
            }
            node = &chunks_.back()[usedInChunk_++];
        }
        *node = Node{};
        return node;
    }

    void FreeNode(Node* node)
    {
        node->nextFree = freeList_;
        freeList_ = node;
    }

    size_t nodesPerChunk_ = 1024;
    std::vector<std::unique_ptr<Node[]>> chunks_;
    size_t usedInChunk_ = 0;
    Node* freeList_ = nullptr;
    Node* root_ = nullptr;
};

}  // namespace runner
