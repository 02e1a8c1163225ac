// obj_npc_waterMouth: a mouth lying in the water at night. It hears the first water tracker (in
// instance order, not the nearest) within 600 pixels, swims to it around the land markers, bites
// the spot and swims home; it cannot be hurt. At daybreak it turns back into its placeholder on
// its home point, and its light and emitter go with it.
#include "game/core/Creatures.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/framework/sc_pathFunction.h"
#include "game/lighting/lighting_shared.h"
#include "game/monsters/Hunter.h"

namespace game
{

// Run by the animation event with the emitter as argument. The animation decides when the bite
// lands and when it is over; the state methods only read the flag left here.
GAME_METHOD(obj_npc_waterMouth, Create, 0, audio_npc_anim_sounds)
{
    const auto [emitter, name, text, sfx] = hunter::ReadSoundEvent(args);
    if (name == Value("event_mouth"))
    {
        if (text == Value("open"))
        {
            hunter::PlayOn(emitter, 118, sfx);
        }
        else if (text == Value("close"))
        {
            const Value x = self["x"_v];
            const Value y = self["y"_v];
            instance_create_layer(x, y - Value(50), "Instances_light",
                                  obj_effect_monster_bite_small);
            // The attack object appears at the mouth's own position as the jaws close, while the
            // visible bite effect sits 50 pixels higher.
            instance_create_layer(x, y, self["layer"_v], obj_npc_waterMouth_attack);
            hunter::PlayOn(emitter, 141, sfx);
            const Value light = self["main_light_id"_v];
            if (instance_exists(light).truthy())
            {
                // The bite widens the light from the scale of 2 given in Create to 5.
                of(light)["image_xscale"_v] = 5;
                of(light)["image_yscale"_v] = 5;
            }
        }
        else if (text == Value("end"))
        {
            // Read and cleared by state_attack, which keeps the attack going until then.
            self["attack_end"_v] = true;
        }
    }
    else if (name == Value("event_chase"))
    {
        hunter::PlayOn(emitter, 31, sfx);
    }
    return undefined;
}

// Returns true while the chase goes on. At 20 pixels or less, say 18, it sets state_attack_check
// and returns false, and Step then turns the state to attack.
GAME_METHOD(obj_npc_waterMouth, Create, 0, state_waterMousth_chase)
{
    bool running = true;
    hunter::Animate("chase");
    if (self["target_distance"_v] <= Value(20))
    {
        self["state_attack_check"_v] = true;
        running = false;
    }
    timer_reset(running);
    return running;
}

GAME_METHOD(obj_npc_waterMouth, Create, 0, state_attack)
{
    bool running = true;
    hunter::Animate("attack");
    if (self["attack_end"_v] == Value(true))
    {
        // Both flags are cleared together. A leftover attack_end would finish the next bite on its
        // first step.
        self["attack_end"_v] = false;
        self["state_attack_check"_v] = false;
        running = false;
    }
    timer_reset(running);
    return running;
}

GAME_INHERITED_PRECREATE(obj_npc_waterMouth)

GAME_EVENT(obj_npc_waterMouth, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    const Value light = instance_create_layer(x, y, "Instances_light", obj_npc_waterMouth_light);
    self["main_light_id"_v] = light;
    of(light)["image_alpha"_v] = 0.8;
    of(light)["image_xscale"_v] = 2;
    of(light)["image_yscale"_v] = 2;
    self["sfx_emitter"_v] = audio_npc_emitter_create(500, 900);
    self["audio_npc_anim_sounds"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_waterMouth, Create, 0, audio_npc_anim_sounds), self);
    self["state"_v] = "idle";
    self["state_timer"_v] = 0;
    self["first_x"_v] = x;
    self["first_y"_v] = y;
    // The target starts at home, so the move made in each Step has nowhere to go until a tracker
    // is heard.
    self["target_x"_v] = x;
    self["target_y"_v] = y;
    self["attack_end"_v] = false;
    self["state_attack_check"_v] = false;
    self["target_distance"_v] = 0;
    self["state_waterMousth_chase"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_waterMouth, Create, 0, state_waterMousth_chase), self);
    self["state_attack"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_waterMouth, Create, 0, state_attack), self);
    // The global factor is held between 0.1 and 1: a factor of 0 still gives a tenth of the chase
    // speed, and 3 gives no more than the full speed. It is read once, so later changes do not
    // reach a living mouth.
    self["chase_move_speed"_v] =
        Value(stats::obj_npc_waterMouth.chase) * clamp(global["chase_speed"_v], 0.1, 1);
}

