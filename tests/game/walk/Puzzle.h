// The puzzles a walker solves: what a room asks of a player on the way to its exit, and the
// next thing to do (class Puzzle, whose parts stand in Puzzle.cpp, Passage.cpp, Items.cpp and
// Levers.cpp).
#pragma once

#include "game/walk/Pieces.h"
#include "game/walk/Search.h"
#include "game/walk/Targets.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace roomwalk::detail
{

// The room's puzzle as far as the walker has come: what it has done, given up and found out of
// reach, and the plan of the next thing to do.
class Puzzle
{
public:
    Puzzle(const Exit& exit, Use use, bool huntersTrade)
        : exit_(exit), use_(use), huntersTrade_(huntersTrade)
    {}

    // The next target of a player standing at `me`, or the fault when none is left.
    std::variant<Target, std::string> Next(const WalkGrid& grid, Point me);

    void Done(const Target& t) { done_.insert(t.id.real()); }
    // Whether the last choice found a trader to give an item to out of reach, or a throw barred by
    // the villagers in its flight alone: they walk about, and may come back or walk on.
    bool TraderAway() const { return traderAway_; }
    // A target reached: a lever is pulled (and may be again), an item thrown (and more may be),
    // the rest done.
    void Taken(const Target& t);
    void Missed(const Target& t, const std::string& why);
    void Thrown(const Value& at) { ++throws_[at.real()]; }

    // The slot to let go of before an item of type `type` is picked up: a full row throws the
    // selected stack out in a sack, so a player chooses one that nothing in the room takes (the
    // locked doors, the traders, the lit stoves, the boxes). -1 while the row has room.
    int Spare(double type) const;
    // A target chosen: the last few are told with a fault.
    void Chosen(const Target& t);

    // What the exit asks for against what was had, and what could not be had.
    std::string Needs() const;

private:
    bool Settled(const Value& id) const { return done_.count(id.real()) != 0; }

    int GateNeeds() const;
    // The blood flowers the room's thorn flowers bloom at (the most any of them counts): a player
    // that brings the room's dangers (Use::Night) picks them once nothing but the exit is left,
    // and so meets the thorns open on its way.
    int ThornsBloom() const;

    // Whether a target is reached from a cell the player reaches now, and the steps there; with
    // `villagers` false, past the villagers that stand in a throw's flight now.
    std::optional<int> Steps(const Target& t, bool villagers = true) const;

    // The nearest of the targets that the player reaches now; the others are noted as out of
    // reach.
    std::optional<Target> Nearest(const std::vector<Target>& targets);
    // Notes a target that no route reaches; a trader out of reach, or a throw that a villager in
    // its flight holds back, is waited for (`traderAway_`).
    void NoRoute(const Target& t);

    std::vector<Target> FlowerTargets(bool night) const;

    int Held(double type) const;

    // ---- the way: what stands between the player and a goal ----

    // Where the piece on a cell is, by index into the sight's blockers; -1 for none.
    std::map<Cell, size_t> BlockerCells() const;

    int PassCost(const Blocker& b) const;

    // The way from the player to the first cell where `goal` holds, with the closed pieces on it
    // passable at a cost (the toggle doors as `closedToggles` says, when given): the pieces it
    // passes, in order, and its cost; none when no way is found even so.
    struct Passage
    {
        std::vector<size_t> pieces;
        int cost = -1;
        std::optional<Cell> end;  // the goal cell it ends at
    };
    Passage Across(const std::function<bool(Cell)>& goal,
                   const std::map<double, bool>* toggles = nullptr,
                   std::optional<Cell> from = std::nullopt) const;

    // What a step into the cell costs on such a way: a closed piece its PassCost, -1 a wall.
    int StepCost(Cell c, const std::map<double, bool>* toggles) const;
    static bool Closed(const Blocker& b, const std::map<double, bool>* toggles);

    std::function<bool(Cell)> Reaches(const std::vector<Target>& targets) const;

    // Of the targets the player reaches now, the one on its way: the least that going there
    // and on to the end of the way the player heads along (`wayEnd_`) costs, the nearest of
    // those; the others are noted as out of reach.
    std::optional<Target> NearestOnTheWay(const std::vector<Target>& targets);

    // ---- the items: what the locked doors take and where it comes from ----

    // The items wanted (by type) for the doors `doors`: what they take, and what makes it when
    // too few lie about or are held: the traders' wares, what a lit stove makes (pop corn of corn,
    // a lit torch of an unlit one), an item spawner. What none of those gives is `lacking`: it
    // may lie in a wood box, which a hammer breaks, or a chest, which the blood flowers open
    // (`blood`, the fewest a chest still standing counts).
    std::map<double, int> Wants(const std::vector<size_t>& doors, int* blood,
                                std::set<double>* lacking) const;
    // The steps of Wants. What the locked doors among `doors` take, by type.
    std::map<double, int> DoorsTake(const std::vector<size_t>& doors) const;
    // Of `shortOf` items of `type` too few, how many are still short once the traders (those
    // whose input is at hand first), the lit stoves and the item spawners give theirs; what those
    // take in turn goes into `more`. `have` counts the items held or seen.
    int StillShort(double type, int shortOf, std::map<double, int>* have,
                   std::map<double, int>* more) const;
    // An item of `type` that nothing seen gives, into `lacking`: a box may hold it, so the hammer
    // goes into `more` while one stands (unless it is the hammer); else a chest, whose blood
    // flowers go into `blood`.
    void NothingGives(double type, std::map<double, int>* more, int* blood,
                      std::set<double>* lacking) const;
    // Raises each item wanted to what `more` asks of it: whether any rose.
    static bool Grows(const std::map<double, int>& more, std::map<double, int>* wants);
    // The items held and those seen lying, by type.
    std::map<double, int> HeldOrSeen() const;
    // Whether an item of the type is at hand: held, or lying where the player has a way to it now.
    bool AtHandNow(double type) const;

    // Into `options`, the throws at the traders that give an item wanted for one held (each with
    // the other traders that would take what is thrown or what comes back), and the throws at
    // the lit stoves and the pulls of the item spawners' levers that make one.
    void Trades(const std::map<double, int>& wants, std::vector<Target>* options) const;
    void Makers(const std::map<double, int>& wants, std::vector<Target>* options) const;

    // The next use of the items for the doors `doors`: an item wanted picked up, one held thrown
    // at a door that takes it, traded or cooked, whichever is nearest; `lacksItems_` says whether
    // they take what none of that gives.
    std::optional<Target> UseItems(const std::vector<size_t>& doors, int* blood);

    // A trader walks about, and a door it walked through may shut behind it: the way to a trader
    // out of reach opens the door, closed but not locked, that stands on it.
    std::optional<Target> ToTrader(const std::vector<Target>& options);

    bool PullsLeft(const Value& lever) const;

    bool ThrowsLeft(const Value& at) const;

    // ---- the switches: which levers to pull ----

    // What the toggle doors come to when the levers in `pulled` are pulled once more each (by
    // their links, the AND gates' included): closed or not, by controller.
    std::map<double, bool> Toggled(const std::vector<bool>& pulled) const;

    // The cells the player reaches from `at` with the toggle doors as `toggles` has them and the
    // other closed pieces closed, and the nearest of them from which it pulls lever `lever`.
    Search ReachWith(const std::map<double, bool>& toggles, Cell at) const;
    std::optional<Cell> PullFrom(const Search& reach, size_t lever) const;

    // The pulls that bring the way to `goal` past the fewest closed pieces: a search over the
    // levers the player reaches, by their links as learned, each pulled once or not, the player
    // standing by the last lever pulled. The first pull of the best, when it passes fewer than the
    // way does now; else a lever not yet pulled (Untried), the nearest the closed `door`.
    // With `everyDoor`, each toggle door left closed counts as a piece passed.
    std::optional<Target> Pulls(const Blocker& door, const std::function<bool(Cell)>& goal,
                                bool everyDoor = false);
    // A lever not yet pulled (nor given up) that the player reaches: it is pulled to learn what it
    // drives, which the screen shows only as it flips (`why` says what it is tried for). The one
    // that stands nearest `near` (a closed door: a lever stands by what it drives), else the
    // nearest.
    std::optional<Target> Untried(const std::string& why, std::optional<Point> near = {});
    // A step of that search: the levers pulled, the cell the player stands on by the last.
    struct Pulling
    {
        std::vector<bool> pulled;
        Cell at{};
        int first = -1;  // the lever pulled first on the way here
        int pulls = 0;
    };
    // With `everyDoor`, what the toggle doors that `toggles` leaves closed add to a way, each a
    // switched door passed; 0 without.
    int ClosedDoors(const std::map<double, bool>& toggles, bool everyDoor) const;
    // What the way to `goal` costs after the pulls of `s` (the doors as `toggles` has them), with
    // a spawner's lever among the first `levers` and each pull weighed; INT32_MAX with no way.
    int PulledCost(const Pulling& s, const std::map<double, bool>& toggles, size_t levers,
                   const std::function<bool(Cell)>& goal, bool everyDoor) const;
    // Into `next`, the steps on from `s`: each of the first `levers` levers that the player
    // reaches and may still pull, pulled once more.
    void PullOnce(const Pulling& s, const std::map<double, bool>& toggles, size_t levers,
                  std::deque<Pulling>* next) const;

    // ---- choosing ----

    // What opens the piece `b` on the way: its handle, its items, its flowers, its switches.
    std::optional<Target> Open(const Blocker& b, const std::function<bool(Cell)>& goal,
                               bool* flowersElsewhere);
    // The steps of Open. A house door not locked: its handle, once the screen shows it.
    std::optional<Target> ByHandle(const Blocker& b) const;
    // A key door: the nearest of the flowers it counts; with too few left loose, where hidden
    // ones come from, or the blood flowers that open a chest. None found: `flowersElsewhere`.
    std::optional<Target> KeyFlowers(const Blocker& b, bool* flowersElsewhere);
    // A wood box: the held hammer thrown at it.
    std::optional<Target> BreakBox(const Blocker& b) const;

    // A box broken with a held hammer: the targets for every box still standing, any of which
    // may hold what the player lacks.
    std::vector<Target> Breaks() const;

    // The fewest blood flowers that a chest still standing counts, or 0 with none: the next
    // chest that opens.
    int ChestKeys() const;

    // A hammer lying in reach in a room of wood boxes, while none is held: the boxes break with
    // it.
    std::optional<Target> Hammer();

    // The night flowers the room still gives loose: the open flowers not yet picked and the night
    // buttons not yet pressed.
    static int NightSources();
    // The blood flowers the room still gives loose.
    static int BloodSources();

    // Where the flowers may come from that no flower of the room gives (night ones with `night`):
    // the box still standing on the way, broken; for night flowers, with none to break, the next
    // chest, opened with the blood flowers (`blood`).
    std::optional<Target> HiddenFlowers(bool night, int* blood);

    // Exploring: what the screen has not shown, anywhere (Unseen); the cell not shown that a
    // player standing on the cell `c` goes to see (UnseenBy): `c` itself, or a cell beside it that
    // something not seen closes; the nearest such the player reaches now, not given up (`looked_`),
    // those of the columns the view has shown nothing of first (Explore), none when it has seen
    // all it reaches.
    Target Unseen() const;
    std::optional<Cell> UnseenBy(Cell c) const;
    // Whether the player standing on `c` goes to see a cell not shown, not given up; with
    // `along`, one of a column the view has shown nothing of.
    bool ToSee(Cell c, bool along) const;
    std::optional<Target> Explore() const;

    // The steps of Choose. Every flower of the room, night and blood, where every one is taken.
    std::optional<Target> EveryFlower();
    // The blood flowers, while `blood` (what the chests and doors count) is more than are held.
    std::optional<Target> BloodFlowers(int blood);
    // The pieces whose use the way asks for: those it passes, and where every one is used, every
    // closed piece of the room.
    std::vector<size_t> DoorsToOpen(const Passage& way) const;
    // What opens any of `doors`, where every one is used: a box broken, a switch, a handle.
    std::optional<Target> OpenEvery(const std::vector<size_t>& doors,
                                    const std::function<bool(Cell)>& goal);
    // What opens the first piece on the way that can be opened now; `flowerDoor`: the first key
    // door whose flowers lie elsewhere.
    std::optional<Target> OpenOnTheWay(const Passage& way, const std::function<bool(Cell)>& goal,
                                       std::optional<size_t>* flowerDoor);
    // A closed door in reach that opens to the hand.
    std::optional<Target> DoorToTheHand();

    // The levers that bring the night and open nothing: each of whose links puts out a lit toggle
    // flower that darkens the room or arms a darkness adder that has not added yet, while the
    // room is short of full night; with none learned in a room that a lever brings to night, a
    // lever not yet pulled.
    std::optional<Target> NightLevers();

    // The goals of the way on (the exit once its gate is open, else the night flowers it asks for,
    // else what the screen has not shown), into `goals`, and what the chests and doors count in
    // blood flowers, into `blood`; or a target to take before: the nearest such flower, a hidden
    // one, a blood flower. No goal and no target: the way on is not known.
    std::optional<Target> ChooseGoals(std::vector<Target>* goals, int* blood);
    // The cheapest way to the goals, through the pieces that stand in it, and the goal cells it
    // was found for, into `goal`: where it looks round, the columns the view has shown nothing of
    // first, then any cell it has not seen.
    Passage WayTo(const std::vector<Target>& goals, std::function<bool(Cell)>* goal) const;
    // An item the doors take that nothing seen gives: once nothing else on the way is left to do,
    // the room looked round, then the boxes still standing broken one by one, the one on the way
    // first, till what comes out of them (picked up as it lies) makes up for it; with none to
    // break, the chests opened, the one that counts the fewest blood flowers first.
    std::optional<Target> ForItemsNothingGives();
    // What a look along the way to the goals comes to: a target to take (or none, where nothing
    // more is done), the goals changed to look along the way to them instead, or nothing to do on
    // it now.
    struct Along
    {
        enum class Then
        {
            Take,
            Again,
            Stop
        };
        Then then = Then::Stop;
        std::optional<Target> target;  // with Then::Take
    };
    // The steps of ChooseOnTheWay, along the cheapest way to the goals: what the pieces it passes
    // ask for, the items, every closed piece, the blood flowers (UseOnTheWay); with none in it,
    // the goals themselves (AtTheGoals); else what opens the pieces, or the way to the flowers
    // that a key door among them counts (PastThePieces).
    Along AlongTheWay(std::vector<Target>* goals, int* blood);
    std::optional<Target> UseOnTheWay(const Passage& way, const std::function<bool(Cell)>& goal,
                                      int* blood);
    Along AtTheGoals(const std::vector<Target>& goals);
    Along PastThePieces(const Passage& way, const std::function<bool(Cell)>& goal,
                        std::vector<Target>* goals);
    // The next thing on the way: the flowers, the goal (the exit, or the night flowers its gate
    // asks for), and what opens the pieces on the way to it.
    std::optional<Target> ChooseOnTheWay();
    // What to do next; with Use::Night, once the room holds nothing more on the way but its exit,
    // the levers that bring the night before it.
    std::optional<Target> Choose();

    const Exit& exit_;
    Use use_;
    bool huntersTrade_;  // the walker gives items to a hunter that holds a villager's trades
    Sight sight_;
    std::map<double, int> held_;
    Cell start_{};
    WalkGrid::Routes reach_;
    const WalkGrid* grid_ = nullptr;
    std::map<Cell, size_t> pieceAt_;      // the cells of the pieces that open, by piece
    std::optional<Cell> wayEnd_;          // where the way the player heads along ends
    bool lacksItems_ = false;             // the doors on the way take what nothing seen gives
    std::set<double> done_;               // ids of the targets taken or given up
    std::vector<std::string> unreached_;  // out of reach at the last plan, and why
    bool traderAway_ = false;             // a trader, or a throw past villagers, was out of reach
    std::vector<std::string> missed_;     // what was given up, and why
    std::map<double, int> pulls_;         // pulls of each lever
    std::map<double, int> throws_;        // items thrown at each piece
    std::vector<std::string> tried_;      // the last targets chosen
    std::vector<bool> columnsShown_;      // the grid's columns the view has shown any of
    std::optional<Point> toExit_;         // where the exit not seen yet stands, as the test says
    std::set<Cell> looked_;               // cells not shown though the player went to see them
    int taken_ = 0;
};

}  // namespace roomwalk::detail
