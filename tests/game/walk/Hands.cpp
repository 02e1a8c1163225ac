// The hands: the keys, the pointer and the button; and a room's walker using them at a target:
// E on a handle, E held over an item, an item chosen with the wheel and thrown.
#include "game/walk/Hands.h"

#include "game/walk/RoomWalker.h"

#include <algorithm>
#include <cmath>

namespace roomwalk::detail
{

// The game is told of a key only when its state changes; held_ remembers what is down. Callers can
// therefore state the keys they want every frame without sending repeated presses.
void Hands::Hold(int32_t key, bool down)
{
    if (down == (held_.count(key) != 0))
    {
        return;
    }
    call(down ? BuiltinFn<"keyboard_key_press">() : BuiltinFn<"keyboard_key_release">(), key);
    down ? static_cast<void>(held_.insert(key)) : static_cast<void>(held_.erase(key));
}

// Crouching takes effect at once, with run let go before crouch goes down. Passing false only
// clears the flag: the crouch key stays down until the next Steer that does not ask for it.
void Hands::Wade(bool crouched)
{
    wading_ = crouched;
    if (crouched)
    {
        Hold(kRun, false);
        Hold(kCrouch, true);
    }
}

void Hands::Steer(bool up, bool left, bool down, bool right, bool run, bool crouch)
{
    // Wading outranks the caller's wish, so even Stop, which steers with nothing pressed, keeps
    // crouch down while wading_ is set.
    crouch = crouch || wading_;
    Hold(kUp, up);
    Hold(kLeft, left);
    Hold(kDown, down);
    Hold(kRight, right);
    Hold(kRun, run && !crouch);
    Hold(kCrouch, crouch);
}

void Hands::Release()
{
    Stop();
    Hold(kUse, false);
    Hold(kAnyKey, false);
    if (buttonDown_)
    {
        ButtonUp();
    }
}

bool Hands::Aim(Point at)
{
    const Point pointer = Seen().pointer;
    // Two earlier calls must have found the pointer within kAimed, so the third in a row is the
    // first to return true. One call that finds it farther off sets the count back to 0.
    if (Distance(pointer, at) <= kAimed && aimedFrames_ > 1)
    {
        return true;
    }
    // Compares what the last move did to the room's pointer with how far the window's moved: 30
    // room pixels for 10 window pixels gives 3, and a target 60 off then moves the window point by
    // 20. Moves of half a pixel or less are skipped, as dividing by them would give a wild scale.
    // The scale measured across also serves for the height.
    if (lastPointer_ && std::abs(window_.x - lastWindow_.x) > 0.5)
    {
        scale_ = std::clamp((pointer.x - lastPointer_->x) / (window_.x - lastWindow_.x), 1.0, 8.0);
    }
    lastPointer_ = pointer;
    lastWindow_ = window_;
    window_.x = std::clamp(window_.x + (at.x - pointer.x) / scale_, 0.0, wadgen::kGameWidth - 1.0);
    window_.y = std::clamp(window_.y + (at.y - pointer.y) / scale_, 0.0, wadgen::kGameHeight - 1.0);
    runner::IO_OnMouseMove(static_cast<int>(window_.x), static_cast<int>(window_.y));
    aimedFrames_ = Distance(pointer, at) <= kAimed ? aimedFrames_ + 1 : 0;
    return false;
}

void Hands::ButtonDown()
{
    runner::IO_OnMouseButtonDown(1, static_cast<int>(window_.x), static_cast<int>(window_.y));
    buttonDown_ = true;
}

void Hands::ButtonUp()
{
    runner::IO_OnMouseButtonUp(1, static_cast<int>(window_.x), static_cast<int>(window_.y));
    buttonDown_ = false;
}

void RoomWalker::Use(int frame, bool running)
{
    if (!running)
    {
        hands_.Stop();
    }
    if (target_->goal == Goal::Throw)
    {
        Throw(frame);
        return;
    }
    // Order matters: the slot is chosen before E goes down, and HoldsE lets go of an E that PressE
    // left down before PressE can press again.
    if (ChoosesSpare(frame) || HoldsE())
    {
        return;
    }
    PressE(frame);
}

bool RoomWalker::ChoosesSpare(int frame)
{
    if (target_->goal != Goal::Pick || heldUse_ != 0)
    {
        return false;
    }
    // A full row: the slot that the pick-up throws out is chosen with the wheel first.
    const int spare = puzzle_.Spare(target_->item);
    // Only frames with the wrong slot chosen are counted. Once kAimFrames of them are spent, the
    // pick-up goes ahead with whatever slot is chosen.
    if (spare >= 0 && Seen().chosen != spare && ++spareFrames_ <= kAimFrames)
    {
        if (frame - wheeledAt_ >= 2)
        {
            hands_.WheelDown();
            wheeledAt_ = frame;
        }
        return true;
    }
    return false;
}

// A pick first holds E for kPickFrames frames, then lets go. heldUse_ stays at that limit for a
// pick, so the long hold is not begun again and later presses from PressE are short taps, released
// on the next call.
bool RoomWalker::HoldsE()
{
    if (target_->goal == Goal::Pick && heldUse_ < kPickFrames)
    {
        // E held gathers an item of a kind the inventory holds or has room for.
        hands_.Hold(kUse, true);
        ++heldUse_;
        return true;
    }
    if (hands_.Holds(kUse))
    {
        hands_.Hold(kUse, false);
        if (target_->goal != Goal::Pick)
        {
            heldUse_ = 0;
        }
        return true;
    }
    return false;
}

void RoomWalker::PressE(int frame)
{
    if (frame - usedAt_ < kUseWait)
    {
        return;
    }
    // Tested after the wait above, so the last press also gets its full kUseWait frames to work
    // before the target is given up.
    if (useTries_ >= kUseTries)
    {
        GiveUp(target_->goal == Goal::Pick ? "not picked up with E" : "its handle takes no E");
        return;
    }
    // The hand reaches out towards the pointer, and E uses the handle nearest the hand: the
    // pointer goes onto the handle first.
    if (!hands_.Aim(target_->at))
    {
        if (++aimFrames_ > kAimFrames)
        {
            GiveUp("the pointer does not come onto its handle in " + std::to_string(kAimFrames) +
                   " frames");
        }
        return;
    }
    // Each press gets a fresh allowance of frames for aiming.
    aimFrames_ = 0;
    ++useTries_;
    if (target_->goal != Goal::Pick)
    {
        heldUse_ = 1;
    }
    usedAt_ = frame;
    hands_.Hold(kUse, true);
}

// True means the throw must not go on this frame, either because the selection is still moving or
// because the target was given up.
bool RoomWalker::ChoosesItem(int frame)
{
    if (Seen().SlotOf(target_->item) < 0)
    {
        GiveUp("no " + NameOf(Value(target_->item)) + " is held to throw");
        return true;
    }
    // Choosing and aiming share this one count, since Throw comes through here on each frame until
    // the item flies.
    if (++aimFrames_ > kAimFrames)
    {
        GiveUp("the item is not chosen and aimed in " + std::to_string(kAimFrames) + " frames");
        return true;
    }
    // A turn of the wheel moves the selection in the next frame's Draw.
    if (frame - wheeledAt_ < 2)
    {
        return true;
    }
    if (Seen().chosen != Seen().SlotOf(target_->item))
    {
        hands_.WheelDown();
        wheeledAt_ = frame;
        return true;
    }
    return false;
}

// Must run after ChoosesItem and before Aim: it gives back the aiming frame counted there, and
// moves the target point that Aim then uses. TradeRival reads that point too, so it is set before
// the rival is looked for.
bool RoomWalker::WaitsForTrader(int frame)
{
    if (target_->into != Into::Trader || !Seen().Shows(target_->owner.real()))
    {
        return false;
    }
    // A trader walks about: the pointer follows its area.
    const Point trader = Seen().PlaceOf(target_->owner.real());
    target_->at = {trader.x, trader.y - kTradeRise};
    const std::optional<Value> rival = TradeRival();
    if (!rival)
    {
        return false;
    }
    if (++tradeWait_ > kTradeWait)
    {
        GiveUp(NameOf(Value(Seen().ObjectOf(rival->real()))) + " at " +
               Where(Seen().PlaceOf(rival->real())) + " stays by the trade for " +
               std::to_string(kTradeWait) + " frames");
    }
    // Waiting, not aiming, nor stuck.
    --aimFrames_;
    lastPlace_ = Seen().at;
    lastPlaceFrame_ = frame;
    return true;
}

void RoomWalker::LetFly(int frame)
{
    // A count above 0 tells Throw that the item has left the hand, and stops FollowTrader from
    // chasing the trader any more.
    ++useTries_;
    hands_.ButtonDown();
    if (const std::optional<Cell> from = grid_.Nearest(Seen().at))
    {
        thrownFrom_ = std::make_pair(target_->owner, *from);
    }
    if (target_->into == Into::Trader)
    {
        tradesBefore_ = Seen().TradesMade(target_->owner.real());
    }
    if (const char* trace = std::getenv("WALK_TRACE"))
    {
        std::ofstream(trace, std::ios::app) << frame << " " << Where(Seen().at) << ": thrown "
                                            << NameOf(Value(target_->item)) << "\n";
    }
}

// One throw spans several calls: choose, wait and aim, press the button, release it on the next
// call, then do nothing while the item lands. The puzzle hears of the throw only at the release.
void RoomWalker::Throw(int frame)
{
    if (hands_.ButtonIsDown())
    {
        hands_.ButtonUp();
        thrownAt_ = frame;
        puzzle_.Thrown(target_->id);
        return;
    }
    if (useTries_ > 0)
    {
        return;  // landing
    }
    if (ChoosesItem(frame) || WaitsForTrader(frame) || !hands_.Aim(target_->at))
    {
        return;
    }
    LetFly(frame);
}

bool RoomWalker::FollowTrader(Point me)
{
    // Each call charges kStuckFrames to the same tradeWait_ that WaitsForTrader counts in, so
    // walking after a trader and waiting beside it share one limit. The charge comes last in the
    // chain, so it is made only when the other conditions hold.
    if (!target_ || target_->goal != Goal::Throw || target_->into != Into::Trader ||
        useTries_ > 0 || !Seen().Shows(target_->owner.real()) ||
        (tradeWait_ += kStuckFrames) > kTradeWait)
    {
        return false;
    }
    const Point trader = Seen().PlaceOf(target_->owner.real());
    target_->at = {trader.x, trader.y - kTradeRise};
    Route(me);
    return true;
}

// Looks for two kinds of rival: one that could reach the ground where goods come back, and one
// that could get in the way of the throw. The first found is returned.
std::optional<Value> RoomWalker::TradeRival() const
{
    const Point hand = Hand(Seen().at);
    const Area zone = TradeArea(Seen().PlaceOf(target_->owner.real()));
    Area back = zone;
    const double x = (zone.left + zone.right) / 2;
    // Stretches the trade area down to the bottom edge of the last open cell below it: row 5 has
    // its centre at 352, so the bottom becomes 384. OpenOnGrid is asked, not Free, because cells
    // that only the walker avoids do not end the strip.
    for (Cell c = WalkGrid::Of({x, zone.bottom}); grid_.OpenOnGrid(c); ++c.second)
    {
        back.bottom = WalkGrid::Centre(c).y + kCell / 2;
    }
    for (const Value& other : target_->takeReturned)
    {
        // The rival's area is widened by how far it can walk in kCatchFrames.
        if (Seen().Shows(other.real()) &&
            TradeArea(Seen().PlaceOf(other.real())).Grown(kVillagerPace * kCatchFrames).Meets(back))
        {
            return other;
        }
    }
    const double d = Distance(hand, target_->at);
    for (const Value& other : target_->takeThrown)
    {
        if (!Seen().Shows(other.real()))
        {
            continue;
        }
        const Area near =
            TradeArea(Seen().PlaceOf(other.real())).Grown(kVillagerPace * kFlightFrames);
        // Samples the line from hand to target at most 16 pixels apart: a distance of 160 steps f
        // by 0.1. Under 16 pixels the max makes the step 1, which tests just the two ends and
        // avoids dividing by zero.
        for (double f = 0; f <= 1; f += kCell / 4 / std::max(d, kCell / 4))
        {
            if (near.Holds(
                    {hand.x + (target_->at.x - hand.x) * f, hand.y + (target_->at.y - hand.y) * f}))
            {
                return other;
            }
        }
    }
    return std::nullopt;
}

}  // namespace roomwalk::detail