GAME_EVENT(obj_npc_waterMouth, Step, 0)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    if (instance_exists(obj_npc_fishMonster_waterTracker).truthy())
    {
        // Reading through the object rather than an instance gives the first tracker, and both
        // coordinates come from that same one.
        const Value tx = of(obj_npc_fishMonster_waterTracker)["x"_v];
        const Value ty = of(obj_npc_fishMonster_waterTracker)["y"_v];
        self["target_distance"_v] = point_distance(x, y, tx, ty);
        if (self["target_distance"_v] <= Value(stats::obj_npc_waterMouth.hears))
        {
            // The target is refreshed in every state, so the mouth keeps following a heard tracker
            // even while it bites. Beyond hearing range the last heard point stays.
            self["target_x"_v] = tx;
            self["target_y"_v] = ty;
            if (self["state"_v] != Value("attack") && self["state"_v] != Value("chase"))
            {
                self["state"_v] = "chase";
                timer_reset(false);
            }
        }
    }
    else if (self["state"_v] != Value("attack"))
    {
        // With no tracker left the mouth heads home, but a bite in progress is allowed to finish
        // and then returns by itself.
        self["state"_v] = "return";
        timer_reset(false);
    }
    const Value light = self["main_light_id"_v];
    if (instance_exists(light).truthy())
    {
        // New random offsets of up to 5 pixels and a new angle in each step make the light
        // flicker, 150 pixels above the origin.
        of(light)["x"_v] = x + irandom_range(-5, 5);
        of(light)["y"_v] = y - Value(150) + irandom_range(-5, 5);
        of(light)["image_angle"_v] = irandom_range(0, 360);
    }
    // One move serves all states; they differ only in the target they leave behind. It steers
    // around obj_water_landCollition.
    mp_potential_step_object(self["target_x"_v], self["target_y"_v], self["chase_move_speed"_v],
                             obj_water_landCollition);
    const Value state = self["state"_v];
    if (state == Value("chase"))
    {
        // A state method that returns false is finished, and the next state is picked here, to run
        // from the following step.
        if (!call_method(self["state_waterMousth_chase"_v]).truthy())
        {
            self["state"_v] = self["state_attack_check"_v] == Value(true) ? "attack" : "return";
        }
    }
    else if (state == Value("attack"))
    {
        if (!call_method(self["state_attack"_v]).truthy())
        {
            self["state"_v] = "return";
        }
    }
    else if (state == Value("return"))
    {
        // Set after this step's move, so the way home begins with the next step. The swim home
        // plays the idle animation.
        self["target_x"_v] = self["first_x"_v];
        self["target_y"_v] = self["first_y"_v];
        hunter::Animate("idle");
    }
    if (lighting_shared::DaylightNow() == lighting_shared::Daylight::kDay)
    {
        // The placeholder goes to the home point, not to where the mouth is now, so a mouth caught
        // far out by daybreak does not shift its place for the next night.
        instance_create_layer(self["first_x"_v], self["first_y"_v], self["layer"_v],
                              obj_npc_waterMouth_creater);
        instance_destroy();
    }
}

GAME_EVENT(obj_npc_waterMouth, Other, 59)
{
    call_method(self["audio_npc_anim_sounds"_v], self["sfx_emitter"_v]);
}

// Its light (whose glow follows it out) and its emitter end with it.
GAME_EVENT(obj_npc_waterMouth, CleanUp, 0)
{
    // The light is a separate instance and may already be gone, for example when the whole room is
    // being torn down.
    if (instance_exists(self["main_light_id"_v]).truthy())
    {
        instance_destroy(self["main_light_id"_v]);
    }
    audio_emitter_free(self["sfx_emitter"_v]);
}

}  // namespace game
