// The runner's growable arrays and the pointer list with unique append.
//
// - cARRAY_CLASS<T>: an array of owned T pointers. Shrinking drops entries without freeing them;
//   length 0 frees every element and the array. The growable form (a capacity and a growth
//   step) appends into the first empty entry.
// - cARRAY_MEMORY<T>: an array of text or data blocks that may also hold foreign pointers;
//   length 0 frees only the elements the memory manager recognises as its header blocks.
// - cARRAY_STRUCTURE<T>: plain elements stored by value.
// - PtrArray: unowned pointers; AddUnique appends a pointer only once.
// Element arrays come from the memory manager and grow zero-filled. An element of class type is
// destroyed with delete (it was made with new, which the memory manager serves); any other
// element is a memory-manager block and is freed with MemoryManager::Free.
//
// Not thread-safe; each owner says which thread uses its array.
#pragma once

#include "Platform/MemoryManager.h"

#include <cassert>
#include <cstdint>
#include <type_traits>

namespace runner
{

// ------------------------------------------------------------------------------------------------
// cARRAY_CLASS
// ------------------------------------------------------------------------------------------------

template <typename T>
class cARRAY_CLASS
{
public:
    cARRAY_CLASS() = default;
    // The growable form: storage for initialCapacity entries, growing by growthStep.
    cARRAY_CLASS(int initialCapacity, int growthStep) : growthStep_(growthStep)
    {
        if (initialCapacity > 0)
        {
            Resize(initialCapacity);
        }
    }
    ~cARRAY_CLASS() { SetLength(0); }

    cARRAY_CLASS(const cARRAY_CLASS&) = delete;
    cARRAY_CLASS& operator=(const cARRAY_CLASS&) = delete;

    int GetLength() const { return length_; }
    int GetCapacity() const { return capacity_; }
    T** Elements() const { return elements_; }

    // The element at i, or null outside the array.
    T* Get(int i) const { return i >= 0 && i < length_ ? elements_[i] : nullptr; }
    T*& operator[](int i)
    {
        assert(i >= 0 && i < length_);
        return elements_[i];
    }

    // Equal length: nothing. 0: frees every element, then the array. Otherwise the array is
    // resized to n entries; new entries are null and entries beyond n are dropped unfreed.
    void SetLength(int n)
    {
        if (n == length_ || n < 0)
        {
            return;
        }
        if (n == 0)
        {
            for (int i = 0; i < length_; ++i)
            {
                if (elements_[i] != nullptr)
                {
                    DestroyElement(elements_[i]);
                }
            }
            MemoryManager::Free(elements_);
            elements_ = nullptr;
            length_ = 0;
            capacity_ = 0;
            return;
        }
        Resize(n);
        length_ = n;
    }

    // Appends to a growable array: the first null entry below the length, else the end; a full
    // array first grows by the growth step. Returns the index used.
    int Add(T* element)
    {
        if (length_ == capacity_)
        {
            Resize(capacity_ + (growthStep_ > 0 ? growthStep_ : kDefaultGrowthStep));
        }
        int index = 0;
        while (index < length_ && elements_[index] != nullptr)
        {
            ++index;
        }
        elements_[index] = element;
        if (length_ < index + 1)
        {
            length_ = index + 1;
        }
        return index;
    }

private:
    static constexpr int kDefaultGrowthStep = 8;

    static void DestroyElement(T* element)
    {
        if constexpr (std::is_class_v<T>)
        {
            delete element;
        }
        else
        {
            MemoryManager::Free(element);
        }
    }

    void Resize(int n)
    {
        elements_ =
            static_cast<T**>(RUNNER_REALLOC(elements_, sizeof(T*) * static_cast<uint64_t>(n)));
        // Entries past the old length may hold pointers that shrinking dropped; clear them.
        for (int i = length_ < n ? length_ : n; i < n; ++i)
        {
            elements_[i] = nullptr;
        }
        capacity_ = n;
    }

    int capacity_ = 0;
    int length_ = 0;
    int growthStep_ = 0;
    T** elements_ = nullptr;
};

// ------------------------------------------------------------------------------------------------
// cARRAY_MEMORY
// ------------------------------------------------------------------------------------------------

template <typename T = char>
class cARRAY_MEMORY
{
public:
    cARRAY_MEMORY() = default;
    ~cARRAY_MEMORY() { SetLength(0); }

