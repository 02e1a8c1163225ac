// obj_npc_catBiter: the night form of the dead cat guard. It idles and patrols straight legs
// around the place it rose, meows now and then, runs at the player's detection volume between
// 200 and 600 pixels away and bites within 200 through a turning hit box. It moves on its own
// momentum through walls, cannot be hurt, and lies down as one corpse again at daybreak.
#include "game/core/Creatures.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/lighting/lighting_shared.h"
#include "game/monsters/Creature.h"
#include "game/monsters/Hunter.h"

namespace game
{

namespace npc_catBiter_detail
{

constexpr double kBiteRange = stats::obj_npc_catBiter.strike;
constexpr double kChaseRange = stats::obj_npc_catBiter.near;
constexpr double kPatrolSpeed = stats::obj_npc_catBiter.walk;
// One length serves two limits: how long the idle count runs before a patrol, and how many steps a
// patrol leg may last.
constexpr double kLegSteps = stats::obj_npc_catBiter.leg;

// Covers each ordered pair of the four animations. Blends into the attack take 0.1 seconds and out
// of it 0.4; speeding up takes 0.2 and slowing down 1.0. A new animation needs its pairs added
// here to blend in the same way.
const hunter::Mix kMixes[] = {
    {"idle", "run_chase", 0.2}, {"run_chase", "idle", 1.0},   {"idle", "attack", 0.1},
    {"attack", "idle", 0.4},    {"idle", "run", 0.2},         {"run", "idle", 1.0},
    {"run", "attack", 0.1},     {"attack", "run", 0.4},       {"run", "run_chase", 0.2},
    {"run_chase", "run", 1.0},  {"run_chase", "attack", 0.1}, {"attack", "run_chase", 0.4},
};

// The sight test: the state that the detection volume's distance asks for.
void Sense(Inst self)
{
    // With no detection volume, 999 stands for out of reach: it is beyond the chase range of 600,
    // so the tests below choose idle or patrol.
    Value d = 999;
    Value dir = 0;
    if (instance_exists(obj_player_collision).truthy())
    {
        const Value px = of(obj_player_collision)["x"_v];
        const Value py = of(obj_player_collision)["y"_v];
        d = point_distance(self["x"_v], self["y"_v], px, py);
        dir = point_direction(self["x"_v], self["y"_v], px, py);
    }
    // False from the start of a bite until the animation's "end" key. Meanwhile the state stays
    // "attack" even if the player leaves: a bite begun at 190 pixels with the player now at 400
    // fails the chase test and changes nothing in the next branch.
    const bool ready = self["attack_end"_v] == Value(true);
    // Both bounds are strict, so exactly 600 is too far to chase and exactly 200 already bites.
    // The angle is renewed in each chasing step, which makes the run follow the player.
    if (d < Value(kChaseRange) && d > Value(kBiteRange) && ready)
    {
        self["state"_v] = "chase";
        self["move_angle"_v] = dir;
    }
    else if (d > Value(kBiteRange))
    {
        // A patrol in progress is left alone, or it would be cut back to idle in each step; a
        // finished chase or bite does fall back to idle.
        if (ready && self["state"_v] != Value("patrol"))
        {
            self["state"_v] = "idle";
        }
    }
    else
    {
        self["state"_v] = "attack";
        self["attack_end"_v] = false;
    }
    if (self["state"_v] == Value("idle"))
    {
        // The count is cleared only when a patrol starts, so an idle broken off by a chase resumes
        // from where it stood.
        self["idle_timer"_v] += 1;
        if (self["idle_timer"_v] >= Value(kLegSteps))
        {
            self["state"_v] = "patrol";
            self["idle_timer"_v] = 0;
        }
    }
}

// Runs one step of a straight patrol leg. A patrol_timer of 0 means that no leg is under way, and
// an animation other than "run" means that the patrol has just begun, so both lead to a new goal.
// The heading is set only then and holds for the whole leg.
void Patrol(Inst self, const Value& animation)
{
    if (animation != Value("run"))
    {
        self["patrol_timer"_v] = 0;
        skeleton_animation_set("run");
    }
    if (self["patrol_timer"_v] == Value(0))
    {
        // The ranges are cut to whole numbers for irandom_range and reach both ways from the place
        // where the cat biter rose: 600 allows goals from 600 left to 600 right of it.
        const Value a = floor(self["patrol_range_x"_v]);
        const Value b = floor(self["patrol_range_y"_v]);
        self["patrol_target_x"_v] = self["first_x"_v] + irandom_range(-a, a);
        self["patrol_target_y"_v] = self["first_y"_v] + irandom_range(-b, b);
        self["move_angle"_v] = point_direction(self["x"_v], self["y"_v], self["patrol_target_x"_v],
                                               self["patrol_target_y"_v]);
    }
    self["patrol_timer"_v] += 1;
    // Within 15 pixels counts as arrived, since a moving body seldom lands exactly on its goal.
    // The step limit ends legs that take too long.
    if (point_distance(self["x"_v], self["y"_v], self["patrol_target_x"_v],
                       self["patrol_target_y"_v]) < Value(15) ||
        self["patrol_timer"_v] >= Value(kLegSteps))
    {
        self["patrol_timer"_v] = 0;
        self["state"_v] = "idle";
    }
    // Set anew in each step because Step takes the friction off before moving; the real patrol
    // speed is therefore kPatrolSpeed less one step's friction.
    self["move_speed"_v] = kPatrolSpeed;
}

}  // namespace npc_catBiter_detail

// The attack is driven by the animation's keys, not by a timer: "hit" creates the slash effect and
// the hit box, raised above the origin by the same amount, and "end" sets attack_end, which lets
// Sense leave the attack. An attack animation without an "end" key would hold the cat biter in
// that state.
GAME_METHOD(obj_npc_catBiter, Create, 0, audio_npc_footSteps)
{
    const auto [emitter, name, text, sfx] = hunter::ReadSoundEvent(args);
    if (name == Value("event_footSteps"))
    {
        hunter::PlayOn(emitter, 34, sfx);
    }
    if (name == Value("event_attack"))
    {
        if (text == Value("hit"))
        {
            const Value x = self["x"_v];
            const Value y = self["y"_v] - Value(blows::obj_npc_catBiter.rise);
            instance_create_layer(x, y, "Instances_light", obj_effect_catSlash_spin);
            instance_create_layer(x, y, self["layer"_v], blows::obj_npc_catBiter.box);
            hunter::PlayOn(emitter, 77, sfx);
        }
        else if (text == Value("end"))
        {
            self["attack_end"_v] = true;
        }
    }
    return undefined;
}

GAME_EVENT(obj_npc_catBiter, PreCreate, 0)
{
    event_inherited();
    self["patrol_range_x"_v] = 600;
    self["patrol_range_y"_v] = 400;
}

GAME_EVENT(obj_npc_catBiter, Create, 0)
{
    event_inherited();
    creature::CharCreate(self);
    skeleton_animation_set("idle");
    customSpeed_create();
    self["state"_v] = "idle";
    // Written after customSpeed_create so that the cat biter's own friction is the value that
    // stands.
    self["move_friction"_v] = stats::obj_npc_catBiter.friction;
    for (const hunter::Mix& mix : npc_catBiter_detail::kMixes)
    {
        skeleton_animation_mix(mix.from, mix.to, mix.seconds);
    }
    self["meaw_timer"_v] = 0;
    self["sfx_footSteps_emitter"_v] =
        audio_npc_emitter_create(stats::obj_npc_catBiter.loud, stats::obj_npc_catBiter.silent);
    // Has to start true: Sense allows neither a chase nor a return to idle before it is, and
    // otherwise only a bite's "end" key sets it.
    self["attack_end"_v] = true;
    self["audio_npc_footSteps"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_catBiter, Create, 0, audio_npc_footSteps), self);
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    self["first_x"_v] = x;
    self["first_y"_v] = y;
    self["idle_timer"_v] = 0;
    self["patrol_timer"_v] = 0;
    self["patrol_target_x"_v] = x;
    self["patrol_target_y"_v] = y;
    self["activate"_v] = true;
    self["main_light_id"_v] =
        creature::MakeLight(self, x, y - Value(311), {0.1, 0.6, 4, 16776960, 263, 3});
    self["bone_map"_v] = ds_map_create();
    // The cat biter's own position stands in until the first animation update reads the bone.
    self["bone_x"_v] = x;
    self["bone_y"_v] = y;
    self["monster_bgm_tracker_id"_v] =
        hunter::Companion(obj_bgm_monsterTracker, x, y, self["layer"_v]);
    // Kept unscaled; Step multiplies it by global chase_speed in each chasing step, so a change of
    // that factor takes effect at once.
    self["base_speed"_v] = stats::obj_npc_catBiter.chase;
}

