/*
 * Exposes drawing, colour arithmetic and pixel reading to scripts as thin handlers over the
 * graphics layer. A handler picks its arguments by position through the short readers below, which
 * fix how a number, a colour or a switch is interpreted, and passes them on. Handlers that only
 * draw or set state mostly leave the result untouched. Nothing is stored here: lasting settings
 * live in g_drawState, in g_drawEventsEnabled or behind the Graphics_ and GR_ calls. The handlers
 * ignore the argument count they are given, so they depend on the counts in the table at the end,
 * which DrawFunctionRows hands out for registration.
 */
#include "Files/Function/Function_Draw.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics/DrawShapes.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/WindowViews.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Path/CPath.h"
#include "Files/Path/PathTable.h"
#include "Files/Run/FrameStep.h"
#include "Files/Variable/GameGlobals.h"

#include <algorithm>

namespace runner
{

namespace
{

// Single precision, meant for coordinates and amounts. Colours must not be read this way: above
// 16777216 a float cannot hold every whole number, so a colour with its top byte set would lose
// low bits.
float N(RValue* args, int i)
{
    return GetArgFloat(args, i);
}

// The conversion keeps the bit pattern, so -1 becomes 0xFFFFFFFF. Red sits in the low byte, then
// green, then blue, as make_colour_rgb packs them.
uint32_t C(RValue* args, int i)
{
    return static_cast<uint32_t>(GetArgInt32(args, i));
}

// Yields the same 1 or 0 as Positive, but by the runner's own rule for booleans.
int B(RValue* args, int i)
{
    return GetArgBool(args, i) ? 1 : 0;
}

// An outline read as a number: on when above 0.
int Positive(RValue* args, int i)
{
    // 0.3 counts as on, while 0 and every negative number count as off. Only draw_triangle and
    // draw_roundrect_ext read their outline this way; their coloured forms use B, so the two are
    // not interchangeable for odd values.
    return GetArgFloat(args, i) > 0.0f ? 1 : 0;
}

// ---- Draw state ------------------------------------------------------------------------------

void F_DrawSetColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_DrawSetColour(C(args, 0));
}

void F_DrawSetAlpha(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_DrawSetAlpha(N(args, 0));
}

void F_DrawGetColour(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // The top byte is masked off, so scripts get a plain 24-bit colour that compares equal to the
    // result of make_colour_rgb.
    SetRealResult(result, Graphics_DrawGetColour() & 0xFFFFFFu);
}

void F_DrawGetAlpha(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // Alpha is held as a byte, so what is read back is a multiple of 1/255 and may differ slightly
    // from what a script set: a byte of 128 reads as about 0.502.
    SetRealResult(result, g_drawState.alphaByte / 255.0);
}

void F_DrawSetCirclePrecision(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_SetCirclePrecision(GetArgInt32(args, 0));
}

void F_DrawGetCirclePrecision(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, Graphics_GetCirclePrecision());
}

void F_DrawClear(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Forces the top byte to 255, so this clear is opaque whatever the argument carries there:
    // 0x0000FF is passed on as 0xFF0000FF.
    Graphics_DrawClear(C(args, 0) | 0xFF000000u);
}

void F_DrawClearAlpha(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The alpha travels as its own argument, so the colour is passed on without touching its top
    // byte.
    Graphics_DrawClearAlpha(C(args, 0), N(args, 1));
}

// ---- Shapes ----------------------------------------------------------------------------------

void F_DrawPoint(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_DrawPoint(N(args, 0), N(args, 1));
}

void F_DrawPointColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_DrawPointColour(N(args, 0), N(args, 1), C(args, 2));
}

void F_DrawLine(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_DrawLine(N(args, 0), N(args, 1), N(args, 2), N(args, 3));
}

void F_DrawLineColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_DrawLineColour(N(args, 0), N(args, 1), N(args, 2), N(args, 3), C(args, 4), C(args, 5));
}

void F_DrawLineWidth(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_DrawLineWidth(N(args, 0), N(args, 1), N(args, 2), N(args, 3), N(args, 4));
}

void F_DrawLineWidthColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The width stays at index 4, as in the form without colours, and pushes the two colours to 5
    // and 6; draw_line_colour has them at 4 and 5.
    Graphics_DrawLineWidthColour(N(args, 0), N(args, 1), N(args, 2), N(args, 3), N(args, 4),
                                 C(args, 5), C(args, 6));
}

void F_DrawRectangle(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_DrawRectangle(N(args, 0), N(args, 1), N(args, 2), N(args, 3), B(args, 4));
}

