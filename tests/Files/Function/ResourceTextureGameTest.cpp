// The texture and sprite prefetch built-ins in a started game: a wadgen data file with one
// texture page, a bitmap sprite drawn from it and a vector sprite; the Step handler loads and
// releases the page through the sprite and texture forms and reads whether it is ready, with the
// texture log lines switched on.
#include "../Sprite/SpriteGame.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Support/BuiltinCall.h"
#include "Support/RunGameFile.h"
#include "wadgen/VectorShapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace runner;
using runner::test::Real;

namespace
{

std::vector<double> g_seen;
int g_page = -1;

double Call(const char* name, VKObjectBase* self, std::vector<RValue> args)
{
    std::string error;
    RValue result = runner::test::CallBuiltin(name, args, &error, self);
    EXPECT_EQ(error, "") << name;
    const double value = GetValueKind(&result) == kKindReal ? result.real : -1000;
    FreeValue(&result);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    return value;
}

RValue Sprites(std::initializer_list<double> indices)
{
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    array->Grow(static_cast<int64_t>(indices.size()));
    int i = 0;
    for (double index : indices)
    {
        *array->ElementAt(i++) = Real(index);
    }
    return runner::test::Array(array);
}

double Ready(VKObjectBase* self)
{
    return Call("texture_is_ready", self, {Real(g_page)});
}

void OnStep(VKObjectBase* self, VKObjectBase*)
{
    g_page = Sprite_Get(0)->GetTexture(0).entry->texture;
    Call("texture_flush", self, {Real(g_page)});
    g_seen.push_back(Ready(self));
    g_seen.push_back(Call("sprite_prefetch", self, {Real(0)}));
    g_seen.push_back(Ready(self));
    g_seen.push_back(Call("sprite_flush", self, {Real(0)}));
    g_seen.push_back(Ready(self));
    g_seen.push_back(Call("texture_prefetch", self, {Real(g_page)}));
    g_seen.push_back(Ready(self));

    // The log lines: at level 1 only textures of a group, at 2 every texture.
    Call("texture_debug_messages", self, {Real(1)});
    Call("texture_flush", self, {Real(g_page)});
    Call("texture_debug_messages", self, {Real(2)});
    Call("texture_prefetch", self, {Real(g_page)});
    Call("texture_flush", self, {Real(g_page)});
    Call("texture_debug_messages", self, {Real(0)});

    g_seen.push_back(Call("sprite_prefetch", self, {Real(9)}));
    g_seen.push_back(Call("sprite_prefetch", self, {Real(1)}));
    g_seen.push_back(Call("sprite_prefetch_multi", self, {Sprites({9, 0})}));
    g_seen.push_back(Ready(self));
    Call("texture_flush", self, {Real(g_page)});
    // The vector sprite ends the walk: the bitmap sprite after it stays unloaded.
    g_seen.push_back(Call("sprite_prefetch_multi", self, {Sprites({1, 0})}));
    g_seen.push_back(Ready(self));
    g_seen.push_back(Call("sprite_flush_multi", self, {Real(3)}));
    g_seen.push_back(Call("texture_is_ready", self, {runner::test::StringValue("grp_none")}));
    // A number that is neither a texture id nor a registered page entry names no texture.
    g_seen.push_back(Call("texture_is_ready", self, {Real(1e9)}));
    g_pendingRoom = kPendingRoomGameEnd;
}

NameIdSlot g_slots[1] = {{"kfl_tex_Step", 100000}};
GameFunctionRow g_rows[1] = {{"kfl_tex_Step", AsGameFunction(OnStep), &g_slots[0]}};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 1;
    table.rows = g_rows;
}

}  // namespace

TEST(ResourceTextureGame, SpritesAndTexturesArePrefetchedAndFlushed)
{
    g_seen.clear();
    spritegame::Game game;
    game.pageWidth = game.pageHeight = 4;
    game.page.assign(4 * 4 * 4, 0xFF);
    wadgen::TexturePageItemData item;
    item.sourceWidth = item.sourceHeight = item.targetWidth = item.targetHeight = 4;
    item.originalWidth = item.originalHeight = 4;
    game.items = {item};
    wadgen::SpriteData bitmap;
    bitmap.name = "spr_bitmap";
    bitmap.width = bitmap.height = 4;
    wadgen::SpriteData vector;
    vector.name = "spr_vector";
    vector.extendedVersion = 1;
    vector.kind = 1;
    vector.vectorShapes = wadgen::vectorShapeWriter(wadgen::solidRectangleShapes(0xFF00FF00, 2, 2));
    game.sprites = {bitmap, vector};
    game.frames = {{0}};
    game.rows = {g_rows[0]};
    wadgen::ObjectType object;
    object.name = "obj_tex";
    object.events = {{kEventStep, 0, 0}};
    game.objects = {object};
    game.room.name = "room0";
    game.room.width = game.room.height = 16;
    game.room.instances = {wadgen::RoomInstance{}};

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    std::string printed;
    EXPECT_EQ(runtest::RunGameFileWithDebugLog(game.Build(), &FillTable, &printed), 0) << printed;
    GetStartupServices() = StartupServices{};
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    const std::vector<double> expected = {0, 0, 1, 0, 0, -1, 1, 0, -1, 0, 1, -1, 0, -1, 0, 0};
    EXPECT_EQ(g_seen, expected);
    const std::string flushed =
        "Texture flushed - Group: None, Texture ID: " + std::to_string(g_page) +
        ", Width: 4, Height 4\n";
    const size_t first = printed.find(flushed);
    EXPECT_NE(first, std::string::npos) << printed;
    EXPECT_EQ(printed.find(flushed, first + 1), std::string::npos) << "level 1 logs no line";
    for (const char* line :
         {"sprite_prefetch: Sprite id 9 not found\n",
          "sprite_prefetch: not supported for vector sprites (sprite id 1)\n",
          "sprite_prefetch_multi: Sprite id 9 not found\n",
          "sprite_prefetch_multi: not supported for vector sprites (sprite id 1)\n",
          "sprite_flush_multi: parameter should be array of sprite indices\n",
          "texture_is_ready(): Texture group grp_none not found\n"})
    {
        EXPECT_NE(printed.find(line), std::string::npos) << line;
    }
}
