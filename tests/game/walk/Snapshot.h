// The snapshot: all that the walker knows of the game, and the one place that reads the game.
// The walker fills it once a frame, before it plays the frame (SeeFrame), with what a player
// knows then: its own place, body, hearts, pointer and inventory, the flowers it has picked, the
// view, whether a text box is open, and the volumes of the room it meets. The rest is read when
// the walker asks for it, in the same frame and so of the same state: the pieces of the room, the
// creatures in sight, what it hears, the walking grid, the pieces by their ids and the room's
// walls. Each says below what a player knows it from; those beyond the screen say so, and why.
#pragma once

#include "game/core/Objects.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace roomwalk
{

namespace detail
{
struct Sight;
}

struct Point
{
    double x = 0;
    double y = 0;
};

struct Area
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    Area Grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
    bool Meets(const Area& o) const
    {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
    bool Holds(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// The part of the room the view shows.
using View = Area;

// A creature as it is drawn this frame.
struct Sighting
{
    double id = -1;       // the instance, to tell it apart from others of its kind
    int32_t object = -1;  // its object type, as its look tells
    Point at;             // its origin: where it stands
    bool facesLeft = false;
    double angle = 0;       // its image angle (a light's: the way it points)
    double sprite = -1;     // the sprite drawn
    double image = 0;       // its frame
    std::string animation;  // the skeleton animation drawn; empty for a plain sprite
};

// A volume of the room that a player meets (cover, water, a thorn flower, a gate...), as drawn.
struct Volume
{
    double id = -1;        // the instance, to tell it apart from others
    Area box;              // as drawn
    double owner = -1;     // the creature that carries it (a grass crab's cover), or -1
    bool crab = false;     // carried by a grass crab, which a player sees walk off with it
    int bloom = 0;         // a thorn flower: the blood flowers it blooms at, as its buds show
    double switches = -1;  // a switch box: what it switches (`activate_inst`)
};

// How a sound fades with its distance from the listener, as the mixer's linear distance model
// has it: at full loudness (1) `reference` off, fading by `factor` to nothing at `maximum`, and
// louder than full nearer than `reference` (the mixer caps a voice's gain, not this).
struct Falloff
{
    double reference = 0;
    double maximum = 0;
    double factor = 1;
    // The loudness that the distance gives a sound: its distance gain.
    double Loudness(double distance) const;
    // The distance that gives a sound the loudness, back along the falloff.
    double DistanceOf(double loudness) const;
};

// A sound the player hears: the way it comes from and how loud it is, not where it is.
struct Sound
{
    double from = -1;  // the creature it comes from, to tell it from one in sight
    Point direction;   // the unit step from the listener towards it
    double loudness = 0;
};

// The walking grid: the cells of the room a player walks on (open) and those walls stand on.
struct GridCells
{
    double id = -1;  // the grid manager's grid, to tell a room's grid from another's
    int across = 0;
    int down = 0;
    std::vector<bool> open;  // row by row
};

struct Snapshot
{
    // Filled once a frame (SeeFrame).
    // The player's own: where it stands and its body, what the HUD shows (hearts, the items in
    // its row and the slot chosen, the flowers picked), its pointer, whether it is crouched out of
    // sight in cover (its tint: `detection_scale`).
    bool playing = false;  // a player stands in the room
    double player = -1;    // its instance, to tell a player made again on a return
    Point at;              // its feet
    Area body;             // its box as drawn
    double hp = 0;
    bool hidden = false;
    Point pointer;                              // the pointer in the room
    std::vector<std::pair<double, int>> slots;  // the row: item type (-1: empty) and count
    int chosen = 0;                             // the slot chosen
    int nightFlowers = 0;                       // picked
    int bloodFlowers = 0;                       // picked
    View view;                                  // what the screen shows of the room
    // What the screen has shown of the room since the player came into it: the instances whose
    // place or box has been inside the view in some frame, and the walking grid's cells the view
    // has shown, whole or in part.
    std::set<double> shown;
    int piecesShown = 0;           // of them, the room's pieces
    std::vector<bool> shownCells;  // row by row, `shownAcross` a row
    int shownAcross = 0;
    // Whether the camera has come to rest in the room: till then it glides in and nothing it shows
    // is looked at.
    bool viewSettled = false;
    bool textBox = false;  // a text box is open and holds the player
    std::string roomName;  // the room's name, for the trace
    // The volumes a player meets, as drawn: cover (with the grass crabs that carry theirs),
    // shallow water, thorn flowers, night gates, breakable walls and the exit's switch boxes.
    std::vector<Volume> covers;
    std::vector<Volume> waters;
    std::vector<Volume> thorns;
    std::vector<Volume> nightGates;
    std::vector<Volume> breakables;
    std::vector<Volume> switchBoxes;
    // Beyond the screen: the villagers' bodies, in view or not, for a throw's line: the walker
    // throws from out of view too and cannot hold back the throw till one walks in.
    std::vector<Sighting> villagers;
    // Beyond the screen: whether the room comes to night: the light manager's target darkness
    // (none: no light manager), and whether a lever of the room drives a piece that darkens it
    // (see Darkens), which lever not said.
    std::optional<double> nightTarget;
    bool nightLever = false;
    // Beyond the screen: the night flowers and the night buttons with their light that the room
    // holds, and its blood flowers, seen or not: how many a room gives, which a player learns by
    // playing it once.
    int nightSources = 0;
    int bloodSources = 0;
    // Which pieces each lever drives, learned by pulling it: when a lever's own switch flips (it
    // shows its state by its mirroring and tint), the pieces that flipped with it. Beyond the
    // screen: they are its links, read when it flips (each flips with it that frame); of them the
    // sight keeps those the screen has shown and those not drawn (a darkness adder, a spawner),
    // which act where the player sees them act.
    std::map<double, std::vector<double>> links;

    // The items held, by type (the row added up).
    std::map<double, int> Held() const;
    // The slot that holds an item of the type, or -1.
    int SlotOf(double type) const;

    // Whether the screen has shown the instance, or the cell, in this room.
    bool Known(double id) const { return shown.count(id) != 0; }
    bool Shown(std::pair<int, int> cell) const;

    // Read when asked, of the frame looked at.
    // The room's pieces that the screen has shown (game/walk/Pieces.h), those once seen as they
    // are now: beyond the screen, a piece once seen is known as it stands now, in view or not, as
    // a player who remembers it and comes back to it finds it. A villager's request bubble shows
    // what it asks and the icon beside it what it gives; beyond the screen: how many trades it has
    // left, and what one gives that shows no offer (the carrot rabbit, the auto seller) or that is
    // a hunter by night, which a player learns by trading; an item spawner's stock; which signs
    // each AND gate reads and the door it drives, which a player reads from the toggle signs lit
    // or dark beside a door that opens once all are lit (the signs themselves are drawn, and the
    // levers that light them are learned by pulling). A lever's links are those learned by
    // pulling it (`links`); the careless walker, knowing the room, knows them all. A hunter keeps
    // the trades of the villager it is by day (a fish monster those of its fish) and makes none;
    // unless `huntersTrade`, it is no trader.
    detail::Sight Pieces(bool huntersTrade) const;
    // The creatures of the kind (with its children) that the player sees: inside the view, with
    // no wall between its body and theirs.
    std::vector<Sighting> InSight(game::Obj kind) const;
    // What the player hears of the creatures of the kind: the footsteps and calls each sounds on
    // its emitter (`sfx_footSteps_emitter`), as the mixer gives them to the listener: the way they
    // come from and their loudness by the emitter's falloff, walls or not; none out of earshot,
    // and none under "-noaudio", which makes no emitter. An emitter stands where its creature
    // last sounded.
    std::vector<Sound> Hears(game::Obj kind) const;
    // The lights of the kind, where they stand and the way they point: a light is drawn over the
    // walls (the view is filtered by the screen).
    std::vector<Sighting> Lights(game::Obj kind) const;
    // The walking grid (the grid manager's `nomal_grid`): a player sees the floor and the walls.
    GridCells Grid() const;
    // The open cells of that grid now (a door opened leaves it a frame or two later).
    std::vector<bool> OpenCells(const GridCells& grid) const;
    // What a piece of the room shows of itself, by its instance id (every piece, as Pieces).
    bool Shows(double id) const;         // it stands in the room
    Point PlaceOf(double id) const;      // its origin
    Point CentreOf(double id) const;     // its box's centre
    Area BoxOf(double id) const;         // its box
    double ObjectOf(double id) const;    // its object type, as its look tells
    bool DoorOpen(double id) const;      // a house door stands open
    double TradesMade(double id) const;  // a trader's trades made, as its goods show
    int KeysAsked(double id) const;      // a gate's or key door's flowers asked
    double SwitchOf(double id) const;    // what switches a door (`triger_inst`)
    // Beyond the screen: whether a piece a lever drives adds darkness when switched (a darkness
    // adder or a lit toggle flower), which a player learns by pulling the lever.
    bool Darkens(double id) const;
    // What touches the player's hit band, asked before the player's step: what a player feels hit
    // it.
    std::string HurtBy() const;
    // The creature or hazard nearest the point, for a fault's message only (every instance).
    std::string NearestDanger(Point me) const;

    // The room's walls, as the screen shows the room.
    // Whether the player, where it stands, sees a creature standing on the point: its body or its
    // light in the view, and no wall between their bodies.
    bool Sees(Point p) const;
    // Whether no solid wall lies on the straight line.
    bool ClearLine(Point a, Point b) const;
    // The wall that a line first meets (precisely), or -1.
    double WallOn(Point a, Point b) const;
    // Whether an unbreakable wall stands on the point.
    bool WallAt(Point p) const;
};

// The snapshot of the frame last looked at.
const Snapshot& Seen();
// Fills the snapshot from the frame just drawn.
void SeeFrame();
// Whether the snapshot takes every piece and cell of the room as shown from the room's first
// frame, as a player who has played the room before knows it (the careless walker, which shows a
// room's dangers, not how a player finds its way).
void KnowTheRoom(bool knows);

// Whether no solid wall lies on the straight line between the two points.
bool ClearLine(Point a, Point b);

// The test harness, not the walker's knowledge: which room runs, whether the player of a room is
// still there (to know a room change happened), where it entered; and what it sets up.
int RunningRoom();
std::optional<Point> PlayerPlace();
bool PlayerIs(double id);
void SetRoomLeft(int32_t from);
void DarkenRoom();
void ShrinkSurface();

}  // namespace roomwalk
