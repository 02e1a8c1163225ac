/*
 * Supplies the room lists that room tests run over: a fixed grouping of room names, and lists
 * filtered from game::RoomTable(). The filters build on one another: PlayerRooms narrows the
 * table, PlayingRooms and RuleRooms each narrow that result, and Spots expands PlayingRooms into
 * one entry per way of arriving in a room. The filtered lists are rebuilt on each call and keep
 * the table's order, while the groups are built once and shared.
 */
#include "game/rooms/RoomGroups.h"

#include "game/RoomWalk.h"
#include "game/core/RoomLayout.h"

#include <algorithm>
#include <string>

namespace roomtest
{

// The span points into a function-local static, so it stays valid after the return. Returning a
// span over a plain local vector would leave it dangling. The names are plain strings that nothing
// here checks against the room table, so a renamed room has to be changed here by hand.
std::span<const RoomGroup> EntryGroups()
{
    // A group is one test, and the groups run side by side; a large area's rooms go in several.
    static const std::vector<RoomGroup> kEntryGroups = {
        // The title, the language select, the loader, the endings and the other rooms of their own.
        {"SingleRooms",
         {"map_title", "map_demoLanguageSelect", "map_loader", "map_to_alice", "map_needSoul",
          "map_gameOver", "map_endingPart_1", "map_endingCredits"}},
        // The story and event rooms.
        {"StoryRooms",
         {"map_callOfFriends", "map_endingCredits_LisaRoom", "map_stage2_end", "map_re_7_makeAlice",
          "map_makeFlesh", "map_demoTitle", "map_forget_2", "map_deathOfFriends_2"}},
        {"FriendsRooms",
         {"map_meetFriend_1_eatFriend", "map_deathOfFriends_1", "map_deathOfFriends_3",
          "map_forget_1", "map_forgetAndBeHappy", "map_forget_3"}},
        {"HeartLakeFirstPart",
         {"map_heartLake_1", "map_heartLake_3", "map_heartLake_4", "map_heartLake_6",
          "map_re_1_heartLake"}},
        {"HeartLake",
         {"map_heartLake_2", "map_heartLake_2_1", "map_heartLake_4_1", "map_heartLake_5",
          "map_heartLake_5_1", "map_heartLake_6_1", "map_heartLake_7_1", "map_heartLake_9_1",
          "map_heartLake_9_2"}},
        {"HeartLakeSecondPart",
         {"map_heartLake_7_2", "map_heartLake_8", "map_heartLake_8_1", "map_heartLake_9"}},
        // With the road to the village.
        {"RabbitVillageRooms",
         {"map_rabbitVill_1", "map_rabbitVill_2", "map_rabbitVill_4_2", "map_rabbitVill_5",
          "map_to_rabbitVill"}},
        {"RabbitVillage",
         {"map_rabbitVill_3", "map_rabbitVill_3_1", "map_rabbitVill_4", "map_rabbitVill_4_1",
          "map_rabbitVill_4_3", "map_re_6_rabbitVill"}},
        {"HumanHouseVillage",
         {"map_humanHouse_1_myRoom", "map_humanHouse_2_myRoom", "map_humanHouse_loby_1",
          "map_humanHouse_3_loby_firstKill", "map_humanHouse_4_loby_firstKill",
          "map_humanHouse_5_loby_firstKill", "map_humanHouse_6_loby_firstKill", "map_humanVill"}},
        // The human house's lobbies and the two states of the player's room.
        {"HumanHouseRooms",
         {"map_humanHouse_loby_meat", "map_humanHouse_loby_skull", "map_humanHouse_myRoom_1",
          "map_humanHouse_myRoom_2"}},
        {"MarketRooms",
         {"map_market_0", "map_market_1_1", "map_market_1_2", "map_market_2_0", "map_market_4",
          "map_market_6", "map_re_5_market"}},
        // The market's and the hospital's.
        {"MarketHospital",
         {"map_market_hospital_1", "map_market_hospital_2_2_1", "map_market_hospital_2_3",
          "map_market_hospital_2_4", "map_re_4_market_hospital", "map_market_2", "map_market_2_1",
          "map_market_3", "map_market_5"}},
        {"MarketHospitalRooms",
         {"map_market_hospital_2", "map_market_hospital_2_1", "map_market_hospital_2_2",
          "map_market_hospital_3", "map_market_hospital_4"}},
        {"FoxPoliceFirstGroup",
         {"map_foxPolice_1", "map_foxPolice_2", "map_foxPolice_2_1", "map_foxPolice_4",
          "map_foxPolice_4_1", "map_foxPolice_5", "map_foxPolice_5_1", "map_foxPolice_5_2",
          "map_foxPolice_5_2_1", "map_foxPolice_5_4", "map_foxPolice_132"}},
        // The station's floors 3 to 6.
        {"FoxPoliceLowerFloors",
         {"map_foxPolice_3", "map_foxPolice_3_1", "map_foxPolice_5_3", "map_foxPolice_6"}},
        // The station's floors 7 to 9.
        {"FoxPoliceUpperFloors",
         {"map_foxPolice_7_2", "map_foxPolice_7_3", "map_foxPolice_7_5", "map_foxPolice_8",
          "map_foxPolice_9"}},
        {"FoxPoliceSecondGroup",
         {"map_foxPolice_7_1", "map_foxPolice_7_4", "map_foxPolice_7_5_1", "map_foxPolice_7_6",
          "map_foxPolice_8_1", "map_foxPolice_8_2", "map_re_2_foxPolice", "map_re_3_foxPolice"}},
    };
    return kEntryGroups;
}

std::vector<game::RoomDecl> PlayerRooms()
{
    std::vector<game::RoomDecl> rooms;
    for (const game::RoomDecl& room : game::RoomTable())
    {
        if (roomwalk::PlacesPlayer(room.name))
        {
            rooms.push_back(room);
        }
    }
    return rooms;
}

// A room is dropped only when it has a layout and that layout carries the kRoomNoCheckpoint bit; a
// room with no layout at all is kept.
std::vector<game::RoomDecl> PlayingRooms()
{
    std::vector<game::RoomDecl> rooms;
    for (const game::RoomDecl& room : PlayerRooms())
    {
        const game::RoomLayout* layout = game::FindRoomLayout(room.name);
        // The null test has to come first, since the short circuit is what keeps a room without a
        // layout from being dereferenced.
        if (layout == nullptr || (layout->pieces & game::kRoomNoCheckpoint) == 0)
        {
            rooms.push_back(room);
        }
    }
    return rooms;
}

// Keeps the player rooms for which FindRoomLayout gives null. PlayingRooms keeps those too, so
// this list is a subset of that one.
std::vector<game::RoomDecl> RuleRooms()
{
    std::vector<game::RoomDecl> rooms;
    for (const game::RoomDecl& room : PlayerRooms())
    {
        if (game::FindRoomLayout(room.name) == nullptr)
        {
            rooms.push_back(room);
        }
    }
    return rooms;
}

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// Spot. A negative from prints as "map_market_2 spawn", and a from of 5 as "map_market_2 from 5".
void PrintTo(const Spot& spot, std::ostream* out)
{
    *out << spot.room.name << (spot.from < 0 ? " spawn" : " from " + std::to_string(spot.from));
}

// Gives each playing room one spawn spot, then one spot per distinct room its walkable exits lead
// to. Exits with targets 4, 7 and 4 yield three spots, with from set to -1, 4 and 7.
std::vector<Spot> Spots()
{
    std::vector<Spot> spots;
    for (const game::RoomDecl& room : PlayingRooms())
    {
        // The -1 stands for no source room and cannot clash with a table index; PrintTo relies on
        // the sign.
        spots.push_back({room, -1});
        std::vector<int32_t> froms;
        for (const roomwalk::Exit& exit : roomwalk::WalkableExits(room.name))
        {
            // Several exits may lead to the same room, and without this check that room would be
            // added once per exit.
            if (std::find(froms.begin(), froms.end(), exit.target) == froms.end())
            {
                froms.push_back(exit.target);
                // The exit's target is used directly as a position in the room table, and
                // operator[] does no range check, so it must be a valid index.
                const std::vector<roomwalk::Exit> back = roomwalk::WalkableExits(
                    game::RoomTable()[static_cast<size_t>(exit.target)].name);
                // The last value tells whether the neighbour has a walkable exit back into this
                // room. If room 3 leads to room 8 and room 8's exits go only to 2 and 5, the spot
                // is {room 3, 8, false}; a neighbour with no exits gives false as well.
                spots.push_back(
                    {room, exit.target, std::any_of(back.begin(), back.end(), [&](const auto& e) {
                         // This comparison needs room.index to be the room's position in the
                         // table, the same numbering that exit targets use.
                         return e.target == room.index;
                     })});
            }
        }
    }
    return spots;
}

}  // namespace roomtest
