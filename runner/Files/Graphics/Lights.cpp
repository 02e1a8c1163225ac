/*
 * Implements the light built-ins over one table, g_lights, and forwards each change to the device
 * as it is made. A setter reads its arguments, checks the light index where it takes one, writes
 * the table and then calls the matching GR_ function. The getters and Lights_GetUniformValues read
 * the table alone, so a setter that skipped the table would leave scripts and shader uniforms out
 * of step with the device. Defining a light and switching it on are separate steps that can come
 * in either order.
 */
#include "Files/Graphics/Lights.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"

#include <cmath>

namespace runner
{

namespace
{

constexpr const char* kIndexError =
    "Light index out of range - must be between 0 and 7 (inclusive)";

// Colours are held as four floats from 0 to 1, and enable is a float so that it can serve as a
// multiplier. Before any call the lights are switched off with zero positions, and the ambient
// colour has all its bits set.
struct LightTable
{
    std::array<int32_t, kLightCount> kind{};
    std::array<float, kLightCount> enable{};
    std::array<std::array<float, 4>, kLightCount> direction{};
    std::array<std::array<float, 4>, kLightCount> posRange{};
    std::array<std::array<float, 4>, kLightCount> colour{};
    uint32_t ambient = 0xFFFFFFFFu;
    bool lighting = false;
} g_lights;

std::array<float, 4> ColourEntry(uint32_t word)
{
    // The lowest byte comes first: 0xFF0000FF gives {1, 0, 0, 1}. F_DrawLightGet packs the entries
    // back in the same order.
    return {static_cast<float>(word & 0xFF) / 255.0f,
            static_cast<float>((word >> 8) & 0xFF) / 255.0f,
            static_cast<float>((word >> 16) & 0xFF) / 255.0f,
            static_cast<float>((word >> 24) & 0xFF) / 255.0f};
}

// The light index of argument 0, or -1 after the error; negative indexes are out of range.
int LightIndex(const RValue* args, const char* message)
{
    // The cast to unsigned lets one comparison catch both ends: -1 becomes 0xFFFFFFFF, far above
    // the limit.
    const auto index = static_cast<uint32_t>(GetArgInt32(args, 0));
    if (index >= static_cast<uint32_t>(kLightCount))
    {
        ReportRuntimeError("%s", message);
        return -1;
    }
    return static_cast<int>(index);
}

void F_DrawLightDefineAmbient(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const auto colour = static_cast<uint32_t>(GetArgInt32(args, 0));
    g_lights.ambient = colour;
    GR_D3D_SetAmbientLight(colour);
}

void F_DrawLightDefineDirection(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int i = LightIndex(args, kIndexError);
    if (i < 0)
    {
        return;
    }
    const float dx = GetArgFloat(args, 1);
    const float dy = GetArgFloat(args, 2);
    const float dz = GetArgFloat(args, 3);
    // The top byte is forced to 0xFF, so a plain 24-bit colour is stored with a fourth entry of 1.
    const uint32_t colour = static_cast<uint32_t>(GetArgInt32(args, 4)) | 0xFF000000u;
    // A zero vector gives non-numbers, kept as they are.
    const float scale = 1.0f / std::sqrt(dx * dx + dy * dy + dz * dz);
    const float nx = dx * scale;
    const float ny = dy * scale;
    const float nz = dz * scale;
    const auto at = static_cast<size_t>(i);
    // The table keeps the reversed unit vector while the device call below gets the forward one:
    // arguments (0, 0, 2) give a scale of 0.5, a stored z of -1 and a z of 1 for the device.
    g_lights.direction[at] = {-nx, -ny, -nz, 1.0f};
    g_lights.posRange[at] = {};
    g_lights.kind[at] = kLightDirectional;
    g_lights.colour[at] = ColourEntry(colour);
    GR_D3D_SetDirectionalLight(i, nx, ny, nz, colour);
}

void F_DrawLightDefinePoint(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int i = LightIndex(args, kIndexError);
    if (i < 0)
    {
        return;
    }
    const float x = GetArgFloat(args, 1);
    const float y = GetArgFloat(args, 2);
    const float z = GetArgFloat(args, 3);
    const float range = GetArgFloat(args, 4);
    const uint32_t colour = static_cast<uint32_t>(GetArgInt32(args, 5)) | 0xFF000000u;
    const auto at = static_cast<size_t>(i);
    g_lights.kind[at] = kLightPoint;
    // Clearing the direction drops what an earlier directional definition left in this slot, so
    // the uniforms carry one kind of placement per light.
    g_lights.direction[at] = {};
    g_lights.posRange[at] = {x, y, z, range};
    g_lights.colour[at] = ColourEntry(colour);
    GR_D3D_SetPointLight(i, x, y, z, range, colour);
}

void F_DrawLightEnable(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int i = LightIndex(args, kIndexError);
    if (i < 0)
    {
        return;
    }
    const bool enable = GetArgBool(args, 1);
    g_lights.enable[static_cast<size_t>(i)] = enable ? 1.0f : 0.0f;
    GR_D3D_SetLightEnable(i, enable);
}

void F_DrawSetLighting(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    g_lights.lighting = GetArgBool(args, 0);
    GR_SetLighting(g_lights.lighting);
}

void F_DrawLightGetAmbient(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, static_cast<double>(g_lights.ambient));
}

void F_DrawLightGet(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Both error paths return without writing result.
    if (argc != 1)
    {
        ReportRuntimeError(
            "draw_light_get() - wrong number of arguments - should take light index");
        return;
    }
    const int i = LightIndex(args, "draw_light_get() - light index out of range");
    if (i < 0)
    {
        return;
    }
    const auto at = static_cast<size_t>(i);
    // A directional light reports the stored, reversed vector, not the one the script passed in. A
    // light that was never defined reports four zeros here.
    const std::array<float, 4>& place =
        g_lights.kind[at] == kLightPoint ? g_lights.posRange[at] : g_lights.direction[at];
    uint32_t word = 0;
    for (int c = 0; c < 4; ++c)
    {
        const auto byte =
            static_cast<uint32_t>(g_lights.colour[at][static_cast<size_t>(c)] * 255.0f);
        word |= (byte & 0xFFu) << (8 * c);
    }
    const double values[] = {g_lights.enable[at],
                             static_cast<double>(g_lights.kind[at]),
                             place[0],
                             place[1],
                             place[2],
                             place[3],
                             static_cast<double>(word)};
    SetRealArrayResult(result, values);
}

void F_DrawGetLighting(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, g_lights.lighting ? 1.0 : 0.0);
}

