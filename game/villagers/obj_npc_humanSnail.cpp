// obj_npc_humanSnail: a small harmless creature that runs from the player within detect_range
// (700 pixels) at 4 pixels a step with a wobble of up to 20 degrees, mutters every 60 to 80 steps
// and leaves a yellow flask when its two hit points are gone.
#include "game/core/Creatures.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_hp_system.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/monsters/Creature.h"
#include "game/villagers/HumanVillager.h"

#include <cmath>

namespace game
{

GAME_METHOD(obj_npc_humanSnail, Create, 0, humanSnail_speak)
{
    human_villager::Speak(self, choose(102, 22, 102), 60, 80);
    return undefined;
}

GAME_EVENT(obj_npc_humanSnail, PreCreate, 0)
{
    event_inherited();
    self["detect_range"_v] = stats::obj_npc_humanSnail.near;
}

GAME_EVENT(obj_npc_humanSnail, Create, 0)
{
    event_inherited();
    hp_set(stats::obj_npc_humanSnail.hp, stats::obj_npc_humanSnail.hp);
    human_villager::MakeHpBar(self);
    customSpeed_create();
    skeleton_animation_mix("idle", "run", 1);
    skeleton_animation_mix("run", "idle", 1);
    self["sfx_emitter"_v] = audio_npc_emitter_create(200, 600);
    self["speak_timer"_v] = 0;
    self["speak_timer_limit"_v] = irandom_range(60, 80);
    self["humanSnail_speak"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_humanSnail, Create, 0, humanSnail_speak), self);
}

GAME_EVENT(obj_npc_humanSnail, Step, 0)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    creature::TakeHits(self, stats::obj_npc_humanSnail.hit, "all");
    customSpeed_update(true);
    if (instance_exists(obj_player).truthy())
    {
        const Value px = of(obj_player)["x"_v];
        const Value py = of(obj_player)["y"_v];
        const Value d = point_distance(self["x"_v], self["y"_v], px, py);
        const Value dir = point_direction(self["x"_v], self["y"_v], px, py);
        if (d <= self["detect_range"_v].get())
        {
            self["move_speed"_v] = stats::obj_npc_humanSnail.run;
            self["move_angle"_v] = dir + Value(180) + irandom_range(-20, 20);
            self["move_friction"_v] = stats::obj_npc_humanSnail.friction;
            if (skeleton_animation_get() != Value("run"))
            {
                skeleton_animation_set("run");
            }
        }
        else if (skeleton_animation_get() != Value("idle"))
        {
            skeleton_animation_set("idle");
        }
    }
    if (self["hp"_v].get() <= Value(0))
    {
        instance_destroy();
    }
    double heading = std::fmod(self["move_angle"_v].get().real(), 360.0);
    if (heading < 0)
    {
        heading += 360;
    }
    self["image_xscale"_v] = heading >= 90 && heading <= 270 ? -1 : 1;
    call_method(self["humanSnail_speak"_v]);
}

GAME_EVENT(obj_npc_humanSnail, Draw, 0)
{
    human_villager::DrawBroadShadow(self);
    event_inherited();
    // The type has no parent that draws it: the figure is drawn here, over its shadow.
    human_villager::DrawFigure(self);
}

GAME_EVENT(obj_npc_humanSnail, Destroy, 0)
{
    event_inherited();
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_item_plask_yellow);
}

GAME_EVENT(obj_npc_humanSnail, CleanUp, 0)
{
    audio_emitter_free(self["sfx_emitter"_v]);
}

}  // namespace game
