// The walker: a room, or a chain of rooms in one game, played as a player plays it. It is the
// real player with its hit rule on and its own hearts, draw events on, and only the input a
// player gives between frames: W A S D to move, Space to run, left Ctrl to crouch, E to pick up,
// talk and use handles; the wheel, the pointer and the left button to throw. It never sets a
// position, a counter or a timer of the game.
//
// What a walker knows is one snapshot (game/walk/Snapshot.h), filled from the frame just drawn
// once a frame before the walker plays it; Snapshot.cpp is the one walker file that reads the
// game, and every other file reads the snapshot. Its fields, a line per group:
// - the player's own: its place, body, hearts, pointer, the items in its row and the slot chosen,
//   the flowers it has picked, whether it is crouched out of sight (`detection_scale`);
// - what it hears: each creature's footsteps and calls as the mixer gives them, the way they come
//   from and their loudness by their emitter's falloff, walls or not (Screen::Heard reckons the
//   distance back from the loudness along the kind's falloff);
// - the screen: the view, an open text box, the creatures in view with no wall between (place,
//   facing, sprite, frame and skeleton animation as drawn; game/walk/Screen.h keeps their motion
//   as seen and those seen earlier), the lights in view, which are drawn over the walls;
// - the room as drawn: its pieces once the camera's view has shown them (game/walk/Pieces.h:
//   place, kind, links, locks, what they say of themselves, not what a box or chest holds: a piece
//   is known from the first frame its place or its box is in the view, once the camera that
//   glides into the room has come to rest), which cells of the walking grid the view has shown;
//   the walking grid (`nomal_grid`) and the walls (a clear line, a wall at a point) from the
//   room's first frame, as the room itself; the volumes a player meets (cover, shallow water,
//   thorn flowers, night gates, breakable walls, the exit's switch boxes), what touches the
//   player.
// What it still reads beyond the screen, each named in the snapshot with why: a piece once seen,
// as it is now, in view or not; how many night and blood flowers the room gives; how many trades
// a trader has left, and what one gives that shows no offer beside it (the carrot rabbit, the
// auto seller) or that is a hunter by night; whether the room comes to
// night, from the light manager's target darkness and the darkness adders its levers drive; what
// an item spawner still has to give; the villagers' bodies across a throw's line, in view or not;
// which pieces each AND gate drives, and those a lever drives once it is pulled (its links, of
// them the pieces the screen has shown and what acts over the room).
// The careless pace alone knows the room whole from its first frame, as a player who has played
// it before (KnowsTheRoom): it shows what the dangers do to a player who minds none of them, not
// how a player finds its way. The exit the harness gives it is the test's word ("leave by the gate
// over there"): the walker heads towards where it stands while it looks round, and goes to it once
// the view has shown it. Outside the snapshot the walker sends only keys, the pointer and the wheel
// (Hands.cpp), and looks up only what kinds of thing there are and their sprites' sizes (how they
// look, not where they are). What a player learns of each kind by watching it (how far one sees,
// how fast it runs, how long it stands before it bites) the walker holds as numbers of its own
// (game/walk/Hunters.h). The harness (PlayExit.cpp, WorldGame.cpp) asks Snapshot.cpp which room
// runs and whether the room's player is still there, to know that the room changed: that is no
// knowledge of the walker.
//
// The walker is three parts that are chosen apart:
// - its eyes and plan (the room's puzzle): the next thing to do: the flowers the exit's gate and
//   the key doors ask for, the items the locked doors take (picked up, or made on the way by a
//   trade or at a stove), the doors, levers and AND gates that stand between the player and the
//   exit, in the order their links chain them (a lever's links learned by pulling it: by a toggle
//   door closed in the way that no lever pulled opens, the lever not yet pulled nearest the door),
//   and last the exit; what nothing it sees gives (an item, a night flower) it looks for in the
//   wood boxes still standing, broken one by one with a thrown hammer, the one on its way first,
//   and once none is left to break in the chests, opened with the blood flowers, till what comes
//   out makes up for it; when nothing it knows of is left
//   to do (the exit not seen yet, what it needs not found) it looks round the room: it walks to the
//   nearest cell it reaches, through the doors it knows, that the view has not shown (first those
//   of the columns it has shown nothing of; towards the exit while it has not seen it), picking on
//   the way the night flowers it has seen for a night gate not yet seen, and chooses again as that
//   cell or a new piece comes into view; with nothing left to see it fails as before;
// - its hands (the pieces used by the keys): E on a handle, E held over an item, an item chosen
//   with the wheel and thrown with the left button at a door, a trader, a stove or a box;
// - its pace (the pacing policy): how it moves over the room's walking grid among the dangers,
//   which Pace says; CarefulPace keeps out of the reach of the hunters it cannot outrun and skirts
//   those it outruns, and hides in cover from those that come near it.
//
// A test drives it with PlayExit (one room, from its spawn or an arrival, to one exit), at a pace
// of its choosing with PlayExitAtPace, or with PlayWorld (the steps of a route in one game, each
// step's result appended to a log that ReadStepLog reads back). A test's watch, asked after every
// frame, may make the player stand still or end the play. Each runs on the thread that runs the
// game, between frames.
//
// With WALK_TRACE naming a file in the environment, the walker appends to it each room it enters
// (its name) and each target it chooses (the frame, where the player stands, the target), to
// follow a walk that fails.
#pragma once

