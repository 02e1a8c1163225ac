// The sliding house doors through the running game: the handle that opens and closes them, the
// lock that takes items, the bodies pushed out of a closed doorway, the grabbing hand, and the
// doorway on the navigation grids.
#include "game/items/ItemStage.h"

#include <gtest/gtest.h>

#include <vector>

namespace doors_sliding_test
{

using namespace game;
using frameworktest::MakeBox;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

Inst Me()
{
    return Inst(Context::self());
}

Value Door()
{
    return instance_find(obj_rabbitHouse_door_controller, 0);
}

double Num(const Value& id, Var v)
{
    return of(id)[v].get().real();
}

// The door at (1110, 900) has its handle at (1110, 800), the hand point of a player at (960, 900)
// with the mouse far to the right. A press opens it: the leaves slide apart by a sixteenth of the
// remaining distance per step towards 120 pixels, with sound 146; a second press closes it.
TEST(SlidingDoors, TheHandleOpensAndClosesAnUnlockedDoor)
{
    GameRun run;
    run.atStart([] { itemtest::SetItemGlobals(); });
    run.place(obj_rabbitHouse_door_controller, 1110, 900);
    run.at(
        1,
        [](Frame&) {
            instance_create_layer(0, 0, "Instances_obj", obj_depth_sorter);
            playertest::MakePlayer(960, 900);
        },
        When::BeginStep);
    run.mouse(2, 1900, 800);
    run.key(itemtest::kGetItem, 3, 4);
    run.key(itemtest::kGetItem, 20, 21);
    std::vector<double> offsets;
    std::vector<double> open;
    int leaves = 0;
    double leftX = 0, rightX = 0, rightScale = 0;
    run.every([&](Frame& f) {
        const Value d = Door();
        offsets.push_back(Num(d, "door_now_x"_v));
        open.push_back(of(d)["isDoorOpen"_v].get().truthy() ? 1 : 0);
        if (f.number() == 10)
        {
            leaves = instance_number(obj_rabbitHouse_door).toInt();
            leftX = Num(of(d)["door_left"_v], "x"_v);
            rightX = Num(of(d)["door_right"_v], "x"_v);
            rightScale = Num(of(d)["door_right"_v], "image_xscale"_v);
        }
    });
    run.frames(22);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(offsets.size(), 22u);
    EXPECT_EQ(open[2], 0) << "the press is seen in the frame's Draw";
    EXPECT_EQ(open[3], 1);
    EXPECT_EQ(open[19], 1);
    EXPECT_EQ(open[20], 0);
    // Opened in the Draw of frame 3: from frame 4 on each step covers a sixteenth of the gap.
    EXPECT_DOUBLE_EQ(offsets[3], 0);
    EXPECT_DOUBLE_EQ(offsets[4], 120.0 / 16);
    EXPECT_DOUBLE_EQ(offsets[5], offsets[4] + (120 - offsets[4]) / 16);
    EXPECT_EQ(leaves, 2);
    EXPECT_NEAR(leftX, 1110 - offsets[9], 0.001);
    EXPECT_NEAR(rightX, 1110 + offsets[9], 0.001);
    EXPECT_EQ(rightScale, -1);
    EXPECT_LT(offsets[21], offsets[20]) << "closing again";
    int toggles = 0;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        toggles += s.sound == 146 ? 1 : 0;
    }
    EXPECT_EQ(toggles, 2);
}

