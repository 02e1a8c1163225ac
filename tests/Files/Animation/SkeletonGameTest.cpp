// Skeleton sprites in a running game: data files written by wadgen, started through the program
// entry, with C++ event handlers calling the built-ins.
#include "../Sprite/SpriteGame.h"
#include "Files/Animation/SkeletonRuntime.h"
#include "Files/Animation/SkeletonSprite.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/StringRef.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Support/BuiltinCall.h"
#include "wadgen/SkeletonPayload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skeleton_game_test
{

using namespace runner;

namespace
{

using runner::test::Real;
using runner::test::StringValue;

// The game's row keeps a pointer to this entry, so it has to outlive OneStepGame.
NameIdSlot g_slots[1] = {{"kfl_skeleton_Step", 100000}};

// Takes the arguments over: they are freed once the call returns, so callers pass fresh values and
// don't free them. A result that isn't a real number gives -1000, which matches neither the -1 of
// a failed sprite_add nor a sprite index.
double CallWith(const char* name, CInstance* self, std::vector<RValue> args)
{
    std::string error;
    RValue result = runner::test::CallBuiltin(name, args, &error, self);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    EXPECT_EQ(error, "") << name;
    const double number = GetValueKind(&result) == kKindReal ? result.real : -1000;
    FreeValue(&result);
    return number;
}

const char* const kHeroJson = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "skins": [{"name": "default", "attachments": {"body": {"body": {"width": 4, "height": 4}}}}],
  "animations": [{"name": "idle"}]
})";

// Filled in by the Step handler and checked after the run. The starting values are ones the test
// doesn't accept, with -2 kept apart from the -1 that sprite_add gives for a missing file, so a
// step that didn't run can't pass.
struct Added
{
    double index = -2;
    double missing = -2;
    int32_t kind = -1;
    int32_t frames = 0;
    int pageWidth = 0;
    bool pageTexture = false;
};
Added g_added;

// Builds a room with one instance whose Step calls step and then ends the run. The handler can't
// capture, so it finds step through a static that each call overwrites: run one game before
// building the next.
spritegame::Game OneStepGame(void (*step)(CInstance*))
{
    spritegame::Game game;
    static void (*s_step)(CInstance*) = nullptr;
    s_step = step;
    game.rows = {{"kfl_skeleton_Step", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
                      s_step(InstanceOf(self));
                      g_pendingRoom = -100;
                  }),
                  &g_slots[0]}};
    wadgen::ObjectType object;
    object.name = "obj_skeleton";
    object.events = {{kEventStep, 0, 0}};
    game.objects = {object};
    game.room.name = "room0";
    game.room.width = 32;
    game.room.height = 32;
    game.room.instances = {wadgen::RoomInstance{}};
    return game;
}

TEST(SkeletonGame, SpriteAddOfAJsonFileReadsItsAtlasAndPages)
{
    g_added = {};
    spritegame::Game game = OneStepGame([](CInstance* me) {
        g_added.missing =
            CallWith("sprite_add", me,
                     {StringValue("nothing.json"), Real(0), Real(0), Real(0), Real(0), Real(0)});
        g_added.index =
            CallWith("sprite_add", me,
                     {StringValue("hero.json"), Real(0), Real(0), Real(0), Real(0), Real(0)});
        // The sprite is looked at while the game runs and its facts are copied out, since the
        // checks come after RunGame returns. Without a sprite the starting values stay and the
        // checks fail.
        if (const CSprite* sprite = Sprite_Get(static_cast<int32_t>(g_added.index)))
        {
            g_added.kind = sprite->kind;
            g_added.frames = sprite->frameCount;
            if (sprite->skeleton != nullptr && sprite->skeleton->GetAtlasPageCount() > 0)
            {
                g_added.pageWidth = sprite->skeleton->GetAtlas()->pages[0]->width;
                g_added.pageTexture = GR_Texture_Exists(sprite->skeleton->GetAtlasTexture(0));
            }
        }
    });
    // std::string measures the text without its closing zero, so that byte isn't part of the file.
    // hero.atlas starts empty and is filled below through its position, so it must stay second in
    // the list.
    game.files = {{"hero.json", wadgen::Bytes(reinterpret_cast<const std::byte*>(kHeroJson),
                                              reinterpret_cast<const std::byte*>(kHeroJson) +
                                                  std::string(kHeroJson).size())},
                  {"hero.atlas", {}},
                  {"hero.png", wadgen::makePngImage(8, 4, std::vector<uint8_t>(8 * 4 * 4, 0xFF))}};
    // The page is declared as 1 x 1 while the PNG is 8 x 4, so a page width of 8 shows that the
    // image's size won.
    const std::string atlas = "page hero.png 1 1\nregion body 0 0 4 4\n";
    game.files[1].second.assign(reinterpret_cast<const std::byte*>(atlas.data()),
                                reinterpret_cast<const std::byte*>(atlas.data()) + atlas.size());
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    EXPECT_EQ(g_added.missing, -1.0);
    EXPECT_GE(g_added.index, 0.0);
    EXPECT_EQ(g_added.kind, kSpriteKindSkeleton);
    EXPECT_EQ(g_added.frames, kSkeletonFrameCount);
    // The page takes the size of its image, read beside the ".json".
    EXPECT_EQ(g_added.pageWidth, 8);
    EXPECT_TRUE(g_added.pageTexture);
}

}  // namespace

}  // namespace skeleton_game_test
