// The check of the rooms' creation entries against the running game. The entries are read from
// the game's own declarations (GameRows), the one place that states them; the check is what the
// runner does with them: each entry's instance is placed, and holds its values in their kinds.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace roomtest
{

// Checks that once each named room has started in the running game, every creation entry of the
// room (an override or a creation code) has its placed instance in the room, holding the value of
// each variable that the entry assigns last, in its kind (a string as a string, a bool as a bool,
// a colour as its 32 bits, a copy of a global as the global's value); a one-shot sound, gone by
// then, has played the sound its entry names. The rooms are visited in turn in one run, each
// entered from the test room, where the game manager starts, with the global `saved_room` set to
// a room index of the test's.
void CheckRooms(std::span<const char* const> rooms);

// The room the game is in once the named room has started: the loading room's jumper sends the
// game on to room 49 as it is made; every other room stays.
inline int32_t RoomOnceStarted(std::string_view name, int32_t index)
{
    return name == "map_loader" ? 49 : index;
}

}  // namespace roomtest
