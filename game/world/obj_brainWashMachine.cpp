// obj_brainWashMachine: a machine of the scenery that its link switches on. On its first active
// step it shakes the camera, flashes, starts its effects, its start sound and its hum on its own
// emitter and darkens the screen at once by 0.2; in every active step its two lights above it take
// its strength and flicker range. Its Clean Up stops only its own hum.
#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/items/sc_item.h"

namespace game
{

namespace obj_brainWashMachine_detail
{

constexpr double kHum = 11;
constexpr double kStartSound = 107;
constexpr int64_t kLightColour = 4283895807;  // FF570FFF: only its low 24 bits are drawn

Value Light(Inst self, double angle, double sprite, const Value& xscale, const Value& yscale)
{
    const Value l = instance_create_layer(self["x"_v], self["y"_v] - Value(390), "Instances_light",
                                          obj_light_preset);
    of(l)["toggle_duration"_v] = self["toggle_duration"_v];
    of(l)["triger_inst"_v] = self["triger_inst"_v];
    of(l)["image_blend"_v] = self["light_color"_v];
    of(l)["image_angle"_v] = angle;
    of(l)["sprite_index"_v] = sprite;
    of(l)["image_xscale"_v] = xscale;
    of(l)["image_yscale"_v] = yscale;
    of(l)["max_light_strangth"_v] = 0;
    of(l)["light_wiggle_range"_v] = 0;
    return l;
}

void Feed(Inst self, Var light)
{
    const Value l = self[light];
    if (instance_exists(l).truthy())
    {
        of(l)["max_light_strangth"_v] = self["max_light_strangth"_v];
    }
}

void Wiggle(Inst self, Var light)
{
    const Value l = self[light];
    if (instance_exists(l).truthy())
    {
        of(l)["light_wiggle_range"_v] = self["light_wiggle_range"_v];
    }
}

}  // namespace obj_brainWashMachine_detail

GAME_EVENT(obj_brainWashMachine, PreCreate, 0)
{
    event_inherited();
    self["light_wiggle_range"_v] = 0.3;
    self["toggle_duration"_v] = 4;
    self["max_light_strangth"_v] = 0.9;
    self["light_scale"_v] = 1.5;
    self["light_color"_v] = Value(obj_brainWashMachine_detail::kLightColour);
    self["triger_inst"_v] = noone;
    self["activate"_v] = false;
}

GAME_EVENT(obj_brainWashMachine, Create, 0)
{
    using namespace obj_brainWashMachine_detail;
    self["sfx_emitter"_v] = audio_npc_emitter_create(200, 1200);
    event_inherited();
    const Value scale = self["light_scale"_v];
    self["mainGlow"_v] = Light(self, 270, 94, scale * Value(2), scale * Value(2));
    self["rayGlow"_v] = Light(self, 90, 73, 0.2, scale * Value(1));
    self["ef_glow_1"_v] = noone;
    self["hum_voice"_v] = noone;
}

GAME_EVENT(obj_brainWashMachine, Step, 0)
{
    using namespace obj_brainWashMachine_detail;
    if (self["activate"_v] != Value(true))
    {
        return;
    }
    if (self["ef_glow_1"_v] == Value(noone))
    {
        const Value x = self["x"_v];
        const Value y = self["y"_v];
        camera_set_shake(12, 270);
        damage_flash(2);
        self["ef_glow_1"_v] = instance_create_layer(x, y - Value(390), self["layer"_v],
                                                    obj_effect_brainWashMashine_on);
        instance_create_layer(x, y - Value(390), self["layer"_v],
                              obj_effect_brainWashMachine_spark);
        const Value emitter = self["sfx_emitter"_v];
        audio_emitter_position(emitter, x, y, 0);
        self["hum_voice"_v] = audio_play_sound_on(emitter, kHum, true, 0);
        audio_sound_gain(kHum, global["sfx_vol"_v], 0);
        audio_emitter_position(emitter, x, y, 0);
        audio_play_sound_on(emitter, kStartSound, false, 0);
        audio_sound_gain(kStartSound, global["sfx_vol"_v], 0);
        if (instance_exists(obj_light_manager).truthy())
        {
            of(obj_light_manager)["shadow_alpha"_v] =
                of(obj_light_manager)["shadow_alpha"_v].get() + Value(0.2);
        }
    }
    Feed(self, "mainGlow"_v);
    Feed(self, "rayGlow"_v);
    Wiggle(self, "mainGlow"_v);
    Wiggle(self, "rayGlow"_v);
}

GAME_EVENT(obj_brainWashMachine, CleanUp, 0)
{
    event_inherited();
    // Only this machine's hum: another running machine keeps its own.
    if (self["hum_voice"_v] != Value(noone))
    {
        audio_stop_sound(self["hum_voice"_v]);
    }
    audio_emitter_free(self["sfx_emitter"_v]);
}

}  // namespace game
