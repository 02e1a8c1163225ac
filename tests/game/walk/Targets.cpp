// The cells a target is reached from, and a throw's flight past the pieces it is not thrown at.
#include "game/walk/Targets.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace roomwalk::detail
{

bool ByHand(Goal goal)
{
    return goal != Goal::Box && goal != Goal::Gate;
}

bool Pressed(Goal goal)
{
    return goal == Goal::Take || goal == Goal::Open || goal == Goal::Pull;
}

bool SparesOthers(Point hand, Point at, const Value& piece, double slack, bool breakables,
                  bool villagers)
{
    const Value sprite = asset_get_index(kThrownBlowSprite);
    const double halfWide =
        sprite_get_width(sprite).real() * kThrownBlowScale / 2 + kBreakableMargin + slack;
    const double halfTall =
        sprite_get_height(sprite).real() * kThrownBlowScale / 2 + kBreakableMargin + slack;
    const auto reachOf = [&](const Value& id, double by) {
        return Area{Num(id, "bbox_left"_v) - halfWide + by, Num(id, "bbox_top"_v) - halfTall + by,
                    Num(id, "bbox_right"_v) + halfWide - by,
                    Num(id, "bbox_bottom"_v) + halfTall - by};
    };
    // The flight ends where its blow meets the piece thrown at.
    const double d = Distance(hand, at);
    std::vector<Point> flight;
    const bool aimed = instance_exists(piece).truthy();
    const Area end = aimed ? reachOf(piece, slack) : Area{};
    for (double s = 0; s <= d; s += kFlightStep)
    {
        flight.push_back({hand.x + (at.x - hand.x) * s / d, hand.y + (at.y - hand.y) * s / d});
        if (aimed && end.Holds(flight.back()))
        {
            break;
        }
    }
    const auto meets = [&](const Area& reach) {
        return std::any_of(flight.begin(), flight.end(), [&](Point p) { return reach.Holds(p); });
    };
    for (Inst w : with(obj_wall_breakable))
    {
        const Value id = w["id"_v].get();
        if (breakables && id != piece && meets(reachOf(id, 0)))
        {
            return false;
        }
    }
    // A villager's body takes the blow of a weapon thrown through it, and stops its flight.
    for (const Obj type : kVillagers)
    {
        if (!villagers)
        {
            break;
        }
        for (Inst v : with(type))
        {
            const double x = v["x"_v].get().real();
            const double y = v["y"_v].get().real();
            if (v["id"_v].get() != piece &&
                meets(Area{x - kVillagerHalf - halfWide, y - kVillagerTall - halfTall,
                           x + kVillagerHalf + halfWide, y + halfTall}))
            {
                return false;
            }
        }
    }
    return true;
}

bool ClearThrow(Point hand, Point at, const Value& piece, Into into, double slack, double spare,
                bool villagers)
{
    const double d = Distance(hand, at);
    const double near = into == Into::Door ? kThrowNear : kThrowNear * 0.75;
    const double far = into == Into::Door ? kThrowFar : kThrowReach;
    if (d < near - slack || d > far + slack ||
        (into == Into::Door && std::abs(hand.x - at.x) > kCell / 2 + slack) ||
        collision_line(hand.x, hand.y + kHandRise, hand.x, hand.y, obj_wall, true, true) !=
            Value(noone) ||
        !SparesOthers(hand, at, piece, spare, true, villagers))
    {
        return false;
    }
    const double shortOf = 1 - kCell * (into == Into::Door ? 1.5 : 0.25) / d;
    const Point before{hand.x + (at.x - hand.x) * shortOf, hand.y + (at.y - hand.y) * shortOf};
    const Value wall = collision_line(hand.x, hand.y, before.x, before.y, obj_wall, true, true);
    return wall == Value(noone) || (wall == piece && into != Into::Stove);
}

bool GoalCell(const Target& t, Point centre, bool villagers)
{
    if (t.goal == Goal::Throw)
    {
        return ClearThrow(Hand(centre), t.at, t.owner, t.into, 0, kPass / 2, villagers);
    }
    if (ByHand(t.goal))
    {
        return Distance(Hand(centre), t.at) <= kHandGoal;
    }
    return Distance(centre, t.at) <= (t.goal == Goal::Box ? 1.0 : 1.6) * kCell;
}

std::vector<Target> ExitTargets(const Exit& exit)
{
    std::vector<Target> found;
    const Value door = exit.id;
    if (!instance_exists(door).truthy())
    {
        return found;
    }
    if (exit.nightGate)
    {
        found.push_back({Goal::Gate, door, noone, "the night gate", At(door)});
        return found;
    }
    const Value trigger = of(door)["triger_inst"_v].get();
    for (Inst b : with(obj_trigerBox))
    {
        if (b["id"_v].get() == trigger || b["activate_inst"_v].get() == trigger)
        {
            found.push_back({Goal::Box, b["id"_v].get(), noone, "the exit's switch",
                             BoxCentre(b["id"_v].get())});
        }
    }
    return found;
}

}  // namespace roomwalk::detail
