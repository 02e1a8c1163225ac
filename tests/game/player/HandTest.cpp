// The hand and the throw through the running game with scripted clicks: the hand point 150
// pixels from the hand origin towards the mouse, one item thrown per click from the hand origin
// (from the feet when a wall stands between), nothing thrown from an empty or unknown slot or
// while a dialogue box is open, and the wheel's selection wrapping at both ends.
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace hand_test
{

using namespace game;
using frameworktest::MakeBox;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using playertest::Num;

constexpr double kNear = 0.0001;
constexpr double kX = 600;
constexpr double kY = 600;
constexpr double kThrowSound = 85;
constexpr double kTallSprite = 804;  // obj_player_collision's: 300 pixels above its origin
constexpr double kTallTop = 300;

// Slot 0 holds name x count.
void SetSlot(const char* name, double count)
{
    // Each call builds a new map, so nothing of the previous case stays in slot 0. The list must
    // already exist, which is why this is called from a frame callback and not before the run
    // starts.
    const Value slot = ds_map_create();
    ds_map_set(slot, "name", name);
    ds_map_set(slot, "numb", count);
    ds_list_replace(global["item_list"_v], 0, slot);
}

// One flying item as it was at the end of its click's frame, copied out because the item itself is
// destroyed right after the reading.
struct Thrown
{
    double x = 0, y = 0, speed = 0, angle = 0;
    bool active = false;
    std::string target;
};

// Each case plays within a single frame: slot 0 is filled at the begin step, the click is handled,
// and the outcome is stored at the end of drawing. The checks run after the whole game has ended.
TEST(PlayerHand, OneItemPerClick)
{
    struct Case
    {
        int frame;  // of the click
        const char* name;
        double count;
        bool dialogue;
        bool wall;
        bool thrown;
    };
    const Case cases[] = {
        {2, "obj_item_knife", 2, false, false, true},
        {4, "obj_item_knife", 2, true, false, false},
        {6, "obj_item_knife", 0, false, false, false},
        {8, "noone", 1, false, false, false},
        {10, "obj_item_nothing", 1, false, false, false},  // a name from an edited save
        // An item of another object type is thrown only when it is an item's.
        {12, "obj_player_collision", 1, false, false, false},
        // A knife whose sprite stands 300 pixels above its origin, against a wall.
        {14, "obj_item_knife", 1, false, true, true},
    };
    Value player;
    // This map and the three below are keyed by the click's frame, so two cases must not share a
    // frame number.
    std::map<int, std::vector<Thrown>> thrown;
    std::map<int, double> countAfter;
    std::map<int, double> handDistance;
    std::map<int, double> handDirection;
    Value wall = noone;
    GameRun run;
    playertest::Stage(run, {}, [&] {
        instance_create_layer(0, 0, "Instances_obj", obj_depth_sorter);
        player = playertest::MakePlayer(kX, kY);
    });
    for (const Case& c : cases)
    {
        // The mouse stands 900 pixels right of the player and 300 above its feet, far beyond the
        // hand's reach of 150.
        run.mouse(c.frame, 1500, 300).click(c.frame);
        // The callbacks run inside run.start(), after this loop is over, so they hold the case by
        // copy.
        run.at(
            c.frame,
            [&, c](Frame&) {
                SetSlot(c.name, c.count);
                if (c.dialogue)
                {
                    instance_create_layer(0, 0, "Instances_gui", obj_gui_textBox);
                }
                if (c.wall)
                {
                    // The box spans y 540 to 556, between the hand origin at 500 and the feet at
                    // 600. Neither the wall nor the changed sprite is undone, so this case has to
                    // stay last.
                    wall = MakeBox(obj_wall, kX - 50, kY - 60, 100, 16);
                    call(BuiltinFn<"object_set_sprite">(), obj_item_knife, kTallSprite);
                }
            },
            When::BeginStep);
        run.at(
            c.frame,
            [&, c](Frame&) {
                for (const Obj type : {obj_item_knife, obj_player_collision})
                {
                    for (Inst item : with(type))
                    {
                        // The activate variable marks a thrown item; instances of the two types
                        // that lack it are passed over.
                        if (item["activate"_v].exists())
                        {
                            thrown[c.frame].push_back({item["x"_v].get().real(),
                                                       item["y"_v].get().real(),
                                                       item["move_speed"_v].get().real(),
                                                       item["move_angle"_v].get().real(),
                                                       item["activate"_v].get().truthy(),
                                                       item["damage_target"_v].get().text()});
                            // Removed so that the next case finds nothing but its own throw.
                            instance_destroy(item["id"_v], false);
                        }
                    }
                }
                countAfter[c.frame] =
                    ds_map_find_value(ds_list_find_value(global["item_list"_v], 0), "numb").real();
                handDistance[c.frame] =
                    point_distance(of(player)["hand_origin_x"_v], of(player)["hand_origin_y"_v],
                                   of(player)["hand_x"_v], of(player)["hand_y"_v])
                        .real();
                handDirection[c.frame] = Num(player, "hand_direction"_v);
                for (Inst box : with(obj_gui_textBox))
                {
                    // Closes the box of frame 4, which would otherwise block the throw expected in
                    // frame 14.
                    instance_destroy(box["id"_v], false);
                }
            },
            When::DrawGuiEnd);
    }
    run.frames(14);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    std::vector<int> soundFrames;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        if (s.sound == kThrowSound)
        {
            soundFrames.push_back(s.frame);
        }
    }
    // Comparing the whole list also catches a second sound for one click and a sound without a
    // throw.
    EXPECT_EQ(soundFrames, (std::vector<int>{2, 14}));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frame);
        EXPECT_NEAR(handDistance[c.frame], 150, kNear);
        // This has to stop the test on failure, because the first element is read below.
        ASSERT_EQ(thrown[c.frame].size(), c.thrown ? 1u : 0u);
        EXPECT_DOUBLE_EQ(countAfter[c.frame], c.thrown ? c.count - 1 : c.count);
        if (!c.thrown)
        {
            continue;
        }
        const Thrown& t = thrown[c.frame][0];
        EXPECT_DOUBLE_EQ(t.x, kX);
        // From the hand the item starts at y 500. By the wall its origin is at 900, so a sprite
        // reaching 300 above it has its top at the feet, 600.
        EXPECT_DOUBLE_EQ(t.y, c.wall ? kY + kTallTop : kY - 100);
        EXPECT_DOUBLE_EQ(t.speed, 35);
        EXPECT_DOUBLE_EQ(t.angle, handDirection[c.frame]);
        EXPECT_TRUE(t.active);
        EXPECT_EQ(t.target, "enemy");
    }
}

