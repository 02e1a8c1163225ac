/*
 * Reads the exits of the rooms out of the layout data, orders them into a route from the first
 * room, and plays single exits to see that they lead where the layout says. The planning half
 * works on the static tables alone, while TakeExit starts a game run and compares where the player
 * turns up with the spot ArrivalSpot derives from those same tables. Rooms travel as numbers that
 * index RoomTable and as names that find their placements. A verdict is text, either kClean or
 * lines of faults. RunApart and RunForked give a caller's run a process of its own, so that a game
 * ending its process does not end the tests.
 */
#include "game/RoomWalk.h"

#include "game/GameFixture.h"
#include "game/core/RoomEntry.h"
#include "game/core/RoomLayout.h"
#include "game/world/RoomWaysIn.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace roomwalk
{

using namespace game;
using gametest::Frame;
using gametest::GameRun;
using gametest::When;
namespace fs = std::filesystem;

namespace
{

constexpr int kWalkFrames = 150;  // to walk from beside the exit into it and arrive
constexpr int kStayFrames = 8;    // the arrival holds this long
// Has to outlast the steps between two renewals, or a creature could hurt the player in the gap.
constexpr int kInvincible = 20;   // steps of invincibility, renewed every frame

// The pointer leads into the game's own placement table, so nobody frees it. It is null for a room
// without a placement, and the callers check for that.
const RoomPlacement* PlacementOf(const char* room)
{
    for (const RoomPlacement& p : RoomPlacements())
    {
        if (std::strcmp(p.room, room) == 0)
        {
            return &p;
        }
    }
    return nullptr;
}

// Null stands for three cases alike: the instance has no creation code (a negative index), its row
// is no room entry, or the row never assigns the variable. With several assignments of one name
// the first is taken.
const RoomAssign* Assigned(const RoomPlacedInstance& instance, const char* variable)
{
    if (instance.preCreationCode < 0)
    {
        return nullptr;
    }
    const RoomEntryDecl* entry =
        GameRows()[static_cast<size_t>(instance.preCreationCode)].roomEntry;
    for (uint32_t i = 0; entry != nullptr && i < entry->count; ++i)
    {
        if (std::strcmp(entry->assigns[i].var.name(), variable) == 0)
        {
            return &entry->assigns[i];
        }
    }
    return nullptr;
}

bool IsNightGate(int32_t object)
{
    return object == obj_nightDoor.index || object == obj_demo_nightDoor_languageSelect.index;
}

// A missing file gives an empty string and no error. RunApart relies on that when its child dies
// before it writes a verdict.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

const RoomDecl* RoomNamed(std::string_view name)
{
    for (const RoomDecl& r : RoomTable())
    {
        if (name == r.name)
        {
            return &r;
        }
    }
    return nullptr;
}

// An exit is an instance whose creation code gives target_room as a plain number and which is
// either a night gate or an obj_map_jumper that is also assigned a triger_inst. The list keeps the
// placement's order, which decides which exit WorldRoute takes first when two lead to one room.
std::vector<Exit> WalkableExits(const char* room)
{
    std::vector<Exit> exits;
    const RoomPlacement* placement = PlacementOf(room);
    for (size_t i = 0; placement != nullptr && i < placement->instances.size(); ++i)
    {
        const RoomPlacedInstance& instance = placement->instances[i];
        const RoomAssign* target = Assigned(instance, "target_room");
        const RoomAssign* trigger = Assigned(instance, "triger_inst");
        const bool jump = instance.object == obj_map_jumper.index && trigger != nullptr;
        if (target == nullptr || target->form != RoomValueForm::Real ||
            !(jump || IsNightGate(instance.object)))
        {
            continue;
        }
        Exit exit{instance.id, instance.object, static_cast<int32_t>(target->number),
                  IsNightGate(instance.object)};
        // Ways are matched by the name of the creation code row and not by the target, so of two
        // exits to the same room one can be a way in and the other an ordinary exit.
        for (const RoomWayInDecl& way : RoomWaysInFrom(room))
        {
            if (instance.preCreationCode >= 0 &&
                std::strcmp(GameRows()[static_cast<size_t>(instance.preCreationCode)].name,
                            way.row) == 0)
            {
                (way.back ? exit.wayBack : exit.wayIn) = true;
            }
        }
        exits.push_back(exit);
    }
    return exits;
}

// Example: the first room A leads to B, B leads to C, and B has a way in to S with a way back. The
// chain is A to B, B to C. The route becomes A to B (came from -1), B to S (from A), S to B (from
// B), B to C (from S), and then the exits of S itself.
std::vector<WalkStep> WorldRoute()
{
    const auto exitsOf = [](int32_t room) {
        return WalkableExits(RoomTable()[static_cast<size_t>(room)].name);
    };
    // Shared by all the passes below, so a room already planned by one is not planned again by
    // another.
    std::set<int32_t> planned = {kFirstRoom};
    std::map<int32_t, int32_t> enteredFrom;
    // Breadth first from the rooms given over the rooms' own exits, each room planned once.
    const auto follow = [&](std::deque<int32_t> next, std::vector<WalkStep>* steps) {
        for (; !next.empty(); next.pop_front())
        {
            for (const Exit& exit : exitsOf(next.front()))
            {
                // The insert stands last on purpose: a way in or way back must not mark its target
                // as planned, or waysIn would later skip that room. An exit into its own room
                // gives no step, as the room is planned already.
                if (!exit.wayIn && !exit.wayBack && planned.insert(exit.target).second)
                {
                    const auto entered = enteredFrom.find(next.front());
                    steps->push_back(
                        {next.front(), exit, entered == enteredFrom.end() ? -1 : entered->second});
                    enteredFrom[exit.target] = next.front();
                    next.push_back(exit.target);
                }
            }
        }
    };
    std::vector<WalkStep> chain;
    follow({kFirstRoom}, &chain);
    // The chain, each room of it with a way in left first by the way in and entered again by the
    // way back, then left by its own exit.
    std::vector<WalkStep> route;
    std::vector<std::pair<int32_t, int32_t>> sideRooms;  // a way in's room, the room it is from
    int32_t cameFrom = -1;
    const auto waysIn = [&](int32_t room) {
        for (const Exit& in : exitsOf(room))
        {
            // A room with several exits in the chain comes here once for each of them; the failed
            // insert keeps its side rooms from being visited twice.
            if (!in.wayIn || !planned.insert(in.target).second)
            {
                continue;
            }
            route.push_back({room, in, cameFrom});
            sideRooms.emplace_back(in.target, room);
            for (const Exit& back : exitsOf(in.target))
            {
                if (back.wayBack && back.target == room)
                {
                    route.push_back({in.target, back, room});
                    // The player is now back from the side room, so the next exit of this room is
                    // taken as one who came from there.
                    cameFrom = in.target;
                    break;
                }
            }
        }
    };
    for (const WalkStep& step : chain)
    {
        waysIn(step.from);
        // Takes cameFrom in place of the step's own record, which knows nothing of the side trips.
        route.push_back({step.from, step.exit, cameFrom});
        cameFrom = step.from;
    }
    // Then each way in's room left by its own exits, and on from the rooms they lead to.
    for (const auto& [room, from] : sideRooms)
    {
        // Must be set before follow runs, which would otherwise give -1 as the room this one was
        // entered from.
        enteredFrom[room] = from;
        follow({room}, &route);
    }
    return route;
}

// Searches forward from the first room, noting each exit backwards in `into`, then searches back
// from the title over those notes. Rooms found by the first search and not by the second are dead
// ends. Example: the first room leads to A, A to the title and to B, and B has no exits; only B is
// left over, and it is named if it places a player.
std::vector<std::string> DeadEnds(const ExitsOf& exits)
{
    const auto table = RoomTable();
    std::vector<std::vector<int32_t>> into(table.size());  // the rooms whose exits lead into one
    std::vector<bool> reached(table.size(), false);
    std::vector<int32_t> next = {kFirstRoom};
    reached[static_cast<size_t>(kFirstRoom)] = true;
    while (!next.empty())
    {
        const int32_t room = next.back();
        next.pop_back();
        for (const Exit& exit : exits(table[static_cast<size_t>(room)].name))
        {
            // The exits come from the caller's function, so a target outside the table is passed
            // over before it is used as an index.
            if (exit.target < 0 || static_cast<size_t>(exit.target) >= table.size())
            {
                continue;
            }
            // Noted even when the target was reached before. With only the first way into each
            // room kept, the search back would miss rooms that do lead on.
            into[static_cast<size_t>(exit.target)].push_back(room);
            if (!reached[static_cast<size_t>(exit.target)])
            {
                reached[static_cast<size_t>(exit.target)] = true;
                next.push_back(exit.target);
            }
        }
    }
    // Back from the title over the exits that lead to it.
    std::vector<bool> goesOn(table.size(), false);
    goesOn[static_cast<size_t>(kTitleRoom)] = true;
    next = {kTitleRoom};
    while (!next.empty())
    {
        const int32_t room = next.back();
        next.pop_back();
        for (const int32_t from : into[static_cast<size_t>(room)])
        {
            if (!goesOn[static_cast<size_t>(from)])
            {
                goesOn[static_cast<size_t>(from)] = true;
                next.push_back(from);
            }
        }
    }
    std::vector<std::string> dead;
    for (const RoomDecl& room : table)
    {
        // The flags are kept by position in the table, so a room's index has to equal its position
        // there.
        const auto at = static_cast<size_t>(room.index);
        if (reached[at] && !goesOn[at] && PlacesPlayer(room.name))
        {
            dead.emplace_back(room.name);
        }
    }
    return dead;
}

bool PlacesPlayer(const char* room)
{
    const RoomPlacement* placement = PlacementOf(room);
    return placement != nullptr &&
           std::any_of(placement->instances.begin(), placement->instances.end(),
                       [](const RoomPlacedInstance& i) { return i.object == obj_player.index; });
}

// The first exit that leads back to `from` decides the spot; without one, or when the two rooms
// are joined by a way in, it is the player's spawn.
std::optional<std::pair<int32_t, int32_t>> ArrivalSpot(const char* room, int32_t from)
{
    const RoomPlacement* placement = PlacementOf(room);
    if (placement == nullptr)
    {
        return std::nullopt;
    }
    // The arrival by a way in or its way back stands at the spawn, so that the player plays the
    // room from its start.
    const RoomDecl* here = RoomNamed(room);
    const bool byWayIn = here != nullptr && JoinedByWayIn(from, here->index);
    for (const RoomPlacedInstance& i : placement->instances)
    {
        const RoomAssign* target = Assigned(i, "target_room");
        if (!byWayIn && (i.object == obj_map_jumper.index || IsNightGate(i.object)) &&
            target != nullptr && target->form == RoomValueForm::Real &&
            static_cast<int32_t>(target->number) == from)
        {
            if (!i.placed)
            {
                // With the exit back not placed there is no spot to name, and ArrivalFault then
                // leaves the position unchecked.
                return std::nullopt;
            }
            return std::pair{i.x - kBesideExit, i.y};
        }
    }
    for (const RoomPlacedInstance& i : placement->instances)
    {
        if (i.object == obj_player.index && i.placed)
        {
            return std::pair{i.x, i.y};
        }
    }
    return std::nullopt;
}

// The verdict returns through a file because the child shares no memory with the test. Both
// processes work out the paths from `name`, so these must come out the same in each.
std::string RunApart(const std::string& name,
                     const std::function<std::string(const fs::path&)>& run)
{
    const fs::path base = gametest::ApartFiles(name);
    const fs::path output = base.string() + ".out";
    const fs::path verdict = base.string() + ".verdict";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the threadsafe style the child runs the test again from its beginning and passes here
    // too; only the parent may clear the old files.
    if (!testing::internal::InDeathTestChild())
    {
        fs::remove(output);
        fs::remove(verdict);
    }
    // Any way of ending is accepted here, since a crash shows in the verdict instead: it stays
    // empty, which is not kClean, and the report then carries the output. _Exit runs no
    // destructors, so the file is closed and the streams are flushed by hand first.
    EXPECT_EXIT(
        {
            const std::string said = run(output);
            std::ofstream out(verdict, std::ios::binary);
            out << said;
            out.close();
            std::fflush(nullptr);
            std::_Exit(0);
        },
        [](int) { return true; }, "");
    const std::string said = ReadText(verdict);
    const std::string report = said == kClean ? said : said + "\n" + ReadText(output);
    fs::remove(output);
    fs::remove(verdict);
    return report;
}

// True only when `run` came back in the child. A failed fork, a signal or any other exit code
// gives false. What `run` changes in memory stays in the child.
bool RunForked(const std::function<void()>& run)
{
    // The child's own exit code once `run` has returned: the game ends a process inside it with
    // one of its own.
    constexpr int kReturned = 77;
    // Text still buffered at the fork would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
    {
        return false;
    }
    if (child == 0)
    {
        // The child ends with the test that waits for it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        run();
        std::fflush(nullptr);
        std::_Exit(kReturned);
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so only EINTR tries again.
    while (waitpid(child, &status, 0) < 0)
    {
        if (errno != EINTR)
        {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == kReturned;
}

// An empty string means no fault. A wrong room or a missing player returns at once, as the
// position means nothing then; the later faults add up. `at` replaces the player's present
// position when given, and an empty `spot` skips the comparison.
std::string ArrivalFault(int room, int target,
                         const std::optional<std::pair<int32_t, int32_t>>& spot,
                         std::optional<std::pair<double, double>> at)
{
    if (room != target)
    {
        return "entered room " + std::to_string(room) + "\n";
    }
    if (!instance_exists(obj_player).truthy())
    {
        return "no player in the room entered\n";
    }
    std::string fault;
    const double x = at ? at->first : of(obj_player)["x"_v].get().real();
    const double y = at ? at->second : of(obj_player)["y"_v].get().real();
    // A difference of up to one on each axis passes: for a spot at x 100, 101 is accepted and
    // 101.5 is a fault.
    if (spot && (std::abs(x - spot->first) > 1 || std::abs(y - spot->second) > 1))
    {
        fault += "the player enters at " + std::to_string(x) + ", " + std::to_string(y) + ", not " +
                 std::to_string(spot->first) + ", " + std::to_string(spot->second) + "\n";
    }
    if (place_meeting(x, y, obj_wall).truthy())
    {
        fault += "the player enters inside a wall\n";
    }
    return fault;
}

void StartIn(const RoomDecl& room, GameRun* run)
{
    run->tableRoom(room.name, {{room.name, "obj_game_manager"}}).smallWindow();
    // Both flower counts begin at zero, so a night gate gets its count from TakeExit and not from
    // an earlier state.
    run->atStart([] {
        global["nightFlower"_v] = 0;
        global["bloodFlower"_v] = 0;
    });
}

// Frame 1 puts the player beside the exit, the held key walks it in, and the check at each begin
// step waits for the arrival and then watches that it lasts. The callbacks hold references to the
// locals here, which works because the run starts and ends within this function.
std::string TakeExit(const RoomDecl& room, const Exit& exit, const fs::path& output)
{
    const RoomDecl& target = RoomTable()[static_cast<size_t>(exit.target)];
    const bool player = PlacesPlayer(target.name);
    const auto spot = ArrivalSpot(target.name, room.index);
    std::string fault;
    int arrived = 0;
    GameRun run;
    StartIn(room, &run);
    run.frames(kWalkFrames).option("-output").option(output.string());
    run.at(1, [&](Frame& f) {
        call(BuiltinFn<"draw_enable_drawevent">(), false);
        const Value door = exit.id;
        if (!instance_exists(door).truthy() || !instance_exists(obj_player).truthy())
        {
            fault += "no exit or no player in the room\n";
            f.end();
            return;
        }
        // Left of the exit, because D walks to the right; ArrivalSpot uses the same offset for the
        // arrival.
        const Value x = of(door)["x"_v].get() - Value(kBesideExit);
        const Value y = of(door)["y"_v].get();
        // A wall here is noted without ending the run, so the report can also tell how the walk
        // went.
        if (place_meeting(x, y, obj_wall).truthy())
        {
            fault += "the ground beside the exit is a wall\n";
        }
        for (Inst p : with(obj_player))
        {
            p["x"_v] = x;
            p["y"_v] = y;
            // An exit may lead back into its own room: the room made again has a player
            // without this mark.
            p["walk_from"_v] = room.index;
        }
        // Gives exactly the count this door asks for, so that the walk need not pick any flowers.
        if (exit.nightGate)
        {
            global["nightFlower"_v] = of(door)["key_numb"_v].get();
        }
    });
    run.key('D', 2);
    bool done = false;
    run.every(
        [&](Frame& f) {
            // Ending the frame may not stop this callback at once, and a second pass would add
            // faults again.
            if (done)
            {
                return;
            }
            const int now = global["room"_v].get().toInt();
            // An exit may lead back into its own room: the room made again has a player without
            // the mark (which the first frame gives at its end).
            const bool marked =
                instance_exists(obj_player).truthy() && of(obj_player)["walk_from"_v].exists();
            if (arrived == 0)
            {
                // Still under way: frame 1 counts without the mark, later frames only with it. The
                // same room number with an unmarked player means the room was made again, which is
                // an arrival.
                if (now == room.index && (f.number() == 1 || marked))
                {
                    // The room's creatures do not end the walk: the player stays invincible.
                    for (Inst p : with(obj_player))
                    {
                        p["hp_invin_timer"_v] = kInvincible;
                    }
                    return;
                }
                // Frames count from 1, so 0 can stand for not yet arrived.
                arrived = f.number();
                if (!player)
                {
                    // A room of the start path with no player may go on at once (the loader,
                    // the title under a held key): entering it is enough.
                    done = true;
                    f.end();
                    return;
                }
                fault += ArrivalFault(now, exit.target, spot);
                return;
            }
            // A marked player after the arrival is the one from the room left behind, so it counts
            // as having gone on, just as another room number does.
            const bool left = now != exit.target || marked;
            if (left)
            {
                fault += "went on at once to room " + std::to_string(now) + "\n";
            }
            // An arrival in frame 40 is watched through frame 48, unless the player leaves the
            // room sooner.
            if (left || f.number() >= arrived + kStayFrames)
            {
                done = true;
                f.end();
            }
        },
        When::BeginStep);
    const gametest::GameResult result = run.start();
    // Said only when nothing else was, so a run ended early for a missing exit does not get a
    // second, misleading reason.
    if (arrived == 0 && fault.empty())
    {
        fault += "the exit did not enter room " + std::to_string(exit.target) + "\n";
    }
    // Checked apart from the walk: a script error fails the exit even when the player arrived and
    // stayed.
    if (!result.ranClean())
    {
        fault += "a script error: exit code " + std::to_string(result.exitCode) + "\n" +
                 result.buildError + result.printed + result.errors;
    }
    return fault.empty() ? kClean : fault;
}

}  // namespace roomwalk
