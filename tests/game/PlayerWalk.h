// A room played as a player plays it: the real player with its hit rule on and its own hearts,
// draw events on, and only the input a player gives (W A S D to move, Space to run, E to pick
// up, talk and use handles; the wheel, the pointer and the left button to throw a key at a
// locked door) between frames. The walker steers along routes over the room's walking grid
// (`nomal_grid` of the grid manager) from where the player stands to the next thing to take:
// each flower, night button, blood flower and key the room holds (the buds that open at night
// among them), then the exit; when the exit is out of reach or still shut, the closed doors,
// the levers and the locked doors it holds keys for. It keeps out of the reach of the hunters in
// sight that it cannot outrun (a cat biter), waiting out of reach while they stand in its way,
// passes those it outruns (a fish monster) as far off as its way allows, and runs while any is in
// sight. It never sets a position, a counter or a timer of the game.
#pragma once

#include "game/RoomWalk.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace roomwalk
{

// Frames a room may take from the arrival to its exit before the walk gives up on it.
inline constexpr int kRoomFrames = 2400;

// Starts the game in `room` as a player arriving from room `from` (-1: as a new game enters it,
// at the layout's spawn), plays it and walks into `exit`. "clean" when the game entered the exit's
// room with a player standing where ArrivalSpot says, who stays in that room for a few frames;
// else what the room lacks for a player: the flowers a gate needs against those picked, the
// things no route reaches, where the player got stuck, what killed it, or the frames run out.
// A test's watch over the play, asked after each frame's steps: the walker goes on, or the player
// stands still for the frame (every key let go), or the play ends there, "clean".
enum class Watch
{
    Walk,
    Stand,
    End,
};
std::string PlayExit(const game::RoomDecl& room, int32_t from, const Exit& exit,
                     const std::filesystem::path& output, Light light = Light::Room,
                     const std::function<Watch()>& watch = {});

}  // namespace roomwalk