GAME_EVENT(obj_npc_catBiter, Step, 0)
{
    const Value sfx = global["sfx_vol"_v];
    const Value factor = global["chase_speed"_v];
    // Read once, before any change, so the branches below compare with the animation that was
    // playing when the step began. Each sets its animation only if it differs, which keeps a
    // running one from being restarted in every step.
    const Value animation = skeleton_animation_get();
    if (instance_exists(obj_player).truthy())
    {
        // Sensing comes before the state is read, so a new state is acted on in the same step.
        // Without a player it is skipped, and the idle count that leads to a patrol stands still
        // with it.
        npc_catBiter_detail::Sense(self);
    }
    const Value state = self["state"_v];
    const Value emitter = self["sfx_footSteps_emitter"_v];
    if (state == Value("idle") || state == Value("patrol"))
    {
        // Counts only idle and patrol steps and keeps its value through a chase or a bite, so a
        // meow comes after 180 calm steps in total.
        self["meaw_timer"_v] += 1;
        if (self["meaw_timer"_v] >= Value(180) && audio_emitter_exists(emitter).truthy())
        {
            hunter::PlayOn(emitter, choose(15, 25, 130).real(), sfx);
            self["meaw_timer"_v] = 0;
        }
    }
    if (state == Value("idle"))
    {
        if (animation != Value("idle"))
        {
            skeleton_animation_set("idle");
        }
    }
    else if (state == Value("patrol"))
    {
        npc_catBiter_detail::Patrol(self, animation);
    }
    else if (state == Value("chase"))
    {
        if (animation != Value("run_chase"))
        {
            skeleton_animation_set("run_chase");
            if (audio_emitter_exists(emitter).truthy())
            {
                // Sits inside the animation test, so the cry sounds once as the chase animation
                // starts, at twice the effects volume.
                hunter::PlayOn(emitter, choose(128, 95).real(), sfx * Value(2));
            }
        }
        self["move_speed"_v] = self["base_speed"_v] * factor;
    }
    else if (state == Value("attack"))
    {
        // No speed is set during a bite, so the cat biter coasts on along its last heading while
        // friction slows it; idle works the same way.
        if (animation != Value("attack"))
        {
            skeleton_animation_set("attack");
        }
    }
    if (self["move_speed"_v] > Value(0))
    {
        self["move_speed"_v] -= self["move_friction"_v];
    }
    else
    {
        self["move_speed"_v] = 0;
    }
    self["move_x_speed"_v] = lengthdir_x(self["move_speed"_v], self["move_angle"_v]);
    self["move_y_speed"_v] = lengthdir_y(self["move_speed"_v], self["move_angle"_v]);
    // The position is changed directly with no collision test, which is what carries it through
    // walls.
    self["x"_v] += self["move_x_speed"_v];
    self["y"_v] += self["move_y_speed"_v];
    // With no sideways speed neither branch applies, so a cat biter that has stopped keeps its
    // last facing.
    if (self["move_x_speed"_v] > Value(0))
    {
        self["image_xscale"_v] = 1;
    }
    else if (self["move_x_speed"_v] < Value(0))
    {
        self["image_xscale"_v] = -1;
    }
    // Destroying itself here triggers the Destroy event below, which lays the corpse; creating one
    // here as well would double the cats each night.
    if (lighting_shared::DaylightNow() == lighting_shared::Daylight::kDay)
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_npc_catBiter, Other, 58)
{
    const Value map = self["bone_map"_v];
    if (!ds_exists(map, 1).truthy())
    {
        return;
    }
    // The bone has to be read first, as the light is then placed from bone_x and bone_y.
    creature::TrackBody(self, "bone_map"_v, "bone_x"_v, "bone_y"_v);
    const Value light = self["main_light_id"_v];
    of(light)["x"_v] = self["bone_x"_v];
    of(light)["y"_v] = self["bone_y"_v];
}