// A locked door that wants four keys takes one a step, then drops its lock with the unlock effect
// and sound 117 one step after the fourth; until then its handle does nothing.
TEST(SlidingDoors, ALockedDoorTakesItsItemsOneAStepAndThenDropsItsLock)
{
    GameRun run;
    run.atStart([] { itemtest::SetItemGlobals(); });
    run.place(obj_rabbitHouse_door_controller, 640, 512, [] {
        Me()["lock"_v] = true;
        Me()["item_change_limit"_v] = 4;
    });
    run.at(
        3,
        [](Frame&) {
            for (int i = 0; i < 4; ++i)
            {
                itemtest::MakeItem(obj_item_key, 560 + 40 * i, 520);
            }
        },
        When::BeginStep);
    std::vector<double> taken;
    std::vector<int> locks;
    std::vector<double> locked;
    run.every([&](Frame&) {
        taken.push_back(Num(Door(), "item_changed_numb"_v));
        locks.push_back(instance_number(obj_door_lock).toInt());
        locked.push_back(of(Door())["lock"_v].get().truthy() ? 1 : 0);
    });
    int unlockEffects = 0;
    run.at(9, [&](Frame&) { unlockEffects = instance_number(obj_effect_unLock).toInt(); });
    run.frames(9);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(taken, (std::vector<double>{0, 0, 1, 2, 3, 4, 4, 4, 4}));
    EXPECT_EQ(locked, (std::vector<double>{1, 1, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(locks, (std::vector<int>{1, 1, 1, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(unlockEffects, 1);
    int lockSounds = 0;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        lockSounds += s.sound == 117 ? 1 : 0;
    }
    EXPECT_EQ(lockSounds, 1);
}

// The lock of a locked door shows frame 1 at full night and frame 0 below it, in the same step.
TEST(SlidingDoors, TheLockShowsItsNightFrameAtFullNight)
{
    GameRun run;
    run.atStart([] { itemtest::SetItemGlobals(); });
    run.place(obj_light_manager, 0, 0, [] { Me()["shadow_alpha"_v] = 0.99; });
    run.place(obj_rabbitHouse_door_controller, 640, 512, [] { Me()["lock"_v] = true; });
    const double levels[] = {0.99, 1, 0.999995, 0.9999, 1};
    std::vector<double> frames;
    for (int i = 0; i < 5; ++i)
    {
        run.at(
            3 + i, [&, i](Frame&) { of(obj_light_manager)["shadow_alpha"_v] = levels[i]; },
            When::BeginStep);
        run.at(3 + i,
               [&](Frame&) { frames.push_back(of(obj_door_lock)["image_index"_v].get().real()); });
    }
    run.frames(7);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(frames, (std::vector<double>{0, 1, 1, 0, 1}));
}

struct DoorwayCase
{
    const char* what;
    bool locked;
    Obj visitor;
    double y;        // where the visitor stands, the door at y = 512
    double movedBy;  // its move after two steps
    bool opens;
};

TEST(SlidingDoors, AClosedDoorPushesBodiesOutAndAHandOpensItUnlessLocked)
{
    const DoorwayCase cases[] = {
        {"a body level with the door goes up", false, obj_char, 512, -20, false},
        {"a body below the centre goes down", false, obj_char, 530, 20, false},
        {"a hand opens an unlocked door", false, obj_npc_hand, 512, 0, true},
        {"a hand does nothing to a locked door", true, obj_npc_hand, 512, 0, false},
    };
    for (const DoorwayCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameRun run;
        run.atStart([] { itemtest::SetItemGlobals(); });
        run.place(obj_rabbitHouse_door_controller, 640, 512,
                  [locked = c.locked] { Me()["lock"_v] = locked; });
        Value visitor;
        double y2 = 0, y4 = 0;
        bool open = false;
        run.at(
            2, [&](Frame&) { visitor = MakeBox(c.visitor, 630, c.y); }, When::BeginStep);
        run.at(
            2, [&](Frame&) { y2 = Num(visitor, "y"_v); }, When::BeginStep);
        run.at(3, [&](Frame&) { y4 = Num(visitor, "y"_v); });
        run.at(4, [&](Frame&) { open = of(Door())["isDoorOpen"_v].get().truthy(); });
        run.frames(4);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_DOUBLE_EQ(y4 - y2, c.movedBy);
        EXPECT_EQ(open, c.opens);
    }
}

// Cell (11, 7) holds a wall beside the doorway of a door at (640, 512), whose rectangle covers
// columns 8 to 11 of rows 7 and 8. Closed, the door blocks the doorway on the walking grid; open,
// it clears it but for the wall's cell.
TEST(SlidingDoors, AnOpenDoorClearsItsDoorwayButNotTheWallsBesideIt)
{
    GameRun run;
    run.atStart([] { itemtest::SetItemGlobals(); });
    run.place(obj_rabbitHouse_door_controller, 640, 512);
    run.at(
        1,
        [](Frame&) {
            MakeBox(obj_wall, 720, 470);
            instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
        },
        When::BeginStep);
    run.at(
        4, [](Frame&) { of(Door())["isDoorOpen"_v] = true; }, When::BeginStep);
    const auto cells = [] {
        std::vector<double> out;
        for (int cy : {7, 8})
        {
            for (int cx : {7, 8, 9, 10, 11, 12})
            {
                out.push_back(mp_grid_get_cell(global["nomal_grid"_v], cx, cy).real());
            }
        }
        return out;
    };
    std::vector<double> closed, opened;
    run.at(3, [&](Frame&) { closed = cells(); });
    run.at(5, [&](Frame&) { opened = cells(); });
    run.frames(5);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(closed, (std::vector<double>{0, -1, -1, -1, -1, 0, 0, -1, -1, -1, -1, 0}));
    EXPECT_EQ(opened, (std::vector<double>{0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace doors_sliding_test
