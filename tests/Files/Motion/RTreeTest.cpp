#include "Files/Motion/RTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace r_tree_test
{

using runner::BBox;
using runner::RTreePoint;
using runner::RTreeRect;
using runner::Segment;

namespace
{

struct Item
{
    int id = 0;
    BBox box;
};

using Tree = runner::RTree<const Item*>;

bool Collect(const Item* item, void* user)
{
    static_cast<std::set<int>*>(user)->insert(item->id);
    return true;
}

std::set<int> Search(const Tree& tree, const BBox& q)
{
    std::set<int> found;
    tree.Search({q.left, q.top}, {q.right, q.bottom}, Collect, &found);
    return found;
}

std::set<int> BruteForce(const std::vector<Item>& items, const std::vector<bool>& present,
                         const BBox& q)
{
    std::set<int> found;
    for (size_t i = 0; i < items.size(); ++i)
    {
        const BBox& b = items[i].box;
        if (present[i] &&
            !(b.left > q.right || q.left > b.right || b.top > q.bottom || q.top > b.bottom))
        {
            found.insert(items[i].id);
        }
    }
    return found;
}

void Insert(Tree& tree, const Item& item)
{
    tree.InsertInstance({item.box.left, item.box.top}, {item.box.right, item.box.bottom}, &item);
}

RTreeRect RectOf(const BBox& b)
{
    return {{b.left, b.top}, {b.right, b.bottom}};
}

bool Contains(const RTreeRect& outer, const RTreeRect& inner)
{
    return outer.min[0] <= inner.min[0] && outer.min[1] <= inner.min[1] &&
           outer.max[0] >= inner.max[0] && outer.max[1] >= inner.max[1];
}

// Checks the tree's shape: levels step down by one to the leaves at 0, every node but the root
// holds 2 to 6 branches, and every inner branch's rectangle covers its child's branches.
// Returns the number of leaf items.
size_t CheckNode(const Tree::Node* node, bool isRoot)
{
    EXPECT_LE(node->count, Tree::kMaxBranches);
    if (!isRoot)
    {
        EXPECT_GE(node->count, Tree::kMinBranches);
    }
    if (node->IsLeaf())
    {
        return static_cast<size_t>(node->count);
    }
    if (isRoot)
    {
        EXPECT_GE(node->count, 2);
    }
    size_t items = 0;
    for (int32_t i = 0; i < node->count; ++i)
    {
        const auto& branch = node->branches[i];
        EXPECT_EQ(branch.child->level, node->level - 1);
        for (int32_t j = 0; j < branch.child->count; ++j)
        {
            EXPECT_TRUE(Contains(branch.rect, branch.child->branches[j].rect));
        }
        items += CheckNode(branch.child, false);
    }
    return items;
}

std::vector<Item> RandomItems(size_t count, uint32_t seed, float world, float maxSize)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(0, world);
    std::uniform_real_distribution<float> size(0, maxSize);
    std::vector<Item> items(count);
    for (size_t i = 0; i < count; ++i)
    {
        const float x = pos(rng);
        const float y = pos(rng);
        items[i] = {static_cast<int>(i), {x, y, x + size(rng), y + size(rng)}};
    }
    return items;
}

std::vector<int> LeafIds(const Tree::Node* leaf)
{
    std::vector<int> ids;
    for (int32_t i = 0; i < leaf->count; ++i)
    {
        ids.push_back(leaf->branches[i].data->id);
    }
    return ids;
}

}  // namespace

TEST(RTree, SearchesMatchABruteForceList)
{
    // A chunk of 8 nodes makes the pool add chunks and reuse released nodes.
    Tree tree(8);
    const std::vector<Item> items = RandomItems(1200, 1234, 1000, 40);
    std::vector<bool> present(items.size(), true);
    for (const auto& item : items)
    {
        Insert(tree, item);
    }
    EXPECT_EQ(CheckNode(tree.Root(), true), items.size());
    EXPECT_GE(tree.RootLevel(), 3);

    const std::vector<Item> queries = RandomItems(200, 99, 1000, 120);
    for (const auto& q : queries)
    {
        SCOPED_TRACE(q.id);
        EXPECT_EQ(Search(tree, q.box), BruteForce(items, present, q.box));
    }

    // Remove two items of every three, in a shuffled order.
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i)
    {
        order[i] = i;
    }
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (size_t n = 0; n < order.size(); ++n)
    {
        if (n % 3 == 0)
        {
            continue;
        }
        const Item& item = items[order[n]];
        ASSERT_FALSE(tree.Remove(RectOf(item.box), &item)) << item.id;
        present[order[n]] = false;
        EXPECT_TRUE(tree.Remove(RectOf(item.box), &item)) << "removed twice: " << item.id;
    }
    EXPECT_EQ(CheckNode(tree.Root(), true), items.size() / 3);
    for (const auto& q : queries)
    {
        SCOPED_TRACE(q.id);
        EXPECT_EQ(Search(tree, q.box), BruteForce(items, present, q.box));
    }

    // Emptied completely, the tree shrinks back to a single leaf.
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (present[i])
        {
            EXPECT_FALSE(tree.Remove(RectOf(items[i].box), &items[i]));
        }
    }
    EXPECT_EQ(tree.RootLevel(), 0);
    EXPECT_EQ(tree.Root()->count, 0);

    // The released nodes serve a second filling.
    for (const auto& item : items)
    {
        Insert(tree, item);
    }
    std::fill(present.begin(), present.end(), true);
    EXPECT_EQ(CheckNode(tree.Root(), true), items.size());
    EXPECT_EQ(Search(tree, queries[0].box), BruteForce(items, present, queries[0].box));
}

