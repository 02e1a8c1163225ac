/*
 * Gathers what static registrars declare about rooms into one record per room name, for lookup
 * later. A room's declarations may arrive in any order, since each finds or creates the same
 * record and fills its own fields. The spread rule sits in a slot of its own.
 */
#include "game/core/RoomLayout.h"

#include <cstring>
#include <map>
#include <string_view>

namespace game
{

namespace
{

// Keys view the caller's characters without copying them, so a room name must outlive the map; the
// macros pass string literals.
std::map<std::string_view, RoomLayout>& Layouts()
{
    // Built on first call, so registrars in other translation units can run in any initialization
    // order.
    static std::map<std::string_view, RoomLayout> layouts;
    return layouts;
}

RoomSpreadRule& SpreadRule()
{
    static RoomSpreadRule rule = nullptr;
    return rule;
}

RoomLayout& LayoutOf(const char* room)
{
    RoomLayout& layout = Layouts()[room];
    layout.room = room;
    return layout;
}

}  // namespace

RoomLayoutRegistrar::RoomLayoutRegistrar(const RoomLayoutDecl& decl)
{
    RoomLayout& layout = LayoutOf(decl.room);
    layout.pieces = decl.pieces;
    layout.spawnX = decl.spawnX;
    layout.spawnY = decl.spawnY;
}

RoomLayoutRegistrar::RoomLayoutRegistrar(const RoomSizeDecl& size)
{
    RoomLayout& layout = LayoutOf(size.room);
    layout.width = size.width;
    layout.height = size.height;
}

RoomLayoutRegistrar::RoomLayoutRegistrar(const RoomEntrySpotDecl& spot)
{
    LayoutOf(spot.room).spots.push_back(spot);
}

RoomLayoutRegistrar::RoomLayoutRegistrar(const RoomLayoutPlaceDecl& place)
{
    std::vector<RoomLayoutPlaceDecl>& places = LayoutOf(place.room).places;
    // In the order of their rows' names, as the rows are numbered, so no link order shows.
    auto at = places.begin();
    // Stops at the first name not less than the new one: "c" goes between "b" and "d", and an
    // equal name lands before the earlier one.
    while (at != places.end() && std::strcmp(at->name, place.name) < 0)
    {
        ++at;
    }
    places.insert(at, place);
}

const RoomLayout* FindRoomLayout(const char* room)
{
    // A lookup through LayoutOf would create an empty layout, and the room would no longer give
    // null.
    const auto found = Layouts().find(room);
    return found == Layouts().end() ? nullptr : &found->second;
}

RoomSpreadRegistrar::RoomSpreadRegistrar(RoomSpreadRule rule)
{
    // A later registration replaces an earlier one.
    SpreadRule() = rule;
}

RoomSpreadRule FindRoomSpreadRule()
{
    return SpreadRule();
}

}  // namespace game
