// obj_npc_foxScreamer: a leaping ambusher. It waits in "idle" until the player is within 800
// pixels or any searchlight alert marker exists, then its attack animation drives one leap: aimed
// at the player at "attack_start", gliding an eighth of the remaining way each step through
// anything, landing with a hit box at "attack_sit", and idle again at "attack_end". Two glows
// ride its "body" bone; the brighter one shines only while it attacks.
#include "game/core/Creatures.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/monsters/Hunter.h"

namespace game
{

namespace npc_foxScreamer_detail
{

// A glow preset of the screamer at (x, y - 311).
Value MakeGlow(Inst self, double wiggle, double strength, bool switched, double scale)
{
    // This place holds only until the first Other 58 event, which moves both glows onto the "body"
    // bone.
    const Value glow = instance_create_layer(self["x"_v], self["y"_v] - Value(311),
                                             "Instances_light", obj_light_preset);
    of(glow)["light_wiggle_range"_v] = wiggle;
    of(glow)["max_light_strangth"_v] = strength;
    of(glow)["toggle_duration"_v] = 4;
    // Only a switched glow is told the screamer's id. The static one gets no such link, so it
    // doesn't depend on the screamer's attack.
    if (switched)
    {
        of(glow)["triger_inst"_v] = self["id"_v];
    }
    of(glow)["image_blend"_v] = 16776960;
    of(glow)["sprite_index"_v] = 263;
    of(glow)["image_xscale"_v] = scale;
    of(glow)["image_yscale"_v] = scale;
    return glow;
}

// Takes a snapshot of where the nearest player stands; the leap doesn't follow a player who moves
// on afterwards. A player must exist, because instance_nearest otherwise gives noone, which has no
// x or y to read. The caller checks this first.
void AimAtPlayer(Inst self)
{
    const Value player = instance_nearest(self["x"_v], self["y"_v], obj_player);
    self["target_x"_v] = of(player)["x"_v];
    self["target_y"_v] = of(player)["y"_v];
}

}  // namespace npc_foxScreamer_detail

GAME_METHOD(obj_npc_foxScreamer, Create, 0, audio_npc_anim_sounds)
{
    const auto [emitter, name, text, sfx] = hunter::ReadSoundEvent(args);
    if (name == Value("event_search"))
    {
        hunter::PlayOn(emitter, 150, sfx);
    }
    else if (name == Value("event_attack"))
    {
        hunter::LeapAttackEvent(self, text, emitter, blows::obj_npc_foxScreamer.box);
        // The screamer leaps at the player: aimed as it starts, chasing until it lands.
        if (text == Value("attack_start"))
        {
            // Without a player the leap still happens: it keeps the goal that the idle state
            // stored when it found its marker or player.
            if (instance_exists(obj_player).truthy())
            {
                npc_foxScreamer_detail::AimAtPlayer(self);
            }
            self["move_chase"_v] = true;
        }
        else if (text == Value("attack_sit"))
        {
            // The glide stops here wherever the screamer has got to, because the easing in Step
            // never quite closes the distance by itself.
            self["move_chase"_v] = false;
        }
    }
    return undefined;
}

GAME_INHERITED_PRECREATE(obj_npc_foxScreamer)

GAME_EVENT(obj_npc_foxScreamer, Create, 0)
{
    using npc_foxScreamer_detail::MakeGlow;
    event_inherited();
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    // The map isn't freed with the instance, so CleanUp has to destroy it. The same goes for the
    // audio emitter made below.
    self["bone_eye_map"_v] = ds_map_create();
    self["monster_bgm_tracker_id"_v] =
        hunter::Companion(obj_bgm_monsterTracker, x, y, self["layer"_v]);
    self["activate"_v] = false;
    self["mainGlow"_v] = MakeGlow(self, 0.4, 0.6, true, 4);
    self["mainGlow_static"_v] = MakeGlow(self, 0.1, 0.2, false, 2);
    self["sfx_emitter"_v] = audio_npc_emitter_create(800, 3000);
    // Bound to this instance, so that x, y and the leap's fields are the screamer's own when Other
    // 59 calls it.
    self["audio_npc_anim_sounds"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_foxScreamer, Create, 0, audio_npc_anim_sounds), self);
    customSpeed_create();
    skeleton_animation_set("idle");
    self["state"_v] = "idle";
    skeleton_animation_mix("idle", "attack", 0.5);
    skeleton_animation_mix("attack", "idle", 0.5);
    self["state_timer"_v] = 0;
    // The goal starts at the screamer's own place, so a glide without any aim would move it by 0.
    self["target_x"_v] = x;
    self["target_y"_v] = y;
    self["first_x"_v] = x;
    self["first_y"_v] = y;
    self["move_chase"_v] = false;
    // The leap's divisor, the same on every difficulty.
    self["chase_speed"_v] = stats::obj_npc_foxScreamer.chase;
}

