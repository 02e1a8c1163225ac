// obj_floorButton: a pressure plate, pressed while a body (or, failing that, a lying item) lies on
// it. Each press and each release sounds on its emitter, leaves a noise trace and inverts every
// linked target, so a full press and release leaves the targets as they were; a press also bursts
// and flashes. It shows frame 1 while pressed, and a blue glow above it follows its state.
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/framework/sc_search.h"
#include "game/items/sc_item.h"
#include "game/world/ActivationLink.h"

namespace game
{

namespace obj_floorButton_detail
{

constexpr double kPressSound = 129;
constexpr double kReleaseSound = 74;
constexpr double kGlowSprite = 684;
constexpr int64_t kBlue = 4294924544;  // FFFF5900: only its low 24 bits are drawn

}  // namespace obj_floorButton_detail

GAME_EVENT(obj_floorButton, PreCreate, 0)
{
    event_inherited();
    link_clear_slots(self);
}

GAME_EVENT(obj_floorButton, Create, 0)
{
    using namespace obj_floorButton_detail;
    self["image_speed"_v] = 0;
    self["sfx_emitter"_v] = audio_npc_emitter_create(400, 1600);
    audio_emitter_position(self["sfx_emitter"_v], self["x"_v], self["y"_v], 0);
    self["activate"_v] = false;
    const Value glow =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_light", obj_light_preset);
    self["mainGlow"_v] = glow;
    of(glow)["light_wiggle_range"_v] = 0.5;
    of(glow)["max_light_strangth"_v] = 1;
    of(glow)["toggle_duration"_v] = 2;
    of(glow)["triger_inst"_v] = self["id"_v];
    of(glow)["image_blend"_v] = Value(kBlue);
    of(glow)["sprite_index"_v] = kGlowSprite;
    of(glow)["image_xscale"_v] = 1;
    of(glow)["image_yscale"_v] = 1;
    self["target_x_scale"_v] = 1;
    self["target_y_scale"_v] = 1;
    link_build_targets(self);
}

GAME_EVENT(obj_floorButton, Step, 0)
{
    using namespace obj_floorButton_detail;
    const Value vol = global["sfx_vol"_v];
    const Value l = self["bbox_left"_v], t = self["bbox_top"_v];
    const Value r = self["bbox_right"_v], b = self["bbox_bottom"_v];
    Value hit = collision_rectangle(l, t, r, b, obj_char, true, true);
    if (hit == Value(noone))
    {
        hit = collision_rectangle(l, t, r, b, obj_item_parent, true, true);
    }
    const bool pressed = hit != Value(noone);
    const bool changed =
        pressed ? self["activate"_v] == Value(false) : self["activate"_v] == Value(true);
    self["activate"_v] = pressed;
    self["image_index"_v] = pressed ? 1 : 0;
    if (changed)
    {
        if (pressed)
        {
            instance_create_layer(self["x"_v], self["y"_v], self["layer"_v],
                                  obj_effect_floorButton_on);
            damage_flash(2);
        }
        const double sound = pressed ? kPressSound : kReleaseSound;
        audio_play_sound_on(self["sfx_emitter"_v], sound, false, 0);
        audio_sound_gain(sound, vol, 0);
        audio_trace_create(self["x"_v].get(), self["y"_v].get(), 1);
        link_toggle_targets(self);
    }
    self["image_xscale"_v] += (self["target_x_scale"_v] - self["image_xscale"_v]) / 8;
    self["image_yscale"_v] += (self["target_y_scale"_v] - self["image_yscale"_v]) / 8;
}

GAME_EVENT(obj_floorButton, Draw, 0)
{
    draw_self();
}

GAME_EVENT(obj_floorButton, CleanUp, 0)
{
    audio_emitter_free(self["sfx_emitter"_v]);
    link_free_list(self, "activate_inst_list"_v);
    // The glow is the button's own: it goes with it rather than burning on where no button is.
    if (instance_exists(self["mainGlow"_v]).truthy())
    {
        instance_destroy(self["mainGlow"_v]);
    }
}

}  // namespace game
