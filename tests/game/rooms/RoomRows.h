// The rooms' tables as the room tests give them, and their check against the running game.
//
// A row names its entries ("7", "12-13", "0 (Create)") and its assignments in order, written as
// the tables write them: `shadow_alpha 0.7`, `context_id "text_2"`, `lock true`,
// `light_color 0xFFCC3900`, `item_name obj_item_hammer (631)`, `target_room global saved_room`.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace roomtest
{

struct Row
{
    const char* entries;
    const char* assignments;
};

struct RoomRows
{
    const char* room;
    std::vector<Row> rows;
};

// Checks that the game's entries of each room are the rows' entries, each making the row's
// assignments in its order and value forms (an object type named by the row is the table's at
// that index), and that once the room has started in the running game each entry's placed
// instance holds every value in its kind (a one-shot sound, gone by then, has played the sound of
// its row). The rooms are visited in turn in one run, each entered from the test room, where the
// game manager starts, with the global `saved_room` set to a room index of the test's.
void CheckRooms(std::span<const RoomRows> rooms);

// The room the game is in once the named room has started: the loading room's jumper sends the
// game on to room 49 as it is made; every other room stays.
inline int32_t RoomOnceStarted(std::string_view name, int32_t index)
{
    return name == "map_loader" ? 49 : index;
}

}  // namespace roomtest
