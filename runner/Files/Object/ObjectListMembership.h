// ObjectListMembership: an instance's place in the object types' instance lists, the record
// each instance keeps of its nodes there.
//
// The nodes are chained through their sibling links in the order they were made
// (CGameObject::AddInstance appends those of one joining): a node of a list comes before every
// later node of the same list, so the chain's first node in a list is the instance's first node
// there, and leaving a list takes that node straight out, without a search of the list. A list
// that is emptied as a whole (CGameObject::ClearInstanceLists) abandons its nodes: each stays in
// its chain, in no list, until a walk of the chain frees it.
//
// Thread: main thread only.
#pragma once

#include "Files/Object/SLinkedList.h"

namespace runner
{

class CInstance;

struct ObjectListMembership
{
    using Node = SLinkedList<CInstance*>::Node;

    // Appends a chain of new nodes (linked through their siblings) at the end.
    void Append(Node* first);
    // Takes the first node in list out of the list and the chain; false when the chain has none
    // there. Abandoned nodes met on the way are freed.
    bool Leave(SLinkedList<CInstance*>* list);
    // Takes every node out of its list (an abandoned one is only freed): the instance is then in
    // no list.
    void LeaveAll();
    // True when the chain holds no node, not even an abandoned one.
    bool Empty() const { return nodes == nullptr; }

    Node* nodes = nullptr;  // the chain's first node, null when empty
};

}  // namespace runner
