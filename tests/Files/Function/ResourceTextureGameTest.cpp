// The texture and sprite prefetch built-ins in a started game: a wadgen data file with one
// texture page, a bitmap sprite drawn from it and a vector sprite; the Step handler loads and
// releases the page through the sprite and texture forms and reads whether it is ready, with the
// texture log lines switched on.
#include "../Sprite/SpriteGame.h"
#include "Files/Animation/SkeletonSprite.h"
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
#include "wadgen/SkeletonPayload.h"
#include "wadgen/VectorShapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace resource_texture_game_test
{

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

namespace
{

std::vector<std::string> g_groups;

// The result of a listing built-in as "[a,b,...]", or the error it raised.
std::string List(const char* name, std::vector<RValue> args, VKObjectBase* self)
{
    std::string error;
    RValue result = runner::test::CallBuiltin(name, args, &error, self);
    std::string text = "[";
    if (!error.empty())
    {
        text = "error: " + error;
    }
    else if (GetValueKind(&result) == kKindArray && result.arr != nullptr)
    {
        for (int i = 0; i < result.arr->Length(); ++i)
        {
            text += (i > 0 ? "," : "") + std::to_string(int(result.arr->ElementAt(i)->real));
        }
        text += "]";
    }
    FreeValue(&result);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    return text;
}

void OnGroupStep(VKObjectBase* self, VKObjectBase*)
{
    using runner::test::StringValue;
    g_page = Sprite_Get(0)->GetTexture(0).entry->texture;
    auto ready = [&](const char* group) {
        return std::to_string(int(Call("texture_is_ready", self, {StringValue(group)})));
    };
    Call("texture_debug_messages", self, {Real(1)});
    Call("texture_flush", self, {StringValue("grp_page")});
    g_groups.push_back(ready("grp_page"));
    Call("texture_prefetch", self, {StringValue("grp_page")});
    g_groups.push_back(ready("grp_page"));
    Call("texture_flush", self, {Real(g_page)});
    g_groups.push_back(ready("grp_page"));
    Call("texture_debug_messages", self, {Real(0)});
    g_groups.push_back(ready("grp_empty"));
    g_groups.push_back(ready("grp_none"));
    Call("texture_prefetch", self, {StringValue("grp_none")});
    Call("texture_flush", self, {StringValue("grp_none")});
    g_groups.push_back(List("texturegroup_get_textures", {StringValue("grp_page")}, self));
    g_groups.push_back(List("texturegroup_get_textures", {StringValue("grp_far")}, self));
    g_groups.push_back(List("texturegroup_get_sprites", {StringValue("grp_page")}, self));
    g_groups.push_back(List("texturegroup_get_fonts", {StringValue("grp_page")}, self));
    g_groups.push_back(List("texturegroup_get_tilesets", {StringValue("grp_far")}, self));
    g_groups.push_back(List("texturegroup_get_sprites", {StringValue("grp_none")}, self));
    g_groups.push_back(List("texturegroup_get_fonts", {}, self));
    // The skeleton sprite's atlas pages follow the group's own page, as the textures they are.
    const CSkeletonSprite* skeleton = Sprite_Get(1)->skeleton.get();
    g_groups.push_back(skeleton != nullptr
                           ? "[" + std::to_string(g_page) + "," +
                                 std::to_string(skeleton->GetAtlasTexture(0)) + "," +
                                 std::to_string(skeleton->GetAtlasTexture(1)) + "]"
                           : "no skeleton");
    g_groups.push_back(List("texturegroup_get_textures", {StringValue("grp_skel")}, self));

    // The skeleton sprite's pages load and go with it; in a list it ends the walk.
    auto pageReady = [&](int page) {
        const int id = skeleton != nullptr ? skeleton->GetAtlasTexture(page) : -1;
        return std::to_string(int(Call("texture_is_ready", self, {Real(id)})));
    };
    std::string pages = std::to_string(int(Call("sprite_flush", self, {Real(1)})));
    pages += " " + pageReady(0) + pageReady(1);
    pages += " " + std::to_string(int(Call("sprite_prefetch", self, {Real(1)})));
    pages += " " + pageReady(0) + pageReady(1);
    Call("sprite_flush", self, {Real(0)});
    pages += " " + std::to_string(int(Call("sprite_prefetch_multi", self, {Sprites({1, 0})})));
    pages += " " + std::to_string(int(Ready(self)));
    g_groups.push_back(pages);
    g_pendingRoom = kPendingRoomGameEnd;
}

NameIdSlot g_groupSlots[1] = {{"kfl_grp_Step", 100000}};
GameFunctionRow g_groupRows[1] = {{"kfl_grp_Step", AsGameFunction(OnGroupStep), &g_groupSlots[0]}};

void FillGroupTable(GameFunctionTable& table)
{
    table.codeCount = 1;
    table.rows = g_groupRows;
}

}  // namespace

TEST(ResourceTextureGame, TextureGroupsLoadListAndLogTheirTextures)
{
    g_groups.clear();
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
    wadgen::SpriteData rigged;
    rigged.name = "spr_rig";
    rigged.extendedVersion = 1;
    rigged.kind = 2;
    wadgen::SkeletonRig rig;
    rig.json = R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root",
        "attachment": "body"}], "skins": [{"name": "default", "attachments": {"body": {"body":
        {"width": 4, "height": 4}}}}], "animations": [{"name": "idle"}]})";
    rig.atlas = "page a.png 1 1\nregion body 0 0 4 4\npage b.png 1 1\nregion arm 0 0 2 2\n";
    rig.pages = {{4, 4, wadgen::makePngImage(4, 4, std::vector<uint8_t>(64, 0xFF))},
                 {2, 2, wadgen::makePngImage(2, 2, std::vector<uint8_t>(16, 0xFF))}};
    rigged.skeletonPayload = wadgen::skeletonPayloadWriter(3, rig);
    game.sprites = {bitmap, rigged};
    game.frames = {{0}};
    // Page 0 of the chunk, and a page number past the chunk's single page, which stays.
    game.textureGroups = {{"grp_page", {0}, {0}, {}, {}, {}},
                          {"grp_empty", {}, {}, {}, {}, {}},
                          {"grp_far", {5}, {}, {}, {}, {2, 3}},
                          {"grp_skel", {0}, {}, {1}, {}, {}}};
    game.rows = {g_groupRows[0]};
    wadgen::ObjectType object;
    object.name = "obj_grp";
    object.events = {{kEventStep, 0, 0}};
    game.objects = {object};
    game.room.name = "room0";
    game.room.width = game.room.height = 16;
    game.room.instances = {wadgen::RoomInstance{}};

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    std::string printed;
    EXPECT_EQ(runtest::RunGameFileWithDebugLog(game.Build(), &FillGroupTable, &printed), 0)
        << printed;
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    const std::string page = std::to_string(g_page);
    const std::vector<std::string> expected = {
        "0",
        "1",
        "0",  // flushed, prefetched, one texture flushed again
        "1",  // an empty group has nothing that is not ready
        "0",  // no such group
        "[" + page + "]",
        "[5]",
        "[0]",
        "[]",
        "[2,3]",
        "[]",
        "error: texturegroup_get_fonts() - needs the name of the texture group",
    };
    ASSERT_EQ(g_groups.size(), expected.size() + 3);
    EXPECT_EQ(std::vector<std::string>(g_groups.begin(), g_groups.begin() + 12), expected);
    EXPECT_EQ(g_groups[13], g_groups[12]);
    EXPECT_EQ(g_groups[14], "-1 00 -1 11 -1 0");
    // At level 1 a texture of a group is logged with the group's name.
    for (const std::string& line :
         {"Texture flushed - Group: \"grp_page\", Texture ID: " + page + ", Width: 4, Height 4\n",
          "Texture unpacked - Group: \"grp_page\", Texture ID: " + page + ", Width: 4, Height 4\n",
          std::string("texture_is_ready(): Texture group grp_none not found\n"),
          std::string("texture_prefetch(): Texture group grp_none not found\n"),
          std::string("texture_flush(): Texture group grp_none not found\n")})
    {
        EXPECT_NE(printed.find(line), std::string::npos) << line << printed;
    }
    EXPECT_EQ(printed.find("Group: None"), std::string::npos)
        << "level 1 logs grouped textures only";
}

}  // namespace resource_texture_game_test
