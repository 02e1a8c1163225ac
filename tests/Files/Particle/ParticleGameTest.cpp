// Particles as a game meets them: a wadgen game started by the real program entry makes its
// particles through the built-ins in a Create event; the runner's own step updates them and its
// room draw puts them on the screen, read back in the first Draw GUI event.
#include "../Sprite/SpriteGame.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Graphics/TextureGroup.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace particle_game_test
{

using namespace runner;

namespace
{

constexpr int32_t kEventDrawType = 8;
constexpr int32_t kDrawGUI = 64;
constexpr int kWidth = 32;
constexpr int kHeight = 16;

std::vector<uint32_t> g_pixels;
int g_guiCalls = 0;
std::function<void()> g_create;

NameIdSlot g_slots[2] = {{"kfl_maker_Create", 100000}, {"kfl_maker_DrawGUI", 100001}};

double Call(const char* name, std::vector<double> numbers)
{
    std::vector<RValue> args;
    for (double n : numbers)
    {
        RValue v{};
        v.kind = kKindReal;
        v.real = n;
        args.push_back(v);
    }
    std::string error;
    RValue result = test::CallBuiltin(name, args, &error);
    EXPECT_EQ(error, "") << name;
    const double out = GetValueKind(&result) == kKindReal ? result.real : -1000;
    FreeValue(&result);
    return out;
}

// A grey 32 x 16 room with one instance whose Create runs g_create; dress adds to the game.
std::vector<uint32_t> RunParticleGame(std::string* printed,
                                      const std::function<void(spritegame::Game&)>& dress = {})
{
    g_pixels.clear();
    g_guiCalls = 0;
    spritegame::Game game;
    wadgen::ObjectType object;
    object.name = "obj_maker";
    object.events = {{kEventCreate, 0, 0}, {kEventDrawType, kDrawGUI, 1}};
    game.objects = {object};
    game.room.width = kWidth;
    game.room.height = kHeight;
    game.room.backgroundColour = 0x404040;
    wadgen::RoomInstance instance;
    game.room.instances = {instance};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.id = 1;
    instances.type = wadgen::kRoomLayerInstances;
    instances.instanceIds = {100001};
    game.room.layers = {instances};
    game.rows = {
        {"kfl_maker_Create", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) { g_create(); }),
         &g_slots[0]},
        {"kfl_maker_DrawGUI", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
             if (g_guiCalls++ == 0)
             {
                 VertexBatch_Flush();
                 g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, kWidth, kHeight);
             }
             g_pendingRoom = -100;
         }),
         &g_slots[1]},
    };
    if (dress)
    {
        dress(game);
    }
    EXPECT_EQ(spritegame::RunGame(game, printed), 0) << *printed;
    return g_pixels;
}

uint32_t At(const std::vector<uint32_t>& pixels, int x, int y)
{
    return pixels[static_cast<size_t>(y * kWidth + x)];
}

// The particle and effect built-ins of a layered game, in their registration order.
const char* const kRegistered[] = {
    "part_type_create",
    "part_type_destroy",
    "part_type_exists",
    "part_type_clear",
    "part_type_shape",
    "part_type_sprite",
    "part_type_size",
    "part_type_scale",
    "part_type_life",
    "part_type_step",
    "part_type_death",
    "part_type_speed",
    "part_type_direction",
    "part_type_orientation",
    "part_type_gravity",
    "part_type_color_mix",
    "part_type_color_rgb",
    "part_type_color_hsv",
    "part_type_color1",
    "part_type_color2",
    "part_type_color3",
    "part_type_colour_mix",
    "part_type_colour_rgb",
    "part_type_colour_hsv",
    "part_type_colour1",
    "part_type_colour2",
    "part_type_colour3",
    "part_type_alpha1",
    "part_type_alpha2",
    "part_type_alpha3",
    "part_type_blend",
    "part_system_create",
    "part_system_destroy",
    "part_system_exists",
    "part_system_clear",
    "part_system_draw_order",
    "part_system_depth",
    "part_system_position",
    "part_system_automatic_update",
    "part_system_automatic_draw",
    "part_system_update",
    "part_system_drawit",
    "part_system_create_layer",
    "part_system_get_layer",
    "part_system_layer",
    "part_particles_create",
    "part_particles_create_color",
    "part_particles_create_colour",
    "part_particles_clear",
    "part_particles_count",
    "part_emitter_create",
    "part_emitter_destroy",
    "part_emitter_destroy_all",
    "part_emitter_exists",
    "part_emitter_clear",
    "part_emitter_region",
    "part_emitter_burst",
    "part_emitter_stream",
    "effect_create_below",
    "effect_create_above",
    "effect_clear",
};

}  // namespace

