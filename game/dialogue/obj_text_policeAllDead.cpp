// obj_text_policeAllDead: the police station's end. The room sets its story key to "text_2" and
// names two placed characters (destroy_inst_0, destroy_inst_1). Once the "text_2" box it opened
// is gone, its key becomes "text_3" for every later reading and, when both characters are still
// there, they are destroyed amid sounds, noise, a camera shake towards the player and blood
// effects, and two ghosts (create_obj_0, create_obj_1) take their places. The kill runs at most
// once; the trigger stays readable.
#include "game/dialogue/obj_contextHandle_parent.h"

#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_search.h"

namespace game
{

namespace text_policeAllDead_detail
{

// The key the room gives it, and the one it turns to once that box is gone.
constexpr const char* kKillKey = "text_2";
constexpr const char* kAfterKey = "text_3";

}  // namespace text_policeAllDead_detail

GAME_STORY_KEYS(obj_text_policeAllDead, {}, {},
                {{text_policeAllDead_detail::kKillKey, text_policeAllDead_detail::kAfterKey}});

GAME_EVENT(obj_text_policeAllDead, PreCreate, 0)
{
    event_inherited();
    self["destroy_inst_0"_v] = noone;
    self["destroy_inst_1"_v] = noone;
    self["create_obj_0"_v] = obj_npc_foxBiter_ghost;
    self["create_obj_1"_v] = obj_npc_foxOfficer_ghost;
}

GAME_EVENT(obj_text_policeAllDead, Create, 0)
{
    event_inherited();
    self["context_box_id"_v] = noone;
}

GAME_EVENT(obj_text_policeAllDead, Draw, 0)
{
    if (TextTriggerOpens(self))
    {
        self["context_box_id"_v] = TextTriggerOpen(self);
    }
    const Value box = self["context_box_id"_v];
    if (self["context_id"_v] != Value(text_policeAllDead_detail::kKillKey) || box == Value(noone) ||
        instance_exists(box).truthy())
    {
        return;
    }
    self["context_id"_v] = text_policeAllDead_detail::kAfterKey;
    const Value first = self["destroy_inst_0"_v];
    const Value second = self["destroy_inst_1"_v];
    if (first == Value(noone) || second == Value(noone) || !instance_exists(first).truthy() ||
        !instance_exists(second).truthy())
    {
        return;
    }
    instance_destroy(first);
    instance_destroy(second);

    const Value x = self["x"_v];
    const Value y = self["y"_v];
    const Value left = x - Value(100);
    const Value layer = self["layer"_v];
    PlaySceneSound(118);
    audio_trace_create(left, y, 1);
    PlaySceneSound(28);
    audio_trace_create(x, y, 1);
    // The shake points at the player; a room without one gets no shake.
    if (instance_exists(obj_player).truthy())
    {
        camera_set_shake(160, point_direction(x, y, of(obj_player)["x"_v], of(obj_player)["y"_v]));
    }
    instance_create_layer(left, y, layer, obj_effect_bloodFlower_bleed);
    instance_create_layer(left, y, layer, obj_effect_bloodFlower_bloodStain);
    instance_create_layer(left, y, layer, obj_effect_bloodFlower_explode);
    instance_create_layer(left, y, "Instances_light", obj_bloodFlower_lightDeathSpot);
    instance_create_layer(left, y, layer, obj_effect_bloodGlitch);
    for (int i = 0; i < 5; ++i)
    {
        const Value spot = instance_create_layer(x, y - Value(100), "Instances_light",
                                                 obj_bloodFlower_lightDeathSport);
        of(spot)["image_angle"_v] = irandom_range(0, 360);
    }
    const Value biter = instance_create_layer(left, y, layer, self["create_obj_0"_v]);
    of(biter)["image_speed"_v] = 1.5;
    const Value officer = instance_create_layer(x + Value(300), y, layer, self["create_obj_1"_v]);
    for (Inst ghost : with(officer))
    {
        ghost["image_xscale"_v] = -1;
        ghost["anim_id"_v] = "panic";
    }
}

}  // namespace game
