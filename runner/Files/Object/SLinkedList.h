// SLinkedList: the doubly linked list of the object types' instance lists.
//
// The list holds its first node, its last node and a count; each node holds next, previous, the
// value, the list it is in and a link the list's owner may use to chain the nodes of one value
// across lists (an instance's nodes in the object types' lists are chained so that the instance
// finds them again: ObjectListMembership). Nodes come from the shared pool of their size
// (NodePool), so nodes made one after another sit side by side. Adding appends at the end and
// gives the node; a node is taken out again by the node, in constant time, or by value: the first
// node, from the front, that holds it (a walk, for lists whose owner keeps no nodes). The values
// are not owned: emptying the list frees its nodes only, and Abandon empties it leaving the nodes
// to the chains that hold them. Not thread-safe; main thread only.
#pragma once

#include "Platform/NodePool.h"

#include <cstdint>
#include <type_traits>

namespace runner
{

template <typename T>
class SLinkedList
{
    static_assert(std::is_trivially_copyable_v<T>, "values live in uncleared pool nodes");

public:
    struct Node
    {
        Node* next;
        Node* previous;
        T value;
        SLinkedList* list;  // the list the node is in, null once the list abandoned it
        Node* sibling;      // the owner's: the next node of the value's chain, null at Add
    };

    SLinkedList() = default;
    ~SLinkedList() { Clear(); }
    SLinkedList(const SLinkedList&) = delete;
    SLinkedList& operator=(const SLinkedList&) = delete;

    Node* First() const { return first_; }
    Node* Last() const { return last_; }
    int32_t Count() const { return count_; }

    // Appends a node holding value; the node stays valid until it is unlinked or the list is
    // emptied.
    Node* Add(const T& value)
    {
        auto* node = static_cast<Node*>(Pool().Take());
        node->next = nullptr;
        node->previous = last_;
        node->value = value;
        node->list = this;
        node->sibling = nullptr;
        (last_ != nullptr ? last_->next : first_) = node;
        last_ = node;
        ++count_;
        return node;
    }

    // Unlinks and frees a node of this list.
    void Unlink(Node* node)
    {
        (node->previous != nullptr ? node->previous->next : first_) = node->next;
        (node->next != nullptr ? node->next->previous : last_) = node->previous;
        Pool().Give(node);
        --count_;
    }

    // Unlinks and frees the first node holding value; false when there is none.
    bool Remove(const T& value)
    {
        Node* node = Find(value);
        if (node == nullptr)
        {
            return false;
        }
        Unlink(node);
        return true;
    }

    // The first node holding value, or null.
    Node* Find(const T& value) const
    {
        Node* node = first_;
        while (node != nullptr && !(node->value == value))
        {
            node = node->next;
        }
        return node;
    }
    bool Contains(const T& value) const { return Find(value) != nullptr; }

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
    }

    // Empties the list without freeing its nodes, for an owner whose chains still hold them:
    // each node is left in no list (list null) until the owner frees it (Free).
    void Abandon()
    {
        for (Node* node = first_; node != nullptr; node = node->next)
        {
            node->list = nullptr;
        }
        first_ = nullptr;
        last_ = nullptr;
        count_ = 0;
    }

    // Frees a node that no list holds any more (one an abandoned list left).
    static void Free(Node* node) { Pool().Give(node); }

private:
    static NodePool<sizeof(Node), alignof(Node)>& Pool()
    {
        return NodePool<sizeof(Node), alignof(Node)>::Shared();
    }

    Node* first_ = nullptr;
    Node* last_ = nullptr;
    int32_t count_ = 0;
};

}  // namespace runner
