// The hands: the keys, the pointer and the button a player uses, held across the rooms of a game.
#pragma once

#include "Files/IO/IO_Main.h"
#include "game/walk/Common.h"

#include <cstdint>
#include <optional>
#include <set>

namespace roomwalk::detail
{

class Hands
{
public:
    void Hold(int32_t key, bool down);
    bool Holds(int32_t key) const { return held_.count(key) != 0; }
    // Crouched, whatever the way asks, while `crouched` holds (till it is called again).
    void Wade(bool crouched);
    // The game lets running win over crouching: the run key is let go while crouching.
    void Steer(bool up, bool left, bool down, bool right, bool run, bool crouch = false);
    void Stop() { Steer(false, false, false, false, false); }
    void Release();

    // A new target for the pointer.
    void NewAim() { aimedFrames_ = 0; }
    // Whether the pointer has stood on `at` in the room for two frames; else its window point is
    // moved by what is still off: the room's pointer follows the window's through the view, at a
    // scale measured from the last move.
    bool Aim(Point at);
    void ButtonDown();
    void ButtonUp();
    bool ButtonIsDown() const { return buttonDown_; }
    void WheelDown() { runner::IO_OnMouseWheelDown(); }

private:
    std::set<int32_t> held_;  // the keys held now
    bool wading_ = false;     // crouched wherever it goes
    Point window_{};          // the pointer in the window
    Point lastWindow_{};
    std::optional<Point> lastPointer_;
    double scale_ = 3;  // room pixels per window pixel
    int aimedFrames_ = 0;
    bool buttonDown_ = false;
};

}  // namespace roomwalk::detail
