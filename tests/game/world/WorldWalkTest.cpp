// The world walk: from room 83, where a new game begins, a player follows the exits that it
// walks through (room jumps, and night gates once the room's own flowers are picked) to the
// title, as one game. The route is breadth first over the table's exits (WorldRoute); the game
// begins as a player begins it, at the title on a first start, through the language select's
// English gate into room 83, and every room after is entered by the exit of the room before,
// the player carrying what the game carries between rooms (the inventory, the game manager's
// state). A room of the chain with a way in is left first by the way in, and the room it leads to
// is played from its spawn and left by its way back, before the room's own exit is taken. In each
// room the walker uses what the room holds with the keys a player presses, as far as the way to its
// exit needs it, and walks into the exit. A step fails when the player loses a heart in its first
// 90 frames in the room, dies there, or cannot pass it by its own pieces; the walk then goes on in
// a game started in the next step's room. The room table's note (game/table/Rooms.def) names the
// chain and the rooms that no exit of the walk reaches; WorldWalkGaps.h lists the steps that a
// player cannot pass yet.
//
// Day and night are the room's own, as a player meets them: no world clock darkens the rooms, and
// the light manager's level starts in each room where its entries put it (room 83 and most of the
// fox police station at full night, the middle of the heart lake by day) and deepens only by what
// is done there: a trigger walked through, each blood flower picked (0.2), a heart broken (1), the
// buds opening once full night is asked for. A night that only the killing of villagers would
// bring is not walked.
#include "Platform/Random.h"
#include "game/GameFixture.h"
#include "game/RoomWalk.h"
#include "game/core/Creatures.h"
#include "game/core/Table.h"
#include "game/items/sc_item.h"
#include "game/walk/Common.h"
#include "game/walk/Pieces.h"
#include "game/walk/Snapshot.h"
#include "game/walk/Walker.h"
#include "game/world/WorldWalkGaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace world_walk_test
{

using namespace game;
namespace fs = std::filesystem;

// The rooms that no exit of the walk reaches, as the room table's note names them: the title's
// demo, the lobby that the loader's code enters, the game-over room, and the rooms without an exit
// the player walks through (the endings and the scenes).
const std::set<std::string> kUnreached = {
    "map_callOfFriends", "map_demoTitle", "map_endingCredits",     "map_endingCredits_LisaRoom",
    "map_endingPart_1",  "map_gameOver",  "map_humanHouse_loby_1", "map_meetFriend_1_eatFriend",
    "map_stage2_end",
};

const char* RoomName(int32_t room)
{
    return RoomTable()[static_cast<size_t>(room)].name;
}

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The exits from room 83 reach every room of the table but the listed ones: one room after another
// down one chain that ends at the title, in which every way in is taken from its room and left by
// its way back into that room, before the room's own exit; then each way in's room left by its own
// exits, with the rooms they lead on to. No room a player enters is a dead end.
TEST(WorldRoute, FromRoomEightyThreeTheExitsReachEveryRoomButTheListedOnes)
{
    const std::vector<roomwalk::WalkStep> route = roomwalk::WorldRoute();
    std::set<std::string> unreached;
    size_t waysIn = 0;
    for (const RoomDecl& room : RoomTable())
    {
        unreached.insert(room.name);
        for (const roomwalk::Exit& exit : roomwalk::WalkableExits(room.name))
        {
            waysIn += exit.wayIn ? 1 : 0;
        }
    }
    unreached.erase(RoomName(roomwalk::kFirstRoom));
    std::set<int32_t> walked = {roomwalk::kFirstRoom};
    int32_t at = roomwalk::kFirstRoom;
    bool chain = true;
    size_t waysInWalked = 0;
    for (size_t i = 0; i < route.size(); ++i)
    {
        const roomwalk::WalkStep& step = route[i];
        SCOPED_TRACE(std::string(RoomName(step.from)) + " to " + RoomName(step.exit.target));
        if (chain)
        {
            EXPECT_EQ(step.from, at) << "the walk forks";
        }
        else
        {
            EXPECT_FALSE(step.exit.wayIn || step.exit.wayBack) << "a way in after the title";
            EXPECT_TRUE(walked.contains(step.from)) << "a room's exit after the title, not walked";
        }
        if (step.exit.wayIn)
        {
            ++waysInWalked;
            ASSERT_LT(i + 1, route.size());
            const roomwalk::WalkStep& back = route[i + 1];
            EXPECT_TRUE(back.exit.wayBack && back.from == step.exit.target &&
                        back.exit.target == step.from)
                << "a way in not left by its way back";
        }
        at = step.exit.target;
        chain = chain && at != roomwalk::kTitleRoom;
        walked.insert(at);
        unreached.erase(RoomName(at));
    }
    EXPECT_FALSE(chain) << "the walk does not reach the title";
    EXPECT_GT(waysIn, 0u);
    EXPECT_EQ(waysInWalked, waysIn);
    EXPECT_EQ(unreached, kUnreached);
    EXPECT_EQ(roomwalk::DeadEnds(), std::vector<std::string>{});
}

// A room a player can enter with no way on from it to the title is caught: over the table's exits
// with one way back taken out, its room is the one dead end (map_foxPolice_3's own gate leads to
// the loader, which goes on to the start menu, no way on).
TEST(WorldRoute, ARoomLeftWithoutItsWayBackIsADeadEnd)
{
    for (const char* room :
         {"map_humanHouse_loby_meat", "map_rabbitVill_4_1", "map_foxPolice_3", "map_foxPolice_9"})
    {
        SCOPED_TRACE(room);
        const std::vector<std::string> dead = roomwalk::DeadEnds([&](const char* of) {
            std::vector<roomwalk::Exit> exits = roomwalk::WalkableExits(of);
            if (std::string_view(of) == room)
            {
                std::erase_if(exits, [](const roomwalk::Exit& e) { return e.wayBack; });
            }
            return exits;
        });
        EXPECT_EQ(dead, std::vector<std::string>{room});
    }
}

// The route played as one game from a new game, with the keys only, by a careful player. Each
// game runs in a process of its own (an unhandled script error ends the runner's process): a
// game that ends so fails its step, and the walk goes on from the next step.
TEST(WorldWalk, APlayerPlaysTheRouteFromANewGameToTheTitleInOneGame)
{
    const std::vector<roomwalk::WalkStep> route = roomwalk::WorldRoute();
    const fs::path base = fs::path(testing::TempDir()) / "world_walk";
    const fs::path log = base.string() + ".log";
    const fs::path output = base.string() + ".out";
    fs::remove(log);
    std::map<size_t, roomwalk::StepResult> results;
    for (size_t at = 0; at < route.size();)
    {
        fs::remove(output);
        const bool returned = roomwalk::RunForked(
            [&] { roomwalk::PlayWorld(route, at, roomwalk::CarefulPace, output, log); });
        size_t next = at;
        for (const roomwalk::StepResult& r : roomwalk::ReadStepLog(log))
        {
            roomwalk::StepResult& known = results[r.step];
            known.step = r.step;
            known.frames += r.frames;
            known.fresh |= r.fresh;
            if (r.fault != roomwalk::kClean)
            {
                known.fault += (known.fault.empty() || known.fault == roomwalk::kClean ? "" : "\n");
                known.fault = (known.fault == roomwalk::kClean ? "" : known.fault) + r.fault;
            }
            else if (known.fault.empty())
            {
                known.fault = roomwalk::kClean;
            }
            next = std::max(next, r.step + 1);
        }
        fs::remove(log);
        if (returned)
        {
            break;
        }
        results[next] = {next, 0, false,
                         "room " + std::string(RoomName(route[next].from)) +
                             ": the game's process ended here\n" + ReadText(output)};
        at = next + 1;
    }
    int frames = 0;
    std::set<const WalkGap*> gapsWalked;
    for (size_t i = 0; i < route.size(); ++i)
    {
        const char* room = RoomName(route[i].from);
        const char* to = RoomName(route[i].exit.target);
        SCOPED_TRACE(std::to_string(i) + " " + room + " to " + to);
        const auto r = results.find(i);
        ASSERT_NE(r, results.end()) << "the walk never played this step";
        frames += r->second.frames;
        const std::string& fault = r->second.fault;
        const WalkGap* gap = GapOf(room, to);
        gapsWalked.insert(gap);
        if (gap == nullptr)
        {
            EXPECT_EQ(fault, roomwalk::kClean)
                << (r->second.fresh ? "(in a game started here)" : "");
        }
        else if (fault == roomwalk::kClean)
        {
            // Told, not failed: what the game carries into a listed step changes with the rooms
            // before it, and a change there may let it pass.
            std::cout << room << " to " << to << " is passed in this walk: take it off the list "
                      << "of gaps\n";
        }
        else
        {
            std::cout << room << " to " << to << " is a listed gap: " << gap->lacks << "\n"
                      << fault << "\n";
        }
    }
    for (const WalkGap& gap : kWalkGaps)
    {
        EXPECT_TRUE(gapsWalked.contains(&gap))
            << "the listed gap " << gap.room << " to " << gap.to << " is no step of the walk";
    }
    std::cout << "the walk took " << frames << " frames in its rooms\n";
}

// A heart lost in a room's first 90 frames fails the step, and the walk goes on through the room's
// exit: the test lays a hit box (a cat biter's) on the player as it arrives, a danger the room does
// not hold there.
TEST(WorldWalk, AHeartLostOnArrivalFailsItsStep)
{
    const std::vector<roomwalk::WalkStep> all = roomwalk::WorldRoute();
    ASSERT_GE(all.size(), 2u);
    const std::vector<roomwalk::WalkStep> route = {all[0], all[1]};
    const fs::path base = fs::path(testing::TempDir()) / "world_walk_hurt";
    const fs::path log = base.string() + ".log";
    const fs::path output = base.string() + ".out";
    fs::remove(log);
    const bool returned = roomwalk::RunForked([&] {
        roomwalk::PlayWorld(route, 1, roomwalk::CarefulPace, output, log, roomwalk::Use::Needed,
                            [](size_t) {
                                const Value player = instance_find(obj_player, 0);
                                const Value hit = instance_create_layer(
                                    of(player)["x"_v].get(), of(player)["y"_v].get() - Value(45),
                                    of(player)["layer"_v].get(), obj_damage_collision);
                                of(hit)["sprite_index"_v] = 876;
                                of(hit)["damage"_v] = 1;
                                of(hit)["damage_target"_v] = "player";
                            });
    });
    const std::vector<roomwalk::StepResult> results = roomwalk::ReadStepLog(log);
    fs::remove(log);
    fs::remove(output);
    ASSERT_TRUE(returned);
    ASSERT_EQ(results.size(), 1u);
    const std::string& fault = results[0].fault;
    const std::string room = RoomName(route[1].from);
    EXPECT_EQ(fault.rfind("room " + room + ": a heart lost on arrival, frame ", 0), 0u) << fault;
    EXPECT_NE(fault.find("obj_damage_collision"), std::string::npos) << fault;
    // The one fault: the step went on through its exit.
    EXPECT_EQ(std::count(fault.begin(), fault.end(), '\n'), 1) << fault;
}

// A frame of a play as one line: the frame, the room, where the player stands, how many
// instances there are and the random generator's whole state (a draw more or less shows at once).
std::string FrameLine(int frame)
{
    std::ostringstream line;
    line.precision(17);
    line << frame << " room " << global["room"_v].get().real();
    if (instance_exists(obj_player).truthy())
    {
        line << " player " << of(obj_player)["x"_v].get().real() << ","
             << of(obj_player)["y"_v].get().real();
    }
    line << " instances " << instance_number(Value(-3)).real();  // all
    const runner::RandomState random = runner::Random_GetState();
    line << " random " << random.index;
    for (const uint32_t word : random.words)
    {
        line << " " << word;
    }
    return line.str();
}

// The same play twice gives the same frames: the game runs on its own clock and seed, so nothing
// from outside it (the mixer's and the collector's threads, the wall clock, the places the heap
// gives, the load on the machine) may change a frame. The second play runs on a heap laid out
// otherwise. The play is a game started in map_foxPolice_4, whose traders wander by the random
// generator and trade what the player throws to them, walked to its way into map_foxPolice_4_1.
TEST(WorldWalk, TheSamePlayTwiceGivesTheSameFrames)
{
    const std::vector<roomwalk::WalkStep> all = roomwalk::WorldRoute();
    const auto step = std::find_if(all.begin(), all.end(), [](const roomwalk::WalkStep& s) {
        return s.exit.wayIn && std::string(RoomName(s.from)) == "map_foxPolice_4";
    });
    ASSERT_NE(step, all.end());
    ASSERT_NE(step, all.begin());
    const std::vector<roomwalk::WalkStep> route = {*(step - 1), *step};
    const fs::path base = fs::path(testing::TempDir()) / "world_walk_twice";
    const auto play = [&](int run, bool shiftHeap) {
        const fs::path frames = base.string() + std::to_string(run) + ".frames";
        const fs::path log = base.string() + std::to_string(run) + ".log";
        const fs::path output = base.string() + std::to_string(run) + ".out";
        fs::remove(frames);
        fs::remove(log);
        const bool returned = roomwalk::RunForked([&] {
            std::vector<std::unique_ptr<char[]>> shifted;
            for (size_t i = 1; shiftHeap && i <= 200; ++i)
            {
                shifted.push_back(std::make_unique<char[]>(i * 40));
            }
            std::ofstream out(frames);
            roomwalk::PlayWorld(route, 1, roomwalk::CarefulPace, output, log, roomwalk::Use::Needed,
                                {}, [&](int frame) { out << FrameLine(frame) << '\n'; });
        });
        EXPECT_TRUE(returned) << ReadText(output);
        const std::vector<roomwalk::StepResult> results = roomwalk::ReadStepLog(log);
        EXPECT_EQ(results.size(), 1u);
        std::vector<std::string> lines;
        std::istringstream in(ReadText(frames));
        for (std::string line; std::getline(in, line);)
        {
            lines.push_back(line);
        }
        fs::remove(frames);
        fs::remove(log);
        fs::remove(output);
        return std::pair{lines, results.empty() ? std::string() : results[0].fault};
    };
    const auto [first, firstFault] = play(1, false);
    const auto [second, secondFault] = play(2, true);
    // A play long enough to hold the trades.
    ASSERT_GT(first.size(), 600u);
    const auto parted = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    EXPECT_TRUE(parted.first == first.end() && parted.second == second.end())
        << "the plays part at\n  "
        << (parted.first == first.end() ? std::string("(the end)") : *parted.first) << "\n  "
        << (parted.second == second.end() ? std::string("(the end)") : *parted.second);
    EXPECT_EQ(firstFault, secondFault);
}

// The walker's hands on the pieces of real rooms: each case plays its room from the spawn with
// the keys until the piece has done its work, which must come before the exit is taken. Each piece
// stands on the way to the exit, with what the room supplies for it (the key, the trader's wares,
// the corn, the hammer), and the walker uses no more of the room than its way needs.
struct PieceCase
{
    const char* room;
    const char* works;  // what the room shows once the piece has done its work
    std::function<bool()> worked;
};

void PrintTo(const PieceCase& c, std::ostream* out)
{
    *out << c.room << ": " << c.works;
}

bool Off(double id)
{
    return instance_exists(id).truthy() && of(id)["activate"_v].get() != Value(true);
}

// The first instance of `object` whose `var` is `value`, or noone.
Value FindWith(Obj object, Var var, const Value& value)
{
    for (Inst i : with(object))
    {
        if (i[var].get() == value)
        {
            return i["id"_v].get();
        }
    }
    return noone;
}

// The locked door that takes `item` is open.
bool OpenedWith(Obj item)
{
    const Value door = FindWith(obj_door_parent, "input_item"_v, item);
    return instance_exists(door).truthy() && !of(door)["lock"_v].get().truthy() &&
           of(door)["isDoorOpen"_v].get().truthy();
}

// A villager that takes `input` has traded.
bool Traded(Obj input)
{
    for (Inst v : with(Value(-3)))  // all: the traders are villagers of several families
    {
        const Value id = v["id"_v].get();
        if (variable_instance_exists(id, "input_item").truthy() &&
            variable_instance_exists(id, "item_changed_numb").truthy() &&
            !object_is_ancestor(v["object_index"_v].get(), obj_door_parent).truthy() &&
            v["item_changed_numb"_v].get() > Value(0) &&
            (v["input_item"_v].get() == Value(input) || v["return_item"_v].get() == Value(input)))
        {
            return true;
        }
    }
    return false;
}

// A pop corn lies within reach of a lit stove's fire.
bool PopCornAtAStove()
{
    for (Inst p : with(obj_item_corn_popCorn))
    {
        const Value stove = instance_nearest(p["x"_v].get(), p["y"_v].get(), obj_stove);
        if (point_distance(p["x"_v].get(), p["y"_v].get(), of(stove)["x"_v].get(),
                           of(stove)["y"_v].get()) < Value(250))
        {
            return true;
        }
    }
    return false;
}

std::vector<PieceCase> PieceCases()
{
    return {
        {"map_foxPolice_1", "the AND gate's door opened by its three levers",
         [] { return Off(106844); }},
        {"map_rabbitVill_1", "the locked door opened with the key lying in the room",
         [] { return OpenedWith(obj_item_key); }},
        // The trader may be gone by the time the door opens: the room's hunters prey on the fish.
        {"map_heartLake_5", "a boomerang traded for a snail shell, for the locked door",
         [] {
             static bool traded = false;
             traded = traded || Traded(obj_item_thornSnailShell);
             return traded && OpenedWith(obj_item_boomerang);
         }},
        {"map_heartLake_5_1", "a corn cooked into pop corn at the lit stove, for the locked door",
         [] {
             static bool cooked = false;
             cooked = cooked || PopCornAtAStove();
             return cooked && OpenedWith(obj_item_corn_popCorn);
         }},
        {"map_market_2", "an unlit torch lit at a lit stove, for the locked door",
         [] { return OpenedWith(obj_item_torch_on); }},
        {"map_market_3",
         "the keys of four wood boxes, broken with the hammer traded for the meat at hand, for the "
         "locked door",
         [] { return OpenedWith(obj_item_key); }},
        {"map_foxPolice_4_1",
         "the key that a wood box holds, broken with a hammer, for the locked door",
         [] {
             return !instance_exists(FindWith(obj_woodBox, "item_obj_index"_v, obj_item_key))
                         .truthy() &&
                    OpenedWith(obj_item_key);
         }},
    };
}

class WalkerPieces : public testing::TestWithParam<PieceCase>
{};

TEST_P(WalkerPieces, ThePlayerUsesThemWithTheKeysOnTheWayToTheExit)
{
    const PieceCase& c = GetParam();
    const RoomDecl* room = roomwalk::RoomNamed(c.room);
    ASSERT_NE(room, nullptr);
    const std::vector<roomwalk::Exit> exits = roomwalk::WalkableExits(c.room);
    ASSERT_FALSE(exits.empty());
    const std::string verdict = roomwalk::RunApart(
        std::string("pieces_") + c.room, [&](const fs::path& output) -> std::string {
            bool worked = false;
            const std::string played = roomwalk::PlayExit(
                *room, -1, exits.front(), output, roomwalk::Light::Room,
                [&] {
                    worked = c.worked();
                    return worked ? roomwalk::Watch::End : roomwalk::Watch::Walk;
                },
                roomwalk::Use::Needed);
            if (played != roomwalk::kClean)
            {
                return played;
            }
            return worked ? roomwalk::kClean : std::string("the exit was taken before ") + c.works;
        });
    EXPECT_EQ(verdict, roomwalk::kClean);
}

INSTANTIATE_TEST_SUITE_P(Rooms, WalkerPieces, testing::ValuesIn(PieceCases()),
                         [](const testing::TestParamInfo<PieceCase>& info) {
                             return std::string(info.param.room);
                         });

// The walker knows a piece only once the screen has shown it. map_foxPolice_1 is far wider than the
// view: the night gate it is to leave by and the lever of its third toggle door stand beyond the
// first view, so the first thing it does is look round the room, and it goes for each of them only
// from a frame when the camera's view has held it. The watch counts the frames as the walk plays
// them and the trace of the targets chosen tells them too.
TEST(WorldWalk, TheWalkerGoesForAPieceOnlyOnceTheViewHasShownIt)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_foxPolice_1");
    ASSERT_NE(room, nullptr);
    const std::vector<roomwalk::Exit> exits = roomwalk::WalkableExits(room->name);
    ASSERT_FALSE(exits.empty());
    const roomwalk::Exit exit = exits.front();
    ASSERT_TRUE(exit.nightGate);
    struct Piece
    {
        const char* said;   // words of the target as the trace tells it
        const char* where;  // and where it stands
        bool gate;          // the exit's gate, else the lever nearest the point
        double x = 0;
        double y = 0;
    };
    const Piece pieces[] = {{"lever", " at 3000,844", false, 3000, 844},
                            {"the night gate", " at ", true}};
    const std::string verdict =
        roomwalk::RunApart("pieces_seen_first", [&](const fs::path& output) -> std::string {
            const fs::path trace = output.string() + ".trace";
            fs::remove(trace);
            setenv("WALK_TRACE", trace.c_str(), 1);
            int frame = 0;
            std::map<std::string, int>
                firstShown;  // by the piece's words: the frame it came in view
            const std::string played = roomwalk::PlayExit(
                *room, -1, exit, output, roomwalk::Light::Room,
                [&] {
                    ++frame;
                    if (!instance_exists(obj_camera_manager).truthy())
                    {
                        return roomwalk::Watch::Walk;
                    }
                    const auto camera = of(obj_camera_manager);
                    const double left = camera["view_x_start"_v].get().real();
                    const double right = camera["view_x_end"_v].get().real();
                    for (const Piece& p : pieces)
                    {
                        const Value id =
                            p.gate ? Value(exit.id) : instance_nearest(p.x, p.y, obj_lever);
                        if (of(id)["bbox_left"_v].get().real() <= right &&
                            left <= of(id)["bbox_right"_v].get().real() &&
                            firstShown.count(p.said) == 0)
                        {
                            firstShown[p.said] = frame;
                        }
                    }
                    return roomwalk::Watch::Walk;
                },
                roomwalk::Use::Needed);
            unsetenv("WALK_TRACE");
            if (played != roomwalk::kClean)
            {
                return played;
            }
            // "<frame> <x>,<y>: <target>", a line a target, after the room's name.
            std::istringstream lines(ReadText(trace));
            std::string line;
            std::vector<std::pair<int, std::string>> chosen;
            while (std::getline(lines, line))
            {
                if (line.rfind("room ", 0) != 0)
                {
                    chosen.emplace_back(std::atoi(line.c_str()), line.substr(line.find(": ") + 2));
                }
            }
            if (chosen.empty() || chosen.front().second.rfind("the room not yet seen", 0) != 0)
            {
                return "the first target is not a look round the room: " +
                       (chosen.empty() ? std::string("none") : chosen.front().second);
            }
            std::string fault;
            for (const Piece& p : pieces)
            {
                const auto first = std::find_if(chosen.begin(), chosen.end(), [&](const auto& c) {
                    return c.second.find(p.said) != std::string::npos &&
                           c.second.find(p.where) != std::string::npos;
                });
                const auto shown = firstShown.find(p.said);
                if (first == chosen.end() || shown == firstShown.end())
                {
                    fault += std::string(p.said) + " never chosen or never in view; ";
                }
                else if (first->first < shown->second)
                {
                    fault += std::string(p.said) + " chosen at frame " +
                             std::to_string(first->first) + ", in view from frame " +
                             std::to_string(shown->second) + "; ";
                }
                else if (shown->second <= 1)
                {
                    fault += std::string(p.said) + " in the first view; ";
                }
            }
            return fault.empty() ? roomwalk::kClean : fault;
        });
    EXPECT_EQ(verdict, roomwalk::kClean);
}

