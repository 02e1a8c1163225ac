// Layer effects in a started game: a wadgen data file whose room has a back layer (red over blue),
// an assets layer with a green square under a single-layer tint, and an effect layer with a
// full-target tint, both filters running a GLSL game shader of the SHDR chunk described in FEDS.
// The Step handler reads the application surface the last frame drew, watches the temporary
// surfaces, turns both effects off and restarts the game.
#include "Files/Graphics/Surface.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/EffectInstance.h"
#include "Files/Shader/TempSurfacePool.h"
#include "Files/Sprite/SpriteGame.h"
#include "Files/Variable/GameGlobals.h"
#include "Support/BuiltinCall.h"
#include "wadgen/ChunkFeds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace layer_effect_game_test
{

using namespace runner;

namespace
{

constexpr int kSize = 8;
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kBlue = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;

const char* kVertexGlsl = R"(#version 330 core
in vec3 in_Position;
in vec4 in_Colour;
in vec2 in_TextureCoord;
uniform mat4 kf_Matrices[5];
out vec2 v_uv;
void main()
{
    gl_Position = kf_Matrices[4] * vec4(in_Position, 1.0);
    v_uv = in_TextureCoord;
}
)";

// The tint, and a pass that keeps nothing unless the filter uniforms hold the 8 x 8 target's size
// and texel size and the sampler parameter binds the green square's page (texel (1, 9) is green)
// and gives its size.
const char* kTintGlsl = R"(#version 330 core
in vec2 v_uv;
uniform vec4 u_tint;
uniform vec2 kf_pSurfaceDimensions;
uniform vec2 kf_pSurfaceTexelSize;
uniform vec2 u_maskDimensions;
uniform sampler2D kf_BaseTexture;
uniform sampler2D u_mask;
out vec4 colour;
void main()
{
    float sized = step(7.5, kf_pSurfaceDimensions.x) * step(kf_pSurfaceDimensions.y, 8.5) *
                  step(0.12, kf_pSurfaceTexelSize.y) * step(kf_pSurfaceTexelSize.x, 0.13) *
                  step(1.5, u_maskDimensions.x) * step(u_maskDimensions.y, 2.5);
    colour = texture(kf_BaseTexture, v_uv) * u_tint * (sized * texelFetch(u_mask, ivec2(1, 9), 0).g);
}
)";

wadgen::ShaderData TintShader()
{
    wadgen::ShaderData s;
    s.name = "tint_shader";
    s.type = 4;
    s.sources[0] = kVertexGlsl;
    s.sources[1] = kTintGlsl;
    wadgen::ShaderBlobData vertex;
    vertex.header = 0x11;
    vertex.buffers = {{"VertexUniforms", 0, 320}};
    vertex.uniforms = {{"kf_Matrices", 0, 0, 320, 5, 4, 4, 5}};
    vertex.inputs = {{"POSITION", 0}, {"COLOR", 0}, {"TEXCOORD", 0}};
    vertex.bytecode = {std::byte{1}};
    wadgen::ShaderBlobData pixel;
    pixel.buffers = {{"PixelUniforms", 1, 48}};
    pixel.uniforms = {{"u_tint", 0, 0, 16, 3, 4, 1, 0},
                      {"kf_pSurfaceDimensions", 0, 16, 8, 3, 2, 1, 0},
                      {"kf_pSurfaceTexelSize", 0, 24, 8, 3, 2, 1, 0},
                      {"u_maskDimensions", 0, 32, 8, 3, 2, 1, 0}};
    pixel.samplers = {{"kf_BaseTexture", 0}, {"u_mask", 1}};
    pixel.bytecode = {std::byte{2}};
    s.vertex = vertex;
    s.pixel = pixel;
    s.attributes = {"in_Position", "in_Colour", "in_TextureCoord"};
    return s;
}

// A colour property of a layer effect: "#AABBGGRR".
wadgen::RoomLayerEffectProperty Tint(const char* colour)
{
    return {1, std::string("u_tint"), std::string(colour)};
}

struct Seen
{
    std::vector<std::vector<uint32_t>> frames;  // the application surface per Step
    std::vector<size_t> pool;                   // pooled temporary surfaces per Step
    std::vector<double> enabled;                // layer_fx_is_enabled of both layers
    std::vector<int32_t> serials;               // of the effect layer's effect, before and after
};
Seen g_seen;
int g_steps = 0;

