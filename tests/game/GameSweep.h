// Sweeps over the table's rooms: many runs of the game in one child process. An unhandled script
// error ends the runner's process, so a sweep's runs go to a child; one child runs them in turn
// (each a game of its own, started afresh, so that nothing of one room's run reaches the next),
// and when a run ends the child, the next child goes on after it. What a process costs to start
// (the test program twice, as a death test starts it again) is paid once a child, not once a run.
//
//   const auto verdicts = gametest::RunEachApart("every_room_" + area, rooms.size(),
//       [&](size_t i, const fs::path& output) { return RunRoom(rooms[i], output); });
//   for (size_t i = 0; i < rooms.size(); ++i)
//       EXPECT_EQ(verdicts[i], gametest::kClean) << rooms[i].name;
//
// The rooms of a sweep go in groups by the area of the game they belong to, one test each, so
// that a failure names its area and its room and the groups run side by side.
#pragma once

#include "game/GameFixture.h"
#include "game/core/Table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace gametest
{

inline constexpr const char* kClean = "clean";

// Runs run(0) ... run(count - 1) in child processes and gives back what each returned: "clean"
// or what went wrong. `run` has the runner write its output to the file it is given; a run that
// ended its child is reported as such, with that output. `name` tells the sweep's files apart.
std::vector<std::string> RunEachApart(
    const std::string& name, size_t count,
    const std::function<std::string(size_t, const std::filesystem::path&)>& run);

// The area of the game a room belongs to, by its name ("map_foxPolice_8_1": "foxPolice"); the
// rooms outside the large areas (the start path, the story rooms) are "others".
std::string AreaOf(const char* room);

// The areas of the rooms, in the order of their first room.
std::vector<std::string> AreasOf(const std::vector<game::RoomDecl>& rooms);

// The rooms of one area, in their order.
std::vector<game::RoomDecl> RoomsOf(const std::vector<game::RoomDecl>& rooms,
                                    const std::string& area);

// Enters the rooms one after another in one game, `framesPerRoom` frames a room (the room is
// entered in the first of them), and calls settled(i) in the last frame in rooms[i]. Sets the
// run's length. The rooms are copied; `settled` is called while the run plays.
void EnterInTurn(GameRun& run, const std::vector<int32_t>& rooms, int framesPerRoom,
                 const std::function<void(size_t)>& settled);
void EnterInTurn(GameRun& run, const std::vector<game::RoomDecl>& rooms, int framesPerRoom,
                 const std::function<void(size_t)>& settled);

// The name of an area's test (INSTANTIATE_TEST_SUITE_P's last argument).
inline std::string AreaName(const testing::TestParamInfo<std::string>& info)
{
    return info.param;
}

}  // namespace gametest
