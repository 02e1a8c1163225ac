// The cells a target is reached from, and a throw's flight past the pieces it is not thrown at.
#include "game/walk/Targets.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace roomwalk::detail
{

// Throw counts as by hand here too, so GoalCell deals with throws before it asks this.
bool ByHand(Goal goal)
{
    return goal != Goal::Box && goal != Goal::Gate && goal != Goal::Explore;
}

bool Pressed(Goal goal)
{
    return goal == Goal::Take || goal == Goal::Open || goal == Goal::Pull;
}

// Follows the flight as a row of points and grows each obstacle by half the blow's size, so that a
// point inside a grown box stands for a blow that touches it.
bool SparesOthers(Point hand, Point at, const Value& piece, double slack, bool breakables,
                  bool villagers)
{
    const Value sprite = asset_get_index(kThrownBlowSprite);
    const double halfWide =
        sprite_get_width(sprite).real() * kThrownBlowScale / 2 + kBreakableMargin + slack;
    const double halfTall =
        sprite_get_height(sprite).real() * kThrownBlowScale / 2 + kBreakableMargin + slack;
    // `by` shrinks the grown box again. The end of the flight passes `slack`, which cancels the
    // slack in the half sizes: extra caution towards other pieces must not end the flight early.
    const auto reachOf = [&](const Area& box, double by) {
        return Area{box.left - halfWide + by, box.top - halfTall + by, box.right + halfWide - by,
                    box.bottom + halfTall - by};
    };
    // The flight ends where its blow meets the piece thrown at.
    const double d = Distance(hand, at);
    std::vector<Point> flight;
    const bool aimed = Seen().Shows(piece.real());
    const Area end = aimed ? reachOf(Seen().BoxOf(piece.real()), slack) : Area{};
    // A throw over 20 pixels is sampled at 0, 8 and 16. If the piece no longer stands in the room,
    // nothing cuts the flight short.
    for (double s = 0; s <= d; s += kFlightStep)
    {
        flight.push_back({hand.x + (at.x - hand.x) * s / d, hand.y + (at.y - hand.y) * s / d});
        // The point that meets the piece is already in the flight, so it is still tested against
        // the other obstacles.
        if (aimed && end.Holds(flight.back()))
        {
            break;
        }
    }
    const auto meets = [&](const Area& reach) {
        return std::any_of(flight.begin(), flight.end(), [&](Point p) { return reach.Holds(p); });
    };
    for (const Volume& wall : Seen().breakables)
    {
        if (breakables && wall.id != piece.real() && meets(reachOf(wall.box, 0)))
        {
            return false;
        }
    }
    // A villager's body takes the blow of a weapon thrown through it, and stops its flight.
    if (!villagers)
    {
        return true;
    }
    for (const Sighting& v : Seen().villagers)
    {
        const double x = v.at.x;
        const double y = v.at.y;
        if (v.id != piece.real() &&
            meets(Area{x - kVillagerHalf - halfWide, y - kVillagerTall - halfTall,
                       x + kVillagerHalf + halfWide, y + halfTall}))
        {
            return false;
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
    // At a door the hand must also be within half a cell of the target sideways. The wall test
    // runs from `kHandRise` below the hand up to it, and the costlier flight test comes last.
    if (d < near - slack || d > far + slack ||
        (into == Into::Door && std::abs(hand.x - at.x) > kCell / 2 + slack) ||
        Seen().WallOn({hand.x, hand.y + kHandRise}, hand) >= 0 ||
        !SparesOthers(hand, at, piece, spare, true, villagers))
    {
        return false;
    }
    // The line stops 1.5 cells before a door and a quarter cell before anything else: at a door
    // ten cells off, it covers 0.85 of the way.
    const double shortOf = 1 - kCell * (into == Into::Door ? 1.5 : 0.25) / d;
    const Point before{hand.x + (at.x - hand.x) * shortOf, hand.y + (at.y - hand.y) * shortOf};
    const double wall = Seen().WallOn(hand, before);
    // The piece itself may be the first wall met, except for a stove, where the shortened line
    // must be free of walls.
    return wall < 0 || (wall == piece.real() && into != Into::Stove);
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
    if (t.goal == Goal::Explore)
    {
        return WalkGrid::Of(centre) == WalkGrid::Of(t.at);
    }
    // Measured from the body's centre, not the hand: one cell for a box, 1.6 for a gate.
    return Distance(centre, t.at) <= (t.goal == Goal::Box ? 1.0 : 1.6) * kCell;
}

std::vector<Target> ExitTargets(const Exit& exit)
{
    std::vector<Target> found;
    const Value door = exit.id;
    if (!Seen().Shows(exit.id))
    {
        return found;
    }
    // The exit is gone to once the screen has shown it: the gate, or the switch a player walks
    // into.
    if (exit.nightGate)
    {
        if (!Seen().Known(exit.id))
        {
            return found;
        }
        found.push_back({Goal::Gate, door, noone, "the night gate", Seen().PlaceOf(exit.id)});
        return found;
    }
    const double trigger = Seen().SwitchOf(exit.id);
    for (const Volume& b : Seen().switchBoxes)
    {
        // A box matches if it is the door's trigger or if it switches that trigger; each match the
        // screen has shown becomes a target, aimed at its centre.
        if ((b.id == trigger || b.switches == trigger) && Seen().Known(b.id))
        {
            found.push_back({Goal::Box,
                             Value(b.id),
                             noone,
                             "the exit's switch",
                             {(b.box.left + b.box.right) / 2, (b.box.top + b.box.bottom) / 2}});
        }
    }
    return found;
}

}  // namespace roomwalk::detail
