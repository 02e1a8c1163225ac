#include "Platform/ComparisonSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

namespace comparison_sort_test
{

using runner::ComparisonSort;

namespace
{

// One element: an id that must survive the sort exactly once, and the key comparators read.
struct Item
{
    int id;
    double key;
    bool text;  // stands for a string that does not read as a number
};

// The keys of the items of a case; ids are 0..n-1 in input order.
std::vector<Item> MakeItems(int n, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<Item> items;
    for (int i = 0; i < n; ++i)
    {
        items.push_back(Item{i, static_cast<double>(random() % 50) * 0.3, random() % 3 == 0});
    }
    return items;
}

// The item comparison of the data structures and array_sort: within a precision, and a text
// item "greater" than anything from either side, times the direction.
int CompareItems(const Item& a, const Item& b, double precision)
{
    if (a.text || b.text || std::isnan(a.key) || std::isnan(b.key))
    {
        return 1;
    }
    const double d = a.key - b.key;
    return std::fabs(d) <= precision ? 0 : (d < 0 ? -1 : 1);
}

struct ComparatorCase
{
    const char* name;
    std::function<bool(const Item&, const Item&)> less;
    bool strictWeakOrder;
};

std::vector<ComparatorCase> Comparators()
{
    auto random = std::make_shared<std::mt19937>(7);
    return {
        {"by key", [](const Item& a, const Item& b) { return a.key < b.key; }, true},
        {"always true", [](const Item&, const Item&) { return true; }, false},
        {"always false", [](const Item&, const Item&) { return false; }, true},
        {"coin flip", [random](const Item&, const Item&) { return (*random)() % 2 == 0; }, false},
        {"texts greater, ascending",
         [](const Item& a, const Item& b) { return CompareItems(a, b, 1e-8) < 0; }, false},
        // Descending flips the sign, so every pair with a text is "less" from both sides.
        {"texts greater, descending",
         [](const Item& a, const Item& b) { return -CompareItems(a, b, 1e-8) < 0; }, false},
        // Plain "<" of doubles with NaN standing in for the text items: NaN answers false both
        // ways, so it is "equal" to every number.
        {"doubles with NaN",
         [](const Item& a, const Item& b) {
             const double nan = std::numeric_limits<double>::quiet_NaN();
             return (a.text ? nan : a.key) < (b.text ? nan : b.key);
         },
         false},
        // Equality within 0.5 over keys 0.3 apart is not transitive.
        {"precision ties",
         [](const Item& a, const Item& b) {
             return CompareItems(Item{0, a.key, false}, Item{0, b.key, false}, 0.5) < 0;
         },
         false},
    };
}

}  // namespace

TEST(ComparisonSort, StaysInBoundsAndKeepsEveryElementWhateverTheComparatorAnswers)
{
    const int sizes[] = {0, 1, 2, 3, 16, 17, 18, 31, 100, 1000, 5000};
    for (const ComparatorCase& comparator : Comparators())
    {
        for (const int n : sizes)
        {
            SCOPED_TRACE(testing::Message() << comparator.name << ", " << n << " items");
            // Guards on both sides catch reads and swaps outside the sorted range.
            const Item guard{-1, 0.0, false};
            std::vector<Item> storage(static_cast<size_t>(n) + 8, guard);
            const std::vector<Item> input = MakeItems(n, static_cast<uint32_t>(n) + 1);
            std::copy(input.begin(), input.end(), storage.begin() + 4);
            const Item* begin = storage.data() + 4;
            const Item* end = begin + n;
            int outside = 0;
            ComparisonSort(storage.begin() + 4, storage.begin() + 4 + n,
                           [&](const Item& a, const Item& b) {
                               outside += (&a < begin || &a >= end) + (&b < begin || &b >= end);
                               return comparator.less(a, b);
                           });
            EXPECT_EQ(outside, 0);
            for (int g = 0; g < 4; ++g)
            {
                EXPECT_EQ(storage[static_cast<size_t>(g)].id, -1);
                EXPECT_EQ(storage[storage.size() - 1 - static_cast<size_t>(g)].id, -1);
            }
            std::vector<int> ids;
            for (const Item* it = begin; it != end; ++it)
            {
                ids.push_back(it->id);
            }
            std::sort(ids.begin(), ids.end());
            std::vector<int> expected(static_cast<size_t>(n));
            std::iota(expected.begin(), expected.end(), 0);
            EXPECT_EQ(ids, expected);
            if (comparator.strictWeakOrder)
            {
                EXPECT_TRUE(std::is_sorted(begin, end, comparator.less));
            }
        }
    }
}

TEST(ComparisonSort, SortsWithAStrictWeakOrder)
{
    struct Case
    {
        std::vector<int> input;
    };
    const Case cases[] = {
        {{}},
        {{5}},
        {{2, 1}},
        {{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {{20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.input.size() << " items");
        std::vector<int> sorted = c.input;
        ComparisonSort(sorted, [](int a, int b) { return a < b; });
        std::vector<int> expected = c.input;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected);
    }

    // Worst cases of a naive quicksort (sorted, reversed, organ pipe) at a size that recurses.
    std::vector<int> pipe;
    for (int i = 0; i < 3000; ++i)
    {
        pipe.push_back(i < 1500 ? i : 3000 - i);
    }
    long comparisons = 0;
    ComparisonSort(pipe, [&](int a, int b) {
        ++comparisons;
        return a < b;
    });
    EXPECT_TRUE(std::is_sorted(pipe.begin(), pipe.end()));
    // n log2 n is about 35,000 here; a quadratic run would need millions.
    EXPECT_LT(comparisons, 200000);
}

TEST(ComparisonSort, AThrowingComparatorLeavesAPermutation)
{
    for (const int throwAt : {1, 10, 100, 1000})
    {
        SCOPED_TRACE(throwAt);
        std::vector<int> values(300);
        std::iota(values.begin(), values.end(), 0);
        std::shuffle(values.begin(), values.end(), std::mt19937(11));
        int calls = 0;
        EXPECT_THROW(ComparisonSort(values,
                                    [&](int a, int b) {
                                        if (++calls == throwAt)
                                        {
                                            throw std::runtime_error("comparison failed");
                                        }
                                        return a < b;
                                    }),
                     std::runtime_error);
        std::sort(values.begin(), values.end());
        for (int i = 0; i < 300; ++i)
        {
            ASSERT_EQ(values[static_cast<size_t>(i)], i);
        }
    }
}

}  // namespace comparison_sort_test