void F_DrawRectangleColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Four colours take indexes 4 to 7, which moves the outline switch from 4 to 8.
    Graphics_DrawRectangleColour(N(args, 0), N(args, 1), N(args, 2), N(args, 3), C(args, 4),
                                 C(args, 5), C(args, 6), C(args, 7), B(args, 8));
}

void F_DrawRoundRect(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The corner size is fixed at 10 by 10. The ext form passes the script's arguments 4 and 5 in
    // the same two places.
    Graphics_DrawRoundRect(N(args, 0), N(args, 1), N(args, 2), N(args, 3), 10, 10, B(args, 4));
}

void F_DrawRoundRectColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Two colours instead of the rectangle's four, so the outline switch is at 6.
    Graphics_DrawRoundRectColours(N(args, 0), N(args, 1), N(args, 2), N(args, 3), 10, 10,
                                  C(args, 4), C(args, 5), B(args, 6));
}

void F_DrawRoundRectExt(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The corner sizes occupy 4 and 5, where the plain coloured form has its colours.
    Graphics_DrawRoundRect(N(args, 0), N(args, 1), N(args, 2), N(args, 3), N(args, 4), N(args, 5),
                           Positive(args, 6));
}

void F_DrawRoundRectColourExt(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // With both corner sizes and colours present, the colours move to 6 and 7 and the outline to
    // 8.
    Graphics_DrawRoundRectColours(N(args, 0), N(args, 1), N(args, 2), N(args, 3), N(args, 4),
                                  N(args, 5), C(args, 6), C(args, 7), B(args, 8));
}

void F_DrawEllipse(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_DrawEllipse(N(args, 0), N(args, 1), N(args, 2), N(args, 3), B(args, 4));
}

void F_DrawEllipseColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_DrawEllipseColours(N(args, 0), N(args, 1), N(args, 2), N(args, 3), C(args, 4),
                                C(args, 5), B(args, 6));
}

void F_DrawCircle(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_DrawCircle(N(args, 0), N(args, 1), N(args, 2), B(args, 3));
}

void F_DrawCircleColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_DrawCircleColour(N(args, 0), N(args, 1), N(args, 2), C(args, 3), C(args, 4),
                              B(args, 5));
}

void F_DrawTriangle(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_DrawTriangle(N(args, 0), N(args, 1), N(args, 2), N(args, 3), N(args, 4), N(args, 5),
                          Positive(args, 6));
}

void F_DrawTriangleColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Three points fill indexes 0 to 5, followed by three colours and the outline, ten arguments
    // in all. The outline goes through B here, not through Positive as in draw_triangle.
    Graphics_DrawTriangleColour(N(args, 0), N(args, 1), N(args, 2), N(args, 3), N(args, 4),
                                N(args, 5), C(args, 6), C(args, 7), C(args, 8), B(args, 9));
}

void F_DrawArrow(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_DrawArrow(N(args, 0), N(args, 1), N(args, 2), N(args, 3), N(args, 4));
}

void F_DrawButton(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_DrawButton(N(args, 0), N(args, 1), N(args, 2), N(args, 3), B(args, 4));
}

void F_DrawHealthbar(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Read into locals because each is used twice: as an end colour and as an input to the middle
    // one.
    const uint32_t minColour = C(args, 6);
    const uint32_t maxColour = C(args, 7);
    // The graphics call takes one argument more than the script supplies. The middle colour is
    // derived by merging the two end colours at 0.5 and slotted in between them.
    Graphics_DrawHealthbar(N(args, 0), N(args, 1), N(args, 2), N(args, 3), N(args, 4), C(args, 5),
                           minColour, GR_Colour_Merge(minColour, maxColour, 0.5f), maxColour,
                           GetArgInt32(args, 8), GetArgBool(args, 9), GetArgBool(args, 10));
}

void F_DrawPath(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The index comes straight from the script and may name no path, so the pointer has to be
    // tested before use.
    const CPath* path = Path_Get(GetArgInt32(args, 0));
    if (path == nullptr)
    {
        ReportRuntimeError("Trying to drawn non-existing path.");
        return;
    }
    // With the fourth argument true the script's x and y are ignored and zeros are passed;
    // otherwise they are handed on as the position for the path.
    if (GetArgBool(args, 3))
    {
        path->Draw(0, 0, true);
    }
    else
    {
        path->Draw(N(args, 1), N(args, 2), false);
    }
}

// ---- Colours ---------------------------------------------------------------------------------

template <int Shift>
void F_ColourGetChannel(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Shift picks the byte: 0 for red, 8 for green, 16 for blue. For 0x4080C0 these give 192, 128
    // and 64. Bits above the low 24 never reach the result.
    SetRealResult(result, (C(args, 0) >> Shift) & 0xFFu);
}

