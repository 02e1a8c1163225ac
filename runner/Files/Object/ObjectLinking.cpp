/*
 * Completes the event maps of a table whose records hold only their own handlers. Object_LinkAll
 * sets the order: it refuses parent cycles, links parents and children, copies handlers down from
 * parents, then widens collision handlers, a step that needs both the links and the inherited
 * entries. Map values are row numbers into table.events, so types share a handler by its number.
 * Entries are added with emplace, which does not replace a key, and this gives a type's own
 * handler precedence. One allowance of entries is spent across inheritance and widening.
 */
#include "Files/Object/ObjectLinking.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace runner
{

namespace
{

// The parent as the inheritance walk finds it: through the parent index in the table.
int32_t ParentThroughIndex(const ObjectTable& table, int32_t object)
{
    // Gives -1 both for an object the table lacks and for a parent index that names no record, so
    // walks need one end test. No kMaxParentIndex limit applies here, unlike in LinkParents.
    const ObjectTypeRecord* record = table.find(object);
    if (record == nullptr || table.find(record->parentIndex) == nullptr)
    {
        return -1;
    }
    return record->parentIndex;
}

std::string Describe(const ObjectTable& table, int32_t object)
{
    const ObjectTypeRecord* record = table.find(object);
    const std::string name = record != nullptr && !record->name.empty() ? record->name : "?";
    return name + " (" + std::to_string(object) + ")";
}

// Widens one type whose parent, if any, is already widened; returns the entries it added.
size_t ExpandOne(ObjectTable& table, int32_t object)
{
    ObjectTypeRecord& type = *table.find(object);
    const size_t before = type.events.size();

    // Collect first: widening inserts into the map being looked at.
    std::vector<std::pair<uint32_t, int32_t>> pairs;
    for (const auto& [key, record] : type.events)
    {
        if (EventKeyType(key) != kEventCollision)
        {
            continue;
        }
        const ObjectTypeRecord* other = table.find(EventKeyNumber(key));
        if (other != nullptr && !other->children.empty())
        {
            pairs.emplace_back(record, EventKeyNumber(key));
        }
    }
    // Suppose the map names A and its child B, and C is a child of B. Going down from A stops at
    // B, whose key is present, and the pass for B gives C the handler of B. The order of the pairs
    // therefore does not change the result.
    for (const auto& [record, other] : pairs)
    {
        AddCollisionEventForChildren(table, object, record, other);
    }

    if (const ObjectTypeRecord* parent = table.find(type.parent))
    {
        for (const auto& [key, record] : parent->events)
        {
            if (EventKeyType(key) == kEventCollision && table.find(EventKeyNumber(key)) != nullptr)
            {
                type.events.emplace(key, record);
            }
        }
    }
    // Marks the map as finished, so later chains stop here and do not widen it again.
    type.flags |= kObjectCollisionsExpanded;
    return type.events.size() - before;
}

// Widens the type and the ancestors not yet widened, from the top down, while the entries
// added stay within `room`; false when they would not.
bool ExpandChain(ObjectTable& table, int32_t object, size_t& room)
{
    std::vector<int32_t> chain;
    int32_t current = object;
    // For type 5 with parent 2, whose parent is 0, none widened, the chain is 5, 2, 0 and is
    // worked off as 0, 2, 5. The bound on its length ends the loop even if the links went round.
    while (chain.size() < table.objects.size())
    {
        const ObjectTypeRecord* type = table.find(current);
        if (type == nullptr || (type->flags & kObjectCollisionsExpanded) != 0)
        {
            break;
        }
        chain.push_back(current);
        current = type->parent;
    }
    for (auto at = chain.rbegin(); at != chain.rend(); ++at)
    {
        const size_t added = ExpandOne(table, *at);
        // Compared before the subtraction, since room is unsigned and would wrap. On false the
        // table is left partly widened.
        if (added > room)
        {
            return false;
        }
        room -= added;
    }
    return true;
}

Error TooManyEntries(size_t maxEntries)
{
    return Error{"OBJT: inheritance and collision widening would give the object types more than " +
                 std::to_string(maxEntries) + " event entries"};
}

}  // namespace

Result<void> CheckParentCycles(const ObjectTable& table)
{
    enum : uint8_t
    {
        Unvisited,
        OnPath,
        Done
    };
    // Each object is put on a path once. A walk that meets a Done object stops, since the way up
    // from there is known to have no cycle; one that meets an OnPath object has come back to
    // itself.
    std::vector<uint8_t> state(table.objects.size(), Unvisited);
    std::vector<int32_t> path;
    for (size_t start = 0; start < table.objects.size(); ++start)
    {
        path.clear();
        auto current = static_cast<int32_t>(start);
        while (table.find(current) != nullptr && state[current] == Unvisited)
        {
            state[current] = OnPath;
            path.push_back(current);
            current = ParentThroughIndex(table, current);
        }
        if (current >= 0 && state[current] == OnPath)
        {
            std::string cycle;
            // The path may lead into the cycle from outside: with 0 -> 1 -> 2 -> 1 the path is 0,
            // 1, 2, and starting at 1 leaves 0 out of the message.
            const auto first = std::find(path.begin(), path.end(), current);
            for (auto at = first; at != path.end(); ++at)
            {
                cycle += Describe(table, *at) + " -> ";
            }
            cycle += Describe(table, current);
            return Error{"OBJT: the parent relation has a cycle: " + cycle};
        }
        for (const int32_t object : path)
        {
            state[object] = Done;
        }
    }
    return {};
}

void LinkParents(ObjectTable& table)
{
    // All old links go before any new one is made, as a child may stand before or after its parent
    // in the table.
    for (auto& record : table.objects)
    {
        if (record)
        {
            record->parent = -1;
            record->children.clear();
        }
    }
    for (auto& record : table.objects)
    {
        if (!record || record->parentIndex < 0 || record->parentIndex > kMaxParentIndex)
        {
            continue;
        }
        if (ObjectTypeRecord* parent = table.find(record->parentIndex))
        {
            record->parent = record->parentIndex;
            parent->children.push_back(record->index);
        }
    }
}

void InheritEvents(ObjectTable& table, int32_t object)
{
    ObjectTypeRecord* type = table.find(object);
    if (type == nullptr)
    {
        return;
    }
    // The walk must go from the nearest ancestor outwards, because the first one to supply a key
    // keeps it.
    int32_t ancestor = ParentThroughIndex(table, object);
    for (size_t steps = 0; ancestor >= 0 && steps < table.objects.size(); ++steps)
    {
        const ObjectTypeRecord& from = *table.find(ancestor);
        if (&from != type)
        {
            for (const auto& [key, record] : from.events)
            {
                type->events.emplace(key, record);
            }
        }
        ancestor = ParentThroughIndex(table, ancestor);
    }
}

void AddCollisionEventForChildren(ObjectTable& table, int32_t object, uint32_t record,
                                  int32_t other)
{
    ObjectTypeRecord* type = table.find(object);
    const ObjectTypeRecord* named = table.find(other);
    if (type == nullptr || named == nullptr)
    {
        return;
    }
    // Each insertion adds a key the map lacked, so the walk ends even on a damaged relation.
    std::vector<int32_t> pending(named->children.rbegin(), named->children.rend());
    // Children are stacked in reverse, so the first child and its descendants are handled before
    // the second child.
    while (!pending.empty())
    {
        const int32_t child = pending.back();
        pending.pop_back();
        if (!type->events.emplace(EventKey(kEventCollision, child), record).second)
        {
            continue;
        }
        if (const ObjectTypeRecord* descendant = table.find(child))
        {
            pending.insert(pending.end(), descendant->children.rbegin(),
                           descendant->children.rend());
        }
    }
}

void ExpandCollisionEvents(ObjectTable& table, int32_t object)
{
    // With this much room ExpandChain cannot refuse, so its result is not used.
    size_t room = SIZE_MAX;
    ExpandChain(table, object, room);
}

void RemoveInheritedEvents(ObjectTable& table, int32_t object)
{
    ObjectTypeRecord* type = table.find(object);
    if (type == nullptr)
    {
        return;
    }
    // The row is tested against the table first, so one outside it is removed without being read.
    // Entries that widening made from the type's own handlers stay, as their owner is the type.
    std::erase_if(type->events, [&](const auto& entry) {
        return entry.second >= table.events.size() || table.events[entry.second].owner != object;
    });
}

bool InheritsFrom(const ObjectTable& table, int32_t object, int32_t ancestor)
{
    // Starts at the parent, so in an acyclic table a type does not inherit from itself.
    int32_t current = ParentThroughIndex(table, object);
    for (size_t steps = 0; current >= 0 && steps < table.objects.size(); ++steps)
    {
        if (current == ancestor)
        {
            return true;
        }
        current = ParentThroughIndex(table, current);
    }
    return false;
}

Result<void> Object_LinkAll(ObjectTable& table, size_t maxEntries)
{
    if (auto acyclic = CheckParentCycles(table); !acyclic)
    {
        return acyclic;
    }
    LinkParents(table);

    // Inheritance parents first: then a type needs only its parent's map, which already holds
    // every ancestor's handlers with the nearest one winning, and a long chain of parents costs
    // one pass instead of one walk per type.
    size_t entries = 0;
    for (const auto& record : table.objects)
    {
        entries += record ? record->events.size() : 0;
    }
    if (entries > maxEntries)
    {
        return TooManyEntries(maxEntries);
    }
    // With maxEntries 10 and 7 own entries, room is 3; if inheritance adds 2, widening may add 1
    // more. The test above keeps this subtraction from wrapping.
    size_t room = maxEntries - entries;
    std::vector<bool> inherited(table.objects.size(), false);
    std::vector<int32_t> chain;
    for (size_t i = 0; i < table.objects.size(); ++i)
    {
        chain.clear();
        // Stops at the first ancestor already done, so each type enters a chain once.
        for (auto current = static_cast<int32_t>(i);
             table.find(current) != nullptr && !inherited[current];
             current = ParentThroughIndex(table, current))
        {
            chain.push_back(current);
        }
        for (auto at = chain.rbegin(); at != chain.rend(); ++at)
        {
            ObjectTypeRecord& type = *table.find(*at);
            const size_t before = type.events.size();
            if (const ObjectTypeRecord* parent = table.find(ParentThroughIndex(table, *at)))
            {
                for (const auto& [key, record] : parent->events)
                {
                    type.events.emplace(key, record);
                }
            }
            inherited[*at] = true;
            if (type.events.size() - before > room)
            {
                return TooManyEntries(maxEntries);
            }
            room -= type.events.size() - before;
        }
    }
    // Starts only when every type has inherited, so handlers taken from an ancestor are widened
    // for the type too.
    for (size_t i = 0; i < table.objects.size(); ++i)
    {
        if (!ExpandChain(table, static_cast<int32_t>(i), room))
        {
            return TooManyEntries(maxEntries);
        }
    }
    return {};
}

}  // namespace runner