// The wheel moves the selection one slot per drawn frame; down wins when both turned.
TEST(PlayerHand, TheWheelWrapsTheSelection)
{
    struct Case
    {
        int frame;
        double before;
        bool add, decrease;
        double after;
    };
    // With four slots, 3 steps on to 0 and 0 steps back to 3. An index of 5 lies outside the slots
    // and becomes 0 even though the wheel did not turn.
    const Case cases[] = {
        {2, 0, true, false, 1}, {3, 1, true, true, 2},   {4, 3, true, false, 0},
        {5, 0, false, true, 3}, {6, 2, false, false, 2}, {7, 5, false, false, 0},
    };
    std::map<int, double> seen;
    GameRun run;
    playertest::Stage(run, {}, [&] {
        instance_create_layer(0, 0, "Instances_obj", obj_depth_sorter);
        playertest::MakePlayer(kX, kY);
    });
    for (const Case& c : cases)
    {
        run.at(
            c.frame,
            [c](Frame&) {
                // All three values are written for each case, so neither the index nor a wheel
                // flag of the frame before carries over.
                global["inven_index"_v] = c.before;
                global["input_invenIndexAdd"_v] = c.add;
                global["input_invenIndexDecrease"_v] = c.decrease;
            },
            When::BeginStep);
        // Read after drawing, because the selection moves in the drawn frame and not in the step.
        run.at(
            c.frame, [&, c](Frame&) { seen[c.frame] = global["inven_index"_v].get().real(); },
            When::DrawGuiEnd);
    }
    run.frames(7);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frame);
        EXPECT_DOUBLE_EQ(seen[c.frame], c.after);
    }
}

}  // namespace hand_test
