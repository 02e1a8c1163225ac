// sc_fire: fire volumes and the burning test (see sc_fire.h).
#include "game/items/sc_fire.h"

namespace game
{

namespace sc_fire_detail
{

constexpr double kLightScale = 3;
constexpr double kDefaultReach = 1.5;  // the default rectangle: sprite size / 1.5 each side

}  // namespace sc_fire_detail

GAME_SCRIPT(fire_create)
{
    const Value fire = args[0];
    const Value ax = args[1];
    const Value ay = args[2];
    const Value sx = args[3];
    const Value sy = args[4];
    const Value x = self["x"_v] + ax;
    const Value y = self["y"_v] + ay;
    const Value volume = instance_create_layer(x, y, self["layer"_v], obj_fireCollition);
    of(volume)["fire"_v] = fire;
    // These fields are written after creation because the new volume's Create event has already
    // run by the time instance_create_layer returns.
    of(volume)["target_id"_v] = self["id"_v];
    of(volume)["anchor_x"_v] = ax;
    of(volume)["anchor_y"_v] = ay;
    of(volume)["image_xscale"_v] = sx;
    of(volume)["image_yscale"_v] = sy;
    const Value light = instance_create_layer(x, y, self["layer"_v], obj_light_torch);
    of(light)["target_id"_v] = self["id"_v];
    of(light)["anchor_x"_v] = ax;
    of(light)["anchor_y"_v] = ay;
    // The light's scale follows the volume's: the lit torch passes 1.2 and gets a light of 3.6,
    // the unlit one passes 2 and gets 6.
    of(light)["image_xscale"_v] = sx * Value(sc_fire_detail::kLightScale);
    of(light)["image_yscale"_v] = sy * Value(sc_fire_detail::kLightScale);
    // Only the volume is handed back; the caller gets no reference to the light.
    return volume;
}

GAME_SCRIPT(fire_collision_rectangle)
{
    using sc_fire_detail::kDefaultReach;
    // Dividing by 1.5 rather than 2 makes the default area reach past the sprite: a width of 90
    // gives 60 on each side, so 120 across.
    const Value hw = self["sprite_width"_v] / Value(kDefaultReach);
    const Value hh = self["sprite_height"_v] / Value(kDefaultReach);
    // Each corner falls back on its own, and a corner that is given counts as a room position, not
    // as an offset from the caller.
    const Value x1 = args[0].isUndefined() ? self["x"_v] - hw : args[0];
    const Value y1 = args[1].isUndefined() ? self["y"_v] - hh : args[1];
    const Value x2 = args[2].isUndefined() ? self["x"_v] + hw : args[2];
    const Value y2 = args[3].isUndefined() ? self["y"_v] + hh : args[3];
    const Value found = collision_rectangle(x1, y1, x2, y2, obj_fireCollition, true, true);
    // The noone test must come first, so that fire is read only from a volume that was found.
    return found != Value(noone) && of(found)["fire"_v] == Value(true);
}

// The file binds its scripts in the order of the table of the game.
GAME_SCRIPT_FILE(sc_fire)
{
    GAME_BIND(fire_create);
    GAME_BIND(fire_collision_rectangle);
}

}  // namespace game
