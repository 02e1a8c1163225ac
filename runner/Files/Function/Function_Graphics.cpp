/*
 * Registers the graphics and 3D groups of built-ins under a fixed order and implements the shared
 * sprite entry points, the draw_self built-in and the two flush built-ins. Families supply rows
 * that tie a name to a function, while two order tables here say which names belong to a group, in
 * what sequence and with what argument count. Each init function walks its table, looks every name
 * up among the rows and registers the ones it finds. The 3D init also sets the starting draw
 * state, which depends on the game's header, so the game data must be loaded before it runs.
 */
#include "Files/Function/Function_Graphics.h"

#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_Draw.h"
#include "Files/Function/Function_GpuState.h"
#include "Files/Function/Function_Matrix.h"
#include "Files/Function/Function_Skeleton.h"
#include "Files/Function/Function_SpriteDraw.h"
#include "Files/Function/Function_Surface.h"
#include "Files/Function/Function_Text.h"
#include "Files/Function/Function_Texture.h"
#include "Files/Function/Function_Window.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/FreePrimitives.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Lights.h"
#include "Files/Graphics/MatrixStack.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Run/GameData.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

#include <cmath>
#include <cstring>

namespace runner
{

namespace
{

// One entry of an order table. It holds no function: the name is the key by which FindRow finds
// the implementation, so a family can rearrange its rows without disturbing the registration
// order.
struct BuiltinName
{
    // Must match the row's name byte for byte, because the lookup is a case-sensitive strcmp.
    // Spelling variants such as color and colour therefore need an entry each, and a row each.
    const char* name;
    // The count handed to registration, taken from here and not from the row. Some gpu_set_*
    // entries hold -1, which is passed on unchanged.
    int argc;
};

using RowSource = std::span<const BuiltinRow> (*)();

// The families that supply rows to the graphics and 3D groups. A family joins by adding its
// row source here; the order tables below decide where its names go.
constexpr RowSource kRowSources[] = {
    &WindowFunctionRows,   &DrawFunctionRows,       &FreePrimitiveFunctionRows,
    &DrawSelfFunctionRows, &SpriteDrawFunctionRows, &TextureFunctionRows,
    &MatrixFunctionRows,   &TextFunctionRows,       &SurfaceFunctionRows,
    &GpuStateFunctionRows, &LightFunctionRows,      &SkeletonFunctionRows,
};

// Registration follows this sequence exactly. Section headings recur because the families
// interleave: draw_enable_drawevent, for example, sits between display_mouse_set and
// display_set_windows_alternate_sync. Sorting or grouping the entries by family would change the
// order in which the built-ins are registered.
constexpr BuiltinName kGraphicNames[] = {
    // window and display
    {"display_get_width", 0},
    {"display_get_height", 0},
    {"display_get_frequency", 0},
    {"display_get_orientation", 0},
    {"display_reset", 1},
    {"display_mouse_get_x", 0},
    {"display_mouse_get_y", 0},
    {"display_mouse_set", 2},
    // draw state, colours and shapes
    {"draw_enable_drawevent", 1},
    // window and display
    {"display_set_windows_alternate_sync", 1},
    {"display_set_ui_visibility", 1},
    {"display_set_timing_method", 1},
    {"display_get_timing_method", 0},
    {"display_set_sleep_margin", 1},
    {"display_get_sleep_margin", 0},
    {"window_set_visible", 1},
    {"window_get_visible", 0},
    {"window_set_fullscreen", 1},
    {"window_get_fullscreen", 0},
    {"window_set_showborder", 1},
    {"window_get_showborder", 0},
    {"window_set_showicons", 1},
    {"window_get_showicons", 0},
    {"window_set_stayontop", 1},
    {"window_get_stayontop", 0},
    {"window_set_sizeable", 1},
    {"window_get_sizeable", 0},
    {"window_set_caption", 1},
    {"window_get_caption", 0},
    {"window_set_cursor", 1},
    {"window_get_cursor", 0},
    {"window_set_color", 1},
    {"window_set_colour", 1},
    {"window_get_color", 0},
    {"window_get_colour", 0},
    {"window_set_min_width", 1},
    {"window_set_max_width", 1},
    {"window_set_min_height", 1},
    {"window_set_max_height", 1},
    {"window_set_position", 2},
    {"window_set_size", 2},
    {"window_set_rectangle", 4},
    {"window_center", 0},
    {"window_default", 0},
    {"window_get_x", 0},
    {"window_get_y", 0},
    {"window_get_width", 0},
    {"window_get_height", 0},
    {"window_get_visible_rects", 4},
    {"window_mouse_get_x", 0},
    {"window_mouse_get_y", 0},
    {"window_mouse_set", 2},
    {"window_view_mouse_get_x", 1},
    {"window_view_mouse_get_y", 1},
    {"window_view_mouse_set", 3},
    {"window_views_mouse_get_x", 0},
    {"window_views_mouse_get_y", 0},
    {"window_views_mouse_set", 2},
    // screen capture
    {"screen_save", 1},
    {"screen_save_part", 5},
    // draw state, colours and shapes
    {"draw_getpixel", 2},
    {"draw_getpixel_ext", 2},
    {"draw_set_color", 1},
    {"draw_set_colour", 1},
    {"draw_set_alpha", 1},
    {"draw_get_color", 0},
    {"draw_get_colour", 0},
    {"draw_get_alpha", 0},
    {"make_color_rgb", 3},
    {"make_colour_rgb", 3},
    {"make_color_hsv", 3},
    {"make_colour_hsv", 3},
    {"color_get_red", 1},
    {"colour_get_red", 1},
    {"color_get_green", 1},
    {"colour_get_green", 1},
    {"color_get_blue", 1},
    {"colour_get_blue", 1},
    {"color_get_hue", 1},
    {"colour_get_hue", 1},
    {"color_get_saturation", 1},
    {"colour_get_saturation", 1},
    {"color_get_value", 1},
    {"colour_get_value", 1},
    {"merge_color", 3},
    {"merge_colour", 3},
    {"draw_clear", 1},
    {"draw_clear_alpha", 2},
    {"draw_point", 2},
    {"draw_line", 4},
    {"draw_line_width", 5},
    {"draw_rectangle", 5},
    {"draw_roundrect", 5},
    {"draw_roundrect_ext", 7},
    {"draw_triangle", 7},
    {"draw_circle", 4},
    {"draw_ellipse", 5},
    {"draw_arrow", 5},
    {"draw_button", 5},
    {"draw_healthbar", 11},
    {"draw_path", 4},
    {"draw_point_color", 3},
    {"draw_point_colour", 3},
    {"draw_line_color", 6},
    {"draw_line_colour", 6},
    {"draw_line_width_color", 7},
    {"draw_line_width_colour", 7},
    {"draw_rectangle_color", 9},
    {"draw_rectangle_colour", 9},
    {"draw_roundrect_color", 7},
    {"draw_roundrect_colour", 7},
    {"draw_roundrect_color_ext", 9},
    {"draw_roundrect_colour_ext", 9},
    {"draw_triangle_color", 10},
    {"draw_triangle_colour", 10},
    {"draw_circle_color", 6},
    {"draw_circle_colour", 6},
    {"draw_ellipse_color", 7},
    {"draw_ellipse_colour", 7},
    {"draw_get_circle_precision", 0},
    {"draw_set_circle_precision", 1},
    // free primitives
    {"draw_primitive_begin", 1},
    {"draw_primitive_begin_texture", 2},
    {"draw_primitive_end", 0},
    {"draw_vertex", 2},
    {"draw_vertex_color", 4},
    {"draw_vertex_colour", 4},
    {"draw_vertex_texture", 4},
    {"draw_vertex_texture_color", 6},
    {"draw_vertex_texture_colour", 6},
    // sprite and font queries, text and sprite drawing
    {"sprite_get_uvs", 2},
    {"font_get_uvs", 2},
    {"font_get_info", 1},
    {"font_cache_glyph", 2},
    {"sprite_get_texture", 2},
    {"sprite_get_info", 1},
    {"font_get_texture", 1},
    // textures
    {"texture_get_width", 1},
    {"texture_get_height", 1},
    {"texture_preload", 1},
    {"texture_set_priority", 2},
    {"texture_global_scale", 1},
    {"texture_get_uvs", 1},
    // draw state, colours and shapes
    {"draw_get_font", 0},
    {"draw_set_font", 1},
    {"draw_get_halign", 0},
    {"draw_set_halign", 1},
    {"draw_get_valign", 0},
    {"draw_set_valign", 1},
    // sprite and font queries, text and sprite drawing
    {"string_width", 1},
    {"string_height", 1},
    {"string_width_ext", 3},
    {"string_height_ext", 3},
    {"draw_text", 3},
    {"draw_text_ext", 5},
    {"draw_text_transformed", 6},
    {"draw_text_ext_transformed", 8},
    {"draw_text_color", 8},
    {"draw_text_colour", 8},
    {"draw_text_transformed_color", 11},
    {"draw_text_transformed_colour", 11},
    {"draw_text_ext_color", 10},
    {"draw_text_ext_colour", 10},
    {"draw_text_ext_transformed_color", 13},
    {"draw_text_ext_transformed_colour", 13},
    // draw_self and flushes
    {"draw_self", 0},
    // sprite and font queries, text and sprite drawing
    {"draw_sprite", 4},
    {"draw_sprite_ext", 9},
    {"draw_sprite_pos", 11},
    {"draw_sprite_stretched", 6},
    {"draw_sprite_stretched_ext", 8},
    {"draw_sprite_part", 8},
    {"draw_sprite_part_ext", 12},
    {"draw_sprite_general", 16},
    {"draw_sprite_tiled", 4},
    {"draw_sprite_tiled_ext", 8},
    // draw state, colours and shapes
    {"shader_enable_corner_id", 1},
    // surfaces
    {"surface_create", 2},
    {"surface_create_ext", 3},
    {"surface_resize", 3},
    {"surface_free", 1},
    {"surface_exists", 1},
    {"surface_get_width", 1},
    {"surface_get_height", 1},
    {"surface_get_texture", 1},
    {"surface_get_target", 0},
    {"surface_set_target", 1},
    {"surface_get_target_ext", 1},
    {"surface_set_target_ext", 2},
    {"surface_reset_target", 0},
    {"surface_depth_disable", 1},
    {"surface_get_depth_disable", 0},
    {"draw_surface", 3},
    {"draw_surface_ext", 8},
    {"draw_surface_stretched", 5},
    {"draw_surface_stretched_ext", 7},
    {"draw_surface_part", 7},
    {"draw_surface_part_ext", 11},
    {"draw_surface_general", 15},
    {"draw_surface_tiled", 3},
    {"draw_surface_tiled_ext", 7},
    {"surface_save", 2},
    {"surface_save_part", 6},
    {"surface_getpixel", 3},
    {"surface_getpixel_ext", 3},
    {"surface_copy", 4},
    {"surface_copy_part", 8},
    // skeletons
    {"skeleton_animation_set", 1},
    {"skeleton_animation_get", 0},
    {"skeleton_animation_mix", 3},
    {"skeleton_animation_set_ext", 2},
    {"skeleton_animation_get_ext", 1},
    {"skeleton_animation_get_duration", 1},
    {"skeleton_animation_get_frames", 1},
    {"skeleton_animation_clear", 1},
    {"skeleton_skin_set", 2},
    {"skeleton_skin_get", 2},
    {"skeleton_attachment_set", 2},
    {"skeleton_attachment_get", 2},
    {"skeleton_attachment_create", 8},
    {"skeleton_attachment_create_colour", 10},
    {"skeleton_attachment_create_color", 10},
    {"skeleton_collision_draw_set", 1},
    {"skeleton_bone_data_get", 2},
    {"skeleton_bone_data_set", 2},
    {"skeleton_bone_state_get", 2},
    {"skeleton_bone_state_set", 2},
    {"draw_skeleton", 11},
    {"draw_skeleton_time", 11},
    {"draw_skeleton_instance", 4},
    {"draw_skeleton_collision", 9},
    // draw state, colours and shapes
    {"draw_enable_skeleton_blendmodes", 1},
    {"draw_get_enable_skeleton_blendmodes", 0},
    // skeletons
    {"skeleton_animation_list", 2},
    {"skeleton_skin_list", 2},
    {"skeleton_bone_list", 2},
    {"skeleton_slot_list", 2},
    {"skeleton_slot_data", 2},
    {"skeleton_slot_data_instance", 1},
    {"skeleton_slot_colour_set", 3},
    {"skeleton_slot_color_set", 3},
    {"skeleton_slot_colour_get", 1},
    {"skeleton_slot_color_get", 1},
    {"skeleton_slot_alpha_get", 1},
    {"skeleton_animation_get_frame", 1},
    {"skeleton_animation_set_frame", 2},
    {"skeleton_animation_get_event_frames", 2},
    {"skeleton_get_minmax", 0},
    {"skeleton_get_num_bounds", 0},
    {"skeleton_get_bounds", 1},
    {"skeleton_find_slot", 3},
    // draw state, colours and shapes
    {"draw_enable_swf_aa", 1},
    {"draw_set_swf_aa_level", 1},
    {"draw_get_swf_aa_level", 0},
};

// Works like the graphics table but for the second group. The family in this file feeds both:
// draw_self is listed in the graphics table, while draw_texture_flush and draw_flush stand here
// between the matrix entries. Adding a gpu_*, matrix or light built-in takes a row in its family
// and an entry here; a row alone is never registered by this code.
constexpr BuiltinName k3DNames[] = {
    // matrices
    {"matrix_get", 1},
    {"matrix_set", 2},
    {"matrix_build_identity", 0},
    {"matrix_build", 9},
    {"matrix_build_lookat", 9},
    {"matrix_build_projection_ortho", 4},
    {"matrix_build_projection_perspective", 4},
    {"matrix_build_projection_perspective_fov", 4},
    {"matrix_multiply", 2},
    {"matrix_transform_vertex", 4},
    // draw_self and flushes
    {"draw_texture_flush", 0},
    {"draw_flush", 0},
    // matrices
    {"matrix_stack_push", 0},
    {"matrix_stack_pop", 0},
    {"matrix_stack_set", 1},
    {"matrix_stack_clear", 0},
    {"matrix_stack_top", 0},
    {"matrix_stack_is_empty", 0},
    // GPU state
    {"gpu_set_blendenable", 1},
    {"gpu_set_ztestenable", 1},
    {"gpu_set_zfunc", 1},
    {"gpu_set_zwriteenable", 1},
    {"gpu_set_fog", -1},
    {"gpu_set_cullmode", 1},
    {"gpu_set_blendmode", 1},
    {"gpu_set_blendmode_ext", -1},
    {"gpu_set_blendmode_ext_sepalpha", -1},
    {"gpu_set_colorwriteenable", -1},
    {"gpu_set_colourwriteenable", -1},
    {"gpu_set_alphatestenable", 1},
    {"gpu_set_alphatestref", 1},
    {"gpu_set_texfilter", 1},
    {"gpu_set_texfilter_ext", 2},
    {"gpu_set_texrepeat", 1},
    {"gpu_set_texrepeat_ext", 2},
    {"gpu_set_tex_filter", 1},
    {"gpu_set_tex_filter_ext", 2},
    {"gpu_set_tex_repeat", 1},
    {"gpu_set_tex_repeat_ext", 2},
    {"gpu_set_tex_mip_filter", 1},
    {"gpu_set_tex_mip_filter_ext", 2},
    {"gpu_set_tex_mip_bias", 1},
    {"gpu_set_tex_mip_bias_ext", 2},
    {"gpu_set_tex_min_mip", 1},
    {"gpu_set_tex_min_mip_ext", 2},
    {"gpu_set_tex_max_mip", 1},
    {"gpu_set_tex_max_mip_ext", 2},
    {"gpu_set_tex_max_aniso", 1},
    {"gpu_set_tex_max_aniso_ext", 2},
    {"gpu_set_tex_mip_enable", 1},
    {"gpu_set_tex_mip_enable_ext", 2},
    {"gpu_get_blendenable", 0},
    {"gpu_get_ztestenable", 0},
    {"gpu_get_zfunc", 0},
    {"gpu_get_zwriteenable", 0},
    {"gpu_get_fog", 0},
    {"gpu_get_cullmode", 0},
    {"gpu_get_blendmode", 0},
    {"gpu_get_blendmode_ext", 0},
    {"gpu_get_blendmode_ext_sepalpha", 0},
    {"gpu_get_blendmode_src", 0},
    {"gpu_get_blendmode_dest", 0},
    {"gpu_get_blendmode_srcalpha", 0},
    {"gpu_get_blendmode_destalpha", 0},
    {"gpu_get_colorwriteenable", 0},
    {"gpu_get_colourwriteenable", 0},
    {"gpu_get_alphatestenable", 0},
    {"gpu_get_alphatestref", 0},
    {"gpu_get_texfilter", 0},
    {"gpu_get_texfilter_ext", 1},
    {"gpu_get_texrepeat", 0},
    {"gpu_get_texrepeat_ext", 1},
    {"gpu_get_tex_filter", 0},
    {"gpu_get_tex_filter_ext", 1},
    {"gpu_get_tex_repeat", 0},
    {"gpu_get_tex_repeat_ext", 1},
    {"gpu_get_tex_mip_filter", 0},
    {"gpu_get_tex_mip_filter_ext", 1},
    {"gpu_get_tex_mip_bias", 0},
    {"gpu_get_tex_mip_bias_ext", 1},
    {"gpu_get_tex_min_mip", 0},
    {"gpu_get_tex_min_mip_ext", 1},
    {"gpu_get_tex_max_mip", 0},
    {"gpu_get_tex_max_mip_ext", 1},
    {"gpu_get_tex_max_aniso", 0},
    {"gpu_get_tex_max_aniso_ext", 1},
    {"gpu_get_tex_mip_enable", 0},
    {"gpu_get_tex_mip_enable_ext", 1},
    {"gpu_push_state", 0},
    {"gpu_pop_state", 0},
    {"gpu_get_state", 0},
    {"gpu_set_state", 1},
    // lights
    {"draw_light_define_ambient", 1},
    {"draw_light_define_direction", 5},
    {"draw_light_define_point", 6},
    {"draw_light_enable", 2},
    {"draw_set_lighting", 1},
    {"draw_light_get_ambient", 0},
    {"draw_light_get", 1},
    {"draw_get_lighting", 0},
};

// Finds the row for a name by a linear search through the families, or returns null when none has
// it. Each lookup starts again from the first source, so the work grows with names times rows; it
// is done only while a group is being registered.
const BuiltinRow* FindRow(const char* name)
{
    // The order of the sources matters only if two families offer the same name: the earlier
    // source in kRowSources then wins and the later row is not reached.
    for (RowSource source : kRowSources)
    {
        for (const BuiltinRow& row : source())
        {
            if (std::strcmp(row.name, name) == 0)
            {
                // Points into the family's own table, not into the span, which is only a view. The
                // row sources must therefore return views of storage that outlives the call.
                return &row;
            }
        }
    }
    return nullptr;
}

// Registers a group by walking its order table from top to bottom, so the table alone controls the
// sequence, whichever family a row comes from.
void RegisterInOrder(std::span<const BuiltinName> order)
{
    for (const BuiltinName& entry : order)
    {
        // A name that no family supplies is skipped without an error, and the loop goes on with
        // the next entry. A misspelled name in either table thus shows up only as a built-in that
        // was not registered.
        if (const BuiltinRow* row = FindRow(entry.name); row != nullptr)
        {
            // The row contributes just its function. If the counts in the row and in the order
            // table differ, the one in the order table is registered, so a change to a built-in's
            // arguments has to be made there as well.
            RegisterBuiltinFunction(entry.name, row->function, entry.argc, 0);
        }
    }
}

// The subimage of the sprite entry points: a negative one is the instance's image index cut
// toward zero.
int32_t EntrySubimage(CInstance* self, int32_t subimage)
{
    // Without an instance there is no image index to fall back on, so a negative subimage is
    // passed through as it is, and the sprite's draw method receives it.
    if (subimage >= 0 || self == nullptr)
    {
        return subimage;
    }
    // With subimage -1 and an image index of 3.75 the result is 3; an index of -0.5 gives 0, where
    // rounding down would give -1.
    return static_cast<int32_t>(std::trunc(self->GetImageIndex()));
}

// Writes nothing to the result. If the self object yields no instance, the null is dealt with in
// Graphics_DrawSelf, which reports the error.
void F_DrawSelf(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    Graphics_DrawSelf(InstanceOf(self));
}

// Submits the vertices batched so far, without waiting for a state change to force it. The result
// is always 0.
void F_DrawFlush(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, 0);
    VertexBatch_Flush();
}

void F_DrawTextureFlush(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, 0);
    // The batch has to go first: vertices still waiting in it may use textures that the next call
    // flushes.
    VertexBatch_Flush();
    GR_Texture_FlushAll(false);
}