double Call(const char* name, std::vector<RValue> args)
{
    std::string error;
    RValue result = runner::test::CallBuiltin(name, args, &error);
    EXPECT_EQ(error, "") << name;
    const double value = GetValueKind(&result) == kKindReal ? result.real : -1000;
    FreeValue(&result);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    return value;
}

void OnStep(VKObjectBase*, VKObjectBase*)
{
    ++g_steps;
    g_seen.frames.push_back(
        Surface_ReadPixels(g_gameGlobals.applicationSurface, 0, 0, kSize, kSize));
    g_seen.pool.push_back(EffectsManager_TempSurfaces().size());
    if (g_steps == 2)
    {
        // Off from the next frame step on: this frame still draws both filters.
        Call("layer_enable_fx", {runner::test::StringValue("mid"), runner::test::Real(0)});
        Call("layer_enable_fx", {runner::test::StringValue("TINT"), runner::test::Real(0)});
        g_seen.enabled.push_back(Call("layer_fx_is_enabled", {runner::test::StringValue("Mid")}));
        g_seen.enabled.push_back(
            Call("layer_fx_is_enabled", {runner::test::StringValue("nothing")}));
    }
    if (g_steps == 2 || g_steps == 6)
    {
        const CRoomLayer* layer = RoomLayers_FindLayerByName(g_runningRoom, "Tint");
        const EffectInstance* effect =
            layer != nullptr ? EffectsManager_GetEffectInstance(&layer->effect) : nullptr;
        g_seen.serials.push_back(effect != nullptr ? effect->serial : -1);
    }
    if (g_steps == 5)
    {
        Call("game_restart", {});
    }
    if (g_steps == 7)
    {
        g_pendingRoom = kPendingRoomGameEnd;
    }
}

NameIdSlot g_slots[1] = {{"kfl_fx_Step", 100000}};
GameFunctionRow g_rows[1] = {{"kfl_fx_Step", AsGameFunction(OnStep), &g_slots[0]}};

// With an offset, the room is seen through a view whose camera looks at (offset, offset), and the
// layers' sprites move by the offset, so that the frame shows the same picture.
spritegame::Game FilterGame(int offset)
{
    spritegame::Game game;
    // The page: an 8 x 8 square, red over blue, and below it a 2 x 2 green square.
    game.pageWidth = kSize;
    game.pageHeight = kSize + 2;
    game.page.assign(size_t(game.pageWidth) * size_t(game.pageHeight) * 4, 0);
    auto put = [&](int x, int y, uint32_t word) {
        for (int i = 0; i < 4; ++i)
        {
            game.page[(size_t(y) * size_t(game.pageWidth) + size_t(x)) * 4 + size_t(i)] =
                static_cast<uint8_t>(word >> (8 * i));
        }
    };
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            put(x, y, y < kSize / 2 ? kRed : kBlue);
        }
    }
    for (int y = kSize; y < kSize + 2; ++y)
    {
        put(0, y, kGreen);
        put(1, y, kGreen);
    }
    wadgen::TexturePageItemData back;
    back.sourceWidth = back.sourceHeight = back.targetWidth = back.targetHeight = kSize;
    back.originalWidth = back.originalHeight = kSize;
    wadgen::TexturePageItemData square = back;
    square.sourceY = kSize;
    square.sourceWidth = square.sourceHeight = square.targetWidth = square.targetHeight = 2;
    square.originalWidth = square.originalHeight = 2;
    game.items = {back, square};
    wadgen::SpriteData backSprite;
    backSprite.name = "spr_back";
    backSprite.width = backSprite.height = kSize;
    wadgen::SpriteData squareSprite;
    squareSprite.name = "spr_square";
    squareSprite.width = squareSprite.height = 2;
    game.sprites = {backSprite, squareSprite};
    game.frames = {{0}, {1}};
    game.shaders = {TintShader()};
    game.more = [](wadgen::DataFile& f) {
        wadgen::addEffectChunk(f, {{"tint", R"({"name": "tint", "type": "filter", "parameters": [
                     {"name": "u_tint", "type": "float", "elements": 4,
                      "defaults": [1, 1, 1, 1]},
                     {"name": "u_mask", "type": "sampler", "elements": 1,
                      "default": "spr_square", "options": "repeat"}]})"}});
    };
    game.rows = {g_rows[0]};
    wadgen::ObjectType object;
    object.name = "obj_fx";
    object.events = {{kEventStep, 0, 0}};
    game.objects = {object};

    game.room.name = "room0";
    game.room.width = game.room.height = kSize;
    if (offset != 0)
    {
        game.room.viewsEnabled = true;
        wadgen::RoomView view;
        view.visible = true;
        view.viewX = view.viewY = offset;
        view.viewWidth = view.viewHeight = view.portWidth = view.portHeight = kSize;
        game.room.views = {view};
    }
    game.room.instances = {wadgen::RoomInstance{}};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.id = 1;
    instances.depth = -100;
    instances.instanceIds = {100001};
    wadgen::RoomLayer tint;
    tint.name = "Tint";
    tint.id = 2;
    tint.type = wadgen::kRoomLayerEffect;
    tint.depth = 0;
    tint.effectType = "tint";
    tint.effectProperties = {Tint("#FFFFFF80")};  // red at 128/255
    wadgen::RoomLayer mid;
    mid.name = "Mid";
    mid.id = 3;
    mid.type = wadgen::kRoomLayerAssets;
    mid.depth = 50;
    wadgen::RoomLayerAsset squareAsset;
    squareAsset.index = 1;
    squareAsset.x = squareAsset.y = 2 + offset;
    mid.sprites = {squareAsset};
    mid.effectType = "tint";
    mid.effectProperties = {Tint("#FFFF8080")};  // red and green at 128/255
    wadgen::RoomLayer backLayer;
    backLayer.name = "Back";
    backLayer.id = 4;
    backLayer.type = wadgen::kRoomLayerAssets;
    backLayer.depth = 100;
    wadgen::RoomLayerAsset backAsset;
    backAsset.index = 0;
    backAsset.x = backAsset.y = offset;
    backLayer.sprites = {backAsset};
    game.room.layers = {instances, tint, mid, backLayer};
    return game;
}

