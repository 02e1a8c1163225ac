// obj_npc_corn_teeth: the night form of the dead corn. It never moves and cannot be hurt; while
// the player's detection volume is nearer than 600 pixels it plays its attack, whose keys warn
// and shoot teeth from 300 pixels above it. Fire nearby makes it shrink and darken, and it
// ignores the player while it burns. When the night ends it turns back into dead corn.
#include "game/core/Creatures.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/lighting/lighting_shared.h"
#include "game/monsters/Creature.h"
#include "game/monsters/Hunter.h"

namespace game
{

namespace npc_corn_teeth_detail
{

constexpr double kRange = stats::obj_npc_corn_teeth.near;

const hunter::Mix kMixes[] = {
    {"idle", "attack", 0.1}, {"attack", "idle", 0.8},   {"idle", "shrink", 0.8},
    {"shrink", "idle", 0.8}, {"attack", "shrink", 0.4}, {"shrink", "attack", 0.4},
};

// Whether a fire burns around the corn: the first fire area meeting the rectangle of 1.5 times
// its sprite's size about its origin, with its `fire` on (the fire script's default rectangle).
bool Burning(Inst self)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    const Value w = self["sprite_width"_v] / Value(1.5);
    const Value h = self["sprite_height"_v] / Value(1.5);
    const Value fire =
        collision_rectangle(x - w, y - h, x + w, y + h, obj_fireCollition, true, true);
    return fire != Value(noone) && of(fire)["fire"_v] == Value(true);
}

}  // namespace npc_corn_teeth_detail

GAME_INHERITED_PRECREATE(obj_npc_corn_teeth)

GAME_EVENT(obj_npc_corn_teeth, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
    for (const hunter::Mix& mix : npc_corn_teeth_detail::kMixes)
    {
        skeleton_animation_mix(mix.from, mix.to, mix.seconds);
    }
    self["main_light_id"_v] = hunter::Companion(obj_npc_rabbit_monster_light, self["x"_v],
                                                self["y"_v] - Value(200), "Instances_light");
    self["sfx_emitter"_v] = audio_npc_emitter_create(1200, 3000);
    self["attack_end"_v] = true;
}

GAME_EVENT(obj_npc_corn_teeth, Step, 0)
{
    const Value animation = skeleton_animation_get();
    if (lighting_shared::DaylightNow() == lighting_shared::Daylight::kDay)
    {
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_npc_corn_dead);
        instance_destroy();
    }
    const bool burning = npc_corn_teeth_detail::Burning(self);
    if (!burning)
    {
        self["image_blend"_v] = 16777215;
    }
    else if (animation != Value("shrink"))
    {
        skeleton_animation_set("shrink");
        self["image_blend"_v] = 4210752;
    }
    if (burning || !instance_exists(obj_player_collision).truthy())
    {
        return;
    }
    const Value d = point_distance(self["x"_v], self["y"_v], of(obj_player_collision)["x"_v],
                                   of(obj_player_collision)["y"_v]);
    if (d < Value(npc_corn_teeth_detail::kRange) && animation != Value("attack"))
    {
        self["attack_end"_v] = false;
        skeleton_animation_set("attack");
    }
    if (d >= Value(npc_corn_teeth_detail::kRange) && animation != Value("idle") &&
        self["attack_end"_v] == Value(true))
    {
        skeleton_animation_set("idle");
    }
}

GAME_EVENT(obj_npc_corn_teeth, Other, 59)
{
    const Value sfx = global["sfx_vol"_v];
    const Value text = hunter::EventField("string");
    const Value emitter = self["sfx_emitter"_v];
    const bool ready = text == Value("attack_ready");
    if (ready || text == Value("attack"))
    {
        if (audio_emitter_exists(emitter).truthy())
        {
            hunter::PlayOn(emitter, ready ? 30 : 90, sfx);
            instance_create_layer(self["x"_v], self["y"_v] - Value(300), self["layer"_v],
                                  ready ? obj_effect_beforeAttack : obj_teeth_projectile);
        }
    }
    else if (text == Value("end"))
    {
        self["attack_end"_v] = true;
    }
}

GAME_EVENT(obj_npc_corn_teeth, Draw, 0)
{
    creature::DrawShadow(self, 1.5, 1, 0.7);
    draw_self();
}

GAME_EVENT(obj_npc_corn_teeth, CleanUp, 0)
{
    audio_emitter_free(self["sfx_emitter"_v]);
    instance_destroy(self["main_light_id"_v]);
}

}  // namespace game
