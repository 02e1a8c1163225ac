// The rooms of the world walk that a player cannot pass yet by what they hold, each with what it
// lacks. The walk plays a listed room all the same: one that fails is skipped with its report,
// one that passes fails the walk until it is taken off this list.
#pragma once

#include <string_view>

namespace world_walk_test
{

struct WalkGap
{
    const char* room;
    const char* when;  // "by day", "at night" or "always"
    const char* lacks;
};

inline constexpr WalkGap kWalkGaps[] = {
    {"map_deathOfFriends_1", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_deathOfFriends_2", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_foxPolice_2", "at night",
     "the player is killed by a saw trap in its first 120 frames"},
    {"map_foxPolice_3_1", "at night",
     "its gate needs 1 night flower; the room holds no flower source; a lever no route reaches"},
    {"map_foxPolice_4", "at night",
     "its gate needs 2 night flowers; the room holds no flower source"},
    {"map_foxPolice_5_1", "at night",
     "its gate needs 2 night flowers; the room holds no flower source"},
    {"map_foxPolice_5_2", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_foxPolice_5_2_1", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_foxPolice_5_3", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_foxPolice_7_1", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_foxPolice_7_2", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_foxPolice_7_3", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_foxPolice_7_4", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_foxPolice_7_5", "at night",
     "its gate needs 2 night flowers; the room holds no flower source"},
    {"map_foxPolice_7_5_1", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_foxPolice_7_6", "at night",
     "its gate needs 3 night flowers; the room holds no flower source"},
    {"map_foxPolice_8", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_foxPolice_8_1", "at night",
     "its gate needs 3 night flowers; the room holds no flower source"},
    {"map_heartLake_1", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_heartLake_3", "at night",
     "its gate needs 2 night flowers; the room holds no flower source"},
    {"map_heartLake_4", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_heartLake_4_1", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_heartLake_5_1", "at night",
     "its gate needs 2 night flowers; the room holds no flower source"},
    {"map_heartLake_6", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_heartLake_6_1", "at night",
     "its gate needs 2 night flowers; the room holds no flower source"},
    {"map_heartLake_7_1", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_heartLake_7_2", "at night",
     "the player is killed by the fish monster in its first 40 frames"},
    {"map_heartLake_8_1", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_heartLake_9_1", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_heartLake_9_2", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_humanHouse_6_loby_firstKill", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_humanHouse_loby_skull", "at night",
     "its gate needs 2 night flowers; the room holds no flower source"},
    {"map_makeFlesh", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_market_1_1", "at night",
     "its gate needs 2 night flowers; the room holds no flower source"},
    {"map_market_1_2", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_market_2", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_market_2_1", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_market_3", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_market_5", "at night",
     "the player is killed by a thorn flower in its first 20 frames"},
    {"map_market_6", "at night",
     "the player is killed by a thorn flower in its first 20 frames"},
    {"map_market_hospital_1", "at night",
     "the player is killed by a saw trap in its first 50 frames"},
    {"map_market_hospital_2", "at night",
     "the player is killed by a saw trap in its first 30 frames"},
    {"map_market_hospital_2_2", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_market_hospital_2_3", "at night",
     "the player is killed by a thorn flower in its first 20 frames"},
    {"map_market_hospital_2_4", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_market_hospital_3", "at night",
     "the player is killed by a thorn flower in its first 30 frames"},
    {"map_rabbitVill_2", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_rabbitVill_3", "at night",
     "its gate needs 3 night flowers; the room holds no flower source"},
    {"map_rabbitVill_3_1", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_rabbitVill_4", "at night",
     "its gate needs 4 night flowers; the room holds no flower source"},
    {"map_rabbitVill_4_2", "at night",
     "its gate needs 2 night flowers; the room holds no flower source"},
    {"map_rabbitVill_4_3", "at night",
     "its gate needs 2 night flowers; the room holds no flower source"},
    {"map_rabbitVill_5", "at night",
     "its gate needs 3 night flowers; the room holds no flower source"},
    {"map_re_1_heartLake", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_re_2_foxPolice", "at night",
     "its gate needs 2 night flowers; the room holds no flower source"},
    {"map_re_7_makeAlice", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
    {"map_to_rabbitVill", "at night",
     "its gate needs 1 night flower; the room holds no flower source"},
};

// The gap listed for the room in that light, or null.
inline const WalkGap* GapOf(std::string_view room, std::string_view when)
{
    for (const WalkGap& gap : kWalkGaps)
    {
        if (room == gap.room && (when == gap.when || std::string_view(gap.when) == "always"))
        {
            return &gap;
        }
    }
    return nullptr;
}

}  // namespace world_walk_test