uint32_t At(const std::vector<uint32_t>& frame, int x, int y)
{
    return frame.at(size_t(y) * kSize + size_t(x));
}

void RunFilterGame(int offset)
{
    g_seen = Seen{};
    g_steps = 0;
    spritegame::Game game = FilterGame(offset);
    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    ASSERT_EQ(g_seen.frames.size(), 7u);

    struct Case
    {
        int step;  // the Step that read the frame before it
        int x, y;
        uint32_t expected;
    };
    const Case cases[] = {
        // Both filters: the effect layer halves the red of everything below it; the square's
        // layer alone lost half its green first, so the back stays untouched by that tint.
        {2, 0, 0, 0xFF000080},
        {2, 7, 3, 0xFF000080},
        {2, 0, 4, kBlue},
        {2, 7, 7, kBlue},
        {2, 2, 2, 0xFF008000},
        {2, 3, 3, 0xFF008000},
        {2, 4, 2, 0xFF000080},
        // The frame after the effects went off draws the layers as they are.
        {4, 0, 0, kRed},
        {4, 0, 7, kBlue},
        {4, 2, 2, kGreen},
        {4, 3, 3, kGreen},
        // After the restart the room's effects are made afresh, enabled as the data says.
        {7, 0, 0, 0xFF000080},
        {7, 2, 2, 0xFF008000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " (" << c.x << ", " << c.y << ")");
        const std::vector<uint32_t>& frame = g_seen.frames[size_t(c.step - 1)];
        ASSERT_EQ(frame.size(), size_t(kSize * kSize));
        EXPECT_EQ(At(frame, c.x, c.y), c.expected) << std::hex << At(frame, c.x, c.y);
    }
    // One pooled surface serves both filters of a frame; unused for two frame steps, it goes.
    const std::vector<size_t> pool = {0, 1, 1, 1, 0};
    EXPECT_EQ(std::vector<size_t>(g_seen.pool.begin(), g_seen.pool.begin() + 5), pool);
    ASSERT_EQ(g_seen.serials.size(), 2u);
    EXPECT_GE(g_seen.serials[0], 0);
    EXPECT_GT(g_seen.serials[1], g_seen.serials[0]);
    const std::vector<double> enabled = {0, 1};
    EXPECT_EQ(g_seen.enabled, enabled);
}

}  // namespace

TEST(LayerEffectGame, FiltersTintTheirLayerOrTheWholeTargetThroughTheGameShader)
{
    RunFilterGame(0);
}

// The single-layer filter draws its layer through a copy of the view's camera.
TEST(LayerEffectGame, AViewedLayerKeepsItsPlaceThroughItsFilter)
{
    RunFilterGame(4);
}

}  // namespace layer_effect_game_test
