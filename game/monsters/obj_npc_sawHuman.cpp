// obj_npc_sawHuman: a monster carrying a running saw. Once its spawn delay is over it runs
// straight at a player within 660 pixels; its saw is a hit box made again at its "body" bone
// every 30 steps in every state. It glows green while the player is within 900 pixels, speaks
// every 30 steps, heals a point every 15 steps and dies at 0 of its 6 hit points.
#include "game/core/Creatures.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_hp_system.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/monsters/Creature.h"
#include "game/monsters/Hunter.h"

namespace game
{

namespace npc_sawHuman_detail
{

// The glow range is the wider one: a player 800 pixels away sets activate, but the monster stays
// idle.
constexpr double kRunRange = stats::obj_npc_sawHuman.near;
constexpr double kGlowRange = 900;
constexpr double kRunSpeed = stats::obj_npc_sawHuman.run;

}  // namespace npc_sawHuman_detail

// Step calls this once per step. The limit starts at 40 and becomes 30 after the first sound, so
// the saw human speaks on its 40th step, then on the 70th and the 100th.
GAME_METHOD(obj_npc_sawHuman, Create, 0, sawHuman_speak)
{
    const Value sfx = global["sfx_vol"_v];
    self["speak_timer"_v] += 1;
    if (self["speak_timer"_v] >= self["speak_timer_limit"_v].get())
    {
        hunter::PlayOn(self["sfx_emitter"_v], choose(10, 53, 66).real(), sfx);
        self["speak_timer_limit"_v] = 30;
        self["speak_timer"_v] = 0;
    }
    return undefined;
}

// Step calls this only while hitBox_id names no existing instance, so a box has to be gone before
// the next one can be made.
GAME_METHOD(obj_npc_sawHuman, Create, 0, sawHitBox_create)
{
    creature::TickSaw(self, self["bone_x"_v], self["bone_y"_v], blows::obj_npc_sawHuman);
    return undefined;
}

GAME_INHERITED_PRECREATE(obj_npc_sawHuman)

GAME_EVENT(obj_npc_sawHuman, Create, 0)
{
    event_inherited();
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    hp_set(stats::obj_npc_sawHuman.hp, stats::obj_npc_sawHuman.hp);
    self["hpBar_id"_v] = hunter::Companion(obj_gui_hpBar, x, y, "Instances_light");
    self["sfx_emitter"_v] = audio_npc_emitter_create(400, 900);
    skeleton_animation_set("idle");
    skeleton_animation_mix("idle", "run", 0.5);
    skeleton_animation_mix("run", "idle", 0.5);
    customSpeed_create();
    self["move_friction"_v] = stats::obj_npc_sawHuman.friction;
    self["state"_v] = "idle";
    self["activate"_v] = false;
    self["mainGlow"_v] = creature::MakeLight(self, x, y - Value(311), {0.2, 0.8, 4, 32768, 263, 2});
    self["saw_ef_inst"_v] = instance_create_layer(x, y, self["layer"_v], obj_effect_sawHiuman);
    self["bone_map"_v] = ds_map_create();
    // Step places the light and the saw effect at these coordinates, so they need a sensible start
    // before the first animation update writes the real bone position.
    self["bone_x"_v] = x;
    self["bone_y"_v] = y - Value(blows::obj_npc_sawHuman.rise);
    self["attack_start_timer"_v] = 0;
    self["attack_start"_v] = false;
    self["speak_timer"_v] = 0;
    self["speak_timer_limit"_v] = 40;
    self["sawHuman_speak"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_sawHuman, Create, 0, sawHuman_speak), self);
    self["sawHitBox_timer"_v] = 0;
    // No instance has the id noone, so the first Step already finds the box missing and calls
    // sawHitBox_create.
    self["hitBox_id"_v] = noone;
    self["sawHitBox_create"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_sawHuman, Create, 0, sawHitBox_create), self);
}