TEST(ParticleGame, SquareParticlesDrawNormallyAndAdditively)
{
    g_create = [] {
        // The 61 built-ins were registered one after another in their order.
        const int first = FindBuiltinIndex(kRegistered[0]);
        ASSERT_GE(first, 0);
        for (int i = 0; i < 61; ++i)
        {
            EXPECT_EQ(FindBuiltinIndex(kRegistered[i]), first + i) << kRegistered[i];
        }
        const double system = Call("part_system_create", {});
        const double red = Call("part_type_create", {});
        const double blue = Call("part_type_create", {});
        for (double type : {red, blue})
        {
            Call("part_type_shape", {type, 2});
            Call("part_type_size", {type, 0.125, 0.125, 0, 0});
        }
        Call("part_type_colour1", {red, 0x0000FF});
        Call("part_type_color1", {blue, 0x000080});
        Call("part_type_blend", {blue, 1});
        Call("part_particles_create", {system, 8, 8, red, 1});
        Call("part_particles_create", {system, 24, 8, blue, 1});
        EXPECT_EQ(Call("part_particles_count", {system}), 2);
    };
    std::string printed;
    const std::vector<uint32_t> pixels = RunParticleGame(&printed);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight)) << printed;

    // Each 8 x 8 quad shows its square on pixels 5 to 10 around its centre; the room stays grey
    // outside.
    const uint32_t grey = 0xFF404040, red = 0xFF0000FF, brightened = 0xFF4040C0;
    for (auto [x, y] : {std::pair{8, 8}, {6, 6}, {10, 10}})
    {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(At(pixels, x, y), red);
        EXPECT_EQ(At(pixels, x + 16, y), brightened);
    }
    for (auto [x, y] : {std::pair{1, 1}, {14, 14}, {16, 8}, {30, 1}})
    {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(At(pixels, x, y), grey);
    }
}

TEST(ParticleGame, ABuiltInEffectIsDrawnAboveTheRoom)
{
    g_create = [] { Call("effect_create_above", {6, 16, 8, 1, 0x00FFFF}); };
    std::string printed;
    const std::vector<uint32_t> pixels = RunParticleGame(&printed);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight)) << printed;
    // The star's solid middle in the colour asked for.
    for (auto [x, y] : {std::pair{16, 8}, {15, 7}, {17, 9}})
    {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(At(pixels, x, y), 0xFF00FFFFu);
    }
}

TEST(ParticleGame, AnEmbeddedImageReplacesItsShapeAndTextureGroupsNameTextureIds)
{
    // The page: an opaque green 8 x 8 square at (8, 0) beside 8 unused columns. The embedded
    // image's name holds "pt_shape_square", so square particles draw it: a 64 x 64 item placed
    // at its centre, scaled by the particle size. The texture group lists page 0.
    auto dress = [](spritegame::Game& game) {
        game.pageWidth = 16;
        game.pageHeight = 8;
        game.page.assign(16 * 8 * 4, 0);
        for (int y = 0; y < 8; ++y)
        {
            for (int x = 8; x < 16; ++x)
            {
                uint8_t* p = &game.page[static_cast<size_t>(y * 16 + x) * 4];
                p[1] = 0xFF;
                p[3] = 0xFF;
            }
        }
        game.items = {{8, 0, 8, 8, 0, 0, 64, 64, 64, 64, 0}};
        game.embeddedImages = {{"my_pt_shape_square", 0}};
        game.textureGroups = {{"Default", {0}, {}, {}, {}, {}}};
    };
    static int s_groupTexture = -2;
    static int s_pageTexture = -3;
    g_create = [] {
        const TextureGroup* group = TextureGroup_Find("Default");
        s_groupTexture = group != nullptr ? group->textures[0] : -1;
        s_pageTexture = TexturePage_FileEntries()[0]->texture;
        const double system = Call("part_system_create", {});
        const double type = Call("part_type_create", {});
        Call("part_type_shape", {type, 2});
        Call("part_type_size", {type, 0.125, 0.125, 0, 0});
        Call("part_particles_create", {system, 8, 8, type, 1});
    };
    std::string printed;
    const std::vector<uint32_t> pixels = RunParticleGame(&printed, dress);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight)) << printed;
    EXPECT_GE(s_pageTexture, 0);
    EXPECT_EQ(s_groupTexture, s_pageTexture);
    // The whole 8 x 8 quad is green, also its corners where the built-in square is clear.
    for (auto [x, y] : {std::pair{8, 8}, {4, 4}, {11, 11}, {4, 11}})
    {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(At(pixels, x, y), 0xFF00FF00u);
    }
    for (auto [x, y] : {std::pair{3, 3}, {12, 12}, {20, 8}})
    {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(At(pixels, x, y), 0xFF404040u);
    }
}

}  // namespace particle_game_test