// The rows of this file's own family, reached through kRowSources like those of the others. Their
// order has no effect on registration.
constexpr BuiltinRow kDrawSelfFunctions[] = {
    {"draw_self", F_DrawSelf, 0},
    {"draw_texture_flush", F_DrawTextureFlush, 0},
    {"draw_flush", F_DrawFlush, 0},
};

}  // namespace

// Returns a view of a constant table with static lifetime, so pointers to its rows stay valid.
// FindRow calls this again for each name it has not found in an earlier source, so it should stay
// free of side effects.
std::span<const BuiltinRow> DrawSelfFunctionRows()
{
    return kDrawSelfFunctions;
}

// Only registers names; unlike the 3D counterpart it leaves the draw state alone.
void InitGraphicFunctions()
{
    RegisterInOrder(kGraphicNames);
}

// Registers the 3D group, then prepares the draw state for the kind of game that is loaded. Both
// version2 tests read the header, so calling this before the game data is filled in would pick the
// wrong branch.
void Init3DFunctions()
{
    RegisterInOrder(k3DNames);
    // The other branch takes the default from a freshly built DrawState and does not keep the
    // present value, so a second call after a different game was loaded still ends with the right
    // start colour.
    g_drawState.startColour = GameData().header.version2 ? 0xFFFFFFFFu : DrawState{}.startColour;
    if (GameData().header.version2)
    {
        // Only version2 games get their alpha, colour and matrix stack reset here. For the others
        // just startColour is written, and the current values stay as they were.
        Graphics_DrawSetAlpha(1.0f);
        Graphics_DrawSetColour(g_drawState.startColour);
        GetMatrixStack().clear();
    }
}

