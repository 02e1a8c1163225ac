// The walker of one room: each frame's look, choice, way and keys, till the exit.
#include "game/walk/RoomWalker.h"

#include "game/walk/Evade.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace roomwalk::detail
{

void RoomWalker::Begin(int frame)
{
    KnowTheRoom(pace_->KnowsTheRoom());
    SeeFrame();
    const Snapshot& seen = Seen();
    grid_.Read();
    hp_ = seen.hp;
    player_ = seen.player;
    arrived_ = frame;
    if (const char* trace = std::getenv("WALK_TRACE"))
    {
        std::ofstream(trace, std::ios::app) << "room " << seen.roomName << "\n";
    }
    if (pace_->KeepsOffThorns())
    {
        KeepOffThorns();
        KeepOffOtherGates();
    }
    else
    {
        WalkIntoThorns();
    }
}

void RoomWalker::WatchHits()
{
    if (std::string hit = Seen().HurtBy(); !hit.empty())
    {
        lastHit_ = std::move(hit);
    }
}

void RoomWalker::CountHits(int frame, Point me)
{
    const double hp = Seen().hp;
    if (hp < hp_)
    {
        const std::string hit = "frame " + std::to_string(frame - arrived_) + ": " +
                                (lastHit_.empty() ? "a hit beside " + NearestDanger(me) : lastHit_);
        hits_.push_back(hit);
        if (frame - arrived_ <= kSafeFrames && hurtOnArrival_.empty())
        {
            hurtOnArrival_ = "a heart lost on arrival, " + hit;
        }
    }
    lastHit_.clear();
    hp_ = hp;
}

void RoomWalker::TakeReached(int frame)
{
    if (target_ && Reached(*target_, frame))
    {
        if (target_->goal == Goal::Open)
        {
            openedAt_ = frame;
        }
        puzzle_.Taken(*target_);
        Drop();
    }
}

bool RoomWalker::Hides(int frame, Point me)
{
    // In cover while a hunter comes near, crouched; once it has gone, on along a new way.
    if (target_ && hiding_ && frame - lookedAt_ >= kLookFrames)
    {
        pace_->Look(grid_, me);
        Route(me);
        lookedAt_ = frame;
    }
    const bool wayClear = way_.clear && !way_.cells.empty();
    if (const std::optional<Point> spot =
            target_ ? pace_->Cover(grid_, me, wayClear, target_->at) : std::nullopt)
    {
        // Hidden in cover within throwing reach of the piece it throws at: the throw is made
        // from there, crouched.
        if (target_->goal == Goal::Throw && Hidden() &&
            (useTries_ > 0 ||
             ClearThrow(Hand(me), target_->at, target_->owner, target_->into, kCell / 2)))
        {
            coverThrows_ = true;
            hands_.Wade(true);
            Use(frame);
        }
        else
        {
            Hide(me, *spot);
        }
        hiding_ = true;
        lastPlace_ = me;
        lastPlaceFrame_ = frame;
        return true;
    }
    // Hidden in cover, it waits there while the way on waits for a hunter to go: a refuge out
    // in the open is no safer.
    if (target_ && hiding_ && way_.waiting && Hidden() && !pace_->HopsOn(me))
    {
        hands_.Stop();
        lastPlace_ = me;
        lastPlaceFrame_ = frame;
        return true;
    }
    // Between two targets it stays as it is: the next one is chosen before it leaves cover.
    if (hiding_ && target_)
    {
        hiding_ = false;
        hands_.Release();
        Route(me);
    }
    return false;
}

bool RoomWalker::UsesInReach(int frame, Point me)
{
    if (!target_ || !ByHand(target_->goal) || !InReach(*target_, me))
    {
        return false;
    }
    if (frame - lookedAt_ >= kLookFrames)
    {
        pace_->Look(grid_, me);
        lookedAt_ = frame;
    }
    if (!pace_->Exposed(me))
    {
        // With a hunter on its heels the player goes on along its way as it presses.
        const bool running = pace_->PressesOnTheRun() && Pressed(target_->goal);
        if (running)
        {
            Walk(me);
        }
        Use(frame, running);
        return true;
    }
    // A hunter reaches the spot: the use waits, and the way leads out of its reach. An
    // item thrown already lands wherever the player goes.
    if (target_->goal == Goal::Throw && useTries_ > 0 && !hands_.ButtonIsDown())
    {
        if (frame - lookedAt_ == 0)
        {
            Route(me);
        }
        Walk(me);
        return true;
    }
    useTries_ = 0;
    heldUse_ = 0;
    hands_.Release();
    Route(me, true);
    return false;
}

void RoomWalker::WaitsOnTheWay(int frame, Point me)
{
    if (way_.waiting)
    {
        // Standing out of a danger's reach is not being stuck.
        lastPlace_ = me;
        lastPlaceFrame_ = frame;
    }
    // On the spot it throws from, with a villager come into the way: the throw waits a while
    // for it to move on, then is made from another spot.
    if (target_ && target_->goal == Goal::Throw && useTries_ == 0 && !way_.cells.empty() &&
        waypoint_ + 1 >= way_.cells.size() &&
        !SparesOthers(Hand(me), target_->at, target_->owner, 0, false))
    {
        lastPlace_ = me;
        lastPlaceFrame_ = frame;
        if (++villagerWait_ >= kStuckFrames)
        {
            villagerWait_ = 0;
            missedFrom_[target_->owner.real()].insert(way_.cells.back());
            Route(me);
        }
    }
    else
    {
        villagerWait_ = 0;
    }
}

bool RoomWalker::ChoosesTarget(int frame, Point me, std::optional<std::string>* fault)
{
    if (auto why = Choose(me))
    {
        // A door just opened leaves the walking grid a frame or two after it stands open:
        // what lies behind it is looked for again meanwhile.
        if (frame - openedAt_ < kDoorClears)
        {
            hands_.Stop();
            return true;
        }
        *fault = std::move(why);
        return true;
    }
    lastPlace_ = me;
    lastPlaceFrame_ = frame;
    lookedAt_ = frame;
    // Chosen in cover (its last throw made from there, crouched): whether it hides on or
    // goes is seen before it takes a step, which might carry it out of the volume.
    return hiding_ && Hides(frame, me);
}

void RoomWalker::LooksAgain(int frame, Point me)
{
    if (frame - lookedAt_ >= kLookFrames)
    {
        // The way is looked for again while a danger is in view, and once more as it goes.
        const bool alert = pace_->Alert();
        pace_->Look(grid_, me);
        if (alert || pace_->Alert())
        {
            Route(me);
        }
        lookedAt_ = frame;
    }
}

std::optional<std::string> RoomWalker::GoesOn(int frame, Point me)
{
    WaitsOnTheWay(frame, me);
    if (frame - lastPlaceFrame_ >= kStuckFrames)
    {
        if (Distance(me, lastPlace_) < kStuckMove && !FollowTrader(me))
        {
            return Stuck(me);
        }
        lastPlace_ = me;
        lastPlaceFrame_ = frame;
    }
    // A handle to be pressed in passing: the pointer is on it by the time it is in reach.
    if (target_ && pace_->PressesOnTheRun() && Pressed(target_->goal) &&
        Distance(Hand(me), target_->at) <= kAimAhead)
    {
        hands_.Aim(target_->at);
    }
    Walk(me);
    return std::nullopt;
}

std::optional<std::string> RoomWalker::Step(int frame)
{
    See(frame);
    frameNow_ = frame;
    const Point me = Seen().at;
    CountHits(frame, me);
    // A player that throws from cover stays crouched in it between its throws.
    coverThrows_ = coverThrows_ && Hidden();
    hands_.Wade(pace_->Crouches(me) || coverThrows_);
    // A text box takes E and holds the player: it is read through.
    if (Seen().textBox)
    {
        hands_.Stop();
        hands_.Hold(kUse, frame % 2 == 0);
        return std::nullopt;
    }
    TakeReached(frame);
    if (Hides(frame, me))
    {
        return std::nullopt;
    }
    if (UsesInReach(frame, me))
    {
        return std::nullopt;
    }
    hands_.Hold(kUse, false);
    if (!target_)
    {
        std::optional<std::string> fault;
        if (ChoosesTarget(frame, me, &fault))
        {
            return fault;
        }
    }
    else
    {
        LooksAgain(frame, me);
    }
    return GoesOn(frame, me);
}

std::string RoomWalker::Going() const
{
    return target_ ? "going to " + target_->Said() : std::string("going nowhere");
}

std::string RoomWalker::Killed() const
{
    return "the player was killed (" +
           (hits_.empty() ? std::string("no hit seen") : "hits: " + Join(hits_, ", ")) + ")";
}

void RoomWalker::KeepOffThorns()
{
    for (const Volume& flower : Seen().thorns)
    {
        KeepBandOff(flower.box, kBodyHalf, kBodyRise, -kBodyLow);
    }
}

void RoomWalker::KeepOffOtherGates()
{
    for (const Volume& gate : Seen().nightGates)
    {
        if (gate.id == exit_.id)
        {
            continue;
        }
        KeepBandOff(gate.box, kVolumeHalf, kVolumeRise, kVolumeLow);
    }
}

void RoomWalker::KeepBandOff(const Area& box, double halfWide, double rise, double low)
{
    const double left = box.left;
    const double top = box.top;
    const double right = box.right;
    const double bottom = box.bottom;
    for (int r = 0; r < grid_.Down(); ++r)
    {
        for (int c = 0; c < grid_.Across(); ++c)
        {
            const Point feet = WalkGrid::Centre({c, r});
            if (feet.x + halfWide + kBodySlack > left && feet.x - halfWide - kBodySlack < right &&
                feet.y + low + kBodySlack > top && feet.y - rise - kBodySlack < bottom)
            {
                grid_.KeepOff({c, r});
            }
        }
    }
}

void RoomWalker::WalkIntoThorns()
{
    for (const Volume& flower : Seen().thorns)
    {
        const Cell from = WalkGrid::Of({flower.box.left, flower.box.top});
        const Cell to = WalkGrid::Of({flower.box.right - 0.5, flower.box.bottom - 0.5});
        for (int c = from.first; c <= to.first; ++c)
        {
            for (int r = from.second; r <= to.second; ++r)
            {
                grid_.Open({c, r});
            }
        }
    }
}

std::optional<std::string> RoomWalker::Choose(Point me)
{
    grid_.Refresh();
    auto next = puzzle_.Next(grid_, me);
    if (std::holds_alternative<std::string>(next))
    {
        // Nothing else to do while a trader is away, or a villager stands in the way of the
        // throw: the player waits for it.
        if (puzzle_.TraderAway() && ++traderAwayWait_ <= kTradeWait)
        {
            hands_.Stop();
            return std::nullopt;
        }
        return std::get<std::string>(next);
    }
    traderAwayWait_ = 0;
    target_ = std::get<Target>(next);
    shownAtChoice_ = Seen().piecesShown;
    puzzle_.Chosen(*target_);
    // A box still standing after the last throw at it, or a trader that took nothing of it, is
    // thrown at from another cell.
    if (thrownFrom_ && target_->goal == Goal::Throw && target_->owner == thrownFrom_->first &&
        Seen().Shows(target_->owner.real()) &&
        (target_->into == Into::Box || (target_->into == Into::Trader &&
                                        Seen().TradesMade(target_->owner.real()) <= tradesBefore_)))
    {
        missedFrom_[target_->owner.real()].insert(thrownFrom_->second);
        thrownFrom_.reset();
    }
    if (const char* trace = std::getenv("WALK_TRACE"))
    {
        std::ofstream(trace, std::ios::app)
            << frameNow_ << " " << Where(me) << ": " << target_->Said() << "\n";
    }
    useTries_ = 0;
    aimFrames_ = 0;
    tradeWait_ = 0;
    spareFrames_ = 0;
    heldUse_ = 0;
    usedAt_ = -kUseWait;
    thrownAt_ = -kLandFrames;
    hands_.NewAim();
    pace_->Look(grid_, me);
    Route(me);
    return std::nullopt;
}

void RoomWalker::Route(Point me, bool offExposed)
{
    way_ = {};
    waypoint_ = 0;
    grid_.Refresh();
    if (const std::optional<Cell> start = grid_.Nearest(me))
    {
        const Target t = *target_;
        const std::set<Cell>* missed = nullptr;
        if (const auto m = missedFrom_.find(t.owner.real()); m != missedFrom_.end())
        {
            missed = &m->second;
        }
        const auto goal = [&](Cell c) {
            return GoalCell(t, WalkGrid::Centre(c)) && (missed == nullptr || missed->count(c) == 0);
        };
        if (offExposed)
        {
            way_ = pace_->Plan(grid_, *start, [&](Cell c) {
                return goal(c) && !pace_->Exposed(WalkGrid::Centre(c));
            });
        }
        if (way_.cells.empty())
        {
            way_ = pace_->Plan(grid_, *start, goal);
        }
        // Every spot it reaches to throw at a door from has been given up, each for a villager
        // that stood in the flight (a throw at a door misses nothing else): the villagers may
        // have moved on since, and the spots are tried anew.
        if (way_.cells.empty() && missed != nullptr && t.goal == Goal::Throw &&
            t.into == Into::Door)
        {
            missedFrom_.erase(t.owner.real());
            missed = nullptr;
            way_ = pace_->Plan(grid_, *start, goal);
        }
        // A villager stands in the flight of every throw it could make: the player goes to a spot
        // to throw from all the same, and waits there for it to move on (WaitsOnTheWay).
        if (way_.cells.empty() && t.goal == Goal::Throw)
        {
            way_ = pace_->Plan(grid_, *start, [&](Cell c) {
                return GoalCell(t, WalkGrid::Centre(c), false) &&
                       (missed == nullptr || missed->count(c) == 0);
            });
        }
    }
}

void RoomWalker::Drop()
{
    target_.reset();
    way_ = {};
    hands_.Hold(kUse, false);
}

void RoomWalker::GiveUp(const std::string& why)
{
    puzzle_.Missed(*target_, why);
    Drop();
    hands_.Release();
}

std::optional<std::string> RoomWalker::Stuck(Point me)
{
    const double id = target_->id.real();
    if (++replans_[id] <= kReplans && way_.cells.size() > 1)
    {
        grid_.Learn(way_.cells[std::min(waypoint_ + 1, way_.cells.size() - 1)]);
        Drop();
        hands_.Release();
        return std::nullopt;
    }
    const bool exit = !ByHand(target_->goal) && target_->goal != Goal::Explore;
    GiveUp("the way is blocked, the player stuck at " + Where(me));
    if (exit)
    {
        return puzzle_.Needs();
    }
    return std::nullopt;
}

void RoomWalker::Walk(Point me)
{
    const std::vector<Cell>& path = way_.cells;
    while (waypoint_ + 1 < path.size())
    {
        const Point w = WalkGrid::Centre(path[waypoint_]);
        if (std::abs(w.x - me.x) > kPass || std::abs(w.y - me.y) > kPass)
        {
            break;
        }
        ++waypoint_;
    }
    if (path.empty())
    {
        hands_.Stop();
        return;
    }
    // In a hunter's reach the player leaves by the next cell at once: the middle of its own
    // may lie in the hunter's body.
    if (waypoint_ == 0 && path.size() > 1 && WalkGrid::Of(me) == path[0] && pace_->Exposed(me))
    {
        waypoint_ = 1;
    }
    const bool last = waypoint_ + 1 >= path.size();
    const Point w = last && !ByHand(target_->goal) && !way_.waiting
                        ? target_->at
                        : WalkGrid::Centre(path[waypoint_]);
    const double band = last && ByHand(target_->goal) && !way_.waiting ? kCoast : kDeadBand;
    const double dx = w.x - me.x;
    const double dy = w.y - me.y;
    // A held direction key sets the speed and the heading at once, so the player runs all the
    // way but the last two cells, where it walks so as to coast less past its goal.
    hands_.Steer(dy<-band, dx<-band, dy> band, dx> band, pace_->Runs(waypoint_ + 2 >= path.size()));
}

void RoomWalker::Hide(Point me, Point spot)
{
    const double dx = spot.x - me.x;
    const double dy = spot.y - me.y;
    const bool on = std::abs(dx) < kCoverHalf && std::abs(dy) < kCrouchNear;
    hands_.Hold(kUse, false);
    hands_.Steer(dy<-kHideBand, dx<-kCoverHalf / 2, dy> kHideBand, dx> kCoverHalf / 2, !on, on);
}

bool RoomWalker::Reached(const Target& t, int frame) const
{
    switch (t.goal)
    {
        case Goal::Take:
            return !Seen().Shows(t.id.real()) || !Seen().Shows(t.owner.real());
        case Goal::Pick:
            return !Seen().Shows(t.id.real());
        case Goal::Open:
            return !Seen().Shows(t.owner.real()) || Seen().DoorOpen(t.owner.real());
        case Goal::Pull:
            return useTries_ > 0 && heldUse_ == 0;
        case Goal::Throw:
            // A trade is over once the trader has taken the item: what it gives back is
            // picked up at once.
            return useTries_ > 0 && !hands_.ButtonIsDown() &&
                   (frame - thrownAt_ >= kLandFrames ||
                    (t.into == Into::Trader && Seen().Shows(t.owner.real()) &&
                     Seen().TradesMade(t.owner.real()) > tradesBefore_));
        case Goal::Box:
        case Goal::Gate:
            return false;
        case Goal::Explore:
            // What it went to see is in view, or something else has come into view: what the view
            // shows is looked at before the player goes on.
            return Seen().Shown(WalkGrid::Of(t.sees)) || Seen().piecesShown != shownAtChoice_;
    }
    return false;
}

bool RoomWalker::InReach(const Target& t, Point me) const
{
    if (t.goal == Goal::Throw)
    {
        return useTries_ > 0 || (waypoint_ + 1 >= way_.cells.size() &&
                                 ClearThrow(Hand(me), t.at, t.owner, t.into, kCell / 2));
    }
    return Distance(Hand(me), t.at) <= kHandUse;
}

}  // namespace roomwalk::detail