// The member pointer selects one component at compile time, so the hue, saturation and value
// built-ins share this body. Each call converts the whole colour, even though one component is
// returned.
template <float ColourHSV::*Component>
void F_ColourGetHSV(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, GR_Colour_ToHSV(C(args, 0)).*Component);
}

void F_MakeColourRGB(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // In 32-bit arithmetic without clamping: a channel above 255 runs into the next one.
    const uint32_t r = C(args, 0);
    const uint32_t g = C(args, 1);
    const uint32_t b = C(args, 2);
    // 255, 128, 0 gives 255 + 128 * 256 = 33023. A red of 300 gives 300, which reads back as red
    // 44 and green 1. The sum wraps as unsigned, and the cast then makes results with the top bit
    // set negative: a red of -1 with the others 0 returns -1.
    SetRealResult(result, static_cast<int32_t>(r + g * 256u + b * 65536u));
}

void F_MakeColourHSV(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, GR_Colour_FromHSV(GR_Colour_MakeHSV(N(args, 0), N(args, 1), N(args, 2))));
}

void F_MergeColour(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The amount is handed on as given; no range is enforced at this level.
    SetRealResult(result, GR_Colour_Merge(C(args, 0), C(args, 1), N(args, 2)));
}

// ---- Flags -----------------------------------------------------------------------------------

void F_ShaderEnableCornerId(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GR_SetCornerIdFlag(GetArgBool(args, 0));
}

void F_DrawEnableDrawEvent(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Only stores the flag; this call itself neither draws nor cancels anything.
    g_drawEventsEnabled = GetArgBool(args, 0);
}

void F_DrawEnableSwfAA(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    g_drawState.vectorAntiAlias = GetArgBool(args, 0);
}

void F_DrawSetSwfAALevel(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // 1.5 is stored as 1 and -2 as 0. std::clamp returns a reference to one of its arguments, all
    // temporaries here, so the value must be copied within this statement as it is.
    g_drawState.vectorAntiAliasLevel = std::clamp(N(args, 0), 0.0f, 1.0f);
}

void F_DrawGetSwfAALevel(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // Returns the stored level, so a script sees the clamped number. It passed through a float, so
    // 0.1 comes back as roughly 0.1000000015.
    SetRealResult(result, g_drawState.vectorAntiAliasLevel);
}

void F_DrawEnableSkeletonBlendModes(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    g_drawState.skeletonBlendModes = GetArgBool(args, 0);
    // Returns -1 whichever way the switch was set, so the result says nothing about the setting;
    // the getter below reports it.
    SetRealResult(result, -1);
}

void F_DrawGetEnableSkeletonBlendModes(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, g_drawState.skeletonBlendModes ? 1 : 0);
}

// The back-buffer pixel under room position (x, y), mapped through the view being drawn; 0 when
// nothing is read back. Without a view in use the position is taken as a window position.
uint32_t PixelAt(const RValue* args)
{
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    // These truncated positions are the fallback for when no view is in use, so they must be set
    // before the mapping call, which receives them by address. 10.9 becomes 10.
    int wx = static_cast<int>(x);
    int wy = static_cast<int>(y);
    GR_Window_RoomToWindow(g_gameGlobals.viewCurrent, x, y, &wx, &wy);
    return GR_GetBackBufferPixel(wx, wy);
}

void F_DrawGetPixel(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Drops the top byte so that the result can be compared with script colours. A pixel of
    // 0xFF0000FF gives 255 here and 4278190335 from draw_getpixel_ext.
    SetRealResult(result, static_cast<double>(PixelAt(args) & 0xFFFFFFu));
}

void F_DrawGetPixelExt(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // All 32 bits are kept. The conversion starts from an unsigned value, so a pixel with the top
    // bit set stays positive.
    SetRealResult(result, static_cast<double>(PixelAt(args)));
}

