// obj_npc_foxWitch: the fox witch, a slow hunter that sees far, can be hurt (3 hit points, meat
// when it dies), stops its chase far from its prey and attacks with a homing spell cast from the
// tip of its staff (the bone "stick_glow").
#include "game/core/Creatures.h"
#include "game/framework/sc_pathFunction.h"
#include "game/monsters/Hunter.h"

namespace game
{

namespace npc_foxWitch_detail
{

// Its spell's state and the staff tip, whose bone map it owns.
void CreateSpell(Inst self)
{
    self["spell_state"_v] = "noone";
    self["seq_spell_cast"_v] = noone;
    // No glow before the first "ready": a "spin" before it finds nothing to end.
    self["ef_spell_glow"_v] = noone;
    self["bone_body_map"_v] = ds_map_create();
    self["bone_body_x"_v] = self["x"_v];
    self["bone_body_y"_v] = self["y"_v];
}

void FreeStaffTip(Inst self)
{
    const Value map = self["bone_body_map"_v];
    if (ds_exists(map, 1).truthy())
    {
        ds_map_destroy(map);
    }
}

const hunter::Config kFoxWitch{
    .musicTracker = false,
    .hp = stats::obj_npc_foxWitch.hp,
    .hurt = stats::obj_npc_foxWitch.hit,
    .mainLight = obj_npc_rabbitWalker_light,
    .bodyLight = stats::obj_npc_foxWitch.bodyLight,
    .viewLight = obj_npc_foxPolice_light,
    .viewScale = 3,
    .mixes = {},
    .targets = {obj_player_collision, obj_item_meat},
    .searchLength = stats::obj_npc_foxWitch.sight,
    .coneRange = stats::obj_npc_foxWitch.cone,
    .closeRange = stats::obj_npc_foxWitch.near,
    .gazeRate = stats::obj_npc_foxWitch.gaze,
    .eye = stats::obj_npc_foxWitch.eye,
    .rays = {stats::obj_npc_foxWitch.rays[0], stats::obj_npc_foxWitch.rays[1],
             stats::obj_npc_foxWitch.rays[2]},
    .viewLightY = -stats::obj_npc_foxWitch.light,
    .wanderSpeed = stats::obj_npc_foxWitch.walk,
    .wanderAnimation = "idle",
    .chaseGrid = hunter::Grid::Walk,
    .chaseSpeed = stats::obj_npc_foxWitch.chase,
    .chaseScaled = false,
    .chaseTolX = 1000,
    .chaseTolY = 600,
    .chaseAnimation = "idle",
    .attackStopsMomentum = false,
    .chaseImageSpeed = 0,
    .create = CreateSpell,
    .cleanUp = FreeStaffTip,
};

}  // namespace npc_foxWitch_detail

HUNTER_COMMON_METHODS(obj_npc_foxWitch, npc_foxWitch_detail::kFoxWitch)

// The spell: "ready" asks for a cast ("start"), which this method creates where the chase last
// aimed; "hit" asks the cast to strike ("end"). Each request is served once.
GAME_METHOD(obj_npc_foxWitch, Create, 0, state_attack)
{
    bool run = true;
    hunter::Animate("attack");
    const Value spell = self["spell_state"_v];
    if (spell == Value("start"))
    {
        const Value cast = instance_create_layer(self["target_x"_v], self["target_y"_v],
                                                 self["layer"_v], obj_foxWitch_magicCast);
        self["seq_spell_cast"_v] = cast;
        of(cast)["target_id"_v] = self["id"_v];
        self["spell_state"_v] = "noone";
    }
    else if (spell == Value("end"))
    {
        const Value cast = self["seq_spell_cast"_v];
        if (instance_exists(cast).truthy())
        {
            of(cast)["attack"_v] = true;
        }
        self["spell_state"_v] = "noone";
    }
    if (self["attack_end"_v] == Value(true))
    {
        self["attack_end"_v] = false;
        run = false;
    }
    timer_reset(run);
    return run;
}

GAME_METHOD(obj_npc_foxWitch, Create, 0, audio_npc_anim_sounds)
{
    const Value emitter = args[0];
    const Value name = hunter::EventField("name");
    const Value text = hunter::EventField("string");
    if (name == Value("event_footSteps"))
    {
        hunter::PlayOn(emitter, 40, global["sfx_vol"_v]);
    }
    else if (name == Value("event_attack"))
    {
        const Value bx = self["bone_body_x"_v];
        const Value by = self["bone_body_y"_v];
        if (text == Value("ready"))
        {
            instance_create_layer(bx, by, "Instances_light", obj_effect_beforeAttack);
            const Value glow =
                instance_create_layer(bx, by, "Instances_light", obj_effect_foxWitch_spell_glow);
            self["ef_spell_glow"_v] = glow;
            of(glow)["target_id"_v] = self["id"_v];
            self["spell_state"_v] = "start";
        }
        else if (text == Value("spin"))
        {
            const Value glow = self["ef_spell_glow"_v];
            if (instance_exists(glow).truthy())
            {
                of(glow)["destroy_activate"_v] = true;
            }
        }
        else if (text == Value("hit"))
        {
            instance_create_layer(self["x"_v], self["y"_v] - Value(120), "Instances_light",
                                  obj_effect_foxWitch_spell_up);
            self["spell_state"_v] = "end";
        }
        else if (text == Value("end"))
        {
            self["attack_end"_v] = true;
        }
    }
    return undefined;
}

GAME_EVENT(obj_npc_foxWitch, PreCreate, 0)
{
    event_inherited();
    self["wander_range_x"_v] = 600;
    self["wander_range_y"_v] = 400;
}

HUNTER_EVENTS(obj_npc_foxWitch, npc_foxWitch_detail::kFoxWitch)

// The staff tip, after each pose of the skeleton.
GAME_EVENT(obj_npc_foxWitch, Other, 58)
{
    const Value map = self["bone_body_map"_v];
    if (ds_exists(map, 1).truthy())
    {
        skeleton_bone_state_get("stick_glow", map);
        self["bone_body_x"_v] = ds_map_find_value(map, "worldX");
        self["bone_body_y"_v] = ds_map_find_value(map, "worldY");
    }
}

GAME_EVENT(obj_npc_foxWitch, Destroy, 0)
{
    event_inherited();
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_item_meat);
}

}  // namespace game
