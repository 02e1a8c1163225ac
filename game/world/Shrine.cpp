// Shrine: the bleeding shrines' scene (see Shrine.h).
#include "game/world/Shrine.h"

#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_search.h"
#include "game/items/sc_hand.h"
#include "game/world/Props.h"

namespace game::shrine
{

namespace shrine_detail
{

// Counted in DrawScene calls, the one that bleeds included: the timer reaches 1 in that call, so
// the climax comes 119 calls later.
constexpr double kClimaxFrames = 120;
constexpr int kRays = 5;

// A shake towards the player; none in a room without one.
void Shake(Inst self, double strength)
{
    if (!instance_exists(obj_player).truthy())
    {
        return;
    }
    camera_set_shake(strength, point_direction(self["x"_v], self["y"_v], of(obj_player)["x"_v],
                                               of(obj_player)["y"_v]));
}

}  // namespace shrine_detail

// Sets the state that DrawScene steps through. The caller's `bleed` is kept on the instance as a
// method, so DrawScene can run it without knowing which function a shrine type uses.
void Create(Inst self, ScriptFunction bleed)
{
    self["handle_id"_v] = handle_create(self["id"_v], 0, -50, true);
    self["cut_timer"_v] = 0;
    self["cut_numb"_v] = 0;
    self["context_id"_v] = kStoryKey;
    self["shrine_bleed"_v] = MakeMethod(bleed, self);
    self["activate"_v] = false;
}

void Bleed(Inst self)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    // Room y grows downwards, so subtracting 100 puts most of the effects above the shrine's
    // origin.
    const Value up = y - Value(100);
    for (double sound : {72.0, 28.0})
    {
        props::PlaySfx(sound);
        audio_trace_create(x, y, 1);
    }
    shrine_detail::Shake(self, 160);
    instance_create_layer(x, up, self["layer"_v], obj_effect_bloodFlower_bleed);
    instance_create_layer(x, up, self["layer"_v], obj_effect_bloodFlower_bloodStain);
    instance_create_layer(x, y, self["layer"_v], obj_effect_bloodFlower_explode);
    instance_create_layer(x, up, "Instances_light", obj_bloodFlower_lightDeathSpot);
    instance_create_layer(x, up, self["layer"_v], obj_effect_bloodGlitch);
    for (int i = 0; i < shrine_detail::kRays; ++i)
    {
        const Value ray =
            instance_create_layer(x, up, "Instances_light", obj_bloodFlower_lightDeathSport);
        // Each ray gets its own random angle; all five start from the same point.
        of(ray)["image_angle"_v] = irandom_range(0, 360);
    }
}

void Outburst(Inst self, double sound)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    shrine_detail::Shake(self, 160);
    camera_set_now_zoom(0.6);
    instance_create_layer(x, y, "instances_gui", obj_shader_sceneFringe_creater);
    instance_create_layer(x, y - Value(950), self["layer"_v], obj_effect_bloodStorm);
    instance_create_layer(x, y - Value(500), self["layer"_v], obj_effect_teethExplode);
    props::PlaySfx(sound);
}

// Runs the scene by `cut_numb`: 0 waits for the handle, 1 counts towards the climax, 2 matches
// neither branch, so bleed and climax happen once per Create.
bool DrawScene(Inst self, const Look& look)
{
    event_inherited();
    const bool used = handle_get(self["handle_id"_v]) == Value(true);
    if (used && self["cut_numb"_v] == Value(0))
    {
        call_method(self["shrine_bleed"_v]);
        self["cut_numb"_v] += 1;
        self["sprite_index"_v] = look.bledSprite;
    }
    // Tests the stage alone, not `used`: once bled, the scene runs on to its climax whatever the
    // handle then reads.
    if (self["cut_numb"_v] == Value(1))
    {
        self["cut_timer"_v] += 1;
        if (self["cut_timer"_v] >= Value(shrine_detail::kClimaxFrames))
        {
            // The flower is granted here, at the climax, not when the shrine is used.
            global["nightFlower"_v] += 1;
            Outburst(self, look.climaxSound);
            self["activate"_v] = true;
            self["cut_numb"_v] += 1;
            self["cut_timer"_v] = 0;
        }
    }
    // Reports the handle's state as read before the bleed, not whether the climax has passed;
    // `activate` tells that.
    return used;
}

}  // namespace game::shrine
