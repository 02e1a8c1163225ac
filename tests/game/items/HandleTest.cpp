// Interaction handles and automatic pickup through the running game, with the player's hand
// aimed by the mouse: the prompt within 440 pixels of the hand origin, the selection of the
// handle nearest the hand point within 200, one use per press of the get-item key, and items
// gathered while the key is held within reach when a slot is free or holds their type.
#include "game/items/ItemStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace handle_test
{

using namespace game;
using frameworktest::CallAs;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// The player stands at (960, 900): its hand origin is (960, 800). With the mouse far to the right
// the hand point is 150 pixels on, at (1110, 800).
constexpr double kPlayerX = 960;
constexpr double kPlayerY = 900;
constexpr double kOriginX = 960;
constexpr double kOriginY = 800;

enum class Prompt
{
    None,
    Plain,     // alpha 0.8, a white disc of radius 13
    Selected,  // alpha 1, a white disc of radius 23
};

// How a handle's prompt shows: the grey of its centre and of a point 20 pixels aside, on the
// black room.
Prompt PromptAt(const Frame& f, double x, double y)
{
    const auto red = [&](double px, double py) {
        return static_cast<int>(f.surfacePixel(static_cast<int>(px), static_cast<int>(py)) & 0xFF);
    };
    const int centre = red(x, y);
    const int aside = red(x, y - 20);
    if (centre < 100)
    {
        return Prompt::None;
    }
    return aside > 240 && centre > 240 ? Prompt::Selected : Prompt::Plain;
}

struct HandleAt
{
    double x, y;
    bool context;
    Prompt prompt;
    bool used;
};

struct Scene
{
    const char* what;
    std::vector<HandleAt> handles;
    bool keyHeldBefore;  // the key went down before the handles came
};

TEST(ItemHandle, TheHandleNearestTheHandWithinReachIsUsedByAPress)
{
    const Scene scenes[] = {
        {"300 pixels away: a prompt that does not fire",
         {{1260, 800, false, Prompt::Plain, false}},
         false},
        {"440 pixels away: still a prompt", {{1400, 800, false, Prompt::Plain, false}}, false},
        {"450 pixels away: nothing", {{1410, 800, false, Prompt::None, false}}, false},
        {"two in reach: the one nearer the hand",
         {{1100, 780, false, Prompt::Selected, true}, {860, 700, false, Prompt::Plain, false}},
         false},
        {"the nearest is out of reach: none",
         {{1170, 800, false, Prompt::Plain, false}, {860, 700, false, Prompt::Plain, false}},
         false},
        {"a context handle is selected alike", {{1100, 780, true, Prompt::None, true}}, false},
        {"a key held before the handle came does not fire",
         {{1100, 780, false, Prompt::Selected, false}},
         true},
    };
    constexpr int kSceneFrames = 4;  // made, pressed, checked, removed
    std::map<size_t, std::vector<Prompt>> prompts;
    std::map<size_t, std::vector<bool>> used;
    std::map<size_t, std::vector<bool>> usedAfter;  // in the next frame
    std::map<size_t, std::vector<Value>> handles;
    Value owner;
    GameRun run;
    itemtest::Stage(run, [&] {
        instance_create_layer(0, 0, "Instances_obj", obj_depth_sorter);
        playertest::MakePlayer(kPlayerX, kPlayerY);
        owner = itemtest::MakeItem(obj_phone, 0, 0);
    });
    run.mouse(2, 1900, 800);
    for (size_t i = 0; i < std::size(scenes); ++i)
    {
        const Scene& s = scenes[i];
        const int made = 3 + static_cast<int>(i) * kSceneFrames;
        run.at(
            made,
            [&, i, s](Frame&) {
                for (const HandleAt& h : s.handles)
                {
                    // Owners of their own, where the handles stand.
                    const Value o = itemtest::MakeItem(obj_phone, h.x, h.y);
                    handles[i].push_back(CallAs(o, "handle_create"_v, o, 0, 0, h.context));
                }
            },
            When::BeginStep);
        if (s.keyHeldBefore)
        {
            run.key(itemtest::kGetItem, made - 1, made + 2);
        }
        else
        {
            run.key(itemtest::kGetItem, made + 1, made + 2);
        }
        run.at(
            made + 1,
            [&, i, s](Frame& f) {
                for (size_t h = 0; h < s.handles.size(); ++h)
                {
                    prompts[i].push_back(PromptAt(f, s.handles[h].x, s.handles[h].y));
                    used[i].push_back(CallAs(owner, "handle_get"_v, handles[i][h]).truthy());
                }
            },
            When::DrawGuiEnd);
        run.at(
            made + 2,
            [&, i, s](Frame&) {
                for (size_t h = 0; h < s.handles.size(); ++h)
                {
                    usedAfter[i].push_back(CallAs(owner, "handle_get"_v, handles[i][h]).truthy());
                    const Value o = of(handles[i][h])["target_id"_v];
                    instance_destroy(o, false);
                    instance_destroy(handles[i][h], false);
                }
            },
            When::DrawGuiEnd);
    }
    run.frames(3 + static_cast<int>(std::size(scenes)) * kSceneFrames);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(scenes); ++i)
    {
        const Scene& s = scenes[i];
        SCOPED_TRACE(s.what);
        ASSERT_EQ(used[i].size(), s.handles.size());
        for (size_t h = 0; h < s.handles.size(); ++h)
        {
            SCOPED_TRACE(h);
            if (!s.handles[h].context)
            {
                EXPECT_EQ(prompts[i][h], s.handles[h].prompt);
            }
            EXPECT_EQ(used[i][h], s.handles[h].used);
            EXPECT_FALSE(usedAfter[i][h]) << "a use lasts one frame";
        }
    }
}

