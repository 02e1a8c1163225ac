// obj_npc_fish_dancing: a fish that dances on the spot, 5 hit points, hurt by every hit box. Each
// hit bleeds it and leaves a crime marker 150 px above it; its glow follows its bone "deco", and
// its footsteps sound from 200 px above where it was made. Hearts near one are protected.
#include "game/core/Creatures.h"
#include "game/framework/sc_hp_system.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/monsters/Creature.h"
#include "game/villagers/RabbitVillager.h"

namespace game
{

GAME_METHOD(obj_npc_fish_dancing, Create, 0, audio_npc_footSteps)
{
    if (ds_map_find_value(self["event_data"_v], "name") == Value("event_footSteps"))
    {
        audio_play_sound_on(self["sfx_footSteps_emitter"_v], 1, false, 0);
        audio_sound_gain(1, global["sfx_vol"_v], 0);
    }
    return undefined;
}

GAME_INHERITED_PRECREATE(obj_npc_fish_dancing)

GAME_EVENT(obj_npc_fish_dancing, Create, 0)
{
    event_inherited();
    hp_set(stats::obj_npc_fish_dancing.hp, stats::obj_npc_fish_dancing.hp);
    const Value bar =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_light", obj_gui_hpBar);
    self["hpBar_id"_v] = bar;
    of(bar)["target_id"_v] = self["id"_v];
    self["sfx_footSteps_emitter"_v] = audio_npc_emitter_create(100, 700);
    skeleton_animation_set("dance");
    self["bone_body_map"_v] = ds_map_create();
    self["bone_body_x"_v] = self["x"_v];
    self["bone_body_y"_v] = self["y"_v];
    const Value glow =
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_fishGlow);
    self["ef_fishGlow_id"_v] = glow;
    of(glow)["target_id"_v] = self["id"_v];
    audio_emitter_position(self["sfx_footSteps_emitter"_v], self["x"_v], self["y"_v] - Value(200),
                           0);
    self["audio_npc_footSteps"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_fish_dancing, Create, 0, audio_npc_footSteps), self);
}

GAME_EVENT(obj_npc_fish_dancing, Step, 0)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    creature::TakeHits(self, stats::obj_npc_fish_dancing.hit, "all");
    if (self["hitFlash_alpha"_v] == Value(1))
    {
        instance_create_layer(x, y - Value(150), self["layer"_v], obj_effect_npcBleed);
        instance_create_layer(x, y - Value(150), self["layer"_v], obj_crime_target);
    }
    if (self["hp"_v] <= Value(0))
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_npc_fish_dancing, Draw, 0)
{
    villager::DrawShadow(self, 1.5, 0.7);
    event_inherited();
    // The body with its hit flash, as a parent of the living characters would draw it; drawing
    // the skeleton is what raises its animation events.
    creature::DrawFlashBody(self);
}

GAME_EVENT(obj_npc_fish_dancing, Other, 58)
{
    const Value map = self["bone_body_map"_v];
    if (ds_exists(map, 1).truthy())
    {
        skeleton_bone_state_get("deco", map);
        self["bone_body_x"_v] = ds_map_find_value(map, "worldX");
        self["bone_body_y"_v] = ds_map_find_value(map, "worldY");
    }
}

GAME_EVENT(obj_npc_fish_dancing, Other, 59)
{
    call_method(self["audio_npc_footSteps"_v]);
}

GAME_EVENT(obj_npc_fish_dancing, CleanUp, 0)
{
    audio_emitter_free(self["sfx_footSteps_emitter"_v]);
    if (ds_exists(self["bone_body_map"_v], 1).truthy())
    {
        ds_map_destroy(self["bone_body_map"_v]);
    }
}

}  // namespace game
