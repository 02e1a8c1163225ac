// Every item type shows what it is, on the shipped data file: each its own sprite, in the item
// family's shape (a disc under a white band that carries the item's name in black) and in a
// colour of its own, as it lies in a room; and a locked door's bubble shows the count of keys
// still wanted readable on it, beside the key's own icon.
#include "game/core/Table.h"
#include "game/items/ItemStage.h"
#include "wadgen/GameLooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace item_looks_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

struct ItemName
{
    Obj item;
    const char* label;
    // Lies drawn upright as its type's sprite (the sack, the bucket holding a human and the lit
    // torch draw sprites of their own, the type's sprite showing in the inventory and the
    // bubbles; the hammer and the knife lie turned, as a thrown weapon spins).
    bool liesAsItsSprite = true;
};
// The names a player reads on the items.
const ItemName kItems[] = {
    {obj_item_carrot, "CARROT"},
    {obj_item_key, "KEY"},
    {obj_item_meat, "MEAT"},
    {obj_item_hammer, "HAMMER", false},
    {obj_item_corn, "CORN"},
    {obj_item_earthworm, "WORM"},
    {obj_item_thornSnailShell, "SHELL"},
    {obj_item_sack, "SACK", false},
    {obj_item_knife, "KNIFE", false},
    {obj_item_arrow, "ARROW"},
    {obj_item_boomerang, "BOOMERANG"},
    {obj_item_turnip, "TURNIP"},
    {obj_item_corn_popCorn, "POPCORN"},
    {obj_item_paperBox, "BOX"},
    {obj_item_paperBox_cat, "CAT BOX"},
    {obj_item_legholdTrap, "TRAP"},
    {obj_item_rabbitFoot, "FOOT"},
    {obj_item_plask_blue, "B.FLASK"},
    {obj_item_plask_yellow, "Y.FLASK"},
    {obj_item_backpack, "PACK"},
    {obj_item_ball, "BALL"},
    {obj_item_woodBucket_small, "PAIL"},
    {obj_item_bucket_empty, "BUCKET"},
    {obj_item_bucket_human, "BKT+HUMAN", false},
    {obj_item_bucket_green, "BKT+GREEN"},
    {obj_item_mushiroom_red, "MUSHROOM"},
    {obj_item_syringe_green, "SYRINGE"},
    {obj_item_syringe_empty, "EMPTY SYR"},
    {obj_item_torch_off, "TORCH"},
    {obj_item_torch_on, "LIT TORCH", false},
    {obj_item_butterfly, "BUTTERFLY"},
    {obj_item_petFood, "PET FOOD"},
    {obj_item_humanHead, "HEAD"},
};

constexpr uint32_t kBlack = 0xFF000000;
constexpr int kSize = 64;
// The items stand in their 64 x 64 box from its top left; the band across their disc, 31 down.
constexpr int kBandMiddle = 31;

struct Seen
{
    int32_t sprite = -1;
    std::vector<uint32_t> picture;
    int ink = 0, band = 0;
};

