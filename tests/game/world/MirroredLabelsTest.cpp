// The placeholders' labels read the right way whichever way their instances face, on the shipped
// data file's sprites, rigs and object types: the two leaves of a sliding house door (the right
// one drawn mirrored) both read "DOOR", and a villager facing left reads "NPC" as one facing
// right does. Each check compares a mirrored instance's picture with an unmirrored one's: shifted
// onto it, it matches (the label reads the same way); mirrored onto it, it does not.
#include "game/items/ItemStage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace mirrored_labels_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

struct Area
{
    int left, top, width, height;
};

// How far the picture of `turned` is from that of `plain`, pixel by pixel: laid on it as it is
// (shifted) or mirrored; and how many colours `plain` shows.
struct Likeness
{
    int shifted = 0, mirrored = 0, colours = 0;
};

Likeness Compare(const Frame& f, const Area& plain, const Area& turned)
{
    Likeness l;
    std::set<uint32_t> colours;
    for (int y = 0; y < plain.height; ++y)
    {
        for (int x = 0; x < plain.width; ++x)
        {
            const uint32_t p = f.surfacePixel(plain.left + x, plain.top + y);
            colours.insert(p);
            l.shifted += p != f.surfacePixel(turned.left + x, turned.top + y) ? 1 : 0;
            l.mirrored +=
                p != f.surfacePixel(turned.left + turned.width - 1 - x, turned.top + y) ? 1 : 0;
        }
    }
    l.colours = static_cast<int>(colours.size());
    return l;
}

TEST(MirroredLabels, ADoubleDoorAndAVillagerFacingLeftReadTheRightWay)
{
    constexpr int kDoorX = 600, kDoorY = 500;
    constexpr int kLeft = 1200, kRight = 1500, kFeet = 600;
    Likeness door, villager;
    double leafScale = 0, villagerScale = 0;
    GameRun run;
    run.atStart([] { itemtest::SetItemGlobals(); });
    run.place(obj_rabbitHouse_door_controller, kDoorX, kDoorY);
    run.place(obj_npc_rabbit, kLeft, kFeet);
    run.place(obj_npc_rabbit, kRight, kFeet);
    // A villager faces the way it heads: the first one left, the other right.
    run.every(
        [](Frame&) {
            for (Inst v : with(obj_npc_rabbit))
            {
                v["direction"_v] = v["x"_v].get().real() < kRight ? 180 : 0;
            }
        },
        When::BeginStep);
    run.frames(3);
    run.at(
        3,
        [&](Frame& f) {
            for (Inst leaf : with(obj_rabbitHouse_door))
            {
                leafScale = std::min(leafScale, leaf["image_xscale"_v].get().real());
            }
            for (Inst v : with(obj_npc_rabbit))
            {
                villagerScale = std::min(villagerScale, v["image_xscale"_v].get().real());
            }
            // The closed leaves: 120 either side of the doorway's middle, 10 above and below.
            door = Compare(f, {kDoorX - 120, kDoorY - 10, 120, 20}, {kDoorX, kDoorY - 10, 120, 20});
            // The villagers' bodies about their labels, 100 above their feet.
            villager = Compare(f, {kRight - 50, kFeet - 150, 100, 100},
                               {kLeft - 50, kFeet - 150, 100, 100});
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(leafScale, -1) << "the right leaf is drawn mirrored";
    EXPECT_EQ(villagerScale, -1) << "the first villager faces left";
    for (const auto& [what, l] : {std::pair{"door", door}, std::pair{"villager", villager}})
    {
        SCOPED_TRACE(what);
        EXPECT_GE(l.colours, 2) << "the label shows";
        EXPECT_GT(l.mirrored, 40) << "a mirror would turn the label";
        EXPECT_LT(l.shifted * 4, l.mirrored) << "the turned one reads as the other, not mirrored";
    }
}

// The draw that shows the twins draws as the runner does: nothing, and no error, for an instance
// without a sprite.
TEST(MirroredLabels, ALabelledTypeWithoutASpriteDrawsNothing)
{
    GameRun run;
    run.place(obj_humanHouse_door, 400, 400, [] {
        Inst(Context::self())["sprite_index"_v] = -1;
        Inst(Context::self())["image_xscale"_v] = -1;
    });
    run.frames(2);
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
}

}  // namespace mirrored_labels_test