// The room's first night gate that is its own exit, not a way in.
std::optional<roomwalk::Exit> FirstNightGate(const RoomDecl& room)
{
    for (const roomwalk::Exit& e : roomwalk::WalkableExits(room.name))
    {
        if (e.nightGate && !e.wayIn)
        {
            return e;
        }
    }
    return std::nullopt;
}

// Every lever and toggle door looks alike, so the walker knows what a lever drives only once it
// has pulled it and seen what flipped with it. In map_market_2 three levers stand one above
// another by the toggle doors at x 1536: the walker pulls at least two of them to learn what they
// drive, and leaves clean. The watch keeps each lever's own switch as the game has it: no lever's
// links are known to the walker before that switch first flips, and each pulled lever's are.
TEST(WorldWalk, TheWalkerKnowsWhatALeverDrivesOnlyOnceItHasPulledIt)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_market_2");
    ASSERT_NE(room, nullptr);
    const std::optional<roomwalk::Exit> exit = FirstNightGate(*room);
    ASSERT_TRUE(exit.has_value());
    const std::string verdict =
        roomwalk::RunApart("levers_learned", [&](const fs::path& output) -> std::string {
            std::map<double, bool> first;  // each lever's switch as the room began
            std::set<double> flipped;      // the levers whose switch has flipped since
            std::string fault;
            const std::string played = roomwalk::PlayExit(
                *room, -1, *exit, output, roomwalk::Light::Room,
                [&] {
                    if (!instance_exists(obj_player).truthy())
                    {
                        return roomwalk::Watch::Walk;
                    }
                    // The walker's snapshot is of the frame before the watch's.
                    const std::set<double> before = flipped;
                    for (Inst l : with(obj_lever))
                    {
                        const double id = l["id"_v].get().real();
                        const bool on = l["activate"_v].get() == Value(true);
                        if (!first.emplace(id, on).second && first[id] != on)
                        {
                            flipped.insert(id);
                        }
                    }
                    for (const auto& lever : roomwalk::Seen().Pieces(false).levers)
                    {
                        const double id = lever.id.real();
                        if (!fault.empty())
                        {
                            break;
                        }
                        if ((lever.pulled || !lever.targets.empty()) && flipped.count(id) == 0)
                        {
                            fault = "the lever at " + roomwalk::detail::Where(lever.at) +
                                    " is known to drive pieces before it was pulled";
                        }
                        else if (!lever.pulled && before.count(id) != 0)
                        {
                            fault = "the lever at " + roomwalk::detail::Where(lever.at) +
                                    " was pulled, its links not learned";
                        }
                    }
                    return roomwalk::Watch::Walk;
                },
                roomwalk::Use::Needed);
            if (played != roomwalk::kClean)
            {
                return played;
            }
            if (flipped.size() < 2)
            {
                return "the walker pulled " + std::to_string(flipped.size()) + " levers";
            }
            return fault.empty() ? roomwalk::kClean : fault;
        });
    EXPECT_EQ(verdict, roomwalk::kClean);
}

