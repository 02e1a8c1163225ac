// sc_draw_SHADER: the screen shader passes (see sc_draw_SHADER.h).
#include "game/framework/sc_draw_SHADER.h"

namespace game
{

namespace sc_draw_SHADER_detail
{

constexpr double kFringeShader = 1;
constexpr double kVignetteShader = 5;
constexpr double kDofShader = 6;
// The blur spread of the depth of field.
constexpr double kDofScale = 0.015;
// The os_type on which the passes take the GUI's aspect ratio; every other platform takes 1.
constexpr double kRatioOsType = 4;

// The caller's vRatio, as every pass sets it first.
void SetRatio(Inst self)
{
    self["vRatio"_v] = self["os_type"_v] == Value(kRatioOsType)
                           ? display_get_gui_width() / display_get_gui_height()
                           : Value(1);
}

void DrawApplicationSurface(Inst self)
{
    draw_surface(self["application_surface"_v], 0, 0);
}

// The rows of the application surface, as fractions of its height, where the depth-of-field map
// is 0 for the filtered look-up as well: the map is 0 in the middle half of the height and its
// texels are a 128th of it, so a margin of more than half a texel keeps a neighbouring
// non-zero texel out of the filter.
constexpr double kDofMap = 491;
constexpr double kDofSharpFrom = 0.26;
constexpr double kDofSharpTo = 0.74;

// The depth of field over the application surface with the shader set. Where the map is 0 the
// blur's 25 taps all read the pixel itself, so those rows are copied unblended (the pass writes
// its pixels, not a blend of them) and only the rows above and below go through the shader.
void DrawDepthOfField(Inst self, const Value& map)
{
    const Value surface = self["application_surface"_v];
    if (map != Value(kDofMap))
    {
        draw_surface(surface, 0, 0);
        return;
    }
    const Value width = surface_get_width(surface);
    const Value height = surface_get_height(surface);
    const Value from = ceil(height * Value(kDofSharpFrom));
    const Value to = floor(height * Value(kDofSharpTo));
    draw_surface_part(surface, 0, 0, width, from, 0, 0);
    draw_surface_part(surface, 0, to, width, height - to, 0, to);
    shader_reset();
    const Value blending = gpu_get_blendenable();
    gpu_set_blendenable(false);
    draw_surface_part(surface, 0, from, width, to - from, 0, from);
    gpu_set_blendenable(blending);
}

}  // namespace sc_draw_SHADER_detail

GAME_SCRIPT(draw_SHADER_sceneFringe)
{
    using namespace sc_draw_SHADER_detail;
    const Value threshold = args[0];

    SetRatio(self);
    const Value uRatio = shader_get_uniform(kFringeShader, "u_vRatio");
    const Value uThreshold = shader_get_uniform(kFringeShader, "u_threshold");
    shader_set(kFringeShader);
    shader_set_uniform_f(uRatio, self["vRatio"_v]);
    shader_set_uniform_f(uThreshold, threshold);
    DrawApplicationSurface(self);
    shader_reset();
    return undefined;
}

GAME_SCRIPT(draw_SHADER_DOF)
{
    using namespace sc_draw_SHADER_detail;
    SetRatio(self);
    self["dof_map0"_v] = args[0];

    const Value uRatio = shader_get_uniform(kDofShader, "u_vRatio");
    const Value uScale = shader_get_uniform(kDofShader, "u_scale");
    const Value stage = shader_get_sampler_index(kDofShader, "sampler0");
    const Value texture = sprite_get_texture(self["dof_map0"_v], 0);
    shader_set(kDofShader);
    shader_set_uniform_f(uRatio, self["vRatio"_v]);
    shader_set_uniform_f(uScale, kDofScale);
    // The repeat stays on for the stage after the pass.
    gpu_set_texrepeat_ext(stage, true);
    texture_set_stage(stage, texture);
    DrawDepthOfField(self, self["dof_map0"_v]);
    shader_reset();
    return undefined;
}

GAME_SCRIPT(draw_SHADER_vignette)
{
    using namespace sc_draw_SHADER_detail;
    const Value map = args[0];
    const Value amount = args[1];

    SetRatio(self);
    const Value uRatio = shader_get_uniform(kVignetteShader, "u_vRatio");
    const Value stage = shader_get_sampler_index(kVignetteShader, "sampler0");
    const Value texture = sprite_get_texture(map, 0);
    const Value uAmount = shader_get_uniform(kVignetteShader, "u_amount");
    shader_set(kVignetteShader);
    shader_set_uniform_f(uRatio, self["vRatio"_v]);
    shader_set_uniform_f(uAmount, amount);
    texture_set_stage(stage, texture);
    DrawApplicationSurface(self);
    shader_reset();
    return undefined;
}

GAME_SCRIPT_FILE(sc_draw_SHADER)
{
    GAME_BIND(draw_SHADER_sceneFringe);
    GAME_BIND(draw_SHADER_DOF);
    GAME_BIND(draw_SHADER_vignette);
}

}  // namespace game