// Draws an instance with its own sprite, position, scale, angle, blend and alpha. The image index
// goes to Draw with its fraction intact, whereas the two functions below pass a whole subimage.
void Graphics_DrawSelf(CInstance* self)
{
    // The null test on self comes before the sprite lookup, so a missing instance and a missing
    // sprite end in the same error.
    CSprite* sprite = self != nullptr ? Sprite_Get(self->spriteIndex) : nullptr;
    if (sprite == nullptr)
    {
        ReportRuntimeError("Trying to draw non-existing sprite.");
        return;
    }
    // Names the instance for the duration of Draw. The error return lies above this line, so every
    // path that sets it also clears it.
    Graphics_SetCurrentDrawingInstance(self);
    sprite->Draw(self->GetImageIndex(), self->x, self->y, self->xScale, self->yScale, self->angle,
                 self->blend, self->alpha);
    // Resets to null, not to the earlier value: a caller that had set a current drawing instance
    // itself must set it again afterwards.
    Graphics_SetCurrentDrawingInstance(nullptr);
}

// Draws a sprite by index at a position, with no scale, angle, colour or alpha passed on. The
// instance serves only to resolve a negative subimage and may be null; it is not made the current
// drawing instance.
void Graphics_DrawSprite(CInstance* self, uint32_t sprite, int32_t subimage, float x, float y)
{
    // The index arrives unsigned but is looked up and reported as signed, so 0xFFFFFFFF is treated
    // as -1 and appears as -1 in the message.
    CSprite* s = Sprite_Get(static_cast<int32_t>(sprite));
    if (s == nullptr)
    {
        ReportRuntimeError("Unable to render sprite %d\n", static_cast<int>(sprite));
        return;
    }
    s->DrawSimple(EntrySubimage(self, subimage), x, y);
}

// The full form of the sprite entry point, with the same rules for the instance, the subimage and
// an unknown sprite. All drawing attributes come from the arguments; the instance's own scale,
// angle, blend and alpha are ignored.
void Graphics_DrawSpriteExt(CInstance* self, uint32_t sprite, int32_t subimage, float x, float y,
                            float xscale, float yscale, float angle, uint32_t colour, float alpha)
{
    CSprite* s = Sprite_Get(static_cast<int32_t>(sprite));
    if (s == nullptr)
    {
        ReportRuntimeError("Unable to render sprite %d\n", static_cast<int>(sprite));
        return;
    }
    // The mask drops the top byte of the colour, so 0xFF0000FF is passed as 0x0000FF and opacity
    // comes from the alpha argument alone. The subimage is cut to an integer before it becomes a
    // float again, so an image index of 2.9 draws as 2.0.
    s->Draw(static_cast<float>(EntrySubimage(self, subimage)), x, y, xscale, yscale, angle,
            colour & 0xFFFFFFu, alpha);
}

}  // namespace runner
