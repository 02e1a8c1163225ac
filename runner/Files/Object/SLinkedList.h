// SLinkedList: the doubly linked list of the object types' instance lists.
//
// The list holds its first node, its last node and a count; each node holds next, previous and
// the value. Nodes come from the shared pool of their size (NodePool). Adding appends at the end; removing unlinks the
// first node, from the front, that holds the value. The values are not owned: emptying the list
// frees its nodes only. Not thread-safe; main thread only.
//
// An index from each value to its first node (and the number of nodes holding it) lets removal
// and lookup go straight to the node: a room end that takes every instance out of lists of tens
// of thousands costs the number of instances, not its square.
#pragma once

#include "Platform/NodePool.h"
#include "Platform/OpenHashMap.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace runner
{

template <typename T>
class SLinkedList
{
    static_assert(std::is_trivially_copyable_v<T>, "values live in cleared memory-manager nodes");

public:
    struct Node
    {
        Node* next;
        Node* previous;
        T value;
    };

    SLinkedList() = default;
    ~SLinkedList() { Clear(); }
    SLinkedList(const SLinkedList&) = delete;
    SLinkedList& operator=(const SLinkedList&) = delete;

    Node* First() const { return first_; }
    Node* Last() const { return last_; }
    int32_t Count() const { return count_; }

    void Add(const T& value)
    {
        auto* node = static_cast<Node*>(Pool().Take());
        node->next = nullptr;
        node->value = value;
        node->previous = last_;
        (last_ != nullptr ? last_->next : first_) = node;
        last_ = node;
        ++count_;
        bool inserted = false;
        auto* slot = index_.FindOrInsert(value, Slot{node, 1}, &inserted);
        if (!inserted)
        {
            ++slot->value.count;
        }
    }

    // Unlinks and frees the first node holding value; false when there is none.
    bool Remove(const T& value)
    {
        auto* slot = index_.Find(value);
        if (slot == nullptr)
        {
            return false;
        }
        Node* node = slot->value.first;
        if (slot->value.count > 1)
        {
            // The value is held again further on: that node becomes its first.
            Node* later = node->next;
            while (later->value != value)
            {
                later = later->next;
            }
            slot->value.first = later;
            --slot->value.count;
        }
        else
        {
            index_.Remove(value);
        }
        (node->previous != nullptr ? node->previous->next : first_) = node->next;
        (node->next != nullptr ? node->next->previous : last_) = node->previous;
        Pool().Give(node);
        --count_;
        return true;
    }

    bool Contains(const T& value) const { return index_.Find(value) != nullptr; }

    // Frees every node; the values are untouched.
    void Clear()
    {
        Node* node = first_;
        while (node != nullptr)
        {
            Node* next = node->next;
            Pool().Give(node);
            node = next;
        }
        first_ = nullptr;
        last_ = nullptr;
        count_ = 0;
        if (index_.Count() > 0)
        {
            index_ = OpenHashMap<T, Slot, IndexKey>();
        }
    }

private:
    static NodePool<sizeof(Node)>& Pool() { return NodePool<sizeof(Node)>::Shared(); }

    // Values that are pointers are hashed as addresses in steps of the size of what they point
    // to (rounded down to a power of two): instances made one after another, as a room start
    // makes them, then fill neighbouring entries of the index rather than one entry anywhere in
    // it each, and their steady stride cannot crowd them onto a few homes (HashRun).
    static constexpr int PointeeShift()
    {
        if constexpr (std::is_pointer_v<T>)
        {
            using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
            if constexpr (!std::is_void_v<Pointee>)
            {
                int shift = 0;
                while ((size_t{2} << shift) <= sizeof(Pointee) && shift < 16)
                {
                    ++shift;
                }
                return shift;
            }
        }
        return 0;
    }
    struct IndexKey
    {
        static_assert(sizeof(T) <= sizeof(uint64_t), "values are hashed as one word");
        static uint32_t Hash(const T& value)
        {
            uint64_t bits = 0;
            std::memcpy(&bits, &value, sizeof(value));
            return HashRun<PointeeShift()>(bits);
        }
        static bool Equals(const T& a, const T& b) { return a == b; }
    };

    struct Slot
    {
        Node* first;    // the first node holding the value
        int32_t count;  // nodes holding it
    };

    Node* first_ = nullptr;
    Node* last_ = nullptr;
    int32_t count_ = 0;
    OpenHashMap<T, Slot, IndexKey> index_;
};

}  // namespace runner
