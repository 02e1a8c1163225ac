// Helpers of the framework's script tests: instances made in a running game to stand in for
// creatures, walls and hit boxes, counted where they stand, and calls of the game's scripts through
// the global method variables that their script files bind, with an instance as self.
#pragma once

#include "game/core/Game.h"

namespace frameworktest
{

// The sprite that gives a test instance its mask: a 16 x 16 box with its origin at the top left.
inline constexpr double kBoxSprite = 0;
inline constexpr double kBoxSize = 16;

// An instance of type on the layer whose mask is the box from (x, y), w by h pixels (its origin
// at the top left). Its sprite is not drawn: the mask alone is set.
inline game::Value MakeBox(game::Obj type, double x, double y, double w = kBoxSize,
                           double h = kBoxSize, const char* layer = "Instances_obj")
{
    using namespace game;
    const Value id = instance_create_layer(x, y, layer, type);
    of(id)["mask_index"_v] = kBoxSprite;
    of(id)["image_xscale"_v] = w / kBoxSize;
    of(id)["image_yscale"_v] = h / kBoxSize;
    return id;
}

// A hit box (obj_damage_collision) of damage meant for target ("player", "enemy", "all", ...)
// whose 16 x 16 mask has its top left at (x, y).
inline game::Value HitBox(double x, double y, double damage, const char* target)
{
    using namespace game;
    const Value box = MakeBox(obj_damage_collision, x, y);
    of(box)["damage"_v] = damage;
    of(box)["damage_target"_v] = target;
    return box;
}

// The number of instances of type standing exactly at (x, y).
inline int CountAt(game::Obj type, double x, double y)
{
    using namespace game;
    int count = 0;
    for (Inst i : with(type))
    {
        if (i["x"_v].get().real() == x && i["y"_v].get().real() == y)
        {
            ++count;
        }
    }
    return count;
}

// Removes test instances without their Destroy events.
inline void Remove(const game::Value& id)
{
    game::instance_destroy(id, false);
}

// The script bound to the global variable `script`, called with `who` as self.
template <class... A>
game::Value CallAs(const game::Value& who, game::Var script, const A&... a)
{
    using namespace game;
    Value out;
    for ([[maybe_unused]] Inst s : with(who))
    {
        out = call_method(global[script], a...);
    }
    return out;
}

// A variable of an instance as a number (NaN when it is no number).
inline double Num(const game::Value& id, game::Var var)
{
    const game::Value v = game::of(id)[var];
    return v.isNumber() ? v.real() : __builtin_nan("");
}

}  // namespace frameworktest