// Each item's own sprite drawn where it lies: the pictures of the items, each 64 x 64 from its
// origin, read in daylight (a room without darkness).
TEST(ItemLooks, EachItemTypeLiesInTheItemFamilysShapeInItsOwnColourUnderItsOwnName)
{
    constexpr int kAcross = 10;
    constexpr int kStep = 170;
    const auto at = [](size_t i) {
        return std::pair<int, int>{150 + static_cast<int>(i % kAcross) * kStep,
                                   140 + static_cast<int>(i / kAcross) * 220};
    };
    std::vector<Seen> seen(std::size(kItems));
    int32_t shared = -1;
    GameRun run;
    run.atStart([] { itemtest::SetItemGlobals(); });
    // The items stand among the depth-sorted pieces, drawn by the sorter.
    run.place(obj_depth_sorter);
    for (size_t i = 0; i < std::size(kItems); ++i)
    {
        run.place(kItems[i].item, at(i).first, at(i).second);
    }
    run.frames(3);
    run.at(
        3,
        [&](Frame& f) {
            // The placeholder the hit boxes keep, which the items left.
            shared = object_get_sprite(obj_arrow_damage).toInt();
            if (std::getenv("ITEM_LOOKS_SHOT") != nullptr)
            {
                f.screenSave("items.png");
            }
            for (size_t i = 0; i < std::size(kItems); ++i)
            {
                Seen& s = seen[i];
                s.sprite = object_get_sprite(kItems[i].item).toInt();
                // Where it lies: an item that rests stands still (its bob curve is flat).
                Value x = 0, y = 0;
                for (Inst it : with(kItems[i].item))
                {
                    x = it["x"_v].get();
                    y = it["y"_v].get();
                }
                const int left = x.toInt();
                const int top = y.toInt();
                for (int py = 0; py < kSize; ++py)
                {
                    for (int px = 0; px < kSize; ++px)
                    {
                        const uint32_t p = f.surfacePixel(left + px, top + py);
                        s.picture.push_back(p);
                        // The band runs across the middle rows of the picture, its letters in it.
                        if (py >= kBandMiddle - 8 && py < kBandMiddle + 8)
                        {
                            const int sum = static_cast<int>((p & 0xFF) + ((p >> 8) & 0xFF) +
                                                             ((p >> 16) & 0xFF));
                            s.ink += sum < 90 ? 1 : 0;
                            s.band += sum > 690 ? 1 : 0;
                        }
                    }
                }
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    if (std::getenv("ITEM_LOOKS_SHOT") != nullptr && result.saveFiles.count("items.png") != 0)
    {
        std::ofstream(std::getenv("ITEM_LOOKS_SHOT"), std::ios::binary)
            << result.saveFiles.at("items.png");
    }
    std::map<int32_t, std::string> spriteOwners;
    std::map<std::vector<uint32_t>, std::string> pictureOwners;
    for (size_t i = 0; i < std::size(kItems); ++i)
    {
        const Seen& s = seen[i];
        const std::string name = kItems[i].label;
        SCOPED_TRACE(name);
        EXPECT_NE(s.sprite, shared) << "the shared item placeholder";
        EXPECT_TRUE(spriteOwners.emplace(s.sprite, name).second)
            << "shares its sprite with " << spriteOwners[s.sprite];
        if (kItems[i].liesAsItsSprite)
        {
            EXPECT_TRUE(pictureOwners.emplace(s.picture, name).second)
                << "looks as " << pictureOwners[s.picture] << " does";
            EXPECT_GE(s.ink, 20) << "its name in black";
            EXPECT_GE(s.band, 200) << "on the family's white band";
        }
        std::string spriteName;
        for (const AssetDecl& a : AssetTable())
        {
            if (a.kind == AssetKind::Sprite && a.index == s.sprite)
            {
                spriteName = a.name;
            }
        }
        const wadgen::GameLook* look = wadgen::findGameLook(spriteName);
        ASSERT_NE(look, nullptr) << spriteName;
        EXPECT_STREQ(look->labels[0], kItems[i].label);
        EXPECT_EQ(look->shape, wadgen::GameLookShape::Item) << "one shape for the item family";
    }
}

// The locked door of map_rabbitVill_4 that takes three keys, with one taken: its bubble shows the
// key's icon and " x2" beside it. The player stands by the door (a step the room's own walk makes
// through the trades).
TEST(ItemLooks, ALockedDoorsBubbleShowsTheCountStillWantedReadableBesideTheKey)
{
    int bubbleLight = 0, countDark = 0, iconInk = 0;
    double wanted = 0, missing = 0;
    GameRun run;
    run.tableRoom("map_rabbitVill_4", {{"map_rabbitVill_4", "obj_game_manager"}});
    const auto door = [] {
        for (Inst d : with(obj_door_parent))
        {
            if (d["lock"_v].get() == Value(true) &&
                d["input_item"_v].get() == Value(obj_item_key) &&
                d["item_change_limit"_v].get() == Value(3))
            {
                return d["id"_v].get();
            }
        }
        return Value(noone);
    };
    run.at(
        2,
        [&](Frame&) {
            const Value d = door();
            ASSERT_NE(d, Value(noone));
            of(d)["item_changed_numb"_v] = 1;
            of(obj_player)["x"_v] = of(d)["x"_v].get() - 200;
            of(obj_player)["y"_v] = of(d)["y"_v].get() + 100;
        },
        When::BeginStep);
    run.frames(60);
    run.at(
        60,
        [&](Frame& f) {
            const Value d = door();
            wanted = of(d)["item_change_limit"_v].get().real();
            missing = wanted - of(d)["item_changed_numb"_v].get().real();
            const Target camera = of(obj_camera_manager);
            const double zoom = camera["zoom"_v].get().real();
            const auto px = [&](double rx, double ry) {
                return f.surfacePixel(
                    static_cast<int>((rx - camera["view_x_start"_v].get().real()) / zoom),
                    static_cast<int>((ry - camera["view_y_start"_v].get().real()) / zoom));
            };
            // The bubble's anchor, 350 above the door; the count from it to the right about its
            // height, the icon from 30 to its left and from its height down.
            const double ax = of(d)["x"_v].get().real();
            const double ay = of(d)["y"_v].get().real() - 350;
            for (int dy = -14; dy <= 14; ++dy)
            {
                for (int dx = 2; dx <= 46; ++dx)
                {
                    const uint32_t p = px(ax + dx, ay + dy);
                    const int r = static_cast<int>(p & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                              b = static_cast<int>((p >> 16) & 0xFF);
                    bubbleLight += r + g + b > 600 ? 1 : 0;
                    countDark += r + g + b < 150 ? 1 : 0;
                }
            }
            // The icon, from 30 left of the anchor, its name on the band 31 below its top.
            for (int dy = 30; dy <= 50; ++dy)
            {
                for (int dx = -28; dx <= 32; ++dx)
                {
                    iconInk += px(ax + dx, ay + dy) == kBlack ? 1 : 0;
                }
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(wanted, 3);
    EXPECT_EQ(missing, 2);
    EXPECT_GE(bubbleLight, 200) << "the bubble is light under the count";
    EXPECT_GE(countDark, 30) << "the count's black letters on it";
    EXPECT_GE(iconInk, 10) << "the key's name on its icon";
}

}  // namespace item_looks_test
