// Props: what the damageable props, walls and hiding cover share (see Props.h).
#include "game/world/Props.h"

#include "game/framework/sc_hp_system.h"
#include "game/framework/sc_search.h"

namespace game::props
{

// Gives props their shared sounds, attached instances, damage step and drawing, all working on
// variables of the calling instance. For a flesh body the step and the draw are separate calls
// that meet in the hit-flash fields: the step reads a full flash as a fresh hit, and the draw
// shows it while any of it is left. Attached bars and hiding volumes get the owner's id, and the
// owner keeps theirs.
void PlaySfx(double sound)
{
    audio_play_sound(sound, 0, false);
    audio_sound_gain(sound, global["sfx_vol"_v], 0);
}

Value PlaySfxOn(const Value& emitter, double sound, bool loop)
{
    const Value voice = audio_play_sound_on(emitter, sound, loop, 0);
    // The gain is set on the sound asset, not on the returned voice, so other voices of the same
    // sound change with it.
    audio_sound_gain(sound, global["sfx_vol"_v], 0);
    return voice;
}

void MakeHpBar(Inst self, double dy)
{
    const Value bar = instance_create_layer(self["x"_v], self["y"_v] + Value(dy), "Instances_light",
                                            obj_gui_hpBar);
    self["hpBar_id"_v] = bar;
    of(bar)["target_id"_v] = self["id"_v];
}

void DrawHitFlash(Inst self, Jitter order)
{
    if (!(self["hitFlash_alpha"_v] > Value(0)))
    {
        return;
    }
    Value dx;
    Value dy;
    // Each choose takes the next random number. If the picks come out as -5 then 5, XFirst shifts
    // the copy by (-5, 5) and YFirst by (5, -5).
    if (order == Jitter::XFirst)
    {
        dx = choose(-5, 0, 5);
        dy = choose(-5, 0, 5);
    }
    else
    {
        dy = choose(-5, 0, 5);
        dx = choose(-5, 0, 5);
    }
    shader_set(kFlashShader);
    draw_sprite_ext(self["sprite_index"_v], self["image_index"_v], self["x"_v] + dx,
                    self["y"_v] + dy, self["image_xscale"_v], self["image_yscale"_v],
                    self["image_angle"_v], self["hitFlash_color"_v], self["hitFlash_alpha"_v]);
    shader_reset();
}

void FleshBodyStep(Inst self, double healSteps, double healDy)
{
    // Runs before the tests below so that they see the damage of this same step.
    damage_update(self["bbox_left"_v] - Value(50), self["bbox_top"_v] - Value(50),
                  self["bbox_right"_v] + Value(50), self["bbox_bottom"_v] + Value(50), "all");
    if (self["hitFlash_alpha"_v] == Value(1))
    {
        instance_create_layer(self["x"_v], self["y"_v] - Value(50), self["layer"_v],
                              obj_effect_npcBleed);
    }
    if (self["hp"_v] <= Value(0))
    {
        // This doesn't leave the function, so the healing call below still runs in the step that
        // destroys the body.
        instance_destroy();
    }
    damage_heal_auto(healSteps, true, self["x"_v], self["y"_v] - Value(healDy));
}

void DrawFleshBody(Inst self, Jitter order)
{
    // Drawn first, so that the prop and its flash lie over the shadow.
    draw_sprite_ext(kShadowSprite, 0, self["x"_v], self["y"_v], self["image_xscale"_v] * Value(4),
                    self["image_yscale"_v] * Value(2), 0, kWhite, 0.5);
    draw_self();
    DrawHitFlash(self, order);
}

void BreakingDestroy(Inst self, bool dropItem)
{
    event_inherited();
    // item_obj_index is read only on this path, so props that pass false need not define it.
    if (dropItem)
    {
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], self["item_obj_index"_v]);
    }
    PlaySfx(94);
    audio_trace_create(self["x"_v], self["y"_v], 1);
}

void MakeHideVolume(Inst owner)
{
    const Value volume =
        instance_create_layer(owner["x"_v], owner["y"_v], owner["layer"_v], obj_hideCollision);
    // Only the latest id is kept; an owner that makes several volumes must store each one before
    // the next call.
    owner["hideCollision_id"_v] = volume;
    // The sprite is copied once, so a later change of the owner's picture doesn't reach the volume
    // from here.
    of(volume)["sprite_index"_v] = owner["sprite_index"_v];
    of(volume)["target_id"_v] = owner["id"_v];
}

void DrawSelfIfShown(Inst self)
{
    if (sprite_exists(self["sprite_index"_v]).truthy())
    {
        draw_self();
    }
}

}  // namespace game::props