constexpr BuiltinRow kLightFunctions[] = {
    {"draw_light_define_ambient", F_DrawLightDefineAmbient, 1},
    {"draw_light_define_direction", F_DrawLightDefineDirection, 5},
    {"draw_light_define_point", F_DrawLightDefinePoint, 6},
    {"draw_light_enable", F_DrawLightEnable, 2},
    {"draw_set_lighting", F_DrawSetLighting, 1},
    {"draw_light_get_ambient", F_DrawLightGetAmbient, 0},
    {"draw_light_get", F_DrawLightGet, 1},
    {"draw_get_lighting", F_DrawGetLighting, 0},
};

}  // namespace

LightUniformValues Lights_GetUniformValues()
{
    LightUniformValues u;
    u.ambient = ColourEntry(g_lights.ambient);
    for (size_t i = 0; i < static_cast<size_t>(kLightCount); ++i)
    {
        for (size_t c = 0; c < 4; ++c)
        {
            u.direction[i * 4 + c] = g_lights.direction[i][c];
            u.posRange[i * 4 + c] = g_lights.posRange[i][c];
            // Multiplying by enable turns a switched-off light black, so the uniforms need no
            // separate flag per light. The second colour entry of light 2 goes to index 2 * 4 + 1
            // = 9.
            u.colour[i * 4 + c] = g_lights.colour[i][c] * g_lights.enable[i];
        }
    }
    u.lightingEnabled = g_lights.lighting ? 1 : 0;
    return u;
}

std::span<const BuiltinRow> LightFunctionRows()
{
    return kLightFunctions;
}

}  // namespace runner