// The number in each row must cover the highest index its handler reads, since the handlers do not
// check: draw_healthbar reads up to index 10 and so has 11. The color and colour spellings are
// separate rows bound to the same handler, so a change to one count has to be made in both.
constexpr BuiltinRow kDrawFunctions[] = {
    {"draw_getpixel", F_DrawGetPixel, 2},
    {"draw_getpixel_ext", F_DrawGetPixelExt, 2},
    {"draw_enable_drawevent", F_DrawEnableDrawEvent, 1},
    {"draw_set_color", F_DrawSetColour, 1},
    {"draw_set_colour", F_DrawSetColour, 1},
    {"draw_set_alpha", F_DrawSetAlpha, 1},
    {"draw_get_color", F_DrawGetColour, 0},
    {"draw_get_colour", F_DrawGetColour, 0},
    {"draw_get_alpha", F_DrawGetAlpha, 0},
    {"make_color_rgb", F_MakeColourRGB, 3},
    {"make_colour_rgb", F_MakeColourRGB, 3},
    {"make_color_hsv", F_MakeColourHSV, 3},
    {"make_colour_hsv", F_MakeColourHSV, 3},
    {"color_get_red", F_ColourGetChannel<0>, 1},
    {"colour_get_red", F_ColourGetChannel<0>, 1},
    {"color_get_green", F_ColourGetChannel<8>, 1},
    {"colour_get_green", F_ColourGetChannel<8>, 1},
    {"color_get_blue", F_ColourGetChannel<16>, 1},
    {"colour_get_blue", F_ColourGetChannel<16>, 1},
    {"color_get_hue", F_ColourGetHSV<&ColourHSV::hue>, 1},
    {"colour_get_hue", F_ColourGetHSV<&ColourHSV::hue>, 1},
    {"color_get_saturation", F_ColourGetHSV<&ColourHSV::saturation>, 1},
    {"colour_get_saturation", F_ColourGetHSV<&ColourHSV::saturation>, 1},
    {"color_get_value", F_ColourGetHSV<&ColourHSV::value>, 1},
    {"colour_get_value", F_ColourGetHSV<&ColourHSV::value>, 1},
    {"merge_color", F_MergeColour, 3},
    {"merge_colour", F_MergeColour, 3},
    {"draw_clear", F_DrawClear, 1},
    {"draw_clear_alpha", F_DrawClearAlpha, 2},
    {"draw_point", F_DrawPoint, 2},
    {"draw_line", F_DrawLine, 4},
    {"draw_line_width", F_DrawLineWidth, 5},
    {"draw_rectangle", F_DrawRectangle, 5},
    {"draw_roundrect", F_DrawRoundRect, 5},
    {"draw_roundrect_ext", F_DrawRoundRectExt, 7},
    {"draw_triangle", F_DrawTriangle, 7},
    {"draw_circle", F_DrawCircle, 4},
    {"draw_ellipse", F_DrawEllipse, 5},
    {"draw_arrow", F_DrawArrow, 5},
    {"draw_button", F_DrawButton, 5},
    {"draw_healthbar", F_DrawHealthbar, 11},
    {"draw_path", F_DrawPath, 4},
    {"draw_point_color", F_DrawPointColour, 3},
    {"draw_point_colour", F_DrawPointColour, 3},
    {"draw_line_color", F_DrawLineColour, 6},
    {"draw_line_colour", F_DrawLineColour, 6},
    {"draw_line_width_color", F_DrawLineWidthColour, 7},
    {"draw_line_width_colour", F_DrawLineWidthColour, 7},
    {"draw_rectangle_color", F_DrawRectangleColour, 9},
    {"draw_rectangle_colour", F_DrawRectangleColour, 9},
    {"draw_roundrect_color", F_DrawRoundRectColour, 7},
    {"draw_roundrect_colour", F_DrawRoundRectColour, 7},
    {"draw_roundrect_color_ext", F_DrawRoundRectColourExt, 9},
    {"draw_roundrect_colour_ext", F_DrawRoundRectColourExt, 9},
    {"draw_triangle_color", F_DrawTriangleColour, 10},
    {"draw_triangle_colour", F_DrawTriangleColour, 10},
    {"draw_circle_color", F_DrawCircleColour, 6},
    {"draw_circle_colour", F_DrawCircleColour, 6},
    {"draw_ellipse_color", F_DrawEllipseColour, 7},
    {"draw_ellipse_colour", F_DrawEllipseColour, 7},
    {"draw_get_circle_precision", F_DrawGetCirclePrecision, 0},
    {"draw_set_circle_precision", F_DrawSetCirclePrecision, 1},
    {"shader_enable_corner_id", F_ShaderEnableCornerId, 1},
    {"draw_enable_skeleton_blendmodes", F_DrawEnableSkeletonBlendModes, 1},
    {"draw_get_enable_skeleton_blendmodes", F_DrawGetEnableSkeletonBlendModes, 0},
    {"draw_enable_swf_aa", F_DrawEnableSwfAA, 1},
    {"draw_set_swf_aa_level", F_DrawSetSwfAALevel, 1},
    {"draw_get_swf_aa_level", F_DrawGetSwfAALevel, 0},
};

}  // namespace

// The span points at the constant table itself, which lives as long as the program, so a caller
// may keep it without copying.
std::span<const BuiltinRow> DrawFunctionRows()
{
    return kDrawFunctions;
}

}  // namespace runner
