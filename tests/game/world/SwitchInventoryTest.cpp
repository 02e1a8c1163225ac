// The carrot in the soil and the inventory reset through the running game.
#include "game/items/ItemStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace switch_inventory_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

struct ResetCase
{
    const char* what;
    std::vector<std::string> row;
};

// The reset empties every slot, keeps the row's length, destroys the maps of the slots that held
// something and leaves the shared empty map alive for later slots.
TEST(InventoryReset, ItEmptiesEverySlotAndKeepsTheSharedEmptyMap)
{
    const ResetCase cases[] = {
        {"a row of items", {"obj_item_knife 1", "obj_item_carrot 5", "noone", "obj_item_key 2"}},
        {"an empty row", {"noone", "noone", "noone"}},
        {"no slots at all", {}},
    };
    for (const ResetCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameRun run;
        std::vector<Value> maps;
        run.at(
            1,
            [&](Frame&) {
                itemtest::SetItemGlobals();
                itemtest::SetRow(c.row);
                for (size_t i = 0; i < c.row.size(); ++i)
                {
                    maps.push_back(
                        ds_list_find_value(global["item_list"_v], static_cast<double>(i)));
                }
            },
            When::BeginStep);
        std::vector<std::string> after;
        std::vector<bool> mapsAlive;
        bool emptyAlive = false;
        run.at(2, [&](Frame&) {
            instance_create_layer(0, 0, "Instances_obj", obj_invenReset);
            after = itemtest::Row();
            for (const Value& m : maps)
            {
                mapsAlive.push_back(ds_exists(m, 1).truthy());
            }
            emptyAlive = ds_exists(global["item_noone"_v], 1).truthy();
        });
        run.frames(2);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(after, std::vector<std::string>(c.row.size(), "noone"));
        std::vector<bool> alive;
        for (const std::string& s : c.row)
        {
            alive.push_back(s == "noone");
        }
        EXPECT_EQ(mapsAlive, alive);
        EXPECT_TRUE(emptyAlive);
    }
}

// The carrot at (1110, 900) has its handle at (1110, 800), the hand point of a player at
// (960, 900) with the mouse far to the right: a press pulls it into the inventory.
TEST(CarrotInSoil, APressPullsItIntoTheInventory)
{
    GameRun run;
    run.atStart([] { itemtest::SetItemGlobals(); });
    run.place(obj_carrot_inSoil, 1110, 900);
    run.at(
        1,
        [](Frame&) {
            instance_create_layer(0, 0, "Instances_obj", obj_depth_sorter);
            playertest::MakePlayer(960, 900);
        },
        When::BeginStep);
    run.mouse(2, 1900, 800);
    run.key(itemtest::kGetItem, 3, 4);
    std::vector<std::string> before, after;
    bool gone = false;
    run.at(2, [&](Frame&) { before = itemtest::Row(); });
    run.at(5, [&](Frame&) {
        after = itemtest::Row();
        gone = !instance_exists(obj_carrot_inSoil).truthy();
    });
    run.frames(5);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(std::count(before.begin(), before.end(), "obj_item_carrot 1"), 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), "obj_item_carrot 1"), 1);
    EXPECT_TRUE(gone);
}

}  // namespace switch_inventory_test