// A handle follows its owner at its offset and goes in the Step after the owner is gone;
// handle_get on it then answers false.
TEST(ItemHandle, AHandleFollowsItsOwnerAndEndsWithIt)
{
    Value owner, handle;
    double x = 0, y = 0;
    bool aliveAfterOwner = false, aliveLater = true, getLater = true;
    GameRun run;
    itemtest::Stage(run, [&] {
        owner = itemtest::MakeItem(obj_phone, 300, 400);
        handle = CallAs(owner, "handle_create"_v, owner, 0, -100);
        of(owner)["x"_v] = 500;
    });
    run.at(1, [&](Frame&) {
        x = of(handle)["x"_v].get().real();
        y = of(handle)["y"_v].get().real();
        instance_destroy(owner, false);
        aliveAfterOwner = instance_exists(handle).truthy();
    });
    run.at(2, [&](Frame&) {
        aliveLater = instance_exists(handle).truthy();
        getLater = CallAs(itemtest::MakeItem(obj_phone, 0, 0), "handle_get"_v, handle).truthy();
    });
    run.frames(2);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(x, 500);
    EXPECT_DOUBLE_EQ(y, 300);
    EXPECT_TRUE(aliveAfterOwner);
    EXPECT_FALSE(aliveLater);
    EXPECT_FALSE(getLater);
}

struct PickupCase
{
    const char* what;
    std::vector<std::string> row;
    Obj type;
    double dx;  // from the hand origin, along the aim
    bool key;
    bool gathered;
    std::vector<std::string> after;
};

TEST(ItemAutoPickup, HeldKeyGathersItemsInReachWithRoom)
{
    const PickupCase cases[] = {
        {"in reach with a free slot",
         {"obj_item_meat 1", "noone"},
         obj_item_ball,
         190,
         true,
         true,
         {"obj_item_meat 1", "obj_item_ball 1"}},
        {"at 200 pixels",
         {"noone", "noone"},
         obj_item_ball,
         200,
         true,
         true,
         {"obj_item_ball 1", "noone"}},
        {"out of reach", {"noone", "noone"}, obj_item_ball, 210, true, false, {"noone", "noone"}},
        {"without the key",
         {"noone", "noone"},
         obj_item_ball,
         100,
         false,
         false,
         {"noone", "noone"}},
        {"a full row of other items",
         {"obj_item_meat 1", "obj_item_key 1"},
         obj_item_ball,
         100,
         true,
         false,
         {"obj_item_meat 1", "obj_item_key 1"}},
        {"a full row holding its type, whatever the count",
         {"obj_item_meat 1", "obj_item_ball 999"},
         obj_item_ball,
         100,
         true,
         true,
         {"obj_item_meat 1", "obj_item_ball 999"}},
        {"no slots at all", {}, obj_item_ball, 100, true, false, {}},
    };
    constexpr int kCaseFrames = 3;
    std::map<size_t, bool> alive;
    std::map<size_t, std::vector<std::string>> rows;
    std::map<size_t, Value> items;
    GameRun run;
    itemtest::Stage(run, [&] {
        instance_create_layer(0, 0, "Instances_obj", obj_depth_sorter);
        playertest::MakePlayer(kPlayerX, kPlayerY);
    });
    run.mouse(2, 1900, 800);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const PickupCase& c = cases[i];
        const int made = 3 + static_cast<int>(i) * kCaseFrames;
        run.at(
            made,
            [&, i, c](Frame&) {
                itemtest::SetRow(c.row);
                items[i] = itemtest::MakeItem(c.type, kOriginX + c.dx, kOriginY);
            },
            When::BeginStep);
        if (c.key)
        {
            run.key(itemtest::kGetItem, made, made + 1);
        }
        run.at(made, [&, i](Frame&) {
            alive[i] = instance_exists(items[i]).truthy();
            rows[i] = itemtest::Row();
            instance_destroy(items[i], false);
        });
    }
    run.frames(3 + static_cast<int>(std::size(cases)) * kCaseFrames);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(alive[i], !cases[i].gathered);
        EXPECT_EQ(rows[i], cases[i].after);
    }
}

// Several items in reach go in one frame, each into the row.
TEST(ItemAutoPickup, EveryItemInReachGoesInTheSameFrame)
{
    int left = -1;
    std::vector<std::string> row;
    GameRun run;
    itemtest::Stage(run, [&] {
        playertest::MakePlayer(kPlayerX, kPlayerY);
        itemtest::SetRow({"noone", "noone", "noone", "noone"});
        itemtest::MakeItem(obj_item_ball, kOriginX + 100, kOriginY);
        itemtest::MakeItem(obj_item_ball, kOriginX - 100, kOriginY);
        itemtest::MakeItem(obj_item_meat, kOriginX, kOriginY + 150);
        itemtest::MakeItem(obj_item_meat, kOriginX + 400, kOriginY);
    });
    run.key(itemtest::kGetItem, 2);
    run.at(2, [&](Frame&) {
        left = instance_number(obj_item_parent).toInt();
        row = itemtest::Row();
    });
    run.frames(2);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(left, 1);
    // The items step in the runner's order; the row holds both kinds in front of the free slots.
    ASSERT_EQ(row.size(), 4u);
    std::sort(row.begin(), row.begin() + 2);
    EXPECT_EQ(row,
              (std::vector<std::string>{"obj_item_ball 2", "obj_item_meat 1", "noone", "noone"}));
}

}  // namespace handle_test