GAME_EVENT(obj_npc_foxScreamer, Step, 0)
{
    // Each step covers a fixed share of what is left, fast at first and then slower. With a
    // divisor of 8 and a goal 800 pixels away, the first step moves 100 and the second 87.5,
    // leaving 612.5. The position is written directly, so walls don't stop it.
    if (self["move_chase"_v] == Value(true))
    {
        self["x"_v] += (self["target_x"_v] - self["x"_v]) / self["chase_speed"_v];
        self["y"_v] += (self["target_y"_v] - self["y"_v]) / self["chase_speed"_v];
    }
    const Value state = self["state"_v];
    if (state == Value("idle"))
    {
        self["activate"_v] = false;
        hunter::Animate("idle");
        // A marker counts at any distance, unlike the player, who must be near.
        if (instance_exists(obj_lamp_alert).truthy())
        {
            const Value marker = instance_nearest(self["x"_v], self["y"_v], obj_lamp_alert);
            self["target_x"_v] = of(marker)["x"_v];
            self["target_y"_v] = of(marker)["y"_v];
            self["state"_v] = "attack";
        }
        // This test comes second on purpose of order: when a marker and a near player are both
        // there, the player's position replaces the marker's as the goal.
        if (instance_exists(obj_player).truthy())
        {
            const Value player = instance_nearest(self["x"_v], self["y"_v], obj_player);
            if (point_distance(self["x"_v], self["y"_v], of(player)["x"_v], of(player)["y"_v]) <=
                Value(stats::obj_npc_foxScreamer.near))
            {
                self["state"_v] = "attack";
                self["target_x"_v] = of(player)["x"_v];
                self["target_y"_v] = of(player)["y"_v];
            }
        }
    }
    else if (state == Value("attack"))
    {
        // This event has no way out of the attack. The return to idle depends on the animation
        // reaching "attack_end", so the animation must keep playing.
        self["activate"_v] = true;
        hunter::Animate("attack");
    }
}

GAME_EVENT(obj_npc_foxScreamer, Other, 58)
{
    const Value map = self["bone_eye_map"_v];
    // Type 1 is a ds_map. Without a living map there is no bone state to read, and the glows stay
    // where they were.
    if (!ds_exists(map, 1).truthy())
    {
        return;
    }
    skeleton_bone_state_get("body", map);
    self["bone_eye_x"_v] = ds_map_find_value(map, "worldX");
    self["bone_eye_y"_v] = ds_map_find_value(map, "worldY");
    for (const Var glow : {"mainGlow"_v, "mainGlow_static"_v})
    {
        const Value id = self[glow];
        // The two glows are checked separately, so losing one doesn't stop the other from
        // following the bone.
        if (instance_exists(id).truthy())
        {
            of(id)["x"_v] = self["bone_eye_x"_v];
            of(id)["y"_v] = self["bone_eye_y"_v];
        }
    }
}

GAME_EVENT(obj_npc_foxScreamer, Other, 59)
{
    call_method(self["audio_npc_anim_sounds"_v], self["sfx_emitter"_v]);
}

GAME_EVENT(obj_npc_foxScreamer, Draw, 0)
{
    hunter::DrawBody(self, 5, 3);
}

// CleanUp runs when the room ends as well as after a destroy, which makes it the place to release
// the emitter, the music tracker and the map.
GAME_EVENT(obj_npc_foxScreamer, CleanUp, 0)
{
    audio_emitter_free(self["sfx_emitter"_v]);
    instance_destroy(self["monster_bgm_tracker_id"_v]);
    const Value map = self["bone_eye_map"_v];
    if (ds_exists(map, 1).truthy())
    {
        ds_map_destroy(map);
    }
}

}  // namespace game