TEST(RTree, SegmentSearchesMatchSegmentHitsBox)
{
    Tree tree;
    // Whole-pixel boxes, as the collision tree holds them.
    std::vector<Item> items = RandomItems(600, 42, 500, 30);
    for (auto& item : items)
    {
        item.box = {std::floor(item.box.left), std::floor(item.box.top), std::floor(item.box.right),
                    std::floor(item.box.bottom)};
        Insert(tree, item);
    }
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> coord(-20, 520);
    for (int n = 0; n < 200; ++n)
    {
        int x1 = coord(rng);
        int y1 = coord(rng);
        int x2 = n % 10 == 0 ? x1 : coord(rng);  // some vertical segments
        int y2 = coord(rng);
        if (x2 < x1)
        {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const Segment s{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1),
                        static_cast<float>(y2 - y1)};
        std::set<int> want;
        for (const auto& item : items)
        {
            if (runner::SegmentHitsBox(s, item.box))
            {
                want.insert(item.id);
            }
        }
        std::set<int> got;
        EXPECT_TRUE(tree.SearchSegment(s, Collect, &got));
        EXPECT_EQ(got, want) << x1 << ',' << y1 << " - " << x2 << ',' << y2;
    }
}

TEST(RTree, TouchingCountsAndCallbackStops)
{
    Tree tree;
    std::vector<Item> items;
    for (int i = 0; i < 20; ++i)
    {
        const float x = static_cast<float>(i * 10);
        items.push_back({i, {x, 0, x + 5, 5}});
    }
    for (const auto& item : items)
    {
        Insert(tree, item);
    }
    // Edges that only touch meet.
    EXPECT_EQ(Search(tree, {5, 5, 10, 10}), (std::set<int>{0, 1}));
    EXPECT_TRUE(Search(tree, {5.5f, 0, 9.5f, 10}).empty());

    int calls = 0;
    const auto stopAtThird = [](const Item*, void* user) { return ++*static_cast<int*>(user) < 3; };
    EXPECT_EQ(tree.Search({0, 0}, {1000, 1000}, stopAtThird, &calls), 3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(tree.Search({0, 0}, {1000, 1000}, nullptr, nullptr), 20);

    Segment across{-10, 2, 500, 0};
    calls = 0;
    EXPECT_FALSE(tree.SearchSegment(across, stopAtThird, &calls));
    EXPECT_EQ(calls, 3);
}

TEST(RTree, RemoveFindsItemsByIdentityWithinTheGivenRectangle)
{
    Tree tree;
    const std::vector<Item> items = RandomItems(50, 3, 200, 10);
    for (const auto& item : items)
    {
        Insert(tree, item);
    }
    const Item& item = items[17];
    // A rectangle far from the item's box does not lead to it.
    EXPECT_TRUE(tree.Remove(RectOf({900, 900, 901, 901}), &item));
    const Item stranger{99, item.box};
    EXPECT_TRUE(tree.Remove(RectOf(item.box), &stranger));
    // The root's cover always leads to it, whatever box it was entered with.
    EXPECT_FALSE(tree.Remove(tree.RootCover(), &item));
    EXPECT_EQ(CheckNode(tree.Root(), true), items.size() - 1);
}

TEST(RTree, SeventhEntrySplitsTheRootQuadratically)
{
    struct Case
    {
        const char* name;
        std::vector<BBox> boxes;  // the seventh splits the full root
        std::vector<int> group0;  // stays in the old node, in branch order
        std::vector<int> group1;  // goes to the new sibling
    };
    const std::vector<Case> cases = {
        {"two clusters",
         {{0, 0, 1, 1},
          {2, 0, 3, 1},
          {0, 2, 1, 3},
          {100, 100, 101, 101},
          {102, 100, 103, 101},
          {100, 102, 101, 103},
          {200, 200, 201, 201}},
         {0, 1, 2},
         {3, 4, 5, 6}},
        // One far box against a cluster: the cluster fills group 0 up to 5 and the member
        // nearest the far box is left over for group 1.
        {"minimum fill",
         {{0, 0, 1, 1},
          {2, 0, 3, 1},
          {0, 2, 1, 3},
          {2, 2, 3, 3},
          {4, 0, 5, 1},
          {6, 6, 7, 7},
          {300, 300, 301, 301}},
         {0, 1, 2, 3, 4},
         {5, 6}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Tree tree;
        std::vector<Item> items;
        for (size_t i = 0; i < c.boxes.size(); ++i)
        {
            items.push_back({static_cast<int>(i), c.boxes[i]});
        }
        for (size_t i = 0; i < 6; ++i)
        {
            Insert(tree, items[i]);
        }
        EXPECT_EQ(tree.RootLevel(), 0);
        EXPECT_TRUE(tree.Insert({RectOf(items[6].box), nullptr, &items[6]}, 0));
        ASSERT_EQ(tree.RootLevel(), 1);
        const Tree::Node* root = tree.Root();
        ASSERT_EQ(root->count, 2);
        std::vector<int> first = LeafIds(root->branches[0].child);
        std::vector<int> second = LeafIds(root->branches[1].child);
        std::sort(first.begin(), first.end());
        std::sort(second.begin(), second.end());
        EXPECT_EQ(first, c.group0);
        EXPECT_EQ(second, c.group1);
        CheckNode(root, true);
    }
}

}  // namespace r_tree_test
