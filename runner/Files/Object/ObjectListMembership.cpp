/*
 * Keeps an instance's node chain in step with the lists its nodes belong to, freeing abandoned
 * nodes as the removing walks meet them.
 */
#include "Files/Object/ObjectListMembership.h"

namespace runner
{

void ObjectListMembership::Append(Node* first)
{
    Node** end = &nodes;
    while (*end != nullptr)
    {
        end = &(*end)->sibling;
    }
    *end = first;
}

bool ObjectListMembership::Leave(SLinkedList<CInstance*>* list)
{
    Node** link = &nodes;
    while (*link != nullptr)
    {
        Node* node = *link;
        if (node->list == list)
        {
            *link = node->sibling;
            // The chain lets go of the node before the list does, so it keeps no link to a node
            // given up.
            list->Unlink(node);
            return true;
        }
        if (node->list == nullptr)
        {
            *link = node->sibling;
            SLinkedList<CInstance*>::Free(node);
            // The link stays where it is, since it already holds the next node.
            continue;
        }
        link = &node->sibling;
    }
    return false;
}

void ObjectListMembership::LeaveAll()
{
    while (Node* node = nodes)
    {
        nodes = node->sibling;
        if (node->list != nullptr)
        {
            node->list->Unlink(node);
        }
        else
        {
            SLinkedList<CInstance*>::Free(node);
        }
    }
}

}  // namespace runner
