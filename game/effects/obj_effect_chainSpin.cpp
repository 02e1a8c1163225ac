// obj_effect_chainSpin: a chain of the urn scene, drawn as its sprite stretched 3.88 times along
// its length and turning 2 to 3 degrees a step, and drawn once more as a fading glow (through
// shader 2, in white) in its first 50 frames. It makes no particles and no event of the effect
// base runs for it; it lives until something destroys it.
#include "game/core/Game.h"

namespace game
{

namespace obj_effect_chainSpin_detail
{

constexpr double kTilt = 15;
constexpr double kLength = 3.88;
constexpr double kSlowestSpin = 2;
constexpr double kFastestSpin = 3;
constexpr double kGlowShader = 2;
constexpr double kGlowFade = 0.02;

}  // namespace obj_effect_chainSpin_detail

GAME_INHERITED_PRECREATE(obj_effect_chainSpin)

GAME_EVENT(obj_effect_chainSpin, Create, 0)
{
    namespace detail = obj_effect_chainSpin_detail;
    self["image_angle"_v] = irandom_range(-detail::kTilt, detail::kTilt);
    self["image_xscale"_v] = detail::kLength;
    self["spin_speed"_v] = random_range(detail::kSlowestSpin, detail::kFastestSpin);
    self["image_glow_alpha"_v] = 1;
}

// The angle grows without bound.
GAME_EVENT(obj_effect_chainSpin, Step, 0)
{
    self["image_angle"_v] += self["spin_speed"_v].get();
}

GAME_EVENT(obj_effect_chainSpin, Draw, 0)
{
    namespace detail = obj_effect_chainSpin_detail;
    self["image_alpha"_v] = 1;
    draw_self();
    if (self["image_glow_alpha"_v].get() > Value(0))
    {
        shader_set(detail::kGlowShader);
        self["image_alpha"_v] = self["image_glow_alpha"_v].get();
        self["image_blend"_v] = 0xFFFFFF;
        self["image_glow_alpha"_v] -= detail::kGlowFade;
        // Drawn with the alpha from before the fade.
        draw_self();
        shader_reset();
    }
}

}  // namespace game