// Neither a key door nor a night gate spends the night flowers it counts, and a room holds no more
// than its largest count asks for, the night buttons of its wood boxes and chests among them: in
// these rooms the loose flowers fall short of the count of a key door before the gate or of the
// gate itself, so the player who leaves by the gate has broken the box or opened the chest and
// pressed the night button that came out of it. A player does not see what a box holds: it breaks
// boxes while it lacks something, and none once it has the night flowers the room counts and no
// locked door is left for an item a box may hold.
class ButtonRooms : public testing::TestWithParam<const char*>
{};

TEST_P(ButtonRooms, TheGateIsTakenOnlyWithTheNightButtonOfTheRoomsBoxOrChest)
{
    const RoomDecl* room = roomwalk::RoomNamed(GetParam());
    ASSERT_NE(room, nullptr);
    const std::optional<roomwalk::Exit> gate = FirstNightGate(*room);
    ASSERT_TRUE(gate.has_value());
    const std::string verdict = roomwalk::RunApart(
        std::string("buttons_") + GetParam(), [&](const fs::path& output) -> std::string {
            const Value button = Value(obj_nightButton);
            int loose = -1;    // the night flowers lying loose as the room starts
            int largest = -1;  // the largest count of the gate and the blue key doors
            int hidden = 0;    // the night buttons in the boxes and chests
            int pressed = 0;   // the night buttons pressed
            int countAtExit = 0;
            int boxes = -1;      // the wood boxes standing
            bool lacked = true;  // something was lacking a frame before
            int needless = 0;    // boxes broken with nothing lacking
            int broken = 0;
            const std::string played = roomwalk::PlayExit(
                *room, -1, *gate, output, roomwalk::Light::Room,
                [&] {
                    if (loose < 0)
                    {
                        loose = instance_number(obj_nightFlower).toInt() +
                                instance_number(obj_nightButton).toInt();
                        for (Inst m : with(obj_light_manager))
                        {
                            loose += m["target_shadow_alpha"_v].get() >= Value(1)
                                         ? instance_number(obj_nightFlower_dead).toInt()
                                         : 0;
                        }
                        for (Inst g : with(obj_nightDoor))
                        {
                            largest = std::max(largest, g["key_numb"_v].get().toInt());
                        }
                        for (Inst d : with(obj_magicDoor_parent))
                        {
                            if (d["object_index"_v].get() != Value(obj_chest) &&
                                d["key_type"_v].get() == Value("blue"))
                            {
                                largest = std::max(largest, d["key_numb"_v].get().toInt());
                            }
                        }
                        for (Inst b : with(obj_woodBox))
                        {
                            hidden += b["item_obj_index"_v].get() == button ? 1 : 0;
                        }
                        for (Inst c : with(obj_chest))
                        {
                            hidden += c["item_name"_v].get() == button ? 1 : 0;
                        }
                    }
                    int now = 0;
                    for (Inst b : with(obj_nightButton))
                    {
                        now += b["image_index"_v].get() == Value(1) ? 1 : 0;
                    }
                    pressed = std::max(pressed, now);
                    if (global["room"_v].get() == Value(room->index))
                    {
                        countAtExit = global["nightFlower"_v].get().toInt();
                        const int standing = instance_number(obj_woodBox).toInt();
                        if (boxes >= 0 && standing < boxes)
                        {
                            broken += boxes - standing;
                            needless += lacked ? 0 : boxes - standing;
                        }
                        boxes = standing;
                        // The night flowers had: counted, lying open, or a button not yet pressed.
                        int had = countAtExit + instance_number(obj_nightFlower).toInt();
                        for (Inst b : with(obj_nightButton))
                        {
                            had += instance_exists(b["light"_v].get()).truthy() ? 1 : 0;
                        }
                        bool locked = false;
                        for (Inst d : with(obj_door_parent))
                        {
                            locked |= d["lock"_v].get().truthy();
                        }
                        lacked = had < largest || locked;
                    }
                    return roomwalk::Watch::Walk;
                },
                roomwalk::Use::Needed);
            if (played != roomwalk::kClean)
            {
                return played;
            }
            if (hidden == 0 || loose >= largest)
            {
                return std::to_string(loose) + " night flowers lie loose for a largest count of " +
                       std::to_string(largest) + ", with " + std::to_string(hidden) +
                       " night buttons in boxes and chests";
            }
            if (needless > 0)
            {
                return std::to_string(needless) + " of the " + std::to_string(broken) +
                       " boxes broken were broken with nothing lacking";
            }
            if (pressed < largest - loose)
            {
                return "the gate was taken with " + std::to_string(pressed) +
                       " night buttons pressed and " + std::to_string(countAtExit) +
                       " night flowers counted, " + std::to_string(loose) + " of them loose";
            }
            return roomwalk::kClean;
        });
    EXPECT_EQ(verdict, roomwalk::kClean);
}

