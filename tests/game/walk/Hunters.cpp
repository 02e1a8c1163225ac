// What the screen shows of a hunter told apart: chasing, hunting, biting, reaching.
#include "game/walk/Hunters.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace roomwalk::detail
{

// Built from the tables, so a new row in kHunters or kSweepers is watched without a change here.
std::vector<Obj> Watched()
{
    std::vector<Obj> kinds = {obj_npc_sawTrap, obj_npc_waterMouth, obj_npc_grassCrab};
    for (const HunterDecl& hunter : kHunters)
    {
        kinds.push_back(hunter.object);
    }
    for (const SweeperDecl& sweeper : kSweepers)
    {
        kinds.push_back(sweeper.object);
    }
    return kinds;
}

bool SeenChasing(const HunterDecl& hunter, const Shown& h, Point me)
{
    if (*hunter.chasing == 0 || h.animation != hunter.chasing)
    {
        return false;
    }
    if (!hunter.chaseLooksLikeWander)
    {
        return true;
    }
    // Running at the player: its step heads within some 37 degrees of the player.
    const double toX = me.x - h.at.x;
    const double toY = me.y - h.at.y;
    const double far = std::hypot(toX, toY);
    const double step = std::hypot(h.step.x, h.step.y);
    // The dot product over both lengths is the cosine of the angle between step and player. A step
    // of (4, 0) with the player at (30, 10) gives about 0.95, a chase; at (30, 30) it gives 0.71,
    // not one. The tests for zero lengths come first to keep the division valid.
    return h.moves && step > 0 && far > 0 && (h.step.x * toX + h.step.y * toY) / (far * step) > 0.8;
}

// Asks kHunters alone, so a kind listed only in kSweepers is not a hunter here.
bool IsHunter(const Value& object)
{
    return std::any_of(std::begin(kHunters), std::end(kHunters),
                       [&](const HunterDecl& h) { return object == Value(h.object); });
}

bool Bites(Obj hunter)
{
    return std::any_of(std::begin(kBiters), std::end(kBiters),
                       [&](const BiterDecl& b) { return b.object.index == hunter.index; });
}

bool BitesLate(Obj hunter)
{
    return std::any_of(std::begin(kBiters), std::end(kBiters), [&](const BiterDecl& b) {
        return b.object.index == hunter.index && !b.soon;
    });
}

double BlowReach(Obj blow)
{
    const Value sprite = object_get_sprite(blow);
    // At scale 2, half the box is the sprite's full size: 60 by 80 reaches 100 to the corner
    // before the body's margins are added to each side.
    return std::hypot(sprite_get_width(sprite).real() * kBlowScale / 2 + kBodyHalf,
                      sprite_get_height(sprite).real() * kBlowScale / 2 + kBodyRise);
}

}  // namespace roomwalk::detail
