// Walking the table's rooms as the shipped data file lays them out: the exits a player walks
// through (the room jumps that a switch sends and the night gates, with a target room of their
// own), the world's route from room 83 along them, where the layouts stand an arriving player, a
// run kept apart in a process of its own, and the run that takes one exit into its room.
#pragma once

#include "game/core/Table.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gametest
{
class GameRun;
}

namespace roomwalk
{

inline constexpr const char* kClean = "clean";
// The player arriving by an exit stands this far left of the exit that leads back.
inline constexpr int32_t kBesideExit = 240;

struct Exit
{
    int32_t id = -1;  // the placed instance
    int32_t object = -1;
    int32_t target = -1;  // the room it leads to
    bool nightGate = false;
    bool wayIn = false;    // a way into a room that no room's own exit leads to (RoomWaysIn.h)
    bool wayBack = false;  // the way back out of a room that a way in leads to
};

// The exits of a table room that the player walks through, in creation order.
std::vector<Exit> WalkableExits(const char* room);

// The table room of that name, or null.
const game::RoomDecl* RoomNamed(std::string_view name);

// The room where a new game begins, and the title, where the world's route ends.
inline constexpr int32_t kFirstRoom = 83;
inline constexpr int32_t kTitleRoom = 109;

// One step of the world's route: the room `from`, left by `exit`.
struct WalkStep
{
    int32_t from = -1;
    Exit exit;
    int32_t arrivedFrom = -1;  // the room whose exit led into `from` (-1: the game starts there)
};

// The world's route: the first exit found into each room, breadth first from room 83 over the
// room's own exits that a player walks through, a chain that ends at the title, in which each room
// of the chain with a way in is left first by the way in and entered again by its way back, then
// left by its own exit; after the title, each way in's room left by its own exits, with the rooms
// they lead on to.
std::vector<WalkStep> WorldRoute();

// The exits of a room, by its name (WalkableExits, or a test's changed table).
using ExitsOf = std::function<std::vector<Exit>(const char*)>;

// The rooms a player can enter and not leave for good: those reached from room 83 over `exits`
// that place a player and from which no way over `exits` leads to the title, where the world's
// route ends. A room that places no player (the loader) goes on by its own code and is passed
// over, but it is no way on. Empty when every room a player enters, and so every checkpoint the
// game keeps, has a way on or back.
std::vector<std::string> DeadEnds(const ExitsOf& exits = WalkableExits);

// True when the room's layout places a player.
bool PlacesPlayer(const char* room);

// Where a player arriving in `room` from room `from` stands: beside the room's exit that leads
// back (when it has a place of the layout's) unless it comes by a way in, else where the layout
// starts the player.
std::optional<std::pair<int32_t, int32_t>> ArrivalSpot(const char* room, int32_t from);

// Runs `run` in a process of its own (an unhandled script error ends the runner's process); the
// verdict is what `run` returns ("clean" or what went wrong), followed, when not clean, by the
// runner's output, which `run` has the runner write to the given file.
std::string RunApart(const std::string& name,
                     const std::function<std::string(const std::filesystem::path&)>& run);

// Runs `run` in a child process of its own (forked: the calling process must not have started a
// game) and waits for it; true when the child ended normally after `run` returned, false when the
// process ended inside it (an unhandled script error) or could not start.
bool RunForked(const std::function<void()>& run);

// What is wrong with the room entered and the player in it, in the first frame there: another
// room than `target`, no player, a player elsewhere than `spot` or inside a wall; empty if none.
// The player's place is where it stands now, or `at` (where it stood before the frame's steps
// moved it).
std::string ArrivalFault(int room, int target,
                         const std::optional<std::pair<int32_t, int32_t>>& spot,
                         std::optional<std::pair<double, double>> at = std::nullopt);

// Starts the game in `room` as the shipped data file lays it out, with the game manager carried
// in (its first instance) and the flower counters as the end of the room before leaves them (a
// room that holds the game manager off its start, the language select, sets none); the small
// window.
void StartIn(const game::RoomDecl& room, gametest::GameRun* run);

// The light a room is played in. A room's darkness is its own: its entries set it, what the
// player does there deepens it (each blood flower picked, a heart broken) and no room carries it
// into the next. Room: that light, as a player meets it. Night: every light manager's darkness set
// to full night in the first frame, which isolates a behaviour of the night in a room that the
// player's acts do not bring to it.
enum class Light
{
    Room,
    Night,
};

// Starts the game in `room` (with the game manager, as the game carries it in), stands the player
// beside `exit` with the night flowers its gate asks for and walks it right, into the exit.
// "clean" when the game entered the exit's room with a player standing where ArrivalSpot says,
// on free ground, who stays in that room for a few frames; else the fault. It isolates the
// arrival: the player is put beside the exit, handed the gate's flowers and kept invincible, and
// draw events are off; PlayExit takes the same exits as a player does.
std::string TakeExit(const game::RoomDecl& room, const Exit& exit,
                     const std::filesystem::path& output);

}  // namespace roomwalk