INSTANTIATE_TEST_SUITE_P(Rooms, ButtonRooms,
                         testing::Values("map_rabbitVill_3", "map_rabbitVill_4_2",
                                         "map_rabbitVill_5", "map_foxPolice_5_1",
                                         "map_foxPolice_7_3", "map_foxPolice_8_1"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// In map_rabbitVill_4_2 the key doors before the gate count three night flowers and two lie open:
// the third is a night button in one of the room's eleven wood boxes, among boxes of blood
// flowers, hammers, rabbit walkers and rabbit monsters. A player that cannot see into them breaks
// those on its way, one by one, and stops at the one the button comes out of: it breaks another
// before it, and none after.
TEST(WorldWalk, APlayerLackingANightFlowerBreaksTheBoxesOnItsWayTillTheButtonComesOut)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_rabbitVill_4_2");
    ASSERT_NE(room, nullptr);
    const std::optional<roomwalk::Exit> gate = FirstNightGate(*room);
    ASSERT_TRUE(gate.has_value());
    const std::string verdict =
        roomwalk::RunApart("boxes_on_the_way", [&](const fs::path& output) -> std::string {
            std::map<double, std::string> inside;  // what each box standing holds, by id
            std::vector<std::string> broken;       // what the boxes broken held, in order
            const std::string played = roomwalk::PlayExit(
                *room, -1, *gate, output, roomwalk::Light::Room,
                [&] {
                    if (global["room"_v].get() != Value(room->index))
                    {
                        return roomwalk::Watch::Walk;
                    }
                    std::map<double, std::string> now;
                    for (Inst b : with(obj_woodBox))
                    {
                        now[b["id"_v].get().real()] =
                            object_get_name(b["item_obj_index"_v].get()).text();
                    }
                    for (const auto& [id, held] : inside)
                    {
                        if (now.count(id) == 0)
                        {
                            broken.push_back(held);
                        }
                    }
                    inside = now;
                    return roomwalk::Watch::Walk;
                },
                roomwalk::Use::Needed);
            if (played != roomwalk::kClean)
            {
                return played;
            }
            const std::string said = std::to_string(broken.size()) + " boxes broken:" +
                                     std::accumulate(broken.begin(), broken.end(), std::string(),
                                                     [](std::string all, const std::string& b) {
                                                         return all + " " + b;
                                                     });
            return broken.size() >= 2 && broken.back() == "obj_nightButton" &&
                           std::count(broken.begin(), broken.end(), "obj_nightButton") == 1
                       ? std::string(roomwalk::kClean)
                       : said;
        });
    EXPECT_EQ(verdict, roomwalk::kClean);
}

// Whether the inventory holds an item of type `item`.
bool Carries(Obj item)
{
    const Value list = global["item_list"_v];
    for (int i = 0; i < ds_list_size(list).toInt(); ++i)
    {
        const Value name = ds_map_find_value(ds_list_find_value(list, i), "name");
        if (name != Value("noone") && asset_get_index(name) == Value(item))
        {
            return true;
        }
    }
    return false;
}

// A careful player gives an item to a trader only while no other trader would take it on its way
// or take what comes back for it: in map_foxPolice_4 the syringe trader gives a turnip for the
// room's one syringe, the key for the locked door before the gate comes of a turnip, and the
// trader that takes turnips for knives wanders past that door. Each case carries that trader over
// to the trade and holds it there while the walker carries the item, long enough for the walker
// to stand in throwing reach a while, then lets it back to where it began, to wander there again:
// the walker waits, trades once it is gone, and the turnip reaches the key. (Let go by the trade,
// it would stand there for good, the locked door between it and every place it wanders to.)
struct HeldTrader
{
    const char* name;
    Obj carried;  // the knife trader is held while the walker carries this
    // Where its feet are held: the trader thrown at, the player's hand.
    std::function<roomwalk::Point(roomwalk::Point trader, roomwalk::Point hand)> at;
};

TEST(WorldWalk, AnItemIsGivenToATraderOnlyWhileNoOtherTraderWouldTakeItOrWhatComesBack)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_foxPolice_4");
    ASSERT_NE(room, nullptr);
    std::optional<roomwalk::Exit> gate;
    for (const roomwalk::Exit& e : roomwalk::WalkableExits(room->name))
    {
        if (!e.wayIn && std::string(RoomName(e.target)) == "map_foxPolice_5")
        {
            gate = e;
        }
    }
    ASSERT_TRUE(gate.has_value());
    constexpr int kHeld = 400;
    const HeldTrader cases[] = {
        {"on the syringe trader, where the turnip comes back", obj_item_syringe_empty,
         [](roomwalk::Point trader, roomwalk::Point) { return trader; }},
        {"between the player and the key trader, in the turnip's way", obj_item_turnip,
         [](roomwalk::Point trader, roomwalk::Point hand) {
             const roomwalk::Point area{trader.x, trader.y - 100};
             const double d = std::max(1.0, std::hypot(hand.x - area.x, hand.y - area.y));
             return roomwalk::Point{area.x + (hand.x - area.x) * 110 / d,
                                    area.y + (hand.y - area.y) * 110 / d + 100};
         }},
    };
    for (const HeldTrader& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string verdict =
            roomwalk::RunApart("trade_held", [&](const fs::path& output) -> std::string {
                int carried = 0;
                double knifeTrades = -1;
                const std::string played = roomwalk::PlayExit(
                    *room, -1, *gate, output, roomwalk::Light::Room,
                    [&] {
                        const Value to =
                            c.carried == obj_item_turnip
                                ? FindWith(obj_npc_rabbit, "return_item"_v, Value(obj_item_key))
                                : FindWith(obj_npc_rabbit, "input_item"_v, Value(c.carried));
                        const Value knives =
                            FindWith(obj_npc_rabbit, "return_item"_v, Value(obj_item_knife));
                        if (!instance_exists(knives).truthy())
                        {
                            return roomwalk::Watch::Walk;
                        }
                        knifeTrades = of(knives)["item_changed_numb"_v].get().real();
                        if (instance_exists(to).truthy() && Carries(c.carried) &&
                            ++carried <= kHeld)
                        {
                            const roomwalk::Point held =
                                c.at({of(to)["x"_v].get().real(), of(to)["y"_v].get().real()},
                                     {of(obj_player)["x"_v].get().real(),
                                      of(obj_player)["y"_v].get().real() - 100});
                            of(knives)["x"_v] =
                                carried < kHeld ? Value(held.x) : of(knives)["first_x"_v].get();
                            of(knives)["y"_v] =
                                carried < kHeld ? Value(held.y) : of(knives)["first_y"_v].get();
                            of(knives)["state"_v] = carried < kHeld ? "held" : "idle";
                            of(knives)["state_timer"_v] = 0;
                        }
                        return roomwalk::Watch::Walk;
                    },
                    roomwalk::Use::Needed);
                if (played != roomwalk::kClean)
                {
                    return played;
                }
                if (carried < kHeld)
                {
                    return "the item was given after " + std::to_string(carried) +
                           " frames, with the trader of knives held " + c.name;
                }
                return knifeTrades == 0
                           ? roomwalk::kClean
                           : "the trader of knives made " + std::to_string(knifeTrades) + " trades";
            });
        EXPECT_EQ(verdict, roomwalk::kClean);
    }
}

