// obj_npc_rabbit_crusher: a rabbit-like creature that stands for 90 steps, then walks at speed 7 to
// where the player stood when the walk began, and again. Its whole frame runs in its Draw: every
// hit box within 150 px to each side and 300 px up hurts it, it dies at no health and gives way
// to the night rabbit monster at full night, leaving meat either way, and it draws its path
// debugging overlay every frame.
#include "game/core/Creatures.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_hp_system.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/framework/sc_pathFunction.h"
#include "game/lighting/lighting_shared.h"
#include "game/monsters/Creature.h"
#include "game/villagers/RabbitVillager.h"

namespace game
{

GAME_METHOD(obj_npc_rabbit_crusher, Create, 0, audio_npc_footSteps)
{
    return villager::FootSteps(self, args[0]);
}

GAME_METHOD(obj_npc_rabbit_crusher, Create, 0, state_idle)
{
    return villager::StateHold(self, "idle", 90);
}

GAME_METHOD(obj_npc_rabbit_crusher, Create, 0, state_chase)
{
    // With no player the walk keeps the goal it has.
    if (self["state_timer"_v] == Value(0) && instance_exists(obj_player).truthy())
    {
        self["target_x"_v] = of(obj_player)["x"_v];
        self["target_y"_v] = of(obj_player)["y"_v];
    }
    if (skeleton_animation_get() != Value("run_chase"))
    {
        skeleton_animation_set("run_chase");
    }
    return globalState_path_run(self["x"_v], self["y"_v], self["target_x"_v], self["target_y"_v],
                                self["path_wander"_v], global["nomal_grid"_v], 7);
}

GAME_METHOD(obj_npc_rabbit_crusher, Create, 0, debug_path)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    draw_set_alpha(1);
    draw_set_colour(0xFF0000);
    draw_text(x, y, "X");
    draw_set_colour(255);
    draw_text(self["target_x"_v], self["target_y"_v], "X");
    draw_line_width_color(x, y, self["target_x"_v], self["target_y"_v], 6, 16711680, 255);
    draw_text(x, y - Value(200), self["path_break_reason"_v]);
    draw_text(x, y - Value(250), self["hp"_v]);
    return undefined;
}

GAME_INHERITED_PRECREATE(obj_npc_rabbit_crusher)

GAME_EVENT(obj_npc_rabbit_crusher, Create, 0)
{
    event_inherited();
    // The health a parent would give: the crusher's own events read it but never set it.
    hp_set(stats::obj_npc_rabbit_crusher.hp, stats::obj_npc_rabbit_crusher.hp);
    self["sfx_footSteps_emitter"_v] = audio_npc_emitter_create(500, 1500);
    self["audio_npc_footSteps"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_rabbit_crusher, Create, 0, audio_npc_footSteps), self);
    skeleton_animation_set("idle");
    skeleton_animation_mix("idle", "run", 0.15);
    skeleton_animation_mix("run", "idle", 0.5);
    skeleton_skin_set(choose("skin_default_1", "skin_default_2", "skin_default_3"));
    customSpeed_create();
    self["state"_v] = "idle";
    self["state_timer"_v] = 0;
    self["state_idle"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_rabbit_crusher, Create, 0, state_idle), self);
    self["path_wander"_v] = noone;
    self["state_chase"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_rabbit_crusher, Create, 0, state_chase), self);
    self["path_break_reason"_v] = "noone";
    self["debug_path"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_rabbit_crusher, Create, 0, debug_path), self);
    self["target_x"_v] = self["x"_v];
    self["target_y"_v] = self["y"_v];
}

GAME_EVENT(obj_npc_rabbit_crusher, Step, 0)
{}

GAME_EVENT(obj_npc_rabbit_crusher, Draw, 0)
{
    villager::DrawShadow(self, 1.5, 0.7);
    event_inherited();
    // The body with its hit flash, as a parent of the living characters would draw it; drawing
    // the skeleton is what raises its animation events.
    creature::DrawFlashBody(self);
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    creature::TakeHits(self, stats::obj_npc_rabbit_crusher.hit, "all");
    // A death and a nightfall in one frame end it once, as a death.
    bool gone = false;
    if (self["hp"_v] <= Value(0))
    {
        instance_destroy();
        gone = true;
    }
    if (!gone && lighting_shared::FullNight())
    {
        instance_destroy();
        const Value form = instance_create_layer(x, y, self["layer"_v], obj_npc_rabbit_monster);
        of(form)["image_xscale"_v] = self["image_xscale"_v];
        gone = true;
    }
    if (!gone)
    {
        const Value direction = self["direction"_v];
        self["image_xscale"_v] = direction > Value(90) && direction <= Value(270) ? -1 : 1;
        const Value state = self["state"_v];
        if (state == Value("idle"))
        {
            if (!call_method(self["state_idle"_v]).truthy())
            {
                self["state"_v] = "wander";
            }
        }
        else if (state == Value("wander"))
        {
            if (!call_method(self["state_chase"_v]).truthy())
            {
                self["state"_v] = "idle";
            }
        }
    }
    call_method(self["debug_path"_v]);
}

GAME_EVENT(obj_npc_rabbit_crusher, Destroy, 0)
{
    audio_emitter_free(self["sfx_footSteps_emitter"_v]);
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_item_meat);
    if (path_exists(self["path_wander"_v]).truthy())
    {
        path_delete(self["path_wander"_v]);
    }
}

GAME_EVENT(obj_npc_rabbit_crusher, Other, 5)
{
    audio_emitter_free(self["sfx_footSteps_emitter"_v]);
}

GAME_EVENT(obj_npc_rabbit_crusher, Other, 59)
{
    villager::AnimationEvent(self);
}

GAME_EVENT(obj_npc_rabbit_crusher, CleanUp, 0)
{}

}  // namespace game
