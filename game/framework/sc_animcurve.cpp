// sc_animcurve: animation-curve playback (see sc_animcurve.h).
#include "game/framework/sc_animcurve.h"

namespace game
{

namespace sc_animcurve_detail
{

Value ChannelValue(const Value& curve, const Value& channel, const Value& position)
{
    return animcurve_channel_evaluate(animcurve_get_channel(animcurve_get(curve), channel),
                                      position);
}

}  // namespace sc_animcurve_detail

GAME_SCRIPT(animcurve_set_variable)
{
    self["cur_pos"_v] = args[0];
    self["cur_speed"_v] = args[1];
    return undefined;
}

GAME_SCRIPT(animcurve_variable_update)
{
    // With cur_pos 0.9 and cur_speed 0.25 the sum 1.15 leaves about 0.15, so the overshoot carries
    // into the next round; a sum of exactly 1 gives 0, so this update never stores the end point
    // itself.
    self["cur_pos"_v] = (self["cur_pos"_v] + self["cur_speed"_v]) % Value(1);
    return undefined;
}

GAME_SCRIPT(animcurve_get_value)
{
    return sc_animcurve_detail::ChannelValue(args[0], args[1], args[2]);
}

GAME_SCRIPT(animcurve_loop)
{
    const Value id = self["id"_v];
    // If either variable is missing both are set, so a cur_speed the caller had set alone is
    // overwritten. Once both exist the speed argument is ignored; animcurve_set_variable can
    // change it.
    if (!(variable_instance_exists(id, "cur_pos") && variable_instance_exists(id, "cur_speed")))
    {
        self["cur_pos"_v] = 0;
        self["cur_speed"_v] = args[2];
    }
    return sc_animcurve_detail::ChannelValue(args[0], args[1], self["cur_pos"_v]);
}

GAME_SCRIPT_FILE(sc_animcurve)
{
    GAME_BIND(animcurve_set_variable);
    GAME_BIND(animcurve_variable_update);
    GAME_BIND(animcurve_get_value);
    GAME_BIND(animcurve_loop);
}

}  // namespace game