GAME_EVENT(obj_npc_sawHuman, Step, 0)
{
    creature::TakeHits(self, stats::obj_npc_sawHuman.hit, "enemy");
    // This runs before the chase below sets move_speed and move_angle, so a new speed or heading
    // is first there for the next step's update.
    customSpeed_update(true);
    creature::CountSpawnDelay(self);
    // The state is worked out afresh in each step: unless the test below finds a player in range
    // and the spawn delay over, it stays idle. Out of range, move_speed and move_angle are left as
    // they were.
    self["state"_v] = "idle";
    if (instance_exists(obj_player_collision).truthy() && instance_exists(obj_player).truthy())
    {
        const Value x = self["x"_v];
        const Value y = self["y"_v];
        const Value px = of(obj_player)["x"_v];
        const Value py = of(obj_player)["y"_v];
        const Value dist = point_distance(x, y, px, py);
        if (dist <= Value(npc_sawHuman_detail::kRunRange) && self["attack_start"_v] == Value(true))
        {
            self["move_speed"_v] = npc_sawHuman_detail::kRunSpeed;
            self["move_angle"_v] = point_direction(x, y, px, py);
            self["state"_v] = "run";
            // With the monster at x 500 and the player at 300 the scale is -1; at equal x it is 1.
            // Any other scale is overwritten.
            self["image_xscale"_v] = px < x ? -1 : 1;
        }
        self["activate"_v] = dist <= Value(npc_sawHuman_detail::kGlowRange);
    }
    hunter::Animate(self["state"_v] == Value("idle") ? "idle" : "run");
    // Both are separate instances that may already be gone, and writing to a missing one would
    // fail, hence the test for each.
    for (const Var companion : {"mainGlow"_v, "saw_ef_inst"_v})
    {
        const Value id = self[companion];
        if (instance_exists(id).truthy())
        {
            of(id)["x"_v] = self["bone_x"_v];
            of(id)["y"_v] = self["bone_y"_v];
        }
    }
    if (!instance_exists(self["hitBox_id"_v]).truthy())
    {
        call_method(self["sawHitBox_create"_v]);
    }
    // Only a flash at exactly full strength makes blood, so one that has begun to fade adds none.
    if (self["hitFlash_alpha"_v] == Value(1))
    {
        instance_create_layer(self["x"_v], self["y"_v] - Value(150), self["layer"_v],
                              obj_effect_npcBleed);
    }
    // The death test comes before the healing below, so a monster at 0 dies before a healed point
    // could bring it back to 1.
    if (self["hp"_v] <= Value(0))
    {
        instance_destroy();
    }
    damage_heal_auto(15, true, self["x"_v], self["y"_v] - Value(200));
    call_method(self["sawHuman_speak"_v]);
}

// Bone positions are read in the animation update event, once the skeleton has been posed. The
// variables themselves are passed, not their values, so that the helper can write the result back
// to this instance.
GAME_EVENT(obj_npc_sawHuman, Other, 58)
{
    creature::TrackBody(self, "bone_map"_v, "bone_x"_v, "bone_y"_v);
}

GAME_EVENT(obj_npc_sawHuman, Draw, 0)
{
    creature::DrawShadow(self, 1.5, 1, 0.5);
    creature::DrawFlashBody(self);
}

GAME_EVENT(obj_npc_sawHuman, Destroy, 0)
{
    event_inherited();
    // These are instances of their own and would outlive the monster. hitBox_id may be noone or
    // name a box that has already expired, so both cases are tested.
    for (const Var companion : {"hitBox_id"_v, "saw_ef_inst"_v, "mainGlow"_v})
    {
        const Value id = self[companion];
        if (id != Value(noone) && instance_exists(id).truthy())
        {
            instance_destroy(id);
        }
    }
}

GAME_EVENT(obj_npc_sawHuman, CleanUp, 0)
{
    // Neither the map nor the emitter is garbage collected. Freeing them here rather than in
    // Destroy also covers the end of the room.
    ds_map_destroy(self["bone_map"_v]);
    audio_emitter_free(self["sfx_emitter"_v]);
}

}  // namespace game
