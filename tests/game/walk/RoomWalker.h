// The walker of one room: its puzzle's targets reached with the hands, at the pace's pace.
#pragma once

#include "game/walk/Hands.h"
#include "game/walk/Puzzle.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace roomwalk::detail
{

class RoomWalker
{
public:
    RoomWalker(const Exit& exit, Use use, Hands& hands, std::unique_ptr<Pace> pace)
        : exit_(exit),
          puzzle_(exit, use, pace->TradesWithHunters()),
          hands_(hands),
          pace_(std::move(pace))
    {}

    // The first frame in the room.
    void Begin(int frame);

    double Player() const { return player_; }

    // Seen before the player's step, which takes the hit.
    void WatchHits();

    // A heart lost in the first frames in the room.
    const std::string& HurtOnArrival() const { return hurtOnArrival_; }

    // One frame's keys, held for the next frame; a fault when the room cannot be passed.
    // Looks at the frame just drawn, every frame the player is in the room, whether it walks or
    // stands.
    void See(int frame)
    {
        SeeFrame();
        pace_->See(frame);
    }

    std::optional<std::string> Step(int frame);

    std::string Going() const;
    std::string Killed() const;
    std::string Needs() const { return puzzle_.Needs(); }

private:
    // The steps of a frame. The hearts lost since the last frame, and by what.
    void CountHits(int frame, Point me);
    // The target reached: taken, and the next one to be chosen.
    void TakeReached(int frame);
    // In cover or on the way there, or waiting hidden in it: true when that is the frame's keys.
    bool Hides(int frame, Point me);
    // The target in reach of the hand used, unless a danger reaches the spot: true when that is
    // the frame's keys.
    bool UsesInReach(int frame, Point me);
    // Standing out of a danger's reach, or on the spot a throw is made from with a villager in the
    // way, is not being stuck.
    void WaitsOnTheWay(int frame, Point me);
    // With no target: the next one chosen. True when that ends the frame: with a fault into
    // `fault` when none is left, without one while a door just opened clears from the grid or
    // while the player, chosen in cover, hides on.
    bool ChoosesTarget(int frame, Point me, std::optional<std::string>* fault);
    // With a target: the dangers looked at again, every few frames, and the way with them.
    void LooksAgain(int frame, Point me);
    // Along the way: waiting, stuck or not, the pointer on a handle ahead; a fault when stuck too
    // often.
    std::optional<std::string> GoesOn(int frame, Point me);

    // The creature or hazard nearest the player (for a hit whose box came and went within the
    // steps of one frame).
    static std::string NearestDanger(Point me) { return Seen().NearestDanger(me); }

    // A player keeps its body off the thorn flowers, shut or open (a shut one opens as the blood
    // flowers are picked): the cells from which the hit band, with the slack of the steering,
    // meets a flower's box are left out of the routes. The grid blocks only the feet's cells.
    void KeepOffThorns();

    // A player who minds its way keeps the volume that a night gate takes in (140 across, from 300
    // above the feet to 20 below them), with the steering's slack, off the gates of the room's
    // other exits: one that skirts a hunter beside such a gate is not taken into another room.
    void KeepOffOtherGates();

    // Keeps the routes off the cells from whose feet a band (halfWide either side, from rise
    // above the feet to low below them), with the steering's slack, meets the box.
    void KeepBandOff(const Area& box, double halfWide, double rise, double low);

    // A player who minds no thorn flower walks straight through the cells that an open one blocks
    // on the grid (for the hunters).
    void WalkIntoThorns();

    // The next target and the way to it; a fault when none is left.
    std::optional<std::string> Choose(Point me);

    // The way to the target, as the pace chooses it.
    // `offExposed`: to a cell the target is reached from where no danger reaches a player
    // standing to use it (a saw's blow coming down its lane), when there is one.
    void Route(Point me, bool offExposed = false);

    void Drop();
    void GiveUp(const std::string& why);

    // No headway: the cell ahead counts as blocked and the way is looked for again; stuck too
    // often on the way to one target, it is given up (the exit ends the walk).
    std::optional<std::string> Stuck(Point me);

    // The keys on the way along the route; the last waypoint is the target's own point for the
    // exits (walked into), its cell's centre for the rest.
    void Walk(Point me);

    // To the spot in cover: running there, crouching on it.
    void Hide(Point me, Point spot);

    // Crouched in cover, out of the hunters' sight: the player has let go of its detection
    // volume.
    static bool Hidden() { return Seen().hidden; }

    bool Reached(const Target& t, int frame) const;

    bool InReach(const Target& t, Point me) const;

    // E at the target in reach: held for an item, pressed and let go for a handle; an item
    // thrown at a piece. The player stands for it, or, `running`, goes on with the keys it holds.
    void Use(int frame, bool running = false);
    // The steps of Use. Before a pick-up with a full row, the slot it throws out chosen with the
    // wheel: true while that is the frame's work.
    bool ChoosesSpare(int frame);
    // E held over an item for as long as a pick-up takes, or let go of once held: true while
    // that is the frame's work.
    bool HoldsE();
    // E pressed on the handle, the pointer on it first, a wait after each press to see it taken;
    // the target given up after kUseTries presses, or with the pointer not on it in time.
    void PressE(int frame);

    // The item's slot chosen with the wheel, the pointer on the piece, a click; then the wait for
    // the item to land.
    void Throw(int frame);
    // The steps of Throw. The item's slot chosen with the wheel, or the throw given up with
    // none held or none chosen and aimed in time: true while that is the frame's work.
    bool ChoosesItem(int frame);
    // The pointer on a trader thrown at, where it walks: true while another would take the item
    // or what comes back, and the player waits.
    bool WaitsForTrader(int frame);
    // The pointer on the piece: the button pressed (let go of in the next frame, which throws),
    // and where from and, at a trader, after how many of its trades noted.
    void LetFly(int frame);

    // A trader walks about while the player waits to give it an item: the way's end, chosen where
    // it stood, may have left its throwing reach. The way to where it stands now is taken, as
    // long as the wait lasts.
    bool FollowTrader(Point me);

    // A trader other than the one thrown at that would take the item on its way, or what comes
    // back for it where it appears and falls to the floor, or could walk there before it is in
    // hand: while one stands so, a careful player holds the item.
    std::optional<Value> TradeRival() const;

    const Exit& exit_;
    Puzzle puzzle_;
    Hands& hands_;
    std::unique_ptr<Pace> pace_;
    WalkGrid grid_;
    std::optional<Target> target_;
    Way way_;
    size_t waypoint_ = 0;
    int lookedAt_ = 0;                                  // the frame of the last look at the dangers
    std::map<double, int> replans_;                     // times stuck on the way to each target
    std::optional<std::pair<Value, Cell>> thrownFrom_;  // the piece last thrown at, and from where
    std::map<double, std::set<Cell>> missedFrom_;       // cells not thrown from again at a piece
    int villagerWait_ = 0;  // frames on the spot a throw is made from, a villager in the way
    Point lastPlace_{};
    int lastPlaceFrame_ = 0;
    int useTries_ = 0;
    int heldUse_ = 0;  // frames E has been held at the target
    int usedAt_ = 0;   // the frame of the last press of E
    int thrownAt_ = 0;
    int wheeledAt_ = 0;
    int aimFrames_ = 0;            // frames spent choosing the item and aiming
    bool hiding_ = false;          // crouched in cover, or on the way there
    int tradeWait_ = 0;            // frames spent waiting for the traders to stand apart
    int traderAwayWait_ = 0;       // frames spent waiting for a trader out of reach to come back
    int openedAt_ = -kDoorClears;  // the frame the last door the player opened stood open
    double tradesBefore_ = 0;      // the trades that the trader thrown at had made
    int spareFrames_ = 0;          // frames spent choosing the slot a pick-up lets go of
    double hp_ = 0;
    int shownAtChoice_ = 0;  // the pieces the screen had shown when the target was chosen
    int frameNow_ = 0;
    double player_ = -1;  // the player's instance
    int arrived_ = 0;
    std::string lastHit_;
    std::vector<std::string> hits_;
    std::string hurtOnArrival_;
    // It throws from the cover it is hidden in, and stays crouched there between its throws.
    bool coverThrows_ = false;
};

}  // namespace roomwalk::detail
