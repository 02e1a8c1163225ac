// A room's puzzle as its own walking grid shows it: the room running now, read once its doors
// stand (the toggle doors' bodies put in their doorways, the grids rebuilt), as the cells of
// `nomal_grid` that its closed doors block and those that block for good, and what opens each
// door: the levers (toggling what they drive, the AND gates following their signs), the flowers
// that the key doors count, the items that the locked doors take, and where they lie. The player
// walks the free cells from its spawn, side to side; it reaches a piece when it reaches the piece's
// cell or one within two cells above, below or beside it (a handle is used from there, a door's
// cells are its own).
//
//   const roomchain::Chain chain = roomchain::Read();
//   chain.Reaches(chain.Closed(), ...)   the exits with nothing used
//   chain.Play()                         the pieces used in turn until nothing more opens
#pragma once

#include "game/core/Game.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace roomchain
{

struct Point
{
    double x = 0;
    double y = 0;
};

// What a use of the room's pieces leaves: what the player reached, took and opened.
struct Outcome
{
    bool exitReached = false;  // an exit's spot reached, with the night flowers its gate asks for
    std::set<int32_t> exitsReached;  // the ids of the exits so reached
    int nightFlowers = 0;            // taken
    int bloodFlowers = 0;
    std::vector<std::string> used;  // what opened, in order ("lever 100123", "key door 100140")
};

class Chain
{
public:
    // Reads the room running now (`nomal_grid`, its instances).
    static Chain Read();

    // True when the room holds a piece that opens a door or drives one: a lever, a floor button, a
    // one-shot switch, an AND gate, a toggle door, a key door or a house door.
    bool HoldsPieces() const { return holdsPieces_; }
    // True when the room has an exit a player walks through.
    bool HasExits() const { return !exits_.empty(); }

    // From the spawn with every door as the room starts it and no lever pulled: whether the exit
    // is reached with the flowers its gate asks for, taking every flower reached.
    Outcome LeftUnused() const;
    // The pieces used as a player uses them: each flower, item and sack reached taken, each chest
    // that the blood flowers open emptied, each wood box reached broken once a thrown weapon is
    // held, each trader and lit stove reached given what it turns into its item, each key door
    // opened at its count, each house door reached opened once it has the items it asks for (a
    // rabbit villager trades no more once a lever has brought the night), and, when nothing else
    // opens, the levers reached pulled in the way that opens the most ground not
    // yet reached, the player standing at the last one pulled (a door shut behind it stays behind);
    // until nothing more opens.
    Outcome Played() const;

    // Levers that drive a door of the room more than half a screen away from it, where the one
    // is not seen from the other.
    std::vector<std::string> LeversOutOfSight() const;

private:
    struct Door
    {
        enum class Kind
        {
            Toggle,  // open while its controller's `activate` is off
            Key,     // open once the flowers of its colour reach its count
            House,   // opened by its handle, once it has taken its items when locked
        };
        Kind kind = Kind::Toggle;
        double id = 0;  // the controller, the key door, the house door
        std::vector<int> cells;
        Point at;
        bool red = false;
        int count = 0;
        int item = -1;  // a locked house door's, -1 when it is not locked
        int items = 0;
    };
    struct Lever
    {
        double id = 0;
        Point at;
        std::vector<double> targets;
        bool bringsNight = false;  // it drives a darkness adder that lifts the room to full night
    };
    struct AndGate
    {
        std::vector<double> inputs;
        double output = 0;
    };
    struct Piece
    {
        Point at;
        int item = -1;     // the object type an item, a chest or a wood box holds
        int count = 1;     // what a sack holds
        int flower = 0;    // 1 night, 2 blood
        int chest = 0;     // the blood flowers a chest opens at, 0 for none
        bool box = false;  // a wood box, broken by a thrown weapon
    };
    // What turns one item into another: a trader (up to its limit) or a lit stove.
    struct Maker
    {
        Point at;
        std::vector<std::pair<int, int>> turns;  // an item taken, the item given for it
        int limit = 0;                           // 0: no limit
        bool byDay = false;  // a rabbit villager, which turns a rabbit monster at full night
    };
    struct State
    {
        std::set<double> pulled;
        std::set<size_t> open;   // doors
        std::set<size_t> taken;  // pieces
        std::map<int, int> items;
        std::map<size_t, int> traded;  // by maker
        int night = 0;
        int blood = 0;
        bool dark = false;  // a lever has brought the night
    };

    std::vector<char> Free(const State& state) const;
    // The free cells a player standing on `from` walks to.
    std::vector<char> Reached(const std::vector<char>& free, int from) const;
    // The cell reached from which the player reaches the piece at `at`, or -1.
    int StandingCell(const std::vector<char>& reached, Point at) const;
    bool Reaches(const std::vector<char>& reached, Point at) const;
    std::set<size_t> SwitchedOpen(const std::set<double>& pulled) const;
    bool TakeAndOpen(const std::vector<char>& reached, State* state, Outcome* outcome) const;
    // The exits reached, with their gates' flowers.
    std::set<int32_t> ExitsReached(const std::vector<char>& reached, const State& state) const;

    int across_ = 0;
    int down_ = 0;
    std::vector<char> wall_;  // blocked for good
    int start_ = -1;
    std::vector<Door> doors_;
    std::vector<Lever> levers_;
    std::vector<AndGate> gates_;
    std::map<double, bool> activate_;  // the switched instances' `activate` as the room starts
    std::vector<Piece> pieces_;
    std::vector<Maker> makers_;
    struct Exit
    {
        int32_t id;
        Point at;
        int flowers;  // that its night gate asks for
    };
    std::vector<Exit> exits_;
    bool holdsPieces_ = false;
};

}  // namespace roomchain