// A trader walks about, and may stand where no throw reaches it for a while: the walker waits for
// it to come back rather than give the room up. The test holds the trader of keys of
// map_heartLake_6_1 above the room while the walker carries the first earthworm, then lets it
// back to where it began.
TEST(WorldWalk, TheWalkerWaitsForATraderThatIsOutOfReach)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_heartLake_6_1");
    ASSERT_NE(room, nullptr);
    const std::vector<roomwalk::Exit> exits = roomwalk::WalkableExits(room->name);
    ASSERT_FALSE(exits.empty());
    constexpr int kAway = 240;
    const std::string verdict =
        roomwalk::RunApart("trade_away", [&](const fs::path& output) -> std::string {
            int away = 0;
            const std::string played = roomwalk::PlayExit(
                *room, -1, exits.front(), output, roomwalk::Light::Room,
                [&] {
                    const Value fish =
                        FindWith(obj_npc_fish, "input_item"_v, Value(obj_item_earthworm));
                    if (instance_exists(fish).truthy() && away < kAway &&
                        (away > 0 || Carries(obj_item_earthworm)))
                    {
                        ++away;
                        of(fish)["x"_v] = of(fish)["first_x"_v].get();
                        of(fish)["y"_v] = away < kAway ? Value(-400) : of(fish)["first_y"_v].get();
                        of(fish)["state"_v] = away < kAway ? "held" : "idle";
                        of(fish)["state_timer"_v] = 0;
                    }
                    return roomwalk::Watch::Walk;
                },
                roomwalk::Use::Needed);
            if (played != roomwalk::kClean)
            {
                return played;
            }
            return away == kAway
                       ? roomwalk::kClean
                       : "the trader was held away only " + std::to_string(away) + " frames";
        });
    EXPECT_EQ(verdict, roomwalk::kClean);
}

// A thrown item's blow breaks any breakable piece that it comes near, so a careful player throws
// only where it keeps off all but the one thrown at. In map_rabbitVill_5 the key for the locked
// door lies in a wood box by two stones that each hold a rabbit walker; a player who comes in
// from map_rabbitVill_4_2 (whose hammer it carries) walks to the box and throws from where the
// stones are spared: the box breaks, no stone does, no walker is let out, and the room is passed.
TEST(WorldWalk, AThrowAtABoxSparesTheStonesBesideIt)
{
    const std::vector<roomwalk::WalkStep> all = roomwalk::WorldRoute();
    const auto stepOf = [&](const char* room) {
        return static_cast<size_t>(std::find_if(all.begin(), all.end(),
                                                [&](const roomwalk::WalkStep& s) {
                                                    return !s.exit.wayIn &&
                                                           std::string(RoomName(s.from)) == room;
                                                }) -
                                   all.begin());
    };
    const size_t from = stepOf("map_rabbitVill_4_2");
    const size_t boxes = stepOf("map_rabbitVill_5");
    ASSERT_LT(boxes, all.size());
    ASSERT_LT(from, boxes);
    const std::vector<roomwalk::WalkStep> route(all.begin(), all.begin() + boxes + 1);
    const fs::path log = fs::path(testing::TempDir()) / "world_walk_stones.log";
    const std::string verdict =
        roomwalk::RunApart("world_walk_stones", [&](const fs::path& output) -> std::string {
            fs::remove(log);
            size_t step = 0;
            bool hammer = false;
            int stones = -1;
            int stonesLeft = -1;
            bool walker = false;
            roomwalk::PlayWorld(
                route, from, roomwalk::CarefulPace, output, log, roomwalk::Use::Needed,
                [&](size_t s) {
                    step = s;
                    if (s == boxes)
                    {
                        hammer = Carries(obj_item_hammer);
                        stones = instance_number(obj_rabbitHouse_stone).toInt();
                    }
                },
                [&](int) {
                    if (step == boxes && global["room"_v].get() == Value(route[boxes].from))
                    {
                        stonesLeft = instance_number(obj_rabbitHouse_stone).toInt();
                        walker = walker || instance_exists(obj_npc_rabbitWalker).truthy();
                    }
                });
            std::string faults;
            for (const roomwalk::StepResult& r : roomwalk::ReadStepLog(log))
            {
                faults += r.fault == roomwalk::kClean ? "" : r.fault + "\n";
            }
            fs::remove(log);
            if (!faults.empty())
            {
                return faults;
            }
            if (!hammer || stones <= 0)
            {
                return "the room was entered without a hammer, or holds no stone";
            }
            if (walker || stonesLeft != stones)
            {
                return std::to_string(stones - stonesLeft) + " stones broken" +
                       (walker ? ", a rabbit walker let out" : "");
            }
            return roomwalk::kClean;
        });
    EXPECT_EQ(verdict, roomwalk::kClean);
}

