// sc_light: darkness level, glows and flicker (see sc_light.h).
#include "game/framework/sc_light.h"

namespace game
{

namespace sc_light_detail
{

// The runtime's comparison tolerance, which the game never changes: the flicker's margin must
// exceed it under the tolerant comparison.
constexpr double kEpsilon = 0.00001;

// Writes the glow's looks from args[first] on, in the order sprite, x, y, xscale, yscale,
// angle, alpha, blend.
void SetGlowLooks(const Value& glow, const Args& args, int first)
{
    const Var fields[] = {"sprite_index"_v, "x"_v,           "y"_v,           "image_xscale"_v,
                          "image_yscale"_v, "image_angle"_v, "image_alpha"_v, "image_blend"_v};
    for (int i = 0; i < 8; ++i)
    {
        of(glow)[fields[i]] = args[first + i];
    }
}

}  // namespace sc_light_detail

GAME_SCRIPT(shadow_set_alpha)
{
    const Value alpha = args[0];
    for (Inst manager : with(obj_light_manager))
    {
        manager["shadow_alpha"_v] = alpha;
    }
    return undefined;
}

GAME_SCRIPT(shadow_add_target_alpha)
{
    const Value delta = args[0];
    for (Inst manager : with(obj_light_manager))
    {
        manager["target_shadow_alpha"_v] += delta;
    }
    return undefined;
}

GAME_SCRIPT(light_glow_create)
{
    const Value glow = instance_create_layer(args[1], args[2], self["layer"_v], obj_light_glow);
    of(glow)["target_id"_v] = self["id"_v];
    sc_light_detail::SetGlowLooks(glow, args, 0);
    return glow;
}

GAME_SCRIPT(light_glow_set_ext)
{
    sc_light_detail::SetGlowLooks(args[0], args, 1);
    return undefined;
}

GAME_SCRIPT(light_wiggle_value)
{
    const Value range = args[0];
    const Value w = random_range(-range, range);
    const Value d = abs(w) - Value(0.9) * range;
    return d > Value(sc_light_detail::kEpsilon) ? w : Value(0);
}

GAME_SCRIPT_FILE(sc_light)
{
    GAME_BIND(shadow_set_alpha);
    GAME_BIND(shadow_add_target_alpha);
    GAME_BIND(light_glow_create);
    GAME_BIND(light_glow_set_ext);
    GAME_BIND(light_wiggle_value);
}

}  // namespace game
