// obj_washer: a washing machine that asks for a human bucket and then runs. A bucket within 50
// pixels of it is consumed, with a sound, and flips the `activate` of its linked instance; running,
// it hums on its own emitter, bubbles and draws a turning human between two flickering overlays.
// Its logic runs in its Draw. Its Clean Up stops only its own hum.
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/items/sc_npc_change_item.h"
#include "game/world/ActivationLink.h"

namespace game
{

namespace obj_washer_detail
{

constexpr double kTakeSound = 134;
constexpr double kHum = 41;

void Overlay(double sprite, const Value& x, const Value& y, const Value& angle, const Value& alpha)
{
    draw_sprite_ext(sprite, 0, x, y, 1, 1, angle, 16777215, alpha);
}

}  // namespace obj_washer_detail

GAME_EVENT(obj_washer, PreCreate, 0)
{
    event_inherited();
    self["activate_inst"_v] = noone;
    self["activate"_v] = false;
}

GAME_EVENT(obj_washer, Create, 0)
{
    event_inherited();
    self["human_spin_angle"_v] = 360;
    self["water_ef"_v] = noone;
    self["hum_voice"_v] = noone;
    self["sfx_emitter"_v] = audio_npc_emitter_create(200, 1200);
    audio_emitter_position(self["sfx_emitter"_v], self["x"_v], self["y"_v], 0);
}

GAME_EVENT(obj_washer, Draw, 0)
{
    using namespace obj_washer_detail;
    event_inherited();
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    if (self["activate"_v] == Value(false))
    {
        npc_item_draw(x, y, x, y - Value(350), obj_item_bucket_human, 1, 0);
        const Value bucket =
            collision_rectangle(self["bbox_left"_v] - Value(50), self["bbox_top"_v] - Value(50),
                                self["bbox_right"_v] + Value(50), self["bbox_bottom"_v] + Value(50),
                                obj_item_bucket_human, true, true);
        if (bucket != Value(noone))
        {
            audio_play_sound(kTakeSound, false, 0);
            audio_sound_gain(kTakeSound, global["sfx_vol"_v], 0);
            self["activate"_v] = true;
            of(bucket)["hp"_v] = 0;
            const Value target = self["activate_inst"_v];
            if (target != Value(noone))
            {
                link_toggle(target);
            }
        }
    }
    if (self["activate"_v] != Value(true))
    {
        return;
    }
    if (self["water_ef"_v] == Value(noone))
    {
        self["hum_voice"_v] = audio_play_sound_on(self["sfx_emitter"_v], kHum, true, 0);
        audio_sound_gain(kHum, global["sfx_vol"_v], 0);
        self["water_ef"_v] =
            instance_create_layer(x, y - Value(320), self["layer"_v], obj_effect_washerBubble);
    }
    self["human_spin_angle"_v] -= 6;
    if (self["human_spin_angle"_v] <= Value(0))
    {
        self["human_spin_angle"_v] += 360;
    }
    Overlay(444, x + irandom_range(-9, 9), y + irandom_range(-2, 2), 0, choose(0.2, 0.4, 0.3));
    Overlay(677, x + irandom_range(-6, 6), y - Value(90) + irandom_range(-2, 2),
            self["human_spin_angle"_v], choose(0.3, 0.8, 1));
    Overlay(119, x + irandom_range(-6, 6), y - Value(90) + irandom_range(-2, 2), 0,
            choose(0.4, 0.3, 0.8));
}

GAME_EVENT(obj_washer, CleanUp, 0)
{
    // Only this washer's hum: another running washer keeps its own.
    if (self["hum_voice"_v] != Value(noone))
    {
        audio_stop_sound(self["hum_voice"_v]);
    }
    audio_emitter_free(self["sfx_emitter"_v]);
}

}  // namespace game