// A weapon's blow hurts a villager it passes through, which stops its flight, so a careful player
// throws where no villager stands in the way. In map_market_3 the walker trades the meat for the
// trader's hammer and breaks the wood boxes with it. This plays it at the careful pace with the
// trader held at `offset` from the origin of the box that holds the first key: from the start, or
// (`onceArmed`) from the frame the player has a hammer, for `frames` frames (-1: throughout).
// Clean when the box breaks, the trader keeps every hit point and, where the trader held stands in
// the flight of every throw (`inEveryFlight`), the box does not break while it is held.
std::string BreakTheKeyBoxPastTheTrader(const char* apart, roomwalk::Point offset, bool onceArmed,
                                        int frames, bool inEveryFlight)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_market_3");
    if (room == nullptr)
    {
        return "no map_market_3";
    }
    constexpr double kBoxX = 4224;
    constexpr double kBoxY = 576;
    return roomwalk::RunApart(apart, [&](const fs::path& output) -> std::string {
        Value box = noone;
        double hp = -1;
        bool hurt = false;
        bool broken = false;
        int held = 0;  // frames the trader has been held
        const std::string played = roomwalk::PlayExitAtPace(
            *room, -1, roomwalk::WalkableExits(room->name).front(), output, roomwalk::CarefulPace,
            roomwalk::Light::Room,
            [&] {
                if (!instance_exists(obj_player).truthy() ||
                    !instance_exists(obj_npc_rabbit).truthy())
                {
                    return roomwalk::Watch::Walk;
                }
                if (box == Value(noone))
                {
                    box = instance_nearest(kBoxX, kBoxY, obj_woodBox);
                }
                auto trader = of(instance_find(obj_npc_rabbit, 0));
                const bool armed = roomwalk::Seen().SlotOf(Value(obj_item_hammer).real()) >= 0;
                held += held > 0 || !onceArmed || armed;
                if (held > 0 && (frames < 0 || held < frames))
                {
                    trader["x"_v] = kBoxX + offset.x;
                    trader["y"_v] = kBoxY + offset.y;
                    trader["target_x"_v] = trader["x"_v].get();
                    trader["target_y"_v] = trader["y"_v].get();
                }
                const double now = trader["hp"_v].get().real();
                hurt = hurt || (hp >= 0 && now < hp);
                hp = now;
                broken = !instance_exists(box).truthy();
                return hurt || broken ? roomwalk::Watch::End : roomwalk::Watch::Walk;
            },
            roomwalk::Use::Needed);
        if (hurt)
        {
            return std::string("the trader was hit");
        }
        if (broken && inEveryFlight && (frames < 0 || held < frames))
        {
            return "the box broke with the trader held under it, " + std::to_string(held) +
                   " frames on";
        }
        return broken ? std::string(roomwalk::kClean) : "the box stands: " + played;
    });
}

// The trader kept below the box, on the side the walker comes from along the floor, is in the way
// of a throw from there (in the world walk a trader that has traded stood so in the way): the
// walker breaks the box from where the trader is not in the way.
TEST(WorldWalk, AThrowAtABoxSparesTheVillagerInItsWay)
{
    const std::string verdict =
        BreakTheKeyBoxPastTheTrader("world_walk_villager", {-34, 144}, false, -1, false);
    EXPECT_EQ(verdict.substr(0, verdict.find('\n')), roomwalk::kClean) << verdict;
}

// A villager standing just under a box, in the flight of every throw the player could make at it,
// is waited for too, however the walker came to the box: in the world walk a rabbit trader of
// map_market_3 idled so under the last key box. The trader is held there from the frame the walker
// has a hammer for 600 frames, then let wander: the walker waits, then breaks the box.
TEST(WorldWalk, AThrowAtABoxWaitsForAVillagerInTheFlightOfEveryThrow)
{
    const std::string verdict =
        BreakTheKeyBoxPastTheTrader("world_walk_villager_under", {48, 117}, true, 600, true);
    EXPECT_EQ(verdict.substr(0, verdict.find('\n')), roomwalk::kClean) << verdict;
}

// A villager that stands in the flight of every throw at a door walks on, and a player waits for
// it. In map_foxPolice_4 the locked door at 2632, 672 takes two keys, thrown from the floor below
// it; the test keeps one of the room's wandering villagers (one that trades meat, which the walker
// has no use for) standing on the floor under the door for kHeld frames, then sends it off along
// the way: from the walk's first frame, or from when the player, come for the door with a key,
// has got within kNear of it. The walker throws no key while it stands there, hits no villager,
// and unlocks the door once it has gone.
TEST(WorldWalk, AVillagerInTheFlightOfEveryThrowAtADoorIsWaitedFor)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_foxPolice_4");
    ASSERT_NE(room, nullptr);
    constexpr double kDoorX = 2632;
    constexpr double kFloor = 840;
    constexpr int kHeld = 600;
    constexpr double kNear = 400;
    struct Case
    {
        const char* when;
        bool onTheWay;  // from when the player comes near the door, else from the first frame
    };
    for (const Case c : {Case{"from the start", false}, Case{"on the player's way", true}})
    {
        SCOPED_TRACE(c.when);
        const std::string verdict = roomwalk::RunApart(
            std::string("world_walk_door_villager") + (c.onTheWay ? "_way" : ""),
            [&](const fs::path& output) -> std::string {
                Value villager = noone;
                Value door = noone;
                int from = c.onTheWay ? -1 : 0;  // the frame the villager is held from
                int frame = 0;
                bool hurt = false;
                bool lockedWhileHeld = true;
                bool unlocked = false;
                std::map<double, double> hp;
                const std::string played = roomwalk::PlayExitAtPace(
                    *room, -1, roomwalk::WalkableExits(room->name).front(), output,
                    roomwalk::CarefulPace, roomwalk::Light::Room,
                    [&] {
                        if (!instance_exists(obj_player).truthy())
                        {
                            return roomwalk::Watch::Walk;
                        }
                        ++frame;
                        if (door == Value(noone))
                        {
                            door = instance_nearest(kDoorX, kFloor, obj_door_parent);
                            for (Inst v : with(obj_npc_rabbit))
                            {
                                if (v["input_item"_v].get() == Value(obj_item_meat))
                                {
                                    villager = v["id"_v].get();
                                }
                            }
                        }
                        if (from < 0 &&
                            std::abs(of(obj_player)["x"_v].get().real() - kDoorX) < kNear)
                        {
                            from = frame;
                        }
                        for (Inst v : with(obj_npc_rabbit))
                        {
                            const double id = v["id"_v].get().real();
                            const double now = v["hp"_v].get().real();
                            hurt = hurt || (hp.count(id) != 0 && now < hp[id]);
                            hp[id] = now;
                        }
                        const bool held = from >= 0 && frame - from <= kHeld;
                        if (instance_exists(villager).truthy() && held)
                        {
                            auto v = of(villager);
                            v["x"_v] = frame - from < kHeld ? kDoorX : kDoorX - 800;
                            v["y"_v] = kFloor;
                            v["target_x"_v] = v["x"_v].get();
                            v["target_y"_v] = kFloor;
                        }
                        const bool locked = instance_exists(door).truthy() &&
                                            of(door)["lock"_v].get() == Value(true);
                        lockedWhileHeld = lockedWhileHeld && (!held || locked);
                        unlocked = !locked;
                        return hurt || unlocked ? roomwalk::Watch::End : roomwalk::Watch::Walk;
                    },
                    roomwalk::Use::Needed);
                if (villager == Value(noone))
                {
                    return std::string("no villager that trades meat");
                }
                if (from < 0)
                {
                    return std::string("the player never came near the door");
                }
                return hurt               ? std::string("a villager was hit")
                       : !lockedWhileHeld ? std::string("the door was unlocked past the villager")
                       : unlocked         ? std::string(roomwalk::kClean)
                                          : "the door stays locked: " + played;
            });
        EXPECT_EQ(verdict.substr(0, verdict.find('\n')), roomwalk::kClean) << verdict;
    }
}

// A wandering trader takes what it wants wherever it finds it lying. In map_rabbitVill_4 two
// traders take carrots: one gives hammers (three at most), the other the keys the locked door
// needs (two at most, the third key is in a wood box). The test walks the hammer trader onto the
// loose carrots, one after another, until it has made its three trades; the player then finds
// carrots enough for the keys and passes the room.
TEST(WorldWalk, ATraderThatWandersOverTheCarrotsLeavesEnoughForTheOther)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_rabbitVill_4");
    ASSERT_NE(room, nullptr);
    const std::string verdict =
        roomwalk::RunApart("world_walk_carrots", [&](const fs::path& output) -> std::string {
            Value hammers = noone;
            int trades = 0;
            const std::string played = roomwalk::PlayExitAtPace(
                *room, -1, roomwalk::WalkableExits(room->name).front(), output,
                roomwalk::CarefulPace, roomwalk::Light::Room,
                [&] {
                    if (!instance_exists(obj_player).truthy())
                    {
                        return roomwalk::Watch::Walk;
                    }
                    if (hammers == Value(noone))
                    {
                        for (Inst trader : with(obj_npc_rabbit))
                        {
                            if (trader["return_item"_v].get() == Value(obj_item_hammer))
                            {
                                hammers = trader["id"_v].get();
                            }
                        }
                    }
                    if (!instance_exists(hammers).truthy())
                    {
                        return roomwalk::Watch::Walk;
                    }
                    trades = of(hammers)["item_changed_numb"_v].get().toInt();
                    const Value carrot = instance_nearest(
                        of(hammers)["x"_v].get(), of(hammers)["y"_v].get(), obj_item_carrot);
                    if (trades >= of(hammers)["item_change_limit"_v].get().toInt() ||
                        carrot == Value(noone))
                    {
                        return roomwalk::Watch::Walk;
                    }
                    of(hammers)["x"_v] = of(carrot)["x"_v].get();
                    of(hammers)["y"_v] = of(carrot)["y"_v].get();
                    return roomwalk::Watch::Stand;
                },
                roomwalk::Use::Needed);
            if (trades < 3)
            {
                return "the hammer trader made " + std::to_string(trades) + " trades";
            }
            return played;
        });
    EXPECT_EQ(verdict.substr(0, verdict.find('\n')), roomwalk::kClean) << verdict;
}

