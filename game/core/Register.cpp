#include "game/core/Register.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace game
{

namespace
{

std::vector<RowDecl>& PendingRows()
{
    static std::vector<RowDecl> rows;
    return rows;
}

// Natural order: runs of digits compare by their value, so "..._2_PreCreate" comes before
// "..._10_PreCreate" and the entries of a room stay in order of their number.
bool NaturalLess(const char* a, const char* b)
{
    while (*a != '\0' && *b != '\0')
    {
        if (std::isdigit(static_cast<unsigned char>(*a)) &&
            std::isdigit(static_cast<unsigned char>(*b)))
        {
            const char* endA = a;
            const char* endB = b;
            while (*a == '0')
            {
                ++a;
            }
            while (*b == '0')
            {
                ++b;
            }
            endA = a;
            endB = b;
            while (std::isdigit(static_cast<unsigned char>(*endA)))
            {
                ++endA;
            }
            while (std::isdigit(static_cast<unsigned char>(*endB)))
            {
                ++endB;
            }
            if (endA - a != endB - b)
            {
                return endA - a < endB - b;
            }
            const int order = std::strncmp(a, b, static_cast<size_t>(endA - a));
            if (order != 0)
            {
                return order < 0;
            }
            a = endA;
            b = endB;
            continue;
        }
        if (*a != *b)
        {
            return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
        }
        ++a;
        ++b;
    }
    return *a == '\0' && *b != '\0';
}

}  // namespace

RowRegistrar::RowRegistrar(const RowDecl& row)
{
    PendingRows().push_back(row);
}

const std::vector<RowDecl>& GameRows()
{
    static const std::vector<RowDecl> rows = [] {
        std::vector<RowDecl> sorted = PendingRows();
        // Room entries share their name's prefix, so they lie together; among them a room's
        // entries stand together in the order of their number, room after room (by name alone,
        // the entries of "map_a_1" would fall between entries 1 and 2 of "map_a").
        std::stable_sort(sorted.begin(), sorted.end(), [](const RowDecl& a, const RowDecl& b) {
            if (a.kind == RowKind::RoomEntry && b.kind == RowKind::RoomEntry &&
                std::strcmp(a.room, b.room) != 0)
            {
                return NaturalLess(a.room, b.room);
            }
            if (a.kind == RowKind::RoomEntry && b.kind == RowKind::RoomEntry && a.entry != b.entry)
            {
                return a.entry < b.entry;
            }
            return NaturalLess(a.name, b.name);
        });
        return sorted;
    }();
    return rows;
}

std::vector<NameRecord*>& NameSlots(SlotKind kind)
{
    static std::vector<NameRecord*> variables;
    static std::vector<NameRecord*> builtins;
    return kind == SlotKind::Variable ? variables : builtins;
}

NameSlot::NameSlot(const char* name, SlotKind kind)
    : slot{name, kind == SlotKind::Variable ? -1 : 0}
{
    NameSlots(kind).push_back(&slot);
}

void BindScript(Var name, ScriptFunction function)
{
    global[name] = MakeMethod(function);
}

}  // namespace game