#include "game/RoomWalk.h"
#include "game/walk/Grid.h"
#include "game/walk/Screen.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace roomwalk
{

// Frames a room may take from the arrival to its exit before the walk gives up on it: the walk's
// own bound, not the game's. It leaves room for a player that looks round a room it does not know
// yet (the exit and the pieces found as the view shows them) besides the way through it, which in
// the longest rooms takes close to 3000 frames on its own.
inline constexpr int kRoomFrames = 3600;
// An arrival is safe: the player keeps its hearts this many frames after it enters a room.
inline constexpr int kSafeFrames = 90;

// The way a pace chooses: the cells to walk through, and whether they lead to a place to wait in
// (out of a danger's reach) rather than to the goal.
struct Way
{
    std::vector<Cell> cells;
    bool waiting = false;
    bool clear = false;  // to the goal, out of every danger's reach
};

// The pacing policy: how the walker moves among the room's dangers. The walker asks it, every few
// frames, to look at the dangers in view, and for the way to the cells its next goal is reached
// from; it walks the way, running where the pace says.
class Pace
{
public:
    virtual ~Pace() = default;
    // Looks at the frame just drawn, once every frame the walker plays (`frame` counts them).
    virtual void See(int /*frame*/) {}
    // The dangers in view of a player standing at `me`.
    virtual void Look(const WalkGrid& grid, Point me) = 0;
    // Whether a danger is in view, so that the way is looked for again as it moves.
    virtual bool Alert() const = 0;
    // The way from `start` to a cell where `goal` holds; no cells when there is none.
    virtual Way Plan(const WalkGrid& grid, Cell start,
                     const std::function<bool(Cell)>& goal) const = 0;
    // Whether the player runs, `last` when it walks the last stretch to its goal.
    virtual bool Runs(bool last) const = 0;
    // Whether the player knows the room from its first frame, as one who has played it before,
    // rather than only what the screen has shown it.
    virtual bool KnowsTheRoom() const { return false; }
    // Whether the player keeps its body off the thorn flowers.
    virtual bool KeepsOffThorns() const { return true; }
    // Whether the player gives items to a hunter that holds the trades of the villager it is by
    // day (a fish monster takes none).
    virtual bool TradesWithHunters() const { return false; }
    // Whether a hunter in view reaches the player standing at `me`: a handle waits for it to go.
    virtual bool Exposed(Point) const { return false; }
    // Where the player standing at `me` hides this frame: a spot in cover (a hiding volume that
    // a crouching player is not seen in), where it crouches while a hunter in view comes near
    // and no clear way (`wayClear`: one to its goal, at `goal`, out of every danger's reach) leads
    // it on; none while it goes on its way.
    virtual std::optional<Point> Cover(const WalkGrid&, Point, bool /*wayClear*/, Point /*goal*/)
    {
        return std::nullopt;
    }
    // Whether the player, hidden in cover while it waits, leaves it for cover nearer its goal
    // that its way now reaches clear.
    virtual bool HopsOn(Point) const { return false; }
    // Whether the player standing at `me` crouches wherever it goes or stands this frame.
    virtual bool Crouches(Point) const { return false; }
    // Whether a hunter on the player's heels leaves it no time to stop at a handle: it aims at the
    // handle as it comes and presses it in passing.
    virtual bool PressesOnTheRun() const { return false; }
};

// A player who sees the creatures only as the screen shows them (Screen), and knows of each kind
// what a player learns by watching it (how far it sees, how fast it runs, when it bites); those
// numbers stand in the creature table (game/core/Creatures.h), which game/walk/Hunters.h reads.
// What it does about each kind of danger (game/walk/Evade.h and the files it names):
// - a hunter it cannot outrun: it keeps a cell out of its reach and uses no handle within it;
// - no way to its goal clear: it waits out of reach on a cell near by, farthest from them;
// - a hunter it outruns, or one that never moves: it gives it a wide berth (a fish: out of sight);
// - a fox screamer, which leaps at where the player stood: the same wide berth;
// - a sight that sweeps round (a fox biter): out of its round and of its rays as its light turns;
// - a saw trap: it waits out the saw's sweep over its way, and crosses the lane, not along it;
// - a saw human: out of its saw's box, idle or running, and of one just hidden where it was seen;
// - a hunter's reach near, cover at hand: it hides crouched in it till they go or a way clears;
// - a patrol (a cat biter): it foresees its legs and stands, and waits in cover while they shut it;
// - a water mouth: in shallow water within its hearing it crouches, making no sound;
// - a goal: it runs to it, and walks the last stretch only while no danger is in view;
// - a rabbit monster, cat guard or franken chasing it: it runs all the way, off a biter's heels;
// - a franken leaping after it: it keeps the berth, runs on past bites, presses handles in passing;
// - a franken gaining on it from nearer its goal: it hides in cover on the way it reaches first,
//   and stays till none is seen within the franken's sight of it or of its goal;
// - a rabbit monster standing to bite: it goes on till the bite is near, then keeps out of the box;
// - a bite that comes soon (a cat guard's, a fish's): it runs on clear of it, or dashes out of it;
// - a bite to come: it waits and hides out of its box, and uses no handle where one comes soon;
// - a hunter that holds a villager's trades: it gives it no item.
std::unique_ptr<Pace> CarefulPace();

// A player who walks straight along the way to each goal, along the floor it set out on wherever
// that leads there, never waiting, never running, never minding the thorn flowers beside it, and
// giving its items to whatever holds a trade, a hunter too.
std::unique_ptr<Pace> CarelessPace();

using PaceMaker = std::function<std::unique_ptr<Pace>()>;

// How much of a room the walker uses. Needed: what stands between it and its exit (the flowers
// the gate and the key doors on the way ask for, the doors, levers and gates on the way, the items
// and trades the locked doors on the way take). Night: what is needed and then, once the room
// holds nothing more on the way but its exit, the levers in reach that bring the night and open
// nothing (those not yet pulled tried while none pulled does so, in a room a lever brings to night;
// they put out a lit toggle flower or arm a darkness adder), pulled once each while the room is
// short of full night, and the blood flowers its thorn flowers bloom at.
// Flowers: every flower in reach besides what is needed. Every: every flower, and the items, trades
// and boxes that every closed door in the room asks for.
enum class Use
{
    Needed,
    Night,
    Flowers,
    Every,
};

// A test's watch over the play, asked after each frame's steps: the walker goes on, or the player
// stands still for the frame (every key let go), or the play ends there, "clean".
enum class Watch
{
    Walk,
    Stand,
    End,
};

// Starts the game in `room` as a player arriving from room `from` (-1: as a new game enters it,
// at the layout's spawn), plays it using what `use` says (by default every flower it reaches and
// what the way needs) and walks into `exit`. "clean" when the game entered the exit's room with a
// player standing where ArrivalSpot says, who stays in that room for a few frames; else what the
// room lacks for a player: the flowers a gate needs against those picked, the things no route
// reaches, where the player got stuck, what killed it, or the frames run out.
std::string PlayExit(const game::RoomDecl& room, int32_t from, const Exit& exit,
                     const std::filesystem::path& output, Light light = Light::Room,
                     const std::function<Watch()>& watch = {}, Use use = Use::Flowers);

// PlayExit at the pace that `pace` makes.
std::string PlayExitAtPace(const game::RoomDecl& room, int32_t from, const Exit& exit,
                           const std::filesystem::path& output, const PaceMaker& pace,
                           Light light = Light::Room, const std::function<Watch()>& watch = {},
                           Use use = Use::Flowers);

// What one step of a walk came to: "clean", or what went wrong in its room.
struct StepResult
{
    size_t step = 0;
    int frames = 0;      // from the arrival to the room left (or the walk given up)
    bool fresh = false;  // played in a game started in its room, after a step that failed
    std::string fault;
};

// Plays the steps of `route` from `first` on as one game, the room of each step left by its exit
// into the next. The first step's room is entered as a new game enters it when it is the route's
// first, through the game's start (the title, then the language select's English gate on a first
// start); else the game starts in it as StartIn does, the player arriving from the room before.
// A step fails when the player loses a heart in its first kSafeFrames frames there (the walk goes
// on), dies, cannot pass the room within kRoomFrames (the walk goes on in a game started in the
// next step's room), or enters a room with no exit it can take (a dead end, but the title's). Each
// step's result is appended to `log` as it ends (one line, see ReadStepLog), so that what a crash
// of the process leaves is known. `entered`, when given, runs in the first frame the walker plays
// in each step's room, with the step (a test's hand there); `eachFrame`, when given, at the end of
// every frame's End Step, with the frame (a test's eyes); `saveFiles`, when given, takes the files
// of the save folder as the last game ended (path below the folder -> contents).
void PlayWorld(const std::vector<WalkStep>& route, size_t first, const PaceMaker& pace,
               const std::filesystem::path& output, const std::filesystem::path& log,
               Use use = Use::Needed, const std::function<void(size_t)>& entered = {},
               const std::function<void(int)>& eachFrame = {},
               std::map<std::string, std::string>* saveFiles = nullptr);

// The results that a log of PlayWorld holds, in order.
std::vector<StepResult> ReadStepLog(const std::filesystem::path& log);

}  // namespace roomwalk
