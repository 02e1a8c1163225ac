// obj_heart: a story heart, lit red in a streaming shield. While a dancing fish stands within 1600
// pixels (or for good, with protect_permanent) it is protected and its handle only opens its story
// text; unprotected, the shield breaks once and the handle destroys it: it counts as a blood
// flower, brings full night, shakes and zooms the camera, bursts with blood, light and sound,
// releases eleven ghosts, leaves a lit dead heart and creates its create_obj.
#include "game/dialogue/sc_gui.h"
#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/items/sc_hand.h"
#include "game/world/HeartLight.h"
#include "game/world/Props.h"

namespace game
{

namespace obj_heart_detail
{

constexpr const char* kStoryKey = "text_1";
// Compared strictly in Step: a fish 1599 pixels away guards the heart, one at exactly 1600 does
// not.
constexpr double kGuardReach = 1600;
constexpr double kAnimSound = 46;
constexpr double kBurstSound = 89;
constexpr int kRays = 5;
// These six and the five listed one by one in Destroy make the eleven ghosts.
constexpr int kHumanGhosts = 6;
constexpr double kGhostRange = 600;

// Asks the shield effect to end by raising its flag rather than destroying it. Step calls this on
// every unprotected step and Destroy once more, so it has to bear repeating: the flag is simply
// set again, and nothing happens once the effect is gone.
void EndShield(Inst self)
{
    const Value shield = self["ef_heartProtect_id"_v];
    if (shield != Value(noone) && instance_exists(shield).truthy())
    {
        of(shield)["destroy_activate"_v] = true;
    }
}

// Gives the new ghost a random whole-pixel target in a square around the heart, not a circle: with
// the heart at x = 1000, target_x falls between 400 and 1600.
void ReleaseGhost(Inst self, Obj type)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    const Value ghost = instance_create_layer(x, y, self["layer"_v], type);
    of(ghost)["target_x"_v] = irandom_range(x - Value(kGhostRange), x + Value(kGhostRange));
    of(ghost)["target_y"_v] = irandom_range(y - Value(kGhostRange), y + Value(kGhostRange));
}

}  // namespace obj_heart_detail

GAME_STORY_KEYS(obj_heart, {{"context_id"_v, obj_heart_detail::kStoryKey}});

GAME_EVENT(obj_heart, PreCreate, 0)
{
    event_inherited();
    // Only an exact false lets Step drop the protection; left at true, the heart keeps the protect
    // value set in Create.
    self["protect_permanent"_v] = true;
    self["create_obj"_v] = noone;
    self["context_id"_v] = obj_heart_detail::kStoryKey;
}

// The heart's animation sound, at its "event_sound" events.
GAME_METHOD(obj_heart, Create, 0, audio_npc_anim_sounds)
{
    // event_data is filled in only while an animation event is being handled, so this has to be
    // called from within such an event, as Other 59 does. Events with other names stay silent.
    if (ds_map_find_value(self["event_data"_v], "name") == Value("event_sound"))
    {
        props::PlaySfxOn(self["sfx_emitter"_v], obj_heart_detail::kAnimSound, false);
    }
    return undefined;
}

GAME_EVENT(obj_heart, Create, 0)
{
    event_inherited();
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    skeleton_animation_set("idle");
    self["handle_id"_v] = handle_create(self["id"_v], 0, -100, undefined);
    self["marker_id"_v] =
        instance_create_layer(x, y, self["layer"_v], obj_bloodFlower_marker_tracker);
    // The heart starts protected. If protect_permanent is false and no fish is in reach, the first
    // Step already breaks the shield.
    self["protect"_v] = true;
    self["is_protectBreakEf_created"_v] = false;
    self["ef_heartProtect_id"_v] =
        instance_create_layer(x, y - Value(300), self["layer"_v], obj_effect_heartProtect);
    self["activate"_v] = true;
    self["light"_v] = heart_light::Make(self, 3);
    self["sfx_emitter"_v] = audio_npc_emitter_create(0, 1200);
    audio_emitter_position(self["sfx_emitter"_v], x, y - Value(500), 0);
    self["audio_npc_anim_sounds"_v] =
        MakeMethod(GAME_METHOD_FN(obj_heart, Create, 0, audio_npc_anim_sounds), self);
}