// A fish monster of a test's that comes along level with the walker, from `from` pixels off on
// the side `side` (1 right, -1 left) at 2 pixels a frame to `near`, every other hunter of `others`
// taken out of the room; it tells the frame it sees the walker.
struct LookingFish
{
    double side;
    double from;
    double near;
    Value id = noone;
    double off = from;
    std::string fault{};

    static void TakeOut(std::initializer_list<Obj> others, const Value& kept)
    {
        for (const Obj hunter : others)
        {
            for (Inst h : with(hunter))
            {
                if (h["id"_v].get() != kept)
                {
                    instance_destroy(h["id"_v].get());
                }
            }
        }
    }
    void Come(double x, double y, const Value& layer)
    {
        id = instance_create_layer(x + side * from, y, layer, obj_npc_fishMonster);
    }
    // One frame of its coming beside the walker at x, y: whether the walker was within its sight.
    bool Step(double x, double y)
    {
        if (of(id)["state"_v].get() == Value("chase"))
        {
            fault = "the fish saw the walker " + std::to_string(std::lround(off)) + " pixels off";
        }
        const bool inSight = off <= of(id)["search_length"_v].get().real();
        off = std::max(near, off - 2);
        of(id)["x"_v] = x + side * off;
        of(id)["y"_v] = y;
        return inSight;
    }
};

// A careful walker whom a hunter comes to look at near cover crouches in the cover, where the
// hunter does not see it, and goes on once the hunter has gone. The test plays map_heartLake_9_1
// with its own hunters taken out; once the walker stands near a grass crab that heads up the room
// from its lower half, a fish monster of the test's comes along beside the walker, from just out
// of its sight (360 pixels around it) to well within it, and stays there kLooked frames of the
// walker crouched in the crab's cover, then goes.
TEST(WorldWalk, TheCarefulWalkerCrouchesInCoverWhileAHunterLooksAndGoesOnOnceItHasGone)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_heartLake_9_1");
    ASSERT_NE(room, nullptr);
    const std::vector<roomwalk::Exit> exits = roomwalk::WalkableExits(room->name);
    ASSERT_FALSE(exits.empty());
    constexpr double kFrom = 440;  // the fish comes from this far off, 2 pixels a frame, to kNear
    constexpr double kNear = 240;
    constexpr double kCrabNear = 240;
    constexpr int kLooked = 60;
    const std::string verdict = roomwalk::RunApart("hide", [&](const fs::path& output) {
        LookingFish fish{1, kFrom, kNear};
        int looked = 0;
        std::string& fault = fish.fault;
        const std::string played = roomwalk::PlayExitAtPace(
            *room, -1, exits.front(), output, roomwalk::CarefulPace, roomwalk::Light::Room,
            [&] {
                if (!instance_exists(obj_player).truthy() || !fault.empty())
                {
                    return roomwalk::Watch::Walk;
                }
                const Value player = instance_find(obj_player, 0);
                const double x = of(player)["x"_v].get().real();
                const double y = of(player)["y"_v].get().real();
                LookingFish::TakeOut({obj_npc_fish, obj_npc_fishMonster, obj_npc_catBiter},
                                     fish.id);
                if (fish.id == Value(noone) && looked == 0)
                {
                    for (Inst crab : with(obj_npc_grassCrab))
                    {
                        const double cx = crab["x"_v].get().real();
                        const double cy = crab["y"_v].get().real();
                        if (fish.id == Value(noone) && std::hypot(cx - x, cy - y) < kCrabNear)
                        {
                            fish.Come(x, y, "Instances_obj");
                        }
                    }
                    return roomwalk::Watch::Walk;
                }
                if (!instance_exists(fish.id).truthy())
                {
                    return roomwalk::Watch::Walk;
                }
                const bool hidden = of(player)["detection_scale"_v].get().real() == 0;
                const bool inSight = fish.Step(x, y);
                if (!fault.empty())  // seen this frame: the walk stops here
                {
                    fault += ", after " + std::to_string(looked) + " frames hidden";
                }
                looked += hidden && inSight ? 1 : 0;
                if (looked >= kLooked)
                {
                    instance_destroy(fish.id);
                }
                return roomwalk::Watch::Walk;
            },
            roomwalk::Use::Needed);
        if (!fault.empty() || played != roomwalk::kClean)
        {
            return fault.empty() ? played : fault;
        }
        return looked >= kLooked
                   ? std::string(roomwalk::kClean)
                   : "hidden " + std::to_string(looked) + " frames in the fish's sight";
    });
    EXPECT_EQ(verdict, roomwalk::kClean);
}

// A careful walker hidden in cover from a patrolling hunter goes on once its way leads away from
// the hunter standing at the end of a leg, though the hunter stands only half a cell more than its
// reach off: a cat biter stands about two seconds between legs, long enough to run out of its
// reach. The test plays map_heartLake_9_1 at night with the fish and the hand taken out; the first
// time the walker crouches hidden with the cat biter near, the test holds the cat biter standing
// kHeld frames 48 pixels past the 600 within which it runs at a player, above the walker and
// behind it on its way (towards the night flower while it stands, else the gate). As a player
// meets it, the world walk passes the room in its own game (in a cat biter's stand so, the walker
// once waited in the grass for good).
TEST(WorldWalk, TheCarefulWalkerLeavesItsCoverWhileAPatrolStandsJustOutOfReachBehindIt)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_heartLake_9_1");
    ASSERT_NE(room, nullptr);
    const std::vector<roomwalk::Exit> exits = roomwalk::WalkableExits(room->name);
    ASSERT_FALSE(exits.empty());
    constexpr double kOff = 600 + 48;
    constexpr int kHeld = 100;
    const std::string verdict = roomwalk::RunApart("leave_cover", [&](const fs::path& output) {
        int held = -1;  // frames the cat biter has been held; -1 before
        double fromX = 0;
        double fromY = 0;
        double catX = 0;
        double catY = 0;
        double hp = -1;
        std::string fault;
        const std::string played = roomwalk::PlayExitAtPace(
            *room, -1, exits.front(), output, roomwalk::CarefulPace, roomwalk::Light::Room,
            [&] {
                if (!instance_exists(obj_player).truthy() || held >= kHeld || !fault.empty())
                {
                    return roomwalk::Watch::Walk;
                }
                LookingFish::TakeOut({obj_npc_fish, obj_npc_fishMonster, obj_npc_hand}, noone);
                const Value player = instance_find(obj_player, 0);
                const double x = of(player)["x"_v].get().real();
                const double y = of(player)["y"_v].get().real();
                const double now = of(player)["hp"_v].get().real();
                if (hp >= 0 && now < hp)
                {
                    fault =
                        held < 0 ? "hurt before the walker hid" : "hurt while the cat biter stood";
                }
                hp = now;
                const Value cat = instance_find(obj_npc_catBiter, 0);
                if (cat == Value(noone))
                {
                    return roomwalk::Watch::Walk;
                }
                const bool hidden = of(player)["detection_scale"_v].get().real() == 0;
                if (held < 0)
                {
                    const double cx = of(cat)["x"_v].get().real();
                    const double cy = of(cat)["y"_v].get().real();
                    if (!hidden || std::hypot(cx - x, cy - y) > kOff + 2 * 64)
                    {
                        return roomwalk::Watch::Walk;
                    }
                    const Value flower = instance_find(obj_nightFlower, 0);
                    const double goal = flower != Value(noone)
                                            ? of(flower)["x"_v].get().real()
                                            : of(obj_nightDoor)["x"_v].get().real();
                    const double back = goal < x ? 1 : -1;
                    held = 0;
                    fromX = x;
                    fromY = y;
                    catX = x + back * kOff / std::sqrt(2.0);
                    catY = y - kOff / std::sqrt(2.0);
                }
                of(cat)["x"_v] = catX;
                of(cat)["y"_v] = catY;
                of(cat)["speed"_v] = 0;
                ++held;
                if (std::hypot(x - fromX, y - fromY) >= 2 * 64 && !hidden)
                {
                    held = kHeld;  // gone on: the cat biter walks its patrol again
                }
                else if (held >= kHeld)
                {
                    fault = "still in cover after the cat biter stood " + std::to_string(kHeld) +
                            " frames";
                }
                return roomwalk::Watch::Walk;
            },
            roomwalk::Use::Needed);
        if (held < 0)
        {
            return "the walker never hid near the cat biter: " + played;
        }
        return fault.empty() ? played : fault;
    });
    EXPECT_EQ(verdict.substr(0, verdict.find('\n')), roomwalk::kClean) << verdict;
}

