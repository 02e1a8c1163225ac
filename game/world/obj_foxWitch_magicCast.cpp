// obj_foxWitch_magicCast: the fox witch's spell. It drifts towards the player by a fixed share of
// the distance each step (28 / chase_speed), carrying its travelling effect, and strikes when its
// witch sets `attack`: an explosion, a camera shake towards the player and the witch's hit box
// where it is. It ends without striking once its witch is gone.
#include "game/core/Creatures.h"
#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_npc_audio_emitter.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_foxWitch_magicCast)

GAME_EVENT(obj_foxWitch_magicCast, Create, 0)
{
    self["target_x"_v] = self["x"_v];
    self["target_y"_v] = self["y"_v];
    self["attack"_v] = false;
    self["ef_spell_cast"_v] = instance_create_layer(self["x"_v], self["y"_v], "Instances_light",
                                                    obj_effect_foxWitch_spell_cast);
    self["target_id"_v] = noone;
    const Value emitter = audio_npc_emitter_create(800, 1600);
    self["sfx_emitter"_v] = emitter;
    audio_emitter_position(emitter, self["x"_v], self["y"_v], 0);
    audio_play_sound_on(emitter, 111, false, 0);
    audio_sound_gain(111, global["sfx_vol"_v], 0);
    self["cast_speed"_v] = Value(stats::obj_foxWitch_magicCast.flight) / global["chase_speed"_v];
}

GAME_EVENT(obj_foxWitch_magicCast, Step, 0)
{
    if (instance_exists(obj_player).truthy())
    {
        self["target_x"_v] = of(obj_player)["x"_v];
        self["target_y"_v] = of(obj_player)["y"_v];
    }
    const Value speed = self["cast_speed"_v];
    self["x"_v] += (self["target_x"_v] - self["x"_v]) / speed;
    self["y"_v] += (self["target_y"_v] - self["y"_v]) / speed;
    const Value effect = self["ef_spell_cast"_v];
    if (instance_exists(effect).truthy())
    {
        of(effect)["x"_v] = self["x"_v];
        of(effect)["y"_v] = self["y"_v];
    }
    if (self["attack"_v] == Value(true))
    {
        instance_destroy();
    }
    const Value witch = self["target_id"_v];
    if (witch != Value(noone) && !instance_exists(witch).truthy())
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_foxWitch_magicCast, Destroy, 0)
{
    const Value effect = self["ef_spell_cast"_v];
    if (instance_exists(effect).truthy())
    {
        of(effect)["destroy_activate"_v] = true;
    }
    if (self["attack"_v] == Value(true))
    {
        const Value x = self["x"_v];
        const Value y = self["y"_v];
        instance_create_layer(x, y, "Instances_light", obj_effect_foxWitch_spell_explode);
        // The shake points towards the player; with none it points right.
        const Value towards =
            instance_exists(obj_player).truthy()
                ? point_direction(x, y, of(obj_player)["x"_v], of(obj_player)["y"_v])
                : Value(0);
        camera_set_shake(40, towards);
        instance_create_layer(x, y, self["layer"_v], obj_npc_foxWitch_attack);
    }
}

GAME_EVENT(obj_foxWitch_magicCast, CleanUp, 0)
{
    audio_emitter_free(self["sfx_emitter"_v]);
}

}  // namespace game