    cARRAY_MEMORY(const cARRAY_MEMORY&) = delete;
    cARRAY_MEMORY& operator=(const cARRAY_MEMORY&) = delete;

    int GetLength() const { return length_; }
    T** Elements() const { return elements_; }
    T* Get(int i) const { return i >= 0 && i < length_ ? elements_[i] : nullptr; }
    T*& operator[](int i)
    {
        assert(i >= 0 && i < length_);
        return elements_[i];
    }

    // n > 0: the array is resized to n entries (new entries null, dropped ones not freed).
    // 0: frees every element that is a memory-manager header block, then the array.
    void SetLength(int n)
    {
        if (n < 0)
        {
            return;
        }
        if (n == 0)
        {
            for (int i = 0; i < length_; ++i)
            {
                if (elements_[i] != nullptr && MemoryManager::IsHeapBlock(elements_[i]))
                {
                    MemoryManager::Free(elements_[i]);
                }
                elements_[i] = nullptr;
            }
            MemoryManager::Free(elements_);
            elements_ = nullptr;
            length_ = 0;
            return;
        }
        elements_ =
            static_cast<T**>(RUNNER_REALLOC(elements_, sizeof(T*) * static_cast<uint64_t>(n)));
        length_ = n;
    }

private:
    int length_ = 0;
    T** elements_ = nullptr;
};

// ------------------------------------------------------------------------------------------------
// cARRAY_STRUCTURE
// ------------------------------------------------------------------------------------------------

template <typename T>
class cARRAY_STRUCTURE
{
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved by copying bytes");

public:
    cARRAY_STRUCTURE() = default;
    ~cARRAY_STRUCTURE() { SetLength(0); }

    cARRAY_STRUCTURE(const cARRAY_STRUCTURE&) = delete;
    cARRAY_STRUCTURE& operator=(const cARRAY_STRUCTURE&) = delete;

    int GetLength() const { return length_; }
    T* Elements() const { return elements_; }
    T& operator[](int i)
    {
        assert(i >= 0 && i < length_);
        return elements_[i];
    }
    const T& operator[](int i) const
    {
        assert(i >= 0 && i < length_);
        return elements_[i];
    }

    // n > 0: resized to n elements (new ones zero); 0: the array is freed.
    void SetLength(int n)
    {
        if (n < 0)
        {
            return;
        }
        if (n == 0)
        {
            MemoryManager::Free(elements_);
            elements_ = nullptr;
            length_ = 0;
            return;
        }
        elements_ =
            static_cast<T*>(RUNNER_REALLOC(elements_, sizeof(T) * static_cast<uint64_t>(n)));
        length_ = n;
    }

private:
    int length_ = 0;
    T* elements_ = nullptr;
};

// ------------------------------------------------------------------------------------------------
// PtrArray
// ------------------------------------------------------------------------------------------------

class PtrArray
{
public:
    explicit PtrArray(int initialCapacity = 0)
    {
        if (initialCapacity > 0)
        {
            Grow(initialCapacity);
        }
    }
    ~PtrArray() { MemoryManager::Free(elements_); }

    PtrArray(const PtrArray&) = delete;
    PtrArray& operator=(const PtrArray&) = delete;

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    void* operator[](int i) const
    {
        assert(i >= 0 && i < count_);
        return elements_[i];
    }

    // The index of p when it is already in the list, else p is appended and its new index
    // returned. A full list doubles first (an empty one starts with 4 entries).
    int AddUnique(void* p)
    {
        if (count_ == capacity_)
        {
            Grow(capacity_ > 0 ? capacity_ * 2 : kFirstCapacity);
        }
        for (int i = 0; i < count_; ++i)
        {
            if (elements_[i] == p)
            {
                return i;
            }
        }
        elements_[count_] = p;
        return count_++;
    }

private:
    static constexpr int kFirstCapacity = 4;

    void Grow(int capacity)
    {
        elements_ = static_cast<void**>(
            RUNNER_REALLOC(elements_, sizeof(void*) * static_cast<uint64_t>(capacity)));
        capacity_ = capacity;
    }

    void** elements_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
};

}  // namespace runner
