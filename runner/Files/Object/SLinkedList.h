// SLinkedList: the doubly linked list of the object types' instance lists.
//
// The list holds its first node, its last node and a count; each node holds next, previous and
// the value. Nodes are memory-manager blocks. Adding appends at the end; removing unlinks the
// first node, from the front, that holds the value. The values are not owned: emptying the list
// frees its nodes only. Not thread-safe; main thread only.
#pragma once

#include "Platform/MemoryManager.h"

#include <cstdint>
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
        auto* node = static_cast<Node*>(RUNNER_ALLOC_CLEAR(sizeof(Node)));
        node->value = value;
        node->previous = last_;
        (last_ != nullptr ? last_->next : first_) = node;
        last_ = node;
        ++count_;
    }

    // Unlinks and frees the first node holding value; false when there is none.
    bool Remove(const T& value)
    {
        for (Node* node = first_; node != nullptr; node = node->next)
        {
            if (node->value == value)
            {
                (node->previous != nullptr ? node->previous->next : first_) = node->next;
                (node->next != nullptr ? node->next->previous : last_) = node->previous;
                RUNNER_FREE(node);
                --count_;
                return true;
            }
        }
        return false;
    }

    bool Contains(const T& value) const
    {
        for (Node* node = first_; node != nullptr; node = node->next)
        {
            if (node->value == value)
            {
                return true;
            }
        }
        return false;
    }

    // Frees every node; the values are untouched.
    void Clear()
    {
        Node* node = first_;
        while (node != nullptr)
        {
            Node* next = node->next;
            RUNNER_FREE(node);
            node = next;
        }
        first_ = nullptr;
        last_ = nullptr;
        count_ = 0;
    }

private:
    Node* first_ = nullptr;
    Node* last_ = nullptr;
    int32_t count_ = 0;
};

}  // namespace runner
