// obj_light_manager: the darkness of a room. Its shadow_alpha is the room's darkness level (0 day,
// 1 full night); every Draw eases it a sixteenth of the way to target_shadow_alpha, fills a
// view-sized darkness surface with black at that level, lets every light (obj_light and its
// descendants, visible or not) draw into it under the subtract blend, so that a pixel drawn
// with alpha a keeps 1 - a of the darkness there, and lays the surface over the camera's visible
// rectangle. The moment the level reaches full night (nightfall) and leaves it (daybreak) shakes
// the camera towards the player and starts the colour fringe; nightfall also brings the night
// dust and sound 98. Its Draw GUI runs the fringe, the depth of field and the hiding vignette.
//
// The surface is made at the first Draw, made again whenever it was lost, and freed when the
// manager goes (its Clean Up, also at room end). Without a camera manager in the room there is no
// view to darken: the level still eases and nightfall and daybreak still happen, but nothing is
// drawn.
#include "game/core/Game.h"
#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_draw_SHADER.h"
#include "game/lighting/lighting_shared.h"

namespace game
{

namespace obj_light_manager_detail
{

constexpr double kEasing = 16;
constexpr double kBlendNormal = 0;
constexpr double kBlendSubtract = 3;
constexpr double kDrawEvent = 8;
constexpr double kWhite = 16777215;
constexpr double kShake = 80;
constexpr double kFringe = 0.15;
constexpr double kFringeFade = 0.001;
constexpr double kNightSound = 98;
constexpr double kDofMap = 491;
constexpr double kVignetteMap = 566;
constexpr double kVignetteEasing = 8;
constexpr double kVignetteShown = 0.01;

// Steps 5 to 11 of the darkness pass: the surface, the lights cut into it, the composite.
void DrawDarkness(Inst self)
{
    const Target camera = of(obj_camera_manager);
    if (!surface_exists(self["light_surface"_v]).truthy())
    {
        self["light_surface"_v] = surface_create(camera["view_h_size"_v], camera["view_v_size"_v]);
    }
    const Value surface = self["light_surface"_v];
    surface_set_target(surface);
    camera_apply(camera["camera"_v]);
    draw_clear_alpha(0, self["shadow_alpha"_v]);
    // Set once: a light that changes the blend mode changes it for the lights after it.
    gpu_set_blendmode(kBlendSubtract);
    for ([[maybe_unused]] Inst light : with(obj_light))
    {
        event_perform(kDrawEvent, 0);
    }
    gpu_set_blendmode(kBlendNormal);
    surface_reset_target();
    draw_surface_ext(surface, camera["view_x_start"_v], camera["view_y_start"_v], camera["zoom"_v],
                     camera["zoom"_v], 0, kWhite, 1);
}

// The shake of nightfall and daybreak: from the manager towards the player, when there is one.
void ShakeTowardsPlayer(Inst self)
{
    if (instance_exists(obj_player).truthy())
    {
        camera_set_shake(kShake, point_direction(self["x"_v], self["y"_v], of(obj_player)["x"_v],
                                                 of(obj_player)["y"_v]));
    }
}

void Nightfall(Inst self)
{
    if (!instance_exists(obj_effect_nightDust).truthy())
    {
        instance_create_layer(0, 0, self["layer"_v], obj_effect_nightDust);
    }
    ShakeTowardsPlayer(self);
    self["transition_ef_strangth"_v] = kFringe;
    self["transition_ef_activate"_v] = true;
    audio_play_sound(kNightSound, 0, false);
    // The sound-effect volume comes from the options; before they are read the sound keeps its
    // own gain.
    if (variable_global_exists("sfx_vol").truthy())
    {
        audio_sound_gain(kNightSound, global["sfx_vol"_v], 0);
    }
}

void Daybreak(Inst self)
{
    ShakeTowardsPlayer(self);
    self["transition_ef_strangth"_v] = kFringe;
    self["transition_ef_activate"_v] = false;
}

}  // namespace obj_light_manager_detail

GAME_EVENT(obj_light_manager, PreCreate, 0)
{
    event_inherited();
    self["shadow_alpha"_v] = 0;
    self["target_shadow_alpha"_v] = 0;
}

GAME_EVENT(obj_light_manager, Create, 0)
{
    self["light_surface"_v] = -1;
    self["light_draw"_v] = true;
    self["transition_ef_activate"_v] = false;
    self["transition_ef_strangth"_v] = 0;
    self["vignette_amount"_v] = 0;
    self["vignette_target_amount"_v] = 0;
}

GAME_EVENT(obj_light_manager, Draw, 0)
{
    namespace lm = obj_light_manager_detail;
    if (self["light_draw"_v].get() == Value(true))
    {
        self["target_shadow_alpha"_v] = clamp(self["target_shadow_alpha"_v], 0, 1);
        self["shadow_alpha"_v] +=
            (self["target_shadow_alpha"_v] - self["shadow_alpha"_v]) / Value(lm::kEasing);
        self["shadow_alpha"_v] = clamp(self["shadow_alpha"_v], 0, 1);
        if (instance_exists(obj_camera_manager).truthy())
        {
            lm::DrawDarkness(self);
        }
    }
    const bool fullNight = lighting_shared::FullNightAt(self["shadow_alpha"_v]);
    if (fullNight && self["transition_ef_activate"_v].get() == Value(false))
    {
        lm::Nightfall(self);
    }
    if (!fullNight && self["transition_ef_activate"_v].get() == Value(true))
    {
        lm::Daybreak(self);
    }
}

GAME_EVENT(obj_light_manager, Draw, 64)
{
    namespace lm = obj_light_manager_detail;
    if (self["transition_ef_strangth"_v].get() > Value(0))
    {
        draw_SHADER_sceneFringe(self["transition_ef_strangth"_v]);
        self["transition_ef_strangth"_v] -= lm::kFringeFade;
    }
    draw_SHADER_DOF(lm::kDofMap);
    if (instance_exists(obj_player).truthy())
    {
        const bool hiding = of(obj_player)["detection_scale"_v].get() <= Value(0);
        self["vignette_target_amount"_v] = hiding ? 1 : 0;
        self["vignette_amount"_v] +=
            (self["vignette_target_amount"_v] - self["vignette_amount"_v]) /
            Value(lm::kVignetteEasing);
        if (self["vignette_amount"_v].get() > Value(lm::kVignetteShown))
        {
            draw_SHADER_vignette(lm::kVignetteMap, self["vignette_amount"_v]);
        }
    }
}

GAME_EVENT(obj_light_manager, CleanUp, 0)
{
    if (surface_exists(self["light_surface"_v]).truthy())
    {
        surface_free(self["light_surface"_v]);
    }
}

}  // namespace game
