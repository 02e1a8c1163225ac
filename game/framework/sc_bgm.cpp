// sc_bgm: starting and stopping music through the game manager's track list (see sc_bgm.h).
#include "game/framework/sc_bgm.h"

namespace game
{

GAME_SCRIPT(audio_bgm_create)
{
    if (!instance_exists(obj_game_manager).truthy())
    {
        return noone;
    }
    // The track's Create runs inside this call, so the fields written below replace any defaults
    // it sets for them.
    const Value track = instance_create_layer(0, 0, self["layer"_v], obj_bgm_instance);
    of(track)["bgm_name"_v] = args[0];
    of(track)["bgm_now_vol"_v] = args[1];
    of(track)["bgm_target_vol"_v] = args[2];
    of(track)["bgm_gain_duration"_v] = args[3];
    of(track)["bgm_now_pitch"_v] = args[4];
    of(track)["bgm_target_pitch"_v] = args[5];
    of(track)["bgm_cross_fade"_v] = args[6];
    ds_list_add(of(obj_game_manager)["bgm_list"_v], track);
    return track;
}

GAME_SCRIPT(audio_bgm_stop_all)
{
    if (instance_exists(obj_game_manager).truthy())
    {
        // This only leaves a request: until the manager acts on it, a second call replaces the
        // duration, and a track created meanwhile joins the same list and fades out with the
        // others.
        of(obj_game_manager)["bgm_stop_all"_v] = true;
        of(obj_game_manager)["bgm_fadeOut_duration"_v] = args[0];
    }
    return undefined;
}

GAME_SCRIPT_FILE(sc_bgm)
{
    GAME_BIND(audio_bgm_create);
    GAME_BIND(audio_bgm_stop_all);
}

}  // namespace game
