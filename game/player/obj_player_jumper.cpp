// obj_player_jumper: the dash marker. The player throws it along its heading (speed 40,
// friction 0.5); it flies with momentum for 13 steps and then changes places with the player,
// leaving a burst at both ends, the arrival sound, a camera shake, a large noise trace and a
// flash where the player stood, and removes itself. While it flies it is drawn as a body 100
// pixels above its ground shadow, with a glowing trail following it.
#include "game/core/Game.h"
#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_search.h"
#include "game/items/sc_item.h"

namespace game
{

namespace obj_player_jumper_detail
{

constexpr double kThrowSound = 39;
constexpr double kArrivalSound = 24;
constexpr double kShadowSprite = 448;
constexpr double kBodySprite = 664;
constexpr int kFlightSteps = 13;

void PlayEffect(double sound)
{
    audio_play_sound(sound, 0, false);
    audio_sound_gain(sound, global["sfx_vol"_v], 0);
}

// Puts the marker where the player stands and the player (every one) where the marker was.
void Swap(Inst self)
{
    const Value px = of(obj_player)["x"_v];
    const Value py = of(obj_player)["y"_v];
    const Value jx = self["x"_v];
    const Value jy = self["y"_v];
    self["x"_v] = px;
    self["y"_v] = py;
    of(obj_player)["x"_v] = jx;
    of(obj_player)["y"_v] = jy;
    camera_set_shake(20, irandom_range(0, 360));
    instance_create_layer(px, py - Value(100), "Instances_effect", obj_effect_item_rabbitFootJump);
    instance_create_layer(jx, jy - Value(100), "Instances_effect", obj_effect_item_rabbitFootJump);
    PlayEffect(kArrivalSound);
    audio_trace_create(self["x"_v], self["y"_v], 3);
    damage_flash();
}

}  // namespace obj_player_jumper_detail

GAME_INHERITED_PRECREATE(obj_player_jumper)

GAME_EVENT(obj_player_jumper, Create, 0)
{
    customSpeed_create();
    self["teleport_timer"_v] = 0;
    self["glow_ef"_v] = noone;
    obj_player_jumper_detail::PlayEffect(obj_player_jumper_detail::kThrowSound);
    audio_trace_create(self["x"_v], self["y"_v], 1);
}

GAME_EVENT(obj_player_jumper, Step, 0)
{
    using namespace obj_player_jumper_detail;
    customSpeed_update(false);
    self["teleport_timer"_v] += 1;
    if (self["teleport_timer"_v] >= Value(kFlightSteps))
    {
        // A marker whose player is gone has no one to carry: it only ends.
        if (instance_exists(obj_player).truthy())
        {
            Swap(self);
        }
        instance_destroy();
    }
    if (self["glow_ef"_v] == Value(noone))
    {
        self["glow_ef"_v] = instance_create_layer(self["x"_v], self["y"_v], "Instances_effect",
                                                  obj_effect_item_rabbitFootGlow);
    }
    else if (instance_exists(self["glow_ef"_v]).truthy())
    {
        of(self["glow_ef"_v])["x"_v] = self["x"_v];
        of(self["glow_ef"_v])["y"_v] = self["y"_v];
    }
}

GAME_EVENT(obj_player_jumper, Draw, 0)
{
    using namespace obj_player_jumper_detail;
    draw_sprite_ext(kShadowSprite, 0, self["x"_v], self["y"_v], 1, 1, 0, 16777215, 1);
    draw_sprite_ext(kBodySprite, 0, self["x"_v], self["y"_v] - Value(100), 1, 1, 0, 16777215, 1);
}

// The trail stops with the marker.
GAME_EVENT(obj_player_jumper, Destroy, 0)
{
    if (self["glow_ef"_v] != Value(noone) && instance_exists(self["glow_ef"_v]).truthy())
    {
        of(self["glow_ef"_v])["destroy_activate"_v] = true;
    }
}

}  // namespace game
