// The lists an instance is filed in by id and by object type: the instance-id map's buckets and
// an object type's instance list keep their order and their first-match rules when values repeat,
// however they find a value's node.
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/ObjectListMembership.h"
#include "Files/Object/SLinkedList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace instance_lists_test
{

using namespace runner;

namespace
{

// The lists never look inside an instance, so numbered addresses stand in for them.
CInstance* Fake(uintptr_t n)
{
    return reinterpret_cast<CInstance*>(n * 64);
}

std::vector<CInstance*> Walk(const CInstanceMap& map)
{
    std::vector<CInstance*> seen;
    map.ForEach([&](CInstance* instance) { seen.push_back(instance); });
    return seen;
}

std::vector<CInstance*> Walk(const SLinkedList<CInstance*>& list)
{
    std::vector<CInstance*> seen;
    for (auto* node = list.First(); node != nullptr; node = node->next)
    {
        seen.push_back(node->value);
    }
    return seen;
}

using List = SLinkedList<CInstance*>;

// A joining as an object type makes one: a node in each list, chained in that order.
void Join(ObjectListMembership& membership, CInstance* instance, std::initializer_list<List*> lists)
{
    ObjectListMembership::Node* first = nullptr;
    ObjectListMembership::Node* last = nullptr;
    for (List* list : lists)
    {
        ObjectListMembership::Node* node = list->Add(instance);
        (last != nullptr ? last->sibling : first) = node;
        last = node;
    }
    membership.Append(first);
}

}  // namespace

TEST(InstanceIdMap, RepeatedAndCollidingIdsKeepTheFirstMatchRule)
{
    CInstanceMap map;
    // Ids 100001 and 100001 + 512 share a bucket; 100001 is filed twice.
    map.Insert(100001, Fake(1));
    map.Insert(100001 + 512, Fake(2));
    map.Insert(100001, Fake(3));
    map.Insert(100002, Fake(4));
    EXPECT_EQ(map.Count(), 4);
    EXPECT_EQ(map.Find(100001), Fake(1));
    EXPECT_EQ(map.Find(100001 + 512), Fake(2));
    EXPECT_EQ(map.Find(-1), nullptr);
    EXPECT_EQ(map.Find(7), nullptr);

    struct Step
    {
        int32_t id;
        uintptr_t instance;
        bool removed;
        uintptr_t foundAfter;  // what Find(id) gives next, 0 for nothing
    };
    const Step steps[] = {
        {100001, 9, false, 1},  // not filed under the id
        {100001, 3, true, 1},   // the later node of the id goes, the first stays
        {100001, 1, true, 0},  {100001, 1, false, 0}, {100001 + 512, 2, true, 0},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.id);
        SCOPED_TRACE(s.instance);
        EXPECT_EQ(map.Remove(s.id, Fake(s.instance)), s.removed);
        EXPECT_EQ(map.Find(s.id), s.foundAfter == 0 ? nullptr : Fake(s.foundAfter));
    }
    EXPECT_EQ(Walk(map), (std::vector<CInstance*>{Fake(4)}));

    // The first of two nodes of one id going makes the second the one found.
    map.Insert(5, Fake(5));
    map.Insert(5, Fake(6));
    EXPECT_TRUE(map.Remove(5, Fake(5)));
    EXPECT_EQ(map.Find(5), Fake(6));
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.Find(100002), nullptr);
}

TEST(InstanceList, RemovingTakesTheFirstNodeOfAValueAndKeepsTheOrder)
{
    SLinkedList<CInstance*> list;
    for (uintptr_t n : {1, 2, 1, 3})
    {
        list.Add(Fake(n));
    }
    EXPECT_TRUE(list.Remove(Fake(1)));
    EXPECT_EQ(Walk(list), (std::vector<CInstance*>{Fake(2), Fake(1), Fake(3)}));
    EXPECT_TRUE(list.Contains(Fake(1)));
    EXPECT_TRUE(list.Remove(Fake(1)));
    EXPECT_FALSE(list.Contains(Fake(1)));
    EXPECT_FALSE(list.Remove(Fake(1)));
    EXPECT_TRUE(list.Remove(Fake(3)));
    EXPECT_EQ(Walk(list), (std::vector<CInstance*>{Fake(2)}));
    EXPECT_EQ(list.Last()->value, Fake(2));
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    EXPECT_FALSE(list.Contains(Fake(2)));
    list.Add(Fake(2));
    EXPECT_TRUE(list.Contains(Fake(2)));
}

// A list emptied as a whole leaves its nodes in the chains that hold them: leaving must neither
// take an abandoned node for a node of a list nor leave it behind, and a list joined again after
// its emptying is left from its new node.
TEST(ObjectListMembership, LeavingPassesAbandonedNodesAndFreesThem)
{
    List a;
    List b;
    List c;
    ObjectListMembership membership;
    Join(membership, Fake(1), {&a, &b});
    ObjectListMembership::Node* firstInA = a.First();
    Join(membership, Fake(1), {&a, &c});
    EXPECT_TRUE(membership.Leave(&a));  // the first node in a goes, the later one stays
    EXPECT_EQ(a.Count(), 1);
    EXPECT_NE(a.First(), firstInA);
    EXPECT_TRUE(membership.Leave(&a));

    Join(membership, Fake(1), {&a});
    b.Abandon();
    a.Abandon();
    EXPECT_EQ(b.First(), nullptr);
    EXPECT_EQ(b.Count(), 0);
    EXPECT_FALSE(membership.Leave(&b));
    Join(membership, Fake(1), {&a, &b});
    EXPECT_TRUE(membership.Leave(&b));
    EXPECT_EQ(b.Count(), 0);
    EXPECT_EQ(Walk(c), (std::vector<CInstance*>{Fake(1)}));
    EXPECT_EQ(Walk(a), (std::vector<CInstance*>{Fake(1)}));

    c.Abandon();
    membership.LeaveAll();
    EXPECT_TRUE(membership.Empty());
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.First(), nullptr);

    // A chain of abandoned nodes alone: the failed search frees every one of them.
    Join(membership, Fake(2), {&a, &b, &c});
    a.Abandon();
    b.Abandon();
    c.Abandon();
    EXPECT_FALSE(membership.Leave(&a));
    EXPECT_TRUE(membership.Empty());
}

}  // namespace instance_lists_test