// Works out protect afresh each step when protect_permanent is false: first cleared, then set
// again if a fish is near, and only then acted on. Testing it before the fish check would break
// the shield of a guarded heart.
GAME_EVENT(obj_heart, Step, 0)
{
    using namespace obj_heart_detail;
    if (self["protect_permanent"_v] == Value(false))
    {
        self["protect"_v] = false;
    }
    if (instance_exists(obj_npc_fish_dancing).truthy())
    {
        // Checking the nearest fish is enough: if that one is out of reach, so are the others. The
        // existence test above ensures there is one to read a position from.
        const Value fish = instance_nearest(self["x"_v], self["y"_v], obj_npc_fish_dancing);
        if (point_distance(self["x"_v], self["y"_v], of(fish)["x"_v], of(fish)["y"_v]) <
            Value(kGuardReach))
        {
            self["protect"_v] = true;
        }
    }
    if (self["protect"_v] == Value(false))
    {
        EndShield(self);
        // The flag limits the break effect to one, although this branch runs on every unprotected
        // step.
        if (self["is_protectBreakEf_created"_v] == Value(false))
        {
            instance_create_layer(self["x"_v], self["y"_v] - Value(500), self["layer"_v],
                                  obj_effect_heartProtect_break);
            self["is_protectBreakEf_created"_v] = true;
        }
    }
}

GAME_EVENT(obj_heart, Draw, 0)
{
    event_inherited();
    if (handle_get(self["handle_id"_v]) != Value(true))
    {
        return;
    }
    if (self["protect"_v] == Value(true))
    {
        // No text opens while the counter is above zero. The mark for a heart without text is the
        // string "noone", not the constant noone that create_obj uses.
        if (global["contextBox_counter"_v].get() <= Value(0) &&
            self["context_id"_v] != Value("noone"))
        {
            gui_contextBox_create(self["context_id"_v], false);
        }
    }
    else if (self["protect"_v] == Value(false))
    {
        instance_destroy();
    }
}

// A skeleton animation event.
GAME_EVENT(obj_heart, Other, 59)
{
    call_method(self["audio_npc_anim_sounds"_v]);
}

// Holds everything that follows from the heart's death. Leaving the room does not run this event,
// so the count, the darkness and the ghosts come only from a real destruction.
GAME_EVENT(obj_heart, Destroy, 0)
{
    using namespace obj_heart_detail;
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    const Value layer = self["layer"_v];
    EndShield(self);
    if (instance_exists(self["light"_v]).truthy())
    {
        instance_destroy(self["light"_v]);
    }
    global["bloodFlower"_v] += 1;
    if (instance_exists(self["marker_id"_v]).truthy())
    {
        instance_destroy(self["marker_id"_v]);
    }
    instance_create_layer(x, y, layer, obj_heart_dead);
    // Without a light manager there is no darkness to bring; without a player no direction to
    // shake in.
    if (instance_exists(obj_light_manager).truthy())
    {
        // Added to the target rather than assigned, so each destroyed heart raises it further.
        of(obj_light_manager)["target_shadow_alpha"_v] += 1;
    }
    if (instance_exists(obj_player).truthy())
    {
        camera_set_shake(60, point_direction(x, y, of(obj_player)["x"_v], of(obj_player)["y"_v]));
    }
    camera_set_now_zoom(0.6);
    instance_create_layer(x, y - Value(100), layer, obj_effect_bloodFlower_bloodStain);
    instance_create_layer(x, y, "instances_gui", obj_shader_sceneFringe_creater);
    instance_create_layer(x, y - Value(950), layer, obj_effect_bloodStorm);
    instance_create_layer(x, y - Value(500), layer, obj_effect_heartExplode);
    props::PlaySfx(kBurstSound);
    instance_create_layer(x, y - Value(100), "Instances_light", obj_bloodFlower_lightDeathSpot);
    for (int i = 0; i < kRays; ++i)
    {
        const Value ray = instance_create_layer(x, y - Value(100), "Instances_light",
                                                obj_bloodFlower_lightDeathSport);
        of(ray)["image_angle"_v] = irandom_range(0, 360);
        of(ray)["image_xscale"_v] = 6;
        of(ray)["image_yscale"_v] = 6;
    }
    for (int i = 0; i < kHumanGhosts; ++i)
    {
        ReleaseGhost(self, obj_ghostInHeart_human);
    }
    for (Obj ghost : {obj_ghostInHeart_babyRabbit, obj_ghostInHeart_rabbit, obj_ghostInHeart_foxP,
                      obj_ghostInHeart_foxW, obj_ghostInHeart_sheep})
    {
        ReleaseGhost(self, ghost);
    }
    if (self["create_obj"_v] != Value(noone))
    {
        instance_create_layer(x, y, layer, self["create_obj"_v]);
    }
}

GAME_EVENT(obj_heart, CleanUp, 0)
{
    // Freed here rather than in Destroy because CleanUp also runs when the room ends, and an
    // emitter is not released with its instance.
    audio_emitter_free(self["sfx_emitter"_v]);
}

}  // namespace game