// A careful walker throwing at a fish house door from the grass under it, while a fish monster
// looks, throws on crouched in the grass, unseen. The test plays map_heartLake_6 at night with the
// room's own fish taken out; once the walker, carrying the paper boxes, comes up under the door
// that takes them, a fish monster of the test's comes along the dead end under the door, from out
// of its sight (360 pixels) to beside the walker, and stays there kLooked frames in sight of it.
TEST(WorldWalk, TheCarefulWalkerThrowsAtADoorFromCoverWhileAFishMonsterLooks)
{
    const RoomDecl* room = roomwalk::RoomNamed("map_heartLake_6");
    ASSERT_NE(room, nullptr);
    const std::vector<roomwalk::Exit> exits = roomwalk::WalkableExits(room->name);
    ASSERT_FALSE(exits.empty());
    constexpr double kFrom = 560;  // the fish comes from this far off, 2 pixels a frame, to kNear
    constexpr double kNear = 120;
    constexpr double kDoorNear = 260;
    constexpr int kLooked = 120;
    const std::string verdict = roomwalk::RunApart("cover_throw", [&](const fs::path& output) {
        LookingFish fish{-1, kFrom, kNear};
        Value door = noone;
        double takenBefore = 0;
        double takenInSight = 0;
        int looked = 0;
        std::string& fault = fish.fault;
        const std::string played = roomwalk::PlayExitAtPace(
            *room, -1, exits.front(), output, roomwalk::CarefulPace, roomwalk::Light::Night,
            [&] {
                if (!instance_exists(obj_player).truthy() || !fault.empty())
                {
                    return roomwalk::Watch::Walk;
                }
                LookingFish::TakeOut({obj_npc_fish, obj_npc_fishMonster}, fish.id);
                const Value player = instance_find(obj_player, 0);
                const double x = of(player)["x"_v].get().real();
                const double y = of(player)["y"_v].get().real();
                if (door == Value(noone))
                {
                    for (Inst d : with(obj_fishHouse_door_controller))
                    {
                        if (d["input_item"_v].get() == Value(obj_item_paperBox_cat) &&
                            d["lock"_v].get().truthy() &&
                            std::hypot(d["x"_v].get().real() - x, d["y"_v].get().real() - y) <
                                kDoorNear &&
                            y > d["y"_v].get().real())
                        {
                            door = d["id"_v].get();
                            takenBefore = d["item_changed_numb"_v].get().real();
                            fish.Come(x, y, of(player)["layer"_v].get());
                        }
                    }
                    return roomwalk::Watch::Walk;
                }
                if (!instance_exists(fish.id).truthy())
                {
                    return roomwalk::Watch::Walk;
                }
                const double taken = of(door)["item_changed_numb"_v].get().real();
                if (fish.Step(x, y))
                {
                    takenInSight += taken - takenBefore;
                    ++looked;
                }
                takenBefore = taken;
                if (looked >= kLooked || !of(door)["lock"_v].get().truthy())
                {
                    instance_destroy(fish.id);
                }
                return roomwalk::Watch::Walk;
            },
            roomwalk::Use::Needed);
        if (!fault.empty() || played != roomwalk::kClean)
        {
            return fault.empty() ? played : fault;
        }
        return takenInSight > 0 ? std::string(roomwalk::kClean)
                                : "no box thrown at the door within the fish's sight";
    });
    EXPECT_EQ(verdict, roomwalk::kClean);
}

// As a player meets it: entering map_heartLake_9_1 from the room before, the careful walker
// passes the fish monsters that wander across the way, crouching in a grass crab's cover while
// one of them is near enough to see it, and leaves by the gate.
TEST(WorldWalk, TheCarefulWalkerPassesTheFishOfTheLakeInTheGrassCrabsCover)
{
    const std::vector<roomwalk::WalkStep> all = roomwalk::WorldRoute();
    const auto step = std::find_if(all.begin(), all.end(), [](const roomwalk::WalkStep& s) {
        return std::string(RoomName(s.from)) == "map_heartLake_9_1";
    });
    ASSERT_NE(step, all.end());
    ASSERT_NE(step, all.begin());
    const std::vector<roomwalk::WalkStep> route = {*(step - 1), *step};
    const fs::path base = fs::path(testing::TempDir()) / "world_walk_cover";
    const fs::path log = base.string() + ".log";
    const fs::path output = base.string() + ".out";
    const fs::path seen = base.string() + ".hidden";
    fs::remove(log);
    const bool returned = roomwalk::RunForked([&] {
        int hidden = 0;
        roomwalk::PlayWorld(
            route, 1, roomwalk::CarefulPace, output, log, roomwalk::Use::Needed, {}, [&](int) {
                if (!instance_exists(obj_player).truthy() ||
                    of(obj_player)["detection_scale"_v].get().real() != 0)
                {
                    return;
                }
                const double x = of(obj_player)["x"_v].get().real();
                const double y = of(obj_player)["y"_v].get().real();
                for (Inst fish : with(obj_npc_fishMonster))
                {
                    if (std::hypot(fish["x"_v].get().real() - x, fish["y"_v].get().real() - y) <
                        fish["search_length"_v].get().real())
                    {
                        std::ofstream(seen) << ++hidden;
                        break;
                    }
                }
            });
    });
    const std::vector<roomwalk::StepResult> results = roomwalk::ReadStepLog(log);
    const std::string hidden = ReadText(seen);
    fs::remove(log);
    fs::remove(output);
    fs::remove(seen);
    ASSERT_TRUE(returned);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].fault, roomwalk::kClean);
    EXPECT_GT(std::atoi(hidden.c_str()), 0) << "never crouched in cover within a fish's sight";
}

// As a player meets it: entering map_foxPolice_8_1 from the room before, the careful walker
// picks the night flower that wakes the franken beside it, runs from the franken's leaps straight
// on along the room (a franken leaps after a player it sees within 700 pixels at 11 a step, a
// running player makes 13) and through the night gate at its far end with every heart it came
// with. A night flower picked while the franken chases it is picked in passing, at a run: a
// franken lands where a player stands (a walking player makes 8 a step).
TEST(WorldWalk, TheCarefulWalkerOutrunsTheFrankenChasingItAlongTheRoom)
{
    const std::vector<roomwalk::WalkStep> all = roomwalk::WorldRoute();
    const auto step = std::find_if(all.begin(), all.end(), [](const roomwalk::WalkStep& s) {
        return std::string(RoomName(s.from)) == "map_foxPolice_8_1";
    });
    ASSERT_NE(step, all.end());
    ASSERT_NE(step, all.begin());
    constexpr double kSight = stats::obj_npc_franken.near;
    constexpr double kWalk = stats::obj_player.walk;
    const std::vector<roomwalk::WalkStep> route = {*(step - 1), *step};
    const fs::path base = fs::path(testing::TempDir()) / "world_walk_franken";
    const fs::path log = base.string() + ".log";
    const fs::path output = base.string() + ".out";
    const fs::path seen = base.string() + ".chased";
    fs::remove(log);
    fs::remove(seen);
    const bool returned = roomwalk::RunForked([&] {
        int chased = 0;
        int lost = 0;
        double hp = -1;
        int picked = 0;        // night flowers picked while chased
        double slowest = 1e9;  // the shortest step that picked one
        double flowers = 0;
        std::optional<std::pair<double, double>> last;
        roomwalk::PlayWorld(
            route, 1, roomwalk::CarefulPace, output, log, roomwalk::Use::Needed, {}, [&](int) {
                if (!instance_exists(obj_player).truthy())
                {
                    return;
                }
                const double x = of(obj_player)["x"_v].get().real();
                const double y = of(obj_player)["y"_v].get().real();
                bool chasing = false;
                for (Inst franken : with(obj_npc_franken))
                {
                    chasing = chasing || (franken["state"_v].get() == Value("attack") &&
                                          std::hypot(franken["x"_v].get().real() - x,
                                                     franken["y"_v].get().real() - y) <= kSight);
                }
                chased += chasing ? 1 : 0;
                const double count = global["nightFlower"_v].get().real();
                if (chasing && last && count > flowers)
                {
                    ++picked;
                    slowest = std::min(slowest, std::hypot(x - last->first, y - last->second));
                }
                flowers = count;
                last = std::pair{x, y};
                const double now = of(obj_player)["hp"_v].get().real();
                lost += hp >= 0 && now < hp ? 1 : 0;
                hp = now;
                std::ofstream(seen) << chased << " " << lost << " " << picked << " " << slowest;
            });
    });
    const std::vector<roomwalk::StepResult> results = roomwalk::ReadStepLog(log);
    std::istringstream told(ReadText(seen));
    int chased = 0;
    int lost = -1;
    int picked = 0;
    double slowest = 0;
    told >> chased >> lost >> picked >> slowest;
    fs::remove(log);
    fs::remove(output);
    fs::remove(seen);
    ASSERT_TRUE(returned);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].fault, roomwalk::kClean);
    EXPECT_GT(chased, 0) << "no franken chased the walker";
    EXPECT_EQ(lost, 0) << "hearts lost to the room's dangers";
    EXPECT_GT(picked, 0) << "no night flower picked while the franken chased";
    EXPECT_GT(slowest, kWalk) << "stopped for a night flower while the franken chased";
}

}  // namespace world_walk_test
