// ComparisonSort: the runner's one comparison sort, for comparators that need not be a strict
// weak order.
//
// Script values compare within a precision (equality is not transitive), a number against a text
// that does not read as a number is "greater" from either side, NaN is greater than everything,
// and script comparison functions may answer anything at all. std::sort assumes a strict weak
// order and may walk off either end of the range when it does not get one. This sort reads and
// writes only inside [first, last) whatever the comparator answers, and finishes after
// O(n log n) comparisons (an introsort: quicksort with a median-of-three pivot, heapsort once the
// recursion runs too deep, insertion sort for short runs).
//
// Elements only ever move by swapping two of them, so when the comparator throws (a script
// comparison raising an error) the range is left a permutation of what it held: nothing is lost
// or duplicated. The sort is not stable; with a strict weak order the result is sorted, with any
// other comparator it is some permutation of the input.
//
// less(a, b) is called with two elements of the range and answers whether a goes before b.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <utility>

namespace runner
{

namespace comparison_sort_detail
{

// Runs at most this long are finished by insertion sort.
constexpr std::ptrdiff_t kInsertionLimit = 16;

template <typename It, typename Less>
void InsertionSort(It first, std::ptrdiff_t n, Less& less)
{
    for (std::ptrdiff_t i = 1; i < n; ++i)
    {
        for (std::ptrdiff_t j = i; j > 0 && less(first[j], first[j - 1]); --j)
        {
            std::ranges::iter_swap(first + j, first + (j - 1));
        }
    }
}

template <typename It, typename Less>
void SiftDown(It first, std::ptrdiff_t root, std::ptrdiff_t n, Less& less)
{
    for (;;)
    {
        std::ptrdiff_t child = 2 * root + 1;
        if (child >= n)
        {
            return;
        }
        if (child + 1 < n && less(first[child], first[child + 1]))
        {
            ++child;
        }
        if (!less(first[root], first[child]))
        {
            return;
        }
        std::ranges::iter_swap(first + root, first + child);
        root = child;
    }
}

template <typename It, typename Less>
void HeapSort(It first, std::ptrdiff_t n, Less& less)
{
    for (std::ptrdiff_t root = n / 2 - 1; root >= 0; --root)
    {
        SiftDown(first, root, n, less);
    }
    for (std::ptrdiff_t end = n - 1; end > 0; --end)
    {
        std::ranges::iter_swap(first, first + end);
        SiftDown(first, 0, end, less);
    }
}

// Orders first[a], first[b], first[c] by the comparator with three swaps at most.
template <typename It, typename Less>
void SortThree(It first, std::ptrdiff_t a, std::ptrdiff_t b, std::ptrdiff_t c, Less& less)
{
    if (less(first[b], first[a]))
    {
        std::ranges::iter_swap(first + a, first + b);
    }
    if (less(first[c], first[b]))
    {
        std::ranges::iter_swap(first + b, first + c);
        if (less(first[b], first[a]))
        {
            std::ranges::iter_swap(first + a, first + b);
        }
    }
}

// Partitions [0, n) around the median of three moved to index 0 and returns the pivot's final
// index p: elements before p are not greater than the pivot, elements after it not less. Every
// index read is checked against the other cursor, never against the comparator's answers, so it
// stays inside [1, n).
template <typename It, typename Less>
std::ptrdiff_t Partition(It first, std::ptrdiff_t n, Less& less)
{
    SortThree(first, 1, n / 2, n - 1, less);
    std::ranges::iter_swap(first, first + n / 2);
    std::ptrdiff_t i = 1;
    std::ptrdiff_t j = n - 1;
    for (;;)
    {
        while (i <= j && less(first[i], first[0]))
        {
            ++i;
        }
        while (i <= j && less(first[0], first[j]))
        {
            --j;
        }
        if (i >= j)
        {
            break;
        }
        std::ranges::iter_swap(first + i, first + j);
        ++i;
        --j;
    }
    std::ranges::iter_swap(first, first + j);
    return j;
}

template <typename It, typename Less>
void IntroSort(It first, std::ptrdiff_t n, int depth, Less& less)
{
    while (n > kInsertionLimit)
    {
        if (depth == 0)
        {
            HeapSort(first, n, less);
            return;
        }
        --depth;
        const std::ptrdiff_t p = Partition(first, n, less);
        // Recurse into the smaller side and loop on the larger, so the stack stays O(log n).
        const std::ptrdiff_t leftCount = p;
        const std::ptrdiff_t rightCount = n - p - 1;
        if (leftCount < rightCount)
        {
            IntroSort(first, leftCount, depth, less);
            first += p + 1;
            n = rightCount;
        }
        else
        {
            IntroSort(first + (p + 1), rightCount, depth, less);
            n = leftCount;
        }
    }
    InsertionSort(first, n, less);
}

}  // namespace comparison_sort_detail

// Sorts [first, last) by less; see the file comment for what an inconsistent comparator gets.
template <std::random_access_iterator It, typename Less>
void ComparisonSort(It first, It last, Less less)
{
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(last - first);
    if (n < 2)
    {
        return;
    }
    int depth = 0;
    for (std::ptrdiff_t m = n; m > 1; m >>= 1)
    {
        depth += 2;
    }
    comparison_sort_detail::IntroSort(first, n, depth, less);
}

template <std::ranges::random_access_range Range, typename Less>
void ComparisonSort(Range&& range, Less less)
{
    ComparisonSort(std::ranges::begin(range), std::ranges::end(range), std::move(less));
}

}  // namespace runner
