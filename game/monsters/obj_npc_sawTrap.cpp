// obj_npc_sawTrap: a running saw that shuttles along its heading at its start speed, turning
// back where a wall blocks it, with a hit box aimed at the player kept 105 pixels above it and a
// looping saw sound from its own emitter. It has no senses and cannot be hurt.
#include "game/core/Creatures.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/monsters/Creature.h"

namespace game
{

GAME_METHOD(obj_npc_sawTrap, Create, 0, sawHitBox_create)
{
    creature::TickSaw(self, self["x"_v], self["y"_v], blows::obj_npc_sawTrap);
    return undefined;
}

GAME_EVENT(obj_npc_sawTrap, PreCreate, 0)
{
    event_inherited();
    self["move_start_speed"_v] = stats::obj_npc_sawTrap.run;
    self["move_start_angle"_v] = 0;
}

GAME_EVENT(obj_npc_sawTrap, Create, 0)
{
    const Value sfx = global["sfx_vol"_v];
    event_inherited();
    skeleton_animation_set("run");
    customSpeed_create();
    self["move_angle"_v] = self["move_start_angle"_v];
    self["sawHitBox_timer"_v] = 0;
    self["hitBox_id"_v] = noone;
    const Value emitter = audio_npc_emitter_create(10, 700);
    self["sfx_emitter"_v] = emitter;
    self["sound_name"_v] = 109;
    audio_emitter_position(emitter, self["x"_v], self["y"_v], 0);
    self["sfx_voice"_v] = audio_play_sound_on(emitter, 109, true, 100);
    audio_sound_gain(self["sound_name"_v], sfx, 0);
    self["sawHitBox_create"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_sawTrap, Create, 0, sawHitBox_create), self);
    call_method(self["sawHitBox_create"_v]);
}

GAME_EVENT(obj_npc_sawTrap, Step, 0)
{
    self["move_speed"_v] = self["move_start_speed"_v];
    customSpeed_update(true);
    const Value box = self["hitBox_id"_v];
    const bool there = instance_exists(box).truthy();
    if (there && box != Value(noone))
    {
        of(box)["x"_v] = self["x"_v];
        of(box)["y"_v] = self["y"_v] - Value(blows::obj_npc_sawTrap.rise);
    }
    if (!there)
    {
        call_method(self["sawHitBox_create"_v]);
    }
    const Value emitter = self["sfx_emitter"_v];
    if (audio_emitter_exists(emitter).truthy())
    {
        audio_emitter_position(emitter, self["x"_v], self["y"_v], 0);
    }
}

GAME_EVENT(obj_npc_sawTrap, Draw, 0)
{
    creature::DrawShadow(self, 3, 1.5, 0.8);
    draw_self();
}

GAME_EVENT(obj_npc_sawTrap, Destroy, 0)
{
    event_inherited();
    const Value box = self["hitBox_id"_v];
    if (box != Value(noone) && instance_exists(box).truthy())
    {
        instance_destroy(box);
    }
}

// Only this trap's own loop stops: the other traps of the room keep theirs.
GAME_EVENT(obj_npc_sawTrap, CleanUp, 0)
{
    event_inherited();
    audio_stop_sound(self["sfx_voice"_v]);
    audio_emitter_free(self["sfx_emitter"_v]);
}

}  // namespace game