GAME_EVENT(obj_npc_catBiter, Other, 59)
{
    call_method(self["audio_npc_footSteps"_v], self["sfx_footSteps_emitter"_v]);
}

GAME_EVENT(obj_npc_catBiter, Draw, 0)
{
    creature::DrawShadow(self, 2, 1.5, 0.7);
    creature::DrawFlashBody(self);
}

GAME_EVENT(obj_npc_catBiter, Destroy, 0)
{
    event_inherited();
    // The corpse takes over place and facing, and gives both to the next cat biter at full night,
    // so one cat passes between the two forms. GameMaker does not run Destroy when a room ends, so
    // leaving the room lays no corpse.
    const Value corpse =
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_npc_catGuard_dead);
    of(corpse)["image_xscale"_v] = self["image_xscale"_v];
    if (instance_exists(self["main_light_id"_v]).truthy())
    {
        instance_destroy(self["main_light_id"_v]);
    }
}

// The emitter is freed with the cat biter too, so that each night's cat biter leaves none behind.
GAME_EVENT(obj_npc_catBiter, CleanUp, 0)
{
    // A ds_map outlives the instance that made it and has to be destroyed by hand; CleanUp covers
    // both daybreak and the end of the room.
    ds_map_destroy(self["bone_map"_v]);
    audio_emitter_free(self["sfx_footSteps_emitter"_v]);
}

}  // namespace game
